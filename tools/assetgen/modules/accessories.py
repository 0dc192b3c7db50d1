"""Level 9, the accessories shop: the shop (layout "Accessories/Accessories.csb" and
its timeline), a cabinet of twelve little doors with an accessory behind each, the
twelve cards that name them, the counter with the shopping basket, the bride behind
the counter with a thought bubble showing what she wants (skeleton timeline
"skeleton/girl/girlSkeleton_4.csb"), the groom who looks in from the right
("skeleton/boy/boySkeleton_2.csb"), the diary page "book3/aceesoriesDiry.csb" and
every sound and voice line of the level.

Points are layer coordinates (design units, y up) unless said; pictures are drawn
in cairo's space (pixels, y down).
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, rounded_rect, set_color, shadow, star,
                           stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "Accessories/"                  # scenes/Accessories/...
DIARY = "book3/aceesoriesDiry.csb"
DIARY_DIR = "book3/aceesoriesDiry/"
N = 12

# ------------------------------------------------------------ what is sold, in order
ITEMS = ("necklace", "earrings", "tiara", "ring", "bracelet", "shoes",
         "handbag", "veil", "bouquet", "gloves", "hairpin", "perfume")

# ------------------------------------------------------------ where things are
COLS = (292, 385, 478, 571)          # cabinet niche centres
ROWS = (770, 660, 550)
NICHE = (82, 96)
CABINET = (245, 500, 618, 826)       # x0, y0, x1, y1 of the cabinet frame


def niche(i):
    return (COLS[i % 4], ROWS[i // 4])


CARD_SIZE = (92, 116)


# ================================================================ pictures
WALL = rgb("#f3e4f7")
WALL_DARK = rgb("#e2cbeb")
WOOD = rgb("#d9a46c")
WOOD_LIGHT = rgb("#f0c997")
WOOD_DARK = rgb("#9c6436")
VELVET = rgb("#8e3c6a")
VELVET_DARK = rgb("#5e2146")
PEARL = rgb("#fbf6ee")
GEM_BLUE = rgb("#7fc8f0")
GEM_RED = rgb("#e9506f")
SILVER = rgb("#dfe6ee")
SILVER_DARK = rgb("#8c99a8")
DOOR_COLOURS = ((P.ROSE_LIGHT, P.ROSE, P.ROSE_DARK), (P.LILAC_LIGHT, P.LILAC, P.LILAC_DARK),
                (rgb("#d4f3e6"), P.MINT, P.MINT_DARK))


def background():
    """The shop: lilac wallpaper with little diamonds, a cream cornice, the cabinet
    with twelve velvet niches, a shop window with a rose awning on the left, a
    wooden floor with a round rug for the cards."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, 560)
    ctx.set_source(linear(0, 0, 0, 560, [(0.0, WALL), (1.0, WALL_DARK)]))
    ctx.fill()
    for j in range(12):
        for i in range(14):
            x, y = i * 48 + (j % 2) * 24, 20 + j * 46
            fill(ctx, lambda c, x=x, y=y: polygon(c, ((x, y - 7), (x + 5, y), (x, y + 7), (x - 5, y))),
                 alpha(P.LILAC, 0.35))
    ctx.rectangle(0, 120, w, 10)
    set_color(ctx, P.CREAM)
    ctx.fill()
    # the window behind the bride
    wx, wy, ww, wh = 22, 150, 190, 230
    fill(ctx, lambda c: rounded_rect(c, wx - 8, wy - 8, ww + 16, wh + 16, 12), WOOD_DARK)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 8)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#a6dcf7")), (1.0, rgb("#eaf8ff"))]))
    ctx.fill()
    for cx, cy, r in ((70, 200, 20), (96, 192, 26), (124, 204, 18)):
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), alpha(P.WHITE, 0.9))
    ctx.rectangle(wx + ww / 2 - 3, wy, 6, wh)
    set_color(ctx, P.CREAM)
    ctx.fill()
    for k in range(6):       # awning scallops
        x = wx - 8 + k * (ww + 16) / 6
        col = P.ROSE if k % 2 == 0 else P.CREAM
        fill(ctx, lambda c, x=x: rounded_rect(c, x, wy - 34, (ww + 16) / 6, 30, 4), col)
        ctx.new_path()
        ctx.arc(x + (ww + 16) / 12, wy - 4, (ww + 16) / 12, 0, math.pi)
        set_color(ctx, col)
        ctx.fill()
    # the cabinet
    x0, y0, x1, y1 = CABINET
    top, bottom = h - y1, h - y0
    shadow(ctx, lambda c: rounded_rect(c, x0, top, x1 - x0, bottom - top, 14), dy=6, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, x0, top, x1 - x0, bottom - top, 14),
             linear(0, top, 0, bottom, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2.5)
    # a crown of scrolls on top
    cx = (x0 + x1) / 2
    outlined(ctx, lambda c: (c.move_to(cx - 90, top + 2), c.curve_to(cx - 60, top - 40, cx + 60, top - 40,
                                                                    cx + 90, top + 2), c.close_path()),
             linear(0, top - 40, 0, top, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2.2)
    fill(ctx, lambda c: heart(c, cx, top - 14, 11), P.ROSE)
    for i in range(N):
        nx, ny = niche(i)
        px, py = nx - NICHE[0] / 2, h - ny - NICHE[1] / 2
        fill(ctx, lambda c, px=px, py=py: rounded_rect(c, px - 3, py - 3, NICHE[0] + 6, NICHE[1] + 6, 9), WOOD_DARK)
        ctx.new_path()
        rounded_rect(ctx, px, py, NICHE[0], NICHE[1], 7)
        ctx.set_source(radial(nx, py + 30, 4, 70, [(0.0, mix(VELVET, P.ROSE, 0.35)), (1.0, VELVET_DARK)]))
        ctx.fill()
        fill(ctx, lambda c, nx=nx, py=py: ellipse(c, nx, py + NICHE[1] - 16, 30, 8), alpha(P.CREAM, 0.35))
    # floor and the rug the cards lie on
    ctx.rectangle(0, 560, w, h - 560)
    ctx.set_source(linear(0, 560, 0, h, [(0.0, WOOD), (1.0, WOOD_LIGHT)]))
    ctx.fill()
    for k in range(9):
        ctx.rectangle(0, 560 + k * 46, w, 2)
        set_color(ctx, alpha(WOOD_DARK, 0.35))
        ctx.fill()
    outlined(ctx, lambda c: rounded_rect(c, 6, 600, w - 12, 300, 40),
             linear(0, 600, 0, 900, [(0.0, P.ROSE_LIGHT), (1.0, mix(P.ROSE_LIGHT, P.ROSE, 0.4))]),
             outline=P.ROSE_DARK, width=2.5)
    ctx.new_path()
    rounded_rect(ctx, 22, 616, w - 44, 268, 30)
    set_color(ctx, alpha(P.CREAM, 0.7))
    ctx.set_line_width(3)
    ctx.set_dash([10, 8])
    ctx.stroke()
    ctx.set_dash([])
    return surf


def door(k, opened=False):
    """A niche's little door: a panel with an arched window and a gold knob. Opened,
    the same door seen edge-on from the hinge side (narrow, darker)."""
    light, base, dark = DOOR_COLOURS[k % 3]
    w, h = (34, NICHE[1] + 6) if opened else (NICHE[0] + 4, NICHE[1] + 6)
    surf, ctx = canvas(w + 6, h + 6)
    if opened:
        outlined(ctx, lambda c: rounded_rect(c, 3, 3, w, h, 6),
                 linear(0, 0, w, 0, [(0.0, mix(base, dark, 0.5)), (1.0, base)]), outline=dark, width=1.8)
        fill(ctx, lambda c: rounded_rect(c, 9, 14, w - 12, h - 28, 5), alpha(light, 0.4))
        return surf
    outlined(ctx, lambda c: rounded_rect(c, 3, 3, w, h, 8),
             linear(0, 0, 0, h, [(0.0, light), (1.0, base)]), outline=dark, width=2)
    ctx.new_path()
    ctx.move_to(16, 56)
    ctx.line_to(16, 32)
    ctx.arc(3 + w / 2, 32, w / 2 - 13, math.pi, 2 * math.pi)
    ctx.line_to(w - 10, 56)
    ctx.close_path()
    ctx.set_source(linear(0, 16, 0, 56, [(0.0, rgb("#e9f7ff")), (1.0, rgb("#bfe2f4"))]))
    ctx.fill_preserve()
    set_color(ctx, alpha(dark, 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(22, 50)
    ctx.line_to(34, 26)
    set_color(ctx, alpha(P.WHITE, 0.7))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.new_path()
    rounded_rect(ctx, 14, 66, w - 22, 26, 5)
    set_color(ctx, alpha(dark, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    outlined(ctx, lambda c: circle(c, w - 8, h / 2 + 6, 5), P.GOLD, outline=P.GOLD_DARK, width=1.4)
    return surf


def _gem(ctx, x, y, r, color):
    outlined(ctx, lambda c: polygon(c, ((x, y - r), (x + r * 0.85, y - r * 0.2), (x, y + r),
                                         (x - r * 0.85, y - r * 0.2))),
             linear(x - r, y - r, x + r, y + r, [(0.0, mix(color, P.WHITE, 0.5)), (1.0, color)]),
             outline=mix(color, P.PLUM, 0.5), width=1.2)
    fill(ctx, lambda c: polygon(c, ((x, y - r), (x + r * 0.4, y - r * 0.2), (x - r * 0.4, y - r * 0.2))),
         alpha(P.WHITE, 0.55))


def _pearl(ctx, x, y, r):
    outlined(ctx, lambda c: circle(c, x, y, r), radial(x - r * 0.3, y - r * 0.3, r * 0.1, r * 1.2,
                                                        [(0.0, P.WHITE), (1.0, mix(PEARL, P.LILAC, 0.3))]),
             outline=mix(P.LILAC_DARK, P.PLUM, 0.3), width=0.9)


def item(kind):
    """One accessory on a transparent 110 x 110 picture."""
    s = 110
    surf, ctx = canvas(s, s)
    c = s / 2
    if kind == "necklace":
        for k in range(15):
            a = math.radians(200 + k * (140 / 14.0))
            x, y = c + 40 * math.cos(a), 28 - 52 * math.sin(a) * 0.9
            _pearl(ctx, x, y, 5.5)
        fill(ctx, lambda cc: rounded_rect(cc, c - 3, 72, 6, 8, 2), P.GOLD_DARK)
        outlined(ctx, lambda cc: heart(cc, c, 92, 13), linear(0, 78, 0, 106, [(0.0, rgb("#ff9fb5")), (1.0, GEM_RED)]),
                 outline=mix(GEM_RED, P.PLUM, 0.5), width=1.6)
        gloss(ctx, c - 5, 86, 5, 3, 0.7)
    elif kind == "earrings":
        for x in (c - 24, c + 24):
            ctx.new_path()
            ctx.arc(x, 22, 9, math.pi, 2.2 * math.pi)
            set_color(ctx, P.GOLD_DARK)
            ctx.set_line_width(3)
            ctx.stroke()
            outlined(ctx, lambda cc, x=x: circle(cc, x, 36, 6), P.GOLD, outline=P.GOLD_DARK, width=1.2)
            outlined(ctx, lambda cc, x=x: (cc.move_to(x, 44), cc.curve_to(x + 16, 64, x + 14, 90, x, 92),
                                           cc.curve_to(x - 14, 90, x - 16, 64, x, 44), cc.close_path()),
                     linear(0, 44, 0, 92, [(0.0, mix(GEM_BLUE, P.WHITE, 0.6)), (1.0, GEM_BLUE)]),
                     outline=mix(GEM_BLUE, P.PLUM, 0.5), width=1.4)
            gloss(ctx, x - 4, 62, 4, 7, 0.7)
    elif kind == "tiara":
        def crown(cc):
            cc.new_sub_path()
            cc.move_to(8, 80)
            for k, (x, y) in enumerate(((20, 50), (34, 64), (55, 22), (76, 64), (90, 50), (102, 80))):
                cc.line_to(x, y)
            cc.curve_to(80, 92, 30, 92, 8, 80)
            cc.close_path()
        shadow(ctx, crown, dy=3, color=alpha(P.PLUM, 0.2))
        outlined(ctx, crown, linear(0, 22, 0, 90, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]), outline=P.GOLD_DARK, width=2)
        for x, y, r in ((20, 56, 5), (90, 56, 5)):
            _pearl(ctx, x, y, r)
        _gem(ctx, 55, 46, 12, GEM_RED)
        for x in (34, 76):
            _gem(ctx, x, 74, 6, GEM_BLUE)
    elif kind == "ring":
        ctx.new_path()
        ellipse(ctx, c, 70, 30, 26)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(11)
        ctx.stroke_preserve()
        set_color(ctx, P.GOLD)
        ctx.set_line_width(7)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(c, 70, 26, math.radians(200), math.radians(260))
        set_color(ctx, alpha(P.WHITE, 0.6))
        ctx.set_line_width(2.5)
        ctx.stroke()
        fill(ctx, lambda cc: rounded_rect(cc, c - 10, 36, 20, 10, 3), P.GOLD_DARK)
        outlined(ctx, lambda cc: polygon(cc, ((c - 18, 28), (c - 10, 14), (c + 10, 14), (c + 18, 28), (c, 44))),
                 linear(c - 18, 14, c + 18, 44, [(0.0, P.WHITE), (1.0, GEM_BLUE)]),
                 outline=mix(GEM_BLUE, P.PLUM, 0.5), width=1.4)
        fill(ctx, lambda cc: polygon(cc, ((c - 10, 14), (c + 2, 14), (c - 4, 28))), alpha(P.WHITE, 0.8))
    elif kind == "bracelet":
        ctx.new_path()
        ellipse(ctx, c, 60, 42, 24)
        set_color(ctx, SILVER_DARK)
        ctx.set_line_width(14)
        ctx.stroke_preserve()
        set_color(ctx, SILVER)
        ctx.set_line_width(10)
        ctx.stroke()
        for k in range(9):
            a = math.radians(20 + k * 17.5)
            x, y = c + 42 * math.cos(a), 60 + 24 * math.sin(a)
            _gem(ctx, x, y, 6.5, (GEM_RED, P.LILAC, GEM_BLUE)[k % 3])
    elif kind == "shoes":
        for dx, sc in ((-14, 0.92), (12, 1.0)):
            def shoe(cc, dx=dx):
                cc.new_sub_path()
                cc.move_to(16 + dx, 76)
                cc.curve_to(18 + dx, 60, 40 + dx, 62, 52 + dx, 64)
                cc.curve_to(66 + dx, 66, 78 + dx, 50, 88 + dx, 36)
                cc.curve_to(96 + dx, 40, 98 + dx, 52, 92 + dx, 62)
                cc.line_to(92 + dx, 92)
                cc.line_to(86 + dx, 92)
                cc.line_to(84 + dx, 68)
                cc.curve_to(70 + dx, 80, 40 + dx, 84, 16 + dx, 76)
                cc.close_path()
            outlined(ctx, shoe, linear(0, 36, 0, 92, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
                     outline=P.ROSE_DARK, width=1.8)
            fill(ctx, lambda cc, dx=dx: heart(cc, 40 + dx, 68, 6), P.CREAM)
    elif kind == "handbag":
        ctx.new_path()
        ctx.arc(c, 44, 26, math.pi, 2 * math.pi)
        set_color(ctx, P.LILAC_DARK)
        ctx.set_line_width(7)
        ctx.stroke()

        def bag(cc):
            cc.new_sub_path()
            cc.move_to(18, 46)
            cc.line_to(92, 46)
            cc.curve_to(100, 70, 98, 96, 86, 98)
            cc.line_to(24, 98)
            cc.curve_to(12, 96, 10, 70, 18, 46)
            cc.close_path()
        shadow(ctx, bag, dy=3, color=alpha(P.PLUM, 0.2))
        outlined(ctx, bag, linear(0, 46, 0, 98, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]),
                 outline=P.LILAC_DARK, width=2)
        fill(ctx, lambda cc: (cc.move_to(18, 46), cc.line_to(92, 46), cc.line_to(c, 70), cc.close_path()),
             mix(P.LILAC, P.LILAC_DARK, 0.4))
        outlined(ctx, lambda cc: circle(cc, c, 68, 6), P.GOLD, outline=P.GOLD_DARK, width=1.4)
    elif kind == "veil":
        def tulle(cc):
            cc.new_sub_path()
            cc.move_to(c - 14, 20)
            cc.curve_to(c - 48, 40, c - 52, 80, c - 44, 102)
            for k in range(6):
                cc.curve_to(c - 44 + k * 15 + 4, 108, c - 44 + k * 15 + 11, 108, c - 44 + (k + 1) * 15, 102)
            cc.curve_to(c + 52, 80, c + 48, 40, c + 14, 20)
            cc.close_path()
        outlined(ctx, tulle, linear(0, 20, 0, 104, [(0.0, alpha(P.WHITE, 0.95)), (1.0, alpha(P.LILAC_LIGHT, 0.8))]),
                 outline=mix(P.LILAC_DARK, P.WHITE, 0.3), width=1.4)
        for k in range(4):
            ctx.new_path()
            ctx.move_to(c - 10 + k * 7, 28)
            ctx.curve_to(c - 30 + k * 20, 60, c - 36 + k * 24, 80, c - 34 + k * 22, 100)
            set_color(ctx, alpha(P.LILAC, 0.35))
            ctx.set_line_width(1.5)
            ctx.stroke()
        fill(ctx, lambda cc: rounded_rect(cc, c - 20, 14, 40, 9, 4), P.GOLD)
        for dx in (-12, 0, 12):
            people._rose(ctx, c + dx, 14, 6.5, color=P.ROSE_LIGHT, dark=P.ROSE)
    elif kind == "bouquet":
        for dx, kind2, rot in ((-18, "tulip", -20), (18, "daisy", 20), (0, "rose", 0)):
            f = people.flower(kind2, 0.62)
            ctx.save()
            ctx.translate(c + dx, 62)
            ctx.rotate(math.radians(rot))
            ctx.set_source_surface(f, -f.get_width() / 2, -f.get_height() * 0.62)
            ctx.paint()
            ctx.restore()
        fill(ctx, lambda cc: polygon(cc, ((c - 16, 74), (c + 16, 74), (c + 8, 104), (c - 8, 104))), P.MINT_DARK)
        outlined(ctx, lambda cc: (cc.move_to(c - 14, 80), cc.curve_to(c - 34, 70, c - 32, 96, c, 84),
                                  cc.curve_to(c + 32, 96, c + 34, 70, c + 14, 80), cc.close_path()),
                 P.ROSE_LIGHT, outline=P.ROSE_DARK, width=1.4)
    elif kind == "gloves":
        for dx, sx in ((-16, -1), (16, 1)):
            def glove(cc, dx=dx, sx=sx):
                x = c + dx
                cc.new_sub_path()
                cc.move_to(x - 10, 102)
                cc.line_to(x - 12, 54)
                cc.curve_to(x - 14 - sx * 4, 44, x - 12, 30, x - 9, 18)
                cc.line_to(x - 4, 16)
                cc.line_to(x - 2, 34)
                cc.line_to(x + 1, 12)
                cc.line_to(x + 6, 12)
                cc.line_to(x + 6, 34)
                cc.line_to(x + 10, 16)
                cc.line_to(x + 15, 20)
                cc.line_to(x + 12, 50)
                cc.curve_to(x + 16, 54, x + 12, 60, x + 12, 62)
                cc.line_to(x + 10, 102)
                cc.close_path()
            outlined(ctx, glove, linear(0, 12, 0, 102, [(0.0, P.WHITE), (1.0, mix(PEARL, P.LILAC_LIGHT, 0.6))]),
                     outline=mix(P.LILAC_DARK, P.PLUM, 0.3), width=1.4)
            fill(ctx, lambda cc, dx=dx: rounded_rect(cc, c + dx - 11, 92, 22, 6, 3), alpha(P.ROSE_LIGHT, 0.9))
    elif kind == "hairpin":
        stroked(ctx, lambda cc: (cc.move_to(20, 92), cc.line_to(86, 30)), SILVER, 5, outline=SILVER_DARK,
                outline_width=1.4)
        for k in range(5):
            a = math.radians(-90 + k * 72)
            outlined(ctx, lambda cc, a=a: ellipse(cc, 64 + 16 * math.cos(a), 50 + 16 * math.sin(a), 12, 12),
                     linear(0, 26, 0, 76, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]), outline=P.LILAC_DARK, width=1.3)
        _pearl(ctx, 64, 50, 9)
        for x, y in ((40, 76), (88, 70)):
            fill(ctx, lambda cc, x=x, y=y: star(cc, x, y, 7, 2.5, n=4), P.GOLD)
    else:  # perfume
        def bottle(cc):
            cc.new_sub_path()
            cc.move_to(c - 8, 40)
            cc.curve_to(c - 40, 46, c - 40, 100, c, 102)
            cc.curve_to(c + 40, 100, c + 40, 46, c + 8, 40)
            cc.close_path()
        shadow(ctx, bottle, dy=3, color=alpha(P.PLUM, 0.2))
        outlined(ctx, bottle, linear(0, 40, 0, 102, [(0.0, rgb("#ffd6e3")), (1.0, rgb("#f48fb1"))]),
                 outline=P.ROSE_DARK, width=1.8)
        gloss(ctx, c - 10, 60, 9, 12, 0.6)
        fill(ctx, lambda cc: heart(cc, c + 4, 76, 8), alpha(P.WHITE, 0.7))
        outlined(ctx, lambda cc: rounded_rect(cc, c - 9, 26, 18, 16, 3), P.GOLD, outline=P.GOLD_DARK, width=1.4)
        outlined(ctx, lambda cc: circle(cc, c + 26, 22, 9), P.ROSE, outline=P.ROSE_DARK, width=1.4)
        stroked(ctx, lambda cc: (cc.move_to(c + 8, 30), cc.curve_to(c + 14, 22, c + 18, 22, c + 18, 22)),
                P.GOLD_DARK, 2, outline=P.GOLD_DARK, outline_width=0.5)
    return surf


def _paste(ctx, surf, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx - surf.get_width() * s / 2, cy - surf.get_height() * s / 2)
    ctx.scale(s, s)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    ctx.restore()


def card(i):
    """A shopping card: a cream card with a coloured border and the accessory on it."""
    w, h = CARD_SIZE
    surf, ctx = canvas(w + 8, h + 8)
    light, base, dark = DOOR_COLOURS[i % 3]
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, w, h, 12), dy=4, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, w, h, 12), linear(0, 0, 0, h, [(0.0, light), (1.0, base)]),
             outline=dark, width=2)
    fill(ctx, lambda c: rounded_rect(c, 11, 11, w - 14, h - 14, 8), P.CREAM)
    _paste(ctx, item(ITEMS[i]), 4 + w / 2, 4 + h / 2 - 4, 0.72)
    fill(ctx, lambda c: heart(c, 4 + w / 2, h - 6, 5), alpha(dark, 0.8))
    return surf


def glow(size=120):
    surf, ctx = canvas(size, size)
    c = size / 2
    ctx.new_path()
    circle(ctx, c, c, c)
    ctx.set_source(radial(c, c, 0, c, [(0.0, alpha(P.GOLD_LIGHT, 0.9)), (0.5, alpha(P.GOLD_LIGHT, 0.35)),
                                       (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    return surf


def counter():
    """The glass display counter across the shop: a wooden top, glass front with
    rings and pearls on show, a rose base."""
    w, h = 640, 92
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 2, 16, w - 4, h - 18, 6),
             linear(0, 16, 0, h, [(0.0, rgb("#e8f6fb")), (1.0, rgb("#c4e3ef"))]),
             outline=mix(P.LILAC_DARK, P.PLUM, 0.4), width=1.6)
    for k in range(8):
        x = 40 + k * 80
        ctx.new_path()
        ctx.move_to(x, 28)
        ctx.line_to(x - 18, 72)
        set_color(ctx, alpha(P.WHITE, 0.55))
        ctx.set_line_width(5)
        ctx.stroke()
    for k, x in enumerate((110, 330, 520)):
        _pearl(ctx, x, 60, 5)
        _pearl(ctx, x + 12, 62, 5)
        _gem(ctx, x + 28, 58, 6, (GEM_RED, GEM_BLUE, P.LILAC)[k])
    outlined(ctx, lambda c: rounded_rect(c, 0, 0, w, 20, 6), linear(0, 0, 0, 20, [(0.0, WOOD_LIGHT), (1.0, WOOD)]),
             outline=WOOD_DARK, width=1.6)
    fill(ctx, lambda c: rounded_rect(c, 0, h - 14, w, 14, 4), P.ROSE)
    return surf


BASKET_W, BASKET_H = 170, 150


def basket(front):
    """The shopping basket, in two halves: the back with the handle, and the front
    that hides the lower half of what is in it."""
    w, h = BASKET_W, BASKET_H
    surf, ctx = canvas(w, h)
    top = 70
    if not front:
        ctx.new_path()
        ctx.arc(w / 2, top + 4, 62, math.pi, 2 * math.pi)
        set_color(ctx, WOOD_DARK)
        ctx.set_line_width(12)
        ctx.stroke_preserve()
        set_color(ctx, WOOD)
        ctx.set_line_width(7)
        ctx.stroke()
        fill(ctx, lambda c: ellipse(c, w / 2, top + 4, 76, 14), mix(WOOD_DARK, P.PLUM, 0.3))
        return surf

    def body(c):
        c.new_sub_path()
        c.move_to(6, top)
        c.line_to(w - 6, top)
        c.line_to(w - 22, h - 4)
        c.line_to(22, h - 4)
        c.close_path()
    outlined(ctx, body, linear(0, top, 0, h, [(0.0, WOOD_LIGHT), (1.0, WOOD)]), outline=WOOD_DARK, width=2)
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    for r in range(4):
        for k in range(9):
            x = 10 + k * 20 + (r % 2) * 10
            y = top + 8 + r * 18
            fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 14, 10, 4), alpha(WOOD_DARK, 0.3))
    ctx.restore()
    outlined(ctx, lambda c: rounded_rect(c, 2, top - 6, w - 4, 12, 6), WOOD_LIGHT, outline=WOOD_DARK, width=1.6)
    fill(ctx, lambda c: heart(c, w / 2, top + 40, 12), P.ROSE)
    return surf


def bubble():
    """The bride's thought bubble, with two little puffs towards her head."""
    w, h = 150, 150
    surf, ctx = canvas(w, h)

    def cloud(c):
        for x, y, r in ((75, 58, 50), (38, 66, 30), (112, 66, 30), (56, 34, 28), (96, 34, 28)):
            c.new_sub_path()
            c.arc(x, y, r, 0, 2 * math.pi)
    shadow(ctx, cloud, dy=4, color=alpha(P.PLUM, 0.2))
    ctx.new_path()
    cloud(ctx)
    set_color(ctx, alpha(P.LILAC_DARK, 0.7))
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    set_color(ctx, P.WHITE)
    ctx.fill()
    for x, y, r in ((44, 118, 11), (30, 138, 7)):
        outlined(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), P.WHITE, outline=P.LILAC_DARK, width=1.8)
    return surf


def sign():
    """The shop sign: a rose board on two chains with a ring, a gem and two hearts."""
    w, h = 300, 96
    surf, ctx = canvas(w, h)
    for x in (60, w - 60):
        ctx.new_path()
        ctx.move_to(x, 0)
        ctx.line_to(x, 24)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
    shadow(ctx, lambda c: rounded_rect(c, 8, 22, w - 16, h - 28, 22), dy=4, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 8, 22, w - 16, h - 28, 22),
             linear(0, 22, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2.4)
    ctx.new_path()
    rounded_rect(ctx, 18, 30, w - 36, h - 44, 16)
    set_color(ctx, alpha(P.CREAM, 0.8))
    ctx.set_line_width(2)
    ctx.set_dash([6, 5])
    ctx.stroke()
    ctx.set_dash([])
    _paste(ctx, item("ring"), w / 2, 58, 0.55)
    _paste(ctx, item("tiara"), w / 2 - 80, 58, 0.45)
    _paste(ctx, item("necklace"), w / 2 + 80, 58, 0.45)
    for x in (40, w - 40):
        fill(ctx, lambda c, x=x: heart(c, x, 58, 9), P.CREAM)
    return surf


def sparkle(s=40):
    return rc.sparkle_picture(s=s)


def speech_hearts():
    """The groom's little speech bubble: a heart and a sparkle."""
    w, h = 96, 80
    surf, ctx = canvas(w, h)

    def b(c):
        c.new_sub_path()
        rounded_rect(c, 4, 4, w - 8, h - 24, 20)
        c.move_to(w - 40, h - 22)
        c.line_to(w - 22, h - 2)
        c.line_to(w - 26, h - 22)
        c.close_path()
    outlined(ctx, b, P.WHITE, outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: heart(c, 40, 32, 15), P.ROSE)
    fill(ctx, lambda c: star(c, 70, 24, 9, 3, n=4), P.GOLD)
    return surf


# ---------------------------------------------------------------- the diary
def diary_photo():
    """A photo of the bride wearing her tiara and necklace, holding the bouquet."""
    w, h = 200, 220
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 8), P.WHITE)
    ctx.save()
    ctx.rectangle(10, 10, w - 20, h - 44)
    ctx.clip()
    ctx.rectangle(10, 10, w - 20, h - 44)
    ctx.set_source(linear(0, 10, 0, h, [(0.0, WALL), (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    _paste(ctx, people.girl_seated_body(), 100, 200, 0.62)
    head = people.girl_head("happy")
    hs, hc = head.get_width(), head.get_height()
    hsurf, hctx = canvas(hs, hc)
    hctx.set_source_surface(head, 0, 0)
    hctx.paint()
    for (x, y) in people.GIRL_EYES:
        fill(hctx, lambda c, x=x, y=y: circle(c, x, y + 1, 6.5), people.IRIS_GIRL)
        fill(hctx, lambda c, x=x, y=y: circle(c, x - 2, y - 2, 2), P.WHITE)
    _paste(ctx, hsurf, 100, 92, 0.62)
    _paste(ctx, item("tiara"), 100, 48, 0.5)
    _paste(ctx, item("necklace"), 100, 150, 0.45)
    _paste(ctx, item("bouquet"), 150, 160, 0.55)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 18, 9), P.ROSE)
    return surf


GIRL_BODY_KEPT = 150                # rows of the seated body kept: the counter hides the rest


def girl_body():
    """The bride's body from the shoulders to just below the counter's top."""
    body = people.girl_seated_body()
    surf, ctx = canvas(body.get_width(), GIRL_BODY_KEPT)
    ctx.set_source_surface(body, 0, 0)
    ctx.paint()
    return surf


# ================================================================ sounds


def card_sound(work):
    """A card flicked off the rug: a papery swish and a bright two-note chime."""
    swish = sound.noise(work, 0.18, "pinknoise", ["bandpass", "3000", "1.2q", "fade", "q", "0.03", "0.18", "0.12"])
    s = Score().wav(0.0, swish, 0.6).note(0.06, "musicbox", "E6", 0.4, 0.5).note(0.13, "musicbox", "B6", 0.5, 0.45)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "40", "gain", "-n", "-1.5"])


def door_sound(work):
    """A little cabinet door: a short creak, a click, and a sparkle of bells for the item."""
    creak = sound.sweep(work, 0.35, 380, 520, wave="sawtooth",
                        effects=["tremolo", "38", "80", "lowpass", "1800", "fade", "q", "0.05", "0.35", "0.1"])
    click = sound.noise(work, 0.03, "brownnoise", ["bandpass", "1200", "1q", "fade", "l", "0", "0.03", "0.025"])
    s = Score().wav(0.0, click, 0.7).wav(0.02, creak, 0.3)
    for k, n in enumerate(("G6", "B6", "D7", "G7")):
        s.note(0.3 + k * 0.06, "bell", n, 0.6, 0.35)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "50", "gain", "-n", "-1.5"])


def basket_sound(work):
    """Whoosh into the basket, a soft wicker plop and a happy ding."""
    whoosh = sound.noise(work, 0.4, "pinknoise", ["bandpass", "900", "0.8q", "fade", "q", "0.2", "0.4", "0.15"])
    plop = sound.sweep(work, 0.12, 420, 160, effects=["fade", "l", "0", "0.12", "0.1"])
    rustle = sound.noise(work, 0.14, "whitenoise", ["bandpass", "2200", "2q", "fade", "l", "0", "0.14", "0.12"])
    s = (Score().wav(0.0, whoosh, 0.5).wav(0.38, plop, 0.8).wav(0.38, rustle, 0.3)
         .note(0.46, "bell", "C6", 0.6, 0.45).note(0.54, "bell", "G6", 0.7, 0.4))
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-1.5"])


EFFECTS = {
    "sounds/shopping/touch-on-card.mp3": card_sound,
    "sounds/shopping/door-open-for-item.mp3": door_sound,
    "sounds/shopping/move-card-in-box.mp3": basket_sound,
}

GAME_SOUNDS = [
    "shopping/speaking/start.mp3", "shopping/touch-on-card.mp3", "shopping/door-open-for-item.mp3",
    "shopping/move-card-in-box.mp3", "when-any-boy-or-girl-come/boy-speaking-expression (1).mp3",
    *[f"shopping/speaking/{n}.mp3" for n in range(4)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = ["Accessories/Accessories.csb", DIARY, "skeleton/girl/girlSkeleton_4.csb",
                "skeleton/boy/boySkeleton_2.csb"]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
