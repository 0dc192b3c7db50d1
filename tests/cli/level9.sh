#!/usr/bin/env bash
# Level 9 played headless and strict from tests/scripts/level9.txt, from the level
# map to the level-complete popup; the trace is checked for the shop's sounds and
# animations, item by item, their game-time spacing and the groom's two visits.
# Usage: level9.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level9.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 9 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
[ "$(ls "$tmp"/level9-*.png 2>/dev/null | wc -l)" -eq 10 ] || fail "not one shot per stage"

python3 - "$tmp/trace.jsonl" <<'PY' || fail "trace check"
import json, sys

ev = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b, tol=TOL):
    return abs(a - b) <= tol


starts = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneAccessories"]
check(len(starts) == 1, f"the activity opened {len(starts)} times")
scenes = [e["name"] for e in ev if e["ev"] == "scene"]
check(scenes == ["GamePlaySceneSelection", "GamePlaySceneAccessories"], f"scenes {scenes}")
t0 = starts[0] if starts else 0.0
after = [e for e in ev if e["t"] >= t0]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
check(ev[-1]["ev"] == "exit" and ev[-1]["status"] == 0, "the run did not end normally")
ROOT = "Accessories/Accessories.csb"
GIRL = "skeleton/girl/girlSkeleton_4.csb"
BOY = "skeleton/boy/boySkeleton_2.csb"
BOY_VOICE = "when-any-boy-or-girl-come/boy-speaking-expression (1).mp3"


def sounds(file):
    return [e["t"] for e in after if e["ev"] == "sound" and e["file"] == file]


def anims(**fields):
    return [e["t"] for e in after if e["ev"] == "anim" and all(e.get(k) == v for k, v in fields.items())]


def one(ts, what):
    check(len(ts) == 1, f"{what}: {len(ts)} times")
    return ts[0] if ts else float("nan")


def root_anim(name, loop):
    return one(anims(file=ROOT, node="root", name=name, loop=loop), name)


def wish(i):
    return one(anims(file=GIRL, node="girl", name=f"item{i}Animation", loop=True), f"wish {i}")


# ---- entry: the shop's idle loop at once; the frame's start sound; 3 s, the voice and
# the first wish together
check(one(anims(file=ROOT, node="root", name="scurbBrushAnimation", loop=True), "idle loop") <= t0 + 0.1,
      "the shop's idle loop does not start with the screen")
start_ = one(sounds("sounds/start_.mp3"), "frame start sound")
check(0.0 <= start_ - t0 <= 0.5, f"start sound {start_ - t0:.3f} s after entry")
voice = one(sounds("shopping/speaking/start.mp3"), "intro voice")
check(close(voice, start_ + 3.0), "the intro voice is not 3 s after the start sound")
check(close(wish(0), voice), "the girl does not show item 0 with the intro voice")

# ---- twelve items, one after another
card_sound = sounds("shopping/touch-on-card.mp3")
door_sound = sounds("shopping/door-open-for-item.mp3")
basket_sound = sounds("shopping/move-card-in-box.mp3")
shopping_voice = [t for n in range(4) for t in sounds(f"shopping/speaking/{n}.mp3")]
breathing = anims(file=GIRL, node="girl", name="breathing", loop=True)
check(len(card_sound) == 12, f"{len(card_sound)} card taps (the wrong card and a card during a visit count none)")
check(len(door_sound) == 12 and len(basket_sound) == 12, "not twelve doors and twelve items into the basket")
check(len(shopping_voice) == 12, f"{len(shopping_voice)} shopping voice lines")
check(len(breathing) == 12, f"the girl breathes {len(breathing)} times")
visits = sounds(BOY_VOICE)
check(len(visits) == 2, f"the groom came {len(visits)} times")
boy_frames = anims(file=BOY, node="boy", **{"from": 0, "to": 90}, loop=False)
check(len(boy_frames) == 2 and all(close(a, b) for a, b in zip(boy_frames, visits)), "groom's frames not with his voice")
basket_times = []
for i in range(12):
    goes = root_anim(f"card{i}Goes", False)
    shown = wish(i)
    check(goes >= shown, f"card {i} taken before the girl showed it")
    check(goes in card_sound, f"no card sound with card {i}")
    check(any(close(b, goes) for b in breathing), f"the girl does not breathe when card {i} goes")
    check(any(close(v, goes + 1.3) for v in shopping_voice), f"no shopping voice 1.3 s after card {i}")
    opens = root_anim(f"door{i}Opens", False)
    check(close(opens, goes + 2.16), f"door {i} opens {opens - goes:.3f} s after its card")
    check(opens in door_sound, f"no door sound with door {i}")
    blinks = root_anim(f"inItem{i}Blinks", True)
    check(close(blinks, goes + 3.16), f"item {i} blinks {blinks - goes:.3f} s after its card")
    moves = root_anim(f"item{i}MovesToBasket", False)
    check(moves >= blinks, f"item {i} taken before it blinked")
    check(moves in basket_sound, f"no basket sound with item {i}")
    basket_times.append(moves)
    if i == 11:
        break
    nxt = wish(i + 1)
    if i in (3, 7):
        # the groom: 0.5 s in, 0.5 s, his line for 3 s, 0.5 s out; only then the next card
        k = 0 if i == 3 else 1
        check(len(visits) == 2 and close(visits[k], moves + 2.0 + 1.0), f"the groom's line after item {i}")
        check(close(nxt, moves + 2.0 + 4.5), f"wish {i + 1} is {nxt - moves:.3f} s after item {i}, not 6.5")
    else:
        check(close(nxt, moves + 2.0), f"wish {i + 1} is {nxt - moves:.3f} s after item {i}, not 2")
check(not anims(file=ROOT, node="root", name="card12Goes"), "a thirteenth card")

# ---- the ending: 2 s after the twelfth item, the success line, the diary, the popup
success = [t for n in range(3) for t in sounds(f"sounds/success_{n}.mp3")]
check(len(success) == 1 and close(success[0], basket_times[-1] + 2.0), "success sound not 2 s after the last item")
diary = one(anims(file="book3/aceesoriesDiry.csb", name="aceesoriesDiary", loop=False), "diary page")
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
PY
echo "level 9 playthrough: ok"
