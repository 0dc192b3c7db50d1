#!/usr/bin/env bash
# The asset generator's tables refuse rows it cannot make faithfully: a picture
# source outside art/ or missing, an unknown tint or voice, a file listed twice, a
# malformed row; the committed tables themselves read cleanly, and a tint changes
# only the tinted parts of a drawing, also one that uses another drawing's part; a
# drawing refers to other files only by such a use. Sound recipes render as long
# as they say. Layout and particle files are copied only when they
# parse, say what the game reads and name pictures that exist. The names the C++
# sources ask for are found, numbered families included.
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
from assetlib import layouts, names, output, sound, svgart, voices  # noqa: E402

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
    ("a source reached through a folder and back", "x.png\tmisc/../icon.svg\t16\t16"),
    ("a source named with an empty folder", "x.png\t/icon.svg\t16\t16"),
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

# sound recipes: each bad row comes after a good one, so the message must name line 2
recipes = sound.read()
if not recipes or sound.read()["sounds/bg.mp3"].loop is None:
    failures.append("the committed sound tables read empty or without the tune's loop")
good_sound = "sounds/a.mp3\t0\t0.5\tsynth 0.1 sine 440"
for what, row in [
    ("a row with three columns", "sounds/b.mp3\t0\tsynth 0.1 sine 440"),
    ("a moment that is not a number", "sounds/b.mp3\tsoon\t1\tsynth 0.1 sine 440"),
    ("an unknown instrument", "sounds/b.mp3\t0\t1\tkazoo C5 0.2"),
    ("a note that is not one", "sounds/b.mp3\t0\t1\tbell H5 0.2"),
    ("notes without a duration", "sounds/b.mp3\t0\t1\tbell C5"),
    ("a part that is not in the tables", "sounds/b.mp3\t0\t1\tpart nothing"),
    ("an end row with a moment", "sounds/a.mp3\t0\t-\tend 0.1"),
    ("a second end row", "sounds/a.mp3\t-\t-\tend 0.1\nsounds/a.mp3\t-\t-\tend 0.2"),
    ("a sound without an extension", "sounds/b\t0\t1\tsynth 0.1 sine 440"),
    ("a sound listed in two places", "sounds/b.mp3\t0\t1\tsynth 0.1 sine 440\nsounds/a.mp3\t0\t1\tsynth 0.1 sine 440"),
    ("a part made of itself", "ring\t0\t1\tpart ring"),
]:
    try:
        sound.read([table("effects.tsv", [good_sound, row])])
    except ValueError as e:
        if what != "a part made of itself" and ":2:" not in str(e) and ":3:" not in str(e):
            failures.append(f"refused {what} without naming its line: {e}")
    else:
        failures.append(f"accepted {what}")

# a sound lasts to its last layer's end plus its tail; a loop folds what rings past it
made = sound.read([table("effects.tsv", [
    "blip\t0\t1\tsynth 0.2 sine 440",
    "sounds/late.mp3\t0.3\t0.5\tpart blip",
    "sounds/late.mp3\t-\t-\tend 0.1",
    "sounds/notes.mp3\t0.1\t0.5\tbell C6 E6 0.1 every 0.4",
    "sounds/folded.mp3\t0\t1\tsynth 1.0 sine 440",
    "sounds/folded.mp3\t-\t-\tloop 0.6",
])])
work = sound.Work()
try:
    for name, seconds in (("sounds/late.mp3", 0.6), ("sounds/notes.mp3", 0.6), ("sounds/folded.mp3", 0.6)):
        got = sound.duration(sound.render(work, made, name))
        if abs(got - seconds) > 1.5 / sound.RATE:
            failures.append(f"{name} lasts {got:.4f} s, not {seconds} s")
finally:
    work.close()

# the names the sources ask for: a fixture source folder and names table
fixture = os.path.join(tmp, "game")
os.makedirs(os.path.join(fixture, "src"), exist_ok=True)
with open(os.path.join(fixture, "src", "scene.cpp"), "w", encoding="utf-8") as f:
    f.write('// "old.png" is a comment, not a name\n'
            'auto* bg = Sprite::create("scenes/bg.png"); /* "gone.mp3" */\n'
            'playEffect(numbered("voice/", randomBelow(3), ".mp3"));\n'
            'load("level" + std::to_string(n) + ".csb");\n'
            'save(writablePath() + "photo.png");\n')


def names_wanted(rows):
    try:
        return names.wanted(names.scan(fixture, ("src",)), *names.read(table("names.tsv", rows)))
    except ValueError as e:
        return str(e)


FAMILIES = ["numbered\tvoice/\t.mp3\t0\t2", "numbered\tlevel\t.csb\t1\t2"]
got = names_wanted(FAMILIES + ["written\tphoto.png"])
want = {"scenes/bg.png": "src/scene.cpp:2", "voice/0.mp3": "src/scene.cpp:3", "voice/1.mp3": "src/scene.cpp:3",
        "voice/2.mp3": "src/scene.cpp:3", "level1.csb": "src/scene.cpp:4", "level2.csb": "src/scene.cpp:4"}
if got != want:
    failures.append(f"the names of the fixture sources are {got}, not {want}")
for what, name_rows, expect in [
    ("a family the table does not list", FAMILIES[:1] + ["written\tphoto.png"], "src/scene.cpp:4"),
    ("a family no source builds", FAMILIES + ["numbered\tghost/\t.png\t1\t3", "written\tphoto.png"], "names.tsv:3"),
    ("a written file no source names", FAMILIES + ["written\tphoto.png", "written\tcache.png"], "cache.png"),
    ("a numbered row without numbers", FAMILIES + ["numbered\tvoice/\t.mp3\t0"], "names.tsv:3"),
    ("a range that runs backwards", FAMILIES + ["numbered\tvoice/\t.mp3\t2\t0"], "names.tsv:3"),
]:
    got = names_wanted(name_rows)
    if not isinstance(got, str) or expect not in got:
        failures.append(f"{what}: expected an error naming {expect}, got {got}")
if "photo.png" not in str(names_wanted(FAMILIES)):
    failures.append("a file the game writes, not listed as written, was not asked for")
names.wanted(names.scan(), *names.read())   # the committed sources and table agree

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

# a tinted drawing shows the part of another folder's drawing it uses, the tint
# colouring its own part; a drawing that refers to a file any other way (an <image>
# of a whole drawing, embedded data, a web address) is refused
import cairo  # noqa: E402
fixture = os.path.join(tmp, "art")
os.makedirs(os.path.join(fixture, "parts"))
os.makedirs(os.path.join(fixture, "scene"))
with open(os.path.join(fixture, "parts", "dot.svg"), "w", encoding="utf-8") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">'
            '<circle id="dot" cx="10" cy="10" r="9" fill="#ff0000"/></svg>')


def scene(name, reference):
    with open(os.path.join(fixture, "scene", name), "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="40" height="20"><style>.paint { fill: #000000; }</style>'
                f'<rect class="paint" width="20" height="20"/>{reference}</svg>')
    return "scene/" + name


real_art, svgart.ART = svgart.ART, fixture
try:
    out = os.path.join(tmp, "ref.png")
    used = scene("tinted.svg", '<use x="20" xlink:href="../parts/dot.svg#dot"/>')
    svgart.rasterise(svgart.Row("x.png", used, None, 40, 20, svgart.read_tints()["pink"]), out)
    surf = cairo.ImageSurface.create_from_png(out)
    data, stride = bytes(surf.get_data()), surf.get_stride()
    for x, want, what in [(30, (0, 0, 255, 255), "the used part"),
                          (10, (0xc2, 0xa9, 0xf6, 255), "its own part tinted")]:
        got = tuple(data[10 * stride + x * 4: 10 * stride + x * 4 + 4])
        if got != want:
            failures.append(f"a tinted drawing does not show {what}: {got} (BGRA) at ({x}, 10)")
    for what, href in [("an <image> of a whole drawing", "../parts/dot.svg"),
                       ("embedded data", "data:image/png;base64,AAAA"), ("a web address", "https://example.org/a.svg")]:
        try:
            bad = scene("bad.svg", f'<image width="20" height="20" xlink:href="{href}"/>')
            svgart.rasterise(svgart.Row("x.png", bad, None, 40, 20, None), os.path.join(tmp, "bad.png"))
        except ValueError:
            pass
        else:
            failures.append(f"rendered a drawing with {what}")
finally:
    svgart.ART = real_art

# layouts/: each case is one bad file beside a good layout and its picture
GOOD_LAYOUT = ('{"format": "petal-layout", "version": 1, "root": {"type": "node", "name": "root", '
               '"children": [{"type": "sprite", "name": "card", "picture": "card.png"}]}}\n')
GOOD_PLIST = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
              '\t<key>maxParticles</key>\n\t<real>10</real>\n'
              '\t<key>textureFileName</key>\n\t<string>card.png</string>\n</dict>\n</plist>\n')


def assembled(files):
    """Assembles a layouts folder holding `files` (asset path -> text) next to a
    generated "misc/card.png"; returns the error text, or None when it went through."""
    import shutil
    src, root = os.path.join(tmp, "layouts"), os.path.join(tmp, "assets")
    for d in (src, root):
        shutil.rmtree(d, ignore_errors=True)
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
        with open(os.path.join(src, rel), "w", encoding="utf-8") as f:
            f.write(text)
    out = output.Output(root, jobs=1)
    try:
        out.write_bytes("misc/card.png", b"")
        layouts.assemble(out, src)
        out.finish()
    except (layouts.LayoutError, output.GenerationError) as e:
        return str(e)
    return None


good = {"scenes/a.csb": GOOD_LAYOUT, "particles/p.plist": GOOD_PLIST}
err = assembled(good)
if err is not None:
    failures.append(f"a good layouts folder was refused: {err}")
for what, rel, text, expect in [
    ("a layout that is not JSON", "scenes/b.csb", GOOD_LAYOUT.replace('"root"', "\n'root'"), "line 2"),
    ("a layout of another format", "scenes/b.csb", GOOD_LAYOUT.replace("petal-layout", "scene"), "not a layout"),
    ("a picture that no file gives", "scenes/b.csb", GOOD_LAYOUT.replace("card.png", "cart.png"), "cart.png"),
    ("an unknown node type", "scenes/b.csb", GOOD_LAYOUT.replace('"sprite"', '"sprit"'), "bad type"),
    ("a misspelt node key", "scenes/b.csb", GOOD_LAYOUT.replace('"picture"', '"pictures"'), "unknown key"),
    ("a track for a missing node", "scenes/b.csb", GOOD_LAYOUT[:-2] + ', "timeline": {"fps": 60, "duration": 9, '
     '"animations": [], "tracks": [{"node": "crad", "property": "opacity", "keys": '
     '[{"frame": 0, "value": 0, "ease": "linear"}]}]}}\n', "crad"),
    ("keys out of frame order", "scenes/b.csb", GOOD_LAYOUT[:-2] + ', "timeline": {"fps": 60, "duration": 9, '
     '"animations": [], "tracks": [{"node": "card", "property": "opacity", "keys": '
     '[{"frame": 5, "value": 0, "ease": "linear"}, {"frame": 1, "value": 9, "ease": "linear"}]}]}}\n', "frame order"),
    ("a timeline whose nodes no layout has", "scenes/t.csb", '{"format": "petal-layout", "timeline": {"fps": 60, '
     '"duration": 9, "animations": [], "tracks": [{"node": "nowhere", "property": "scale", "keys": '
     '[{"frame": 0, "value": 1, "ease": "linear"}]}]}}\n', "nowhere"),
    ("a particle file that is not a plist", "particles/q.plist", GOOD_PLIST.replace("</dict>", ""), "q.plist"),
    ("a misspelt particle key", "particles/q.plist", GOOD_PLIST.replace("maxParticles", "maxParticle"), "maxParticle"),
    ("a particle value that is not a number", "particles/q.plist",
     GOOD_PLIST.replace("<real>10</real>", "<string>ten</string>"), "not a number"),
    ("a texture that no file gives", "particles/q.plist", GOOD_PLIST.replace("card.png", "glow.png"), "glow.png"),
    ("a file that is neither", "scenes/notes.txt", "x", "notes.txt"),
    ("an alias of a file that is not there", "aliases.tsv", "misc/a.csb\tscenes/b.csb\n", "aliases.tsv:1"),
    ("an alias row with one column", "aliases.tsv", "# copy, source\nmisc/a.csb\n", "aliases.tsv:2"),
]:
    err = assembled({**good, rel: text})
    if err is None:
        failures.append(f"accepted {what}")
    elif expect not in err:
        failures.append(f"refused {what}, but the message does not name {expect!r}: {err}")
if assembled({**good, "aliases.tsv": "misc/a.csb\tscenes/a.csb\n"}) is not None:
    failures.append("refused a good alias")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
