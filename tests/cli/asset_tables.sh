#!/usr/bin/env bash
# The asset generator's tables refuse rows it cannot make faithfully: a picture
# source outside art/ or missing, an unknown tint or voice, a file listed twice, a
# malformed row; the committed tables themselves read cleanly, and a tint changes
# only the tinted parts of a drawing.
# Usage: asset_tables.sh <velvet-rose> <source-dir>
set -u
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

/usr/bin/python3 - "$src" "$tmp" <<'EOF'
import os
import sys

src, tmp = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(src, "tools", "assetgen"))
from assetlib import svgart, voices  # noqa: E402

failures = []


def table(name, lines):
    path = os.path.join(tmp, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def refused(what, fn, path):
    try:
        fn(path)
    except ValueError:
        return
    failures.append(f"accepted {what}")


# the committed tables
rows = svgart.read()
lines = voices.read()
if not rows or not lines:
    failures.append("a committed table reads empty")

good_pic = "icons/x.png\ticon.svg\t16\t16"
for what, row in [
    ("a source reached through a path", "x.png\t../art/icon.svg\t16\t16"),
    ("a source given as a full path", "x.png\t" + os.path.join(svgart.ART, "icon.svg") + "\t16\t16"),
    ("a missing source", "x.png\tnothing.svg\t16\t16"),
    ("a non-SVG source", "x.png\ttints.tsv\t16\t16"),
    ("an unknown tint", "x.png\tpaintPot.svg\t80\t80\tplaid"),
    ("a size that is not a number", "x.png\ticon.svg\tbig\t16"),
    ("a row with a missing column", "x.png\ticon.svg\t16"),
]:
    refused(what, svgart.read, table("manifest.tsv", [good_pic, row]))

good_line = "sounds/a.mp3\tbride\t100\t-\tHello!"
for what, row in [
    ("an unknown voice", "sounds/b.mp3\tnarrator\t100\t-\tHello!"),
    ("a speed that is not a number", "sounds/b.mp3\tbride\tfast\t-\tHello!"),
    ("an empty text", "sounds/b.mp3\tbride\t100\t-\t "),
    ("a file listed twice", good_line),
]:
    refused(what, voices.read, table("lines.tsv", [good_line, row]))

# a tint recolours the tinted classes and nothing else
pot = [r for r in rows if r.source == "paintPot.svg"]
if len(pot) < 2 or len({r.tint for r in pot}) != len(pot):
    failures.append("the paint pots are not one drawing with a tint each")
else:
    import cairo
    outs = []
    for k, r in enumerate(pot[:2]):
        out = os.path.join(tmp, f"pot{k}.png")
        svgart.rasterise(r, out)
        outs.append(cairo.ImageSurface.create_from_png(out))
    stride = outs[0].get_stride()

    def px(surf, x, y):
        data = bytes(surf.get_data())
        return data[y * stride + x * 4: y * stride + x * 4 + 4]
    # the can's steel below the label is untinted; the label is paint
    if px(outs[0], 40, 64) != px(outs[1], 40, 64):
        failures.append("a tint changed the untinted steel of the pot")
    if px(outs[0], 40, 48) == px(outs[1], 40, 48):
        failures.append("two tints gave the paint the same colour")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
