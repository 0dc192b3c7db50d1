"""The level map: the town layout "Selection/selection.csb", the timelines of its
animated parts, the level signs, the sparkle "particles/successSparkle_small.plist",
the bride's excited lines "sounds/ex_0.mp3" / "sounds/ex_1.mp3", and the camera
shutter "sounds/camera.mp3" of the photo screen.
"""

import math

from assetlib import sound
from assetlib.draw import (P, alpha, canvas, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, rounded_polygon, rounded_rect,
                           set_color, shadow, star, stroked)
from assetlib.sound import Score
from modules import buttons, frame_sounds
from modules.level_up import ADVANCE as DIGIT_ADVANCE
from modules.level_up import STROKE as DIGIT_STROKE
from modules.level_up import _digit_path

DIR = "Selection/"
LAYOUT = DIR + "selection.csb"
SPARKLE = "particles/successSparkle_small.plist"

W, H = 640, 960
HOUSE_W, HOUSE_H = 150, 165
CHAPEL_W, CHAPEL_H = 176, 205
SIGN = 96

SKY_TOP = rgb("#bfe3f5")
SKY_LOW = rgb("#fdeef2")
GRASS = rgb("#bfe8b5")
GRASS_DARK = rgb("#93d08f")
WATER = rgb("#8fd3ef")
WATER_DARK = rgb("#5fb4dc")
PATH = rgb("#f8e6c8")
PATH_EDGE = rgb("#e0c398")
WOOD = rgb("#c98b5a")
WOOD_DARK = rgb("#8f5a37")
LEAF = rgb("#7fcf8a")
LEAF_DARK = rgb("#4f9d67")
LEAF_LIGHT = rgb("#b8ecb0")

# Houses in level order: (x, base y, walls, roof, roof kind)
HOUSES = [
    (215, 60, rgb("#fbd0da"), rgb("#b9466a"), "gable"),     # 1 proposal
    (425, 60, rgb("#e4d8f6"), rgb("#6f8fd6"), "gable"),     # 2 invitations
    (520, 235, rgb("#c8f0e0"), rgb("#3f9c8a"), "awning"),   # 3 cleaning
    (320, 235, rgb("#ffe0c8"), rgb("#e59a3c"), "gable"),    # 4 decoration
    (120, 235, rgb("#d2f1f6"), rgb("#9f86d6"), "dome"),     # 5 spa
    (120, 480, rgb("#fde1ea"), rgb("#ee7f98"), "awning"),   # 6 make-up
    (320, 480, rgb("#fff6ea"), rgb("#d9637f"), "gable"),    # 7 dress
    (520, 480, rgb("#ffeeb0"), rgb("#a86b43"), "gable"),    # 8 tailor
    (470, 660, rgb("#eadcfa"), rgb("#7a5fb0"), "dome"),     # 9 accessories
    (190, 660, rgb("#ffffff"), rgb("#f0c35a"), "chapel"),   # 10 wedding
]
# Sign rims, one per level
RIMS = [P.ROSE, rgb("#8ea6e6"), P.MINT_DARK, P.GOLD, P.LILAC, P.ROSE, rgb("#e07b95"),
        rgb("#c98b5a"), P.LILAC_DARK, P.GOLD]
RIVER_Y = (405, 465)
STREETS = [45, 220, 462, 645]


def Y(y):
    """Design y (up) -> picture y (down) on the full-screen ground."""
    return H - y


# =================================================================== ground
def _path_polyline():
    s1, s2, s3, s4 = STREETS
    return [(130, s1), (600, s1), (600, s2), (60, s2), (60, s3), (590, s3), (590, s4), (190, s4)]


def ground():
    surf, ctx = canvas(W, H)
    # sky
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(linear(0, 0, 0, Y(760), [(0.0, SKY_TOP), (1.0, SKY_LOW)]))
    ctx.fill()
    # sun glow
    ctx.new_path()
    circle(ctx, 560, Y(905), 90)
    ctx.set_source(radial(560, Y(905), 0, 90, [(0.0, alpha(P.GOLD_LIGHT, 0.95)), (0.35, alpha(P.GOLD_LIGHT, 0.6)),
                                                (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, 560, Y(905), 30), rgb("#fff1b8"))

    # far hills, then the near hill the chapel stands on
    def hills(c, base, amp, phase, n):
        c.new_path()
        c.move_to(0, H)
        c.line_to(0, Y(base))
        for i in range(0, W + 1, 8):
            c.line_to(i, Y(base + amp * math.sin(i / W * math.pi * n + phase)))
        c.line_to(W, H)
        c.close_path()

    hills(ctx, 815, 22, 0.6, 3)
    set_color(ctx, rgb("#cfe6d8"))
    ctx.fill()
    hills(ctx, 790, 28, 2.2, 2)
    set_color(ctx, rgb("#b5dfc2"))
    ctx.fill()
    # meadow
    hills(ctx, 770, 14, 1.0, 1.5)
    ctx.set_source(linear(0, Y(780), 0, H, [(0.0, mix(GRASS, P.WHITE, 0.15)), (0.5, GRASS),
                                            (1.0, mix(GRASS, GRASS_DARK, 0.4))]))
    ctx.fill()

    # river with sandy banks
    y0, y1 = RIVER_Y

    def river(c, grow=0.0):
        c.new_path()
        c.move_to(-10, Y(y1 + grow))
        for i in range(0, W + 11, 8):
            c.line_to(i, Y(y1 + grow + 5 * math.sin(i / 90.0)))
        for i in range(W + 10, -11, -8):
            c.line_to(i, Y(y0 - grow + 5 * math.sin(i / 80.0 + 1.3)))
        c.close_path()

    river(ctx, 7)
    set_color(ctx, rgb("#f3dfb3"))
    ctx.fill()
    river(ctx)
    ctx.set_source(linear(0, Y(y1), 0, Y(y0), [(0.0, WATER), (1.0, mix(WATER, WATER_DARK, 0.45))]))
    ctx.fill()
    ctx.set_line_width(2.5)
    set_color(ctx, alpha(P.WHITE, 0.7))
    for x, y in ((40, 448), (150, 430), (260, 452), (380, 425), (470, 447), (590, 432), (330, 440)):
        ctx.new_path()
        ctx.move_to(x - 14, Y(y))
        ctx.curve_to(x - 7, Y(y + 4), x + 7, Y(y + 4), x + 14, Y(y))
        ctx.stroke()

    # the path: sandy edge, then the path, then stepping stones
    pts = _path_polyline()

    def path(c):
        c.new_path()
        c.move_to(pts[0][0], Y(pts[0][1]))
        for x, y in pts[1:]:
            c.line_to(x, Y(y))

    ctx.set_line_join(1)  # round
    path(ctx)
    set_color(ctx, PATH_EDGE)
    ctx.set_line_width(34)
    ctx.stroke()
    path(ctx)
    set_color(ctx, PATH)
    ctx.set_line_width(26)
    ctx.stroke()
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        length = math.hypot(xb - xa, yb - ya)
        for k in range(int(length // 26)):
            t = (k + 0.5) * 26 / length
            x, y = xa + (xb - xa) * t, ya + (yb - ya) * t
            fill(ctx, lambda c, x=x, y=y, k=k: ellipse(c, x + (k % 3 - 1) * 4, Y(y) + (k % 2) * 3, 6, 4),
                 alpha(PATH_EDGE, 0.55))

    # the bridge where the path crosses the river
    bx = 60
    ctx.new_path()
    rounded_rect(ctx, bx - 24, Y(y1 + 14), 48, (y1 - y0) + 28, 6)
    set_color(ctx, WOOD_DARK)
    ctx.fill()
    for k in range(7):
        yy = y0 - 8 + k * (y1 - y0 + 16) / 6.0
        fill(ctx, lambda c, yy=yy: rounded_rect(c, bx - 22, Y(yy) - 5, 44, 9, 3), WOOD)
    for side in (-1, 1):
        stroked(ctx, lambda c, side=side: (c.move_to(bx + side * 25, Y(y1 + 12)), c.line_to(bx + side * 25, Y(y0 - 12))),
                mix(WOOD, P.CREAM, 0.3), 5, outline=WOOD_DARK, outline_width=1.5)

    # flowers and bushes on the grass (fixed places, no randomness)
    dots = [(30, 150), (95, 175), (560, 150), (610, 185), (300, 150), (25, 330), (610, 330),
            (270, 330), (470, 330), (20, 560), (615, 560), (210, 585), (420, 600), (40, 700),
            (330, 720), (620, 740), (100, 760), (520, 770), (385, 120), (150, 390), (500, 385),
            (260, 385)]
    colours = [P.ROSE, P.GOLD, P.LILAC, P.WHITE, rgb("#ffb38a")]
    for i, (x, y) in enumerate(dots):
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, Y(y) + 6, 16, 8), alpha(GRASS_DARK, 0.6))
        for j in range(3):
            fx = x - 8 + j * 8
            fy = Y(y) + (j % 2) * 3
            fill(ctx, lambda c, fx=fx, fy=fy: circle(c, fx, fy, 3.6), colours[(i + j) % len(colours)])
            fill(ctx, lambda c, fx=fx, fy=fy: circle(c, fx, fy, 1.3), P.GOLD_LIGHT)
    return surf


# =================================================================== houses
def _window(ctx, x, y, w, h, lit=False):
    """An arched window with a cream frame and a flower box, top left at (x, y)."""
    def shape(c):
        c.new_sub_path()
        c.move_to(x, y + h)
        c.line_to(x, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 2 * math.pi)
        c.line_to(x + w, y + h)
        c.close_path()

    outlined(ctx, shape, P.CREAM, outline=P.PLUM, width=1.6, outline_alpha=0.55)
    ix, iy, iw, ih = x + 3, y + 3, w - 6, h - 5
    ctx.new_path()
    ctx.new_sub_path()
    ctx.move_to(ix, iy + ih)
    ctx.line_to(ix, iy + iw / 2)
    ctx.arc(ix + iw / 2, iy + iw / 2, iw / 2, math.pi, 2 * math.pi)
    ctx.line_to(ix + iw, iy + ih)
    ctx.close_path()
    glass = P.GOLD_LIGHT if lit else rgb("#a9dcf2")
    ctx.set_source(linear(0, iy, 0, iy + ih, [(0.0, mix(glass, P.WHITE, 0.35)), (1.0, glass)]))
    ctx.fill()
    stroked(ctx, lambda c: (c.move_to(x + w / 2, y + 4), c.line_to(x + w / 2, y + h - 2)), P.CREAM, 2,
            outline=P.PLUM, outline_width=0.5, outline_alpha=0.3)
    # flower box
    fill(ctx, lambda c: rounded_rect(c, x - 3, y + h - 2, w + 6, 6, 2), WOOD)
    for k in range(3):
        fill(ctx, lambda c, k=k: circle(c, x + 2 + k * (w - 4) / 2.0, y + h - 4, 3),
             (P.ROSE, P.GOLD, P.ROSE_LIGHT)[k])


def _door(ctx, cx, bottom, w, h, colour):
    def shape(c):
        c.new_sub_path()
        c.move_to(cx - w / 2, bottom)
        c.line_to(cx - w / 2, bottom - h + w / 2)
        c.arc(cx, bottom - h + w / 2, w / 2, math.pi, 2 * math.pi)
        c.line_to(cx + w / 2, bottom)
        c.close_path()

    outlined(ctx, shape, linear(0, bottom - h, 0, bottom, [(0.0, mix(colour, P.WHITE, 0.2)), (1.0, colour)]),
             outline=P.PLUM, width=1.8, outline_alpha=0.6)
    fill(ctx, lambda c: circle(c, cx + w * 0.28, bottom - h * 0.42, 2.2), P.GOLD)
    fill(ctx, lambda c: heart(c, cx, bottom - h + w * 0.55, w * 0.16), alpha(P.CREAM, 0.8))
    fill(ctx, lambda c: rounded_rect(c, cx - w / 2 - 5, bottom - 3, w + 10, 5, 2), PATH_EDGE)


def house(walls, roof, kind, w=HOUSE_W, h=HOUSE_H):
    """A house standing on the bottom edge of a w x h picture."""
    surf, ctx = canvas(w, h)
    m = 10                        # side margin for the roof's overhang
    body_top = 62 if kind != "dome" else 70
    bx, bw = m + 4, w - 2 * (m + 4)
    wall_dark = mix(walls, P.PLUM, 0.12)

    def body(c):
        rounded_rect(c, bx, body_top, bw, h - body_top - 2, 6)

    shadow(ctx, lambda c: ellipse(c, w / 2, h - 4, w / 2 - 6, 5), dy=0, color=alpha(P.PLUM, 0.18))
    outlined(ctx, body, linear(0, body_top, 0, h, [(0.0, walls), (1.0, wall_dark)]), width=2.2,
             outline_alpha=0.7)
    # corner boards
    for x in (bx + 3, bx + bw - 9):
        fill(ctx, lambda c, x=x: rounded_rect(c, x, body_top + 4, 6, h - body_top - 10, 3), alpha(P.WHITE, 0.45))

    if kind == "gable":
        def roof_path(c):
            rounded_polygon(c, [(m - 4, body_top + 6), (w / 2, 8), (w - m + 4, body_top + 6)], 6)

        # chimney behind the roof
        outlined(ctx, lambda c: rounded_rect(c, w * 0.68, 16, 16, 36, 3), mix(roof, P.PLUM, 0.25), width=2)
        outlined(ctx, roof_path, linear(0, 8, 0, body_top, [(0.0, mix(roof, P.WHITE, 0.2)), (1.0, roof)]),
                 width=2.4, outline_alpha=0.8)
        # shingles
        ctx.save()
        ctx.new_path()
        roof_path(ctx)
        ctx.clip()
        set_color(ctx, alpha(mix(roof, P.PLUM, 0.35), 0.35))
        ctx.set_line_width(2)
        for yy in range(22, body_top + 6, 11):
            ctx.new_path()
            for xx in range(0, w + 12, 12):
                ctx.arc(xx + (6 if (yy // 11) % 2 else 0), yy, 6, 0, math.pi)
                ctx.new_sub_path()
            ctx.stroke()
        ctx.restore()
        gloss(ctx, w * 0.38, 34, 22, 8, 0.3)
    elif kind == "awning":
        # flat roof with a cornice, and a striped shop awning
        outlined(ctx, lambda c: rounded_rect(c, m - 2, body_top - 20, w - 2 * m + 4, 24, 5),
                 linear(0, body_top - 20, 0, body_top + 4, [(0.0, mix(roof, P.WHITE, 0.15)), (1.0, roof)]),
                 width=2.4, outline_alpha=0.8)
        for k in range(6):
            fill(ctx, lambda c, k=k: circle(c, m + 10 + k * (w - 2 * m - 20) / 5.0, body_top - 20, 5),
                 mix(roof, P.WHITE, 0.35))
        aw_top = h - 62
        n = 6
        sw = (bw + 8) / n
        for k in range(n):
            col = P.CREAM if k % 2 else roof

            def stripe(c, k=k):
                x0 = bx - 4 + k * sw
                c.new_sub_path()
                c.move_to(x0, aw_top)
                c.line_to(x0 + sw, aw_top)
                c.line_to(x0 + sw, aw_top + 14)
                c.arc(x0 + sw / 2, aw_top + 14, sw / 2, 0, math.pi)
                c.close_path()

            outlined(ctx, stripe, col, width=1.2, outline_alpha=0.5)
    elif kind == "dome":
        def dome(c):
            c.new_sub_path()
            c.move_to(m, body_top + 4)
            c.curve_to(m, 4, w - m, 4, w - m, body_top + 4)
            c.close_path()

        outlined(ctx, dome, radial(w * 0.4, 20, 4, w * 0.7, [(0.0, mix(roof, P.WHITE, 0.45)), (1.0, roof)]),
                 width=2.4, outline_alpha=0.8)
        for k in range(1, 4):
            stroked(ctx, lambda c, k=k: (c.move_to(m + k * (w - 2 * m) / 4.0, body_top + 2),
                                         c.curve_to(m + k * (w - 2 * m) / 4.0, 30, w / 2, 14, w / 2, 14)),
                    alpha(P.WHITE, 0.4), 2, outline_width=0)
        fill(ctx, lambda c: rounded_rect(c, m - 4, body_top, w - 2 * m + 8, 9, 4), P.GOLD)
        outlined(ctx, lambda c: star(c, w / 2, 10, 8, 3.5, round_r=1), P.GOLD, width=1.4)

    # windows at the sides (the sign covers the middle), door below the sign
    _window(ctx, bx + 8, h - 66, 18, 34, lit=kind == "awning")
    _window(ctx, bx + bw - 26, h - 66, 18, 34, lit=kind == "awning")
    _door(ctx, w / 2, h - 3, 30, 44, mix(roof, P.PLUM, 0.15))
    return surf


def chapel(w=CHAPEL_W, h=CHAPEL_H):
    """The wedding chapel: white walls, a bell tower, a gold roof and a rose window."""
    surf, ctx = canvas(w, h)
    roof = rgb("#f0c35a")
    body_top = 96
    shadow(ctx, lambda c: ellipse(c, w / 2, h - 4, w / 2 - 4, 6), dy=0, color=alpha(P.PLUM, 0.18))
    # bell tower behind
    tx = w / 2
    outlined(ctx, lambda c: rounded_rect(c, tx - 22, 34, 44, 80, 4),
             linear(0, 34, 0, 114, [(0.0, P.WHITE), (1.0, P.CREAM_DARK)]), width=2.2, outline_alpha=0.7)
    outlined(ctx, lambda c: rounded_polygon(c, [(tx - 28, 40), (tx, 4), (tx + 28, 40)], 5), roof, width=2.2)
    # the bell in its arch
    fill(ctx, lambda c: (c.new_sub_path(), c.arc(tx, 62, 11, math.pi, 0), c.line_to(tx + 11, 76),
                         c.line_to(tx - 11, 76), c.close_path()), mix(P.LILAC_DARK, P.PLUM, 0.4))
    outlined(ctx, lambda c: (c.new_sub_path(), c.move_to(tx - 8, 74), c.curve_to(tx - 8, 58, tx + 8, 58, tx + 8, 74),
                             c.close_path()), P.GOLD, width=1.2)
    fill(ctx, lambda c: heart(c, tx, 48, 4), P.ROSE)

    def body(c):
        rounded_rect(c, 16, body_top, w - 32, h - body_top - 2, 6)

    outlined(ctx, body, linear(0, body_top, 0, h, [(0.0, P.WHITE), (1.0, P.CREAM_DARK)]), width=2.2,
             outline_alpha=0.7)
    outlined(ctx, lambda c: rounded_polygon(c, [(6, body_top + 8), (w / 2, body_top - 34), (w - 6, body_top + 8)], 6),
             linear(0, body_top - 34, 0, body_top + 8, [(0.0, mix(roof, P.WHITE, 0.3)), (1.0, roof)]),
             width=2.4, outline_alpha=0.8)
    # garlands along the eaves
    for k in range(9):
        x = 14 + k * (w - 28) / 8.0
        yy = body_top + 6 - abs(x - w / 2) / (w / 2) * 0 + 4
        fill(ctx, lambda c, x=x, yy=yy: circle(c, x, yy, 4.5), (P.ROSE, P.ROSE_LIGHT, P.CREAM)[k % 3])
    _window(ctx, 26, h - 72, 20, 40)
    _window(ctx, w - 46, h - 72, 20, 40)
    _door(ctx, w / 2, h - 3, 38, 52, P.ROSE)
    return surf


# ==================================================================== signs
def _number(ctx, text, cx, cy, k=0.24):
    """The level number, stroked like the popup's digits: rose with a cream edge."""
    gap = 6.0
    widths = [DIGIT_ADVANCE.get(ch, 64) for ch in text]
    gw = sum(widths) + gap * (len(text) - 1)
    ctx.save()
    ctx.translate(cx - gw * k / 2, cy - 50 * k)
    ctx.scale(k, k)

    def paths():
        ctx.new_path()
        x = 0.0
        for ch, wd in zip(text, widths):
            ctx.save()
            ctx.translate(x, 0)
            _digit_path(ctx, ch)
            ctx.restore()
            x += wd + gap

    for width, colour in ((DIGIT_STROKE + 26, P.PLUM), (DIGIT_STROKE + 16, P.CREAM), (DIGIT_STROKE, P.ROSE_DARK)):
        paths()
        set_color(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.restore()


def _icon(ctx, level, cx, cy):
    """The activity's picture, about 56 units across, centred on (cx, cy)."""
    o = dict(outline=P.PLUM, width=1.8, outline_alpha=0.8)
    if level == 0:      # proposal ring
        stroked(ctx, lambda c: circle(c, cx, cy + 8, 16), P.GOLD, 6, outline_width=1.6)
        stroked(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy + 8, 16, math.pi * 1.1, math.pi * 1.5)),
                P.GOLD_LIGHT, 2, outline_width=0)
        gem = [(cx - 13, cy - 12), (cx - 7, cy - 21), (cx + 7, cy - 21), (cx + 13, cy - 12), (cx, cy - 2)]
        outlined(ctx, lambda c: polygon(c, gem), linear(cx, cy - 21, cx, cy, [(0.0, P.WHITE), (1.0, rgb("#a9dcf2"))]), **o)
        stroked(ctx, lambda c: (c.move_to(cx - 13, cy - 12), c.line_to(cx + 13, cy - 12), c.move_to(cx - 4, cy - 21),
                                c.line_to(cx, cy - 3), c.line_to(cx + 4, cy - 21)), alpha(rgb("#6fb7d8"), 0.8), 1.2,
                outline_width=0)
        for dx, dy in ((-22, -22), (21, -18)):
            fill(ctx, lambda c, dx=dx, dy=dy: star(c, cx + dx, cy + dy, 5, 2), P.GOLD)
    elif level == 1:    # invitation card
        outlined(ctx, lambda c: rounded_rect(c, cx - 24, cy - 15, 48, 32, 4), P.CREAM, **o)
        stroked(ctx, lambda c: (c.move_to(cx - 23, cy - 14), c.line_to(cx, cy + 4), c.line_to(cx + 23, cy - 14)),
                P.CREAM_DARK, 2, outline_width=1.2, outline_alpha=0.6)
        outlined(ctx, lambda c: heart(c, cx, cy + 3, 8), P.ROSE, **o)
        for dx, dy, r in ((20, -22, 5), (-22, -20, 3.5)):
            fill(ctx, lambda c, dx=dx, dy=dy, r=r: star(c, cx + dx, cy + dy, r, r * 0.4, n=4), P.GOLD)
    elif level == 2:    # broom
        stroked(ctx, lambda c: (c.move_to(cx + 20, cy - 26), c.line_to(cx - 2, cy + 4)), WOOD, 5, outline_width=1.6)
        bristles = [(cx - 9, cy - 2), (cx + 6, cy + 9), (cx - 4, cy + 28), (cx - 26, cy + 14)]
        outlined(ctx, lambda c: rounded_polygon(c, bristles, 3), P.GOLD, **o)
        for k in range(1, 4):
            t = k / 4.0
            stroked(ctx, lambda c, t=t: (c.move_to(cx - 9 + 15 * t, cy - 2 + 11 * t), c.line_to(cx - 26 + 22 * t, cy + 14 + 14 * t)),
                    P.GOLD_DARK, 1.4, outline_width=0)
        fill(ctx, lambda c: rounded_polygon(c, [(cx - 11, cy - 4), (cx + 7, cy + 8), (cx + 5, cy + 12), (cx - 13, cy)], 2),
             P.ROSE)
        for dx, dy, r in ((16, 12, 5), (22, 0, 3.5), (-20, -14, 4)):
            fill(ctx, lambda c, dx=dx, dy=dy, r=r: star(c, cx + dx, cy + dy, r, r * 0.4, n=4), rgb("#8fd3ef"))
    elif level == 3:    # flowers for the decoration
        for dx, dy, col in ((-12, -6, P.ROSE), (12, -8, P.LILAC), (0, -20, P.GOLD)):
            stroked(ctx, lambda c, dx=dx, dy=dy: (c.move_to(cx, cy + 20), c.line_to(cx + dx, cy + dy)), LEAF_DARK, 3,
                    outline_width=0.8)
        for side in (-1, 1):
            outlined(ctx, lambda c, side=side: ellipse(c, cx + side * 9, cy + 12, 7, 3.5), LEAF, **o)
        for dx, dy, col in ((-12, -6, P.ROSE), (12, -8, P.LILAC), (0, -20, P.GOLD)):
            for a in range(5):
                ang = a * 2 * math.pi / 5
                outlined(ctx, lambda c, dx=dx, dy=dy, ang=ang: circle(c, cx + dx + 6 * math.cos(ang), cy + dy + 6 * math.sin(ang), 5),
                         col, outline=P.PLUM, width=1.2, outline_alpha=0.6)
            fill(ctx, lambda c, dx=dx, dy=dy: circle(c, cx + dx, cy + dy, 3.5), P.GOLD_LIGHT)
        outlined(ctx, lambda c: rounded_polygon(c, [(cx - 10, cy + 16), (cx + 10, cy + 16), (cx + 6, cy + 27), (cx - 6, cy + 27)], 2),
                 P.ROSE_LIGHT, **o)
    elif level == 4:    # spa: a lotus over water with steam
        for k, sx in enumerate((-1, 1)):
            stroked(ctx, lambda c, sx=sx: (c.move_to(cx + sx * 8, cy - 14), c.curve_to(cx + sx * 14, cy - 20, cx + sx * 2, cy - 26, cx + sx * 8, cy - 32)),
                    alpha(P.WHITE, 0.9), 2.5, outline=rgb("#8fa7c9"), outline_width=1)
        stroked(ctx, lambda c: (c.move_to(cx - 24, cy + 20), c.curve_to(cx - 12, cy + 16, cx + 12, cy + 24, cx + 24, cy + 20)),
                rgb("#8fd3ef"), 4, outline_width=1.2)
        petals = [(-18, 4, -50), (18, 4, 50), (-9, -2, -22), (9, -2, 22), (0, -6, 0)]
        for dx, dy, rot in petals:
            def petal(c, dx=dx, dy=dy, rot=rot):
                c.save()
                c.translate(cx + dx * 0.6, cy + 10)
                c.rotate(math.radians(rot))
                c.new_sub_path()
                c.move_to(0, 4)
                c.curve_to(-10, -4, -6, -18, 0, -24)
                c.curve_to(6, -18, 10, -4, 0, 4)
                c.close_path()
                c.restore()

            outlined(ctx, petal, linear(cx, cy - 14, cx, cy + 12, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
                     outline=P.PLUM, width=1.4, outline_alpha=0.7)
    elif level == 5:    # make-up: lipstick and a brush
        outlined(ctx, lambda c: rounded_rect(c, cx - 20, cy - 2, 16, 26, 3), P.GOLD, **o)
        outlined(ctx, lambda c: rounded_rect(c, cx - 18, cy - 10, 12, 10, 2), mix(P.GOLD, P.WHITE, 0.3), **o)
        outlined(ctx, lambda c: (c.new_sub_path(), c.move_to(cx - 17, cy - 10), c.line_to(cx - 17, cy - 20),
                                 c.line_to(cx - 7, cy - 27), c.line_to(cx - 7, cy - 10), c.close_path()), P.ROSE_DARK, **o)
        stroked(ctx, lambda c: (c.move_to(cx + 18, cy + 24), c.line_to(cx + 8, cy - 6)), mix(P.LILAC_DARK, P.PLUM, 0.2), 5,
                outline_width=1.4)
        outlined(ctx, lambda c: rounded_polygon(c, [(cx + 4, cy - 6), (cx + 12, cy - 9), (cx + 10, cy - 26), (cx + 2, cy - 22)], 3),
                 P.ROSE_LIGHT, **o)
        fill(ctx, lambda c: heart(c, cx + 18, cy - 20, 4), P.ROSE)
    elif level == 6:    # wedding dress
        def skirt(c):
            c.new_sub_path()
            c.move_to(cx - 7, cy - 4)
            c.curve_to(cx - 14, cy + 10, cx - 24, cy + 22, cx - 26, cy + 26)
            c.curve_to(cx - 10, cy + 30, cx + 10, cy + 30, cx + 26, cy + 26)
            c.curve_to(cx + 24, cy + 22, cx + 14, cy + 10, cx + 7, cy - 4)
            c.close_path()

        outlined(ctx, skirt, linear(cx, cy, cx, cy + 28, [(0.0, P.WHITE), (1.0, P.LILAC_LIGHT)]), **o)
        outlined(ctx, lambda c: rounded_polygon(c, [(cx - 8, cy - 22), (cx + 8, cy - 22), (cx + 7, cy - 3), (cx - 7, cy - 3)], 3),
                 P.WHITE, **o)
        stroked(ctx, lambda c: (c.move_to(cx - 6, cy - 22), c.line_to(cx - 4, cy - 30), c.move_to(cx + 6, cy - 22),
                                c.line_to(cx + 4, cy - 30)), P.WHITE, 2, outline_width=1)
        fill(ctx, lambda c: rounded_rect(c, cx - 8, cy - 6, 16, 4, 2), P.ROSE)
        fill(ctx, lambda c: heart(c, cx, cy - 4, 3), P.ROSE_DARK)
        for dx in (-14, 0, 14):
            fill(ctx, lambda c, dx=dx: circle(c, cx + dx, cy + 22, 1.6), P.ROSE_LIGHT)
    elif level == 7:    # tailor's scissors over a tape measure
        stroked(ctx, lambda c: (c.move_to(cx - 27, cy + 26), c.curve_to(cx - 10, cy + 16, cx + 10, cy + 32, cx + 27, cy + 20)),
                P.GOLD, 5, outline_width=1.2)
        for k in range(6):
            x = cx - 20 + k * 8
            stroked(ctx, lambda c, x=x: (c.move_to(x, cy + 23), c.line_to(x, cy + 19)), P.GOLD_DARK, 1, outline_width=0)
        steel = linear(cx - 14, cy - 28, cx + 14, cy, [(0.0, P.WHITE), (1.0, rgb("#b9c4d2"))])
        for sx in (-1, 1):
            outlined(ctx, lambda c, sx=sx: rounded_polygon(c, [(cx + sx * 4, cy + 4), (cx - sx * 3, cy - 2),
                                                               (cx - sx * 17, cy - 28), (cx - sx * 12, cy - 29)], 1.5),
                     steel, **o)
        for sx in (-1, 1):
            stroked(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 11, cy + 11, 7.5, 6.5), P.ROSE, 4.5, outline_width=1.4)
        outlined(ctx, lambda c: circle(c, cx, cy + 1, 2.8), P.GOLD, outline=P.PLUM, width=1)
    elif level == 8:    # accessories: a tiara
        def tiara(c):
            c.new_sub_path()
            c.move_to(cx - 24, cy + 10)
            c.line_to(cx - 20, cy - 8)
            c.line_to(cx - 10, cy + 2)
            c.line_to(cx, cy - 18)
            c.line_to(cx + 10, cy + 2)
            c.line_to(cx + 20, cy - 8)
            c.line_to(cx + 24, cy + 10)
            c.curve_to(cx + 10, cy + 6, cx - 10, cy + 6, cx - 24, cy + 10)
            c.close_path()

        outlined(ctx, tiara, linear(cx, cy - 18, cx, cy + 10, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]), **o)
        for dx, dy, col, r in ((0, -6, P.ROSE, 4.5), (-14, 2, P.LILAC, 3.2), (14, 2, P.LILAC, 3.2)):
            outlined(ctx, lambda c, dx=dx, dy=dy, r=r: circle(c, cx + dx, cy + dy, r), col, outline=P.PLUM, width=1.2)
        for dx in (-20, 0, 20):
            fill(ctx, lambda c, dx=dx: circle(c, cx + dx, cy - (18 if dx == 0 else 8) - 3, 2.6), P.WHITE)
        # pearl necklace below
        for k in range(9):
            a = math.pi * (0.15 + 0.7 * k / 8.0)
            outlined(ctx, lambda c, a=a: circle(c, cx + 20 * math.cos(a), cy + 12 + 12 * math.sin(a), 2.6), P.WHITE,
                     outline=P.PLUM, width=0.8, outline_alpha=0.5)
    else:               # the wedding arch
        stroked(ctx, lambda c: (c.new_sub_path(), c.move_to(cx - 20, cy + 26), c.line_to(cx - 20, cy - 6),
                                c.arc(cx, cy - 6, 20, math.pi, 2 * math.pi), c.line_to(cx + 20, cy + 26)),
                P.WHITE, 5, outline_width=1.5)
        for k in range(11):
            a = math.pi + math.pi * k / 10.0
            x, y = cx + 20 * math.cos(a), cy - 6 + 20 * math.sin(a)
            col = (P.ROSE, P.ROSE_LIGHT, P.GOLD_LIGHT)[k % 3]
            outlined(ctx, lambda c, x=x, y=y: circle(c, x, y, 4.2), col, outline=P.PLUM, width=1, outline_alpha=0.6)
        for sx in (-1, 1):
            for yy in (6, 16):
                fill(ctx, lambda c, sx=sx, yy=yy: ellipse(c, cx + sx * 20, cy + yy, 4, 2.4), LEAF)
        outlined(ctx, lambda c: heart(c, cx, cy + 6, 8), P.ROSE, **o)


def sign(level):
    """The level button: a round plaque with the activity's picture and the level number."""
    surf, ctx = canvas(SIGN, SIGN)
    cx, cy, r = SIGN / 2.0, SIGN / 2.0 - 4, 38.0
    rim = RIMS[level]
    shadow(ctx, lambda c: circle(c, cx, cy, r), dy=3.5, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: circle(c, cx, cy, r), linear(0, cy - r, 0, cy + r, [(0.0, mix(rim, P.WHITE, 0.3)), (1.0, rim)]),
             outline=mix(rim, P.PLUM, 0.6), width=1.8)
    fill(ctx, lambda c: circle(c, cx, cy, r - 6), mix(P.CREAM, rim, 0.5))
    ctx.new_path()
    circle(ctx, cx, cy, r - 7.5)
    ctx.set_source(radial(cx, cy - 10, 4, r, [(0.0, P.WHITE), (1.0, P.CREAM)]))
    ctx.fill()
    _icon(ctx, level, cx, cy - 5)
    # the level number on a ribbon across the bottom of the plaque
    text = str(level + 1)
    rw = 30 if len(text) == 1 else 42
    outlined(ctx, lambda c: rounded_rect(c, cx - rw / 2, cy + r - 22, rw, 27, 13),
             linear(0, cy + r - 22, 0, cy + r + 5, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]),
             outline=mix(P.GOLD_DARK, P.PLUM, 0.4), width=1.6)
    _number(ctx, text, cx, cy + r - 8.5, k=0.19)
    gloss(ctx, cx - 8, cy - r + 12, 20, 7, 0.35)
    return surf


# ============================================================ town pieces
def tree_crown(kind):
    w, h = 78, 84
    surf, ctx = canvas(w, h)
    if kind == "round":
        def crown(c):
            for x, y, r in ((39, 30, 26), (20, 50, 19), (58, 50, 19), (39, 58, 22)):
                circle(c, x, y, r)

        shadow(ctx, crown, dy=3, color=alpha(LEAF_DARK, 0.4))
        ctx.push_group()
        ctx.new_path()
        crown(ctx)
        set_color(ctx, LEAF_DARK)
        ctx.set_line_width(4.4)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, 4, 0, 80, [(0.0, LEAF_LIGHT), (0.5, LEAF), (1.0, mix(LEAF, LEAF_DARK, 0.45))]))
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint()
        gloss(ctx, 32, 20, 14, 7, 0.4)
        for x, y in ((24, 44), (52, 36), (44, 62), (60, 58), (30, 64)):
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 3.6), P.ROSE_LIGHT)
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 1.4), P.WHITE)
    else:
        def crown(c):
            for top, half, base in ((4, 18, 36), (20, 26, 58), (38, 34, 80)):
                rounded_polygon(c, [(39, top), (39 + half, base), (39 - half, base)], 6)

        shadow(ctx, crown, dy=3, color=alpha(LEAF_DARK, 0.4))
        ctx.push_group()
        ctx.new_path()
        crown(ctx)
        set_color(ctx, LEAF_DARK)
        ctx.set_line_width(4.4)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, 4, 0, 80, [(0.0, rgb("#9fdcb0")), (1.0, rgb("#4faa74"))]))
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint()
        for x, y in ((34, 30), (46, 50), (30, 68), (52, 72)):
            fill(ctx, lambda c, x=x, y=y: star(c, x, y, 3.5, 1.5), P.GOLD_LIGHT)
    return surf


def tree_trunk():
    surf, ctx = canvas(20, 30)
    outlined(ctx, lambda c: rounded_polygon(c, [(6, 0), (14, 0), (16, 28), (4, 28)], 3), WOOD,
             outline=WOOD_DARK, width=1.6)
    return surf


def boat():
    w, h = 92, 86
    surf, ctx = canvas(w, h)
    # mast and sail (a cream sail with a heart), flag on top
    stroked(ctx, lambda c: (c.move_to(46, 8), c.line_to(46, 62)), WOOD_DARK, 3, outline_width=0.8)
    outlined(ctx, lambda c: (c.new_sub_path(), c.move_to(49, 12), c.curve_to(70, 26, 80, 44, 78, 58), c.line_to(49, 58),
                             c.close_path()), linear(0, 12, 0, 58, [(0.0, P.WHITE), (1.0, P.CREAM_DARK)]), width=1.8)
    outlined(ctx, lambda c: (c.new_sub_path(), c.move_to(43, 20), c.curve_to(28, 32, 20, 46, 20, 58), c.line_to(43, 58),
                             c.close_path()), linear(0, 20, 0, 58, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), width=1.8)
    fill(ctx, lambda c: heart(c, 62, 42, 6), P.ROSE)
    outlined(ctx, lambda c: polygon(c, [(46, 6), (62, 10), (46, 14)]), P.GOLD, width=1.2)
    # hull
    def hull(c):
        c.new_sub_path()
        c.move_to(6, 60)
        c.line_to(86, 60)
        c.curve_to(80, 76, 70, 80, 60, 80)
        c.line_to(30, 80)
        c.curve_to(20, 80, 10, 74, 6, 60)
        c.close_path()

    outlined(ctx, hull, linear(0, 60, 0, 80, [(0.0, rgb("#8ea6e6")), (1.0, rgb("#5f79c4"))]), width=2)
    fill(ctx, lambda c: rounded_rect(c, 8, 60, 76, 5, 2), P.CREAM)
    for x in (28, 46, 64):
        fill(ctx, lambda c, x=x: circle(c, x, 71, 3.2), P.CREAM)
    # ripple under it
    stroked(ctx, lambda c: (c.move_to(4, 82), c.curve_to(30, 86, 60, 78, 88, 83)), alpha(P.WHITE, 0.8), 2, outline_width=0)
    return surf


def car():
    w, h = 112, 64
    surf, ctx = canvas(w, h)
    body = rgb("#ee7f98")

    def cabin(c):
        c.new_sub_path()
        c.move_to(28, 30)
        c.curve_to(32, 8, 44, 6, 56, 6)
        c.curve_to(72, 6, 80, 12, 86, 30)
        c.close_path()

    outlined(ctx, cabin, mix(body, P.WHITE, 0.2), width=2)
    fill(ctx, lambda c: (c.new_sub_path(), c.move_to(35, 29), c.curve_to(38, 14, 46, 12, 54, 12), c.line_to(54, 29),
                         c.close_path()), rgb("#bfe6f7"))
    fill(ctx, lambda c: (c.new_sub_path(), c.move_to(59, 12), c.curve_to(70, 12, 76, 17, 80, 29), c.line_to(59, 29),
                         c.close_path()), rgb("#bfe6f7"))
    outlined(ctx, lambda c: rounded_rect(c, 6, 26, 100, 24, 11),
             linear(0, 26, 0, 50, [(0.0, mix(body, P.WHITE, 0.25)), (1.0, body)]), width=2)
    fill(ctx, lambda c: heart(c, 57, 37, 5), P.CREAM)
    fill(ctx, lambda c: ellipse(c, 101, 34, 4, 3.4), P.GOLD_LIGHT)
    fill(ctx, lambda c: rounded_rect(c, 4, 40, 10, 6, 3), P.CREAM)
    for x in (30, 84):
        outlined(ctx, lambda c, x=x: circle(c, x, 50, 11), mix(P.LILAC_DARK, P.PLUM, 0.5), width=1.6)
        fill(ctx, lambda c, x=x: circle(c, x, 50, 5), P.CREAM_DARK)
    gloss(ctx, 46, 31, 26, 3.5, 0.5)
    return surf


def puff():
    surf, ctx = canvas(30, 24)
    for x, y, r in ((10, 14, 8), (18, 10, 8), (21, 16, 6)):
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), alpha(P.WHITE, 0.85))
    return surf


def fish():
    w, h = 56, 32
    surf, ctx = canvas(w, h)
    orange = rgb("#ffa66b")

    def body(c):
        c.new_sub_path()
        c.move_to(4, 16)
        c.curve_to(12, 2, 34, 2, 42, 16)
        c.curve_to(34, 30, 12, 30, 4, 16)
        c.close_path()

    def tail(c):
        rounded_polygon(c, [(38, 16), (54, 5), (52, 16), (54, 27)], 3)

    outlined(ctx, tail, mix(orange, P.ROSE, 0.4), width=1.6)
    outlined(ctx, body, linear(0, 4, 0, 28, [(0.0, P.GOLD_LIGHT), (1.0, orange)]), width=1.6)
    fill(ctx, lambda c: circle(c, 13, 13, 3), P.PLUM)
    fill(ctx, lambda c: circle(c, 12, 12, 1), P.WHITE)
    stroked(ctx, lambda c: (c.move_to(24, 9), c.curve_to(28, 14, 28, 18, 24, 23)), mix(orange, P.ROSE, 0.4), 1.6, outline_width=0)
    return surf


def splash():
    surf, ctx = canvas(50, 26)
    for x, y, r in ((10, 16, 3.2), (18, 8, 4), (25, 4, 3.4), (32, 8, 4), (40, 16, 3.2)):
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), alpha(P.WHITE, 0.9))
    stroked(ctx, lambda c: ellipse(c, 25, 21, 20, 4), alpha(P.WHITE, 0.85), 2, outline_width=0)
    return surf


def cloud(kind):
    w, h = (150, 64) if kind == 0 else (110, 50)
    surf, ctx = canvas(w, h)
    if kind == 0:
        blobs = ((34, 40, 20), (64, 28, 26), (98, 32, 22), (122, 42, 16), (80, 44, 18))
    else:
        blobs = ((26, 32, 16), (52, 22, 20), (80, 30, 16), (60, 36, 14))

    def shape(c):
        for x, y, r in blobs:
            circle(c, x, y, r)

    ctx.push_group()
    fill(ctx, shape, P.WHITE)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.95)
    ctx.save()
    ctx.translate(0, 4)
    ctx.push_group()
    fill(ctx, shape, rgb("#dbeaf5"))
    ctx.pop_group_to_source()
    ctx.restore()
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    ctx.rectangle(0, h * 0.62, w, h)
    ctx.set_source_rgba(0.86, 0.92, 0.96, 0.8)
    ctx.fill()
    ctx.restore()
    return surf


def pigeon(wing_up):
    w, h = 48, 40
    surf, ctx = canvas(w, h)
    grey = rgb("#cfc8dc")
    dark = rgb("#8f86a6")
    # tail, body, head
    outlined(ctx, lambda c: rounded_polygon(c, [(6, 20), (16, 17), (16, 27)], 2), dark, width=1.4)
    outlined(ctx, lambda c: ellipse(c, 24, 24, 12, 8), linear(0, 16, 0, 32, [(0.0, P.WHITE), (1.0, grey)]), width=1.4)
    outlined(ctx, lambda c: circle(c, 37, 18, 6.5), P.WHITE, width=1.4)
    fill(ctx, lambda c: polygon(c, [(43, 17), (48, 19), (43, 21)]), P.GOLD)
    fill(ctx, lambda c: circle(c, 39, 17, 1.5), P.PLUM)
    fill(ctx, lambda c: circle(c, 35, 21, 2), alpha(P.ROSE_LIGHT, 0.9))
    if wing_up:
        wing = [(18, 20), (26, 2), (34, 6), (30, 21)]
    else:
        wing = [(18, 24), (28, 38), (35, 34), (30, 24)]
    outlined(ctx, lambda c: rounded_polygon(c, wing, 3), linear(0, 2, 0, 38, [(0.0, P.LILAC_LIGHT), (1.0, grey)]), width=1.4)
    return surf


def hand_arrow():
    """The shared pointing hand, turned to point right, at the first house's sign."""
    src = buttons.hand()
    w, h = src.get_width(), src.get_height()
    surf, ctx = canvas(h, w)
    ctx.translate(h, 0)
    ctx.rotate(math.pi / 2)
    ctx.set_source_surface(src, 0, 0)
    ctx.paint()
    return surf


# =================================================================== sounds


def camera_shutter(work):
    """Shutter: a sharp click, the blades closing a beat later, and a short film wind."""
    click = sound.noise(work, 0.03, "whitenoise", ["highpass", "1800", "lowpass", "9000",
                                                   "fade", "l", "0", "0.03", "0.026"])
    thump = sound.noise(work, 0.05, "pinknoise", ["lowpass", "1500", "fade", "l", "0", "0.05", "0.045"])
    wind = sound.sweep(work, 0.16, 500, 900, "square", ["lowpass", "2500", "tremolo", "38", "90",
                                                       "fade", "q", "0.02", "0.16", "0.05"])
    s = (Score()
         .wav(0.0, click, 0.9).wav(0.004, thump, 0.6)
         .wav(0.085, click, 0.7).wav(0.09, thump, 0.4)
         .wav(0.2, wind, 0.18))
    return s.render(work, work.tmp("out"), tail=0.05, effects=frame_sounds.finish())


# ==================================================================== build
def build(out):


    out.job("sounds/camera.mp3", sound.sound_job(camera_shutter))

    out.require(LAYOUT, DIR + "boatAnim.csb", DIR + "car.csb", DIR + "treeAnimation.csb",
                *[f"{DIR}pigeon{k}.csb" for k in range(4)], DIR + "cloudsAnimation.csb",
                DIR + "fishAnimation.csb", SPARKLE, "sounds/ex_0.mp3", "sounds/ex_1.mp3",
                "sounds/camera.mp3", "selection.mp3", "sounds/selection.mp3", "bg.mp3", "home.png",
                "save.png", "black.png", "soundOn.png", "soundOff.png")
