"""Pictures drawn as SVG sources in art/, rasterised by librsvg's rsvg-convert as
art/manifest.tsv says.

Each manifest row: the output picture, its source (an SVG file in art/ or one of
its folders, named relative to art/, or "file#id" for one element of it, the
picture then framed on that element), the width and the height in pixels, and
optionally a tint: a name from art/tints.tsv, whose CSS replaces the drawing's own
<style> (so one drawing gives every colour of a set of variations).

An element that carries a frame is cut out at the frame: its first children are
<rect class="frame"> (the picture's bounds in the element's coordinates) and
<rect class="bleed"> (a box that holds all of its drawing, frame included). The
picture is the frame scaled to the row's size, whatever of the drawing falls
outside it cut off, so a part keeps its place in its picture. rsvg-convert frames
an element on everything the element draws, clipped or not, hence the bleed box:
it is the box rsvg-convert frames on, and the frame is cut from it.

librsvg draws an element that a drawing uses from another file without what that
element refers to (its gradients, clip paths, the parts it uses in turn), so a
<use> of another file's element is replaced by a copy of the element and all it
refers to before the drawing is rendered.
"""

import os
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ET

from assetlib import tables

ART = os.path.join(tables.ROOT, "art")
MANIFEST = os.path.join(ART, "manifest.tsv")
TINTS = os.path.join(ART, "tints.tsv")
STYLE = re.compile(r"<style>.*?</style>", re.S)
SVG_NS = "{http://www.w3.org/2000/svg}"
# a <use> of an element of another SVG file: <use xlink:href="file.svg#id"
FILE_REF = re.compile(r'(<use\b[^>]*?(?:xlink:)?href=")([^"#]+\.svg)#([^"]+)"')
ROOT_TAG = re.compile(r"<svg\b[^>]*>", re.S)
IDS = re.compile(r'\bid="([^"]+)"')


class Row:
    def __init__(self, output, source, element, width, height, tint):
        self.output, self.source, self.element, self.width, self.height = output, source, element, width, height
        self.tint = tint    # CSS, or None for the drawing's own colours


def read_tints(path=TINTS):
    tints = {}
    for n, cells in tables.rows(path):
        if len(cells) != 2 or cells[0] in tints or "<" in cells[1]:
            raise ValueError(f"{path}:{n}: expected a new tint name and its CSS")
        tints[cells[0]] = cells[1]
    return tints


def read(path=MANIFEST):
    """The manifest's rows; a malformed row, or one naming a source or tint that is
    not there, is an error naming its line."""
    tints = read_tints()
    rows = []
    for n, cells in tables.rows(path):
        if len(cells) not in (4, 5) or not cells[2].isdigit() or not cells[3].isdigit():
            raise ValueError(f"{path}:{n}: expected output, source[#element], width, height[, tint]")
        source, _, element = cells[1].partition("#")
        # sources are files in art/ or its folders, named relative to art/, never paths out of it
        parts = source.split("/")
        if os.path.isabs(source) or "\\" in source or any(p in ("", ".", "..") for p in parts) or \
                not source.endswith(".svg") or not os.path.isfile(os.path.join(ART, source)):
            raise ValueError(f"{path}:{n}: no source {source} in art/")
        tint = None
        if len(cells) == 5:
            if cells[4] not in tints:
                raise ValueError(f"{path}:{n}: no tint {cells[4]} in {TINTS}")
            tint = tints[cells[4]]
        rows.append(Row(cells[0], source, element or None, int(cells[2]), int(cells[3]), tint))
    return rows


OTHER_FILE = re.compile(r'(?:xlink:)?href="([^"#][^"]*)"')


def _only_uses_of_parts(text, source):
    """A drawing shows other drawings only through <use> of one of their elements
    (copied in by with_references): any other reference to a file, and embedded
    data, is an error, as librsvg would draw nothing or a bitmap in its place."""
    other = OTHER_FILE.search(text)
    if other:
        raise ValueError(f"{source}: {other.group(1)[:60]} is not a <use> of an element of a drawing in art/")


CLASS_RULE = re.compile(r"\.([\w-]+)\s*\{([^}]*)\}")
LOCAL_REF = re.compile(r'url\(#([^)]+)\)|href="#([^"]+)"')
ET.register_namespace("", "http://www.w3.org/2000/svg")
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")


def _fragment(text, element, prefix):
    """The element `element` of a drawing and everything it refers to (gradients,
    clip paths, used elements), as SVG text with every id prefixed."""
    root = ET.fromstring(text)
    by_id = {el.get("id"): el for el in root.iter() if el.get("id")}
    if element not in by_id:
        raise KeyError(element)
    parents = {child: parent for parent in root.iter() for child in parent}
    wanted, todo = set(), [element]
    while todo:
        name = todo.pop()
        if name in wanted or name not in by_id:
            continue
        wanted.add(name)
        for el in by_id[name].iter():
            for attr, value in el.attrib.items():
                if attr.endswith("href") and value.startswith("#"):
                    todo.append(value[1:])
                else:
                    todo += [a for a, _ in LOCAL_REF.findall(value) if a]

    def inside_another(el):
        el = parents.get(el)
        while el is not None:
            if el.get("id") in wanted:
                return True
            el = parents.get(el)
        return False
    # the drawing's class rules go with the copy, written on each element, so the
    # copy keeps its colours and does not colour the drawing it is copied into
    rules = {}
    for style in root.iter(SVG_NS + "style"):
        for cls, decls in CLASS_RULE.findall(style.text or ""):
            rules[cls] = rules.get(cls, "") + decls.strip().rstrip(";") + ";"
    tops = [by_id[n] for n in sorted(wanted) if not inside_another(by_id[n])]
    for top in tops:
        for el in top.iter():
            decls = "".join(rules.get(c, "") for c in (el.get("class") or "").split())
            if decls:
                el.set("style", decls + (el.get("style") or ""))
                del el.attrib["class"]
    parts = [ET.tostring(top, encoding="unicode") for top in tops]
    out = "".join(parts)
    out = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', out)
    return LOCAL_REF.sub(lambda m: f"url(#{prefix}{m.group(1)})" if m.group(1) else f'href="#{prefix}{m.group(2)}"', out)


def with_references(text, path, seen=()):
    """The drawing `text` (the file at `path`) with every element it uses from other
    drawings in art/ copied into its <defs> (ids prefixed after the file they
    come from), the references made local. A reference out of art/, to a missing
    file or a missing element, or a drawing that uses itself, is an error."""
    here = os.path.dirname(os.path.abspath(path))
    copies = {}
    for _, ref, element in FILE_REF.findall(text):
        full = os.path.normpath(os.path.join(here, ref))
        if os.path.isabs(ref) or os.path.commonpath([full, ART]) != ART or not os.path.isfile(full):
            raise ValueError(f"{path}: {ref} is not a drawing in art/")
        if full in seen or full == os.path.abspath(path):
            raise ValueError(f"{path}: {ref} uses itself")
        prefix = re.sub(r"[^A-Za-z0-9]", "_", os.path.relpath(full, ART)[:-4]) + "__"
        if (full, element) not in copies:
            with open(full, encoding="utf-8") as f:
                other = with_references(f.read(), full, seen + (os.path.abspath(path),))
            try:
                copies[(full, element)] = (prefix, _fragment(other, element, prefix))
            except KeyError:
                raise ValueError(f"{path}: {ref} has no element {element}") from None
    if not copies:
        return text
    ids = set(IDS.findall(text))
    clash = ids & set(i for _, frag in copies.values() for i in IDS.findall(frag))
    if clash:
        raise ValueError(f"{path}: ids {sorted(clash)[:5]} are used here and copied from another drawing")

    def local(m):
        full = os.path.normpath(os.path.join(here, m.group(2)))
        return f'{m.group(1)}#{copies[(full, m.group(3))][0]}{m.group(3)}"'
    text = FILE_REF.sub(local, text)
    root = ROOT_TAG.search(text)
    tag = root.group(0)
    if "xmlns:xlink" not in tag:
        tag = tag[:4] + ' xmlns:xlink="http://www.w3.org/1999/xlink"' + tag[4:]
    defs = "<defs>" + "".join(frag for _, frag in copies.values()) + "</defs>"
    return text[:root.start()] + tag + defs + text[root.end():]


def frame_of(text, element):
    """(frame, bleed) of an element, each (x, y, width, height), or None when the
    element carries no frame."""
    for el in ET.fromstring(text).iter():
        if el.get("id") != element:
            continue
        boxes = {}
        for child in el:
            if child.tag == SVG_NS + "rect" and child.get("class") in ("frame", "bleed"):
                boxes[child.get("class")] = tuple(float(child.get(k, "0")) for k in ("x", "y", "width", "height"))
        if not boxes:
            return None
        if len(boxes) != 2:
            raise ValueError(f"{element}: a framed element needs both a frame and a bleed rect")
        (fx, fy, fw, fh), (bx, by, bw, bh) = boxes["frame"], boxes["bleed"]
        if bx > fx or by > fy or bx + bw < fx + fw or by + bh < fy + fh or fw <= 0 or fh <= 0:
            raise ValueError(f"{element}: the bleed box must hold the frame")
        return boxes["frame"], boxes["bleed"]
    raise ValueError(f"no element {element}")


def _length(v):
    return f"{v:.4f}".rstrip("0").rstrip(".")


def rasterise(row, out_path):
    source = os.path.join(ART, row.source)
    with open(source, encoding="utf-8") as f:
        text = f.read()
    drawing = with_references(text, source)
    _only_uses_of_parts(drawing, row.source)
    if row.tint is not None:
        if not STYLE.search(drawing):
            raise ValueError(f"{row.source}: a tinted drawing needs a <style> for the tint to replace")
        drawing = STYLE.sub(lambda _: f"<style>{row.tint}</style>", drawing, count=1)
    with tempfile.TemporaryDirectory(prefix="assetgen-svg-") as scratch:
        copy = os.path.join(scratch, os.path.basename(row.source))
        with open(copy, "w", encoding="utf-8") as f:
            f.write(drawing)
        cmd = ["rsvg-convert"]
        frame = frame_of(drawing, row.element) if row.element else None
        if frame:
            (fx, fy, fw, fh), (bx, by, bw, bh) = frame
            kx, ky = row.width / fw, row.height / fh
            cmd += ["--width", _length(bw * kx), "--height", _length(bh * ky),
                    "--page-width", str(row.width), "--page-height", str(row.height),
                    "--left=" + _length((bx - fx) * kx), "--top=" + _length((by - fy) * ky)]
        else:
            cmd += ["--width", str(row.width), "--height", str(row.height)]
        if row.element:
            cmd += ["--export-id", row.element]
        cmd += ["--output", out_path, copy]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if p.returncode != 0 or not os.path.isfile(out_path):
            raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))


def build(out):
    for row in read():
        out.job(row.output, lambda full, r=row: rasterise(r, full))
