#!/usr/bin/env bash
# Level 4 played headless and strict from tests/scripts/level4.txt; the trace is
# checked for the level's sounds, animations and their game-time spacing.
# Usage: level4.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

script="$src/tests/scripts/level4.txt"
start=GamePlaySceneSelection
if [ ! -f "$src/assets/scenes/Selection/selection.csb" ]; then
  # The level map's layout is not among the assets yet: play the level itself.
  echo "note: level map layout missing, starting on the activity" >&2
  sed -n '/^# ---- level 4 ----$/,$p' "$script" >"$tmp/level4.txt"
  script="$tmp/level4.txt"
  start=GamePlayScenerestaurantDecoration
fi

(cd "$tmp" && "$bin" --start "$start" --script "$script" --strict --trace "$tmp/trace.jsonl" \
  --data "$tmp/data" --seed 7 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
ls "$tmp"/level4-*.png >/dev/null 2>&1 || fail "no shots written"

python3 - "$tmp/trace.jsonl" <<'EOF' || fail "trace check"
import json, re, sys

ev = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
ROOT = "restaurantDecoration/restaurantDecoration.csb"
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b):
    return abs(a - b) <= TOL


starts = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlayScenerestaurantDecoration"]
check(len(starts) == 1, f"the activity opened {len(starts)} times")
t0 = starts[0] if starts else 0.0
after = [e for e in ev if e["t"] >= t0]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
check(ev[-1]["ev"] == "exit" and ev[-1]["status"] == 0, "the run did not end normally")


def sounds(file, loop=None):
    return [e["t"] for e in after if e["ev"] == "sound" and e["file"] == file and (loop is None or e["loop"] == loop)]


def anims(**fields):
    return [e["t"] for e in after if e["ev"] == "anim" and all(e.get(k) == v for k, v in fields.items())]


def root_anim(name, loop=False):
    return anims(file=ROOT, node="root", name=name, loop=loop)


def one(ts, what):
    check(len(ts) == 1, f"{what}: {len(ts)} times")
    return ts[0] if ts else float("nan")


def first(ts, what):
    check(len(ts) >= 1, f"{what}: never")
    return ts[0] if ts else float("nan")


# ---- intro: the frame's start sound, 3 s, the voice; the groom walks in; the popup
begin = one(sounds("sounds/start_.mp3"), "start sound")
check(begin - t0 <= 0.5 + TOL, f"the start sound {begin - t0:.3f} s after entry")
voice = one(sounds("flower-decoration/speaking/start.mp3"), "intro voice")
check(close(voice, begin + 3.0), "the intro voice is not 3 s after the start sound")
walked = one(anims(file="skeleton/boy/boySkeleton_0.csb", node="boy", name="boyAnimation", loop=True), "groom")
check(close(walked, voice + 0.3 + 0.5), "the groom does not idle after his 0.3 s wait and 0.5 s walk")
popup = one(anims(file="restaurantDecoration/iWantDecoration.csb", node="popUp", **{"from": 0, "to": 190},
                  loop=False), "intro popup")
check(close(popup, voice + 2.1), "the popup is not 2.1 s after the voice")
come = sounds("popup-come.mp3")
check(popup in come, "no popup sound with the intro popup")
check(close(one(sounds("restaurant-decoratting/popup.mp3"), "popup voice"), popup + 1.0), "popup voice")
sway = root_anim("flowerAnimation", loop=True)
check(len(sway) == 2, f"the pot swayed {len(sway)} times")
check(sway and close(sway[0], popup + 1.0 + 4.5), "the pot does not sway 1 + 4.5 s after the popup")

# the groom's second voice loop: every 9 s, the first 5 s after he has walked in
girl = sounds("expressions/girl-expressions (5).mp3")
check(len(girl) >= 3, f"only {len(girl)} of the groom-scene voice lines")
check(girl and close(girl[0], walked + 5.0), "the second loop does not start 5 s after the walk")
for a, b in zip(girl, girl[1:]):
    check(close(b - a, 9.0), f"second-loop lines {a} and {b} not 9 s apart")

# ---- the flower pot: held (frame 30 shown), let go outside, back after 0.5 s; then into the basket
pauses = [e for e in after if e["ev"] == "anim-pause" and e["file"] == ROOT]
check([p["frame"] for p in pauses] == [30, 30], f"root pauses {[p['frame'] for p in pauses]}")
if len(pauses) == 2 and len(sway) == 2:
    check(pauses[0]["t"] > sway[0], "the pot was picked up before it was armed")
    check(pauses[0]["t"] in sounds("selection.mp3"), "no click when the pot is picked up")
    check(close(sway[1], pauses[0]["t"] + 0.5) or sway[1] > pauses[0]["t"] + 0.5,
          "the pot swayed again sooner than its 0.5 s way home")
    check(sway[1] <= pauses[1]["t"], "the pot was picked up again before it swayed again")
dropped = one(sounds("flower-decoration/speaking/when-flower-drop-in-basket.mp3"), "drop voice")
grow = one(root_anim("bgScaling"), "hall grows")
check(close(grow, dropped + 1.5), "the hall does not grow 1.5 s after the drop")
board1 = one(root_anim("zoomScreenComes"), "board 1")
check(close(board1, grow + 1.5), "board 1 does not come 1.5 s after the hall")
check(board1 in come, "no popup sound with board 1")
lamp = one(anims(file="mainPage/lampAnim.csb", node="lamp", name="lampAnimation", loop=True), "lamp")
check(close(lamp, board1), "the lamp does not swing with board 1")
glue_in = one(root_anim("glueMovesIn"), "glue in")
check(close(glue_in, board1 + 1.0), "glue in")
check(close(one(sounds("flower-decoration/speaking/glue-add.mp3"), "glue voice"), glue_in + 1.0), "glue voice")

# ---- glue and nine petals
glue = one(root_anim("glueApplies"), "glue applied")
check(glue >= glue_in + 1.0 - TOL, "the glue was tapped before it was armed")
moves = [one(root_anim(f"pattle{n}MovesIn"), f"petal {n} in") for n in range(9)]
placed = [one(root_anim(f"pattle{n}Placed"), f"petal {n} placed") for n in range(9)]
check(close(moves[0], glue + 3.5), "petal 0 does not come 3.5 s after the glue")
check(close(one(sounds("flower-decoration/speaking/when-glue-done.mp3"), "glue done"), moves[0]), "glue done voice")
touch = sounds("flower-decoration/touch-on-flowers.mp3")
voices = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"flower-decoration/speaking/[0-3]\.mp3", e["file"])]
for n in range(9):
    check(placed[n] >= moves[n] + 1.0 - TOL, f"petal {n} placed before it was armed")
    check(placed[n] in touch, f"no touch sound for petal {n}")
    said = [e["file"] for e in voices if close(e["t"], placed[n] + 1.0)]
    check(len(said) == 1 and re.fullmatch(r"flower-decoration/speaking/[0-2]\.mp3", said[0] if said else ""),
          f"petal {n}: placement voice {said}")
    if n < 8:
        check(close(moves[n + 1], placed[n] + 1.0), f"petal {n + 1} does not come 1 s after petal {n}")

# ---- the big flower goes, board 2, three cuts
made = one(sounds("flower-decoration/speaking/when-flower-making-done.mp3"), "flower done")
check(close(made, placed[8] + 1.0), "flower done voice")
out1 = one(root_anim("zoomScreenMovesOut"), "board 1 out")
check(close(out1, made + 0.3), "board 1 out")
board2 = one(root_anim("zoom2MovesIn"), "board 2")
check(close(board2, out1 + 1.2) and board2 in come, "board 2 not 1.2 s later with its sound")
scissor = one(root_anim("scissorMovesIn"), "scissor in")
check(close(scissor, board2 + 1.2), "scissor in")
loops = sounds("scissor-loop.mp3", loop=True)
check(len(loops) == 3, f"{len(loops)} scissor sounds (a tap during a cut must not start another)")
cuts = [one(root_anim(f"scissorCuts{c}"), f"cut {c}") for c in range(3)]
check(cuts[0] >= scissor + 1.0 - TOL, "the first cut came before the scissor was armed")
check(loops == cuts, "the scissor sound does not start with each cut")
stops = [e["t"] for e in after if e["ev"] == "stop-effects"]
for c, length in enumerate((6.6, 9.0, 8.3)):
    check(any(close(s, cuts[c] + length) for s in stops), f"cut {c}: the sound does not stop after {length} s")
    if c < 2:
        check(cuts[c + 1] >= cuts[c] + length - TOL, f"cut {c + 1} started during cut {c}")
out2 = one(root_anim("zoom2MovesOut"), "board 2 out")
check(close(out2, cuts[2] + 8.3 + 0.3), "board 2 out")
board3 = one(root_anim("zoom3MovesIn"), "board 3")
check(close(board3, out2 + 1.0) and board3 in come, "board 3 not 1 s later with its sound")

# ---- three flowers, the wrap, the ribbon
fmoves = [one(root_anim(f"flower{n}MovesIn"), f"flower {n} in") for n in range(3)]
fplaced = [one(root_anim(f"flower{n}Placed"), f"flower {n} placed") for n in range(3)]
check(close(fmoves[0], board3 + 1.0), "flower 0 in")
for n in range(3):
    check(fplaced[n] >= fmoves[n] + 1.0 - TOL, f"flower {n} placed before it was armed")
    check(fplaced[n] in touch, f"no touch sound for flower {n}")
    said = [e["file"] for e in voices if close(e["t"], fplaced[n] + 1.0)]
    check(len(said) == 1 and re.fullmatch(r"flower-decoration/speaking/[0-2]\.mp3", said[0] if said else ""),
          f"flower {n}: placement voice {said}")
    if n < 2:
        check(close(fmoves[n + 1], fplaced[n] + 1.0), f"flower {n + 1} in")
cover_in = one(root_anim("coverMovesIn"), "cover in")
check(close(cover_in, fplaced[2] + 1.0), "cover in")
cover = one(root_anim("coverPlaved"), "cover placed")
applied = one(root_anim("coeverApplied"), "cover applied")
check(cover >= cover_in + 1.0 - TOL and applied >= cover + 1.0 - TOL, "the cover was tapped before it was armed")
ribbon_in = one(root_anim("ribbonMovesIn"), "ribbon in")
check(close(ribbon_in, applied + 0.3), "ribbon in")
ribbon = one(root_anim("ribbonPlaced"), "ribbon placed")
check(ribbon >= ribbon_in + 1.0 - TOL and ribbon in touch, "ribbon")
out3 = one(root_anim("zoom3MovesOut"), "board 3 out")
check(close(out3, ribbon + 1.2), "board 3 out")

# ---- the groom in the hall, the buttons, three bouquets
walked1 = one(anims(file="skeleton/boy/boySkeleton_0.csb", node="boy1", name="boyAnimation", loop=True), "groom 2")
check(close(walked1, out3 + 1.0 + 0.5), "the second groom does not idle after 1 s and his 0.5 s walk")
check(close(one(root_anim("btnsMovesIn"), "buttons in"), walked1), "buttons in")
blinks = [one(root_anim(f"btn{i}Blinks", loop=True), f"button {i} blinks") for i in range(3)]
check(close(blinks[0], walked1 + 2.3), "button 0 does not blink 2.3 s after the buttons came")
bin_ = [one(root_anim(f"boket{i}MovesIn"), f"bouquet {i} in") for i in range(3)]
bplaced = [one(root_anim(f"boket{i}Placed"), f"bouquet {i} placed") for i in range(3)]
follow = ["flower-decoration/speaking/3.mp3", "flower-decoration/speaking/2.mp3", "flower-decoration/speaking/1.mp3"]
for i in range(3):
    check(bin_[i] >= blinks[i] and bin_[i] in sounds("selection.mp3"), f"bouquet {i} brought in")
    check(bplaced[i] >= bin_[i] + 1.0 - TOL and bplaced[i] in touch, f"bouquet {i} placed")
    said = [e["file"] for e in voices if close(e["t"], bplaced[i] + 1.0)]
    check(said == [follow[i]], f"bouquet {i}: says {said}, not {follow[i]}")
    if i < 2:
        check(close(blinks[i + 1], bplaced[i] + 1.0), f"button {i + 1} does not blink 1 s after bouquet {i}")
gone = one(root_anim("btnsMoveOut"), "buttons out")
check(close(gone, bplaced[2] + 1.0), "buttons out")

# ---- completion: diary page, then the level-complete popup
success = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/success_[0-2]\.mp3", e["file"])]
check(len(success) == 1 and close(success[0]["t"], gone + 2.3), "one success voice 2.3 s after the buttons left")
diary = one(anims(file="book3/diary3.csb", name="diary3Animation", loop=False), "diary animation")
check(success and close(diary, success[0]["t"] + 0.3), "the diary does not play after its 0.3 s growth")
mu = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/mu_[0-3]\.mp3", e["file"])]
check(len(mu) == 1 and close(mu[0]["t"], diary), "one diary sting with the diary animation")
congrats = one(sounds("congratulation.mp3"), "congratulation")
check(close(congrats, diary + 4.3 + 0.3), "the popup is not shown after 4.3 s and the 0.3 s shrink")

# ---- the idle voice lines: every 12 s, 2 s after each round starts
idle = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"expressions/([0-9]|1[0-2])\.mp3", e["file"])]
check(len(idle) >= 8, f"only {len(idle)} idle voice lines")
for a, b in zip(idle, idle[1:]):
    check(close(b["t"] - a["t"], 12.0), f"idle lines {a['t']} and {b['t']} not 12 s apart")

# ---- the hint hand: on the basket while the pot is held, on the cover once it is placed
probes = [e for e in ev if e["ev"] == "probe" and e["target"] == "hintHand"]
check(len(probes) == 2, f"{len(probes)} hint hand probes")
for p, (x, y) in zip(probes, [(228.63, 367.45), (311.92, 524.46)]):
    check(p["found"] and abs(p["px"] - x) < 0.01 and abs(p["py"] - y) <= 10.5,
          f"hint hand at ({p.get('px')}, {p.get('py')}), not on ({x}, {y})")

if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"level 4: {len(after)} events after entry checked")
EOF
echo "level 4 playthrough: ok"
