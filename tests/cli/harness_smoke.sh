#!/usr/bin/env bash
# The runner's command line, scripts and trace, driven through the real binary on the
# engine's own test scene. Pictures of that scene may be missing (only traced), so
# nothing here depends on their sizes.
# Usage: harness_smoke.sh <velvet-rose> <source-dir>
set -u
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the binary; leaves its exit status in $rc and its standard error in $tmp/err.
run() {
  "$bin" "$@" 2>"$tmp/err"
  rc=$?
}

cat >"$tmp/script.txt" <<'EOF'
# the engine test scene, then a tap on its button
wait 0.5
probe backdrop
tap button
probe button
probe nowhere

wait 0.1
shot SHOT
EOF
sed -i "s#SHOT#$tmp/out/shot.png#" "$tmp/script.txt"
run --start EngineTestScene --script "$tmp/script.txt" --trace "$tmp/trace.jsonl" --data "$tmp/data"
[ "$rc" -eq 0 ] || fail "scripted run exited $rc: $(cat "$tmp/err")"

python3 - "$tmp/trace.jsonl" "$tmp/out/shot.png" <<'EOF' || fail "trace or shot check"
import json, struct, sys

lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
assert lines, "empty trace"
for l in lines:
    assert isinstance(l.get("t"), (int, float)) and isinstance(l.get("ev"), str), l
times = [l["t"] for l in lines]
assert times == sorted(times), "time goes backwards"

scenes = [l for l in lines if l["ev"] == "scene"]
assert scenes and scenes[0]["name"] == "EngineTestScene", scenes
assert scenes[0]["t"] == 0, scenes[0]

probes = [l for l in lines if l["ev"] == "probe"]
assert [p["target"] for p in probes] == ["backdrop", "button", "nowhere"], probes
fields = ["found", "x", "y", "px", "py", "sx", "sy", "rot", "opacity", "visible", "w", "h"]
for p in probes[:2]:
    missing = [f for f in fields if f not in p]
    assert not missing, (p, missing)
    assert p["found"] is True and p["visible"] is True and p["opacity"] == 255, p
backdrop, button, nowhere = probes
assert abs(backdrop["t"] - 0.5) < 1e-9, backdrop  # 15 frames of 1/30 s
assert (backdrop["px"], backdrop["py"], backdrop["rot"]) == (0, 0, 0), backdrop
# Anchored at its centre, the button's box is centred on its position whatever its picture.
assert (button["px"], button["py"], button["x"], button["y"]) == (160, 800, 160, 800), button
assert abs(button["t"] - (0.5 + 2 / 30)) < 1e-3, button  # a tap is two frames
assert nowhere["found"] is False, nowhere

logs = [l["text"] for l in lines if l["ev"] == "log"]
assert "test scene: button tapped" in logs, logs

assert lines[-1]["ev"] == "exit" and lines[-1]["status"] == 0, lines[-1]

with open(sys.argv[2], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h = struct.unpack(">II", head[16:24])
assert (w, h) == (640, 960), (w, h)
EOF

# Shots are 640 x 960 whatever the device screen is.
printf 'wait 0.2\nshot %s\n' "$tmp/wide.png" >"$tmp/wide.txt"
run --headless --window 1080x1920 --start EngineTestScene --script "$tmp/wide.txt" --data "$tmp/data2"
[ "$rc" -eq 0 ] || fail "headless 1080x1920 run exited $rc: $(cat "$tmp/err")"
python3 - "$tmp/wide.png" <<'EOF' || fail "1080x1920 shot size"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert struct.unpack(">II", head[16:24]) == (640, 960), struct.unpack(">II", head[16:24])
EOF

run --headless --no-such-option
[ "$rc" -eq 2 ] || fail "unknown option exited $rc"
grep -q -- "--no-such-option" "$tmp/err" || fail "unknown option not named: $(cat "$tmp/err")"

# A first screen or an asset folder that does not exist is a bad command line.
run --headless --start NoSuchScreen --max-time 1 --data "$tmp/data6"
[ "$rc" -eq 2 ] || fail "--start NoSuchScreen exited $rc"
grep -q "NoSuchScreen" "$tmp/err" || fail "unknown screen not named: $(cat "$tmp/err")"
run --headless --start EngineTestScene --max-time 1 --assets "$tmp/no-such-folder" --data "$tmp/data6"
[ "$rc" -eq 2 ] || fail "missing --assets folder exited $rc"
grep -q -- "--assets" "$tmp/err" || fail "missing --assets folder not named: $(cat "$tmp/err")"

"$bin" --help >"$tmp/help" 2>"$tmp/err" || fail "--help exited $?"
grep -q -- "--max-time" "$tmp/help" || fail "--help lists no options"
"$bin" --version >"$tmp/version" 2>"$tmp/err" || fail "--version exited $?"
grep -Eq '^velvet-rose [0-9]+\.[0-9]+\.[0-9]+$' "$tmp/version" || fail "--version printed $(cat "$tmp/version")"

printf 'wait 0.1\n\njump 3\n' >"$tmp/bad.txt"
run --start EngineTestScene --script "$tmp/bad.txt" --data "$tmp/data3"
[ "$rc" -eq 2 ] || fail "bad command exited $rc"
grep -q "line 3" "$tmp/err" || fail "bad command line not named: $(cat "$tmp/err")"

printf 'wait 0.1\nframes 2\nwait 1e30\n' >"$tmp/huge.txt"
run --start EngineTestScene --script "$tmp/huge.txt" --data "$tmp/data3"
[ "$rc" -eq 2 ] || fail "wait 1e30 exited $rc"
grep -q "line 3" "$tmp/err" || fail "wait 1e30 line not named: $(cat "$tmp/err")"

printf 'wait 0.1\ntap "unterminated\n' >"$tmp/badq.txt"
run --start EngineTestScene --script "$tmp/badq.txt" --data "$tmp/data3"
[ "$rc" -eq 2 ] || fail "bad quoting exited $rc"
grep -q "line 2" "$tmp/err" || fail "bad quoting line not named: $(cat "$tmp/err")"

printf 'wait 0.1\n# no such node\ntap nowhere/button\nquit\n' >"$tmp/missing.txt"
run --start EngineTestScene --script "$tmp/missing.txt" --trace "$tmp/missing.jsonl" --data "$tmp/data4"
[ "$rc" -eq 4 ] || fail "missing target exited $rc"
grep -q "line 3" "$tmp/err" || fail "missing target line not named: $(cat "$tmp/err")"
tail -n 1 "$tmp/missing.jsonl" | grep -q '"ev":"exit","status":4' || fail "exit 4 not traced"

run --headless --start EngineTestScene --max-time 1 --trace "$tmp/max.jsonl" --data "$tmp/data5"
[ "$rc" -eq 0 ] || fail "--max-time 1 exited $rc: $(cat "$tmp/err")"
python3 - "$tmp/max.jsonl" <<'EOF' || fail "--max-time trace"
import json, sys
last = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert last["ev"] == "exit" and last["status"] == 0 and abs(last["t"] - 1.0) < 1e-6, last
EOF

echo "harness smoke: ok"
