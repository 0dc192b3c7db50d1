"""The house-ad popup of the main menu: "mainAdPort.csb" with the house-ad panel,
the new-apps tile, the privacy button and the policy panel.
"""

import math

from assetlib.draw import (P, alpha, canvas, circle, ellipse, fill, glyph, heart, linear, mix,
                           rounded_polygon, rounded_rect, round_button,
                           set_color, shadow, star, BUTTON_STYLES)
from modules.exit_popup import _card, cross_parts, pill, round_icon_button, tick_parts

LAYOUT = "mainAdPort.csb"
DIR = "mainAd/"
AD_W, AD_H = 480, 640
PANEL_W, PANEL_H = 520, 620


def _outline(style):
    return mix(BUTTON_STYLES[style][2], P.PLUM, 0.55)


# ------------------------------------------------------------------ pictures
def ad_placeholder():
    """Shown only if the ad panel comes in without its picture: a gift with sparkles."""
    w, h = AD_W, AD_H
    surf, ctx = canvas(w, h)
    ctx.new_path()
    rounded_rect(ctx, 0, 0, w, h, 34)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, P.LILAC_LIGHT), (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    cx, cy = w / 2.0, h / 2.0 + 20
    bw, bh = 210, 170
    shadow(ctx, lambda c: rounded_rect(c, cx - bw / 2, cy - bh / 2 + 30, bw, bh, 16), dy=8)
    fill(ctx, lambda c: rounded_rect(c, cx - bw / 2, cy - bh / 2 + 30, bw, bh, 16), P.ROSE)
    fill(ctx, lambda c: rounded_rect(c, cx - bw / 2 - 14, cy - bh / 2, bw + 28, 56, 14), P.ROSE_DARK)
    fill(ctx, lambda c: rounded_rect(c, cx - 20, cy - bh / 2, 40, bh + 30, 6), P.GOLD)
    for side in (-1, 1):
        ctx.new_path()
        ellipse(ctx, cx + side * 42, cy - bh / 2 - 26, 44, 26)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(14)
        ctx.stroke()
    for (x, y, r) in ((110, 150, 16), (370, 130, 20), (90, 470, 12), (400, 500, 14), (240, 90, 10)):
        fill(ctx, lambda c, x=x, y=y, r=r: star(c, x, y, r, r * 0.32, n=4, rot=-90), P.GOLD)
    return surf


def new_apps_default():
    """The tile's cell before the thumb picture arrives: four little app squares."""
    s = 120
    surf, ctx = canvas(s, s)
    ctx.new_path()
    rounded_rect(ctx, 0, 0, s, s, 22)
    ctx.set_source(linear(0, 0, 0, s, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]))
    ctx.fill()
    for i, col in enumerate((P.ROSE, P.GOLD, P.MINT, P.ROSE_LIGHT)):
        x = 14 + (i % 2) * 50
        y = 14 + (i // 2) * 50
        fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 42, 42, 10), col)
    return surf


def new_apps_frame():
    """The tile's decoration: a gold frame with a star badge on top and a heart."""
    w, h = 150, 172
    surf, ctx = canvas(w, h)
    # the game puts this at (60.22, 67.58) in the 120 x 120 tile: its centre
    # sits 7.6 above the tile's, so the frame's window is offset to match
    fx, fy = (w - 120) / 2.0, (h - 120) / 2.0 + 7.6
    ctx.new_path()
    rounded_rect(ctx, fx - 8, fy - 8, 136, 136, 24)
    set_color(ctx, mix(P.GOLD_DARK, P.PLUM, 0.35))
    ctx.set_line_width(9)
    ctx.stroke_preserve()
    set_color(ctx, P.GOLD)
    ctx.set_line_width(5)
    ctx.stroke()
    # the badge: a rose star with a cream sparkle
    bx, by = w / 2.0, 18
    shadow(ctx, lambda c: star(c, bx, by, 18, 9, n=8, round_r=2), dy=2, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    star(ctx, bx, by, 18, 9, n=8, round_r=2)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    set_color(ctx, P.ROSE)
    ctx.fill()
    fill(ctx, lambda c: star(c, bx, by, 8, 2.6, n=4, rot=-90), P.CREAM)
    fill(ctx, lambda c: heart(c, w - 16, h - 16, 10), P.ROSE)
    return surf


def shield_parts(cx, cy, s=1.0, body=None):
    def shield(c):
        c.new_sub_path()
        c.move_to(cx, cy - 24 * s)
        c.curve_to(cx + 10 * s, cy - 18 * s, cx + 18 * s, cy - 17 * s, cx + 22 * s, cy - 17 * s)
        c.curve_to(cx + 23 * s, cy + 2 * s, cx + 16 * s, cy + 18 * s, cx, cy + 26 * s)
        c.curve_to(cx - 16 * s, cy + 18 * s, cx - 23 * s, cy + 2 * s, cx - 22 * s, cy - 17 * s)
        c.curve_to(cx - 18 * s, cy - 17 * s, cx - 10 * s, cy - 18 * s, cx, cy - 24 * s)
        c.close_path()

    def shackle(c):
        c.new_sub_path()
        c.arc(cx, cy - 1 * s, 6.5 * s, math.pi, 2 * math.pi)

    def lock(c):
        rounded_rect(c, cx - 9.5 * s, cy - 1 * s, 19 * s, 15 * s, 3 * s)

    return [("fill", shield, None, body), ("stroke", shackle, 4 * s, P.LILAC_DARK),
            ("fill", lock, None, P.GOLD)]


def privacy_button(size=92):
    surf, ctx = canvas(size, size)
    r = size * 0.44
    cx, cy = size / 2.0, size / 2.0 - size * 0.02
    round_button(ctx, cx, cy, r, "lilac")
    glyph(ctx, shield_parts(cx, cy + 1, r / 42.0), color=P.CREAM, outline=_outline("lilac"), r=r)
    return surf


def globe_parts(cx, cy, s=1.0):
    def ball(c):
        circle(c, cx, cy, 17 * s)

    def lines(c):
        c.new_sub_path()
        c.save()
        c.translate(cx, cy)
        c.scale(7 * s, 17 * s)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.move_to(cx - 17 * s, cy)
        c.line_to(cx + 17 * s, cy)

    return [("fill", ball), ("stroke", lines, 3 * s, P.LILAC_DARK)]


def link_button(w=270, h=90):
    """Opens the privacy page: a lilac pill with a globe and an arrow out of it."""
    surf, ctx = canvas(w, h + 8)
    pill(ctx, 4, 2, w - 8, h, "lilac")
    out = _outline("lilac")
    cy = h / 2.0 + 1
    glyph(ctx, globe_parts(w / 2.0 - 38, cy, 1.15), color=P.CREAM, outline=out, r=34)
    pts = [(-16, -7), (6, -7), (6, -18), (26, 0), (6, 18), (6, 7), (-16, 7)]
    ax = w / 2.0 + 36
    glyph(ctx, [("fill", lambda c: rounded_polygon(c, [(ax + x, cy + y) for x, y in pts], 3.5))],
          color=P.CREAM, outline=out, r=34)
    return surf


def ok_button(w=210, h=90):
    surf, ctx = canvas(w, h + 8)
    pill(ctx, 4, 2, w - 8, h, "mint")
    glyph(ctx, tick_parts(w / 2.0, h / 2.0 + 1, 1.05), color=P.CREAM, outline=_outline("mint"), r=34)
    return surf


def policy_panel():
    """The policy card: a big shield with a lock over the page it protects."""
    w, h = PANEL_W, PANEL_H
    surf, ctx = canvas(w, h)
    _card(ctx, 6, 6, w - 12, h - 16)
    cx = w / 2.0
    # the page behind the shield
    px, py, pw, ph = cx - 92, 66, 184, 220
    shadow(ctx, lambda c: rounded_rect(c, px, py, pw, ph, 14), dy=5, color=alpha(P.PLUM, 0.2))
    ctx.new_path()
    rounded_rect(ctx, px, py, pw, ph, 14)
    set_color(ctx, alpha(P.LILAC, 0.9))
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    set_color(ctx, P.WHITE)
    ctx.fill()
    for i in range(6):
        ww = pw - 40 - (30 if i % 3 == 2 else 0)
        fill(ctx, lambda c, i=i, ww=ww: rounded_rect(c, px + 20, py + 24 + i * 30, ww, 10, 5),
             alpha(P.LILAC, 0.55))
    # the shield in front, bottom right of the page
    sx, sy, ss = cx + 70, 240, 2.6
    shadow(ctx, lambda c: circle(c, sx, sy + 6, 60), dy=4, color=alpha(P.PLUM, 0.12))
    glyph(ctx, shield_parts(sx, sy, ss, body=P.ROSE), color=P.CREAM,
          outline=mix(P.ROSE_DARK, P.PLUM, 0.4), r=42 * ss)
    fill(ctx, lambda c: heart(c, sx, sy - 36, 9), P.CREAM)
    # shelf behind the two buttons
    ctx.new_path()
    rounded_rect(ctx, 46, h - 300, w - 92, 250, 40)
    set_color(ctx, alpha(P.LILAC_LIGHT, 0.7))
    ctx.fill()
    for (x, y, r) in ((70, 90, 8), (w - 66, 120, 7), (84, 300, 6)):
        fill(ctx, lambda c, x=x, y=y, r=r: star(c, x, y, r, r * 0.32, n=4, rot=-90), P.GOLD)
    return surf


def build(out):
    out.require(LAYOUT)
