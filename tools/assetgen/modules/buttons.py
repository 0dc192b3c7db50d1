"""Buttons and overlays shared by every screen: home, next, refresh, capture,
save, the music switch, the hint hand and the black banner strip.

All buttons are 96 x 96 round buttons with a cream icon; they live in misc/ so
the bare names ("home.png") resolve through the search folders.
"""

import math

from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, glyph, heart,
                           linear, mix, polygon, rounded_polygon, rounded_rect, round_button,
                           set_color, shadow, BUTTON_STYLES)

SIZE = 96
R = 42.0
CX, CY = SIZE / 2.0, SIZE / 2.0 - 2.0


def _outline(style):
    return mix(BUTTON_STYLES[style][2], P.PLUM, 0.55)


def _button(style, parts):
    surf, ctx = canvas(SIZE, SIZE)
    round_button(ctx, CX, CY, R, style)
    glyph(ctx, parts, color=P.CREAM, outline=_outline(style), r=R)
    return surf, ctx


# ----------------------------------------------------------------- the icons
def house_parts(cx, cy, s=1.0, door=P.ROSE_DARK):
    def roof(c):
        rounded_polygon(c, [(cx - 27 * s, cy - 1 * s), (cx, cy - 25 * s), (cx + 27 * s, cy - 1 * s)],
                        4 * s)

    def chimney(c):
        rounded_rect(c, cx + 10 * s, cy - 24 * s, 8 * s, 16 * s, 2 * s)

    def body(c):
        rounded_rect(c, cx - 18 * s, cy - 8 * s, 36 * s, 30 * s, 4 * s)

    def door_path(c):
        c.new_sub_path()
        c.move_to(cx - 6 * s, cy + 22 * s)
        c.line_to(cx - 6 * s, cy + 9 * s)
        c.arc(cx, cy + 9 * s, 6 * s, math.pi, 2 * math.pi)
        c.line_to(cx + 6 * s, cy + 22 * s)
        c.close_path()

    def window(c):
        heart(c, cx, cy - 8 * s, 4.2 * s)

    return [("fill", chimney), ("fill", body), ("fill", roof), ("fill", door_path, None, door),
            ("fill", window, None, P.ROSE)]


def arrow_parts(cx, cy, s=1.0):
    pts = [(-21, -8), (1, -8), (1, -21), (24, 0), (1, 21), (1, 8), (-21, 8)]
    return [("fill", lambda c: rounded_polygon(c, [(cx + x * s, cy + y * s) for x, y in pts], 4 * s))]


def refresh_parts(cx, cy, s=1.0):
    r = 17 * s
    a0, a1 = math.radians(-50), math.radians(215)

    def arc(c):
        c.new_sub_path()
        c.arc(cx, cy, r, a0, a1)

    # arrow head at the start of the arc, pointing along the clockwise-reversed direction
    hx, hy = cx + r * math.cos(a0), cy + r * math.sin(a0)
    tx, ty = -math.sin(a0), math.cos(a0)      # tangent (clockwise)
    nx, ny = math.cos(a0), math.sin(a0)       # outward normal
    tip = (hx - tx * 13 * s, hy - ty * 13 * s)
    b1 = (hx + nx * 11 * s + tx * 2 * s, hy + ny * 11 * s + ty * 2 * s)
    b2 = (hx - nx * 11 * s + tx * 2 * s, hy - ny * 11 * s + ty * 2 * s)
    return [("stroke", arc, 8 * s), ("fill", lambda c: rounded_polygon(c, [tip, b1, b2], 2.5 * s))]


def camera_parts(cx, cy, s=1.0, lens=P.LILAC_DARK):
    def body(c):
        rounded_rect(c, cx - 25 * s, cy - 12 * s, 50 * s, 34 * s, 8 * s)

    def top(c):
        rounded_rect(c, cx - 11 * s, cy - 20 * s, 22 * s, 12 * s, 4 * s)

    def lens_ring(c):
        circle(c, cx, cy + 5 * s, 11 * s)

    def lens_glass(c):
        circle(c, cx, cy + 5 * s, 6.5 * s)

    def glint(c):
        circle(c, cx - 2.5 * s, cy + 2.5 * s, 2.2 * s)

    def flash(c):
        rounded_rect(c, cx + 12 * s, cy - 8 * s, 8 * s, 5 * s, 2 * s)

    return [("fill", top), ("fill", body), ("fill", lens_ring, None, lens),
            ("fill", lens_glass, None, P.LILAC_LIGHT), ("fill", glint, None, P.WHITE),
            ("fill", flash, None, P.GOLD)]


def save_parts(cx, cy, s=1.0):
    def arrow(c):
        pts = [(-6, -23), (6, -23), (6, -5), (15, -5), (0, 10), (-15, -5), (-6, -5)]
        rounded_polygon(c, [(cx + x * s, cy + y * s) for x, y in pts], 3 * s)

    def tray(c):
        c.new_sub_path()
        c.move_to(cx - 21 * s, cy + 5 * s)
        c.line_to(cx - 21 * s, cy + 19 * s)
        c.line_to(cx + 21 * s, cy + 19 * s)
        c.line_to(cx + 21 * s, cy + 5 * s)

    return [("stroke", tray, 7 * s), ("fill", arrow)]


def speaker_parts(cx, cy, on, s=1.0):
    ox = cx - 9 * s

    def box(c):
        rounded_rect(c, ox - 14 * s, cy - 8 * s, 12 * s, 16 * s, 3 * s)

    def cone(c):
        rounded_polygon(c, [(ox - 5 * s, cy - 8 * s), (ox + 8 * s, cy - 19 * s),
                            (ox + 8 * s, cy + 19 * s), (ox - 5 * s, cy + 8 * s)], 3 * s)

    parts = [("fill", box), ("fill", cone)]
    if on:
        for rr in (10, 19):
            def wave(c, rr=rr):
                c.new_sub_path()
                c.arc(ox + 8 * s, cy, rr * s, math.radians(-42), math.radians(42))
            parts.append(("stroke", wave, 5 * s))
    else:
        x0, x1 = ox + 15 * s, ox + 31 * s

        def cross(c):
            c.move_to(x0, cy - 8 * s)
            c.line_to(x1, cy + 8 * s)
            c.move_to(x1, cy - 8 * s)
            c.line_to(x0, cy + 8 * s)
        parts.append(("stroke", cross, 5.5 * s, P.ROSE_LIGHT))
    return parts


# ----------------------------------------------------------------- hint hand
def hand(w=90, h=110):
    """A pointing hand, index finger up, with a frilled cuff. The fingertip is
    near the top centre so the hand points at whatever it is placed on."""
    surf, ctx = canvas(w, h)
    s = w / 90.0

    def finger(c):
        capsule(c, 40 * s, 13 * s, 40 * s, 56 * s, 9.5 * s)

    def palm(c):
        rounded_rect(c, 26 * s, 44 * s, 46 * s, 44 * s, 15 * s)

    def knuckles(c):
        for i, y in enumerate((52, 64, 76)):
            capsule(c, 52 * s, y * s, (68 - i * 1.5) * s, y * s, 7 * s)

    def thumb(c):
        capsule(c, 25 * s, 74 * s, 38 * s, 58 * s, 7.5 * s)

    def wrist(c):
        rounded_rect(c, 30 * s, 80 * s, 38 * s, 14 * s, 5 * s)

    def cuff(c):
        rounded_rect(c, 24 * s, 88 * s, 50 * s, 18 * s, 7 * s)

    def silhouette(c):
        for fn in (finger, palm, knuckles, thumb, wrist, cuff):
            fn(c)

    line = P.SKIN_LINE
    shadow(ctx, silhouette, dx=3 * s, dy=3 * s, color=alpha(P.PLUM, 0.22))
    # outline of the whole hand, then the skin parts
    ctx.push_group()
    ctx.new_path()
    silhouette(ctx)
    set_color(ctx, line)
    ctx.set_line_width(5 * s)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.9)

    skin = linear(0, 10 * s, 0, 90 * s, [(0.0, P.SKIN), (1.0, mix(P.SKIN, P.SKIN_SHADE, 0.6))])
    for fn in (wrist, palm, finger):
        ctx.new_path()
        fn(ctx)
        ctx.set_source(skin)
        ctx.fill()
    # curled fingers: each with its own soft line so they read as separate
    for fn in (knuckles, thumb):
        ctx.new_path()
        fn(ctx)
        set_color(ctx, alpha(line, 0.55))
        ctx.set_line_width(2.2 * s)
        ctx.stroke_preserve()
        ctx.set_source(skin)
        ctx.fill()
    # fingernail and highlights
    fill(ctx, lambda c: ellipse(c, 40 * s, 13 * s, 5 * s, 4.5 * s), mix(P.SKIN, P.ROSE_LIGHT, 0.6))
    fill(ctx, lambda c: ellipse(c, 36.5 * s, 28 * s, 2.2 * s, 8 * s), alpha(P.WHITE, 0.45))
    fill(ctx, lambda c: ellipse(c, 34 * s, 58 * s, 3 * s, 6 * s), alpha(P.WHITE, 0.3))
    # cuff: rose band with a cream frill and a little heart
    ctx.new_path()
    cuff(ctx)
    ctx.set_source(linear(0, 88 * s, 0, 106 * s, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]))
    ctx.fill()
    for i in range(6):
        fill(ctx, lambda c, i=i: circle(c, (29 + i * 8) * s, 89 * s, 3.6 * s), P.CREAM)
    fill(ctx, lambda c: heart(c, 49 * s, 98 * s, 4.2 * s), P.CREAM)
    return surf


def black():
    surf, ctx = canvas(66, 96)
    ctx.set_source_rgba(0, 0, 0, 1)
    ctx.paint()
    return surf


def build(out):
    out.require("home.png", "next_btn.png", "capture.png", "save.png", "soundOn.png",
                "soundOff.png", "hand-XS.png", "black.png")
