#!/usr/bin/env bash
# Level 5 played headless and strict from tests/scripts/level5.txt, from the level
# map to the level-complete popup; the trace is checked for the level's sounds,
# animations, their game-time spacing, and the probed rubbing progress.
# Usage: level5.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level5.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 5 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level5-*.png 2>/dev/null | wc -l)" -eq 17 ] || fail "not one shot per stage"

python3 - "$tmp/trace.jsonl" "$src/tests/cli" <<'PY' || fail "trace check"
import sys

sys.path.insert(0, sys.argv[2])
from playcheck import Run, TOL  # noqa: E402

run = Run(sys.argv[1], "GamePlaySceneSpa")
ev, after, t0, problems = run.ev, run.after, run.t0, run.problems
check, close, one, sounds, anims, probes = run.check, run.close, run.one, run.sounds, run.anims, run.probes

SPA = "sPa/Spa.csb"


def spa(name, loop=False):
    return one(anims(file=SPA, node="root", name=name, loop=loop), name)


def stops():
    return [e["t"] for e in after if e["ev"] == "stop-effects"]


def near(ts, t, tol=TOL):
    return any(close(x, t, tol) for x in ts)


# ---- intro: the frame's start sound, 3 s, the voice and the bride's idle loop every 8 s
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
check(0.0 <= start_ - t0 <= 0.5, f"start sound {start_ - t0:.3f} s after entry")
voice = one(sounds("spa-scene/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
idle = anims(file="skeleton/girl/girlSkeleton_3.csb", node="girl", **{"from": 200, "to": 350}, loop=True)
check(idle and close(idle[0], voice), "the bride's loop does not start with the voice")
check(len(idle) >= 5 and all(close(b - a, 8.0) for a, b in zip(idle, idle[1:])), "the bride's loop is not every 8 s")
check(len(anims(file=SPA, node="root", name="scurbBrushAnimation", loop=True)) == 2,
      "the brush's pulse does not start at set-up and again after the release")

# ---- stage 1, scrub: held twice, the first release keeps the progress; one step per move
held = [e["t"] for e in after if e["ev"] == "anim-pause" and e["file"] == SPA and e["frame"] == 120]
check(len(held) == 2, f"the scrub brush was picked up {len(held)} times")
brush = probes("scrubBrush")
check(brush and close(brush[0]["px"], 111.35, 0.01) and close(brush[0]["py"], 65.03, 0.01), "brush not home")
scrub = [p["opacity"] for p in probes("scrub")]
check(len(scrub) == 4, "scrub not probed four times")
if len(scrub) == 4:
    check(0 < scrub[0] <= 230, f"the first rub left the scrub at {scrub[0]}")
    check(scrub[1] >= scrub[0], "the scrub lost its progress on the release")
    check(scrub[2] - scrub[1] == 60, f"60 moves over the face took {scrub[2] - scrub[1]} steps")
    check(scrub[3] == 255, "the scrub is not full when done")
wax_apply = sounds("spa-scene/wax-apply.mp3", loop=True)
plate_pulse = spa("cucumberPlateAnimation", True)
check(near(stops(), plate_pulse - 0.5), "the brush does not go home in 0.5 s after the scrub is done")

# ---- stage 2, cucumbers; stage 3, shower
applied = spa("cucumberApplied")
check(applied > plate_pulse and applied in sounds("flower-decoration/touch-on-flowers.mp3"), "cucumbers")
check(close(spa("showerMovesIn"), applied + 1.5), "shower not in 1.5 s after the cucumbers")
shower_voice = one(sounds("spa-scene/speaking/shower.mp3"), "shower voice")
check(close(shower_voice, applied + 2.5), "the shower is not armed 1 s after it came in")
works = spa("showerWorks")
check(works >= shower_voice and works in sounds("spa-scene/shower.mp3", loop=True), "shower works")
check(near(stops(), works + 5.0), "the shower sound is not stopped after 5 s")
blinks = spa("towelbtnBlinks", True)
check(close(blinks, works + 5.6), "the towel button does not blink 5.6 s after the shower")
check(close(one(sounds("spa-scene/speaking/towel.mp3"), "towel voice"), blinks), "towel voice")

# ---- stage 4, the towel button; stage 5, the towel over the wet face until it is dry
towel_in = spa("towelMovesIn")
check(towel_in >= blinks and towel_in in sounds("selection.mp3"), "towel button")
towel_sound = sounds("spa-scene/towel.mp3", loop=True)
check(len(towel_sound) == 1 and towel_sound[0] > towel_in + 1.0 - TOL, "towel sound")
drops = probes("faceDrops")
check(drops and drops[0]["opacity"] == 0, "the face is not dry")
out_ = spa("btnsMOvesOut")
check(close(spa("waterBowlMovesIn"), out_ + 1.0), "wax pot")
check(close(spa("brushMovesIn"), out_ + 2.0), "wax brush in")
mask = one(sounds("spa-scene/speaking/mask-use.mp3"), "wax voice")
check(close(mask, out_ + 3.0), "the wax brush is not armed 1 s after it came in")
check(near(stops(), out_ - 1.0), "the towel sound does not stop as the towel is thrown")

# ---- stage 6, wax on both arms; the brush left the arms once and came back
waxing = [t for t in wax_apply if t > mask]
check(len(waxing) == 2, f"{len(waxing)} wax sounds while waxing (once, then again after coming back)")
hand = probes("rightHand")
rwax = probes("rightWax")
check(hand and hand[0]["rot"] == 0, "the arm still turns with the brush off it")
check(rwax and close(rwax[0]["rot"], 44.12, 0.01), "the right wax is not along the arm with the brush off it")
check(probes("leftWax") and probes("leftWax")[0]["opacity"] == 255, "the wax is not full when done")
waxed = one(sounds("spa-scene/speaking/when-hand-hairs-remove-done.mp3"), "waxed voice")
s0_in = spa("strip0MovesIn")
check(close(s0_in, waxed + 1.5), "the first strip does not come 0.5 + 1 s after the waxing")

# ---- stages 7 to 10, the strips
s0 = spa("strip0Applied")
check(s0 >= s0_in + 1.0 - TOL, "the first strip was laid before it was armed")
check(close(spa("strip1MovesIn"), s0 + 1.0), "second strip in")
s1 = spa("strip1Applied")
pulls = sounds("spa-scene/strip.mp3")
check(len(pulls) == 2 and pulls[0] >= s1 + 3.5 - TOL, "the first strip was pulled before it was armed")
if len(pulls) == 2:
    check(pulls[1] >= pulls[0] + 1.5 - TOL, "the second strip was pulled before the first was off")
    p1 = pulls[1]
else:
    p1 = float("nan")
bowl = spa("bowlMovesOut")
check(close(bowl, p1 + 2.0), "the pot does not go 0.5 + 1 + 0.5 s after the last pull")
moves = spa("girlMoves")
check(close(moves, bowl + 1.0), "the bride does not move 1 s after the pot")

# ---- the groom's visit
BOY = "skeleton/boy/boySkeleton_2.csb"
check(close(one(anims(file=BOY, node="boy", name="other", loop=False), "groom peeks"), moves + 2.0),
      "the groom does not peek 1 s after he started")
check(close(one(anims(file=BOY, node="boy", **{"from": 0, "to": 90}, loop=False), "groom talks"), moves + 5.3),
      "the groom does not talk 1 + 2.3 + 1 s after he peeked")
bubble = one(anims(file="sPa/hurryUp.csb", node="popUp1", **{"from": 0, "to": 135}, loop=False), "bubble")
check(close(bubble, moves + 5.5), "the bubble is not 4.5 s into the visit")
check(close(one(sounds("hurry.mp3"), "hurry"), bubble + 1.0), "hurry line")
btn_in = spa("machineBtnMovesIn")
check(close(btn_in, moves + 7.0), "the trimmer button does not come 6 s after the visit began")
legs = one(sounds("spa-scene/speaking/remove-leg-hairs.mp3"), "trimmer voice")
check(close(legs, btn_in + 1.0), "trimmer voice")

# ---- stages 11 and 12, the trimmer, then the diary and the popup
zooms = spa("screenZooms")
check(zooms >= legs - TOL and zooms in sounds("selection.mp3"), "trimmer button")
check(close(spa("trimmerMovesIn"), zooms + 1.0), "trimmer in")
trim = spa("trimmerWorks")
check(trim >= zooms + 2.0 - TOL and trim in sounds("hair-remove.mp3", loop=True), "trimmer works")
check(near(stops(), trim + 9.0), "the trimmer sound is not stopped after 9 s")
check(close(spa("screenZoomsOut"), trim + 10.0), "close-up out")
done = one(sounds("completion.mp3"), "completion")
check(close(done, trim + 11.0), "completion not 1 s after the close-up went")
success = [t for n in range(3) for t in sounds(f"sounds/success_{n}.mp3")]
check(len(success) == 1 and close(success[0], done), "success sound")
diary = one(anims(file="book3/spaDiary.csb", name="spaDiary", loop=False), "diary page")
check(close(diary, done + 0.3, 0.07), "the diary does not open 0.3 s after the success sound")
check(len([t for m in range(4) for t in sounds(f"sounds/mu_{m}.mp3")]) == 1, "diary music")
check(close(one(sounds("congratulation.mp3"), "congratulation"), diary + 4.6, 0.07), "popup not 4.3 + 0.3 s later")

# ---- the idle voice lines every 12 s
idle = [e["t"] for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")]
check(idle and close(idle[0], t0 + 2.0), "the first idle line is not 2 s after entry")
check(all(close(b - a, 12.0) for a, b in zip(idle, idle[1:])), "idle lines not 12 s apart")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
echo "level 5 playthrough: ok"
