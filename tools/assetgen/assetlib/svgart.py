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


def rasterise(row, out_path):
    with tempfile.TemporaryDirectory(prefix="assetgen-svg-") as scratch:
        source = os.path.join(ART, row.source)
        if row.tint is not None:
            with open(source, encoding="utf-8") as f:
                text = f.read()
            if not STYLE.search(text):
                raise ValueError(f"{row.source}: a tinted drawing needs a <style> for the tint to replace")
            source = os.path.join(scratch, os.path.basename(row.source))
            with open(source, "w", encoding="utf-8") as f:
                f.write(STYLE.sub(lambda _: f"<style>{row.tint}</style>", text, count=1))
        cmd = ["rsvg-convert", "--width", str(row.width), "--height", str(row.height)]
        if row.element:
            cmd += ["--export-id", row.element]
        cmd += ["--output", out_path, source]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if p.returncode != 0 or not os.path.isfile(out_path):
            raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))


def build(out):
    for row in read():
        out.job(row.output, lambda full, r=row: rasterise(r, full))
