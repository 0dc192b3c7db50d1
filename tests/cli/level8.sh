#!/usr/bin/env bash
# Level 8 played headless and strict from tests/scripts/level8.txt, from the level
# map to the level-complete popup; the trace is checked for the level's sounds,
# animations and their game-time spacing, the taps that must do nothing, and the
# hint hand on the book.
# Usage: level8.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level8.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 11 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level8-*.png 2>/dev/null | wc -l)" -eq 14 ] || fail "not one shot per stage"

python3 - "$tmp/trace.jsonl" "$src/tests/cli" <<'PY' || fail "trace check"
import sys

sys.path.insert(0, sys.argv[2])
from playcheck import Run, TOL  # noqa: E402

run = Run(sys.argv[1], "GamePlaySceneTailorBotique")
ev, after, t0, problems = run.ev, run.after, run.t0, run.problems
check, close, one, sounds, anims, probes = run.check, run.close, run.one, run.sounds, run.anims, run.probes

MAIN = "tailorBotique/tailorBotique.csb"
BOOK = "tailorBotique/bookAnimation2.csb"


def main(name, loop=False):
    return one(anims(file=MAIN, node="root", name=name, loop=loop), name)


def stops():
    return [e["t"] for e in after if e["ev"] == "stop-effects"]


def near(ts, t, tol=TOL):
    return any(close(x, t, tol) for x in ts)


clicks = sounds("selection.mp3")

# ---- intro: the frame's start sound, 3 s, the voice; the bride walks in and smiles;
# the popup, its voice, the close-up, the buttons, the first button blinks
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
check(0.0 <= start_ - t0 <= 0.5, f"start sound {start_ - t0:.3f} s after entry")
voice = one(sounds("modify-dress/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
check(close(one(anims(file="skeleton/girl/girlSkeleton_6.csb", node="girl", name="smiling", loop=True), "smiling"),
            voice + 0.8), "the bride does not smile after waiting 0.3 s and walking 0.5 s")
check(len(anims(file="manSkelton/boySkelton.csb", node="boy", name="mainAnim", loop=True)) == 1, "groom loop")
check(len(anims(file="mainPage/lampAnim.csb", node="lamp", name="lampAnimation", loop=True)) == 1, "lamp loop")
popup = one(anims(file="pop/modifyDress1.csb", node="popUp", **{"from": 0, "to": 165}, loop=False), "popup")
check(close(popup, voice + 2.1), "the popup is not 2.1 s after the voice")
come = sounds("popup-come.mp3")
check(len(come) == 2 and near(come, popup), "no popup sound with the popup")
check(close(one(sounds("tailor-shop/popup.mp3"), "popup voice"), popup + 1.0), "popup voice")
zoom = main("zoomMovesIn")
check(close(zoom, popup + 5.5) and near(come, zoom), "the close-up is not 1 + 4.5 s after the popup")
check(close(main("btnMovesIn"), zoom + 1.0), "buttons not 1 s after the close-up")
btn0 = main("btn0Blinks", True)
check(close(btn0, zoom + 2.3), "the first button does not blink 1.3 s after the buttons")

# ---- the needle's button tapped first starts nothing
needle_probe = probes("needle")
check(len(needle_probe) == 1 and needle_probe[0]["px"] == 820, "the needle moved before its turn")

# ---- the dress: scissor, cut, needle twice
scissor_in = main("scissorMovesIn")
check(scissor_in >= btn0 and scissor_in in clicks, "scissor not brought in by the first button")
blinks = main("scissorBlinks", True)
check(close(blinks, scissor_in + 1.0), "scissor does not blink 1 s after it came in")
cut = main("scissorCuts")
loops = sounds("scissor-loop.mp3", loop=True)
check(cut >= blinks and cut in loops, "the dress cut without its looping sound or before the scissor was armed")
check(near(stops(), cut + 3.6), "scissor sound not stopped 3.6 s after the cut")
check(close(one(sounds("modify-dress/speaking/when-cutting-done.mp3"), "cut voice"), cut + 3.6), "cut voice")
check(close(main("scissorMovesOut"), cut + 3.6), "scissor out")
btn1 = main("btn1Blinks", True)
check(close(btn1, cut + 4.6), "the second button does not blink 1 s after the scissor went")
needle_in = main("needleMovesIn")
check(needle_in >= btn1 and needle_in in clicks, "needle brought in before its button was armed")
needle = sounds("modify-dress/needle.mp3", loop=True)
check(len(needle) == 2, f"needle sound {len(needle)} times")
s0 = main("needleStitches0")
check(s0 >= needle_in + 1.0 - TOL and s0 in needle, "first pass before the needle was armed")
check(near(stops(), s0 + 4.5), "needle sound not stopped 4.5 s after the first pass")
s1 = main("needleStitches1")
check(s1 >= s0 + 4.5 - TOL and s1 in needle, "second pass before the needle was armed again")
check(near(stops(), s1 + 3.5) and close(main("needleMovesOut"), s1 + 3.5), "needle out 3.5 s after the second pass")
zoom_out = main("zoomScreenMovesOut")
check(close(zoom_out, s1 + 4.5), "close-up out")

# ---- the book: six turns, one per tap, in order; the tap during a turn is ignored
book = main("bookScaling")
check(book >= zoom_out + 1.0 - TOL and book in clicks, "book opened before the third button was armed")
turns = [one(anims(file=BOOK, node="book", name=f"page{k}Turning", loop=False), f"page {k}") for k in range(6)]
touch = sounds("modify-dress/book-touch.mp3")
check(len(touch) == 6, f"{len(touch)} page sounds")
check(turns[0] >= book + 1.0 - TOL, "page 0 turned before it was offered")
for a, b in zip(turns, turns[1:]):
    check(b >= a + 1.2 - TOL, "a page turned while the one before was turning")
for t in turns:
    check(t in touch, "a page turned without its sound")
hand = probes("hintHand")
check(len(hand) == 2, "hint hand not probed twice")
if len(hand) == 2:
    check(close(hand[0]["px"], 414.42, 0.01) and abs(hand[0]["py"] - 680.86) <= 10.5, "hand not on the book")
    check(hand[1]["px"] == 1100, "hand not parked when the page was tapped")
last = turns[-1]
check(close(one(sounds("completion.mp3"), "completion"), last + 1.2), "completion sound after the sixth page")
check(close(main("bookScalesOut"), last + 1.2), "book out")
check(close(main("zoom2MovesIn"), last + 2.2), "cutting table in")
pencil_in = main("pencilMovesIn")
check(close(pencil_in, last + 3.2), "pencil in")

# ---- the two lines
pencil = sounds("Pencil.mp3", loop=True)
line_voice = sounds("dress-making/speaking/5.mp3")
l0 = main("pencilDrawsLine0")
check(l0 >= pencil_in + 1.0 - TOL and l0 in pencil, "line 0 before the pencil was armed")
check(near(stops(), l0 + 11.6) and near(line_voice, l0 + 11.6), "line 0 not done after 11.6 s")
l1 = main("pencilDrawsLine1")
check(l1 >= l0 + 11.6 - TOL and l1 in pencil, "line 1 before the pencil was armed again")
check(near(stops(), l1 + 10.5) and near(line_voice, l1 + 10.5), "line 1 not done after 10.5 s")
check(len(line_voice) == 2, "line voice not twice")
check(close(main("pencilMovesOut"), l1 + 10.5), "pencil out")
check(close(main("scissorMOvesIn1"), l1 + 11.5), "scissor back")
blink0 = main("scissorBlinks0", True)
check(close(blink0, l1 + 12.5), "scissor not armed 1 s after it came back")

# ---- three cuts of 4.6, 6.0 and 3.83 s; the third leads on to the stick
cuts = [main(f"scissorCuts{k}") for k in range(3)]
check(cuts[0] >= blink0 and all(c in loops for c in cuts), "outfit cuts without their looping sound")
check(close(main("scissorBlinks1", True), cuts[0] + 4.6) and near(stops(), cuts[0] + 4.6), "cut 0 takes 4.6 s")
check(close(main("scissorBlinks2", True), cuts[1] + 6.0) and near(stops(), cuts[1] + 6.0), "cut 1 takes 6.0 s")
check(cuts[1] >= cuts[0] + 4.6 - TOL and cuts[2] >= cuts[1] + 6.0 - TOL, "a cut before the last was done")
male = one(sounds("modify-dress/speaking/when-male-dress-making-done.mp3"), "outfit voice")
check(close(male, cuts[2] + 3.83) and near(stops(), cuts[2] + 3.83), "the outfit voice is not 3.83 s after cut 2")
check(close(main("scissorMovesOut1"), cuts[2] + 3.83), "scissor out after the third cut")
stick_in = main("stickMovesIn")
check(close(stick_in, cuts[2] + 4.83), "stick in")

# ---- the magic stick, then the diary and the popup
work = main("stickWorking")
check(work >= stick_in + 1.0 - TOL and work in sounds("modify-dress/magic-stick-working.mp3", loop=True), "stick")
check(near(stops(), work + 5.0), "magic sound not stopped after 5 s")
check(close(main("stickMovesOut"), work + 6.0), "stick out")
success = [t for n in range(3) for t in sounds(f"sounds/success_{n}.mp3")]
check(len(success) == 1 and close(success[0], work + 7.0), "success sound not 1 s after the stick went")
diary = one(anims(file="book3/tailorBotique.csb", name="tailorBotique", loop=False), "diary page")
check(success and close(diary, success[0] + 0.3, 0.07), "the diary does not open 0.3 s after the success sound")
check(close(one(sounds("congratulation.mp3"), "congratulation"), diary + 4.6, 0.07), "popup not 4.3 + 0.3 s later")

# ---- taps: the first and the third button's clicks, no other
check(len([t for t in clicks if t >= zoom]) == 3, f"{len(clicks)} clicks: a tap that should do nothing played one")

# ---- the idle voice lines every 12 s
idle = [e["t"] for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")]
check(idle and close(idle[0], t0 + 2.0), "the first idle line is not 2 s after entry")
check(all(close(b - a, 12.0) for a, b in zip(idle, idle[1:])), "idle lines not 12 s apart")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
echo "level 8 playthrough: ok"
