#!/usr/bin/env bash
# Pictures cut from one part of a drawing keep the part's size and place in the
# picture, whatever the part draws past its frame; drawings reach parts of other
# drawings in art/ (the characters) and nothing outside it; every character part
# the manifest names is framed and draws inside its bleed box.
# Usage: art_characters.sh <velvet-rose> <source-dir>
set -u
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

/usr/bin/python3 - "$src" "$tmp" <<'EOF'
import os
import subprocess
import sys

src, tmp = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(src, "tools", "assetgen"))
import cairo  # noqa: E402
from assetlib import svgart  # noqa: E402

failures = []
committed_art = svgart.ART


def pixel(path, x, y):
    surf = cairo.ImageSurface.create_from_png(path)
    i = y * surf.get_stride() + x * 4
    b, g, r, a = bytes(surf.get_data())[i:i + 4]
    return (r, g, b, a), (surf.get_width(), surf.get_height())


def write(rel, text):
    path = os.path.join(tmp, "art", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


SVG = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="400" height="300">'
# a 60 x 40 part placed at (100, 50) on its sheet: a red disc running 5 px past the
# right edge, a blue one in the top left corner cut to a quarter
# a green square coloured by the sheet's own class rule; "pair" is the part again,
# used from another place on the sheet
write("characters/sheet.svg", SVG + """
<style>.tone { fill: #00ff00; }</style>
<g id="part" transform="translate(100,50)">
<rect class="frame" width="60" height="40" fill="none"/>
<rect class="bleed" x="-20" y="-20" width="100" height="80" fill="none"/>
<circle cx="55" cy="20" r="10" fill="#ff0000"/><circle cx="0" cy="0" r="6" fill="#0000ff"/>
<rect class="tone" x="20" y="30" width="6" height="6"/>
</g>
<g id="pair" transform="translate(200,150)"><use xlink:href="#part" transform="translate(-100,-50)"/></g>
<rect id="elsewhere" x="0" y="0" width="20" height="20" fill="#00ff00"/>
</svg>""")
# the scene has a class of the same name, its own colour
write("scene/uses.svg", SVG + """
<style>.tone { fill: #ff00ff; }</style>
<rect width="400" height="300" fill="#ffffff"/>
<use xlink:href="../characters/sheet.svg#pair" transform="translate(-200,-150)"/>
<rect class="tone" x="300" y="200" width="6" height="6"/>
</svg>""")
write("scene/outside.svg", SVG + '<use xlink:href="../../outside.svg#x"/></svg>')
write("scene/missing.svg", SVG + '<use xlink:href="../characters/sheet.svg#nothing"/></svg>')
with open(os.path.join(tmp, "outside.svg"), "w", encoding="utf-8") as f:   # a drawing beside art/, not in it
    f.write(SVG + '<rect id="x" width="5" height="5"/></svg>')
svgart.ART = os.path.join(tmp, "art")


def make(source, element, w, h):
    out = os.path.join(tmp, f"out-{w}x{h}-{element}.png")
    svgart.rasterise(svgart.Row("x.png", source, element, w, h, None), out)
    return out


RED, BLUE, CLEAR = (255, 0, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0)
for k in (1, 2):
    out = make("characters/sheet.svg", "part", 60 * k, 40 * k)
    for (x, y), want, what in [((55, 20), RED, "the red disc's centre"), ((59, 20), RED, "the red disc at the cut edge"),
                               ((42, 20), CLEAR, "left of the red disc"), ((2, 2), BLUE, "the blue corner"),
                               ((8, 8), CLEAR, "past the blue corner"), ((30, 35), CLEAR, "the empty middle")]:
        got, size = pixel(out, x * k, y * k)
        if size != (60 * k, 40 * k):
            failures.append(f"framed part at {k}x: picture is {size}")
            break
        if got != want:
            failures.append(f"framed part at {k}x: {what} at ({x * k}, {y * k}) is {got}, not {want}")

out = make("scene/uses.svg", None, 400, 300)
for (x, y), want, what in [((55, 20), RED, "a part it uses (through another part)"),
                           ((2, 2), BLUE, "the used part where the drawing puts it"),
                           ((22, 32), (0, 255, 0, 255), "the part in its own drawing's class colour"),
                           ((302, 202), (255, 0, 255, 255), "its own class colour, untouched by the part's")]:
    got, _ = pixel(out, x, y)
    if got != want:
        failures.append(f"a drawing in a folder does not show {what}: {got} at ({x}, {y})")
for name, what in (("scene/outside.svg", "a part outside art/"), ("scene/missing.svg", "a missing part")):
    try:
        make(name, None, 10, 10)
        failures.append(f"accepted {what}")
    except ValueError:
        pass

# the committed characters: every part a picture is cut from is framed, and all it
# draws lies in its bleed box (rsvg-convert frames the element on that box, so
# drawing past it would shift the part in its picture)
svgart.ART = committed_art
rows = [r for r in svgart.read() if r.source.startswith("characters/")]
if not rows:
    failures.append("no picture comes from art/characters/")
checked = set()
for r in rows:
    if (r.source, r.element) in checked:
        continue
    checked.add((r.source, r.element))
    drawing = os.path.join(svgart.ART, r.source)
    with open(drawing, encoding="utf-8") as f:
        frame = svgart.frame_of(f.read(), r.element) if r.element else None
    if not frame:
        failures.append(f"{r.source}#{r.element}: no frame")
        continue
    natural = os.path.join(tmp, "natural.png")
    subprocess.run(["rsvg-convert", "--export-id", r.element, "--output", natural, drawing], check=True)
    _, size = pixel(natural, 0, 0)
    bleed = frame[1]
    if size != (round(bleed[2]), round(bleed[3])):
        failures.append(f"{r.source}#{r.element}: draws past its bleed box ({size} against {bleed[2:]})")

# a picture that shows a character uses the character's parts: no other drawing in
# art/ repeats paths of the characters' drawings (short paths, dots and ticks that
# any drawing may share, aside, and a pair: the make-up's lipstick is laid in the
# shape of the lips)
import re  # noqa: E402


def scene_drawings():
    """(name relative to art/, text) of every drawing in art/ but the characters'."""
    for folder, _, names in os.walk(svgart.ART):
        if os.path.relpath(folder, svgart.ART).split(os.sep)[0] == "characters":
            continue
        for name in sorted(n for n in names if n.endswith(".svg")):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                yield os.path.relpath(os.path.join(folder, name), svgart.ART), f.read()


PATH_D = re.compile(r'\sd="([^"]{120,})"')
character_paths = set()
for name in os.listdir(os.path.join(svgart.ART, "characters")):
    with open(os.path.join(svgart.ART, "characters", name), encoding="utf-8") as f:
        character_paths |= set(PATH_D.findall(f.read()))
for name, text in scene_drawings():
    copied = character_paths.intersection(PATH_D.findall(text))
    if len(copied) > 2:
        failures.append(f"{name} repeats {len(copied)} paths of a character instead of using its part")

# a head's eye whites are empty (the game lays the pupils on top), so a drawing that
# shows a head shows its eyes too: the pupils, or the lids closed
HEAD_USE = re.compile(r'characters/(bride|groom)\.svg#(head|headHappy|headBare)"')
EYES_USE = re.compile(r'characters/(bride|groom)\.svg#(lens|pupilsAhead|eyesClosed)"')
for name, text in scene_drawings():
    for who in ("bride", "groom"):
        heads = sum(1 for w, _ in HEAD_USE.findall(text) if w == who)
        eyes = sum(1 for w, _ in EYES_USE.findall(text) if w == who)
        if heads > eyes:
            failures.append(f"{name} shows the {who}'s head with empty eyes")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
print(f"{len(checked)} character parts checked")
sys.exit(1 if failures else 0)
EOF
