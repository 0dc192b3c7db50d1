#!/usr/bin/env bash
# Level 2 played headless and strict from tests/scripts/level2.txt, from the level
# map to the level-complete popup; the trace is checked for the level's sounds,
# animations, their game-time spacing, the photo, and the probed letter and hand.
# Usage: level2.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level2.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --gallery "$tmp/gallery" --seed 5 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level2-*.png 2>/dev/null | wc -l)" -eq 16 ] || fail "not one shot per stage"
[ -s "$tmp/data/GalleryImageName.png" ] || fail "no capture file"

python3 - "$tmp/trace.jsonl" "$src/tests/cli" <<'EOF' || fail "trace check"
import re, sys

sys.path.insert(0, sys.argv[2])
from playcheck import Run, TOL  # noqa: E402

FRAME = 1 / 30
run = Run(sys.argv[1], "GamePlaySceneInvitationMaking")
ev, after, t0, problems = run.ev, run.after, run.t0, run.problems
check, close, one, sounds, anims, probes = run.check, run.close, run.one, run.sounds, run.anims, run.probes

ROOT = "invitationMaking/invitationMaking.csb"
BOARD = "invitationMaking/invitationMaking_0.csb"
BRIDE = "skeleton/girl/girlSkeleton.csb"


def board(name, loop=False):
    return one(anims(file=BOARD, node="bg1", name=name, loop=loop), name)


def stops():
    return [e["t"] for e in after if e["ev"] == "stop-effects"]


def at(ts, t):
    return any(close(x, t) for x in ts)


# ---- intro: the frame's start sound, the voice 3 s later, the popup, the board, the scissor
start = one(sounds("sounds/start_.mp3"), "start sound")
voice = one(sounds("invitation-making/speaking/start.mp3"), "intro voice")
check(close(voice, start + 3.0), f"intro voice {voice - start:.3f} s after the start sound")
popup = one(anims(file="invitationMaking/makeInvite.csb", node="popUp", **{"from": 0, "to": 165}, loop=False),
            "intro popup")
check(close(popup, voice + 2.1), "the popup is not 2.1 s after the voice")
comes = sounds("popup-come.mp3")
check(len(comes) == 2 and close(comes[0], popup), f"popup-come sounds at {comes}")
check(close(one(sounds("invitation-making/popup.mp3"), "popup voice"), popup + 1.0), "popup voice")
screen = board("ScreenComes")
check(close(screen, popup + 1.0 + 4.5), "the board does not come 1 + 4.5 s after the popup")
check(len(comes) == 2 and close(comes[1], screen), "no popup-come with the board")
scissor_in = board("scissorComes")
check(close(scissor_in, screen + 1.5), "the scissor does not come 1.5 s after the board")
blinks = board("scissorBlinks", loop=True)
check(close(blinks, scissor_in), "the scissor does not blink at once")

# ---- three cuts of 3.83 s (the tap during the first cut and before the scissor did nothing)
cuts = [board(f"scissorCutting{n}") for n in range(3)]
check(cuts[0] > blinks, "a cut before the scissor was armed")
loops = sounds("scissor-loop.mp3", loop=True)
check(loops == cuts, f"scissor loops {loops} do not start with the cuts {cuts}")
for n in range(3):
    check(at(stops(), cuts[n] + 3.83), f"cut {n} does not end 3.83 s after it started")
    check(cuts[n] in sounds("selection.mp3"), f"no click for cut {n}")
for n in range(1, 3):
    check(cuts[n] >= cuts[n - 1] + 3.83 - TOL, f"cut {n} began before cut {n - 1} had finished")
third = cuts[2] + 3.83
creative = sounds("invitation-making/speaking/be_creative.mp3")
check(len(creative) == 2 and close(creative[0], third), "no be-creative voice after the third cut")
check(close(board("scissorMovesOut"), third), "the scissor does not leave after the third cut")
pen_in = board("penMovesIn")
check(close(pen_in, third + 1.0), "the pen does not come 1 s after the scissor leaves")

# ---- the pen, then the category buttons
line = board("penDrawsLine")
check(line >= pen_in + 1.0 - TOL, "the pen drew before it was armed")
check(sounds("Pencil.mp3", loop=True) == [line], "the pen's loop")
check(at(stops(), line + 5.0), "the pen's loop does not stop after 5 s")
pen_out = board("penMovesOut")
check(close(pen_out, line + 5.0), "the pen does not leave 5 s after it started")
moves_in = one(anims(file=ROOT, node="root", name="btnsMovesIn", loop=False), "buttons in")
check(close(moves_in, pen_out + 1.0), "the buttons do not come 1 s after the pen leaves")
blinking = anims(file=ROOT, node="root", name="btnBlinks", loop=True)
check(blinking and close(blinking[0], moves_in + 2.6), "the buttons do not blink 2.6 s after they came")
check(len(creative) == 2 and close(creative[1], moves_in + 2.6), "no be-creative voice with the buttons")

# ---- items: the click, the voice, the flight frame; half a second later the landing
pauses = [e["t"] for e in after if e["ev"] == "anim-pause" and e["file"] == ROOT and e["frame"] == 800]
check(len(pauses) == 4, f"{len(pauses)} items chosen")
clicks = {"selection.mp3": 0, "dress-up/selection.mp3": 0}
for i, chosen in enumerate(pauses):
    check(chosen in sounds("dress-up/speaking/2.mp3"), f"item {i}: no voice when chosen")
    landed = chosen + 0.5
    check(at(sounds("dress-up/speaking/2.mp3"), landed), f"item {i}: no voice when it lands")
    check(at(blinking, landed), f"item {i}: the buttons do not blink again when it lands")
    lines = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"invitation-making/speaking/[0-2]\.mp3", e["file"])
             and close(e["t"], landed + FRAME)]
    check(len(lines) == 1, f"item {i}: {len(lines)} item voices a frame after it landed")
    for file in clicks:
        clicks[file] += chosen in sounds(file)
check(clicks == {"selection.mp3": 4, "dress-up/selection.mp3": 2}, f"item clicks {clicks}")

# ---- the photo: once, after the first item; the second tap before another item does nothing
camera = sounds("Camera.mp3")
check(len(camera) == 1 and camera[0] > pauses[0] + 0.5, f"camera sounds at {camera}")
caps = [e for e in after if e["ev"] == "capture"]
check(len(caps) == 1 and caps[0]["ok"] is True and caps[0]["file"].endswith("/GalleryImageName.png"),
      f"captures {caps}")
saves = [e for e in after if e["ev"] == "host-out" and e["msg"] == {"calling_method_name": "savePhoto"}]
check(len(saves) == 1 and caps and close(saves[0]["t"], caps[0]["t"]), "savePhoto does not follow the capture")
check(caps and close(caps[0]["t"], camera[0] + FRAME), "the capture is not reported the frame after the tap")

# ---- the tick, the letter in her hand, the posting
out = one(anims(file=ROOT, node="root", name="btnsMoveOut", loop=False), "buttons out")
check(out > pauses[-1] + 0.5, "the tick was taken before the last item landed")
check(out in sounds("selection.mp3"), "no click with the tick")
holds = one(anims(file=BRIDE, node="girl", **{"from": 0, "to": 110}, loop=True), "the bride holds the letter")
check(close(holds, out + 1.33), "the bride does not hold the letter 1.33 s after the tick")
check(close(one(sounds("invitation-making/speaking/post-box.mp3"), "post-box voice"), holds), "post-box voice")
posted = one(sounds("invitation-making/card-move-in-post-box.mp3"), "posting sound")
check(posted > holds, "the letter was posted before it was armed")
smiles = anims(file=BRIDE, node="girl", name="smiling", loop=True)
check(len(smiles) == 2 and smiles[0] <= t0 and close(smiles[1], posted), "the bride does not smile again")

# ---- completion: after the letter's 0.5 s move and 0.5 s shrink, the diary, then the popup
done = one(sounds("completion.mp3"), "completion sound")
check(close(done, posted + 1.0), "completion is not 1 s after the posting")
success = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/success_[0-2]\.mp3", e["file"])]
check(len(success) == 1 and close(success[0]["t"], done), "one success voice with the completion")
diary = one(anims(file="book3/inviteMaking.csb", name="inviteMaking", loop=False), "diary animation")
check(close(diary, done + 0.3), "the diary does not play after its 0.3 s growth")
mu = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/mu_[0-3]\.mp3", e["file"])]
check(len(mu) == 1 and close(mu[0]["t"], diary), "one diary sting with the diary animation")
congrats = one(sounds("congratulation.mp3"), "congratulation")
check(close(congrats, diary + 4.3 + 0.3), "the popup is not shown after 4.3 s and the 0.3 s shrink")
check(close(one(anims(file="levelUpMenu.csb", name="enter", loop=False), "popup enter"), congrats), "enter")

# ---- the idle voice lines: every 12 s
idle = [e for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")]
check(len(idle) >= 3, f"only {len(idle)} idle voice lines")
for e in idle:
    check(re.fullmatch(r"expressions/([0-9]|1[0-2])\.mp3", e["file"]) is not None, f"idle line {e['file']}")
for a, b in zip(idle, idle[1:]):
    check(close(b["t"] - a["t"], 12.0), f"idle lines {a['t']} and {b['t']} not 12 s apart")

# ---- the hint hand on the letter (it bobs by 10), and the letter she holds is where the tap goes
probe = {e["target"]: e for e in ev if e["ev"] == "probe"}
hand = probe.get("hintHand", {})
check(hand.get("found") and abs(hand["px"] - 333.57) < 0.01 and abs(hand["py"] - 517.53) <= 10.5,
      f"hint hand at ({hand.get('px')}, {hand.get('py')})")
held, tapped = probe.get("girl/wletter", {}), probe.get("letter1", {})
check(held.get("found") and held.get("visible") and tapped.get("found") and not tapped.get("visible"),
      "the letter in her hand is not shown, or the one to post is")
check(held.get("found") and tapped.get("found") and abs(held["x"] - tapped["x"]) < 3 and abs(held["y"] - tapped["y"]) < 3
      and abs(held["w"] - tapped["w"]) < 3 and abs(held["h"] - tapped["h"]) < 3,
      "the letter she holds is not where the posted letter is tapped")

if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"level 2: {len(after)} events after entry checked")
EOF
echo "level 2 playthrough: ok"
