#!/usr/bin/env bash
# The start chain playthrough (tests/scripts/start_chain.txt) run strictly with
# no promotion server: every asset, node and animation is found, the screens
# come in order, the policy panel comes in 0.1 s after the main menu starts,
# and the back keys and the exit popup's "no" do what the house ad says.
# Usage: start_chain.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Port 9 on the loopback: nothing listens there, so every feed request fails.
"$bin" --strict --script "$src/tests/scripts/start_chain.txt" --trace "$tmp/trace.jsonl" --data "$tmp/data" \
  --promo-server "http://127.0.0.1:9" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(tail -3 "$tmp/err")"

/usr/bin/python3 - "$tmp/trace.jsonl" <<'PY' || fail "trace check"
import json, sys

lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
scenes = [(e["t"], e["name"]) for e in lines if e["ev"] == "scene"]
assert [n for _, n in scenes] == ["Policy", "Splash", "MainMenu"], scenes
menu_t = scenes[2][0]
assert not [e for e in lines if e["ev"] == "missing"]

# No promotion server: every request fails, nothing is downloaded.
done = [e for e in lines if e["ev"] == "http-done"]
assert done and all(e["status"] == 0 for e in done), done
assert not [e for e in lines if e["ev"] == "download"]

after = [e for e in lines if e["t"] >= menu_t]
anims = [(e["t"], e.get("file"), e.get("name")) for e in after if e["ev"] == "anim" and "name" in e]
popup = [(t, f, n) for t, f, n in anims if f in ("mainAdPort.csb", "exitMenu.csb", "exitMenuPort.csb")]
names = [(f, n) for _, f, n in popup]
# The exit popup opens over a policy panel already out: the panel does not move again.
assert names == [("mainAdPort.csb", "policyInComing"), ("mainAdPort.csb", "policyOutGoing"),
                 ("exitMenu.csb", "exitIn"), ("exitMenu.csb", "exitOut")], names
assert abs(popup[0][0] - menu_t - 0.1) < 1e-6, (menu_t, popup[0])

# The main menu hides the banner when entered and allows banners from then on.
hide = '{"calling_method_name":"hideAd"}'
outs = [e["text"] for e in after if e["ev"] == "host-out"]
assert outs and outs[0] == hide, outs
assert all(t == hide for t in outs), outs
stores = [(e["key"], e["value"]) for e in after if e["ev"] == "store"]
assert ("bannerAllowed", True) in stores and ("isOnMain", True) in stores, stores

# The touch lock: closed by the exit popup, open again after its "no".
touch = [v for k, v in stores if k == "touchState"]
assert touch[-1] is True and False in touch, touch
assert not [e for e in lines if e["ev"] == "url"]
assert [e["status"] for e in lines if e["ev"] == "exit"] == [0]
PY
exit 0
