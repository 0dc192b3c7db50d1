#!/usr/bin/env bash
# The transfer rules hold alike natively and in wasm (fetch): an answer over 1 MiB
# fails whether its length is announced or it just keeps streaming, a small one
# arrives, and an address that is not http(s) is never fetched. The promotion feeds
# the game asks for at start are the requests.
# Usage: transfer_rules.sh <native velvet-rose> <build-web/node/velvet-rose>
set -u
native="$1"
wasm="$2"
tmp="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# /length/...: 2 MiB announced; /stream/...: 2 MiB with no length, then the connection closes;
# /small/...: ten bytes. Every answer allows any origin.
python3 - "$tmp/port" <<'PY' &
import http.server, socketserver, sys
class H(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *a): pass
    def do_GET(self):
        kind = self.path.strip("/").split("/")[0]
        self.send_response(200)
        self.send_header("Access-Control-Allow-Origin", "*")
        if kind == "small":
            self.send_header("Content-Length", "10"); self.end_headers(); self.wfile.write(b"0123456789"); return
        if kind == "length":
            self.send_header("Content-Length", str(2 << 20))
        self.end_headers()
        try:
            for _ in range(32):
                self.wfile.write(b"x" * (64 << 10))
        except (BrokenPipeError, ConnectionResetError):
            pass
class S(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = S(("127.0.0.1", 0), H)
open(sys.argv[1], "w").write(str(s.server_address[1]))
s.serve_forever()
PY
server=$!
for _ in $(seq 100); do [ -s "$tmp/port" ] && break; sleep 0.05; done
port="$(cat "$tmp/port")"
[ -n "$port" ] || fail "the test server did not start"

# case  promotion server  what the exit feed's http-done must say
cases=(
  "length http://127.0.0.1:$port/length status=0 error~larger"
  "stream http://127.0.0.1:$port/stream status=0 error~larger"
  "small http://127.0.0.1:$port/small status=200"
  "scheme ftp://127.0.0.1:$port/small status=0"
)
for c in "${cases[@]}"; do
  read -r name base want_status want_error <<<"$c"
  for side in native wasm; do
    bin="$native"
    [ "$side" = wasm ] && bin="$wasm"
    "$bin" --headless --max-time 3 --promo-server "$base" --data "$tmp/$name-$side" \
      --trace "$tmp/$name-$side.jsonl" >/dev/null 2>&1 || fail "$name ($side) did not run"
    python3 - "$tmp/$name-$side.jsonl" "$want_status" "${want_error:-}" "$name ($side)" <<'PY' || exit 1
import json, sys
path, status, error, name = sys.argv[1:5]
done = [e for e in map(json.loads, open(path)) if e["ev"] == "http-done" and e["url"].endswith("back_exit.xml")]
if not done:
    print(f"FAIL: {name}: the exit feed was not answered"); sys.exit(1)
e = done[0]
if f"status={e['status']}" != status:
    print(f"FAIL: {name}: status {e['status']}, not {status} ({e.get('error')})"); sys.exit(1)
if error and error.split("~")[1] not in e.get("error", ""):
    print(f"FAIL: {name}: error {e.get('error')!r} does not say {error.split('~')[1]!r}"); sys.exit(1)
PY
  done
  echo "transfer rule $name: alike natively and in wasm"
done
echo "transfer rules: ok"
