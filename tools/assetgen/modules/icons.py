"""The game's icon for the desktop: a velvet rose resting on a gold wedding ring,
on a rounded lilac-to-rose tile. Drawn once in a 256-unit square and rendered at
each size the desktop's icon theme asks for ("icons/velvet-rose-N.png"), so every
size is sharp. The window uses "icons/velvet-rose-64.png"; the install puts each
size into the hicolor theme.
"""

import math

from assetlib.draw import P, alpha, canvas, circle, ellipse, fill, linear, mix, radial, rounded_rect, star

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def path(size):
    return f"icons/velvet-rose-{size}.png"


def leaf(ctx, x, y, length, angle):
    """A pointed leaf from (x, y) along `angle` degrees."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    w = length * 0.36
    tip = (x + dx * length, y + dy * length)
    ctx.move_to(x, y)
    ctx.curve_to(x + dx * length * 0.3 + nx * w, y + dy * length * 0.3 + ny * w,
                 x + dx * length * 0.8 + nx * w * 0.5, y + dy * length * 0.8 + ny * w * 0.5, *tip)
    ctx.curve_to(x + dx * length * 0.8 - nx * w * 0.5, y + dy * length * 0.8 - ny * w * 0.5,
                 x + dx * length * 0.3 - nx * w, y + dy * length * 0.3 - ny * w, x, y)
    ctx.close_path()


def icon(size):
    surf, ctx = canvas(size, size)
    ctx.scale(size / 256.0, size / 256.0)
    # the tile
    ctx.new_path()
    rounded_rect(ctx, 10, 10, 236, 236, 54)
    ctx.set_source(linear(0, 10, 0, 246, [(0.0, P.LILAC_LIGHT), (0.6, mix(P.ROSE_LIGHT, P.CREAM, 0.3)),
                                          (1.0, P.ROSE_LIGHT)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*alpha(P.PLUM, 0.9))
    ctx.set_line_width(7)
    ctx.stroke()
    # the ring, seen a little from above
    for width, colour in ((26, alpha(P.PLUM, 0.85)), (18, P.GOLD_DARK), (12, P.GOLD)):
        ctx.new_path()
        ellipse(ctx, 128, 168, 66, 52)
        ctx.set_source_rgba(*colour)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.new_path()
    ctx.arc(128, 168, 58, math.radians(200), math.radians(260))
    ctx.set_source_rgba(*alpha(P.GOLD_LIGHT, 0.9))
    ctx.set_line_width(5)
    ctx.stroke()
    # leaves behind the rose
    for x, y, length, angle in ((112, 112, 62, 160), (144, 112, 62, 20)):
        ctx.new_path()
        leaf(ctx, x, y, length, angle)
        ctx.set_source(linear(x, y, x + 60 * math.cos(math.radians(angle)), y,
                              [(0.0, P.MINT_DARK), (1.0, P.MINT)]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*alpha(P.PLUM, 0.85))
        ctx.set_line_width(5)
        ctx.stroke()
    # the rose: a deep bloom with petals curling in towards its heart
    ctx.new_path()
    circle(ctx, 128, 98, 52)
    ctx.set_source(radial(118, 84, 6, 60, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*alpha(P.PLUM, 0.9))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.set_line_width(5)
    for r, start, end in ((40, 150, 390), (29, 330, 570), (18, 120, 360), (8, 300, 520)):
        ctx.new_path()
        ctx.arc(128, 98, r, math.radians(start), math.radians(end))
        ctx.set_source_rgba(*mix(P.ROSE_DARK, P.PLUM, 0.45))
        ctx.stroke()
    fill(ctx, lambda c: ellipse(c, 108, 78, 12, 7), alpha(P.WHITE, 0.45))
    # a sparkle on the ring
    fill(ctx, lambda c: star(c, 190, 150, 20, 5, n=4, rot=-90), P.WHITE)
    return surf


def build(out):
    for size in SIZES:
        out.write_surface(path(size), icon(size))
