#!/usr/bin/env bash
# The photo screen played headless and strict from tests/scripts/photo_screen.txt on
# a 1280 x 1920 device with a capture of that size: the photo fills the screen, one
# save (buttons kept out of the picture) reaches the host's gallery, a second save
# does nothing, home goes to the main menu.
# Usage: photo_screen.sh <velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir -p "$tmp/data"

python3 - "$tmp" <<'PY' || fail "could not write the capture"
import os, struct, sys, zlib
W, H = 1280, 1920
QUARTERS = [(230, 60, 90), (60, 140, 230), (70, 200, 120), (240, 190, 60)]
rows = []
for y in range(H):
    half = bytes(QUARTERS[(y >= H // 2) * 2]) * (W // 2) + bytes(QUARTERS[(y >= H // 2) * 2 + 1]) * (W // 2)
    rows.append(b"\0" + half)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
open(os.path.join(sys.argv[1], "data", "GalleryImageName.png"), "wb").write(png)
PY

(cd "$tmp" && "$bin" --headless --window 1280x1920 --start GamePlaySceneSnapShot \
  --script "$src/tests/scripts/photo_screen.txt" --strict --trace "$tmp/trace.jsonl" --data "$tmp/data" \
  --gallery "$tmp/gallery" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "playthrough exited $rc: $(tail -5 "$tmp/err")"

python3 - "$tmp" <<'PY' || fail "trace check"
import json, os, struct, sys, zlib

tmp = sys.argv[1]
QUARTERS = [(230, 60, 90), (60, 140, 230), (70, 200, 120), (240, 190, 60)]
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def read_png(path):
    """(width, height, pixel(x, y) -> (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, (depth, ctype, interlace)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    out, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xff
            elif f == 2:
                line[i] = (line[i] + b) & 0xff
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xff
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xff
        out.append(bytes(line))
        prev = line
    return w, h, lambda x, y: tuple(out[y][x * bpp:x * bpp + 3])


def near(a, b, tol=3):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


ev = [json.loads(l) for l in open(os.path.join(tmp, "trace.jsonl")) if l.strip()]
check(not [e for e in ev if e["ev"] == "missing"], "a lookup failed")
exits = [e for e in ev if e["ev"] == "exit"]
check(len(exits) == 1 and exits[0]["status"] == 0, f"the run ended with {exits}")
scenes = [e["name"] for e in ev if e["ev"] == "scene"]
check(scenes == ["GamePlaySceneSnapShot", "MainMenu"], f"scenes {scenes}")

story = []
for e in ev:
    if e["ev"] == "stop-effects":
        story.append("stop-effects")
    elif e["ev"] == "sound" and e["file"].startswith("sounds/"):
        story.append(e["file"])
    elif e["ev"] == "capture":
        story.append(f"capture {e['ok']}")
    elif e["ev"] == "host-out" and e["msg"]["calling_method_name"] == "savePhoto":
        story.append("savePhoto " + e["text"])
    elif e["ev"] == "scene" and e["name"] == "MainMenu":
        story.append("MainMenu")
        break
want = ["stop-effects", "sounds/selection.mp3", "sounds/camera.mp3", "capture True",
        'savePhoto {"calling_method_name":"savePhoto"}', "stop-effects", "sounds/selection.mp3", "MainMenu"]
check(story == want, f"story {story}")

# What the player saw: the photo over the whole screen, each quarter in its place.
w, h, px = read_png(os.path.join(tmp, "photo_screen-01-photo.png"))
check((w, h) == (640, 960), f"shot {w} x {h}")
for q, (x, y) in enumerate(((160, 240), (480, 240), (160, 720), (480, 720))):
    check(near(px(x, y), QUARTERS[q]), f"shot quarter {q}: {px(x, y)}")
# What reached the gallery: the device-sized picture without the buttons.
pics = sorted(os.listdir(os.path.join(tmp, "gallery"))) if os.path.isdir(os.path.join(tmp, "gallery")) else []
check(len(pics) == 1, f"gallery {pics}")
if pics:
    w, h, px = read_png(os.path.join(tmp, "gallery", pics[0]))
    check((w, h) == (1280, 1920), f"saved picture {w} x {h}")
    for x, y in ((84, 220), (84, 80)):   # the buttons' places, design units from the bottom left
        c = px(x * 2, (960 - y) * 2)
        check(near(c, QUARTERS[2]), f"saved picture at a button's place {x},{y}: {c}")
    for q, (x, y) in enumerate(((320, 480), (960, 480), (320, 1440), (960, 1440))):
        check(near(px(x, y), QUARTERS[q]), f"saved quarter {q}: {px(x, y)}")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
echo "photo screen: ok"
