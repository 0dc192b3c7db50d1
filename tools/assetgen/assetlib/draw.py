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


def polygon(ctx, pts):
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def rounded_polygon(ctx, pts, r):
    """A closed polygon whose corners are rounded with radius r."""
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        # points on the two edges at distance d from the corner
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        d = min(r, l1 / 2.0, l2 / 2.0)
        a = (p1[0] + v1[0] / l1 * d, p1[1] + v1[1] / l1 * d)
        b = (p1[0] + v2[0] / l2 * d, p1[1] + v2[1] / l2 * d)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(p1[0] + (a[0] - p1[0]) * 0.45, p1[1] + (a[1] - p1[1]) * 0.45,
                     p1[0] + (b[0] - p1[0]) * 0.45, p1[1] + (b[1] - p1[1]) * 0.45,
                     b[0], b[1])
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(ctx, cx, cy, r_out, r_in=None, n=5, rot=-90.0, round_r=None):
    r_in = r_out * 0.5 if r_in is None else r_in
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    if round_r:
        rounded_polygon(ctx, pts, round_r)
    else:
        polygon(ctx, pts)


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


def stroked(ctx, path_fn, color, width, outline=P.PLUM, outline_width=3.0, outline_alpha=0.85,
            cap=cairo.LINE_CAP_ROUND):
    """A thick line with a soft outline: outline colour wide, then the colour on top."""
    ctx.save()
    ctx.set_line_cap(cap)
    ctx.new_path()
    path_fn(ctx)
    set_color(ctx, alpha(outline, outline_alpha))
    ctx.set_line_width(width + 2 * outline_width)
    ctx.stroke_preserve()
    set_color(ctx, color)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


def gloss(ctx, cx, cy, rx, ry, a=0.45):
    """A white highlight ellipse that fades downwards."""
    ctx.save()
    ctx.new_path()
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source(linear(cx, cy - ry, cx, cy + ry,
                          [(0.0, (1, 1, 1, a)), (1.0, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.restore()


# ------------------------------------------------------------------- buttons
BUTTON_STYLES = {
    "rose": (P.ROSE_LIGHT, P.ROSE, P.ROSE_DARK),
    "gold": (P.GOLD_LIGHT, P.GOLD, P.GOLD_DARK),
    "lilac": (P.LILAC_LIGHT, P.LILAC, P.LILAC_DARK),
    "mint": (rgb("#d4f3e6"), P.MINT, P.MINT_DARK),
}


def round_button(ctx, cx, cy, r, style="rose"):
    """The round button body: shadow, rim, domed face, inner cream ring, gloss."""
    light, base, dark = BUTTON_STYLES[style]
    shadow(ctx, lambda c: circle(c, cx, cy, r), dy=r * 0.09)
    # rim
    fill(ctx, lambda c: circle(c, cx, cy, r), dark)
    # face
    ctx.new_path()
    circle(ctx, cx, cy - r * 0.03, r * 0.9)
    ctx.set_source(radial(cx, cy - r * 0.35, r * 0.1, r * 1.05,
                          [(0.0, light), (0.55, base), (1.0, mix(base, dark, 0.35))]))
    ctx.fill()
    # inner ring
    ctx.new_path()
    circle(ctx, cx, cy - r * 0.03, r * 0.78)
    set_color(ctx, alpha(P.CREAM, 0.55))
    ctx.set_line_width(max(1.5, r * 0.045))
    ctx.stroke()
    gloss(ctx, cx, cy - r * 0.45, r * 0.55, r * 0.28, 0.5)


def glyph(ctx, parts, color=P.CREAM, outline=P.PLUM, r=48.0, shadow_alpha=0.25,
          outline_alpha=0.75):
    """An icon made of several parts drawn as one: first the shadow of all parts,
    then the outline of all parts, then their colour, so outlines never cross a
    neighbouring part.

    parts: ("fill", path_fn) or ("stroke", path_fn, line_width); a part may carry a
    fourth item, its own colour for the colour pass.
    """
    ow = r * 0.055

    def draw(extra, paint, translate=0.0):
        ctx.save()
        ctx.translate(0, translate)
        for part in parts:
            kind, fn = part[0], part[1]
            ctx.new_path()
            fn(ctx)
            if paint is None:
                c = part[3] if len(part) > 3 and part[3] is not None else color
            else:
                c = paint
            set_color(ctx, c)
            if kind == "fill":
                if extra > 0:
                    ctx.set_line_width(2 * extra)
                    ctx.stroke_preserve()
                ctx.fill()
            else:
                ctx.set_line_width(part[2] + 2 * extra)
                ctx.stroke()
        ctx.restore()

    for extra, c, a, dy in ((ow, P.PLUM, shadow_alpha, r * 0.06), (ow, outline, outline_alpha, 0.0)):
        # drawn opaque in a group and then laid down translucent, so parts that
        # overlap do not darken each other
        ctx.push_group()
        draw(extra, alpha(c, 1.0), translate=dy)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(a)
    draw(0, None)
