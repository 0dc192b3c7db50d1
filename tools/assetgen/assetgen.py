#!/usr/bin/python3
"""Generate the game's assets.

    /usr/bin/python3 tools/assetgen/assetgen.py --out assets
    /usr/bin/python3 tools/assetgen/assetgen.py --out assets --check

--check regenerates into a temporary folder and compares with --out; it exits 1
when a file differs, is missing or is not produced by the generator.
"""

import argparse
import filecmp
import importlib
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # keep the source folders clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetlib import layouts, sound  # noqa: E402
from assetlib.output import GenerationError, Output  # noqa: E402
from modules import MODULES  # noqa: E402


def generate(root, only=None, jobs=None, verbose=False):
    out = Output(root, jobs=jobs)
    out.partial = bool(only)
    if not only or "layouts" in only:
        out.module = "layouts"
        try:
            layouts.assemble(out)
        except (layouts.LayoutError, OSError) as e:
            raise GenerationError(str(e)) from e
    if not only or "sounds" in only:
        out.module = "sounds"
        try:
            sound.build(out)
        except ValueError as e:
            raise GenerationError(str(e)) from e
    for name in MODULES:
        if only and name not in only:
            continue
        t0 = time.monotonic()
        mod = importlib.import_module("modules." + name)
        out.module = name
        mod.build(out)
        if verbose:
            print(f"  {name}: queued in {time.monotonic() - t0:.1f} s", file=sys.stderr)
    out.finish()
    return out


def tree(root):
    files = set()
    for d, _, names in os.walk(root):
        for n in names:
            files.add(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return files


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--out", default="assets", help="asset root to write (default: assets)")
    ap.add_argument("--check", action="store_true",
                    help="regenerate into a temporary folder and compare with --out")
    ap.add_argument("--only", nargs="*", help="run only these modules, or \"layouts\" or \"sounds\" (not with --check)")
    ap.add_argument("--prune", action="store_true",
                    help="delete files under --out that no module produces")
    ap.add_argument("--jobs", type=int, default=None, help="parallel sound jobs")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args(argv)

    if args.check:
        tmp = tempfile.mkdtemp(prefix="assetgen-check-")
        try:
            out = generate(tmp, jobs=args.jobs, verbose=args.verbose)
            made = set(out.files)
            have = tree(args.out) if os.path.isdir(args.out) else set()
            bad = []
            for f in sorted(made - have):
                bad.append(f"missing   {f}")
            for f in sorted(have - made):
                bad.append(f"extra     {f}")
            for f in sorted(made & have):
                if not filecmp.cmp(os.path.join(tmp, f), os.path.join(args.out, f), shallow=False):
                    bad.append(f"differs   {f}")
            for line in bad:
                print(line)
            print(f"{len(made)} files generated, {len(bad)} differences")
            return 1 if bad else 0
        except GenerationError as e:
            print(f"generation failed:\n{e}", file=sys.stderr)
            return 2
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    try:
        t0 = time.monotonic()
        out = generate(args.out, only=args.only, jobs=args.jobs, verbose=args.verbose)
    except GenerationError as e:
        print(f"generation failed:\n{e}", file=sys.stderr)
        return 2
    if not args.only:
        extra = sorted(tree(args.out) - set(out.files))
        for f in extra:
            if args.prune:
                os.remove(os.path.join(args.out, f))
                print(f"removed   {f}")
            else:
                print(f"warning: {f} is not produced by any module (--prune removes it)")
    print(f"{len(out.files)} files written to {args.out} in {time.monotonic() - t0:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
