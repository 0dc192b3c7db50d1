#!/usr/bin/python3
"""Draw a layout file at a frame of its timeline, for looking at generated art.

    /usr/bin/python3 tools/assetgen/preview.py scenes/levelUpMenu.csb --frame 80 \\
        --assets assets --out out/levelUp.png [--bg '#88a'] [--at X,Y]

The root is placed at --at (default 0,0) with its anchor; pictures are found with
the game's lookup rule. Particle nodes are shown as small rings. Only the eases
the previews need are exact (linear, step, sine, quad, cubic, back); the others
fall back to linear.
"""

import argparse
import json
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib.output import SEARCH_FOLDERS  # noqa: E402


def resolve(root, name):
    for p in [name] + [f + "/" + name for f in SEARCH_FOLDERS]:
        full = os.path.join(root, p)
        if os.path.isfile(full):
            return full
    return None


def ease(name, t):
    s = 1.70158
    if name == "step":
        return 0.0
    if name == "sineIn":
        return 1 - math.cos(t * math.pi / 2)
    if name == "sineOut":
        return math.sin(t * math.pi / 2)
    if name == "sineInOut":
        return -0.5 * (math.cos(math.pi * t) - 1)
    if name == "quadIn":
        return t * t
    if name == "quadOut":
        return -t * (t - 2)
    if name == "cubicIn":
        return t ** 3
    if name == "cubicOut":
        return (t - 1) ** 3 + 1
    if name == "backIn":
        return t * t * ((s + 1) * t - s)
    if name == "backOut":
        t -= 1
        return t * t * ((s + 1) * t + s) + 1
    return t


def value_at(keys, frame):
    if frame <= keys[0]["frame"]:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= frame < b["frame"]:
            if a["ease"] == "step" or isinstance(a["value"], (bool, str)):
                return a["value"]
            t = ease(a["ease"], (frame - a["frame"]) / float(b["frame"] - a["frame"]))
            va, vb = a["value"], b["value"]
            if isinstance(va, list):
                return [x + (y - x) * t for x, y in zip(va, vb)]
            return va + (vb - va) * t
    return keys[-1]["value"]


PROP = {"position": "pos", "scale": "scale", "rotation": "rotation", "opacity": "opacity",
        "color": "color", "visible": "visible", "picture": "picture"}


def apply_timeline(root, tl, frame):
    nodes = {}

    def walk(n):
        nodes.setdefault(n.get("name", ""), n)
        for c in n.get("children", []):
            walk(c)
    walk(root)
    for t in tl.get("tracks", []):
        n = nodes.get(t["node"])
        if n is not None:
            n[PROP[t["property"]]] = value_at(t["keys"], frame)


def draw(ctx, n, assets, opacity=1.0):
    if not n.get("visible", True):
        return
    img = None
    typ = n.get("type", "node")
    size = n.get("size")
    if typ in ("sprite", "widget"):
        path = resolve(assets, n["picture"])
        if path:
            img = cairo.ImageSurface.create_from_png(path)
            if size is None:
                size = [img.get_width(), img.get_height()]
    size = size or [0, 0]
    anchor = n.get("anchor", [0.5, 0.5] if typ in ("sprite", "widget") else [0, 0])
    sc = n.get("scale", 1)
    sx, sy = (sc, sc) if not isinstance(sc, list) else sc
    x, y = n.get("pos", [0, 0])
    op = opacity * n.get("opacity", 255) / 255.0
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-math.radians(n.get("rotation", 0)))
    if abs(sx) < 1e-6 or abs(sy) < 1e-6:
        ctx.restore()
        return
    ctx.scale(sx, sy)
    ctx.translate(-anchor[0] * size[0], -anchor[1] * size[1])
    if img is not None:
        ctx.save()
        ctx.translate(0, size[1])
        ctx.scale(size[0] / img.get_width(), -size[1] / img.get_height())
        ctx.set_source_surface(img, 0, 0)
        ctx.paint_with_alpha(op)
        ctx.restore()
    if typ == "particle":
        ctx.new_path()
        ctx.arc(0, 0, 8, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.4, 0.9, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    for c in sorted(n.get("children", []), key=lambda c: c.get("z", 0)):
        draw(ctx, c, assets, op)
    ctx.restore()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("layout")
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--frame", type=int, default=0)
    ap.add_argument("--out", required=True)
    ap.add_argument("--bg", default="#9a8fb0")
    ap.add_argument("--at", default="0,0")
    a = ap.parse_args()
    path = resolve(a.assets, a.layout) or a.layout
    doc = json.load(open(path))
    root = doc["root"]
    if "timeline" in doc:
        apply_timeline(root, doc["timeline"], a.frame)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 640, 960)
    ctx = cairo.Context(surf)
    h = a.bg.lstrip("#")
    if len(h) == 3:
        h = "".join(ch * 2 for ch in h)
    ctx.set_source_rgb(*(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)))
    ctx.paint()
    ctx.translate(0, 960)
    ctx.scale(1, -1)
    ax, ay = (float(v) for v in a.at.split(","))
    root = dict(root, pos=[ax, ay])
    draw(ctx, root, a.assets)
    surf.write_to_png(a.out)


if __name__ == "__main__":
    main()
