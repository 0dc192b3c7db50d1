#!/usr/bin/python3
"""Generate the game's assets from the sources in the repository.

    /usr/bin/python3 tools/assetgen/assetgen.py --out assets
    /usr/bin/python3 tools/assetgen/assetgen.py --out assets --check

Steps: rasterise (art/manifest.tsv, with rsvg-convert), speak (voices/lines.tsv,
with festival), synthesise (sounds/*.tsv, with sox), layouts (layouts/, checked and
copied); then every name the game uses (in the layouts, in the C++ sources and the
families of tools/assetgen/names.tsv) must resolve to a generated file.

--check regenerates into a temporary folder and compares with --out; it exits 1
when a file differs, is missing or is not produced by the generator.
"""

import argparse
import filecmp
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # keep the source folders clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetlib import layouts, names, sound, svgart, voices  # noqa: E402
from assetlib.output import GenerationError, Output  # noqa: E402

STEPS = {
    "rasterise": svgart.build,
    "speak": voices.build,
    "synthesise": sound.build,
    "layouts": layouts.assemble,
}


def generate(root, only=None, jobs=None, verbose=False):
    """Runs the steps (all, or those in `only`: the other files must already be in
    `root`), then asks for every name the game uses."""
    out = Output(root, jobs=jobs)
    out.partial = bool(only)
    try:
        for name, step in STEPS.items():
            if only and name not in only:
                continue
            t0 = time.monotonic()
            out.origin = name
            step(out)
            if verbose:
                print(f"  {name}: queued in {time.monotonic() - t0:.1f} s", file=sys.stderr)
        names.require(out)
    except (ValueError, OSError) as e:
        # a table row, a layout or the sources' names: the message says where
        raise GenerationError(str(e)) from e
    out.finish()
    return out


def tree(root):
    files = set()
    for d, _, here in os.walk(root):
        for n in here:
            files.add(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return files


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--out", default="assets", help="asset root to write (default: assets)")
    ap.add_argument("--check", action="store_true",
                    help="regenerate into a temporary folder and compare with --out")
    ap.add_argument("--only", nargs="*", choices=list(STEPS), help="run only these steps (not with --check)")
    ap.add_argument("--prune", action="store_true",
                    help="delete files under --out that no step produces")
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
                print(f"warning: {f} is not produced by any step (--prune removes it)")
    print(f"{len(out.files)} files written to {args.out} in {time.monotonic() - t0:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
