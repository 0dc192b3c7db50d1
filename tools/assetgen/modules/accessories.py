"""Level 9, the accessories shop: the shop (layout "Accessories/Accessories.csb" and
its timeline), a cabinet of twelve little doors with an accessory behind each, the
twelve cards that name them, the counter with the shopping basket, the bride behind
the counter with a thought bubble showing what she wants (skeleton timeline
"skeleton/girl/girlSkeleton_4.csb"), the groom who looks in from the right
("skeleton/boy/boySkeleton_2.csb"), the diary page "book3/aceesoriesDiry.csb" and
every sound and voice line of the level.

Layout rule: the nodes the game taps ("card0".."card11", "inItem0".."inItem11") are
direct children of the root, a plain node at the origin that no timeline moves,
scales or turns. The game scales a tapped card to 0.8 itself, so no track touches a
card's scale.

The root timeline runs at 30 frames a second and tells the story in order along its
frames: item i's four animations ("card<i>Goes", "door<i>Opens", "inItem<i>Blinks",
"item<i>MovesToBasket") lie in its own stretch of frames, after item i-1's, so
whichever animation the game plays, every card, door and item shows where the
shopping has got to. A card flies up to its door and fades; the door swings open on
its hinge and the item pops out in front of it (items are drawn over every door, so
one on its way to the basket never passes behind a closed door); the item pulses,
then flies into the basket and stays there, half size, in its own spot.

The groom waits off screen at (800, 200), upright; the game brings him to (650, 200)
turned by -15 degrees, so he is drawn to the left of his feet and leans in.

Points are layer coordinates (design units, y up) unless said; pictures are drawn
in cairo's space (pixels, y down).
"""

import math

from assetlib import layout as L
from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, rounded_rect, set_color, shadow, star,
                           stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "Accessories/"                  # scenes/Accessories/...
MAIN = "scenes/" + D + "Accessories.csb"
DIARY = "book3/aceesoriesDiry.csb"
DIARY_DIR = "book3/aceesoriesDiry/"
K = L.key
FPS = 30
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
CARD_X = tuple(60 + k * 104 for k in range(6))
CARD_Y = (300, 166)


def card_slot(i):
    return (CARD_X[i % 6], CARD_Y[i // 6])


GIRL = (108, 440)                   # her waist, hidden by the counter's top
BUBBLE = (22, 322)                  # the thought bubble, in the girl's space
COUNTER = (320, 398)                # counter centre; its top at y 440
BASKET = (222, 462)
BASKET_SLOTS = tuple((BASKET[0] - 55 + (k % 6) * 22, BASKET[1] + 40 - (k // 6) * 14 + (k % 2) * 6)
                     for k in range(N))
IN_BASKET = 0.55
BOY_WAITS = (800, 200)
BOY_BODY = (-80, 148)               # body picture centre: feet at the node's origin
BOY_NECK = (-80, 300)
SIGN = (320, 918)

# ------------------------------------------------------------ root timeline frames
IDLE = (0, 59)                      # "scurbBrushAnimation": the shop sign swings, glints
FIRST = 70
SEG = 160
STEP = {"Goes": (0, 40), "Opens": (50, 78), "Blinks": (84, 104), "Basket": (110, 152)}


def frames(i, step):
    b = FIRST + i * SEG
    f, t = STEP[step]
    return b + f, b + t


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


# ================================================================ layouts
def _pic(name):
    return D + name


def _xy(p):
    return [round(p[0], 3), round(p[1], 3)]


GIRL_HEAD_LOCAL = (0, 72)
GIRL_EYES_LOCAL = (0, 58)
GIRL_FACE = (0, 97)
LENS_BONE_SCALE = 0.55              # the pupils travel this much of what the game asks
BOY_HEAD_LOCAL = (0, 66)
BOY_EYES_LOCAL = (0, 51)


GIRL_BODY_KEPT = 150                # rows of the seated body kept: the counter hides the rest


def girl_body():
    """The bride's body from the shoulders to just below the counter's top."""
    body = people.girl_seated_body()
    surf, ctx = canvas(body.get_width(), GIRL_BODY_KEPT)
    ctx.set_source_surface(body, 0, 0)
    ctx.paint()
    return surf


def girl_node():
    """The bride from the waist up behind the counter, a skeleton of bones as in the
    other shops, with the thought bubble "wish" holding "wishItem"."""
    return L.node("girl", pos=list(GIRL), z=2, children=[
        L.node("centreBone", type="bone", children=[
            L.sprite("body", _pic("girlBody.png"), [0, -11 + (116 - GIRL_BODY_KEPT / 2)]),
            L.node("faceBone", type="bone", pos=list(GIRL_FACE), children=[
                L.sprite("head", _pic("girlHead.png"), list(GIRL_HEAD_LOCAL)),
                L.node("lensBone", type="bone", pos=list(GIRL_EYES_LOCAL), scale=LENS_BONE_SCALE, z=1, children=[
                    L.sprite("lens", _pic("girlLens.png"), [0, 0], scale=round(1 / LENS_BONE_SCALE, 4)),
                ]),
                L.sprite("lids", _pic("girlLids.png"), list(GIRL_EYES_LOCAL), z=2),
            ]),
        ]),
        L.node("wish", pos=list(BUBBLE), z=3, children=[
            L.sprite("wishBubble", _pic("bubble.png"), [0, 0]),
            L.sprite("wishItem", _pic("item0.png"), [0, 10], scale=0.78),
        ]),
    ])


def boy_node():
    """The groom, standing, drawn to the left of his feet (the node's origin)."""
    return L.node("boy", pos=list(BOY_WAITS), z=8, children=[
        L.sprite("body", _pic("boyBody.png"), list(BOY_BODY)),
        L.node("centreBone", type="bone", pos=list(BOY_NECK), children=[
            L.node("faceBone", type="bone", children=[
                L.sprite("head", _pic("boyHead.png"), list(BOY_HEAD_LOCAL)),
                L.node("lensBone", type="bone", pos=list(BOY_EYES_LOCAL), scale=LENS_BONE_SCALE, z=1, children=[
                    L.sprite("lens", _pic("boyLens.png"), [0, 0], scale=round(1 / LENS_BONE_SCALE, 4)),
                ]),
                L.sprite("lids", _pic("boyLids.png"), list(BOY_EYES_LOCAL), z=2),
            ]),
        ]),
        L.sprite("boySays", _pic("boySays.png"), [-190, 360], scale=0, z=3),
    ])


def main_layout():
    doors, opened, items, glows, cards = [], [], [], [], []
    for i in range(N):
        x, y = niche(i)
        hinge = x - NICHE[0] / 2 - 2
        doors.append(L.sprite(f"door{i}", _pic(f"door{i % 3}.png"), [hinge, y], anchor=[3 / 92, 0.5], z=1))
        opened.append(L.sprite(f"doorOpen{i}", _pic(f"doorOpen{i % 3}.png"), [hinge, y], anchor=[37 / 40, 0.5],
                               scale=[0, 1], z=1))
        glows.append(L.sprite(f"glow{i}", _pic("glow.png"), [x, y], opacity=0, z=1))
        items.append(L.sprite(f"inItem{i}", _pic(f"item{i}.png"), [x, y], scale=0, z=5))
        cards.append(L.sprite(f"card{i}", _pic(f"card{i}.png"), list(card_slot(i)), z=7))
    return L.node("root", size=[640, 960], children=[
        L.sprite("bg", _pic("background.png"), [320, 480]),
        L.node("shopSign", pos=[SIGN[0], 960], children=[
            L.sprite("signBoard", _pic("sign.png"), [0, SIGN[1] - 960 + 6]),
        ]),
        *[L.sprite(f"glint{k}", _pic("sparkle.png"), list(p), scale=0, z=6)
          for k, p in enumerate(((200, 930), (440, 900), (600, 800)))],
        *doors, *opened, *glows,
        girl_node(),
        L.sprite("counter", _pic("counter.png"), list(COUNTER), z=4),
        L.sprite("basketBack", _pic("basketBack.png"), list(BASKET), z=4),
        *items,
        L.sprite("basketFront", _pic("basketFront.png"), list(BASKET), z=6),
        *cards,
        boy_node(),
    ])


def _arc(p0, p1, lift, n=4):
    """Points from p0 to p1 along an arc raised by `lift`."""
    pts = []
    for k in range(n + 1):
        t = k / n
        pts.append((p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t + lift * math.sin(math.pi * t)))
    return pts


def _path_keys(f0, f1, pts, ease="sineInOut"):
    keys = []
    for k, p in enumerate(pts):
        f = f0 + round((f1 - f0) * k / (len(pts) - 1))
        keys.append(K(f, _xy(p), "linear" if k < len(pts) - 1 else "linear"))
    keys[0]["ease"] = ease if len(pts) == 2 else "linear"
    return keys


def main_timeline():
    tracks = [
        L.track("shopSign", "rotation", [K(0, 0, "sineInOut"), K(15, 3, "sineInOut"), K(45, -3, "sineInOut"),
                                         K(IDLE[1], 0)]),
    ]
    for k in range(3):
        f = 2 + k * 18
        tracks.append(L.track(f"glint{k}", "scale", [K(0, [0, 0]), K(f, [0, 0], "backOut"), K(f + 8, [1, 1], "sineIn"),
                                                     K(f + 20, [0, 0])]))
        tracks.append(L.track(f"glint{k}", "rotation", [K(f, 0), K(f + 20, 90)]))
    for i in range(N):
        g0, g1 = frames(i, "Goes")
        o0, o1 = frames(i, "Opens")
        b0, b1 = frames(i, "Blinks")
        m0, m1 = frames(i, "Basket")
        slot, home = card_slot(i), niche(i)
        # the card flies up to its door and fades into it
        tracks.append(L.track(f"card{i}", "position", [K(g0, _xy(slot), "sineInOut"), K(g0 + 6, _xy((slot[0], slot[1] + 24)),
                                                                                         "sineInOut"),
                                                       K(g1, _xy(home))]))
        tracks.append(L.track(f"card{i}", "opacity", [K(g0, 255), K(g1 - 12, 255, "sineIn"), K(g1, 0)]))
        # the door swings open on its hinge; the item pops out in front of it
        mid = o0 + 10
        tracks.append(L.track(f"door{i}", "scale", [K(o0, [1, 1], "sineIn"), K(mid, [0, 1])]))
        tracks.append(L.track(f"doorOpen{i}", "scale", [K(mid, [0, 1], "sineOut"), K(mid + 8, [1, 1])]))
        tracks.append(L.track(f"inItem{i}", "scale", [
            K(o0 + 4, [0, 0], "backOut"), K(o1, [1, 1]),
            K(b0, [1, 1], "sineInOut"), K((b0 + b1) // 2, [1.15, 1.15], "sineInOut"), K(b1, [1, 1]),
            K(m0, [1, 1], "sineInOut"), K(m1, [IN_BASKET, IN_BASKET])]))
        tracks.append(L.track(f"glow{i}", "opacity", [
            K(o0 + 4, 0, "sineOut"), K(o1, 200, "sineInOut"), K(b0, 120, "sineInOut"), K((b0 + b1) // 2, 255, "sineInOut"),
            K(b1, 120), K(m0, 120, "sineIn"), K(m0 + 12, 0)]))
        # into the basket, over the counter, to its own spot
        tracks.append(L.track(f"inItem{i}", "position", _path_keys(m0, m1, _arc(home, BASKET_SLOTS[i], 60, 6))))
        tracks.append(L.track(f"inItem{i}", "rotation", [K(m0, 0, "sineInOut"), K(m1, (-12, 8, -4, 14)[i % 4])]))
    anims = [L.anim("scurbBrushAnimation", *IDLE)]
    for i in range(N):
        anims += [L.anim(f"card{i}Goes", *frames(i, "Goes")), L.anim(f"door{i}Opens", *frames(i, "Opens")),
                  L.anim(f"inItem{i}Blinks", *frames(i, "Blinks")),
                  L.anim(f"item{i}MovesToBasket", *frames(i, "Basket"))]
    return L.timeline(anims, tracks, fps=FPS, duration=FIRST + N * SEG)


WISH = 40          # frames of each "item<i>Animation"


def girl_skeleton_timeline():
    """"item<i>Animation": the bubble shows item i and bobs while she tilts her head
    towards it; "breathing": the bubble is gone and she breathes. The layout shows the
    bubble with item 0 before the timeline first plays, since card 0 is live at once."""
    anims, bubble_scale, picture, bob, tilt = [], [], [], [], []
    for i in range(N):
        f0, f1 = i * WISH, i * WISH + WISH - 1
        anims.append(L.anim(f"item{i}Animation", f0, f1))
        bubble_scale.append(K(f0, [1, 1], "step"))
        picture.append(K(f0, _pic(f"item{i}.png"), "step"))
        bob += [K(f0, _xy(BUBBLE), "sineInOut"), K(f0 + 20, _xy((BUBBLE[0], BUBBLE[1] + 6)), "sineInOut"),
                K(f1, _xy(BUBBLE), "step")]
        tilt += [K(f0, 0, "sineInOut"), K(f0 + 20, -5, "sineInOut"), K(f1, 0, "step")]
    b0 = N * WISH
    anims.append(L.anim("breathing", b0, b0 + 59))
    bubble_scale.append(K(b0, [0, 0], "step"))
    bob.append(K(b0, _xy(BUBBLE)))
    tilt.append(K(b0, 0))
    breath = [K(0, [1, 1]), K(b0, [1, 1], "sineInOut"), K(b0 + 30, [1, 1.025], "sineInOut"), K(b0 + 59, [1, 1])]
    return L.timeline(anims, [
        L.track("wish", "scale", bubble_scale),
        L.track("wishItem", "picture", picture),
        L.track("wish", "position", bob),
        L.track("faceBone", "rotation", tilt),
        L.track("centreBone", "scale", breath),
    ], fps=FPS, duration=b0 + 59)


def boy_skeleton_timeline():
    """Frames 0 to 90: he nods, says something sweet (a heart bubble) and nods again.
    "other" is the first nod alone, for a groom who only looks in (the spa)."""
    return L.timeline([L.anim("boyTalks", 0, 90), L.anim("other", 0, 45)], [
        L.track("faceBone", "rotation", [K(0, 0, "sineInOut"), K(15, 6, "sineInOut"), K(35, -4, "sineInOut"),
                                         K(55, 6, "sineInOut"), K(75, -3, "sineInOut"), K(90, 0)]),
        L.track("boySays", "scale", [K(0, [0, 0], "backOut"), K(12, [1, 1]), K(78, [1, 1], "backIn"), K(90, [0, 0])]),
        L.track("centreBone", "position", [K(0, _xy(BOY_NECK), "sineInOut"), K(45, _xy((BOY_NECK[0], BOY_NECK[1] - 4)),
                                                                               "sineInOut"), K(90, _xy(BOY_NECK))]),
    ], fps=FPS, duration=90)


def diary_layout():
    stickers = [(ITEMS.index(k), p, r) for k, p, r in (
        ("ring", (420, 590), -8), ("earrings", (520, 580), 10), ("shoes", (430, 470), 6),
        ("handbag", (530, 460), -10), ("perfume", (470, 370), 4), ("gloves", (560, 360), -6))]
    root = L.node("root", size=[640, 960], children=[
        L.sprite("diaryBook", DIARY_DIR + "diary.png", [320, 480]),
        L.sprite("brideFoto", DIARY_DIR + "photo.png", [190, 480], scale=0, rotation=-5),
        *[L.sprite(f"sticker{k}", DIARY_DIR + f"item{i}.png", list(p), scale=0, rotation=r)
          for k, (i, p, r) in enumerate(stickers)],
        *[L.sprite(f"sparkle{k}", DIARY_DIR + "sparkle.png", list(p), scale=0)
          for k, p in enumerate(((100, 620), (300, 340), (380, 640), (570, 640)))],
    ])
    zero, one = [0, 0], [1, 1]
    tracks = [L.track("brideFoto", "scale", [K(0, zero, "backOut"), K(24, one)])]
    for k in range(len(stickers)):
        f = 28 + k * 18
        tracks.append(L.track(f"sticker{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 20, [0.8, 0.8])]))
    for k in range(4):
        f = 140 + k * 14
        tracks.append(L.track(f"sparkle{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 14, one),
                                                       K(200 + k * 8, one, "sineIn"), K(236, zero)]))
        tracks.append(L.track(f"sparkle{k}", "rotation", [K(0, 0), K(f, 0), K(236, 180)]))
    return root, L.timeline([L.anim("aceesoriesDiary", 0, 240)], tracks)


# ---------------------------------------------------------------- checks
def _check_main(root, tl):
    rc._check(root, tl, "root", MAIN)
    kids = {c["name"] for c in root["children"]}
    for name in [f"card{i}" for i in range(N)] + [f"inItem{i}" for i in range(N)] + ["girl", "boy"]:
        if name not in kids:
            raise ValueError(f"{MAIN}: {name} must be a direct child of the root")
    if any(k in root for k in ("pos", "scale", "rotation")):
        raise ValueError(f"{MAIN}: the root must sit at the layer's origin")
    for t in tl["tracks"]:
        if t["node"] in ("root", "boy", "girl"):
            raise ValueError(f"{MAIN}: the root timeline moves {t['node']}, which the game owns")
        if t["node"].startswith("card") and t["property"] == "scale":
            raise ValueError(f"{MAIN}: the game scales {t['node']} itself")
    for i in range(N):
        # each item's door opens after its card has gone, within the game's 2.16 s and 1 s
        g0, g1 = frames(i, "Goes")
        o0, o1 = frames(i, "Opens")
        if (g1 - g0) / FPS > 2.16 or (o1 - o0) / FPS > 1.0 or (frames(i, "Basket")[1] - frames(i, "Basket")[0]) / FPS > 2:
            raise ValueError(f"{MAIN}: item {i}'s animations outlast the game's waits")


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
    sc = "scenes/" + D
    pictures = {
        "background.png": background(),
        "counter.png": counter(),
        "basketBack.png": basket(False),
        "basketFront.png": basket(True),
        "bubble.png": bubble(),
        "sign.png": sign(),
        "sparkle.png": sparkle(),
        "glow.png": glow(),
        "boySays.png": speech_hearts(),
        "girlHead.png": people.girl_head(),
        "girlLens.png": people.girl_lens(),
        "girlLids.png": people.girl_lids(),
        "girlBody.png": girl_body(),
        "boyHead.png": people.boy_head(),
        "boyLens.png": people.boy_lens(),
        "boyLids.png": people.boy_lids(),
        "boyBody.png": people.boy_standing_body(),
    }
    for k in range(3):
        pictures[f"door{k}.png"] = door(k)
        pictures[f"doorOpen{k}.png"] = door(k, opened=True)
    for i, kind in enumerate(ITEMS):
        pictures[f"item{i}.png"] = item(kind)
        pictures[f"card{i}.png"] = card(i)
    for name, surf in pictures.items():
        out.write_surface(sc + name, surf)
    diary = {"diary.png": rc.diary_book(), "photo.png": diary_photo(), "sparkle.png": sparkle(44)}
    for i, kind in enumerate(ITEMS):
        diary[f"item{i}.png"] = item(kind)
    for name, surf in diary.items():
        out.write_surface("scenes/" + DIARY_DIR + name, surf)

    root = main_layout()
    tl = main_timeline()
    _check_main(root, tl)
    L.write(out, MAIN, root, tl)
    t = girl_skeleton_timeline()
    rc._check(root, t, "girl", "girlSkeleton_4.csb")
    L.write(out, "Armatures/skeleton/girl/girlSkeleton_4.csb", None, t)
    t = boy_skeleton_timeline()
    rc._check(root, t, "boy", "boySkeleton_2.csb")
    L.write(out, "Armatures/skeleton/boy/boySkeleton_2.csb", None, t)
    droot, dtl = diary_layout()
    rc._check(droot, dtl, "root", DIARY)
    L.write(out, "scenes/" + DIARY, droot, dtl)

    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
