#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise
# a headless demo playthrough that writes its screenshots to out/demo/.
# JOBS: parallel build jobs (default: the core count).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Only the game itself: tests and benchmarks are built by scripts/test.sh.
BUILD_TARGETS=velvet-rose "$root/scripts/setup.sh" "$root/build"
# The window picks its own first size (fitting the display) and keeps the last one.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/velvet-rose" "$@"
fi
out="$root/out/demo"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
( cd "$out" && "$root/build/velvet-rose" --headless --script "$root/tests/scripts/demo.txt" \
    --data "$data" --trace "$out/trace.jsonl" "$@" )
echo "headless demo done: screenshots in $out"
ls "$out"
