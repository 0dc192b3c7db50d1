#!/usr/bin/env bash
# The level map played headless and strict from tests/scripts/level_map.txt: the
# town's clock, buttons held while the exit popup is up, and the first level
# opening 2.33 s after its button. The trace is checked in game time.
# Usage: level_map.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$tmp" && "$bin" --start GamePlaySceneSelection --script "$src/tests/scripts/level_map.txt" --strict \
  --trace "$tmp/trace.jsonl" --data "$tmp/data" --seed 5 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(tail -5 "$tmp/err")"

python3 - "$tmp" <<'PY' || fail "trace check"
import json, os, struct, sys

tmp = sys.argv[1]
ev = [json.loads(l) for l in open(os.path.join(tmp, "trace.jsonl")) if l.strip()]
TOL = 0.05  # game seconds: a frame is 1/30 s
LAYOUT = "Selection/selection.csb"
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def close(a, b):
    return abs(a - b) <= TOL


check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
exits = [e for e in ev if e["ev"] == "exit"]
check(len(exits) == 1 and exits[0]["status"] == 0, f"the run ended with {exits}")
scenes = [(e["t"], e["name"]) for e in ev if e["ev"] == "scene"]
check([n for _, n in scenes] == ["GamePlaySceneSelection", "GamePlaySceneWeddingProposal"], f"scenes {scenes}")

# Music restarted once the map is in: stop, then bg.mp3 looping.
music = [(e["op"], e.get("file")) for e in ev if e["ev"] == "music" and e["op"] != "volume"]
check(music[:2] == [("stop", None), ("play", "bg.mp3")], f"music {music[:2]}")

main = [(e["t"], e["name"], e["loop"]) for e in ev if e["ev"] == "anim" and e["file"] == LAYOUT]
names = [n for _, n, _ in main]
check(names[:3] == ["zoomingOut", "housesAnimation", "btnsAnimation"], f"main timeline {names}")
if len(main) >= 3:
    check(close(main[0][0], 0.0) and not main[0][2], f"zoomingOut at {main[0][0]}")
    check(close(main[1][0], 1.5) and not main[1][2], f"housesAnimation at {main[1][0]}")
    check(close(main[2][0], 5.0) and main[2][2], f"btnsAnimation at {main[2][0]}")

fly = [e for e in ev if e["ev"] == "anim" and e.get("name") == "fly" and e["file"].startswith("Selection/")]
check(sorted(e["node"] for e in fly) == ["p0", "p1", "p2", "p3"] and all(e["loop"] and e["t"] == 0 for e in fly),
      f"pigeons {[(e['node'], e['t']) for e in fly]}")
for i in range(6):
    sways = [e["t"] for e in ev if e["ev"] == "anim" and e["node"] == f"tree{i}" and e.get("name") == "treeAnimation"]
    check(sways and close(sways[0], 1.5 + 0.5 * (i + 1)), f"tree{i} first sways at {sways[:1]}")
    if len(sways) > 1:
        check(close(sways[1] - sways[0], 0.5 * (i + 1) + 3.33), f"tree{i} sways again after {sways[1] - sways[0]}")
for node, name in (("boat", "boatAnimation"), ("fish", "fishMoveMent"), ("clouds", "cloudsMovement")):
    ts = [e["t"] for e in ev if e["ev"] == "anim" and e["node"] == node and e.get("name") == name]
    check(len(ts) == 1 and close(ts[0], 1.5), f"{name} at {ts}")
car = [e for e in ev if e["ev"] == "anim" and e["node"] == "car"]
check(len(car) == 1 and car[0].get("from") == 20 and car[0].get("to") == 45 and car[0]["loop"], f"car {car}")

# The exit popup is up between its hideAd and the next showAd: a button only clicks.
hides = [e["t"] for e in ev if e["ev"] == "host-out" and e["msg"]["calling_method_name"] == "hideAd"]
shows = [e["t"] for e in ev if e["ev"] == "host-out" and e["msg"]["calling_method_name"] == "showAd"]
check(hides, "the exit popup never opened")
if hides:
    opened = hides[0]
    closed = min([t for t in shows if t > opened] or [float("inf")])
    during = [e for e in ev if opened < e["t"] < closed]
    clicks = [e for e in during if e["ev"] == "sound" and e["file"] == "selection.mp3"]
    check(len(clicks) == 2, f"{len(clicks)} clicks while the popup was up")
    check(not [e for e in during if e["ev"] == "log"], "a level was chosen under the popup")

chosen = [e["t"] for e in ev if e["ev"] == "log" and e["text"] == "touch is working"]
check(len(chosen) == 1, f"chosen {len(chosen)} times")
if chosen and len(scenes) == 2:
    t = chosen[0]
    at_t = [e for e in ev if e["t"] == t and e["ev"] == "sound"]
    check([e["file"] for e in at_t][:1] == ["selection.mp3"], f"sounds at the choice {at_t}")
    check(any(e["file"] in ("sounds/ex_0.mp3", "sounds/ex_1.mp3") for e in at_t), "no excited line")
    logs = [e["text"] for e in ev if e["ev"] == "log" and e["t"] == t]
    check("position x = 215.000000, y = 160.000000" in logs, f"logs {logs}")
    zoom = [(tt, n) for tt, n, _ in main if tt >= t]
    check(bool(zoom) and zoom[0][1] == "level_0" and close(zoom[0][0], t + 1 / 30), f"zoom {zoom}")
    check(close(scenes[1][0] - t, 2.33), f"the activity opened {scenes[1][0] - t} s after the choice")

shots = sorted(f for f in os.listdir(tmp) if f.startswith("level_map-") and f.endswith(".png"))
check(len(shots) == 8, f"shots {shots}")
for f in shots:
    with open(os.path.join(tmp, f), "rb") as fh:
        head = fh.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (640, 960), f"{f} is no 640 x 960 PNG")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
echo "level map: ok"
