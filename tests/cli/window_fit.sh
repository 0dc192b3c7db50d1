#!/usr/bin/env bash
# A real window on a virtual X screen: a 1080 x 1920 window (not 2:3) shows the whole
# design area stretched over it, the test scene's pink backdrop reaching all four
# window edges with no bars. The backdrop's picture is given as plain white so its
# tint is what shows; the scene's other pictures are missing on purpose (only traced).
# Made landscape by the player, a window keeps the design area's shape between black
# bars, and a window opened without --window comes back at the size it was left at.
# The X screen is read straight from Xlib, so no screenshot tool is needed.
# Usage: window_fit.sh <velvet-rose> <source-dir>
set -u
bin="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "FAIL: xvfb-run is missing (scripts/setup.sh installs xvfb and xauth)" >&2
  exit 1
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A white 8 x 8 PNG standing in for the backdrop picture.
mkdir -p "$tmp/assets"
python3 - "$tmp/assets/black.png" <<'EOF'
import struct, sys, zlib
w = h = 8
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
raw = b"".join(b"\x00" + b"\xff\xff\xff" * w for _ in range(h))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
EOF

# Grabs the X screen and checks the pink area. Exit 0 when it fills a 1080 x 1920 window.
cat >"$tmp/check.py" <<'EOF'
import ctypes, ctypes.util, sys

PINK = (250, 214, 226)
WANT = (int(sys.argv[1]), int(sys.argv[2]))
BARS = len(sys.argv) > 3  # black bars left and right of the design area

class XImage(ctypes.Structure):  # the leading fields, enough to read the pixels
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no X display")
W, H = x.XDisplayWidth(d, 0), x.XDisplayHeight(d, 0)
img = x.XGetImage(d, x.XDefaultRootWindow(d), 0, 0, W, H, 0xFFFFFFFF, 2)  # all planes, ZPixmap
if not img:
    sys.exit("XGetImage failed")
im = img.contents
if im.bits_per_pixel != 32:
    sys.exit("unexpected %d bits per pixel" % im.bits_per_pixel)
buf = ctypes.string_at(im.data, im.bytes_per_line * H)
bpl = im.bytes_per_line

def rgb(px, py):
    o = py * bpl + px * 4  # little-endian BGRX
    return buf[o + 2], buf[o + 1], buf[o]

def pink(px, py):
    return all(abs(a - b) <= 3 for a, b in zip(rgb(px, py), PINK))

row = [px for px in range(W) if pink(px, H // 2)]
if not row:
    sys.exit("no pink on the middle row yet")
x0, x1 = row[0], row[-1]
col = [py for py in range(H) if pink((x0 + x1) // 2, py)]
y0, y1 = col[0], col[-1]
size = (x1 - x0 + 1, y1 - y0 + 1)
if size != WANT:
    sys.exit("pink area %dx%d at (%d,%d), want %dx%d" % (size + (x0, y0) + WANT))
# Every edge row and column of the window is backdrop, and so is the inside.
edges = [(px, y0) for px in range(x0, x1 + 1)] + [(px, y1) for px in range(x0, x1 + 1)]
edges += [(x0, py) for py in range(y0, y1 + 1)] + [(x1, py) for py in range(y0, y1 + 1)]
bad = [p for p in edges if not pink(*p)]
if bad:
    sys.exit("%d edge pixels not pink, e.g. %s is %s" % (len(bad), bad[0], rgb(*bad[0])))
inside = [(px, py) for px in range(x0, x1 + 1, 12) for py in range(y0, y1 + 1, 12) if not pink(px, py)]
if inside:
    sys.exit("%d inside samples not pink, e.g. %s is %s" % (len(inside), inside[0], rgb(*inside[0])))
outside = [p for p in ((x0 - 1, H // 2), (x1 + 1, H // 2), ((x0 + x1) // 2, y0 - 1), ((x0 + x1) // 2, y1 + 1))
           if 0 <= p[0] < W and 0 <= p[1] < H and pink(*p)]
if outside:
    sys.exit("pink outside the window at %s" % (outside,))
if BARS:
    for p in ((x0 - 1, H // 2), (x1 + 1, H // 2)):
        if rgb(*p) != (0, 0, 0):
            sys.exit("no black bar at %s: %s" % (p, rgb(*p)))
print("design area %dx%d at (%d,%d)%s" % (size + (x0, y0) + (" between black bars" if BARS else "",)))
EOF

# Inside the X session: start the game, grab the screen while it runs, until the check passes.
cat >"$tmp/session.sh" <<'EOF'
bin="$1"; tmp="$2"; size="$3"; want="$4"; resize="${5:-}"
# Under a sanitizer build the X, GL and D-Bus client libraries leak a few blocks of their
# own at exit; our code's leaks are checked by the headless runs.
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$bin" --window "$size" --start EngineTestScene --max-time 3 \
  --assets "$tmp/assets" --data "$tmp/data" --trace "$tmp/trace.jsonl" 2>"$tmp/game.err" &
game=$!
if [ -n "$resize" ]; then
  # The player makes the window landscape.
  for _ in $(seq 50); do
    id="$(xdotool search --onlyvisible --name "Velvet Rose Atelier" 2>/dev/null | tail -n 1)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 0.5
  xdotool windowsize "$id" ${resize/x/ }
fi
ok=1
while kill -0 "$game" 2>/dev/null; do
  sleep 0.25
  if python3 "$tmp/check.py" $want >"$tmp/check.out" 2>&1; then ok=0; break; fi
done
wait "$game"
rc=$?
cat "$tmp/check.out"
[ "$rc" -eq 0 ] || { echo "game exited $rc: $(cat "$tmp/game.err")"; exit 1; }
exit "$ok"
EOF

if ! xvfb-run -a -s "-screen 0 1200x2000x24" bash "$tmp/session.sh" "$bin" "$tmp" 1080x1920 "1080 1920"; then
  echo "FAIL: the window does not show the design area stretched over it" >&2
  exit 1
fi
grep -q '"ev":"scene","name":"EngineTestScene"' "$tmp/trace.jsonl" || { echo "FAIL: no scene trace" >&2; exit 1; }

# Made landscape (900 x 500), the window keeps the design area's shape: 333 x 500 between bars.
rm -rf "$tmp/data"
if ! xvfb-run -a -s "-screen 0 1200x2000x24" bash "$tmp/session.sh" "$bin" "$tmp" 640x960 "333 500 bars" 900x500; then
  echo "FAIL: a landscape window does not letterbox the design area" >&2
  exit 1
fi
# and remembers that size: the next window without --window opens at it.
grep -q " 900 500$" "$tmp/data/window-place.txt" || { echo "FAIL: size not remembered: $(cat "$tmp/data/window-place.txt")" >&2; exit 1; }
cat >"$tmp/reopen.sh" <<'EOF'
bin="$1"; tmp="$2"
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$bin" --start EngineTestScene --max-time 3 --assets "$tmp/assets" \
  --data "$tmp/data" 2>"$tmp/game.err" &
game=$!
sleep 1.5
id="$(xdotool search --onlyvisible --name "Velvet Rose Atelier" | tail -n 1)"
xdotool getwindowgeometry "$id"
wait "$game"
EOF
geometry="$(xvfb-run -a -s "-screen 0 1200x2000x24" bash "$tmp/reopen.sh" "$bin" "$tmp")"
echo "$geometry" | grep -q "Geometry: 900x500" || { echo "FAIL: reopened as $geometry" >&2; exit 1; }
echo "window fit and letterbox: ok"
