#!/usr/bin/python3
"""Builds a contact sheet: one thumbnail per stage of a playthrough, in order.

    /usr/bin/python3 tools/contact_sheet.py --level 1 --out docs/contact-level1.png
        runs tests/scripts/level1.txt headless (shots into a temporary folder) and
        lays the shots out; --binary names the game (default build/velvet-rose)
    /usr/bin/python3 tools/contact_sheet.py --shots DIR --out sheet.png
        lays out the PNGs already in DIR (sorted by name)

Each thumbnail is captioned with its stage, taken from the shot's file name
(level1-07-flower-board.png -> "7  flower board"), written with cairo's
simple text calls in the default sans-serif face.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run_playthrough(binary, level, shots_dir):
    script = os.path.join(ROOT, "tests", "scripts", f"level{level}.txt")
    # every level's playthrough starts on the level map
    cmd = [binary, "--headless", "--data", os.path.join(shots_dir, "data"), "--script", script, "--strict",
           "--start", "GamePlaySceneSelection"]
    p = subprocess.run(cmd, cwd=shots_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        sys.exit(f"playthrough failed ({p.returncode}): {p.stderr.decode(errors='replace')}")


def caption_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    m = re.match(r"level\d+-(\d+)-(.*)", stem)
    if not m:
        return stem
    return f"{int(m.group(1))}  {m.group(2).replace('-', ' ')}"


def sheet(shots, out, columns=5, thumb_w=200):
    if not shots:
        sys.exit("no shots")
    first = cairo.ImageSurface.create_from_png(shots[0])
    scale = thumb_w / first.get_width()
    thumb_h = int(round(first.get_height() * scale))
    pad, cap = 14, 26
    rows = (len(shots) + columns - 1) // columns
    w = pad + columns * (thumb_w + pad)
    h = pad + rows * (thumb_h + cap + pad)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.98, 0.94, 0.95)
    ctx.paint()
    for i, path in enumerate(shots):
        img = cairo.ImageSurface.create_from_png(path)
        x = pad + (i % columns) * (thumb_w + pad)
        y = pad + (i // columns) * (thumb_h + cap + pad)
        ctx.save()
        ctx.rectangle(x - 2, y - 2, thumb_w + 4, thumb_h + 4)
        ctx.set_source_rgb(0.72, 0.45, 0.55)
        ctx.fill()
        ctx.translate(x, y)
        ctx.scale(thumb_w / img.get_width(), thumb_h / img.get_height())
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_BEST)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.36, 0.18, 0.28)
        ctx.select_font_face("sans-serif", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(13)
        ctx.move_to(x + 2, y + thumb_h + 18)
        ctx.show_text(caption_of(path))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    surf.write_to_png(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--level", type=int)
    ap.add_argument("--shots")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "velvet-rose"))
    ap.add_argument("--out", required=True)
    ap.add_argument("--columns", type=int, default=5)
    a = ap.parse_args()
    a.binary = os.path.abspath(a.binary)
    if a.shots:
        sheet(sorted(glob.glob(os.path.join(a.shots, "*.png"))), a.out, a.columns)
        return
    if not a.level:
        sys.exit("give --level or --shots")
    with tempfile.TemporaryDirectory(prefix="contact-") as d:
        run_playthrough(a.binary, a.level, d)
        sheet(sorted(glob.glob(os.path.join(d, f"level{a.level}-*.png"))), a.out, a.columns)


if __name__ == "__main__":
    main()
