#!/usr/bin/env bash
# Level 6 played headless and strict from tests/scripts/level6.txt, from the level map
# through the make-up picker to the photo and home again; the trace is checked for the
# entry voice, the idle voices, the picker's clicks, each choice's flight of 0.5 s and
# what follows it, the camera once per choice and the way home.
# Usage: level6.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level6.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --gallery "$tmp/gallery" --seed 5 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level6-*.png 2>/dev/null | wc -l)" -eq 9 ] || fail "not one shot per stage"
[ -s "$tmp/data/GalleryImageName.png" ] || fail "no capture file"

python3 - "$tmp/trace.jsonl" <<'PY' || fail "trace check"
import json, re, sys

ev = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
FRAME = 1 / 30
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b, tol=TOL):
    return abs(a - b) <= tol


scenes = [e["name"] for e in ev if e["ev"] == "scene"]
check(scenes == ["GamePlaySceneSelection", "GamePlaySceneMakeUp", "GamePlaySceneSelection"], f"scenes {scenes}")
starts = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneMakeUp"]
t0 = starts[0] if starts else 0.0
left = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneSelection" and e["t"] > t0]
t1 = left[0] if left else float("inf")
during = [e for e in ev if t0 <= e["t"] <= t1]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
check(ev[-1]["ev"] == "exit" and ev[-1]["status"] == 0, "the run did not end normally")
GIRL = "skeleton/girl/girlSkeleton_2.csb"


def sounds(file, loop=False):
    return [e["t"] for e in during if e["ev"] == "sound" and e["file"] == file and e["loop"] == loop]


def anims(**fields):
    return [e["t"] for e in during if e["ev"] == "anim" and all(e.get(k) == v for k, v in fields.items())]


def pauses(**fields):
    return [e["t"] for e in during if e["ev"] == "anim-pause" and all(e.get(k) == v for k, v in fields.items())]


def at(ts, t):
    return any(close(x, t) for x in ts)


# ---- entry: the voice at once, the frame's start sound, the looped animations, no hint hand
check(sounds("makeup/speaking/start.mp3") == [t0], "the entry voice does not play as the screen comes in")
check(len(sounds("sounds/start_.mp3")) == 1, "no single start sound")
check(anims(file="mainPage/lampAnim.csb", node="lamp", name="lampAnimation", loop=True), "the lamp does not swing")
check(anims(file=GIRL, node="girl", name="smiling", loop=True)[:1] == [t0], "she does not smile from the start")
for i in range(4):
    check(anims(file=f"makeUp/btn{i}Animation.csb", node=f"btn{i}", name=f"btn{i}Animation", loop=True)[:1] == [t0],
          f"button {i} does not wiggle from the start")

# ---- idle voices: 1 + 2 s after entry, then every 13 s, "dress-up/speaking/0..3"
idle = [e["t"] for e in during if e["ev"] == "sound" and re.fullmatch(r"dress-up/speaking/[0-3]\.mp3", e["file"])]
loop_starts = [t0 + 3.0 + 13.0 * k for k in range(int((t1 - t0 - 3.0) // 13.0) + 1)]
for t in loop_starts:
    check(at(idle, t), f"no idle voice at {t - t0:.3f} s after entry")

# ---- choices: the swoosh and the girl paused at 0; 0.5 s later applied
choices = sounds("flower-decoration/drag-flower-to-basket.mp3")
check(len(choices) == 5, f"{len(choices)} swatches chosen")
girl_pauses = pauses(file=GIRL, node="girl", frame=0)
check(girl_pauses == choices, f"the girl pauses at {girl_pauses}, choices at {choices}")
smiles = anims(file=GIRL, node="girl", name="smiling", loop=True)
bursts_voice = sounds("dress-up/speaking/2.mp3")
for k, c in enumerate(choices):
    landed = c + 0.5
    check(at(smiles, landed), f"choice {k}: she does not smile again 0.5 s later")
    check(at(bursts_voice, landed), f"choice {k}: no voice when it lands")
    for i in range(4):
        check(c in pauses(file=f"makeUp/btn{i}Animation.csb", node=f"btn{i}", frame=0),
              f"choice {k}: button {i} keeps wiggling during the flight")
        check(at(anims(file=f"makeUp/btn{i}Animation.csb", name=f"btn{i}Animation", loop=True), landed),
              f"choice {k}: button {i} does not wiggle again")
    lines = [e for e in during if e["ev"] == "sound" and re.fullmatch(r"makeup/speaking/[0-3]\.mp3", e["file"])
             and close(e["t"], landed + FRAME)]
    check(len(lines) == 1, f"choice {k}: {len(lines)} make-up voices a frame after it landed")
# the eye shadow (the third choice) alone is chosen without the voice
said_at_choice = [c for c in choices if c in bursts_voice]
check(len(said_at_choice) == 4 and choices[2] not in said_at_choice, f"voices when chosen: {said_at_choice}")

# ---- the picker: a category click then the grid's click, cut by stopping all effects
cats = sounds("dress-up/selection.mp3")
check(len(cats) == 5, f"{len(cats)} category taps took effect (the one during a flight must not)")
pages = sounds("makeup/selection.mp3")
check(len(pages) == 4, f"{len(pages)} page turns")
stops = [e["t"] for e in during if e["ev"] == "stop-effects"]
grid_clicks = sounds("selection.mp3")
for t in cats + pages:
    check(t in grid_clicks and t in stops, f"no picker click and stop at {t - t0:.3f} s")

# ---- the camera: nothing before the first choice, once after it, not again until the next
camera = sounds("Camera.mp3")
check(len(camera) == 1 and camera[0] > choices[-1] + 0.5, f"camera sounds at {camera}")
caps = [e for e in during if e["ev"] == "capture"]
check(len(caps) == 1 and caps[0]["ok"] is True and caps[0]["file"].endswith("/GalleryImageName.png"),
      f"captures {caps}")
saves = [e for e in during if e["ev"] == "host-out" and e["msg"] == {"calling_method_name": "savePhoto"}]
check(len(saves) == 1 and caps and saves[0]["t"] >= caps[0]["t"], "savePhoto not sent once after the capture")

# ---- home: the click, then the level map
home = [e["t"] for e in ev if e["ev"] == "sound" and e["file"] == "sounds/selection.mp3" and e["t"] > t0]
check(len(home) == 1 and close(home[0], t1, 0.5), f"home clicks {home}")

if problems:
    print("\n".join(problems))
    sys.exit(1)
PY
echo "level 6 playthrough: ok"
