#!/usr/bin/env bash
# Level 1 played headless and strict from tests/scripts/level1.txt; the trace is
# checked for the level's sounds, animations and their game-time spacing.
# Usage: level1.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# From the level map, as a player comes to it.
(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level1.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 7 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(cat "$tmp/err")"
ls "$tmp"/level1-*.png >/dev/null 2>&1 || fail "no shots written"

python3 - "$tmp/trace.jsonl" <<'EOF' || fail "trace check"
import json, re, sys

ev = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b):
    return abs(a - b) <= TOL


starts = [e["t"] for e in ev if e["ev"] == "scene" and e["name"] == "GamePlaySceneWeddingProposal"]
check(len(starts) == 1, f"the activity opened {len(starts)} times")
scenes = [e["name"] for e in ev if e["ev"] == "scene"]
check(scenes[:2] == ["GamePlaySceneSelection", "GamePlaySceneWeddingProposal"], f"scenes {scenes}")
t0 = starts[0] if starts else 0.0
after = [e for e in ev if e["t"] >= t0]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
check(ev[-1]["ev"] == "exit" and ev[-1]["status"] == 0, "the run did not end normally")


def sounds(file):
    return [e["t"] for e in after if e["ev"] == "sound" and e["file"] == file]


def anims(**fields):
    return [e["t"] for e in after if e["ev"] == "anim" and all(e.get(k) == v for k, v in fields.items())]


def one(ts, what):
    check(len(ts) == 1, f"{what}: {len(ts)} times")
    return ts[0] if ts else float("nan")


# ---- intro: no frame start sound, the voice 3 s after entry, then Alison's popup
check(not sounds("sounds/start_.mp3"), "the frame's start sound was played")
voice = one(sounds("purposal-scene/speaking/start.mp3"), "intro voice")
check(3.0 - TOL <= voice - t0 <= 3.4 + TOL, f"intro voice {voice - t0:.3f} s after entry")
popup = one(anims(node="seeALisonpopUp", **{"from": 0, "to": 200}, loop=False), "Alison's popup")
check(close(popup, voice + 2.1), "Alison's popup not 2.1 s after the voice")
check(close(one(sounds("purposal-scene/popups (1).mp3"), "popup 1 sound"), popup + 1.0), "popup 1 sound")
album = one(anims(name="albumAnimation", loop=True), "album animation")
check(close(album, popup + 6.6), "the album does not glow 1 + 5.6 s after the popup")

# ---- album and six pages (the tap on the album during the intro did nothing)
book = one(sounds("purposal-scene/book-open.mp3"), "book opening")
check(book > album, "the album opened before it was armed")
turns = [one(anims(name=f"page{i}Turning", loop=False), f"page {i}") for i in range(6)]
check(turns[0] >= book + 1.0 - TOL, "a page turned before the book had grown")
for i in range(1, 6):
    check(turns[i] >= turns[i - 1] + 1.2 - TOL, f"page {i} turned less than 1.2 s after page {i - 1}")
check(sounds("purposal-scene/page-turn.mp3") == turns, "page-turn sounds do not match the turns")

# ---- proposal popup
pics = one(sounds("purposal-scene/speaking/when-see-wedding-pics.mp3"), "wedding pictures voice")
check(close(pics, turns[5] + 1.2), "the proposal popup does not start 1.2 s after the sixth page")
want = one(anims(node="wantToMarry", **{"from": 0, "to": 105}, loop=False), "want-to-marry popup")
check(close(want, pics + 1.8), "want-to-marry popup not 0.8 + 1 s after the voice")
check(close(one(sounds("popUpSounds/purposal-scene/popups (2).mp3"), "popup 2"), want + 1.0), "popup 2 sound")
moves_in = one(anims(name="btnsMoveIn", loop=False), "buttons in")
check(close(moves_in, want + 3.5), "the flower button does not come 1 + 2.5 s after the popup")
check(close(one(anims(name="btn0Blinks", loop=True), "button blinks"), moves_in + 1.0), "button blinks")

# ---- three flowers
zoom = one(anims(name="screenZoomsIn", loop=False), "zoom in")
check(zoom in sounds("selection.mp3"), "no click with the flower button")
prev = zoom
for n in range(3):
    came = one(anims(name=f"flower{n}MovesIn", loop=False), f"flower {n} in")
    check(close(came, prev + 1.2), f"flower {n} does not come 1.2 s after the previous step")
    placed = one(anims(name=f"flower{n}Placed", loop=False), f"flower {n} placed")
    check(placed >= came + 1.2 - TOL, f"flower {n} placed before it was armed")
    check(placed in sounds("purposal-scene/flower-touch.mp3"), f"no touch sound for flower {n}")
    prev = placed

# ---- the groom kneels: will-you and yes-I-will
done = one(sounds("purposal-scene/speaking/when-flower-done.mp3"), "bouquet voice")
check(close(done, prev + 1.2), "the bouquet voice is not 1.2 s after the third flower")
zoom_out = one(anims(name="zoomOut", loop=False), "zoom out")
check(close(zoom_out, done + 0.3), "zoom out")
will = one(anims(node="willU", **{"from": 0, "to": 105}, loop=False), "will-you popup")
check(close(will, zoom_out + 1.2 + 0.3 + 0.3), "will-you popup not after 1.2 s, the 0.3 s step and 0.3 s")
check(close(one(sounds("purposal-scene/popups (3).mp3"), "popup 3"), will + 1.0), "popup 3 sound")
yes = one(anims(node="yesIWill", **{"from": 0, "to": 135}, loop=False), "yes-I-will popup")
check(close(yes, will + 1.0 + 2.8 + 0.3), "yes-I-will popup")
check(close(one(sounds("purposal-scene/popups (4).mp3"), "popup 4"), yes + 1.0), "popup 4 sound")

# ---- hand-over and the phone
touches = sounds("purposal-scene/flower-touch.mp3")
check(len(touches) == 4, f"{len(touches)} flower-touch sounds")
hand_over = touches[-1] if touches else float("nan")
check(hand_over >= yes + 1.0 + 3.8 - TOL, "the flowers were handed over before they were armed")
took = one(sounds("purposal-scene/speaking/when-girl-take-flowwer.mp3"), "thank-you voice")
check(close(took, hand_over + 0.5), "the hand-over does not follow the first flower's 0.5 s move")
check(sounds("purposal-scene/when-she-got-flowers.mp3") == [took], "flowers sound")
phone_in = one(anims(name="phoneMovesIn", loop=False), "phone in")
check(close(phone_in, took + 0.2 + 0.5), "the phone does not come in after 0.2 s and the 0.5 s move")

voices = ["purposal-scene/speaking/phone-popup-2.mp3", "purposal-scene/speaking/phone-popup.mp3",
          "purposal-scene/speaking/phone-popup-3.mp3"]
delays = [3.0, 2.0, 1.0]
presses = sounds("purposal-scene/press-on-cell-button.mp3")
check(len(presses) == 3, f"{len(presses)} phone presses")
msgs = [one(anims(name=f"message{k}", loop=False), f"message {k}") for k in range(3)]
check(msgs[0] >= phone_in + 1.0 - TOL, "the phone was read before it was armed")
for k in range(3):
    check(sounds(voices[k]) == [msgs[k]], f"message {k} does not speak {voices[k]}")
    check(msgs[k] in presses, f"no press for message {k}")
for k in range(1, 3):
    check(msgs[k] >= msgs[k - 1] + delays[k - 1] - TOL, f"message {k} came sooner than {delays[k - 1]} s")
out = one(anims(name="phoneMovesOut", loop=False), "phone out")
check(close(out, msgs[2] + delays[2]), "the phone does not leave 1 s after the third message")

# ---- completion: diary page, then the level-complete popup
done_at = one(sounds("completion.mp3"), "completion sound")
check(close(done_at, out + 1.0), "completion not 1 s after the phone left")
success = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/success_[0-2]\.mp3", e["file"])]
check(len(success) == 1 and close(success[0]["t"], done_at), "one success voice with the completion")
diary = one(anims(file="book3/proposalBook.csb", name="proposalBook1", loop=False), "diary animation")
check(close(diary, done_at + 0.3), "the diary does not play after its 0.3 s growth")
mu = [e for e in after if e["ev"] == "sound" and re.fullmatch(r"sounds/mu_[0-3]\.mp3", e["file"])]
check(len(mu) == 1 and close(mu[0]["t"], diary), "one diary sting with the diary animation")
congrats = one(sounds("congratulation.mp3"), "congratulation")
check(close(congrats, diary + 4.3 + 0.3), "the popup is not shown after 4.3 s and the 0.3 s shrink")
check(close(one(anims(file="levelUpMenu.csb", name="enter", loop=False), "popup enter"), congrats), "enter")
stars = [e for e in after if e["ev"] == "anim" and e["file"] == "levelUpMenu.csb" and e.get("name") in ("star1", "star2")]
check(len(stars) == 1 and close(stars[0]["t"], congrats + 1 / 30), "one star animation a frame later")

# ---- the idle voice lines: every 12 s, 2 s after each round starts
idle = [e for e in after if e["ev"] == "sound" and e["file"].startswith("expressions/")]
check(len(idle) >= 4, f"only {len(idle)} idle voice lines")
for e in idle:
    check(re.fullmatch(r"expressions/([0-9]|1[0-2])\.mp3", e["file"]) is not None, f"idle line {e['file']}")
for a, b in zip(idle, idle[1:]):
    check(close(b["t"] - a["t"], 12.0), f"idle lines {a['t']} and {b['t']} not 12 s apart")

# ---- the hint hand: on the page book, on the bouquet, on the phone (it bobs by 10 units)
probes = [e for e in ev if e["ev"] == "probe" and e["target"] == "hintHand"]
check(len(probes) == 3, f"{len(probes)} hint hand probes")
for p, (x, y) in zip(probes, [(386.67, 625.35), (386.64, 275.58), (326.37, 296.7)]):
    check(p["found"] and abs(p["px"] - x) < 0.01 and abs(p["py"] - y) <= 10.5,
          f"hint hand at ({p.get('px')}, {p.get('py')}), not on ({x}, {y})")

if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"level 1: {len(after)} events after entry checked")
EOF
echo "level 1 playthrough: ok"
