#!/usr/bin/env bash
# Level 3 played headless and strict from tests/scripts/level3.txt, from the level
# map to the level-complete popup; the trace is checked for the level's sounds,
# animations, their game-time spacing, and the probed garbage, sponge and dirty spot.
# Usage: level3.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level3.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 11 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level3-*.png 2>/dev/null | wc -l)" -eq 16 ] || fail "not one shot per stage"

python3 - "$tmp/trace.jsonl" "$src/tests/cli" <<'EOF' || fail "trace check"
import sys

sys.path.insert(0, sys.argv[2])
from playcheck import Run, TOL  # noqa: E402

run = Run(sys.argv[1], "GamePlaySceneResturantCleaning")
ev, after, t0, problems = run.ev, run.after, run.t0, run.problems
check, close, one, sounds, anims, probes = run.check, run.close, run.one, run.sounds, run.anims, run.probes

ROOT = "resturantCleaning/resturantCleaning.csb"


def root_anim(name, loop):
    return one(anims(file=ROOT, node="root", name=name, loop=loop), name)


def stops():
    return [e["t"] for e in after if e["ev"] == "stop-effects"]


def near(ts, t, tol=TOL):
    return any(close(x, t, tol) for x in ts)


# ---- intro: the frame's start sound, 3 s, the voice; the bride walks in and smiles;
# the popup; the basket
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
check(0.0 <= start_ - t0 <= 0.5, f"start sound {start_ - t0:.3f} s after entry")
voice = one(sounds("restaurant-cleaning/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
check(close(one(anims(file="skeleton/girl/girlSkeleton.csb", node="girl", name="smiling", loop=True), "smiling"),
            voice + 0.8), "the bride does not smile after waiting 0.3 s and walking 0.5 s")
popup = one(anims(file="resturantCleaning/cleanIt.csb", node="popUp", **{"from": 0, "to": 190}, loop=False),
            "intro popup")
check(close(popup, voice + 1.1), "the popup is not 1.1 s after the voice")
check(near(sounds("popup-come.mp3"), popup), "no popup sound with the popup")
check(close(one(sounds("restaurant-cleaning/popup.mp3"), "popup voice"), popup + 1.0), "popup voice")
basket = root_anim("basketMovesIn", False)
check(close(basket, popup + 6.3), "the basket does not come 1 + 5.3 s after the popup")
wobbles = [anims(file=f"resturantCleaning/garbage{i}.csb", node=f"garbage{i}", name=f"garbage{i}Animation",
                 loop=True) for i in range(6)]
for i in range(6):
    check(wobbles[i] and close(wobbles[i][0], basket + 1.16), f"garbage {i} does not start 1.16 s after the basket")

# ---- garbage: the piece dropped beside the bin goes home in 0.5 s; six go in
home2 = (241.74, 147.53)
p2 = probes("garbage2")
check(len(p2) == 2, "garbage 2 not probed twice")
if len(p2) == 2:
    check((p2[0]["px"], p2[0]["py"]) != home2, "garbage 2 was home 0.2 s after it was dropped")
    check(close(p2[1]["px"], home2[0], 0.01) and close(p2[1]["py"], home2[1], 0.01),
          f"garbage 2 not home 0.5 s after it was dropped: {p2[1]['px']}, {p2[1]['py']}")
binned = sounds("restaurant-cleaning/put-in-dustbin.mp3")
check(len(binned) == 6, f"{len(binned)} pieces binned")
for a, b in zip(binned, binned[1:]):
    check(b - a >= 2.2 - TOL, "a piece went in while the one before was still flying")
picks = [t for t in sounds("selection.mp3") if basket < t < (binned[-1] if binned else 0) + 0.1]
check(len(picks) == 7, f"{len(picks)} pick-ups in the garbage stage (six pieces and one drop beside the bin)")
last = binned[-1] if binned else float("nan")
check(close(one(sounds("restaurant-cleaning/speaking/2.mp3"), "all-binned voice"), last), "all-binned voice")
check(close(root_anim("binMoves", False), last), "the bin does not move with the sixth piece")
chair_pulse = root_anim("chairAnimation", True)
check(close(chair_pulse, last + 1.0), "the chair does not pulse 1 s after the sixth piece")
for k, t in enumerate(binned):
    # the script bins garbage 0 to 5 in order: 2.2 s after piece k went in, the pieces
    # still on the floor wobble again and the binned ones stay still
    for i in range(6):
        check(near(wobbles[i], t + 2.2) == (i > k), f"garbage {i} 2.2 s after piece {k} went in")

# ---- chair and vacuum cleaner
chair = root_anim("chairSets", False)
check(chair >= chair_pulse, "the chair was set before it pulsed")
check(chair in sounds("selection.mp3"), "no click with the chair")
check(close(one(sounds("restaurant-cleaning/speaking/1.mp3"), "chair voice"), chair + 1.5), "chair voice")
check(close(one(sounds("restaurant-cleaning/chair-on-position.mp3"), "chair sound"), chair + 1.5), "chair sound")
check(close(root_anim("vaccumMovesIn", False), chair + 1.5), "vacuum in")
blinks = root_anim("vaccumBlinks", True)
check(close(blinks, chair + 2.5), "vacuum blinks")
clean = root_anim("vaccumCleanUp", False)
check(clean >= blinks, "the vacuum ran before it was armed")
check(clean in sounds("restaurant-cleaning/cleaner-sound.mp3", loop=True), "no looping vacuum sound")
check(near(stops(), clean + 2.5), "the vacuum sound is not stopped after 2.5 s")
wiper = sounds("restaurant-cleaning/speaking/when-wiper-done.mp3")
check(len(wiper) == 2, f"{len(wiper)} wiper-done voices")
check(wiper and close(wiper[0], clean + 3.5), "the vacuum's done voice is not 1 s after the stop")
check(close(root_anim("vaccumMovesOut", False), clean + 3.5), "vacuum out")
check(close(root_anim("brushMovesIn", False), clean + 4.5), "brush in")
brush_blinks = anims(file=ROOT, node="root", name="brushBlinks", loop=True)
check(len(brush_blinks) == 2 and close(brush_blinks[0], clean + 5.5), "the brush does not blink 1 s after it came in")

# ---- sponge: held twice; the first release sends it home and re-arms it 0.5 s later;
# the spot keeps its progress and loses exactly one step per move over it
held = [e["t"] for e in after if e["ev"] == "anim-pause" and e["file"] == ROOT and e["frame"] == 500]
check(len(held) == 2, f"the brush was picked up {len(held)} times")
check(len(sounds("restaurant-cleaning/sponge-cleaning.mp3", loop=True)) == 2, "sponge sound not once per wipe")
if len(held) == 2 and len(brush_blinks) == 2:
    released = [t for t in stops() if held[0] < t < held[1]]
    check(released and close(brush_blinks[1], released[-1] + 0.5), "the brush is not re-armed 0.5 s after release")
brush = probes("cleanBrush")
check(brush and close(brush[0]["px"], 97.14, 0.01) and close(brush[0]["py"], 241.06, 0.01), "brush not home")
spot = [p["opacity"] for p in probes("dust1")]
check(len(spot) == 4, "dirty spot not probed four times")
if len(spot) == 4:
    check(100 <= spot[0] < 255, f"the first wipe left the spot at {spot[0]}")
    check(spot[1] <= spot[0], "the spot got dirtier again")
    check(spot[1] - spot[2] == 60, f"60 moves over the spot took {spot[1] - spot[2]} steps")
    check(spot[3] == 0, "the spot is not clean at the end")
done = wiper[1] if len(wiper) == 2 else float("nan")
check(near(stops(), done) and done > held[-1], "the sponge loop was not stopped with the done voice")
zooms = root_anim("germScreenZooms", False)
check(close(zooms, done + 1.3), "the germ close-up is not 1 + 0.3 s after the wipe")
check(near(sounds("popup-come.mp3"), zooms), "no popup sound with the close-up")
check(close(root_anim("sprayMovesIn", True), zooms + 1.0), "spray in")
spray_blink0 = root_anim("sprayBlink0", True)
check(close(spray_blink0, zooms + 2.0), "spray blinks")

# ---- two sprays
kill0 = root_anim("sprayKillsGerm0", False)
check(kill0 >= spray_blink0, "sprayed before the spray was armed")
spray_sound = sounds("spray-bottle.mp3", loop=True)
germ_voice = sounds("restaurant-cleaning/speaking/when-germs-killing-done.mp3")
germ_sound = sounds("germs1.mp3", loop=True)
check(len(spray_sound) == 2 and len(germ_voice) == 2 and len(germ_sound) == 2, "spray sounds not twice")
check(kill0 in spray_sound, "no spray sound")
check(near(germ_voice, kill0 + 1.16) and near(germ_sound, kill0 + 1.16), "germ voice not 1.16 s after spray 0")
blink1 = root_anim("sprayBlink1", True)
check(close(blink1, kill0 + 3.6) and near(stops(), kill0 + 3.6), "spray 1 not armed 3.6 s after spray 0")
kill1 = root_anim("sprayKillsGerm1", False)
check(kill1 >= blink1 and kill1 in spray_sound, "spray 1")
check(near(germ_voice, kill1 + 1.3) and near(germ_sound, kill1 + 1.3), "germ voice not 1.3 s after spray 1")
check(near(stops(), kill1 + 4.0), "spray sounds not stopped 4 s after spray 1")
check(close(one(sounds("completion.mp3"), "completion"), kill1 + 4.0), "completion sound")
check(close(root_anim("sprayMovesOut", False), kill1 + 4.0), "spray out")
check(close(root_anim("germScreenZoomsOut", False), kill1 + 5.0), "close-up out")
check(close(root_anim("zoom2ZoomsIn", False), kill1 + 6.0), "drawing board in")
pencil_in = root_anim("pencilMovesIn", False)
check(close(pencil_in, kill1 + 7.0), "pencil in")

# ---- two lines
pencil = sounds("Pencil.mp3", loop=True)
line0 = root_anim("drawsLine0", False)
check(line0 >= pencil_in + 1.0 - TOL and line0 in pencil, "line 0 drawn before the pencil was armed")
check(near(stops(), line0 + 2.0), "the pencil sound is not stopped 2 s after line 0")
line1 = root_anim("drawsLine1", False)
check(line1 >= line0 + 2.0 - TOL and line1 in pencil, "line 1 drawn before the pencil was armed again")
check(near(stops(), line1 + 10.1), "the pencil sound is not stopped 10.1 s after line 1")
check(close(root_anim("pencilMovesOut", False), line1 + 10.1), "pencil out")
stick_in = root_anim("stickMovesIn", False)
check(close(stick_in, line1 + 11.1), "stick in")

# ---- the magic stick and the cloth, then the diary and the popup
cloth = root_anim("stickDrawsCloth", False)
check(cloth >= stick_in + 1.0 - TOL and cloth in sounds("selection.mp3"), "stick tapped before it was armed")
check(close(one(sounds("restaurant-cleaning/magic-stick-working-done.mp3"), "magic done"), cloth + 4.0), "magic")
check(close(root_anim("thingsMoveOut", False), cloth + 4.0), "things out")
check(close(root_anim("tableClothMoves", False), cloth + 5.3), "table cloth")
success = [t for n in range(3) for t in sounds(f"sounds/success_{n}.mp3")]
check(len(success) == 1 and close(success[0], cloth + 6.8), "success sound not 1.5 s after the cloth")
diary = one(anims(file="book3/cleaningDiry.csb", name="cleaning", loop=False), "diary page")
check(success and close(diary, success[0] + 0.3, 0.07), "the diary does not open 0.3 s after the success sound")
check(len([t for m in range(4) for t in sounds(f"sounds/mu_{m}.mp3")]) == 1, "diary music")
check(close(one(sounds("congratulation.mp3"), "congratulation"), diary + 4.6, 0.07), "popup not 4.3 + 0.3 s later")

# ---- the idle voice lines every 12 s
idle = [e["t"] for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")]
names = {e["file"] for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")}
check(names <= {f"expressions/{n}.mp3" for n in range(13)}, f"idle lines {names}")
check(idle and close(idle[0], t0 + 2.0), "the first idle line is not 2 s after entry")
check(all(close(b - a, 12.0) for a, b in zip(idle, idle[1:])), "idle lines not 12 s apart")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
EOF
echo "level 3 playthrough: ok"
