"""Pictures drawn as SVG sources in art/, rasterised by librsvg's rsvg-convert as
art/manifest.tsv says.

Each manifest row: the output picture, its source (an SVG file in art/ or one of
its folders, named relative to art/, or "file#id" for one element of it, the
picture then framed on that element), the width and the height in pixels, and
optionally a tint: a name from art/tints.tsv, whose CSS replaces the drawing's own
<style> (so one drawing gives every colour of a set of variations).
"""

import os
import re
import subprocess
import tempfile

from assetlib import tables

ART = os.path.join(tables.ROOT, "art")
MANIFEST = os.path.join(ART, "manifest.tsv")
TINTS = os.path.join(ART, "tints.tsv")
STYLE = re.compile(r"<style>.*?</style>", re.S)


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


HREF = re.compile(r'((?:xlink:)?href=")([^"]*)(")')


def _referenced_from_art(text, source):
    """The drawing's text with its references to other art/ files (`<use>`, `<image>`)
    named from art/ itself. A reference that leaves art/, embeds data, or names a file
    or element that is not there is an error: librsvg would draw nothing in its place."""
    here = os.path.dirname(source)

    def rebase(m):
        href = m.group(2)
        if href.startswith("#"):
            return m.group(0)
        path, _, element = href.partition("#")
        target = os.path.normpath(os.path.join(here, path)).replace(os.sep, "/")
        full = os.path.join(ART, target)
        if not path or ":" in path or os.path.isabs(path) or target.startswith("../") or not os.path.isfile(full):
            raise ValueError(f"{source}: {href[:60]} is no file in art/")
        if element:
            with open(full, encoding="utf-8") as f:
                if f'id="{element}"' not in f.read():
                    raise ValueError(f"{source}: {target} has no element {element}")
        return m.group(1) + target + ("#" + element if element else "") + m.group(3)
    return HREF.sub(rebase, text)


def rasterise(row, out_path):
    source = os.path.join(ART, row.source)
    with open(source, encoding="utf-8") as f:
        text = f.read()
    drawing = _referenced_from_art(text, row.source)
    if row.tint is not None:
        if not STYLE.search(drawing):
            raise ValueError(f"{row.source}: a tinted drawing needs a <style> for the tint to replace")
        drawing = STYLE.sub(lambda _: f"<style>{row.tint}</style>", drawing, count=1)
    copy = None
    if drawing != text:
        # librsvg loads referenced files only from the drawing's folder and below, so a
        # changed drawing is rendered from a copy in art/ itself
        fd, copy = tempfile.mkstemp(dir=ART, prefix=".render-", suffix=".svg")
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(drawing)
    try:
        cmd = ["rsvg-convert", "--width", str(row.width), "--height", str(row.height)]
        if row.element:
            cmd += ["--export-id", row.element]
        cmd += ["--output", out_path, copy or source]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if p.returncode != 0 or not os.path.isfile(out_path):
            raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))
    finally:
        if copy:
            os.remove(copy)


def build(out):
    for row in read():
        out.job(row.output, lambda full, r=row: rasterise(r, full))
