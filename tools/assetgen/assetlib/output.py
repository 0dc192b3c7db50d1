"""The output tree.

Every step writes through one `Output`. It knows the asset lookup rule of the
game (a name is tried in the asset root first, then in each search folder in
order), keeps a record of every file written, runs the slow jobs (pictures,
sounds) on a thread pool, and at the end checks that every name asked for with
`require()` resolves to a generated file.
"""

import concurrent.futures
import os
import shutil

# Search folders appended by the game at start-up, in lookup order.
SEARCH_FOLDERS = ("Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds")


class GenerationError(Exception):
    pass


class Output:
    def __init__(self, root, jobs=None):
        self.root = os.path.abspath(root)
        self.files = {}          # asset path -> origin that wrote it
        self.required = {}       # asset name the game asks for -> origin
        self.origin = "?"        # the step writing, or the place asking for a name
        self.partial = False     # only some steps run: names may resolve to older files
        self._pending = []       # futures of the jobs
        self._aliases = []       # (copy, source, origin) done after the jobs
        self._pool = concurrent.futures.ThreadPoolExecutor(
            max_workers=jobs or min(16, (os.cpu_count() or 2)))

    # ------------------------------------------------------------ bookkeeping
    def _claim(self, path):
        path = path.replace("\\", "/").lstrip("/")
        if path in self.files:
            raise GenerationError(
                f"{path} written twice ({self.files[path]} and {self.origin})")
        self.files[path] = self.origin
        return path

    def abspath(self, path):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    # ---------------------------------------------------------------- writers
    def write_bytes(self, path, data):
        path = self._claim(path)
        with open(self.abspath(path), "wb") as f:
            f.write(data)
        return path

    def job(self, path, fn):
        """Run fn(full_path) on the pool; fn must create the file."""
        path = self._claim(path)
        full = self.abspath(path)
        self._pending.append((path, self._pool.submit(fn, full)))
        return path

    def alias(self, path, source):
        """A byte copy of another generated file, made once everything is written."""
        path = self._claim(path)
        self._aliases.append((path, source.lstrip("/"), self.origin))
        return path

    def require(self, *names):
        """Names the game looks up; each must resolve once generation is done."""
        for n in names:
            self.required.setdefault(n, self.origin)

    # ----------------------------------------------------------------- lookup
    def resolve(self, name):
        """The generated file the game would load for `name`, or None."""
        name = name.lstrip("/")
        if name in self.files:
            return name
        for folder in SEARCH_FOLDERS:
            p = folder + "/" + name
            if p in self.files:
                return p
        if self.partial:
            for p in [name] + [f + "/" + name for f in SEARCH_FOLDERS]:
                if os.path.isfile(os.path.join(self.root, p)):
                    return p
        return None

    # ----------------------------------------------------------------- finish
    def finish(self):
        errors = []
        for path, fut in self._pending:
            try:
                fut.result()
            except Exception as e:  # noqa: BLE001 - reported below
                errors.append(f"{path}: {e}")
            else:
                if not os.path.isfile(os.path.join(self.root, path)):
                    errors.append(f"{path}: job produced no file")
        self._pool.shutdown()
        for path, source, origin in self._aliases:
            if source not in self.files:
                errors.append(f"{path}: alias of {source}, which nothing wrote ({origin})")
                continue
            shutil.copyfile(os.path.join(self.root, source), self.abspath(path))
        for name, origin in sorted(self.required.items()):
            if self.resolve(name) is None:
                errors.append(f"'{name}' (asked for by {origin}) resolves to no generated file")
        if errors:
            raise GenerationError("\n".join(errors))
