#!/usr/bin/env bash
# Temporary files that a killed run left in the data folder (a download or a
# capture cut short) are removed when the game starts; nothing else is touched.
# Usage: stale_part_files.sh <velvet-rose> <source-dir>
set -u
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$tmp/data"
echo half > "$tmp/data/exitImage.png.part-Ab12Cd"
echo half > "$tmp/data/GalleryImageName.png.part-x9Y8z7"
echo kept > "$tmp/data/exitImage.png"
echo kept > "$tmp/data/notes.part-1"
"$bin" --headless --max-time 0.1 --data "$tmp/data" --promo-server "http://127.0.0.1:9" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "run exited $rc: $(tail -3 "$tmp/err")"
[ ! -e "$tmp/data/exitImage.png.part-Ab12Cd" ] || fail "stale download part kept"
[ ! -e "$tmp/data/GalleryImageName.png.part-x9Y8z7" ] || fail "stale capture part kept"
[ -e "$tmp/data/exitImage.png" ] || fail "a finished file was removed"
[ -e "$tmp/data/notes.part-1" ] || fail "a file of another name was removed"
exit 0
