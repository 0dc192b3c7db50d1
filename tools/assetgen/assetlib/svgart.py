"""Pictures drawn as SVG sources in art/, rasterised by librsvg's rsvg-convert as
art/manifest.tsv says.

Each manifest row: the output picture, its source (an SVG file in art/, or
"file#id" for one element of it, the picture then framed on that element), the
width and the height in pixels.
"""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
ART = os.path.join(ROOT, "art")
MANIFEST = os.path.join(ART, "manifest.tsv")


class Row:
    def __init__(self, output, source, element, width, height):
        self.output, self.source, self.element, self.width, self.height = output, source, element, width, height


def read(path=MANIFEST):
    """The manifest's rows; a malformed row, or one naming a source that is not
    there, is an error naming its line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            raw = raw.rstrip("\n")
            if not raw or raw.startswith("#"):
                continue
            cells = raw.split("\t")
            if len(cells) != 4 or not cells[2].isdigit() or not cells[3].isdigit():
                raise ValueError(f"{path}:{n}: expected output, source[#element], width, height")
            source, _, element = cells[1].partition("#")
            # sources are plain names of files in art/, never paths out of it
            if os.path.basename(source) != source or not source.endswith(".svg") or \
                    not os.path.isfile(os.path.join(ART, source)):
                raise ValueError(f"{path}:{n}: no source {source} in art/")
            rows.append(Row(cells[0], source, element or None, int(cells[2]), int(cells[3])))
    return rows


def rasterise(row, out_path):
    cmd = ["rsvg-convert", "--width", str(row.width), "--height", str(row.height)]
    if row.element:
        cmd += ["--export-id", row.element]
    cmd += ["--output", out_path, os.path.join(ART, row.source)]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0 or not os.path.isfile(out_path):
        raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))


def build(out):
    for row in read():
        out.job(row.output, lambda full, r=row: rasterise(r, full))
