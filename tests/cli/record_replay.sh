#!/usr/bin/env bash
# A game played by hand in a window under a virtual X screen (the mouse and keys
# driven by xdotool), recorded with --record, replays headless from the recording
# to the same scenes and sounds at the same game times.
# Usage: record_replay.sh <velvet-rose> <source-dir>
set -u
bin="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The player, inside the X session. A 320 x 480 window shows the design area at half
# size: design (x, y) is window (x / 2, (960 - y) / 2).
cat >"$tmp/session.sh" <<'EOF2'
bin="$1"; tmp="$2"
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$bin" --window 320x480 \
  --start MainMenu --max-time 20 --record "$tmp/played.txt" --data "$tmp/live-data" --trace "$tmp/live.jsonl" \
  2>"$tmp/game.err" &
game=$!
at() { xdotool mousemove --window "$id" "$1" "$2"; }
# Waits (up to 20 s) for the game to show a scene: a slow build runs behind the clock.
scene() {
  for _ in $(seq 200); do
    grep -q "\"ev\":\"scene\",\"name\":\"$1\"" "$tmp/live.jsonl" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
scene MainMenu || { echo "no main menu"; kill "$game"; exit 1; }
# The window as it is shown once the game runs (the renderer may replace the first one).
id="$(xdotool search --onlyvisible --name "Velvet Rose Atelier" 2>/dev/null | tail -n 1)"
[ -n "$id" ] || { echo "no game window"; kill "$game"; exit 1; }
xdotool windowfocus --sync "$id" 2>/dev/null || true
sleep 2
xdotool key Escape                    # the policy panel goes
sleep 1.5
at 40 55; xdotool mousedown 1         # a drag over the title, a move at a time
for x in 50 60 70 80 90 100; do at "$x" 60; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
at 120 280; xdotool click 1           # play (design 240, 400)
scene GamePlaySceneSelection
sleep 3
at 108 400; xdotool click 1           # the first level's sign (design 215, 160)
scene GamePlaySceneWeddingProposal
wait "$game"
rc=$?
[ "$rc" -eq 0 ] || { echo "game exited $rc: $(cat "$tmp/game.err")"; exit 1; }
EOF2

xvfb-run -a -s "-screen 0 800x800x24" bash "$tmp/session.sh" "$bin" "$tmp" || fail "the window game did not run"
[ -s "$tmp/played.txt" ] || fail "nothing recorded"
grep -q '^key back$' "$tmp/played.txt" || fail "no back key recorded: $(cat "$tmp/played.txt")"
grep -q '^down @' "$tmp/played.txt" || fail "no touch recorded"
grep -q '^move @' "$tmp/played.txt" || fail "no move recorded"

"$bin" --script "$tmp/played.txt" --start MainMenu --data "$tmp/replay-data" --trace "$tmp/replay.jsonl" \
  2>"$tmp/replay.err" || fail "replay exited $?: $(cat "$tmp/replay.err")"

python3 - "$tmp/live.jsonl" "$tmp/replay.jsonl" <<'PY' || fail "the replay differs from the game played"
import json, sys

def events(path):
    lines = [json.loads(l) for l in open(path) if l.strip()]
    scenes = [(l["t"], l["name"]) for l in lines if l["ev"] == "scene"]
    sounds = [(l["t"], l["file"]) for l in lines if l["ev"] == "sound"]
    end = lines[-1]
    assert end["ev"] == "exit" and end["status"] == 0, end
    return scenes, sounds, end["t"]

live, replay = events(sys.argv[1]), events(sys.argv[2])
names = [n for _, n in live[0]]
# The player got as far as the level map at least (a slow sanitizer build may miss the level's sign).
assert names[:2] == ["MainMenu", "GamePlaySceneSelection"], names
assert live[0] == replay[0], ("scenes", live[0], replay[0])
assert live[1] == replay[1], ("sounds", live[1], replay[1])
assert live[2] == replay[2], ("end", live[2], replay[2])
print("%d scenes and %d sounds alike, both runs end at %.3f s" % (len(live[0]), len(live[1]), live[2]))
PY
echo "record and replay: ok"
