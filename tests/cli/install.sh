#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the binary, its assets, the desktop entry and
# the icon theme's sizes land in their places, and the installed binary, started from
# another folder, finds its assets beside itself and plays to the main menu with no
# missing asset. A copy of the binary with no assets beside it refuses to start, and
# --assets still chooses the asset root.
# Usage: install.sh <velvet-rose> <source-dir>
set -u
bin="$1"
build="$(dirname "$bin")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install: $(cat "$tmp/install.log")"
p="$tmp/prefix"
[ -x "$p/bin/velvet-rose" ] || fail "no bin/velvet-rose"
[ -d "$p/share/velvet-rose/scenes" ] || fail "no assets in share/velvet-rose"
desktop="$p/share/applications/velvet-rose.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for key in "Type=Application" "Exec=velvet-rose" "Icon=velvet-rose" "Categories=Game;"; do
  grep -q "^$key" "$desktop" || fail "desktop entry lacks $key"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$p/share/icons/hicolor/${size}x${size}/apps/velvet-rose.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  python3 - "$icon" "$size" <<'PY' || fail "icon $size is not a ${size}x${size} PNG"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n"
assert struct.unpack(">II", head[16:24]) == (int(sys.argv[2]),) * 2
PY
done

# From another folder, with no --assets: start chain to the main menu, strict.
mkdir -p "$tmp/elsewhere"
printf 'until scene name=MainMenu max 10\nwait 1\nquit\n' >"$tmp/menu.txt"
( cd "$tmp/elsewhere" && "$p/bin/velvet-rose" --strict --script "$tmp/menu.txt" --data "$tmp/data" \
    --trace "$tmp/trace.jsonl" 2>"$tmp/err" )
rc=$?
[ "$rc" -eq 0 ] || fail "installed binary exited $rc: $(cat "$tmp/err"; grep '"missing"' "$tmp/trace.jsonl" | head -3)"
grep -q '"ev":"scene","name":"MainMenu"' "$tmp/trace.jsonl" || fail "main menu not reached"
! grep -q '"ev":"missing"' "$tmp/trace.jsonl" || fail "missing assets: $(grep '"missing"' "$tmp/trace.jsonl" | head -3)"

# The assets are found relative to the binary, not at a place fixed when it was built.
mkdir -p "$tmp/bare/bin"
cp "$p/bin/velvet-rose" "$tmp/bare/bin/"
( cd "$tmp/elsewhere" && "$tmp/bare/bin/velvet-rose" --headless --max-time 1 --data "$tmp/data2" 2>"$tmp/err" )
rc=$?
[ "$rc" -eq 1 ] || fail "a binary with no assets beside it exited $rc"
grep -q -- "--assets" "$tmp/err" || fail "no hint at --assets: $(cat "$tmp/err")"
( cd "$tmp/elsewhere" && "$tmp/bare/bin/velvet-rose" --assets "$p/share/velvet-rose" --strict --script "$tmp/menu.txt" \
    --data "$tmp/data3" --trace "$tmp/trace3.jsonl" 2>"$tmp/err" )
rc=$?
[ "$rc" -eq 0 ] || fail "--assets run exited $rc: $(cat "$tmp/err")"
grep -q '"ev":"scene","name":"MainMenu"' "$tmp/trace3.jsonl" || fail "--assets run did not reach the main menu"

echo "install: ok"
