"""Flat vector drawing on cairo: the palette, paths for common shapes, and the
house style (soft outlines, shadows drawn as shapes, round buttons).

Coordinates are cairo's: pixels from the top left of the picture, y down.
"""

import math
import os
import xml.etree.ElementTree as ET

import cairo


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    """Blend two colours, t = 0 gives c1."""
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def alpha(c, a):
    return (c[0], c[1], c[2], a)


PALETTE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))),
                       "art", "palette.svg")


def _swatch_colour(fill, opacity):
    """A swatch's fill: "#rrggbb" or "rgb(r%,g%,b%)", with its fill-opacity."""
    if fill.startswith("rgb("):
        r, g, b = (float(v.strip().rstrip("%")) / 100.0 for v in fill[4:-1].split(","))
        return (r, g, b, opacity)
    return rgb(fill, opacity)


def _palette(path=PALETTE):
    swatches = {}
    for el in ET.parse(path).getroot().iter("{http://www.w3.org/2000/svg}rect"):
        swatches[el.get("id")] = _swatch_colour(el.get("fill"), float(el.get("fill-opacity", "1")))
    return swatches


class P:
    """The palette, read from art/palette.svg: each hue has a light, base and dark
    tone; PLUM is the outline colour."""
    locals().update(_palette())


# ------------------------------------------------------------------ surfaces
def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def set_color(ctx, c):
    ctx.set_source_rgba(*c)


# --------------------------------------------------------------------- paths
def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def capsule(ctx, x1, y1, x2, y2, r):
    """A stadium shape around the segment (x1, y1)-(x2, y2)."""
    a = math.atan2(y2 - y1, x2 - x1)
    ctx.new_sub_path()
    ctx.arc(x2, y2, r, a - math.pi / 2, a + math.pi / 2)
    ctx.arc(x1, y1, r, a + math.pi / 2, a + 3 * math.pi / 2)
    ctx.close_path()


def heart(ctx, cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + 0.95 * s)
    ctx.curve_to(cx - 0.35 * s, cy + 0.6 * s, cx - 1.05 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx, cy - 0.5 * s)
    ctx.curve_to(cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx + 1.05 * s, cy + 0.15 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.95 * s)
    ctx.close_path()


# ------------------------------------------------------------------- painting
def fill(ctx, path_fn, color):
    ctx.new_path()
    path_fn(ctx)
    set_color(ctx, color)
    ctx.fill()


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def shadow(ctx, path_fn, dx=0.0, dy=4.0, color=P.SHADOW, grow=0.0):
    """A drop shadow drawn as a shape: the silhouette offset down, flat and soft-edged.

    The soft edge is a few widening translucent strokes of the same path.
    """
    ctx.save()
    ctx.translate(dx, dy)
    ctx.new_path()
    path_fn(ctx)
    steps = 3
    for i in range(steps, 0, -1):
        set_color(ctx, alpha(color, color[3] * 0.22))
        ctx.set_line_width(grow * 2 + i * 2.2)
        ctx.stroke_preserve()
    set_color(ctx, color)
    ctx.fill()
    ctx.restore()


def outlined(ctx, path_fn, paint, outline=P.PLUM, width=3.0, outline_alpha=0.85):
    """Fill a shape and give it a soft outline (drawn outside the fill)."""
    ctx.new_path()
    path_fn(ctx)
    set_color(ctx, alpha(outline, outline_alpha))
    ctx.set_line_width(width * 2)
    ctx.stroke_preserve()
    if isinstance(paint, tuple):
        set_color(ctx, paint)
    else:
        ctx.set_source(paint)
    ctx.fill()
