"""The level-complete popup: board, stars, level digits, star particles, the
layout "levelUpMenu.csb" and the sound "congratulation.mp3".
"""

import math

from assetlib import voices
from assetlib.draw import (P, alpha, canvas, circle, fill, heart, linear, mix, polygon,
                           radial, rounded_polygon, rounded_rect, set_color, shadow, star)
from assetlib.sound import Score

BOARD_W, BOARD_H = 480, 560
BOARD = "levelUpMenu/board.png"
STAR = "levelUpMenu/star.png"
NUMBER_Y = 298.0     # picture coordinates (y down) of the rosette centre


# --------------------------------------------------------------------- board
def board():
    w, h = BOARD_W, BOARD_H
    surf, ctx = canvas(w, h)
    fx, fy, fw, fh = 14, 36, w - 28, h - 52       # frame rectangle

    shadow(ctx, lambda c: rounded_rect(c, fx, fy, fw, fh, 48), dy=9,
           color=alpha(P.PLUM, 0.3))
    # rose frame with a soft outline
    ctx.new_path()
    rounded_rect(ctx, fx, fy, fw, fh, 48)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, fy, 0, fy + fh, [(0.0, P.ROSE_LIGHT), (0.35, P.ROSE),
                                              (1.0, mix(P.ROSE, P.ROSE_DARK, 0.45))]))
    ctx.fill()
    # gold trim
    ctx.new_path()
    rounded_rect(ctx, fx + 11, fy + 11, fw - 22, fh - 22, 38)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(5)
    ctx.stroke()
    # cream panel
    px, py, pw, ph = fx + 22, fy + 22, fw - 44, fh - 44
    ctx.new_path()
    rounded_rect(ctx, px, py, pw, ph, 30)
    ctx.set_source(linear(0, py, 0, py + ph, [(0.0, P.CREAM), (1.0, mix(P.CREAM, P.CREAM_DARK, 0.7))]))
    ctx.fill_preserve()
    set_color(ctx, alpha(P.ROSE_DARK, 0.35))
    ctx.set_line_width(2)
    ctx.stroke()
    # lace: a dotted line just inside the panel
    inset = 11
    lx, ly, lw, lh, lr = px + inset, py + inset, pw - 2 * inset, ph - 2 * inset, 22
    per = 2 * (lw + lh - 4 * lr) + 2 * math.pi * lr
    n = int(per // 17)
    for i in range(n):
        x, y = _rounded_rect_point(lx, ly, lw, lh, lr, per * i / n)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 2.4), alpha(P.LILAC, 0.8))

    # rosette behind the number
    cx, cy = w / 2.0, NUMBER_Y
    _rosette(ctx, cx, cy, 92)
    # shelf behind the buttons
    ctx.new_path()
    rounded_rect(ctx, 52, 406, w - 104, 110, 48)
    set_color(ctx, alpha(P.LILAC_LIGHT, 0.85))
    ctx.fill_preserve()
    set_color(ctx, alpha(P.LILAC, 0.7))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # little hearts and sparkles on the panel
    for (x, y, s, c) in ((78, 100, 9, P.ROSE), (402, 100, 9, P.ROSE), (84, 330, 7, P.LILAC),
                         (396, 330, 7, P.LILAC), (70, 250, 5, P.GOLD), (410, 250, 5, P.GOLD)):
        fill(ctx, lambda cc, x=x, y=y, s=s: heart(cc, x, y, s), alpha(c, 0.75))
    for (x, y, s) in ((120, 205, 7), (360, 205, 7), (104, 380, 5), (376, 380, 5)):
        fill(ctx, lambda cc, x=x, y=y, s=s: star(cc, x, y, s, s * 0.35, n=4, rot=-90),
             alpha(P.GOLD, 0.9))

    _ribbon(ctx, w / 2.0, 34)
    return surf


def _rounded_rect_point(x, y, w, h, r, d):
    """The point at distance d along a rounded rectangle's edge, clockwise from
    the top-left end of the top side."""
    segs = [("line", (x + r, y), (x + w - r, y)),
            ("arc", (x + w - r, y + r), -math.pi / 2),
            ("line", (x + w, y + r), (x + w, y + h - r)),
            ("arc", (x + w - r, y + h - r), 0.0),
            ("line", (x + w - r, y + h), (x + r, y + h)),
            ("arc", (x + r, y + h - r), math.pi / 2),
            ("line", (x, y + h - r), (x, y + r)),
            ("arc", (x + r, y + r), math.pi)]
    while True:
        for kind, a, b in segs:
            if kind == "line":
                length = math.hypot(b[0] - a[0], b[1] - a[1])
                if d <= length:
                    t = d / length
                    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            else:
                length = math.pi / 2 * r
                if d <= length:
                    ang = b + d / r
                    return a[0] + r * math.cos(ang), a[1] + r * math.sin(ang)
            d -= length


def _rosette(ctx, cx, cy, r):
    # scalloped edge
    def scallops(c):
        n = 18
        c.new_sub_path()
        for i in range(n):
            a = 2 * math.pi * i / n
            c.arc(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a), r * 0.17,
                  a - math.pi / 2, a + math.pi / 2)
        c.close_path()
    shadow(ctx, scallops, dy=4, color=alpha(P.PLUM, 0.15))
    ctx.new_path()
    scallops(ctx)
    set_color(ctx, P.LILAC)
    ctx.fill()
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.86)
    ctx.set_source(radial(cx, cy - r * 0.3, r * 0.1, r, [(0.0, P.CREAM), (1.0, P.LILAC_LIGHT)]))
    ctx.fill_preserve()
    set_color(ctx, P.GOLD)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.76)
    set_color(ctx, alpha(P.LILAC, 0.6))
    ctx.set_line_width(1.5)
    ctx.set_dash([4, 5])
    ctx.stroke()
    ctx.set_dash([])


def _ribbon(ctx, cx, cy):
    """A banner across the top edge of the frame, with a heart in the middle."""
    hw, hh = 150, 28
    dark = mix(P.LILAC_DARK, P.PLUM, 0.35)
    # tails behind
    for side in (-1, 1):
        x0 = cx + side * (hw - 20)
        x1 = cx + side * (hw + 42)
        pts = [(x0, cy - hh + 14), (x1, cy - hh + 14), (x1 - side * 16, cy + 8),
               (x1, cy + hh + 14), (x0, cy + hh + 14)]
        shadow(ctx, lambda c, pts=pts: polygon(c, pts), dy=4, color=alpha(P.PLUM, 0.2))
        ctx.new_path()
        rounded_polygon(ctx, pts, 4)
        set_color(ctx, dark)
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        set_color(ctx, mix(P.LILAC, P.LILAC_DARK, 0.45))
        ctx.fill()
    # front band, gently curved
    def band(c):
        c.new_sub_path()
        c.move_to(cx - hw, cy - hh)
        c.curve_to(cx - hw / 2, cy - hh - 10, cx + hw / 2, cy - hh - 10, cx + hw, cy - hh)
        c.line_to(cx + hw, cy + hh)
        c.curve_to(cx + hw / 2, cy + hh - 10, cx - hw / 2, cy + hh - 10, cx - hw, cy + hh)
        c.close_path()
    shadow(ctx, band, dy=5, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    band(ctx)
    set_color(ctx, dark)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, cy - hh, 0, cy + hh, [(0.0, P.LILAC_LIGHT), (0.5, P.LILAC),
                                                   (1.0, mix(P.LILAC, P.LILAC_DARK, 0.3))]))
    ctx.fill()
    # stitching
    ctx.new_path()
    ctx.move_to(cx - hw + 10, cy - hh + 7)
    ctx.curve_to(cx - hw / 2, cy - hh - 3, cx + hw / 2, cy - hh - 3, cx + hw - 10, cy - hh + 7)
    ctx.move_to(cx - hw + 10, cy + hh - 7)
    ctx.curve_to(cx - hw / 2, cy + hh - 17, cx + hw / 2, cy + hh - 17, cx + hw - 10, cy + hh - 7)
    set_color(ctx, alpha(P.CREAM, 0.8))
    ctx.set_line_width(2)
    ctx.set_dash([5, 4])
    ctx.stroke()
    ctx.set_dash([])
    # heart with two small ones beside it
    for dx, s in ((0, 17), (-50, 9), (50, 9)):
        hx, hy = cx + dx, cy - 5 + (0 if dx == 0 else 2)
        shadow(ctx, lambda c, hx=hx, hy=hy, s=s: heart(c, hx, hy, s), dy=2,
               color=alpha(P.PLUM, 0.25))
        ctx.new_path()
        heart(ctx, hx, hy, s)
        set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, hy - s, 0, hy + s, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]))
        ctx.fill()


# ---------------------------------------------------------------------- star
def star_picture(size=100):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ro, ri = size * 0.44, size * 0.22

    def shape(cc):
        star(cc, c, c + 2, ro, ri, round_r=size * 0.06)
    shadow(ctx, shape, dy=4, color=alpha(P.PLUM, 0.3))
    ctx.new_path()
    shape(ctx)
    set_color(ctx, mix(P.GOLD_DARK, P.PLUM, 0.35))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source(radial(c, c - size * 0.15, size * 0.05, ro * 1.1,
                          [(0.0, P.GOLD_LIGHT), (0.55, P.GOLD), (1.0, mix(P.GOLD, P.GOLD_DARK, 0.6))]))
    ctx.fill()
    # inner bevel star and a shine
    ctx.new_path()
    star(ctx, c, c + 3, ro * 0.58, ri * 0.6, round_r=size * 0.03)
    set_color(ctx, alpha(P.GOLD_LIGHT, 0.55))
    ctx.fill()
    fill(ctx, lambda cc: _shine(cc, c - size * 0.13, c - size * 0.12, size * 0.07), alpha(P.WHITE, 0.85))
    return surf


def _shine(ctx, x, y, s):
    star(ctx, x, y, s, s * 0.3, n=4, rot=-90)


# -------------------------------------------------------------------- digits
# Digits are drawn as thick round-capped strokes along centre lines given in a
# 64 x 100 box (y down); the stroke is STROKE wide, so centre lines stay 11
# units inside the box. "1" is narrower.
STROKE = 22.0
ADVANCE = {"1": 44}


def _digit_path(ctx, d):
    if d == "0":
        ctx.save()
        ctx.translate(32, 50)
        ctx.scale(21, 39)
        ctx.new_sub_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.close_path()
        ctx.restore()
    elif d == "1":
        ctx.move_to(10, 26)
        ctx.line_to(27, 11)
        ctx.line_to(27, 89)
    elif d == "2":
        ctx.new_sub_path()
        ctx.arc(32, 32, 21, math.pi * 1.02, math.pi * 2.12)
        ctx.curve_to(48, 52, 20, 70, 11, 89)
        ctx.line_to(54, 89)
    elif d == "3":
        ctx.new_sub_path()
        ctx.arc(31, 30, 19, math.pi * 1.12, math.pi * 2.5)
        ctx.arc(31, 69, 20, -math.pi * 0.5, math.pi * 0.88)
    elif d == "4":
        ctx.move_to(43, 89)
        ctx.line_to(43, 11)
        ctx.line_to(11, 65)
        ctx.line_to(55, 65)
    elif d == "5":
        ctx.move_to(51, 11)
        ctx.line_to(19, 11)
        ctx.line_to(16, 45)
        ctx.arc(32, 64, 23, -math.pi * 0.72, math.pi * 0.8)
    elif d == "6":
        ctx.move_to(49, 14)
        ctx.curve_to(30, 6, 11, 24, 11, 66)
        ctx.arc_negative(32, 66, 21, math.pi, -math.pi)
    elif d == "7":
        ctx.move_to(11, 11)
        ctx.line_to(53, 11)
        ctx.curve_to(40, 35, 30, 60, 26, 89)
    elif d == "8":
        ctx.new_sub_path()
        ctx.arc(32, 30, 17.5, 0, 2 * math.pi)
        ctx.close_path()
        ctx.new_sub_path()
        ctx.arc(32, 69, 20.5, 0, 2 * math.pi)
        ctx.close_path()
    elif d == "9":
        ctx.new_sub_path()
        ctx.arc(32, 34, 21, 0, 2 * math.pi)
        ctx.curve_to(53, 62, 44, 86, 15, 87)
    else:
        raise ValueError(d)


def number_picture(text, k=1.2):
    """A big friendly number: gold strokes, a dark outline, a cream sticker edge."""
    gap = 6.0
    widths = [ADVANCE.get(ch, 64) for ch in text]
    ow = 5.0 / k        # outline, in box units
    halo = 4.0 / k      # cream edge
    margin = 16
    gw = sum(widths) + gap * (len(text) - 1)
    W = int(math.ceil(gw * k + 2 * margin))
    H = int(math.ceil(100 * k + 2 * margin))
    surf, ctx = canvas(W, H)

    def paths(cc):
        x = 0.0
        for ch, wd in zip(text, widths):
            cc.save()
            cc.translate(x, 0)
            _digit_path(cc, ch)
            cc.restore()
            x += wd + gap

    ctx.translate(margin, margin)
    ctx.scale(k, k)

    def layer(width, color, dx=0.0, dy=0.0, source=None):
        ctx.save()
        ctx.translate(dx, dy)
        ctx.new_path()
        paths(ctx)
        if source is not None:
            ctx.set_source(source)
        else:
            set_color(ctx, color)
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.restore()

    def grouped(width, color, a, dx=0.0, dy=0.0):
        ctx.push_group()
        layer(width, alpha(color, 1.0), dx, dy)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(a)

    outer = STROKE + 2 * (ow + halo)
    grouped(outer, P.PLUM, 0.3, dy=4.0 / k)                          # shadow
    layer(outer, P.CREAM)                                           # sticker edge
    layer(STROKE + 2 * ow, mix(P.GOLD_DARK, P.PLUM, 0.45))          # outline
    layer(STROKE, None, source=linear(0, 0, 0, 100, [(0.0, P.GOLD_LIGHT), (0.45, P.GOLD),
                                                      (1.0, mix(P.GOLD, P.GOLD_DARK, 0.55))]))
    grouped(STROKE * 0.28, P.WHITE, 0.55, dx=-STROKE * 0.16, dy=-STROKE * 0.16)  # shine
    return surf


# ---------------------------------------------------------------------- sound
def fanfare(work):
    """A bright fanfare; the table's "Congratulations!" starts as it rings out."""
    s = Score()
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        s.note(i * 0.1, "pluck", n, 1.0, 0.55)
    s.chord(0.42, "bell", ("C6", "E6", "G6"), 1.8, 0.45, strum=0.015)
    s.chord(0.42, "pad", ("C4", "G4", "E5"), 2.2, 0.2)
    for i, n in enumerate(("G7", "C8", "E7", "G7", "C8", "E8")):
        s.note(0.55 + i * 0.08, "musicbox", n, 0.4, 0.18)
    return s.render(work, work.tmp("jingle"), tail=0.6,
                    effects=["reverb", "40", "50", "80", "gain", "-n", "-2"])


voices.BACKINGS["fanfare"] = fanfare


def build(out):
    out.require("levelUpMenu.csb", "congratulation.mp3",
                *[f"levelupNumebrs/{n}.png" for n in range(1, 11)])
