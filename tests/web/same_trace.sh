#!/usr/bin/env bash
# A seeded run gives the same trace natively and in wasm: the demo (start chain,
# menus, level map, level 1) and level 4 (its random expressions), line for line.
# Only the texts of failed HTTP requests may differ (libcurl's words against fetch's).
# Usage: same_trace.sh <native velvet-rose> <build-web/node/velvet-rose> <source-dir>
set -u
native="$1"
wasm="$2"
src="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

compare() {
  local name="$1"
  shift
  for side in native wasm; do
    mkdir -p "$tmp/$name-$side"
    local bin="$native"
    [ "$side" = wasm ] && bin="$wasm"
    (cd "$tmp/$name-$side" && "$bin" "$@" --trace "$tmp/$name-$side.jsonl" --data "$tmp/$name-$side/data" \
      >/dev/null 2>"$tmp/$name-$side.err") || fail "$name ($side) exited $?: $(tail -3 "$tmp/$name-$side.err")"
  done
  python3 - "$tmp/$name-native.jsonl" "$tmp/$name-wasm.jsonl" "$name" <<'PY' || fail "$name traces differ"
import json, sys

def events(path):
    out = []
    for line in open(path):
        if not line.strip():
            continue
        e = json.loads(line)
        if e["ev"] in ("http-done", "download-done") and "error" in e:
            e["error"] = "(an error text)"
        out.append(e)
    return out

native, wasm = events(sys.argv[1]), events(sys.argv[2])
for i, (a, b) in enumerate(zip(native, wasm)):
    if a != b:
        print(f"line {i + 1}:\n  native {json.dumps(a)}\n  wasm   {json.dumps(b)}")
        sys.exit(1)
if len(native) != len(wasm):
    print(f"native wrote {len(native)} lines, wasm {len(wasm)}")
    sys.exit(1)
if not any(e["ev"] == "sound" for e in native):
    print("the run played nothing: no trace worth comparing")
    sys.exit(1)
print(f"{sys.argv[3]}: {len(native)} trace lines alike")
PY
}

compare demo --script "$src/tests/scripts/demo.txt" --seed 11
compare level4 --start GamePlaySceneSelection --script "$src/tests/scripts/level4.txt" --seed 5
echo "same trace native and wasm: ok"
