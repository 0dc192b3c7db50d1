#!/usr/bin/env bash
# Level 7 played headless and strict from tests/scripts/level7.txt, from the level
# map to the level-complete popup; the trace is checked for the level's sounds,
# animations, their game-time spacing, and the probed decoration and paint layer.
# Usage: level7.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level7.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 7 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level7-*.png 2>/dev/null | wc -l)" -eq 16 ] || fail "not one shot per stage"

python3 - "$tmp/trace.jsonl" "$src/tests/cli" <<'PY' || fail "trace check"
import sys

sys.path.insert(0, sys.argv[2])
from playcheck import Run, TOL  # noqa: E402

run = Run(sys.argv[1], "GamePlaySceneDressDesigning")
ev, after, t0, problems = run.ev, run.after, run.t0, run.problems
check, close, one, sounds, anims, probes = run.check, run.close, run.one, run.sounds, run.anims, run.probes

MAIN = "dressDesigning/dressDesigning_0.csb"


def main(name, loop=False):
    return one(anims(file=MAIN, node="root", name=name, loop=loop), name)


def stops():
    return [e["t"] for e in after if e["ev"] == "stop-effects"]


def near(ts, t, tol=TOL):
    return any(close(x, t, tol) for x in ts)


# ---- set-up: the workbench paused at frame 0, the groom's loop, the lamp
check([e for e in after if e["ev"] == "anim-pause" and e["file"] == MAIN and e["frame"] == 0],
      "the main timeline is not paused at frame 0")
check(anims(file="manSkelton/boySkelton.csb", node="boy", name="mainAnim", loop=True), "the groom does not move")
check(anims(file="mainPage/lampAnim.csb", node="lamp", name="lampAnimation", loop=True), "the lamp does not swing")

# ---- introduction
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
voice = one(sounds("dress-making/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
check(close(one(anims(file="skeleton/girl/girlSkeleton_5.csb", node="girl", name="smiling", loop=True), "smiling"),
            voice + 0.8), "the bride does not smile after waiting 0.3 s and walking 0.5 s")
popup = one(anims(file="pop/modifyDress.csb", node="popUp", **{"from": 0, "to": 165}, loop=False), "popup")
check(close(popup, voice + 2.1), "the popup is not 2.1 s after the voice")
come = sounds("popup-come.mp3")
check(near(come, popup), "no popup sound with the popup")
check(close(one(sounds("wedding-dress/popup.mp3"), "popup voice"), popup + 1.0), "popup voice")
screen = main("screenMovesIn")
check(close(screen, popup + 5.5), "the close-up does not come 1 + 4.5 s after the popup")
check(near(come, screen), "no popup sound with the close-up")
check(close(main("pencilMovesIn"), screen + 1.0), "pencilMovesIn")
draw_voice = one(sounds("dress-making/speaking/when-draw.mp3"), "draw voice")
check(close(draw_voice, screen + 2.0), "the pencil is not armed 1 s after it came in")

# ---- pencil: two strokes, 7.6 s and 12.5 s; the tap during the first one did nothing
l0, l1 = main("pencilDrawsLine0"), main("pencilDrawsLine1")
check(len(sounds("Pencil.mp3", True)) == 2, "the pencil sound did not loop twice")
check(near(stops(), l0 + 7.6), "the first stroke does not end after 7.6 s")
check(l1 >= l0 + 7.6 - TOL, "the second stroke began before the first ended")
out_ = main("oencilMovesOut")
check(close(out_, l1 + 12.5), "the pencil does not leave 12.5 s after the second stroke")
check(close(main("scissormovesIn0"), out_ + 1.0), "scissormovesIn0")
b0 = main("scissorBlinks0", True)
check(close(b0, out_ + 2.0), "the scissors do not blink 2 s after the pencil left")

# ---- scissors: three cuts of 8.83, 12.3 and 7.16 s
cuts = [main(f"scissorCuts{k}") for k in range(3)]
check(len(sounds("scissor-loop.mp3", True)) == 3, "the scissor sound did not loop three times")
check(close(main("scissorBlinks1", True), cuts[0] + 8.83), "cut 0 is not 8.83 s")
check(close(main("scissorBlinks2", True), cuts[1] + 12.3), "cut 1 is not 12.3 s")
done = sounds("dress-making/speaking/when-dress-cutting-done.mp3")
check(len(done) == 2 and close(done[0], cuts[2] + 7.16), "cut 2 is not 7.16 s, or the voice is not said twice")
smo = main("scissorMovesOut")
check(close(smo, cuts[2] + 7.16), "scissorMovesOut")
check(close(main("stickMovesIn"), smo + 1.0), "stickMovesIn")
stick_loop = main("stickAnimates", True)
check(close(stick_loop, smo + 2.0) and len(done) == 2 and close(done[1], stick_loop), "stickAnimates with the voice")

# ---- magic stick
appears = main("dressAppears")
check(near(sounds("dress-making/magic-stick-working.mp3", True), appears), "no magic loop with the stick")
grid = main("gridMoves")
check(close(grid, appears + 5.6), "the tray does not come 5.6 s after the stick")
check(close(one(sounds("dress-making/speaking/when-magic-stick-done-working.mp3"), "stick voice"), grid), "stick voice")
items_in = main("gridItemsMove")
check(close(items_in, grid + 1.0), "gridItemsMove")

# ---- decorations: seven picks (one let go goes back in 0.5 s), six voices, then the pots
colours_in = main("colorsMoveIn")
picks = [t for t in sounds("dress-making/drag-item-on-place.mp3") if t < colours_in]
check(len(picks) == 7, f"{len(picks)} picks in the decoration stage")
check(picks and picks[0] >= items_in + 6.16 - TOL, "a decoration was picked before the tray was armed")
p2 = probes("items2")
check(len(p2) == 2, "the returned copy was not probed twice")
if len(p2) == 2:
    check((p2[0]["px"], p2[0]["py"]) != (292.15, 64.31) and p2[0]["visible"], "the copy was home at once")
    check(close(p2[1]["px"], 292.15, 0.01) and close(p2[1]["py"], 64.31, 0.01) and not p2[1]["visible"],
          "the copy is not back and hidden 0.5 s after it was let go")
g2 = probes("gridItem2")
check(len(g2) == 1 and g2[0]["visible"], "the tray piece is not shown again after its copy came back")
voices = [sounds(f"dress-making/speaking/{i}.mp3") for i in range(6)]
for i, v in enumerate(voices):
    check(len(v) >= 1, f"no voice for decoration {i}")
placed = [v[0] for v in voices if v]
check(len(placed) == 6 and close(colours_in, max(placed) + 0.3), "the pots do not come 0.3 s after the sixth")

# ---- colour and paint: the brush picked twice, the paint kept after the release
chosen = [t for t in sounds("dress-making/magic-stick-working.mp3", False) if t > colours_in]
check(len(chosen) == 1, "not one colour chosen")
brush_picks = [t for t in sounds("selection.mp3") if t > colours_in]
check(len(brush_picks) == 2, f"{len(brush_picks)} brush pick-ups")
if chosen and brush_picks:
    check(brush_picks[0] >= chosen[0] + 1.5 - TOL, "the brush was picked before it was armed")
paint = probes("coloredPart")
check(len(paint) == 2 and 50 < paint[0]["opacity"] <= 200 and paint[1]["opacity"] == 255,
      f"paint layer {[p['opacity'] for p in paint]}")
check(len(sounds("dress-making/colour-brush.mp3", True)) >= 2, "the brush sound did not loop on each pass")
things = main("thingsMoveOut")
machine_in = main("machineMovesIn")
check(close(machine_in, things + 2.6), "the machine does not come 2.6 s after the table was cleared")
check(close(main("clothMovesIn"), machine_in + 1.0), "clothMovesIn")

# ---- sewing machine and the cloth
sew = main("sewingCloth")
check(sew > machine_in + 2.0 - TOL, "the machine was tapped before it was armed")
check(near(sounds("dress-making/sewing-machine.mp3", True), sew), "no machine sound")
check(near(stops(), sew + 6.3), "the machine does not stop after 6.3 s")
mo = main("machineMovesOut")
check(close(mo, sew + 6.7), "machineMovesOut")
check(close(main("basketMovesIn"), mo + 1.0), "basketMovesIn")
blink = main("clothBlinks", True)
check(close(blink, mo + 2.0), "clothBlinks")
goes = main("clothGoes")
check(near(sounds("dress-making/drag-item-on-place.mp3"), goes), "no sound with the cloth")
end_voice = voices[5][-1] if voices[5] else float("nan")
check(close(end_voice, goes + 2.0), "the last voice is not 2 s after the cloth")

# ---- completion: the diary page, then the popup for level 7
check(close(one(sounds("completion.mp3"), "completion"), end_voice), "completion.mp3")
success = [e for e in after if e["ev"] == "sound" and e["file"].startswith("sounds/success_")]
check(len(success) == 1 and close(success[0]["t"], end_voice), "success sound")
diary = one(anims(file="book3/dressDesigning.csb", name="dressDesigning", loop=False), "diary")
check(close(diary, end_voice + 0.3), "the diary does not play after growing for 0.3 s")
enter = one(anims(file="levelUpMenu.csb", name="enter", loop=False), "level popup")
check(close(enter, diary + 4.6, 0.1), "the popup does not come 4.3 + 0.3 s after the diary")

if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY
echo "level 7 playthrough ok"
