"""The exit popup: "exitMenu.csb" (yes and no) and "exitMenuPort.csb" (with two
promoted-app tiles and a rate button), their panels and buttons.
"""

import math

from assetlib.draw import (P, alpha, canvas, circle, fill, gloss, glyph, heart, linear, mix,
                           polygon, radial, rounded_polygon, rounded_rect, round_button,
                           set_color, shadow, star, BUTTON_STYLES)

PLAIN = "exitMenu.csb"
PROMO = "exitMenuPort.csb"
DIR = "exitMenu/"

PLAIN_W, PLAIN_H = 480, 430
PROMO_W, PROMO_H = 540, 760
BUTTON = 124            # yes / no picture size


# ------------------------------------------------------------------ buttons
def _outline(style):
    return mix(BUTTON_STYLES[style][2], P.PLUM, 0.55)


def tick_parts(cx, cy, s=1.0):
    def tick(c):
        c.move_to(cx - 20 * s, cy + 1 * s)
        c.line_to(cx - 6 * s, cy + 15 * s)
        c.line_to(cx + 21 * s, cy - 14 * s)
    return [("stroke", tick, 11 * s)]


def cross_parts(cx, cy, s=1.0):
    def cross(c):
        d = 15 * s
        c.move_to(cx - d, cy - d)
        c.line_to(cx + d, cy + d)
        c.move_to(cx + d, cy - d)
        c.line_to(cx - d, cy + d)
    return [("stroke", cross, 10 * s)]


def round_icon_button(size, style, parts_fn):
    surf, ctx = canvas(size, size)
    r = size * 0.44
    cx, cy = size / 2.0, size / 2.0 - size * 0.02
    round_button(ctx, cx, cy, r, style)
    glyph(ctx, parts_fn(cx, cy, r / 42.0), color=P.CREAM, outline=_outline(style), r=r)
    return surf


def pill(ctx, x, y, w, h, style):
    """A pill-shaped button body in the round buttons' style."""
    light, base, dark = BUTTON_STYLES[style]
    r = h / 2.0
    shadow(ctx, lambda c: rounded_rect(c, x, y, w, h, r), dy=h * 0.08)
    fill(ctx, lambda c: rounded_rect(c, x, y, w, h, r), dark)
    ctx.new_path()
    rounded_rect(ctx, x + h * 0.07, y + h * 0.05, w - h * 0.14, h * 0.84, r * 0.9)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, light), (0.5, base), (1.0, mix(base, dark, 0.35))]))
    ctx.fill()
    ctx.new_path()
    rounded_rect(ctx, x + h * 0.16, y + h * 0.13, w - h * 0.32, h * 0.66, r * 0.7)
    set_color(ctx, alpha(P.CREAM, 0.5))
    ctx.set_line_width(max(1.5, h * 0.035))
    ctx.stroke()
    gloss(ctx, x + w / 2.0, y + h * 0.28, w * 0.36, h * 0.16, 0.5)


def rate_button(w=300, h=96):
    surf, ctx = canvas(w, h + 8)
    pill(ctx, 4, 2, w - 8, h, "gold")
    out = _outline("gold")
    cy = h / 2.0 + 1
    for i in range(5):
        x = w / 2.0 + (i - 2) * 50
        rr = 19 if i == 2 else 16
        glyph(ctx, [("fill", lambda c, x=x, rr=rr: star(c, x, cy, rr, rr * 0.48, round_r=2.5))],
              color=P.CREAM if i < 4 else P.GOLD_LIGHT, outline=out, r=34)
    return surf


# -------------------------------------------------------------------- panels
def _card(ctx, x, y, w, h):
    """The rose card with a gold trim and a cream inside, as the other popups."""
    shadow(ctx, lambda c: rounded_rect(c, x, y, w, h, 44), dy=9, color=alpha(P.PLUM, 0.3))
    ctx.new_path()
    rounded_rect(ctx, x, y, w, h, 44)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, P.ROSE_LIGHT), (0.4, P.ROSE),
                                           (1.0, mix(P.ROSE, P.ROSE_DARK, 0.45))]))
    ctx.fill()
    ctx.new_path()
    rounded_rect(ctx, x + 10, y + 10, w - 20, h - 20, 36)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(4.5)
    ctx.stroke()
    px, py, pw, ph = x + 20, y + 20, w - 40, h - 40
    ctx.new_path()
    rounded_rect(ctx, px, py, pw, ph, 28)
    ctx.set_source(linear(0, py, 0, py + ph, [(0.0, P.CREAM), (1.0, mix(P.CREAM, P.CREAM_DARK, 0.7))]))
    ctx.fill()
    # dotted lace inside the cream
    n = int((pw + ph) * 2 / 18)
    for i in range(n):
        t = i / n
        per = 2 * (pw - 24) + 2 * (ph - 24)
        d = t * per
        ix, iy, iw, ih = px + 12, py + 12, pw - 24, ph - 24
        if d < iw:
            qx, qy = ix + d, iy
        elif d < iw + ih:
            qx, qy = ix + iw, iy + d - iw
        elif d < 2 * iw + ih:
            qx, qy = ix + iw - (d - iw - ih), iy + ih
        else:
            qx, qy = ix, iy + ih - (d - 2 * iw - ih)
        fill(ctx, lambda c, qx=qx, qy=qy: circle(c, qx, qy, 2.1), alpha(P.LILAC, 0.55))
    return px, py, pw, ph


def door_picture(ctx, cx, cy, s=1.0):
    """An arched rose door standing ajar with an arrow stepping out of it, and a
    question mark above: "leave the game?"."""
    dw, dh = 92 * s, 128 * s
    x0, y0 = cx - dw / 2.0 - 26 * s, cy - dh / 2.0

    def frame(c):
        c.new_sub_path()
        c.move_to(x0, y0 + dh)
        c.line_to(x0, y0 + dw / 2.0)
        c.arc(x0 + dw / 2.0, y0 + dw / 2.0, dw / 2.0, math.pi, 2 * math.pi)
        c.line_to(x0 + dw, y0 + dh)
        c.close_path()
    shadow(ctx, frame, dy=4 * s, color=alpha(P.PLUM, 0.2))
    ctx.new_path()
    frame(ctx)
    set_color(ctx, mix(P.LILAC_DARK, P.PLUM, 0.4))
    ctx.set_line_width(5 * s)
    ctx.stroke_preserve()
    set_color(ctx, mix(P.PLUM, P.LILAC_DARK, 0.35))     # the dark doorway
    ctx.fill()
    # the door leaf, swung open (a narrower quadrilateral on the hinge side)
    leaf = [(x0 + 4 * s, y0 + dw / 2.0 - 10 * s), (x0 + dw * 0.52, y0 + dw * 0.18),
            (x0 + dw * 0.52, y0 + dh + 8 * s), (x0 + 4 * s, y0 + dh)]
    ctx.new_path()
    rounded_polygon(ctx, leaf, 5 * s)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.35))
    ctx.set_line_width(4 * s)
    ctx.stroke_preserve()
    ctx.set_source(linear(x0, 0, x0 + dw * 0.5, 0, [(0.0, P.ROSE), (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    fill(ctx, lambda c: heart(c, x0 + dw * 0.28, y0 + dh * 0.42, 9 * s), P.CREAM)
    fill(ctx, lambda c: circle(c, x0 + dw * 0.44, y0 + dh * 0.68, 4 * s), P.GOLD)
    # the arrow leaving through the doorway
    ax, ay = x0 + dw * 0.62, y0 + dh * 0.62
    pts = [(-16, -9), (14, -9), (14, -22), (40, 0), (14, 22), (14, 9), (-16, 9)]
    glyph(ctx, [("fill", lambda c: rounded_polygon(c, [(ax + px * s, ay + py * s) for px, py in pts],
                                                    4 * s))],
          color=P.GOLD_LIGHT, outline=mix(P.GOLD_DARK, P.PLUM, 0.5), r=40 * s)
    # question mark in a bubble at the top right
    bx, by, br = cx + 62 * s, cy - 44 * s, 34 * s
    shadow(ctx, lambda c: circle(c, bx, by, br), dy=3 * s, color=alpha(P.PLUM, 0.2))
    ctx.new_path()
    circle(ctx, bx, by, br)
    set_color(ctx, P.LILAC_DARK)
    ctx.set_line_width(4 * s)
    ctx.stroke_preserve()
    ctx.set_source(radial(bx, by - br * 0.4, br * 0.1, br, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]))
    ctx.fill()
    ctx.new_path()
    polygon(ctx, [(bx - br * 0.55, by + br * 0.7), (bx - br * 0.95, by + br * 1.15),
                  (bx - br * 0.1, by + br * 0.92)])
    set_color(ctx, P.LILAC)
    ctx.fill()

    def qmark(c):
        c.new_sub_path()
        c.arc(bx, by - 7 * s, 11 * s, math.pi * 1.05, math.pi * 2.3)
        c.curve_to(bx + 4 * s, by + 2 * s, bx, by + 3 * s, bx, by + 9 * s)

    def dot(c):
        circle(c, bx, by + 19 * s, 4.2 * s)
    glyph(ctx, [("stroke", qmark, 7 * s), ("fill", dot)], color=P.CREAM,
          outline=mix(P.LILAC_DARK, P.PLUM, 0.5), r=34 * s)
    # a few sparkles
    for (x, y, r) in ((cx - 104 * s, cy - 50 * s, 7), (cx + 104 * s, cy + 30 * s, 6),
                      (cx + 18 * s, cy - 78 * s, 5)):
        fill(ctx, lambda c, x=x, y=y, r=r: star(c, x, y, r * s, r * 0.32 * s, n=4, rot=-90),
             alpha(P.GOLD, 0.95))


def plain_panel():
    w, h = PLAIN_W, PLAIN_H
    surf, ctx = canvas(w, h)
    _card(ctx, 6, 6, w - 12, h - 16)
    door_picture(ctx, w / 2.0, 150, 1.0)
    # a soft shelf behind the two buttons
    ctx.new_path()
    rounded_rect(ctx, 50, h - 162, w - 100, 118, 56)
    set_color(ctx, alpha(P.LILAC_LIGHT, 0.75))
    ctx.fill()
    return surf


def promo_panel():
    w, h = PROMO_W, PROMO_H
    surf, ctx = canvas(w, h)
    _card(ctx, 6, 6, w - 12, h - 16)
    door_picture(ctx, w / 2.0, 102, 0.84)
    # the tiles' tray
    ctx.new_path()
    rounded_rect(ctx, 34, 196, w - 68, 244, 30)
    set_color(ctx, alpha(P.ROSE_LIGHT, 0.5))
    ctx.fill_preserve()
    set_color(ctx, alpha(P.ROSE, 0.45))
    ctx.set_line_width(2)
    ctx.stroke()
    for x in (70, w - 70):
        fill(ctx, lambda c, x=x: heart(c, x, 214, 7), alpha(P.ROSE, 0.8))
    ctx.new_path()
    rounded_rect(ctx, 50, h - 160, w - 100, 118, 56)
    set_color(ctx, alpha(P.LILAC_LIGHT, 0.75))
    ctx.fill()
    return surf


def tile_placeholder(size=200):
    """What a tile shows before the exit picture is put on it: four app squares."""
    surf, ctx = canvas(size, size)
    ctx.new_path()
    rounded_rect(ctx, 4, 4, size - 8, size - 8, 28)
    ctx.set_source(linear(0, 0, 0, size, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]))
    ctx.fill()
    cols = (P.ROSE, P.GOLD, P.MINT, P.ROSE_LIGHT)
    q = (size - 8) / 2.0
    for i, c in enumerate(cols):
        x = 4 + (i % 2) * q + q * 0.18
        y = 4 + (i // 2) * q + q * 0.18
        fill(ctx, lambda cc, x=x, y=y: rounded_rect(cc, x, y, q * 0.64, q * 0.64, 14), c)
        fill(ctx, lambda cc, x=x, y=y: heart(cc, x + q * 0.32, y + q * 0.33, q * 0.14),
             alpha(P.CREAM, 0.9))
    return surf


def tile_frame(size=224):
    """A gold frame laid over a tile's edge (the picture shows through)."""
    surf, ctx = canvas(size, size)
    ctx.new_path()
    rounded_rect(ctx, 7, 7, size - 14, size - 14, 26)
    set_color(ctx, mix(P.GOLD_DARK, P.PLUM, 0.35))
    ctx.set_line_width(10)
    ctx.stroke_preserve()
    set_color(ctx, P.GOLD)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.new_path()
    rounded_rect(ctx, 12, 12, size - 24, size - 24, 22)
    set_color(ctx, alpha(P.GOLD_LIGHT, 0.9))
    ctx.set_line_width(1.5)
    ctx.stroke()
    for (x, y) in ((16, 16), (size - 16, 16), (16, size - 16), (size - 16, size - 16)):
        fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 8), P.ROSE)
    return surf


def build(out):
    out.require(PLAIN, PROMO)
