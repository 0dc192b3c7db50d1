"""Level 3, the restaurant cleaning: the messy restaurant (layout
"resturantCleaning/resturantCleaning.csb" and its root timeline), six pieces of
garbage with their own wobble timelines, the dustbin, the chair, the vacuum
cleaner, the dirty spot and the sponge, the germ close-up with the spray bottle,
the drawing board with the pencil and the magic stick, the table cloth, the
bride behind the counter (skeleton "skeleton/girl/girlSkeleton.csb"), the intro
popup ("resturantCleaning/cleanIt.csb"), the diary page "book3/cleaningDiry.csb"
and every sound and voice line of the level.

Points are layer coordinates (design units, y up) unless said; pictures are
drawn in cairo's space (pixels, y down).
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, rounded_polygon, rounded_rect,
                           set_color, shadow, star, stroked)
from assetlib.sound import Score

D = "resturantCleaning/"            # scenes/resturantCleaning/...
DIARY_DIR = "book3/cleaningDiry/"

GARBAGE_KINDS = ("paper", "banana", "can", "bottle", "box", "apple")

BIN_SIZE = (120, 158)
FRONT_SIZE = (120, 86)

SPOT_SIZE = (170, 100)
CRUMBS = ((330, 100), (215, 250), (330, 300), (500, 290))


NOZZLE = (-66, -38)                 # the cleaner's floor nozzle from its centre


CLOSE_UP = (320, 540)               # centre of both close-ups
SPRAY_NOZZLE = (-54, 66)            # nozzle from the bottle's centre

PAPER_SIZE = (440, 360)             # the drawing board's paper, centred on CLOSE_UP
LINE0 = ((140, 672), (500, 672))    # the cloth's top edge
PENCIL_TIP = (-44, -86)             # the pencil's tip from its centre
STICK_TIP = (-16, 82)               # the star on the stick, from its centre


LINE1_STEPS = 24

# ================================================================ pictures
WOOD = rgb("#d9a46c")
WOOD_LIGHT = rgb("#f0c997")
WOOD_DARK = rgb("#9c6436")
DIRT = rgb("#7a5533")
DIRT_DARK = rgb("#5a3b22")
GERM_GREEN = rgb("#8fd14f")
GERM_GREEN_DARK = rgb("#4d8a26")
GERM_PURPLE = rgb("#b07fe0")
GERM_PURPLE_DARK = rgb("#6c3fa0")
STEEL = rgb("#c9d3de")
STEEL_DARK = rgb("#7d8a99")
TEAL = rgb("#73c9d6")
TEAL_DARK = rgb("#2f8796")
CLOTH_PINK = rgb("#f7a8c0")
CLOTH_LIGHT = rgb("#ffd9e5")
CLOTH_DARK = rgb("#d8668e")


def background():
    """The restaurant: rose wallpaper with stripes, a wainscot, a window with
    curtains, a framed cake picture, a tiled floor."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    wall_bottom = 400                  # picture y of the floor's far edge (design y 560)
    ctx.rectangle(0, 0, w, wall_bottom)
    ctx.set_source(linear(0, 0, 0, wall_bottom, [(0.0, rgb("#fde3e8")), (1.0, rgb("#f8cdd8"))]))
    ctx.fill()
    for i in range(17):
        x = i * 40 + 10
        ctx.rectangle(x, 0, 14, wall_bottom)
        set_color(ctx, alpha(P.WHITE, 0.28))
        ctx.fill()
    for i in range(16):
        for j in range(6):
            x, y = i * 40 + 30 + (j % 2) * 0, j * 60 + 30
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 4), alpha(P.ROSE, 0.18))
    # wainscot
    ctx.rectangle(0, wall_bottom - 110, w, 110)
    ctx.set_source(linear(0, wall_bottom - 110, 0, wall_bottom, [(0.0, P.CREAM), (1.0, P.CREAM_DARK)]))
    ctx.fill()
    for i in range(8):
        x = 14 + i * 80
        ctx.new_path()
        rounded_rect(ctx, x, wall_bottom - 96, 60, 76, 6)
        set_color(ctx, alpha(WOOD_DARK, 0.25))
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.rectangle(0, wall_bottom - 114, w, 8)
    set_color(ctx, WOOD)
    ctx.fill()
    ctx.rectangle(0, wall_bottom - 8, w, 8)
    set_color(ctx, WOOD_DARK)
    ctx.fill()
    # window with curtains, behind where the lamp hangs
    wx, wy, ww, wh = 250, 70, 170, 190
    fill(ctx, lambda c: rounded_rect(c, wx - 10, wy - 10, ww + 20, wh + 20, 14), WOOD_DARK)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 10)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#9fd8f5")), (1.0, rgb("#e6f6ff"))]))
    ctx.fill()
    for cx, cy, r in ((290, 120, 22), (312, 112, 26), (338, 122, 20), (380, 170, 16), (398, 166, 20)):
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), alpha(P.WHITE, 0.9))
    ctx.rectangle(wx + ww / 2 - 4, wy, 8, wh)
    ctx.rectangle(wx, wy + wh / 2 - 4, ww, 8)
    set_color(ctx, P.CREAM)
    ctx.fill()
    for side in (-1, 1):
        x0 = wx - 26 if side < 0 else wx + ww + 26

        def curtain(c, x0=x0, side=side):
            c.new_sub_path()
            c.move_to(x0, wy - 20)
            c.line_to(x0 - side * 56, wy - 20)
            c.curve_to(x0 - side * 40, wy + 80, x0 - side * 70, wy + 150, x0 - side * 34, wy + wh + 30)
            c.line_to(x0, wy + wh + 30)
            c.close_path()
        outlined(ctx, curtain, linear(0, wy, 0, wy + wh, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]),
                 outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=2)
    fill(ctx, lambda c: rounded_rect(c, wx - 50, wy - 30, ww + 100, 14, 7), P.GOLD_DARK)
    # a framed cake picture on the right
    fx, fy = 525, 120
    fill(ctx, lambda c: rounded_rect(c, fx, fy, 100, 120, 8), P.GOLD_DARK)
    fill(ctx, lambda c: rounded_rect(c, fx + 8, fy + 8, 84, 104, 4), P.CREAM)
    fill(ctx, lambda c: rounded_rect(c, fx + 26, fy + 70, 48, 28, 4), P.ROSE_LIGHT)
    fill(ctx, lambda c: rounded_rect(c, fx + 34, fy + 48, 32, 24, 4), P.WHITE)
    fill(ctx, lambda c: heart(c, fx + 50, fy + 38, 8), P.ROSE)
    # floor: tiles getting larger towards us
    fy0 = wall_bottom
    ctx.rectangle(0, fy0, w, h - fy0)
    ctx.set_source(linear(0, fy0, 0, h, [(0.0, rgb("#f4e6d6")), (1.0, rgb("#fff6ec"))]))
    ctx.fill()
    rows = [fy0]
    y, step = fy0, 34
    while y < h:
        y += step
        step *= 1.12
        rows.append(min(y, h))
    for r in range(len(rows) - 1):
        for i in range(-2, 14):
            if (i + r) % 2:
                continue
            y0, y1 = rows[r], rows[r + 1]
            spread0 = 1.0 + (y0 - fy0) / 900.0
            spread1 = 1.0 + (y1 - fy0) / 900.0
            x0 = 320 + (i * 60 - 320) * spread0
            x1 = 320 + ((i + 1) * 60 - 320) * spread0
            x2 = 320 + ((i + 1) * 60 - 320) * spread1
            x3 = 320 + (i * 60 - 320) * spread1
            fill(ctx, lambda c, p=((x0, y0), (x1, y0), (x2, y1), (x3, y1)): polygon(c, p),
                 alpha(rgb("#e8c9c9"), 0.75))
    ctx.rectangle(0, fy0, w, 16)
    ctx.set_source(linear(0, fy0, 0, fy0 + 16, [(0.0, alpha(P.PLUM, 0.18)), (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    return surf


def lamp_chain(h=110):
    surf, ctx = canvas(16, h)
    for i in range(int(h // 14) + 1):
        ctx.new_path()
        ellipse(ctx, 8, 7 + i * 14, 4.5, 7.5)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(2.4)
        ctx.stroke()
    return surf


def lamp_shade(w=130, h=96):
    """A bell-shaped restaurant lamp with a warm bulb under it."""
    surf, ctx = canvas(w, h)
    cx = w / 2.0
    fill(ctx, lambda c: rounded_rect(c, cx - 10, 0, 20, 14, 4), P.GOLD_DARK)

    def bell(c):
        c.new_sub_path()
        c.move_to(cx - 14, 12)
        c.curve_to(cx - 40, 16, cx - 50, 50, cx - 62, 72)
        c.line_to(cx + 62, 72)
        c.curve_to(cx + 50, 50, cx + 40, 16, cx + 14, 12)
        c.close_path()
    shadow(ctx, bell, dy=3, color=alpha(P.PLUM, 0.2))
    outlined(ctx, bell, linear(0, 12, 0, 72, [(0.0, P.MINT), (1.0, P.MINT_DARK)]),
             outline=mix(P.MINT_DARK, P.PLUM, 0.5), width=2.2)
    fill(ctx, lambda c: rounded_rect(c, cx - 64, 68, 128, 8, 4), P.GOLD)
    ctx.new_path()
    circle(ctx, cx, 80, 13)
    ctx.set_source(radial(cx, 78, 1, 14, [(0.0, P.WHITE), (1.0, P.GOLD_LIGHT)]))
    ctx.fill()
    gloss(ctx, cx - 16, 34, 14, 9, 0.5)
    return surf


def lamp_glow(size=180):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.new_path()
    circle(ctx, c, c, c)
    ctx.set_source(radial(c, c, 0, c, [(0.0, alpha(P.GOLD_LIGHT, 0.8)), (0.4, alpha(P.GOLD_LIGHT, 0.35)),
                                       (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    return surf


def counter():
    """The reception counter the bride stands behind: a wooden top, a rose front
    with panels, a little bell and a vase."""
    w, h = 270, 190
    surf, ctx = canvas(w, h)
    top = 42

    def front(c):
        rounded_rect(c, 4, top + 10, w - 8, h - top - 12, 8)
    shadow(ctx, front, dy=5, color=alpha(P.PLUM, 0.2))
    outlined(ctx, front, linear(0, top, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=2.2)
    for i in range(3):
        ctx.new_path()
        rounded_rect(ctx, 20 + i * 82, top + 26, 66, h - top - 46, 8)
        set_color(ctx, alpha(P.ROSE_DARK, 0.45))
        ctx.set_line_width(2.5)
        ctx.stroke()
        fill(ctx, lambda c, i=i: heart(c, 53 + i * 82, top + 68, 9), alpha(P.CREAM, 0.8))
    outlined(ctx, lambda c: rounded_rect(c, 0, top, w, 18, 7),
             linear(0, top, 0, top + 18, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2)
    # the bell
    fill(ctx, lambda c: ellipse(c, 210, top - 2, 18, 5), P.GOLD_DARK)
    ctx.new_path()
    ctx.arc(210, top - 4, 14, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(linear(0, top - 18, 0, top, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, 210, top - 19, 3), P.GOLD_DARK)
    # the vase with two roses
    outlined(ctx, lambda c: rounded_rect(c, 28, top - 30, 22, 32, 8), TEAL, outline=TEAL_DARK, width=1.8)
    for dx, dy in ((-6, -40), (7, -46)):
        ctx.new_path()
        ctx.move_to(39, top - 28)
        ctx.line_to(39 + dx, top + dy + 6)
        set_color(ctx, P.MINT_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
        _rose(ctx, 39 + dx, top + dy, 8)
    return surf


def _rose(ctx, x, y, r, color=P.ROSE, dark=P.ROSE_DARK):
    fill(ctx, lambda c: circle(c, x, y, r + 1.5), alpha(mix(dark, P.PLUM, 0.4), 0.9))
    fill(ctx, lambda c: circle(c, x, y, r), color)
    for k, rr in enumerate((0.7, 0.4)):
        ctx.new_path()
        ctx.arc(x, y, r * rr, math.radians(30 + k * 70), math.radians(300 + k * 70))
        set_color(ctx, dark)
        ctx.set_line_width(max(1.2, r * 0.16))
        ctx.stroke()


def table():
    """A round restaurant table on one foot; the top seen a little from above."""
    w, h = 250, 170
    surf, ctx = canvas(w, h)
    cx = w / 2.0
    fill(ctx, lambda c: ellipse(c, cx, h - 12, 70, 11), alpha(P.PLUM, 0.18))
    outlined(ctx, lambda c: rounded_rect(c, cx - 9, 40, 18, h - 60, 6),
             linear(0, 40, 0, h, [(0.0, WOOD_DARK), (1.0, WOOD)]), outline=WOOD_DARK, width=1.8)
    outlined(ctx, lambda c: ellipse(c, cx, h - 16, 56, 12), WOOD, outline=WOOD_DARK, width=1.8)
    outlined(ctx, lambda c: ellipse(c, cx, 40, w / 2 - 6, 28),
             linear(0, 12, 0, 68, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2.2)
    ctx.new_path()
    ellipse(ctx, cx, 36, w / 2 - 26, 18)
    set_color(ctx, alpha(P.WHITE, 0.25))
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def table_cloth():
    """The pink cloth with a scalloped lace edge, as it lies over the table top."""
    w, h = 270, 120
    surf, ctx = canvas(w, h)
    cx = w / 2.0

    def cloth(c):
        c.new_sub_path()
        c.move_to(8, 40)
        c.curve_to(20, 6, w - 20, 6, w - 8, 40)
        c.line_to(w - 14, 92)
        n = 9
        for i in range(n):
            x0 = w - 14 - i * (w - 28) / n
            x1 = w - 14 - (i + 1) * (w - 28) / n
            c.curve_to(x0 - 4, 112, x1 + 4, 112, x1, 92)
        c.close_path()
    shadow(ctx, cloth, dy=4, color=alpha(P.PLUM, 0.2))
    outlined(ctx, cloth, linear(0, 6, 0, 110, [(0.0, CLOTH_LIGHT), (0.5, CLOTH_PINK), (1.0, CLOTH_DARK)]),
             outline=mix(CLOTH_DARK, P.PLUM, 0.5), width=2)
    for i in range(9):
        x = 14 + (i + 0.5) * (w - 28) / 9
        fill(ctx, lambda c, x=x: circle(c, x, 100, 3.2), P.WHITE)
    for k in range(5):
        fill(ctx, lambda c, k=k: heart(c, cx - 80 + k * 40, 62 + (k % 2) * 10, 7), alpha(P.WHITE, 0.75))
    gloss(ctx, cx, 22, 90, 12, 0.5)
    return surf


def chair():
    """A café chair seen from the front-left: rose cushion, curly wooden back."""
    w, h = 110, 160
    surf, ctx = canvas(w, h)
    for x0, x1 in ((18, 14), (92, 96), (34, 32), (78, 80)):
        outlined(ctx, lambda c, x0=x0, x1=x1: capsule(c, x0, 96, x1, h - 8, 5), WOOD_DARK,
                 outline=mix(WOOD_DARK, P.PLUM, 0.5), width=1.6)

    def back(c):
        c.new_sub_path()
        c.move_to(22, 92)
        c.curve_to(10, 40, 18, 6, 55, 6)
        c.curve_to(92, 6, 100, 40, 88, 92)
        c.line_to(76, 92)
        c.curve_to(84, 46, 78, 22, 55, 22)
        c.curve_to(32, 22, 26, 46, 34, 92)
        c.close_path()
    outlined(ctx, back, linear(0, 6, 0, 92, [(0.0, WOOD_LIGHT), (1.0, WOOD)]),
             outline=mix(WOOD_DARK, P.PLUM, 0.4), width=2)
    fill(ctx, lambda c: heart(c, 55, 48, 12), P.ROSE)
    outlined(ctx, lambda c: rounded_rect(c, 6, 86, w - 12, 22, 9),
             linear(0, 86, 0, 108, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=2)
    return surf


def soft_glow(w, h, color=P.GOLD_LIGHT):
    surf, ctx = canvas(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 2, h / 2)
    ctx.new_path()
    circle(ctx, 0, 0, 1)
    ctx.set_source(radial(0, 0, 0, 1, [(0.0, alpha(color, 0.9)), (0.5, alpha(color, 0.45)),
                                       (1.0, alpha(color, 0.0))]))
    ctx.fill()
    ctx.restore()
    return surf


def dirty_spot():
    """A brown smudge on the tiles: overlapping blots and drips."""
    w, h = SPOT_SIZE
    surf, ctx = canvas(w, h)
    blots = ((60, 52, 44, 26), (104, 46, 40, 28), (132, 62, 26, 18), (40, 66, 24, 16), (88, 70, 36, 18),
             (118, 30, 18, 12), (30, 38, 14, 10))
    for x, y, rx, ry in blots:
        fill(ctx, lambda c, x=x, y=y, rx=rx, ry=ry: ellipse(c, x, y, rx + 3, ry + 3), alpha(DIRT_DARK, 0.5))
    for x, y, rx, ry in blots:
        fill(ctx, lambda c, x=x, y=y, rx=rx, ry=ry: ellipse(c, x, y, rx, ry), alpha(DIRT, 0.92))
    for x, y, r in ((150, 20, 6), (16, 84, 5), (160, 86, 4), (74, 14, 4)):
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), alpha(DIRT, 0.85))
    for x, y in ((70, 44), (110, 40)):
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, 12, 5), alpha(rgb("#a57a50"), 0.7))
    return surf


def crumb(k):
    """Crumbs and dust bits the vacuum picks up."""
    surf, ctx = canvas(44, 30)
    pts = (((10, 18, 5), (22, 12, 4), (32, 20, 6), (18, 24, 3)),
           ((8, 14, 4), (20, 20, 6), (34, 12, 4), (28, 24, 3)),
           ((12, 12, 6), (26, 18, 5), (36, 10, 3), (16, 24, 3)),
           ((10, 20, 4), (22, 10, 5), (30, 22, 4), (38, 14, 3)))[k % 4]
    for x, y, r in pts:
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r + 1.2), alpha(DIRT_DARK, 0.7))
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), rgb("#c8955e") if k % 2 else rgb("#9b7b5c"))
    return surf


# ---------------------------------------------------------------- garbage
def garbage(kind):
    if kind == "paper":
        surf, ctx = canvas(64, 58)

        def ball(c):
            rounded_polygon(c, [(8, 26), (18, 8), (36, 4), (54, 12), (60, 30), (52, 50), (30, 54), (12, 46)], 8)
        shadow(ctx, ball, dy=3, color=alpha(P.PLUM, 0.25))
        outlined(ctx, ball, linear(0, 4, 0, 54, [(0.0, P.WHITE), (1.0, rgb("#dfe4ea"))]),
                 outline=rgb("#7b8796"), width=2)
        for a, b in (((18, 14), (30, 28)), ((30, 28), (48, 20)), ((30, 28), (26, 46)), ((40, 38), (54, 36)),
                     ((14, 32), (30, 28))):
            ctx.new_path()
            ctx.move_to(*a)
            ctx.line_to(*b)
            set_color(ctx, alpha(rgb("#8a96a6"), 0.8))
            ctx.set_line_width(1.6)
            ctx.stroke()
        return surf
    if kind == "banana":
        surf, ctx = canvas(100, 72)

        def peel(c):
            c.new_sub_path()
            c.move_to(50, 14)
            c.curve_to(44, 30, 20, 34, 8, 60)
            c.curve_to(26, 54, 40, 44, 48, 40)
            c.curve_to(44, 52, 40, 62, 44, 68)
            c.curve_to(52, 58, 54, 48, 56, 40)
            c.curve_to(66, 48, 78, 58, 94, 60)
            c.curve_to(82, 40, 62, 32, 58, 14)
            c.close_path()
        shadow(ctx, peel, dy=3, color=alpha(P.PLUM, 0.25))
        outlined(ctx, peel, linear(0, 10, 0, 68, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]),
                 outline=rgb("#8a6a14"), width=2)
        fill(ctx, lambda c: rounded_rect(c, 49, 4, 10, 14, 3), rgb("#6e5a2a"))
        for x, y in ((30, 46), (70, 48), (52, 28)):
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 2.4), rgb("#8a6a14"))
        return surf
    if kind == "can":
        surf, ctx = canvas(60, 66)
        ctx.save()
        ctx.translate(30, 34)
        ctx.rotate(math.radians(-28))

        def body(c):
            rounded_rect(c, -15, -26, 30, 52, 6)
        shadow(ctx, body, dy=3, color=alpha(P.PLUM, 0.25))
        outlined(ctx, body, linear(-15, 0, 15, 0, [(0.0, rgb("#e04848")), (0.5, rgb("#ff7a6a")),
                                                   (1.0, rgb("#b02a3a"))]), outline=rgb("#6e1f28"), width=2)
        # the dent and the ring pull
        ctx.new_path()
        ctx.move_to(-15, 2)
        ctx.line_to(-4, -2)
        ctx.line_to(6, 6)
        ctx.line_to(15, 0)
        set_color(ctx, alpha(rgb("#6e1f28"), 0.7))
        ctx.set_line_width(2)
        ctx.stroke()
        fill(ctx, lambda c: rounded_rect(c, -14, -26, 28, 7, 3), STEEL)
        fill(ctx, lambda c: rounded_rect(c, -14, 19, 28, 7, 3), STEEL)
        fill(ctx, lambda c: heart(c, 0, 12, 5), alpha(P.WHITE, 0.85))
        ctx.restore()
        return surf
    if kind == "bottle":
        surf, ctx = canvas(110, 64)
        ctx.save()
        ctx.translate(55, 32)
        ctx.rotate(math.radians(-18))

        def bottle(c):
            c.new_sub_path()
            c.move_to(-44, -14)
            c.line_to(14, -14)
            c.curve_to(24, -14, 28, -6, 36, -6)
            c.line_to(46, -6)
            c.line_to(46, 6)
            c.line_to(36, 6)
            c.curve_to(28, 6, 24, 14, 14, 14)
            c.line_to(-44, 14)
            c.curve_to(-50, 14, -50, -14, -44, -14)
            c.close_path()
        shadow(ctx, bottle, dy=3, color=alpha(P.PLUM, 0.25))
        outlined(ctx, bottle, linear(0, -14, 0, 14, [(0.0, rgb("#a9e6c2")), (1.0, rgb("#4fae7e"))]),
                 outline=rgb("#2c6e4e"), width=2)
        fill(ctx, lambda c: rounded_rect(c, -30, -10, 30, 20, 4), P.CREAM)
        fill(ctx, lambda c: heart(c, -15, 0, 5), P.ROSE)
        fill(ctx, lambda c: rounded_rect(c, 44, -7, 6, 14, 2), P.ROSE_DARK)
        gloss(ctx, -10, -8, 30, 3, 0.6)
        ctx.restore()
        return surf
    if kind == "apple":
        surf, ctx = canvas(44, 56)

        def core(c):
            c.new_sub_path()
            c.move_to(10, 10)
            c.curve_to(20, 14, 24, 14, 34, 10)
            c.curve_to(28, 20, 26, 34, 34, 46)
            c.curve_to(24, 50, 20, 50, 10, 46)
            c.curve_to(18, 34, 16, 20, 10, 10)
            c.close_path()
        shadow(ctx, core, dy=3, color=alpha(P.PLUM, 0.25))
        outlined(ctx, core, rgb("#fff3d6"), outline=rgb("#8a6a3a"), width=1.8)
        fill(ctx, lambda c: ellipse(c, 22, 8, 13, 6), rgb("#e0464e"))
        fill(ctx, lambda c: ellipse(c, 22, 48, 13, 6), rgb("#e0464e"))
        for y in (24, 32):
            fill(ctx, lambda c, y=y: ellipse(c, 22, y, 2.2, 3.4), rgb("#5a3b22"))
        ctx.new_path()
        ctx.move_to(22, 4)
        ctx.line_to(25, -2)
        set_color(ctx, rgb("#5a3b22"))
        ctx.set_line_width(2.4)
        ctx.stroke()
        return surf
    # a squashed cardboard box
    surf, ctx = canvas(76, 62)

    def box(c):
        polygon(c, [(6, 22), (50, 14), (70, 24), (68, 52), (26, 58), (8, 50)])
    shadow(ctx, box, dy=3, color=alpha(P.PLUM, 0.25))
    outlined(ctx, box, linear(0, 14, 0, 58, [(0.0, rgb("#e7b77a")), (1.0, rgb("#c48a4c"))]),
             outline=rgb("#6e4a24"), width=2)
    fill(ctx, lambda c: polygon(c, [(6, 22), (50, 14), (70, 24), (28, 30)]), rgb("#f2cc94"))
    fill(ctx, lambda c: polygon(c, [(6, 22), (0, 12), (40, 6), (50, 14)]), rgb("#d9a064"))
    ctx.new_path()
    ctx.move_to(28, 30)
    ctx.line_to(26, 58)
    set_color(ctx, alpha(rgb("#6e4a24"), 0.6))
    ctx.set_line_width(1.6)
    ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, 38, 36, 22, 6, 2), alpha(rgb("#6e4a24"), 0.35))
    return surf


# ---------------------------------------------------------------- the bin
def bin_back():
    """The whole bin: the dark inside under the rim, the teal body."""
    w, h = BIN_SIZE
    surf, ctx = canvas(w, h)

    def body(c):
        c.new_sub_path()
        c.move_to(8, 24)
        c.line_to(w - 8, 24)
        c.line_to(w - 20, h - 6)
        c.curve_to(w - 22, h - 2, 22, h - 2, 20, h - 6)
        c.close_path()
    shadow(ctx, body, dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, body, linear(0, 0, w, 0, [(0.0, TEAL_DARK), (0.35, TEAL), (1.0, TEAL_DARK)]),
             outline=mix(TEAL_DARK, P.PLUM, 0.5), width=2)
    for x in (34, 60, 86):
        ctx.new_path()
        ctx.move_to(x, 40)
        ctx.line_to(x + (x - 60) * 0.1, h - 20)
        set_color(ctx, alpha(P.WHITE, 0.3))
        ctx.set_line_width(5)
        ctx.stroke()
    # the opening: dark inside with the rim around it
    outlined(ctx, lambda c: ellipse(c, w / 2, 20, w / 2 - 2, 14), mix(TEAL_DARK, P.PLUM, 0.3),
             outline=mix(TEAL_DARK, P.PLUM, 0.5), width=2)
    fill(ctx, lambda c: ellipse(c, w / 2, 22, w / 2 - 12, 9), rgb("#233b44"))
    return surf


def bin_front():
    """The bin's lower front: drawn over a piece that drops in."""
    w, h = FRONT_SIZE
    surf, ctx = canvas(w, h)
    top_half = BIN_SIZE[0] - 16            # the body's width where this part starts
    inset = (w - top_half) / 2 + (BIN_SIZE[1] - h - 24) * 12 / (BIN_SIZE[1] - 30)

    def body(c):
        c.new_sub_path()
        c.move_to(inset, 0)
        c.line_to(w - inset, 0)
        c.line_to(w - 20, h - 6)
        c.curve_to(w - 22, h - 2, 22, h - 2, 20, h - 6)
        c.close_path()
    outlined(ctx, body, linear(0, 0, w, 0, [(0.0, TEAL_DARK), (0.35, TEAL), (1.0, TEAL_DARK)]),
             outline=mix(TEAL_DARK, P.PLUM, 0.5), width=2)
    # a recycling sign: three arrows around a heart
    cx, cy = w / 2, h / 2 + 2
    for k in range(3):
        a = math.radians(-90 + k * 120)
        ctx.new_path()
        ctx.arc(cx, cy, 17, a + 0.35, a + 1.75)
        set_color(ctx, P.CREAM)
        ctx.set_line_width(5)
        ctx.stroke()
        tip = a + 1.85
        tx, ty = cx + 17 * math.cos(tip), cy + 17 * math.sin(tip)
        fill(ctx, lambda c, tx=tx, ty=ty, tip=tip: polygon(c, [
            (tx + 6 * math.cos(tip + 1.57), ty + 6 * math.sin(tip + 1.57)),
            (tx - 6 * math.cos(tip + 1.57), ty - 6 * math.sin(tip + 1.57)),
            (tx + 7 * math.cos(tip), ty + 7 * math.sin(tip))]), P.CREAM)
    fill(ctx, lambda c: heart(c, cx, cy, 6), P.ROSE)
    return surf


# ---------------------------------------------------------------- the tools
def cleaner_picture():
    """A round canister vacuum cleaner with a hose and a floor nozzle on the left."""
    w, h = 170, 124
    surf, ctx = canvas(w, h)
    # hose from the canister to the nozzle
    ctx.new_path()
    ctx.move_to(80, 50)
    ctx.curve_to(40, 20, 10, 40, 24, 96)
    set_color(ctx, alpha(P.PLUM, 0.85))
    ctx.set_line_width(12)
    ctx.stroke_preserve()
    set_color(ctx, rgb("#8a8fa0"))
    ctx.set_line_width(7)
    ctx.stroke()
    # nozzle on the floor (its centre is NOZZLE from the picture centre)
    nx, ny = w / 2 + NOZZLE[0], h / 2 - NOZZLE[1]
    outlined(ctx, lambda c: rounded_rect(c, nx - 20, ny - 8, 40, 14, 5), STEEL_DARK, outline=P.PLUM, width=1.8)
    fill(ctx, lambda c: rounded_rect(c, nx - 16, ny + 4, 32, 4, 2), rgb("#4a4f5a"))

    def canister(c):
        ellipse(c, 112, 72, 52, 40)
    shadow(ctx, canister, dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, canister, radial(100, 56, 6, 60, [(0.0, P.ROSE_LIGHT), (0.6, P.ROSE), (1.0, P.ROSE_DARK)]),
             outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=2.2)
    outlined(ctx, lambda c: ellipse(c, 112, 50, 30, 12), P.CREAM, outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=1.6)
    fill(ctx, lambda c: circle(c, 112, 50, 6), P.GOLD)
    for x in (80, 146):
        outlined(ctx, lambda c, x=x: circle(c, x, 108, 12), rgb("#4a4f5a"), outline=P.PLUM, width=1.6)
        fill(ctx, lambda c, x=x: circle(c, x, 108, 4), STEEL)
    gloss(ctx, 98, 62, 22, 10, 0.5)
    return surf


def sponge():
    """A yellow kitchen sponge with a green scrubber on its underside."""
    w, h = 100, 66
    surf, ctx = canvas(w, h)

    def body(c):
        rounded_rect(c, 6, 8, w - 12, 36, 10)
    shadow(ctx, lambda c: rounded_rect(c, 6, 8, w - 12, 52, 10), dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 6, 38, w - 12, 20, 8), rgb("#5fbf6a"), outline=rgb("#2d6e36"), width=2)
    outlined(ctx, body, linear(0, 8, 0, 44, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]), outline=P.GOLD_DARK, width=2)
    for x, y, r in ((22, 20, 3), (40, 30, 2.5), (60, 18, 3), (78, 28, 2.5), (30, 34, 2), (70, 36, 2)):
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), alpha(P.GOLD_DARK, 0.6))
    # a few bubbles
    for x, y, r in ((16, 6, 5), (26, 2, 3.5), (84, 6, 4)):
        ctx.new_path()
        circle(ctx, x, y + 4, r)
        set_color(ctx, alpha(P.WHITE, 0.9))
        ctx.fill_preserve()
        set_color(ctx, alpha(TEAL_DARK, 0.5))
        ctx.set_line_width(1.2)
        ctx.stroke()
    return surf


def sponge_dirt():
    """Dirt picked up on the scrubber."""
    surf, ctx = canvas(84, 22)
    for x, y, rx, ry in ((18, 10, 14, 7), (42, 12, 16, 8), (66, 9, 12, 6)):
        fill(ctx, lambda c, x=x, y=y, rx=rx, ry=ry: ellipse(c, x, y, rx, ry), alpha(DIRT, 0.85))
    return surf


def shade_picture():
    surf, ctx = canvas(64, 96)
    ctx.rectangle(0, 0, 64, 96)
    set_color(ctx, rgb("#2a1020"))
    ctx.fill()
    return surf


def magnifier():
    """The close-up of the table top under a magnifying glass."""
    s = 480
    surf, ctx = canvas(s, s)
    c = s / 2
    fill(ctx, lambda cc: circle(cc, c, c, c - 2), mix(P.GOLD_DARK, P.PLUM, 0.3))
    fill(ctx, lambda cc: circle(cc, c, c, c - 12), P.GOLD)
    ctx.save()
    ctx.new_path()
    circle(ctx, c, c, c - 24)
    ctx.clip()
    ctx.rectangle(0, 0, s, s)
    ctx.set_source(linear(0, 0, 0, s, [(0.0, WOOD_LIGHT), (1.0, WOOD)]))
    ctx.fill()
    for i in range(9):
        ctx.new_path()
        y = 40 + i * 52
        ctx.move_to(0, y)
        ctx.curve_to(140, y - 14, 300, y + 16, s, y - 6)
        set_color(ctx, alpha(WOOD_DARK, 0.35))
        ctx.set_line_width(2.5)
        ctx.stroke()
    for x, y, r in ((120, 300, 14), (330, 160, 10), (300, 360, 12), (170, 140, 8)):
        fill(ctx, lambda cc, x=x, y=y, r=r: ellipse(cc, x, y, r * 1.6, r), alpha(DIRT, 0.45))
    gloss(ctx, c - 80, c - 150, 120, 40, 0.35)
    ctx.restore()
    return surf


def germ(kind):
    """A little cartoon germ with bumps, eyes and a cheeky grin."""
    s = 70
    surf, ctx = canvas(s, s)
    body, dark = (GERM_GREEN, GERM_GREEN_DARK) if kind == 0 else (GERM_PURPLE, GERM_PURPLE_DARK)
    c = s / 2

    def blob(cc):
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            r = 24 if i % 2 == 0 else 19
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        rounded_polygon(cc, pts, 5)
    outlined(ctx, blob, radial(c - 6, c - 8, 2, 28, [(0.0, mix(body, P.WHITE, 0.4)), (1.0, body)]),
             outline=dark, width=2)
    for dx in (-7, 7):
        fill(ctx, lambda cc, dx=dx: circle(cc, c + dx, c - 4, 5.5), P.WHITE)
        fill(ctx, lambda cc, dx=dx: circle(cc, c + dx + 1, c - 3, 2.8), rgb("#1b1010"))
    ctx.new_path()
    ctx.move_to(c - 8, c + 8)
    ctx.curve_to(c - 3, c + 14, c + 3, c + 14, c + 8, c + 8)
    set_color(ctx, dark)
    ctx.set_line_width(2.2)
    ctx.stroke()
    fill(ctx, lambda cc: polygon(cc, [(c - 3, c + 10), (c + 1, c + 10), (c - 1, c + 14)]), P.WHITE)
    return surf


def mist():
    """A cloud of spray drops."""
    w, h = 150, 110
    surf, ctx = canvas(w, h)
    for x, y, r in ((40, 56, 30), (74, 40, 32), (104, 60, 28), (70, 74, 26), (120, 44, 18)):
        fill(ctx, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r), alpha(rgb("#dff6ff"), 0.55))
    for x, y, r in ((20, 30, 4), (130, 90, 5), (60, 96, 3), (140, 24, 3), (10, 70, 3)):
        fill(ctx, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r), alpha(rgb("#bfeaff"), 0.9))
    return surf


def spray_bottle():
    """A spray bottle with a trigger head; the nozzle points left."""
    w, h = 120, 180
    surf, ctx = canvas(w, h)
    nx, ny = w / 2 + SPRAY_NOZZLE[0], h / 2 - SPRAY_NOZZLE[1]

    def bottle(c):
        c.new_sub_path()
        c.move_to(38, 66)
        c.line_to(82, 66)
        c.curve_to(100, 90, 104, 110, 104, 130)
        c.line_to(104, 168)
        c.curve_to(104, 176, 16, 176, 16, 168)
        c.line_to(16, 130)
        c.curve_to(16, 110, 20, 90, 38, 66)
        c.close_path()
    shadow(ctx, bottle, dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, bottle, linear(0, 66, 0, 176, [(0.0, alpha(rgb("#bde9f5"), 1.0)), (1.0, rgb("#6fc3dc"))]),
             outline=TEAL_DARK, width=2)
    fill(ctx, lambda c: rounded_rect(c, 22, 132, 76, 38, 8), alpha(rgb("#4fb3d2"), 0.7))
    fill(ctx, lambda c: rounded_rect(c, 34, 104, 52, 24, 6), P.CREAM)
    fill(ctx, lambda c: heart(c, 60, 116, 6), P.MINT_DARK)
    # the head and trigger
    outlined(ctx, lambda c: rounded_rect(c, 40, 50, 40, 20, 5), P.ROSE, outline=P.ROSE_DARK, width=1.8)
    outlined(ctx, lambda c: rounded_polygon(c, [(nx, ny - 7), (84, 22), (84, 52), (nx + 8, ny + 8)], 6),
             linear(0, 20, 0, 56, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=1.8)
    outlined(ctx, lambda c: capsule(c, 52, 54, 44, 86, 5), P.ROSE_DARK, outline=P.PLUM, width=1.4)
    fill(ctx, lambda c: rounded_rect(c, nx - 4, ny - 4, 10, 8, 2), P.GOLD_DARK)
    gloss(ctx, 40, 100, 12, 30, 0.5)
    return surf


def drawing_paper():
    """The drawing board: a cream sheet on a wooden board, the cloth's outline
    dotted on it to draw along."""
    bw, bh = PAPER_SIZE[0] + 40, PAPER_SIZE[1] + 40
    surf, ctx = canvas(bw, bh)
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, bw - 8, bh - 8, 18), dy=6, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, bw - 8, bh - 8, 18),
             linear(0, 0, 0, bh, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2.4)
    fill(ctx, lambda c: rounded_rect(c, 20, 20, PAPER_SIZE[0], PAPER_SIZE[1], 6), P.CREAM)
    fill(ctx, lambda c: rounded_rect(c, bw / 2 - 40, 8, 80, 22, 6), STEEL_DARK)
    # the outline to trace, as dots
    ctx.save()
    ctx.translate(20, 20)
    ctx.new_path()
    _cloth_path(ctx)
    ctx.set_dash([2, 10])
    set_color(ctx, alpha(P.ROSE_DARK, 0.45))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()
    return surf


# the cloth's outline on the paper (picture coordinates, y down, paper origin at its top left)
def _paper_point(p):
    """A layer point on the paper -> the paper picture's coordinates."""
    return (p[0] - (CLOSE_UP[0] - PAPER_SIZE[0] / 2), (CLOSE_UP[1] + PAPER_SIZE[1] / 2) - p[1])


def _line1_points(n_scallops=7, per=10):
    """Layer points of line 1: down the left side, scallops along the bottom, up the right side."""
    (x0, y0), (x1, _) = LINE0
    bottom = 418
    pts = []
    for k in range(per + 1):
        pts.append((x0, y0 - (y0 - bottom) * k / per))
    width = (x1 - x0) / n_scallops
    for s in range(n_scallops):
        for k in range(1, per + 1):
            t = k / per
            pts.append((x0 + (s + t) * width, bottom - 26 * math.sin(math.pi * t)))
    for k in range(1, per + 1):
        pts.append((x1, bottom + (y0 - bottom) * k / per))
    return pts


def _cloth_path(ctx):
    a = _paper_point(LINE0[0])
    b = _paper_point(LINE0[1])
    ctx.move_to(*a)
    ctx.line_to(*b)
    for i, p in enumerate(_line1_points()):
        q = _paper_point(p)
        if i == 0:
            ctx.move_to(*q)
        else:
            ctx.line_to(*q)


def _pencil_line(ctx, pts):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for q in pts[1:]:
        ctx.line_to(*q)
    set_color(ctx, rgb("#5a4a6a"))
    ctx.set_line_width(4)
    ctx.stroke()


def line0_picture():
    (x0, _), (x1, _) = LINE0
    w = int(x1 - x0) + 4
    surf, ctx = canvas(w, 8)
    _pencil_line(ctx, [(2, 4), (w - 2, 4)])
    return surf


def line1_picture(k, steps):
    """Line 1 drawn up to step k of `steps`, on a picture the size of the paper."""
    w, h = PAPER_SIZE
    surf, ctx = canvas(w, h)
    pts = _line1_points()
    upto = max(2, int(round((len(pts) - 1) * k / steps)) + 1)
    _pencil_line(ctx, [_paper_point(p) for p in pts[:upto]])
    return surf


def cloth_design():
    """The finished design on the paper: the cloth coloured in, lace dots, hearts."""
    w, h = PAPER_SIZE
    surf, ctx = canvas(w, h)
    a = _paper_point(LINE0[0])
    b = _paper_point(LINE0[1])
    pts = [_paper_point(p) for p in _line1_points()]

    def shape(c):
        c.new_sub_path()
        c.move_to(*a)
        c.line_to(*b)
        for q in reversed(pts):
            c.line_to(*q)
        c.close_path()
    outlined(ctx, shape, linear(0, a[1], 0, pts[len(pts) // 2][1] + 30,
                                [(0.0, CLOTH_LIGHT), (0.5, CLOTH_PINK), (1.0, CLOTH_DARK)]),
             outline=mix(CLOTH_DARK, P.PLUM, 0.4), width=2.2)
    for i in range(4):
        for j in range(3):
            x = a[0] + 50 + i * 90 + (j % 2) * 45
            y = a[1] + 50 + j * 60
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 10), alpha(P.WHITE, 0.8))
    bottom = [q for q in pts if abs(q[1] - _paper_point((0, 418))[1]) < 28 and a[0] < q[0] < b[0]]
    for q in bottom[::3]:
        fill(ctx, lambda c, q=q: circle(c, q[0], q[1] + 8, 3.5), P.WHITE)
    return surf


def pencil_picture():
    """A pencil held at a slant, its tip at the lower left (PENCIL_TIP from the centre)."""
    w, h = 110, 190
    surf, ctx = canvas(w, h)
    tip = (w / 2 + PENCIL_TIP[0], h / 2 - PENCIL_TIP[1])
    end = (w - 14, 14)
    ang = math.atan2(end[1] - tip[1], end[0] - tip[0])
    length = math.hypot(end[0] - tip[0], end[1] - tip[1])
    ctx.save()
    ctx.translate(*tip)
    ctx.rotate(ang)
    shadow(ctx, lambda c: rounded_rect(c, 0, -11, length, 22, 6), dx=0, dy=4, color=alpha(P.PLUM, 0.2))
    fill(ctx, lambda c: polygon(c, [(0, 0), (30, -11), (30, 11)]), rgb("#f3d2a2"))
    fill(ctx, lambda c: polygon(c, [(0, 0), (10, -3.7), (10, 3.7)]), rgb("#5a4a6a"))
    outlined(ctx, lambda c: rounded_rect(c, 30, -11, length - 58, 22, 2),
             linear(0, -11, 0, 11, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]), outline=P.GOLD_DARK, width=1.6)
    for y in (-4, 4):
        ctx.new_path()
        ctx.move_to(32, y)
        ctx.line_to(length - 30, y)
        set_color(ctx, alpha(P.GOLD_DARK, 0.5))
        ctx.set_line_width(1.4)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, length - 30, -11, 10, 22, 2), STEEL)
    outlined(ctx, lambda c: rounded_rect(c, length - 20, -11, 20, 22, 7), P.ROSE, outline=P.ROSE_DARK, width=1.6)
    ctx.restore()
    return surf


def magic_stick():
    """A magic stick: a gold star on a rose stick with ribbons (STICK_TIP is the star)."""
    w, h = 100, 200
    surf, ctx = canvas(w, h)
    sx, sy = w / 2 + STICK_TIP[0], h / 2 - STICK_TIP[1]
    bx, by = w / 2 + 18, h - 8
    stroked(ctx, lambda c: (c.move_to(sx, sy + 10), c.line_to(bx, by)), P.ROSE, 9, outline=P.ROSE_DARK,
            outline_width=1.8)
    for dx in (-1, 1):
        ctx.new_path()
        ctx.move_to(sx + 2, sy + 24)
        ctx.curve_to(sx + dx * 24, sy + 40, sx + dx * 6, sy + 60, sx + dx * 22, sy + 78)
        set_color(ctx, P.LILAC if dx < 0 else P.MINT)
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.new_path()
    star(ctx, sx, sy, 30, 14, round_r=3)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(radial(sx - 6, sy - 6, 2, 30, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, sx - 7, sy - 6, 4), alpha(P.WHITE, 0.8))
    return surf


def sparkle_picture(color=P.GOLD_LIGHT, s=44):
    surf, ctx = canvas(s, s)
    c = s / 2
    ctx.new_path()
    star(ctx, c, c, s / 2 - 2, s / 8, n=4, rot=-90)
    set_color(ctx, alpha(P.GOLD_DARK, 0.8))
    ctx.set_line_width(2)
    ctx.stroke_preserve()
    set_color(ctx, color)
    ctx.fill()
    fill(ctx, lambda cc: circle(cc, c, c, s / 10), P.WHITE)
    return surf


def popup_board():
    """The intro popup: a speech bubble showing what to do: garbage into the bin,
    a broom and sparkles for a clean room."""
    w, h = 440, 300
    surf, ctx = canvas(w, h)

    def bubble(c):
        c.new_sub_path()
        rounded_rect(c, 10, 10, w - 20, h - 60, 36)
        c.move_to(90, h - 54)
        c.line_to(60, h - 8)
        c.line_to(140, h - 54)
        c.close_path()
    shadow(ctx, bubble, dy=6, color=alpha(P.PLUM, 0.3))
    outlined(ctx, bubble, linear(0, 10, 0, h, [(0.0, P.CREAM), (1.0, P.ROSE_LIGHT)]),
             outline=P.ROSE_DARK, width=3)
    # banana peel and paper flying into a small bin
    _paste(ctx, garbage("banana"), 80, 90, 0.7)
    _paste(ctx, garbage("paper"), 120, 140, 0.7)
    for i in range(3):
        ctx.new_path()
        ctx.arc(150, 130, 40 + i * 8, math.radians(-80), math.radians(-20))
        set_color(ctx, alpha(P.ROSE_DARK, 0.35))
        ctx.set_line_width(3)
        ctx.stroke()
    _paste(ctx, bin_back(), 200, 140, 0.62)
    _paste(ctx, broom(), 340, 125, 1.0)
    for x, y, s in ((260, 60, 30), (400, 60, 22), (280, 200, 20), (420, 190, 28)):
        _paste(ctx, sparkle_picture(), x, y, s / 44)
    return surf


def _paste(ctx, surf, cx, cy, s):
    ctx.save()
    ctx.translate(cx - surf.get_width() * s / 2, cy - surf.get_height() * s / 2)
    ctx.scale(s, s)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    ctx.restore()


# ---------------------------------------------------------------- the diary
def diary_book():
    """An open diary: a rose cover around two cream pages with ruled lines."""
    w, h = 560, 400
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 10, w - 12, h - 16, 24), dy=8, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 6, 10, w - 12, h - 16, 24),
             linear(0, 0, 0, h, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]), outline=P.PLUM, width=2.4)
    for side in (0, 1):
        x = 24 + side * (w / 2 - 16)
        fill(ctx, lambda c, x=x: rounded_rect(c, x, 26, w / 2 - 32, h - 52, 12), P.CREAM)
        for i in range(9):
            ctx.new_path()
            y = 70 + i * 32
            ctx.move_to(x + 18, y)
            ctx.line_to(x + w / 2 - 50, y)
            set_color(ctx, alpha(P.ROSE, 0.3))
            ctx.set_line_width(1.5)
            ctx.stroke()
    ctx.rectangle(w / 2 - 3, 24, 6, h - 48)
    ctx.set_source(linear(w / 2 - 8, 0, w / 2 + 8, 0, [(0.0, alpha(P.PLUM, 0.0)), (0.5, alpha(P.PLUM, 0.35)),
                                                       (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    fill(ctx, lambda c: heart(c, w / 2, 12, 12), P.GOLD)
    return surf


def diary_photo():
    """A photo of the clean restaurant: the table with its new cloth under the lamp."""
    w, h = 200, 170
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 8), P.WHITE)
    ctx.save()
    ctx.rectangle(10, 10, w - 20, h - 40)
    ctx.clip()
    ctx.rectangle(10, 10, w - 20, 80)
    set_color(ctx, rgb("#fde3e8"))
    ctx.fill()
    ctx.rectangle(10, 90, w - 20, 60)
    set_color(ctx, rgb("#f7ecdf"))
    ctx.fill()
    _paste(ctx, table(), 100, 108, 0.42)
    _paste(ctx, table_cloth(), 100, 96, 0.42)
    _paste(ctx, lamp_shade(), 100, 34, 0.4)
    _paste(ctx, chair(), 160, 106, 0.34)
    for x, y in ((40, 40), (150, 60), (60, 120)):
        _paste(ctx, sparkle_picture(), x, y, 0.4)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 16, 8), P.ROSE)
    return surf


# ================================================================ sounds
# file -> the line spoken in it


def popup_come_sound(work):
    """A rising whoosh that ends in a soft pop."""
    whoosh = sound.noise(work, 0.35, "pinknoise", ["bandpass", "1500", "1.0q", "fade", "q", "0.25", "0.35", "0.08"])
    rise = sound.sweep(work, 0.3, 300, 1200, effects=["fade", "q", "0.2", "0.3", "0.1"])
    pop = sound.sweep(work, 0.06, 900, 300, effects=["fade", "l", "0", "0.06", "0.05"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.02, rise, 0.25).wav(0.32, pop, 0.8).note(0.34, "musicbox", "G6", 0.3, 0.4)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-1.5"])


def dustbin_sound(work):
    """A hollow thunk in a bin, a short rattle and a happy ding."""
    thunk = sound.sweep(work, 0.22, 180, 60, effects=["fade", "l", "0", "0.22", "0.2"])
    knock = sound.noise(work, 0.05, "brownnoise", ["lowpass", "900", "fade", "l", "0", "0.05", "0.045"])
    rattle = sound.noise(work, 0.25, "whitenoise", ["bandpass", "2500", "2q", "tremolo", "28", "90",
                                                    "fade", "l", "0", "0.25", "0.22"])
    s = (Score().wav(0.0, knock, 0.9).wav(0.0, thunk, 0.9).wav(0.06, rattle, 0.35)
         .note(0.22, "bell", "C6", 0.5, 0.45).note(0.3, "bell", "G6", 0.6, 0.4))
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-1.5"])


def chair_sound(work):
    """Two wooden knocks: the chair lands on its legs."""
    s = Score()
    for t in (0.0, 0.12):
        knock = sound.noise(work, 0.07, "brownnoise", ["bandpass", "700", "1.5q", "fade", "l", "0", "0.07", "0.065"])
        tone = sound.sweep(work, 0.09, 240, 140, effects=["fade", "l", "0", "0.09", "0.08"])
        s.wav(t, knock, 0.9).wav(t, tone, 0.6)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["reverb", "15", "50", "25", "gain", "-n", "-2"])


def cleaner_sound(work):
    """The vacuum's motor: a steady hum with a rushing of air (loops)."""
    air = sound.noise(work, 2.0, "pinknoise", ["highpass", "400", "lowpass", "3500", "tremolo", "3", "15"])
    motor = work.tmp("motor")
    sound.run(sound.SOX + ["-n"] + sound.FMT + [motor, "synth", "2.0", "sawtooth", "110", "sawtooth", "221"])
    whine = sound.sweep(work, 2.0, 880, 880, wave="sine")
    s = Score().wav(0.0, air, 0.55).wav(0.0, motor, 0.18).wav(0.0, whine, 0.06)
    return s.render(work, work.tmp("out"), effects=["lowpass", "5000", "gain", "-n", "-3"])


def sponge_sound(work):
    """Scrub, scrub: rubbing strokes with little squeaks (loops)."""
    s = Score()
    for k in range(4):
        t = k * 0.3
        rub = sound.noise(work, 0.24, "pinknoise", ["bandpass", "1100", "1.2q", "fade", "q", "0.06", "0.24", "0.1"])
        s.wav(t, rub, 0.8)
        if k % 2 == 0:
            s.wav(t + 0.08, sound.sweep(work, 0.08, 1700, 2300, effects=["fade", "q", "0.01", "0.08", "0.03"]), 0.2)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-3"])


def spray_sound(work):
    """Pssht, pssht: bursts of fine spray (loops)."""
    s = Score()
    for k in range(2):
        t = k * 0.5
        psst = sound.noise(work, 0.32, "whitenoise", ["highpass", "3000", "lowpass", "9000",
                                                      "fade", "q", "0.02", "0.32", "0.18"])
        click = sound.noise(work, 0.02, "brownnoise", ["fade", "l", "0", "0.02", "0.018"])
        s.wav(t, click, 0.5).wav(t + 0.01, psst, 0.8)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["gain", "-n", "-3"])


def germs_sound(work):
    """Tiny germs squealing as the spray gets them (loops)."""
    s = Score()
    for k, (f0, f1, t) in enumerate(((1600, 700, 0.0), (1900, 900, 0.28), (1400, 600, 0.55), (2100, 1000, 0.8))):
        s.wav(t, sound.sweep(work, 0.2, f0, f1, wave="triangle",
                             effects=["tremolo", "30", "60", "fade", "q", "0.01", "0.2", "0.06"]), 0.5)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["gain", "-n", "-4"])


def pencil_sound(work):
    """Graphite on paper: a scratchy rasp that comes and goes (loops)."""
    s = Score()
    for k in range(5):
        t = k * 0.22
        d = 0.16 + 0.03 * (k % 2)
        s.wav(t, sound.noise(work, d, "whitenoise", ["bandpass", "4200", "1.5q", "tremolo", "45", "70",
                                                     "fade", "q", "0.03", str(d), "0.05"]), 0.8)
    return s.render(work, work.tmp("out"), tail=0.04, effects=["gain", "-n", "-5"])


EFFECTS = {
    "sounds/popup-come.mp3": popup_come_sound,
    "sounds/restaurant-cleaning/put-in-dustbin.mp3": dustbin_sound,
    "sounds/restaurant-cleaning/chair-on-position.mp3": chair_sound,
    "sounds/restaurant-cleaning/cleaner-sound.mp3": cleaner_sound,
    "sounds/restaurant-cleaning/sponge-cleaning.mp3": sponge_sound,
    "sounds/spray-bottle.mp3": spray_sound,
    "sounds/germs1.mp3": germs_sound,
    "sounds/Pencil.mp3": pencil_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "restaurant-cleaning/speaking/start.mp3", "popup-come.mp3", "restaurant-cleaning/popup.mp3", "selection.mp3",
    "restaurant-cleaning/speaking/1.mp3", "restaurant-cleaning/chair-on-position.mp3",
    "restaurant-cleaning/cleaner-sound.mp3", "restaurant-cleaning/speaking/when-wiper-done.mp3",
    "spray-bottle.mp3", "restaurant-cleaning/speaking/when-germs-killing-done.mp3", "germs1.mp3",
    "completion.mp3", "Pencil.mp3", "restaurant-cleaning/magic-stick-working-done.mp3",
    "restaurant-cleaning/put-in-dustbin.mp3", "restaurant-cleaning/speaking/2.mp3",
    "restaurant-cleaning/sponge-cleaning.mp3", "sounds/start_.mp3", "sounds/selection.mp3",
    *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "resturantCleaning/resturantCleaning.csb", "book3/cleaningDiry.csb", "mainPage/lampAnim.csb",
    "skeleton/girl/girlSkeleton.csb", "resturantCleaning/cleanIt.csb",
    *[f"resturantCleaning/garbage{i}.csb" for i in range(6)],
]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")


def broom():
    """A broom, leaning."""
    surf, ctx = canvas(90, 150)
    ctx.translate(45, 70)
    ctx.rotate(math.radians(15))
    stroked(ctx, lambda c: (c.move_to(0, -62), c.line_to(0, 20)), WOOD, 8, outline=WOOD_DARK, outline_width=1.6)

    def bristles(c):
        c.new_sub_path()
        c.move_to(-14, 16)
        c.line_to(14, 16)
        c.line_to(30, 66)
        c.line_to(-30, 66)
        c.close_path()
    outlined(ctx, bristles, linear(0, 16, 0, 66, [(0.0, P.GOLD), (1.0, P.GOLD_DARK)]), outline=WOOD_DARK, width=1.6)
    fill(ctx, lambda c: rounded_rect(c, -16, 12, 32, 10, 3), P.ROSE)
    return surf


def _scaled(surf, s):
    w, h = int(surf.get_width() * s), int(surf.get_height() * s)
    out, ctx = canvas(w, h)
    ctx.scale(s, s)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    return out


def _heart_sticker():
    surf, ctx = canvas(50, 50)
    outlined(ctx, lambda c: heart(c, 25, 26, 20), linear(0, 4, 0, 46, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=P.ROSE_DARK, width=2)
    gloss(ctx, 18, 16, 8, 5, 0.6)
    return surf
