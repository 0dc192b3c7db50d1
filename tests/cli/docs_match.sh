#!/usr/bin/env bash
# The documents describe what is really there: every option `--help` lists is in
# the option table of docs/harness.md and the table lists no option the binary
# does not know; every header in engine/ is in engine/README.md and the README
# lists no header that is gone.
# Usage: docs_match.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$bin" --help >"$tmp/help.txt" || { echo "FAIL: --help exited $?" >&2; exit 1; }
python3 - "$tmp/help.txt" "$src" <<'PY'
import os
import re
import sys

help_file, src = sys.argv[1], sys.argv[2]
problems = []


def compare(have, documented, what, doc):
    if not have:
        problems.append(f"no {what} found")
    problems.extend(f"{x}: not in {doc}" for x in sorted(have - documented))
    problems.extend(f"{x}: in {doc}, but no such {what}" for x in sorted(documented - have))


# Option column of --help: "  -h,--help   ..." or "  --seed N   ...".
options = set()
for line in open(help_file, encoding="utf-8"):
    m = re.match(r"\s+(?:-\w,)?(--[\w-]+)", line)
    if m:
        options.add(m.group(1))
# First column of a table row: "| `--seed N` | ...".
table = set()
for line in open(os.path.join(src, "docs/harness.md"), encoding="utf-8"):
    m = re.match(r"\|\s*`(--[\w-]+)", line)
    if m:
        table.add(m.group(1))
compare(options, table, "option", "docs/harness.md")

headers = {n for n in os.listdir(os.path.join(src, "engine")) if n.endswith(".h")}
listed = set()
for line in open(os.path.join(src, "engine/README.md"), encoding="utf-8"):
    m = re.match(r"\|\s*`([\w.]+\.h)`", line)
    if m:
        listed.add(m.group(1))
compare(headers, listed, "header", "engine/README.md")

for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
