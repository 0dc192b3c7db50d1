#!/usr/bin/env bash
# The real binary's start chain (policy, splash) against the fixture promotion
# server on 127.0.0.1 given with --promo-server: both feeds fetched, the three
# pictures downloaded into the writable folder, their keys written; and with a
# refused port, the promotion keys stay at their reset values.
# Usage: promotion_feeds.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
server=""
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$server" ] && wait "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for v in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY; do unset "$v"; done

# The server serves until its standard input (our descriptor 3) closes.
mkfifo "$tmp/in"
/usr/bin/python3 "$src/tests/fixtures/promo_server.py" <"$tmp/in" >"$tmp/ports" &
server=$!
exec 3>"$tmp/in"
for _ in $(seq 100); do [ -s "$tmp/ports" ] && break; sleep 0.05; done
read -r _ port closed <"$tmp/ports" || fail "promotion server did not start"

cat >"$tmp/script.txt" <<'EOF'
until scene name=Splash max 2
wait 1
quit
EOF
"$bin" --script "$tmp/script.txt" --trace "$tmp/trace.jsonl" --data "$tmp/data" --strict \
  --promo-server "http://127.0.0.1:$port/onoff" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "run with the fixture server exited $rc: $(tail -3 "$tmp/err")"

python3 - "$tmp/trace.jsonl" "$tmp/data" "$port" <<'EOF' || fail "trace check (fixture server)"
import json, os, sys
trace, data, port = sys.argv[1], sys.argv[2], sys.argv[3]
lines = [json.loads(l) for l in open(trace) if l.strip()]
base = "http://127.0.0.1:%s/onoff/kelvra_extra/universal/" % port
urls = [e["url"] for e in lines if e["ev"] == "http"]
assert urls == [base + "back_exit.xml", base + "start_universal_portrait.txt"], urls
done = [e for e in lines if e["ev"] == "download-done"]
assert len(done) == 3 and all(e["ok"] for e in done), done
store = {}
for e in lines:
    if e["ev"] == "store":
        store[e["key"]] = e["value"]
assert store["useCase"] == 1 and store["load"] == 3 and store["show"] == 2, store
assert store["rulesMetaResponce"].startswith("adSwitch=on|policySwitch=off|"), store["rulesMetaResponce"]
for key, name in (("exitImagePath", "exitImage.png"), ("adImagePath", "adImage.png"), ("newImagePath", "newImage.png")):
    assert store[key] == os.path.join(data, name), (key, store[key])
    with open(store[key], "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n", key
assert not [e for e in lines if e["ev"] == "missing"]
EOF

cat >"$tmp/script2.txt" <<'EOF'
until scene name=Splash max 2
wait 5.5
quit
EOF
"$bin" --script "$tmp/script2.txt" --trace "$tmp/trace2.jsonl" --data "$tmp/data2" --strict \
  --promo-server "http://127.0.0.1:$closed" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "run without a server exited $rc: $(tail -3 "$tmp/err")"

python3 - "$tmp/trace2.jsonl" <<'EOF' || fail "trace check (no server)"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
assert not [e for e in lines if e["ev"] == "download"]
last = {}
for e in lines:
    if e["ev"] == "store":
        last[e["key"]] = e["value"]
for k in ("rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"):
    assert last[k] == "NULL", (k, last[k])
for k in ("downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete", "laodingImages"):
    assert last[k] is False, (k, last[k])
logs = [e["text"] for e in lines if e["ev"] == "log"]
assert logs.count("load next scene crash") == 1, logs
EOF
echo "promotion_feeds: ok"
