"""Level 7, the dress designing: the bride's atelier (layout
"dressDesigning/dressDesigning_0.csb" and its main timeline), the close-up of the
cutting table ("Zoom") where a pencil sketches the dress on a piece of fabric,
scissors cut it out in three cuts and a magic stick turns it into a wedding dress,
the tray of six decorations, five colour pots with a brush and the paint layer,
the sewing machine, the finished cloth and its basket; the bride (skeleton
"skeleton/girl/girlSkeleton_5.csb") and the groom (running the tailor boutique's
"manSkelton/boySkelton.csb") behind the workbench, the intro popup ("pop/modifyDress.csb"), the diary page
"book3/dressDesigning.csb" and every sound and voice line of the level.

Points are layer coordinates (design units, y up) unless said; pictures are drawn
in cairo's space (pixels, y down).
"""

import math

import cairo

from assetlib import people, sound, svgart
from assetlib.draw import (P, alpha, canvas, circle, ellipse, fill, gloss, heart, linear, mix,
                           outlined, rgb, rounded_rect, set_color, shadow, star, stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "dressDesigning/"
DIARY_DIR = "book3/dressDesigning/"

# ------------------------------------------------------------ where things are
TRAY = ((84, 62.17), (183.71, 62.56), (292.15, 64.31), (365.61, 50.31), (463.34, 55.64), (560.25, 60.69))
PLACE = ((324.51, 785.09), (294.94, 456.12), (355.32, 647.09), (356.55, 565.77), (302.33, 637.85),
         (320, 632))           # the sash: on the dress's centre line, over the waist seam

DRESS_W, DRESS_H = 300, 390
DRESS = (320, 620)                  # centre of the dress (and the fabric) on the close-up


SKETCH_STEPS = 10

# ------------------------------------------------------------ colours
WOOD = rgb("#d9a46c")
WOOD_LIGHT = rgb("#f0c997")
WOOD_DARK = rgb("#9c6436")
FABRIC = rgb("#fff1f4")
FABRIC_DOT = rgb("#f8d3dd")
IVORY = rgb("#fffdf7")
LACE = rgb("#efe3d3")
GRAPHITE = rgb("#55505e")
STEEL = rgb("#c9d3de")
STEEL_DARK = rgb("#7d8a99")
# the five paints, in the pots' order; their colours are the pots' tints in art/tints.tsv
PAINT_TINTS = ("pink", "lavender", "mint", "blue", "honey")
PAINTS = tuple(rgb(svgart.tint_fill(name, "paint")) for name in PAINT_TINTS)


def _paste(ctx, surf, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx - surf.get_width() * s / 2, cy - surf.get_height() * s / 2)
    ctx.scale(s, s)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    ctx.restore()


# ================================================================ pictures
def background():
    """The atelier: a lilac wall with little roses, a window, a shelf of fabric
    rolls, a dress form in the corner and a wooden floor."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, rgb("#efe4fb")), (0.7, rgb("#f9eaf1")), (1.0, rgb("#f3dccb"))]))
    ctx.fill()
    for row in range(10):
        for col in range(8):
            x = col * 84 + (42 if row % 2 else 0) + 20
            y = row * 80 + 30
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 6), alpha(P.LILAC, 0.35))
    # window with curtains
    outlined(ctx, lambda c: rounded_rect(c, 70, 150, 200, 230, 16), linear(0, 150, 0, 380, [
        (0.0, rgb("#bfe6fb")), (1.0, rgb("#e6f6ff"))]), outline=WOOD_DARK, width=3)
    fill(ctx, lambda c: ellipse(c, 130, 230, 34, 14), alpha(P.WHITE, 0.8))
    fill(ctx, lambda c: ellipse(c, 210, 300, 28, 11), alpha(P.WHITE, 0.7))
    for x0 in (60, 230):
        def curtain(c, x0=x0):
            c.move_to(x0, 140)
            c.line_to(x0 + 50, 140)
            c.curve_to(x0 + 30, 250, x0 + 46, 330, x0 + 30, 400)
            c.line_to(x0, 400)
            c.close_path()
        outlined(ctx, curtain, linear(x0, 0, x0 + 50, 0, [(0.0, P.ROSE), (1.0, P.ROSE_LIGHT)]),
                 outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: rounded_rect(c, 50, 132, 240, 14, 6), WOOD_DARK)
    # shelf with fabric rolls
    fill(ctx, lambda c: rounded_rect(c, 360, 300, 250, 14, 5), WOOD_DARK)
    fill(ctx, lambda c: rounded_rect(c, 360, 180, 250, 14, 5), WOOD_DARK)
    rolls = (P.ROSE_LIGHT, P.MINT, P.LILAC, P.GOLD_LIGHT, rgb("#a9cdf2"), P.ROSE)
    for k, col in enumerate(rolls):
        x = 380 + k * 38
        for y0 in (236, 116):
            outlined(ctx, lambda c, x=x, y0=y0: rounded_rect(c, x, y0 + 4, 32, 60, 10), col,
                     outline=mix(col, P.PLUM, 0.5), width=1.6)
            fill(ctx, lambda c, x=x, y0=y0: ellipse(c, x + 16, y0 + 8, 14, 5), alpha(P.WHITE, 0.5))
        rolls = rolls[1:] + rolls[:1]
    # floor
    ctx.rectangle(0, 690, w, 270)
    ctx.set_source(linear(0, 690, 0, h, [(0.0, WOOD_LIGHT), (1.0, WOOD)]))
    ctx.fill()
    for k in range(9):
        ctx.new_path()
        ctx.move_to(k * 80, 690)
        ctx.line_to(k * 80 - 60 + k * 10, h)
        set_color(ctx, alpha(WOOD_DARK, 0.3))
        ctx.set_line_width(2)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, 0, 682, w, 12, 0), alpha(WOOD_DARK, 0.7))
    return surf


def bench():
    """The long workbench across the front, its top at y 300."""
    w, h = 660, 300
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 20, w - 20, h - 20, 10), dy=-6, color=alpha(P.PLUM, 0.2))
    outlined(ctx, lambda c: rounded_rect(c, 10, 34, w - 20, h - 30, 10),
             linear(0, 30, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2.2)
    outlined(ctx, lambda c: rounded_rect(c, 0, 6, w, 34, 10), linear(0, 6, 0, 40, [(0.0, WOOD_LIGHT), (1.0, WOOD)]),
             outline=WOOD_DARK, width=2)
    for k in range(4):
        x = 40 + k * 150
        ctx.new_path()
        rounded_rect(ctx, x, 70, 130, 190, 14)
        set_color(ctx, alpha(P.ROSE_DARK, 0.4))
        ctx.set_line_width(2.5)
        ctx.stroke()
        fill(ctx, lambda c, x=x: circle(c, x + 65, 165, 8), P.GOLD)
    return surf


def close_up():
    """The cutting table seen close: a mint mat with a measuring grid in a gold frame."""
    w, h = 600, 700
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 30), dy=8, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 30), P.GOLD, outline=P.GOLD_DARK, width=3)
    ctx.new_path()
    rounded_rect(ctx, 22, 22, w - 44, h - 44, 22)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, rgb("#c9efe1")), (1.0, rgb("#a9e0cc"))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k in range(1, 15):
        for x0, y0, x1, y1 in ((k * 40 + 20, 0, k * 40 + 20, h), (0, k * 48, w, k * 48)):
            ctx.new_path()
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            set_color(ctx, alpha(P.MINT_DARK, 0.35 if k % 5 else 0.6))
            ctx.set_line_width(1.5)
            ctx.stroke()
    ctx.restore()
    return surf


def dress_path(c):
    """The dress in its 300 x 390 picture: a sweetheart bodice, a narrow waist and
    a full skirt with a scalloped hem."""
    c.new_sub_path()
    c.move_to(100, 20)
    c.curve_to(112, 6, 140, 8, 150, 32)
    c.curve_to(160, 8, 188, 6, 200, 20)
    c.curve_to(204, 70, 196, 130, 190, 176)
    c.curve_to(214, 250, 262, 320, 290, 372)
    n = 7
    for k in range(n):
        x0 = 290 - k * 280 / n
        x1 = 290 - (k + 1) * 280 / n
        c.curve_to(x0 - 8, 388, x1 + 8, 388, x1, 372)
    c.curve_to(38, 320, 86, 250, 110, 176)
    c.curve_to(104, 130, 96, 70, 100, 20)
    c.close_path()


def _fabric_fill(ctx):
    ctx.set_source_rgba(*FABRIC)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for row in range(14):
        for col in range(11):
            fill(ctx, lambda c, x=col * 30 + (15 if row % 2 else 0), y=row * 30 + 10: circle(c, x, y, 4), FABRIC_DOT)
    ctx.restore()
    ctx.new_path()


def dress_cut():
    """The dress-shaped part of the fabric (what the scissors leave)."""
    surf, ctx = canvas(DRESS_W, DRESS_H)
    ctx.new_path()
    dress_path(ctx)
    _fabric_fill(ctx)
    return surf


def scrap(k):
    """The fabric around the dress, in three pieces: left, right and the top
    between the shoulders; together with the dress they make a whole sheet."""
    surf, ctx = canvas(DRESS_W, DRESS_H)
    ctx.save()
    ctx.new_path()
    if k == 2:
        ctx.rectangle(60, 0, 180, 60)
    else:
        x = 0 if k == 0 else 150
        ctx.rectangle(x, 0, 150, DRESS_H)
        ctx.rectangle(60 if k == 0 else 150, 0, 90, 60)   # the top piece is cut on its own
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    ctx.new_path()
    ctx.rectangle(0, 0, DRESS_W, DRESS_H)
    _fabric_fill(ctx)
    ctx.set_operator(cairo.OPERATOR_CLEAR)   # the dress stays on the table
    dress_path(ctx)
    ctx.fill()
    ctx.restore()
    return surf


def _outline_points(side, n=60):
    """Points along one half of the dress outline (picture space), neck to hem."""
    surf, ctx = canvas(DRESS_W, DRESS_H)
    ctx.new_path()
    dress_path(ctx)
    pts = []
    for kind, p in ctx.copy_path_flat():
        if kind in (0, 1):
            pts.append(p)
    half = [p for p in pts if (p[0] <= 150 if side == 0 else p[0] >= 150)]
    # order from the neck down the side
    if side == 0:
        top = [p for p in half if p[1] < 40]
        rest = [p for p in half if p[1] >= 40]
        half = sorted(top, key=lambda p: -p[0]) + sorted(rest, key=lambda p: p[1])
    else:
        top = [p for p in half if p[1] < 40]
        rest = [p for p in half if p[1] >= 40]
        half = sorted(top, key=lambda p: p[0]) + sorted(rest, key=lambda p: p[1])
    step = max(1, len(half) // n)
    return half[::step]


def sketch(side, k):
    """The pencil's line along one half of the dress, drawn k / SKETCH_STEPS of the way."""
    surf, ctx = canvas(DRESS_W, DRESS_H)
    pts = _outline_points(side)
    m = max(2, int(len(pts) * k / SKETCH_STEPS))
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:m]:
        ctx.line_to(*p)
    ctx.set_dash([9, 6])
    set_color(ctx, GRAPHITE)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def dress_picture(color=None):
    """The wedding dress: ivory with lace at the hem and the bodice (or, with a
    colour, the same dress painted in it: the paint layer)."""
    surf, ctx = canvas(DRESS_W, DRESS_H)
    base = color or IVORY
    light = mix(base, P.WHITE, 0.55)
    dark = mix(base, P.PLUM, 0.22)
    outlined(ctx, dress_path, linear(0, 0, DRESS_W, 0, [(0.0, dark), (0.35, light), (0.6, base), (1.0, dark)]),
             outline=mix(dark, P.PLUM, 0.4), width=2)
    ctx.save()
    dress_path(ctx)
    ctx.clip()
    # folds of the skirt
    for x in (70, 115, 150, 185, 230):
        ctx.new_path()
        ctx.move_to(150 + (x - 150) * 0.2, 190)
        ctx.curve_to(150 + (x - 150) * 0.5, 260, x, 320, x, 380)
        set_color(ctx, alpha(dark, 0.45))
        ctx.set_line_width(2.5)
        ctx.stroke()
    # waist seam and lace
    fill(ctx, lambda c: rounded_rect(c, 100, 168, 100, 14, 6), alpha(mix(base, P.GOLD, 0.3), 0.9))
    for k in range(15):
        fill(ctx, lambda c, k=k: circle(c, 10 + k * 20, 366, 9), alpha(P.WHITE, 0.55 if color else 0.9))
        fill(ctx, lambda c, k=k: circle(c, 10 + k * 20, 366, 4), alpha(LACE if not color else dark, 0.7))
    for y in (60, 95, 130):
        for k in range(5):
            fill(ctx, lambda c, k=k, y=y: circle(c, 118 + k * 16, y, 2.5), alpha(mix(base, P.GOLD, 0.5), 0.8))
    ctx.restore()
    gloss(ctx, 128, 60, 14, 30, 0.5)
    return surf


def sparkle(s=44):
    return rc.sparkle_picture(s=s)


def pencil():
    """A pink pencil lying diagonally, its tip at the bottom left (picture 120 x 120)."""
    surf, ctx = canvas(120, 120)
    ctx.translate(60, 60)
    ctx.rotate(math.radians(45))

    def body(c):
        c.rectangle(-9, -52, 18, 84)
    outlined(ctx, body, linear(-9, 0, 9, 0, [(0.0, P.ROSE), (0.5, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=P.ROSE_DARK, width=1.8)
    outlined(ctx, lambda c: (c.move_to(-9, 32), c.line_to(9, 32), c.line_to(0, 62), c.close_path()),
             WOOD_LIGHT, outline=WOOD_DARK, width=1.5)
    fill(ctx, lambda c: (c.move_to(-3, 52), c.line_to(3, 52), c.line_to(0, 63), c.close_path()), GRAPHITE)
    fill(ctx, lambda c: rounded_rect(c, -9, -58, 18, 10, 3), P.GOLD)
    fill(ctx, lambda c: rounded_rect(c, -9, -66, 18, 10, 4), P.LILAC)
    return surf


def scissors():
    """Tailor's scissors, blades up, gold handles (picture 90 x 130)."""
    surf, ctx = canvas(90, 130)
    for sx in (-1, 1):
        def blade(c, sx=sx):
            c.move_to(45, 68)
            c.curve_to(45 + sx * 12, 50, 45 + sx * 10, 20, 45 - sx * 2, 6)
            c.curve_to(45 + sx * 2, 30, 45 + sx * 2, 50, 45 - sx * 2, 70)
            c.close_path()
        outlined(ctx, blade, linear(30, 0, 60, 0, [(0.0, STEEL), (0.5, P.WHITE), (1.0, STEEL)]),
                 outline=STEEL_DARK, width=1.6)
    for sx in (-1, 1):
        def ring(c, sx=sx):
            ellipse(c, 45 + sx * 20, 100, 17, 22)
        ctx.new_path()
        ring(ctx)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(10)
        ctx.stroke_preserve()
        set_color(ctx, P.GOLD)
        ctx.set_line_width(6)
        ctx.stroke()
        stroked(ctx, lambda c, sx=sx: (c.move_to(45, 70), c.line_to(45 + sx * 16, 80)), P.GOLD, 7,
                outline=P.GOLD_DARK, outline_width=1.5)
    fill(ctx, lambda c: circle(c, 45, 70, 5), P.ROSE_DARK)
    return surf


def magic_stick():
    """A wand with a gold star, the star at the top left (picture 110 x 130)."""
    surf, ctx = canvas(110, 130)
    stroked(ctx, lambda c: (c.move_to(32, 38), c.line_to(96, 122)), P.LILAC, 9, outline=P.LILAC_DARK,
            outline_width=1.6)
    outlined(ctx, lambda c: star(c, 30, 32, 28, 12, round_r=2), linear(0, 4, 0, 60, [(0.0, P.GOLD_LIGHT),
                                                                                      (1.0, P.GOLD)]),
             outline=P.GOLD_DARK, width=2)
    gloss(ctx, 24, 24, 8, 5, 0.7)
    for x, y in ((70, 12), (8, 70), (62, 60)):
        _paste(ctx, sparkle(20), x, y)
    return surf


def tray():
    """The decorations' tray: a cream board with six round hollows."""
    w, h = 620, 104
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 10, 24), dy=5, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 10, 24),
             linear(0, 0, 0, h, [(0.0, P.CREAM), (1.0, P.CREAM_DARK)]), outline=P.GOLD_DARK, width=2)
    for x, y in TRAY:
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x - 10, 104 - (y - 6), 44, 36), alpha(P.GOLD_DARK, 0.18))
    return surf


def decoration(i):
    """The six decorations, drawn at the size they have on the dress."""
    if i == 0:      # a pearl necklace with a drop
        surf, ctx = canvas(96, 48)
        for k in range(11):
            a = math.radians(200 - k * 22)
            x, y = 48 + 40 * math.cos(a) * 1.0, 6 - 30 * math.sin(a) * 0.95
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 5.5), P.WHITE)
            ctx.new_path()
            circle(ctx, x, y, 5.5)
            set_color(ctx, alpha(STEEL_DARK, 0.8))
            ctx.set_line_width(1.2)
            ctx.stroke()
            gloss(ctx, x - 1.5, y - 2, 2.2, 1.6, 0.9)
        outlined(ctx, lambda c: heart(c, 48, 38, 8), linear(0, 30, 0, 46, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
                 outline=P.ROSE_DARK, width=1.4)
        return surf
    if i == 1:      # a little bunch of flowers
        surf, ctx = canvas(86, 64)
        for x, y in ((20, 40), (66, 40)):
            fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y + 10, 12, 6), P.MINT_DARK)
        for x, y, col in ((22, 34, P.ROSE_LIGHT), (64, 34, P.LILAC_LIGHT), (43, 26, P.ROSE)):
            for k in range(5):
                a = math.radians(k * 72)
                fill(ctx, lambda c, a=a, x=x, y=y, col=col: circle(c, x + 9 * math.cos(a), y + 9 * math.sin(a), 8),
                     col)
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 5), P.GOLD)
        return surf
    if i == 2:      # a rose
        surf, ctx = canvas(60, 60)
        fill(ctx, lambda c: ellipse(c, 14, 44, 12, 6), P.MINT_DARK)
        fill(ctx, lambda c: ellipse(c, 46, 46, 12, 6), P.MINT)
        people._rose(ctx, 30, 28, 20)
        return surf
    if i == 3:      # a satin bow
        surf, ctx = canvas(76, 52)
        for sx in (-1, 1):
            def loop(c, sx=sx):
                c.move_to(38, 24)
                c.curve_to(38 + sx * 20, 0, 38 + sx * 38, 4, 38 + sx * 34, 24)
                c.curve_to(38 + sx * 30, 40, 38 + sx * 16, 36, 38, 24)
                c.close_path()
            outlined(ctx, loop, P.LILAC, outline=P.LILAC_DARK, width=1.6)

            def tail(c, sx=sx):
                c.move_to(38, 26)
                c.line_to(38 + sx * 18, 50)
                c.line_to(38 + sx * 8, 48)
                c.close_path()
            outlined(ctx, tail, P.LILAC_LIGHT, outline=P.LILAC_DARK, width=1.4)
        outlined(ctx, lambda c: circle(c, 38, 24, 7), P.LILAC_LIGHT, outline=P.LILAC_DARK, width=1.6)
        return surf
    if i == 4:      # a heart-shaped gem
        surf, ctx = canvas(44, 42)
        outlined(ctx, lambda c: heart(c, 22, 20, 17), linear(0, 2, 0, 40, [(0.0, P.ROSE_LIGHT),
                                                                           (1.0, P.ROSE_DARK)]),
                 outline=P.GOLD_DARK, width=2)
        gloss(ctx, 15, 12, 6, 4, 0.8)
        return surf
    # 5: a gold sash tied in a knot at the left of the waist
    surf, ctx = canvas(100, 52)
    outlined(ctx, lambda c: rounded_rect(c, 4, 14, 92, 16, 6), linear(0, 14, 0, 30, [(0.0, P.GOLD_LIGHT),
                                                                                      (1.0, P.GOLD)]),
             outline=P.GOLD_DARK, width=1.5)
    for sx in (-1, 1):
        def end(c, sx=sx):
            c.move_to(34, 26)
            c.line_to(34 + sx * 14, 50)
            c.line_to(34 + sx * 4, 50)
            c.close_path()
        outlined(ctx, end, P.GOLD, outline=P.GOLD_DARK, width=1.4)
    outlined(ctx, lambda c: ellipse(c, 34, 22, 10, 12), P.GOLD_LIGHT, outline=P.GOLD_DARK, width=1.5)
    return surf


def brush():
    """A paint brush, its bristles at the top of the picture (50 x 160); the game
    turns it by 220 degrees, so the tip points down to the left."""
    surf, ctx = canvas(50, 160)
    stroked(ctx, lambda c: (c.move_to(25, 66), c.line_to(25, 150)), WOOD, 12, outline=WOOD_DARK,
            outline_width=1.6)
    outlined(ctx, lambda c: rounded_rect(c, 15, 46, 20, 26, 3), STEEL, outline=STEEL_DARK, width=1.4)
    outlined(ctx, lambda c: (c.move_to(15, 48), c.curve_to(10, 26, 20, 10, 25, 4), c.curve_to(30, 10, 40, 26, 35, 48),
                             c.close_path()), linear(0, 4, 0, 48, [(0.0, P.ROSE), (1.0, P.CREAM)]),
             outline=P.ROSE_DARK, width=1.4)
    return surf


def paint_spot():
    """Where to paint: a dashed ring with a heart in it."""
    surf, ctx = canvas(110, 110)
    ctx.new_path()
    circle(ctx, 55, 55, 46)
    ctx.set_dash([10, 7])
    set_color(ctx, alpha(P.PLUM, 0.6))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_dash([])
    fill(ctx, lambda c: heart(c, 55, 56, 14), alpha(P.ROSE, 0.6))
    return surf


def paint_splash(c):
    """Where the brush works, in the chosen colour: a dashed ring round a drop, thin and
    see-through so that it never hides the dress and fades into it once painted."""
    col = PAINTS[c]
    line = mix(col, P.PLUM, 0.3)
    surf, ctx = canvas(110, 110)
    fill(ctx, lambda cc: circle(cc, 55, 55, 44), alpha(col, 0.2))
    ctx.new_path()
    circle(ctx, 55, 55, 44)
    ctx.set_dash([10, 7])
    set_color(ctx, alpha(line, 0.7))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_dash([])

    def drop(cc):
        cc.move_to(55, 38)
        cc.curve_to(63, 50, 68, 56, 68, 62)
        cc.curve_to(68, 70, 62, 75, 55, 75)
        cc.curve_to(48, 75, 42, 70, 42, 62)
        cc.curve_to(42, 56, 47, 50, 55, 38)
        cc.close_path()
    outlined(ctx, drop, alpha(col, 0.85), outline=alpha(line, 0.8), width=2)
    gloss(ctx, 50, 60, 3, 5, 0.6)
    return surf


def machine():
    """A sewing machine, pink and cream, its needle (a separate picture) under the head."""
    w, h = 220, 170
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 130, w - 12, 34, 10), dy=4, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 6, 130, w - 12, 34, 10), P.CREAM_DARK, outline=WOOD_DARK, width=2)

    def body(c):
        c.new_sub_path()
        c.move_to(150, 132)
        c.line_to(150, 40)
        c.curve_to(150, 18, 140, 12, 120, 12)
        c.line_to(40, 12)
        c.curve_to(22, 12, 16, 20, 16, 36)
        c.line_to(16, 78)
        c.line_to(44, 78)
        c.line_to(44, 46)
        c.line_to(122, 46)
        c.line_to(122, 132)
        c.close_path()
    outlined(ctx, body, linear(0, 10, 0, 132, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2)
    outlined(ctx, lambda c: circle(c, 170, 60, 20), P.CREAM, outline=WOOD_DARK, width=2)
    fill(ctx, lambda c: circle(c, 170, 60, 6), WOOD_DARK)
    fill(ctx, lambda c: rounded_rect(c, 60, 22, 60, 12, 5), P.GOLD)
    # a spool of thread on top
    outlined(ctx, lambda c: rounded_rect(c, 92, 0, 22, 14, 3), P.LILAC, outline=P.LILAC_DARK, width=1.2)
    gloss(ctx, 70, 26, 30, 8, 0.5)
    return surf


def needle():
    surf, ctx = canvas(16, 44)
    fill(ctx, lambda c: rounded_rect(c, 3, 0, 10, 24, 3), STEEL_DARK)
    fill(ctx, lambda c: rounded_rect(c, 6.5, 20, 3, 24, 1.5), STEEL)
    return surf


def cloth():
    """The finished cloth: the dress folded with a gold ribbon round it."""
    w, h = 180, 96
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 14, w - 16, h - 22, 18), dy=5, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 8, 14, w - 16, h - 22, 18),
             linear(0, 14, 0, h, [(0.0, P.WHITE), (1.0, P.ROSE_LIGHT)]), outline=P.ROSE_DARK, width=2)
    for k in range(8):
        fill(ctx, lambda c, k=k: circle(c, 22 + k * 20, h - 12, 7), alpha(P.WHITE, 0.9))
    fill(ctx, lambda c: rounded_rect(c, w / 2 - 8, 14, 16, h - 22, 3), P.GOLD)
    _paste(ctx, decoration(3), w / 2, 26, 0.7)
    return surf


def basket():
    w, h = 170, 110
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: ellipse(c, w / 2, h - 8, 76, 8), dy=0, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: (c.move_to(6, 30), c.line_to(w - 6, 30), c.line_to(w - 22, h - 8), c.line_to(22, h - 8),
                             c.close_path()), linear(0, 30, 0, h, [(0.0, WOOD_LIGHT), (1.0, WOOD)]),
             outline=WOOD_DARK, width=2)
    for k in range(5):
        ctx.new_path()
        ctx.move_to(12, 40 + k * 14)
        ctx.line_to(w - 12, 40 + k * 14)
        set_color(ctx, alpha(WOOD_DARK, 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, 0, 24, w, 12, 6), WOOD_DARK)
    fill(ctx, lambda c: heart(c, w / 2, 70, 12), P.ROSE)
    return surf


def popup_board():
    """The intro popup: a bubble with a sketch on fabric becoming a dress."""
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
    outlined(ctx, bubble, linear(0, 10, 0, h, [(0.0, P.CREAM), (1.0, P.ROSE_LIGHT)]), outline=P.ROSE_DARK, width=3)
    _paste(ctx, dress_cut(), 110, 122, 0.5)
    _paste(ctx, sketch(0, SKETCH_STEPS), 110, 122, 0.5)
    _paste(ctx, sketch(1, SKETCH_STEPS), 110, 122, 0.5)
    _paste(ctx, scissors(), 170, 170, 0.5)
    for i in range(3):
        ctx.new_path()
        ctx.arc(220, 120, 20 + i * 10, math.radians(-40), math.radians(40))
        set_color(ctx, alpha(P.ROSE_DARK, 0.5))
        ctx.set_line_width(4)
        ctx.stroke()
    _paste(ctx, dress_picture(PAINTS[0]), 330, 122, 0.52)
    for x, y, s in ((260, 50, 26), (400, 60, 22), (270, 200, 20), (410, 200, 28)):
        _paste(ctx, sparkle(), x, y, s / 44)
    return surf


def diary_photo(paint):
    """A photo of the finished dress, painted in `paint` (the game shows the one the
    player chose)."""
    w, h = 200, 230
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 8), P.WHITE)
    ctx.save()
    ctx.rectangle(10, 10, w - 20, h - 40)
    ctx.clip()
    ctx.rectangle(10, 10, w - 20, h - 40)
    set_color(ctx, rgb("#f1e6fb"))
    ctx.fill()
    _paste(ctx, dress_picture(paint), 100, 104, 0.46)
    for i in range(6):
        x, y = PLACE[i]
        _paste(ctx, decoration(i), 100 + (x - DRESS[0]) * 0.46, 104 - (y - DRESS[1]) * 0.46, 0.46)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 16, 8), P.ROSE)
    return surf


def spool():
    surf, ctx = canvas(60, 70)
    outlined(ctx, lambda c: rounded_rect(c, 8, 4, 44, 10, 3), WOOD, outline=WOOD_DARK, width=1.4)
    outlined(ctx, lambda c: rounded_rect(c, 8, 56, 44, 10, 3), WOOD, outline=WOOD_DARK, width=1.4)
    outlined(ctx, lambda c: rounded_rect(c, 12, 14, 36, 42, 4), P.ROSE, outline=P.ROSE_DARK, width=1.4)
    for k in range(6):
        ctx.new_path()
        ctx.move_to(13, 18 + k * 7)
        ctx.line_to(47, 20 + k * 7)
        set_color(ctx, alpha(P.ROSE_DARK, 0.5))
        ctx.set_line_width(1.2)
        ctx.stroke()
    return surf


def scaled(surf, s):
    return rc._scaled(surf, s)


# ================================================================ sounds
# "dress-making/speaking/5.mp3" (said for the sash and for the finished dress) is the
# tailor boutique's: "Oh, it's perfect!"


def magic_sound(work):
    """Twinkling bells over a soft shimmer (loops)."""
    shimmer = sound.noise(work, 1.6, "pinknoise", ["highpass", "5000", "tremolo", "9", "60", "gain", "-12"])
    s = Score().wav(0.0, shimmer, 0.5)
    for k, n in enumerate(("C7", "G6", "E7", "C7", "A6", "E7", "G7", "D7")):
        s.note(k * 0.2, "musicbox", n, 0.5, 0.45)
    return s.render(work, work.tmp("out"), effects=["reverb", "40", "50", "60", "gain", "-n", "-3"])


def place_sound(work):
    """A soft pop and a bright ding: something lands where it belongs."""
    pop = sound.sweep(work, 0.08, 700, 250, effects=["fade", "l", "0", "0.08", "0.07"])
    s = Score().wav(0.0, pop, 0.8).note(0.06, "bell", "E6", 0.5, 0.4).note(0.12, "bell", "B6", 0.6, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-2"])


def brush_sound(work):
    """Wet strokes of a paint brush (loops)."""
    s = Score()
    for k in range(4):
        d = 0.26
        s.wav(k * 0.3, sound.noise(work, d, "pinknoise", ["bandpass", "900", "0.8q", "fade", "q", "0.08", str(d),
                                                          "0.12"]), 0.8)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["lowpass", "3000", "gain", "-n", "-4"])


def sewing_sound(work):
    """The sewing machine: a quick rattling of the needle over a motor hum (loops)."""
    s = Score()
    motor = sound.sweep(work, 1.2, 95, 95, wave="sawtooth", effects=["lowpass", "600"])
    s.wav(0.0, motor, 0.2)
    for k in range(20):
        click = sound.noise(work, 0.03, "whitenoise", ["bandpass", "3000", "2q", "fade", "l", "0", "0.03", "0.028"])
        s.wav(k * 0.06, click, 0.7)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-4"])


EFFECTS = {
    "sounds/dress-making/magic-stick-working.mp3": magic_sound,
    "sounds/dress-making/drag-item-on-place.mp3": place_sound,
    "sounds/dress-making/colour-brush.mp3": brush_sound,
    "sounds/dress-making/sewing-machine.mp3": sewing_sound,
}

GAME_SOUNDS = [
    "dress-making/speaking/start.mp3", "popup-come.mp3", "wedding-dress/popup.mp3",
    "dress-making/speaking/when-draw.mp3", "Pencil.mp3", "scissor-loop.mp3",
    "dress-making/magic-stick-working.mp3", "dress-making/speaking/when-magic-stick-done-working.mp3",
    "dress-making/speaking/when-dress-cutting-done.mp3", "dress-making/drag-item-on-place.mp3",
    "selection.mp3", "dress-making/sewing-machine.mp3", "dress-making/colour-brush.mp3", "completion.mp3",
    *[f"dress-making/speaking/{i}.mp3" for i in range(6)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "dressDesigning/dressDesigning_0.csb", "mainPage/lampAnim.csb", "pop/modifyDress.csb",
    "skeleton/girl/girlSkeleton_5.csb", "manSkelton/boySkelton.csb", "book3/dressDesigning.csb",
]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                *[f"scenes/colors/{c}.png" for c in range(1, 6)], *[f"colors/{c}.png" for c in range(1, 6)],
                *[f"{DIARY_DIR}photo/{c}.png" for c in range(1, 6)])
