#!/usr/bin/env bash
# The README's headless demo: it plays through with nothing missing and writes
# its screenshots at 640 x 960.
set -euo pipefail
bin="$1"; src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots" "$work/data"
status=0
(cd "$work/shots" && "$bin" --headless --strict --script "$src/tests/scripts/demo.txt" --data "$work/data" \
   --trace "$work/trace.jsonl") || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the demo exited $status"; grep '"missing"' "$work/trace.jsonl" | head -5; exit 1
fi
python3 - "$work" <<'PY'
import json, os, struct, sys
work = sys.argv[1]
shots = sorted(f for f in os.listdir(os.path.join(work, "shots")) if f.endswith(".png"))
assert len(shots) >= 10, shots
for f in shots:
    with open(os.path.join(work, "shots", f), "rb") as fh:
        head = fh.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f
    w, h = struct.unpack(">II", head[16:24])
    assert (w, h) == (640, 960), (f, w, h)
scenes = [json.loads(l)["name"] for l in open(os.path.join(work, "trace.jsonl")) if '"ev":"scene"' in l]
want = ["Policy", "Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneWeddingProposal"]
assert scenes[:5] == want, scenes
print("demo: %d shots, scenes %s" % (len(shots), " > ".join(scenes)))
PY
