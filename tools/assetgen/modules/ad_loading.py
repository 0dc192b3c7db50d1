"""The "loading" overlay every activity puts up while its interstitial is asked
for: backdrop, text panel with the publisher's sign and the game's emblem, the
progress strip and its bar, and the sparkle over the emblem.

The overlay is laid out by the game (centred on the screen, strip at 16 % from
the bottom, panel at 63 %); the pictures are sized for a 640 x 960 screen.
"""

import math

from assetlib.draw import (P, alpha, canvas, circle, fill, heart, linear, mix, outlined, radial,
                           rounded_rect, set_color, shadow, star)
from assetlib import people

F = "misc/Adloading/"


def backdrop():
    """Drawn so that the game's second, quarter-turned copy of it joins without a seam:
    one flat colour, a glow round the centre and hearts that look alike either way up."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    set_color(ctx, P.ROSE_LIGHT)
    ctx.fill()
    ctx.new_path()
    circle(ctx, w / 2, h / 2, 520)
    ctx.set_source(radial(w / 2, h / 2, 20, 520, [(0.0, alpha(P.WHITE, 0.55)), (1.0, alpha(P.WHITE, 0.0))]))
    ctx.fill()
    for row in range(-1, 11):
        for col in range(-1, 8):
            x = w / 2 + (col - 3) * 96 + (48 if row % 2 else 0)
            y = h / 2 + (row - 5) * 96
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 12), alpha(P.WHITE, 0.22))
    return surf


def text_panel():
    w, h = 480, 360
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 40), dy=8, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 40),
             linear(0, 0, 0, h, [(0.0, P.WHITE), (1.0, P.CREAM)]), outline=P.ROSE_DARK, width=3)
    ctx.new_path()
    rounded_rect(ctx, 26, 26, w - 52, h - 52, 28)
    set_color(ctx, alpha(P.ROSE_LIGHT, 0.8))
    ctx.set_line_width(3)
    ctx.set_dash([8, 7])
    ctx.stroke()
    ctx.set_dash([])
    return surf


def publisher_sign():
    """The maker's sign: a rose-petal emblem on a small ribbon."""
    w, h = 200, 44
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 10, 3, w - 20, 38, 19), P.LILAC)
    fill(ctx, lambda c: rounded_rect(c, 14, 7, w - 28, 30, 15), P.LILAC_LIGHT)
    cx, cy = w / 2, 22
    for k in range(5):
        a = math.radians(-90 + k * 72)
        fill(ctx, lambda c, a=a: circle(c, cx + 11 * math.cos(a), cy + 11 * math.sin(a), 9), P.ROSE)
    fill(ctx, lambda c: circle(c, cx, cy, 7), P.GOLD)
    for sx in (-1, 1):
        for k in range(3):
            fill(ctx, lambda c, sx=sx, k=k: circle(c, cx + sx * (34 + k * 16), cy, 4 - k), P.LILAC_DARK)
    return surf


def title_emblem():
    """The game's emblem: the couple's faces in a heart, rings and a ribbon."""
    w, h = 380, 170
    surf, ctx = canvas(w, h)
    cx, cy = w / 2, 74
    fill(ctx, lambda c: heart(c, cx, cy + 4, 76), mix(P.ROSE, P.ROSE_DARK, 0.3))
    fill(ctx, lambda c: heart(c, cx, cy + 4, 68), P.ROSE_LIGHT)
    for dx, head in ((-36, people.boy_head((3, 0))), (36, people.girl_head("happy"))):
        ctx.save()
        ctx.translate(cx + dx, cy - 4)
        ctx.scale(0.42, 0.42)
        ctx.set_source_surface(head, -head.get_width() / 2, -head.get_height() / 2)
        ctx.paint()
        ctx.restore()
    # ribbon across the bottom
    def band(c):
        c.new_sub_path()
        c.move_to(cx - 170, 120)
        c.curve_to(cx - 80, 106, cx + 80, 106, cx + 170, 120)
        c.line_to(cx + 170, 160)
        c.curve_to(cx + 80, 146, cx - 80, 146, cx - 170, 160)
        c.close_path()
    outlined(ctx, band, linear(0, 110, 0, 160, [(0.0, P.LILAC), (1.0, P.LILAC_DARK)]),
             outline=mix(P.LILAC_DARK, P.PLUM, 0.4), width=2.5)
    for k in range(7):
        fill(ctx, lambda c, k=k: heart(c, cx - 120 + k * 40, 134, 7), P.CREAM)
    for x in (cx - 150, cx + 150):
        fill(ctx, lambda c, x=x: star(c, x, 56, 14, 5, n=4), P.GOLD)
    return surf


def strip():
    """A frame round the bar: open in the middle, since it is drawn over the bar."""
    w, h = 440, 46
    surf, ctx = canvas(w, h)
    ctx.new_path()
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 19)
    set_color(ctx, alpha(P.PLUM, 0.25))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.new_path()
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 19)
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def bar():
    """The fill: drawn from the left edge as it grows, centred on the strip."""
    w, h = 420, 28
    surf, ctx = canvas(w, h)
    ctx.new_path()
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 12)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, P.ROSE_LIGHT), (0.5, P.ROSE), (1.0, P.ROSE_DARK)]))
    ctx.fill()
    for k in range(14):
        fill(ctx, lambda c, k=k: heart(c, 16 + k * 30, h / 2, 5), alpha(P.WHITE, 0.6))
    return surf


def build(out):
    out.require("Adloading/bg.png", "Adloading/textBg.png", "Adloading/pub.png", "Adloading/title.png",
                "Adloading/strip.png", "Adloading/bar.png", "Adloading/title.plist")
