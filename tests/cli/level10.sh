#!/usr/bin/env bash
# Level 10 played headless and strict from tests/scripts/level10.txt, from the level
# map through the rings, signatures and dishes to the photo and the photo screen's
# save; the trace is checked for the level's sounds, animations, their game-time
# spacing and the capture, and the gallery for the saved picture.
# Usage: level10.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level10.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --gallery "$tmp/gallery" --seed 7 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level10-*.png 2>/dev/null | wc -l)" -eq 11 ] || fail "not one shot per stage"
[ "$(ls "$tmp/gallery" 2>/dev/null | wc -l)" -eq 1 ] || fail "the gallery did not receive one picture"

python3 - "$tmp/trace.jsonl" "$tmp/data" <<'PY' || fail "trace check"
import json, os, sys

ev = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b, tol=TOL):
    return abs(a - b) <= tol


scenes = [e["name"] for e in ev if e["ev"] == "scene"]
check(scenes == ["GamePlaySceneSelection", "GamePlaySceneWedding", "GamePlaySceneSnapShot"], f"scenes {scenes}")
t0 = next((e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneWedding"), 0.0)
after = [e for e in ev if e["t"] >= t0]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
check(ev[-1]["ev"] == "exit" and ev[-1]["status"] == 0, "the run did not end normally")
MAIN = "Marriage/marriage.csb"


def sounds(file, loop=None):
    return [e["t"] for e in after if e["ev"] == "sound" and e["file"] == file
            and (loop is None or e["loop"] == loop)]


def one(ts, what):
    check(len(ts) == 1, f"{what}: {len(ts)} times")
    return ts[0] if ts else float("nan")


def main(name, loop=False):
    return [e["t"] for e in after if e["ev"] == "anim" and e["file"] == MAIN and e.get("name") == name
            and e["loop"] == loop]


def m1(name, loop=False):
    return one(main(name, loop), name)


# ---- introduction
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
voice = one(sounds("church-wedding/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
girl_comes = m1("girlComes")
check(close(girl_comes, voice + 0.3), "girlComes")
pop = m1("PopComes")
check(close(pop, girl_comes + 1.16), "PopComes")
for f, n, node in (("skeleton/boy/boySkeleton.csb", "boyAnimation", "boy"),
                   ("skeleton/girl/girlSkeleton_6.csb", "smiling", "girl")):
    ts = [e["t"] for e in after if e["ev"] == "anim" and e["file"] == f and e["node"] == node
          and e.get("name") == n and e["loop"]]
    check(len(ts) == 1 and close(ts[0], pop), f"{node} {n}")
popup = one([e["t"] for e in after if e["ev"] == "anim" and e["file"] == "pop/happiestday.csb"
             and e.get("from") == 0 and e.get("to") == 135], "first popup")
check(close(popup, pop + 1.0 + 0.8), "the first popup is not 1.8 s after PopComes")
check(close(one(sounds("celebration/popup (1).mp3"), "first popup voice"), popup + 1.0), "first popup voice")
zoom = m1("zoomScreenMovesIn")
check(close(zoom, popup + 4.5), "zoomScreenMovesIn")
check(close(m1("hand0MovesIn"), zoom + 1.0), "hand0MovesIn")
boxes = m1("boxesMoveIn")
check(close(boxes, zoom + 2.0), "boxesMoveIn")
blink0 = m1("ring0Blinks", True)
check(close(blink0, boxes + 1.16), "ring0Blinks")

# ---- rings: the early tap on ring box 0 and the taps on box 1 while ring 0 was armed did nothing
goes = [main(f"ring{r}GoesToHand") for r in range(2)]
check([len(g) for g in goes] == [1, 1], f"rings went to the hand {goes}")
ring_voice = sounds("church-wedding/speaking/when-wear-ring.mp3")
check(len(ring_voice) == 2, "ring voice")
if all(goes) and len(ring_voice) == 2:
    g0, g1 = goes[0][0], goes[1][0]
    check(g0 > blink0 and close(ring_voice[0], g0), "first ring")
    out0 = m1("hand0MovesOut")
    check(close(out0, g0 + 3.7), "hand 0 does not go 3.7 s after the ring")
    check(close(m1("hand1MovesIn"), out0 + 1.0), "hand1MovesIn")
    blink1 = m1("ring1Blinks", True)
    check(close(blink1, out0 + 2.0), "ring1Blinks")
    out1 = m1("hand1MovesOut")
    check(close(out1, g1 + 3.7), "hand 1 does not go 3.7 s after the ring")
    place = sounds("dress-making/drag-item-on-place.mp3")
    check(len(place) == 3 and close(place[0], out0) and close(place[1], out1) and close(place[2], out1 + 1.5),
          f"placing sounds {place}")
    things = m1("thingsMoveOut")
    check(close(things, out1 + 1.5), "thingsMoveOut")
    card = m1("cardMovesIn")
    check(close(card, things + 2.0), "cardMovesIn")
    check(close(m1("penMovesIn"), card + 1.3), "penMovesIn")

# ---- signatures: the pen's scratch loops, 6.0 s then 6.3 s
sig = [m1(f"signature{k}") for k in range(2)]
pencil = sounds("Pencil.mp3", True)
check(len(pencil) == 2 and all(close(p, s) for p, s in zip(pencil, sig)), "pencil sounds")
stops = [e["t"] for e in after if e["ev"] == "stop-effects"]
check(any(close(t, sig[0] + 6.0) for t in stops), "the first signature does not end after 6.0 s")
pen_out = m1("penMovesOut")
check(close(pen_out, sig[1] + 6.3), "the second signature does not end after 6.3 s")
card_out = m1("cardMovesOut")
check(close(card_out, pen_out + 1.0), "cardMovesOut")
p2 = one([e["t"] for e in after if e["ev"] == "anim" and e["file"] == "pop/letsCelebrate.csb"
          and e.get("from") == 0 and e.get("to") == 165], "second popup")
check(close(p2, card_out + 1.3), "second popup")
check(close(one(sounds("celebration/popup (2).mp3"), "second popup voice"), p2 + 1.0), "second popup voice")
bg2 = m1("bg2MovesIn")
check(close(bg2, p2 + 4.5), "bg2MovesIn")
chars = m1("characterMovesIn")
check(close(chars, bg2 + 1.0), "characterMovesIn")
sofa = m1("sofaMovesin")
check(close(sofa, chars + 1.16), "sofaMovesin")
girls = m1("girlsComes")
check(close(girls, sofa + 1.16), "girlsComes")
plates = m1("platesFalls")
check(close(plates, girls + 1.16), "platesFalls")
check(close(one(sounds("expressions/girl-expressions (7).mp3"), "party voice"), plates), "party voice")

# ---- dishes: four eaten, each guest's sound looping; the camera tapped early did nothing
eat = sorted(sounds("church-wedding/eat1.mp3", True) + sounds("church-wedding/eat2.mp3", True))
check(len(eat) == 4, f"{len(eat)} dishes eaten")
check(eat and eat[0] > plates + 3.0, "a dish was eaten before the dishes were ready")
camera = one(sounds("Camera.mp3"), "camera")
check(camera > (eat[-1] if eat else 0), "the camera worked before the fourth dish")
completions = [t for t in sounds("completion.mp3") if eat and t > eat[-1]]
check(len(completions) == 1 and close(completions[0], eat[-1] + 0.5),
      "no completion sound 0.5 s after the fourth dish, which went to guest 1")

# ---- the photo and the photo screen
caps = [e for e in after if e["ev"] == "capture"]
check(len(caps) == 2, f"{len(caps)} captures")
if caps:
    check(caps[0]["ok"] and os.path.basename(caps[0]["file"]) == "GalleryImageName.png", "the wedding's capture")
    check(close(caps[0]["t"], camera, 0.1), "the capture is not taken with the camera sound")
    snap = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneSnapShot"]
    check(snap and close(snap[0], caps[0]["t"]), "the photo screen does not follow the capture")
saves = [e for e in after if e["ev"] == "host-out" and e["msg"].get("calling_method_name") == "savePhoto"]
check(len(saves) == 1, "savePhoto not sent once")
check(os.path.exists(os.path.join(sys.argv[2], "GalleryImageName.png")), "no capture file")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY
echo ok
