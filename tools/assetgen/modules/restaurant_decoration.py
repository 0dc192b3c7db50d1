"""Level 4, the restaurant decoration: the flower corner at the restaurant's door
(the groom, a flower pot and a wicker basket on a side table), the dining hall
that grows over it ("bg2", with its lamp and, at the end, the big paper flower on
the wall and a vase on each of its three tables), three close-up work boards (glue
and nine petals on a foam base; wrapping paper cut in three cuts; three flowers,
the wrap and a ribbon), the bouquet buttons and the three bouquets, the intro
popup, the diary page and every sound and voice line of the level.

Points below are layer coordinates (design units, y up) unless said.
"""

import math

import cairo

from assetlib import sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, round_button, rounded_rect, set_color,
                           shadow, star)
from assetlib.people import FLOWER_KINDS, flower as flower_picture
from assetlib.sound import Score
from modules import main_menu

D = "restaurantDecoration/"
SC = "scenes/" + D
DIARY_PICS = "book3/diary3/"


def Y(y):
    """Layer y to the y of a full-screen picture (y down)."""
    return 960 - y


POT_SIZE = (140, 170)
BASKET_SIZE = (210, 220)             # the lower 72 units are the basket, the rest the opening
TABLE_TOP = 215                      # the side table the basket stands on

WALL = (150, 640)                    # the big flower on the wall
WALL_SCALE = 0.5
TABLES = ((110, 200, 86), (300, 285, 80), (565, 200, 74))   # centre of the top, half width
VASE_H = 58

# the close-up boards
BOARD = (320, 470)
BOARD_SIZE = (600, 640)

# board 1: glue and petals on a foam base
BASE = (320, 530)
BASE_R = 58
PETAL_R = 100                        # petal centres from the base centre
PETAL_SIZE = (72, 112)
DOT_R = 48
SPOT = (320, 255)                    # where each petal waits to be tapped


def petal_angle(k):
    return 90 + 40 * k


def petal_at(k):
    a = math.radians(petal_angle(k))
    return (BASE[0] + PETAL_R * math.cos(a), BASE[1] + PETAL_R * math.sin(a))


def petal_rotation(k):
    return -40 * k                   # clockwise: the tip points away from the base


def dot_at(k):
    a = math.radians(petal_angle(k))
    return (BASE[0] + DOT_R * math.cos(a), BASE[1] + DOT_R * math.sin(a))


PAPER_SIZE = (380, 440)

# board 3: the bouquet
FLOWER_SIZE = 1.35                   # people.flower: (90 k) x (135 k), bloom at (45 k, 42 k)
COVER_AT = (312, 535)                # the hint hand's fingertip (311.92, 574.46) is on it

BOUQUET_SIZE = (260, 380)            # drawn at twice the size it is shown
PLACED_SCALE = 0.34


def vase_mouth(i):
    x, y, _ = TABLES[i]
    return (x, y + 4 + VASE_H)


def bouquet_at(i):
    x, my = vase_mouth(i)
    return (x, my - 50 + BOUQUET_SIZE[1] * PLACED_SCALE / 2)


# ================================================================ small helpers
def paste(ctx, surf, cx, cy, s=1.0, rot=0.0):
    """Draw a picture centred on (cx, cy), scaled and turned clockwise by rot degrees."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(rot))
    ctx.scale(s, s)
    ctx.set_source_surface(surf, -surf.get_width() / 2, -surf.get_height() / 2)
    ctx.paint()
    ctx.restore()


def sparkles(ctx, pts, r=11, color=P.GOLD):
    for (x, y) in pts:
        fill(ctx, lambda c, x=x, y=y: star(c, x, y, r, r * 0.35, n=4), color)


def dashes(ctx, pts, color, width=2.5, dash=(9, 7), closed=False):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()
    set_color(ctx, color)
    ctx.set_line_width(width)
    ctx.set_dash(list(dash))
    ctx.stroke()
    ctx.set_dash([])


WOOD = rgb("#d9a36c")
WOOD_DARK = rgb("#a8703f")
WOOD_LIGHT = rgb("#f0c592")
GLASS = rgb("#cfeefa")
LEAF = rgb("#7cc49a")
LEAF_DARK = rgb("#3f8d66")


# ================================================================ the flower corner
def entrance():
    """The corner by the restaurant's door: peach wall with a window and the glass
    door, wooden floor, and the round side table the basket stands on."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    floor = Y(330)
    ctx.rectangle(0, 0, w, floor)
    ctx.set_source(linear(0, 0, 0, floor, [(0.0, rgb("#ffeede")), (1.0, rgb("#fbd9cb"))]))
    ctx.fill()
    for x in range(0, w, 64):
        fill(ctx, lambda c, x=x: c.rectangle(x + 22, 40, 20, floor - 40), alpha(P.WHITE, 0.22))
        for y in range(90, floor - 120, 80):
            fill(ctx, lambda c, x=x, y=y: heart(c, x + 54, y + (x // 64 % 2) * 40, 5), alpha(P.ROSE_LIGHT, 0.7))
    # cornice
    fill(ctx, lambda c: c.rectangle(0, 0, w, 40), rgb("#f6c9b6"))
    fill(ctx, lambda c: c.rectangle(0, 36, w, 8), rgb("#e7a996"))
    # the window with its flower box
    wx, wy, ww, wh = 40, 250, 170, 230
    fill(ctx, lambda c: rounded_rect(c, wx - 12, wy - 12, ww + 24, wh + 24, 20), P.WHITE)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 12)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#a9dcf6")), (1.0, rgb("#e6f6ff"))]))
    ctx.fill()
    for (cx, cy, r) in ((90, 330, 34), (140, 318, 26), (70, 350, 22)):
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), alpha(P.WHITE, 0.9))
    fill(ctx, lambda c: c.rectangle(wx, wy + wh - 70, ww, 70), rgb("#b9e3a8"))
    for x in (wx + ww / 2,):
        fill(ctx, lambda c, x=x: c.rectangle(x - 4, wy, 8, wh), P.WHITE)
    fill(ctx, lambda c: c.rectangle(wx, wy + wh / 2 - 4, ww, 8), P.WHITE)
    fill(ctx, lambda c: rounded_rect(c, wx - 18, wy + wh + 6, ww + 36, 40, 8), WOOD)
    fill(ctx, lambda c: rounded_rect(c, wx - 18, wy + wh + 6, ww + 36, 10, 5), WOOD_LIGHT)
    for i in range(7):
        x = wx - 4 + i * 30
        fill(ctx, lambda c, x=x: circle(c, x, wy + wh + 2, 13), LEAF)
        fill(ctx, lambda c, x=x, i=i: circle(c, x + 4, wy + wh - 6, 8), (P.ROSE, P.GOLD_LIGHT, P.WHITE)[i % 3])
    # the restaurant's glass double door, a heart sign hanging on it
    dx, dy, dw, dh = 462, 200, 162, floor - 200
    fill(ctx, lambda c: rounded_rect(c, dx - 14, dy - 14, dw + 28, dh + 14, 30), WOOD_DARK)
    fill(ctx, lambda c: rounded_rect(c, dx, dy, dw, dh, 22), WOOD)
    for k in range(2):
        x0 = dx + 12 + k * (dw / 2 - 6)
        ww2 = dw / 2 - 18
        ctx.new_path()
        rounded_rect(ctx, x0, dy + 14, ww2, dh - 70, 14)
        ctx.set_source(linear(0, dy, 0, dy + dh, [(0.0, rgb("#bfe7fb")), (1.0, rgb("#eef9ff"))]))
        ctx.fill()
        for y in (dy + 14 + (dh - 70) / 3, dy + 14 + 2 * (dh - 70) / 3):
            fill(ctx, lambda c, x0=x0, y=y, ww2=ww2: c.rectangle(x0, y - 3, ww2, 6), WOOD)
        fill(ctx, lambda c, x0=x0, ww2=ww2: rounded_rect(c, x0, dy + dh - 46, ww2, 30, 6), WOOD_LIGHT)
        ctx.new_path()
        ctx.move_to(x0 + 12, dy + 60)
        ctx.line_to(x0 + 36, dy + 34)
        set_color(ctx, alpha(P.WHITE, 0.75))
        ctx.set_line_width(5)
        ctx.stroke()
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: rounded_rect(c, dx + dw / 2 + sx * 12 - 3, dy + dh * 0.45, 6, 34, 3), P.GOLD_DARK)
    # the heart sign on its cord
    hx, hy = dx + dw / 2, dy + 120
    ctx.new_path()
    ctx.move_to(hx - 26, hy - 20)
    ctx.line_to(hx, hy - 52)
    ctx.line_to(hx + 26, hy - 20)
    set_color(ctx, WOOD_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    fill(ctx, lambda c: circle(c, hx, hy - 52, 4), P.GOLD)
    outlined(ctx, lambda c: heart(c, hx, hy, 30), linear(0, hy - 30, 0, hy + 30, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: heart(c, hx, hy, 14), alpha(P.WHITE, 0.85))
    # a doormat
    fill(ctx, lambda c: rounded_rect(c, dx + 6, floor + 6, dw - 12, 22, 8), rgb("#e58aa6"))
    # wainscot
    fill(ctx, lambda c: c.rectangle(0, floor - 110, dx - 12, 110), rgb("#fff6ef"))
    for x in range(14, dx - 40, 76):
        ctx.new_path()
        rounded_rect(ctx, x, floor - 96, 62, 80, 6)
        set_color(ctx, rgb("#f1d9cc"))
        ctx.set_line_width(3)
        ctx.stroke()
    fill(ctx, lambda c: c.rectangle(0, floor - 116, dx - 12, 8), rgb("#e7a996"))
    # floor boards
    ctx.rectangle(0, floor, w, h - floor)
    ctx.set_source(linear(0, floor, 0, h, [(0.0, rgb("#e2b27f")), (1.0, rgb("#c98c57"))]))
    ctx.fill()
    for i, y in enumerate(range(floor + 24, h, 36)):
        ctx.new_path()
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        set_color(ctx, alpha(WOOD_DARK, 0.45))
        ctx.set_line_width(2)
        ctx.stroke()
        for x in range((i * 97) % 160, w, 160):
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.line_to(x, y - 36)
            ctx.stroke()
    fill(ctx, lambda c: c.rectangle(0, floor, w, 6), alpha(WOOD_DARK, 0.5))
    # a round rug under the table
    fill(ctx, lambda c: ellipse(c, 236, Y(95), 210, 44), alpha(rgb("#f4a3b8"), 0.85))
    ctx.new_path()
    ellipse(ctx, 236, Y(95), 186, 34)
    set_color(ctx, alpha(P.WHITE, 0.6))
    ctx.set_line_width(3)
    ctx.set_dash([10, 8])
    ctx.stroke()
    ctx.set_dash([])
    _side_table(ctx, 231, Y(TABLE_TOP))
    # a potted plant by the door
    fill(ctx, lambda c: ellipse(c, 590, Y(120), 46, 10), alpha(P.PLUM, 0.2))
    for k in range(9):
        a = math.radians(-160 + k * 18)
        fill(ctx, lambda c, a=a: ellipse(c, 590 + 44 * math.cos(a), Y(250) + 50 * math.sin(a), 16, 30),
             LEAF if k % 2 else LEAF_DARK)
    fill(ctx, lambda c: polygon(c, [(556, Y(220)), (624, Y(220)), (612, Y(122)), (568, Y(122))]),
         rgb("#e58f6f"))
    fill(ctx, lambda c: rounded_rect(c, 550, Y(232), 80, 18, 6), rgb("#f2a585"))
    return surf


def _side_table(ctx, cx, top):
    """A little round wooden table; `top` is the picture y of its top surface."""
    fill(ctx, lambda c: ellipse(c, cx, top + 96, 70, 12), alpha(P.PLUM, 0.18))
    fill(ctx, lambda c: rounded_rect(c, cx - 12, top + 8, 24, 84, 8), WOOD_DARK)
    fill(ctx, lambda c: rounded_rect(c, cx - 8, top + 8, 10, 84, 5), alpha(WOOD_LIGHT, 0.6))
    fill(ctx, lambda c: ellipse(c, cx, top + 92, 54, 10), WOOD_DARK)
    fill(ctx, lambda c: ellipse(c, cx, top + 12, 122, 22), WOOD_DARK)
    ctx.new_path()
    ellipse(ctx, cx, top, 122, 22)
    ctx.set_source(linear(0, top - 22, 0, top + 22, [(0.0, WOOD_LIGHT), (1.0, WOOD)]))
    ctx.fill()
    # a lace doily
    ctx.new_path()
    ellipse(ctx, cx, top, 84, 14)
    set_color(ctx, alpha(P.WHITE, 0.8))
    ctx.fill()


def flower_pot():
    """A terracotta pot with a pink ribbon and a bunch of flowers; its lower 70
    units are the pot (hidden by the basket's front when it is in the basket)."""
    w, h = POT_SIZE
    surf, ctx = canvas(w, h)
    top = h - 70
    # leaves and flowers first, the pot in front
    for k in range(7):
        a = math.radians(-170 + k * 27)
        fill(ctx, lambda c, a=a: ellipse(c, w / 2 + 48 * math.cos(a), top - 20 + 40 * math.sin(a), 13, 22),
             LEAF_DARK if k % 2 else LEAF)
    blooms = ((w / 2, top - 62, 24, "rose"), (w / 2 - 38, top - 36, 20, "daisy"),
              (w / 2 + 38, top - 38, 20, "rose2"), (w / 2 - 14, top - 20, 18, "gold"),
              (w / 2 + 18, top - 16, 17, "daisy"))
    for (x, y, r, kind) in blooms:
        _bloom(ctx, x, y, r, kind)
    def pot(c):
        c.new_sub_path()
        c.move_to(16, top)
        c.line_to(w - 16, top)
        c.line_to(w - 30, h - 6)
        c.line_to(30, h - 6)
        c.close_path()
    outlined(ctx, pot, linear(0, top, w, top, [(0.0, rgb("#f3a47d")), (1.0, rgb("#d9714f"))]),
             outline=rgb("#8c3f2c"), width=1.8)
    fill(ctx, lambda c: rounded_rect(c, 8, top - 6, w - 16, 20, 6), rgb("#f7b590"))
    fill(ctx, lambda c: c.rectangle(22, top + 26, w - 44, 12), P.ROSE)
    fill(ctx, lambda c: heart(c, w / 2, top + 32, 9), P.ROSE_DARK)
    return surf


def _bloom(ctx, x, y, r, kind):
    """A round flower head seen from the front."""
    if kind in ("rose", "rose2"):
        col = P.ROSE if kind == "rose" else rgb("#f49ab4")
        for k in range(6):
            a = math.radians(k * 60)
            fill(ctx, lambda c, a=a: circle(c, x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.55),
                 mix(col, P.PLUM, 0.25))
        fill(ctx, lambda c: circle(c, x, y, r * 0.85), col)
        for rr in (0.6, 0.36):
            ctx.new_path()
            ctx.arc(x, y, r * rr, math.radians(200), math.radians(520))
            set_color(ctx, mix(col, P.ROSE_DARK, 0.6))
            ctx.set_line_width(max(1.5, r * 0.09))
            ctx.stroke()
    elif kind == "daisy":
        for k in range(10):
            a = math.radians(k * 36)
            fill(ctx, lambda c, a=a: ellipse(c, x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a),
                                             r * 0.34, r * 0.34), P.WHITE)
        fill(ctx, lambda c: circle(c, x, y, r * 0.38), P.GOLD)
    elif kind == "lilac":
        for k in range(5):
            a = math.radians(-90 + k * 72)
            fill(ctx, lambda c, a=a: circle(c, x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a), r * 0.5),
                 P.LILAC)
        fill(ctx, lambda c: circle(c, x, y, r * 0.3), P.GOLD_LIGHT)
    elif kind == "peach":
        for k in range(8):
            a = math.radians(k * 45)
            fill(ctx, lambda c, a=a: circle(c, x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a), r * 0.48),
                 rgb("#ffbf9a"))
        fill(ctx, lambda c: circle(c, x, y, r * 0.55), rgb("#ffd7bd"))
        fill(ctx, lambda c: circle(c, x, y, r * 0.25), rgb("#f08a6a"))
    else:  # gold
        for k in range(8):
            a = math.radians(k * 45 + 22)
            fill(ctx, lambda c, a=a: ellipse(c, x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a),
                                             r * 0.4, r * 0.4), P.GOLD_LIGHT)
        fill(ctx, lambda c: circle(c, x, y, r * 0.4), rgb("#f0a340"))
    fill(ctx, lambda c: circle(c, x - r * 0.3, y - r * 0.35, r * 0.16), alpha(P.WHITE, 0.55))


WICKER = rgb("#e0b37a")
WICKER_DARK = rgb("#a8773f")


def basket_back():
    """The inside of the basket and its handle, drawn behind the pot. Same box as
    the front parts."""
    w, h = BASKET_SIZE
    surf, ctx = canvas(w, h)
    rim = h - 72
    ctx.new_path()
    ctx.arc(w / 2, rim + 4, w / 2 - 22, math.pi, 2 * math.pi)
    set_color(ctx, WICKER_DARK)
    ctx.set_line_width(16)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(w / 2, rim + 4, w / 2 - 22, math.pi, 2 * math.pi)
    set_color(ctx, WICKER)
    ctx.set_line_width(10)
    ctx.stroke()
    for k in range(10):
        a = math.pi + (k + 0.5) * math.pi / 10
        x, y = w / 2 + (w / 2 - 22) * math.cos(a), rim + 4 + (w / 2 - 22) * math.sin(a)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 3), alpha(WICKER_DARK, 0.8))
    # a bow on the handle
    bx, by = w / 2, rim + 4 - (w / 2 - 22)
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: ellipse(c, bx + sx * 15, by + 2, 15, 9), P.ROSE_DARK)
        fill(ctx, lambda c, sx=sx: ellipse(c, bx + sx * 14, by + 2, 11, 6), P.ROSE)
    fill(ctx, lambda c: circle(c, bx, by + 2, 6), P.ROSE_DARK)
    fill(ctx, lambda c: ellipse(c, w / 2, rim + 2, w / 2 - 8, 16), mix(WICKER_DARK, P.PLUM, 0.35))
    return surf


def basket_front(highlight):
    """The basket's front. The highlighted one (the drop target, shown while the pot
    is held) glows and marks the opening with a dashed ring and an arrow."""
    w, h = BASKET_SIZE
    surf, ctx = canvas(w, h)
    rim = h - 72
    if highlight:
        ctx.new_path()
        ellipse(ctx, w / 2, rim - 20, w / 2 - 4, 70)
        ctx.set_source(radial(w / 2, rim - 20, 10, w / 2, [(0.0, alpha(P.GOLD_LIGHT, 0.85)),
                                                          (0.7, alpha(P.GOLD_LIGHT, 0.35)),
                                                          (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
        ctx.fill()
        ctx.new_path()
        ellipse(ctx, w / 2, rim + 2, w / 2 - 14, 18)
        set_color(ctx, P.WHITE)
        ctx.set_line_width(3.5)
        ctx.set_dash([10, 7])
        ctx.stroke()
        ctx.set_dash([])
        ax, ay = w / 2, rim - 62
        fill(ctx, lambda c: polygon(c, [(ax - 20, ay), (ax + 20, ay), (ax + 20, ay + 18), (ax + 34, ay + 18),
                                         (ax, ay + 50), (ax - 34, ay + 18), (ax - 20, ay + 18)]),
             alpha(P.WHITE, 0.95))
        sparkles(ctx, [(30, rim - 60), (w - 30, rim - 70), (w / 2 + 56, rim - 110)], r=9)

    def body(c):
        c.new_sub_path()
        c.move_to(8, rim)
        c.curve_to(10, rim + 50, 30, h - 4, w / 2, h - 4)
        c.curve_to(w - 30, h - 4, w - 10, rim + 50, w - 8, rim)
        c.close_path()
    outlined(ctx, body, linear(0, rim, 0, h, [(0.0, WICKER), (1.0, mix(WICKER, WICKER_DARK, 0.55))]),
             outline=WICKER_DARK, width=2)
    # weave
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    for row, y in enumerate(range(int(rim) + 8, h, 14)):
        for x in range(-10 + (row % 2) * 13, w + 10, 26):
            fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, 11, 5), alpha(mix(WICKER, P.WHITE, 0.35), 0.75))
    ctx.restore()
    fill(ctx, lambda c: rounded_rect(c, 2, rim - 8, w - 4, 18, 9), WICKER_DARK)
    fill(ctx, lambda c: rounded_rect(c, 4, rim - 7, w - 8, 12, 6), mix(WICKER, P.WHITE, 0.25))
    if highlight:
        ctx.new_path()
        body(ctx)
        set_color(ctx, alpha(P.GOLD, 0.9))
        ctx.set_line_width(4)
        ctx.stroke()
    return surf


# ================================================================ the dining hall
def hall():
    """The dining hall: lilac wallpaper, a tall window, parquet, three round tables
    with cloths and an empty glass vase on each."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    floor = Y(340)
    ctx.rectangle(0, 0, w, floor)
    ctx.set_source(linear(0, 0, 0, floor, [(0.0, rgb("#efe3fb")), (1.0, rgb("#f8e6f1"))]))
    ctx.fill()
    for row, y in enumerate(range(70, floor - 100, 56)):
        for x in range((row % 2) * 32, w + 32, 64):
            fill(ctx, lambda c, x=x, y=y: star(c, x, y, 7, 2.6, n=4), alpha(P.LILAC, 0.45))
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y + 28, 2.2), alpha(P.ROSE_LIGHT, 0.9))
    fill(ctx, lambda c: c.rectangle(0, 0, w, 34), rgb("#e0cdf3"))
    fill(ctx, lambda c: c.rectangle(0, 30, w, 8), rgb("#c7b0e8"))
    # a garland along the ceiling
    ctx.new_path()
    for i in range(5):
        x0 = i * 128
        ctx.move_to(x0, 40)
        ctx.curve_to(x0 + 40, 90, x0 + 88, 90, x0 + 128, 40)
    set_color(ctx, alpha(P.ROSE, 0.7))
    ctx.set_line_width(3)
    ctx.stroke()
    for i in range(5):
        fill(ctx, lambda c, i=i: heart(c, i * 128 + 64, 82, 8), (P.ROSE, P.GOLD, P.LILAC_DARK)[i % 3])
    # the window and its curtains
    wx, wy, ww, wh = 440, Y(840), 170, 360
    fill(ctx, lambda c: rounded_rect(c, wx - 12, wy - 12, ww + 24, wh + 24, 84), P.WHITE)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 76)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#8fd0f3")), (0.7, rgb("#d8f1ff")), (1.0, rgb("#c4eab7"))]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, wx + 120, wy + 90, 26), alpha(rgb("#fff4c2"), 0.95))
    fill(ctx, lambda c: c.rectangle(wx + ww / 2 - 4, wy + 10, 8, wh - 10), P.WHITE)
    fill(ctx, lambda c: c.rectangle(wx, wy + wh * 0.55, ww, 8), P.WHITE)
    for sx, x0 in ((1, wx - 30), (-1, wx + ww + 30)):
        def curtain(c, sx=sx, x0=x0):
            c.new_sub_path()
            c.move_to(x0, wy - 20)
            c.line_to(x0 + sx * 58, wy - 20)
            c.curve_to(x0 + sx * 40, wy + 150, x0 + sx * 24, wy + 220, x0 + sx * 50, wy + wh + 10)
            c.line_to(x0, wy + wh + 10)
            c.close_path()
        outlined(ctx, curtain, linear(x0, 0, x0 + sx * 58, 0, [(0.0, P.ROSE), (1.0, P.ROSE_LIGHT)]),
                 outline=P.ROSE_DARK, width=1.5)
        tie = x0 if sx > 0 else x0 - 36
        fill(ctx, lambda c, tie=tie: rounded_rect(c, tie, wy + 170, 36, 12, 5), P.GOLD)
    fill(ctx, lambda c: rounded_rect(c, wx - 46, wy - 30, ww + 92, 14, 7), P.GOLD_DARK)
    # wainscot
    fill(ctx, lambda c: c.rectangle(0, floor - 100, w, 100), rgb("#fffafc"))
    for x in range(12, w, 80):
        ctx.new_path()
        rounded_rect(ctx, x, floor - 86, 66, 72, 6)
        set_color(ctx, rgb("#ead9ef"))
        ctx.set_line_width(3)
        ctx.stroke()
    fill(ctx, lambda c: c.rectangle(0, floor - 106, w, 8), rgb("#c7b0e8"))
    # parquet
    ctx.rectangle(0, floor, w, h - floor)
    ctx.set_source(linear(0, floor, 0, h, [(0.0, rgb("#e8bf8f")), (1.0, rgb("#cf9661"))]))
    ctx.fill()
    for i, y in enumerate(range(floor + 20, h, 30)):
        for x in range((i % 2) * 40 - 40, w, 80):
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.line_to(x + 40, y + 30)
            ctx.move_to(x + 80, y)
            ctx.line_to(x + 40, y + 30)
            set_color(ctx, alpha(WOOD_DARK, 0.3))
            ctx.set_line_width(2)
            ctx.stroke()
    fill(ctx, lambda c: c.rectangle(0, floor, w, 6), alpha(WOOD_DARK, 0.45))
    # a runner carpet
    fill(ctx, lambda c: polygon(c, [(250, floor), (390, floor), (470, h), (170, h)]), alpha(rgb("#e58aa6"), 0.55))
    for i in (1, 0, 2):
        _dining_table(ctx, *TABLES[i])
    return surf


def _dining_table(ctx, cx, top_y, r):
    top = Y(top_y)
    # two chairs behind
    for sx in (-1, 1):
        x = cx + sx * r * 0.8
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 20, top - 74, 40, 70, 14), WOOD_DARK)
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 15, top - 69, 30, 56, 11), rgb("#f6b3c6"))
        fill(ctx, lambda c, x=x: heart(c, x, top - 44, 8), alpha(P.WHITE, 0.8))
    skirt = r * 0.9
    fill(ctx, lambda c: ellipse(c, cx, top + skirt + 8, r + 6, 12), alpha(P.PLUM, 0.18))

    def cloth(c):
        c.new_sub_path()
        c.move_to(cx - r, top)
        c.curve_to(cx - r - 6, top + skirt * 0.5, cx - r - 2, top + skirt, cx - r + 4, top + skirt)
        n = 6
        for k in range(n):
            x0 = cx - r + 4 + k * (2 * r - 8) / n
            x1 = x0 + (2 * r - 8) / n
            c.curve_to(x0 + 6, top + skirt + 10, x1 - 6, top + skirt + 10, x1, top + skirt)
        c.curve_to(cx + r + 2, top + skirt, cx + r + 6, top + skirt * 0.5, cx + r, top)
        c.close_path()
    outlined(ctx, cloth, linear(0, top, 0, top + skirt, [(0.0, P.WHITE), (1.0, rgb("#f3e9f6"))]),
             outline=P.LILAC, width=1.5)
    # a pink overlay cloth
    def overlay(c):
        c.new_sub_path()
        c.move_to(cx - r * 0.9, top + 2)
        c.curve_to(cx - r * 0.7, top + skirt * 0.55, cx - r * 0.3, top + skirt * 0.6, cx, top + skirt * 0.5)
        c.curve_to(cx + r * 0.3, top + skirt * 0.6, cx + r * 0.7, top + skirt * 0.55, cx + r * 0.9, top + 2)
        c.close_path()
    fill(ctx, overlay, alpha(P.ROSE_LIGHT, 0.9))
    fill(ctx, lambda c: ellipse(c, cx, top, r, r * 0.24), rgb("#fdf8fc"))
    ctx.new_path()
    ellipse(ctx, cx, top, r, r * 0.24)
    set_color(ctx, P.LILAC)
    ctx.set_line_width(1.5)
    ctx.stroke()
    _vase(ctx, cx, top - 4, front=False)


def _vase(ctx, cx, base, front):
    """A glass vase standing on picture y `base`; the front pass is the glass in
    front of what is put in it."""
    hgt = VASE_H

    def body(c):
        c.new_sub_path()
        c.move_to(cx - 20, base - hgt)
        c.curve_to(cx - 22, base - hgt * 0.6, cx - 30, base - hgt * 0.35, cx - 22, base - 4)
        c.curve_to(cx - 12, base + 2, cx + 12, base + 2, cx + 22, base - 4)
        c.curve_to(cx + 30, base - hgt * 0.35, cx + 22, base - hgt * 0.6, cx + 20, base - hgt)
        c.close_path()
    if not front:
        fill(ctx, lambda c: ellipse(c, cx, base + 2, 26, 5), alpha(P.PLUM, 0.15))
        fill(ctx, body, alpha(GLASS, 0.75))
        fill(ctx, lambda c: ellipse(c, cx, base - hgt, 20, 5), alpha(rgb("#9fd2e6"), 0.9))
        return
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    fill(ctx, lambda c: c.rectangle(cx - 40, base - hgt * 0.55, 80, hgt), alpha(rgb("#a6dcf0"), 0.55))
    ctx.restore()
    ctx.new_path()
    body(ctx)
    set_color(ctx, alpha(rgb("#6fb3cc"), 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    fill(ctx, lambda c: capsule(c, cx - 12, base - hgt + 10, cx - 14, base - 14, 3), alpha(P.WHITE, 0.75))
    ctx.new_path()
    ellipse(ctx, cx, base - hgt, 20, 5)
    set_color(ctx, alpha(rgb("#6fb3cc"), 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, cx - 22, base - hgt * 0.5, 44, 8, 4), alpha(P.ROSE, 0.85))


def vase_front():
    w, h = 70, VASE_H + 16
    surf, ctx = canvas(w, h)
    _vase(ctx, w / 2, h - 6, front=True)
    return surf


# ================================================================ board 1: glue and petals
def board_panel(inner, border):
    """A rounded card with a lace edge; `inner` paints the work surface."""
    w, h = BOARD_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 40), dy=10, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 40),
             linear(0, 0, 0, h, [(0.0, mix(border, P.WHITE, 0.55)), (1.0, mix(border, P.WHITE, 0.25))]),
             outline=mix(border, P.PLUM, 0.5), width=3)
    for k in range(40):
        t = k / 40.0
        for (x, y) in ((30 + t * (w - 60), 22), (30 + t * (w - 60), h - 22)):
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 4), alpha(P.WHITE, 0.8))
    for k in range(44):
        t = k / 44.0
        for (x, y) in ((22, 30 + t * (h - 60)), (w - 22, 30 + t * (h - 60))):
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 4), alpha(P.WHITE, 0.8))
    ctx.save()
    ctx.new_path()
    rounded_rect(ctx, 38, 38, w - 76, h - 76, 28)
    ctx.clip()
    inner(ctx, w, h)
    ctx.restore()
    ctx.new_path()
    rounded_rect(ctx, 38, 38, w - 76, h - 76, 28)
    set_color(ctx, alpha(mix(border, P.PLUM, 0.4), 0.6))
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def _board_xy(p):
    """A layer point to picture coordinates of a board centred on BOARD."""
    w, h = BOARD_SIZE
    return (w / 2 + p[0] - BOARD[0], h / 2 - (p[1] - BOARD[1]))


def craft_board():
    def inner(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(linear(0, 0, 0, h, [(0.0, rgb("#fbe3c8")), (1.0, rgb("#f0c99f"))]))
        ctx.fill()
        for y in range(60, h, 46):
            ctx.new_path()
            ctx.move_to(0, y)
            ctx.curve_to(w * 0.3, y + 6, w * 0.6, y - 6, w, y + 3)
            set_color(ctx, alpha(WOOD_DARK, 0.18))
            ctx.set_line_width(2)
            ctx.stroke()
        # the waiting tray at the bottom
        sx, sy = _board_xy(SPOT)
        fill(ctx, lambda c: rounded_rect(c, sx - 110, sy - 68, 220, 136, 30), alpha(P.WHITE, 0.55))
        ctx.new_path()
        rounded_rect(ctx, sx - 110, sy - 68, 220, 136, 30)
        set_color(ctx, alpha(P.ROSE, 0.6))
        ctx.set_line_width(2.5)
        ctx.set_dash([8, 6])
        ctx.stroke()
        ctx.set_dash([])
        # where the petals go: faint outlines around the foam base
        bx, by = _board_xy(BASE)
        for k in range(9):
            px, py = _board_xy(petal_at(k))
            ctx.save()
            ctx.translate(px, py)
            ctx.rotate(math.radians(petal_rotation(k)))
            petal_path(ctx, 0, 0)
            ctx.restore()
            set_color(ctx, alpha(P.ROSE, 0.55))
            ctx.set_line_width(2)
            ctx.set_dash([6, 5])
            ctx.stroke()
            ctx.set_dash([])
        fill(ctx, lambda c: ellipse(c, bx, by + 10, BASE_R + 4, BASE_R * 0.5 + 6), alpha(P.PLUM, 0.2))
        ctx.new_path()
        circle(ctx, bx, by, BASE_R)
        ctx.set_source(radial(bx - 14, by - 16, 6, BASE_R, [(0.0, rgb("#a8e0b9")), (1.0, rgb("#5fae7f"))]))
        ctx.fill()
        for k in range(14):
            a = k * 2.4
            fill(ctx, lambda c, a=a, k=k: circle(c, bx + (k % 5) * 9 * math.cos(a), by + (k % 5) * 9 * math.sin(a),
                                                 2), alpha(rgb("#3f8d66"), 0.5))
    return board_panel(inner, P.ROSE)


def petal_path(ctx, cx, cy):
    """A petal centred on (cx, cy), tip up (picture coordinates)."""
    w, h = PETAL_SIZE
    top, bottom = cy - h / 2 + 4, cy + h / 2 - 4
    ctx.new_sub_path()
    ctx.move_to(cx, bottom)
    ctx.curve_to(cx - w * 0.62, bottom - h * 0.3, cx - w * 0.5, top + h * 0.22, cx, top)
    ctx.curve_to(cx + w * 0.5, top + h * 0.22, cx + w * 0.62, bottom - h * 0.3, cx, bottom)
    ctx.close_path()


PETAL_COLOURS = ((rgb("#fbc3cf"), P.ROSE), (rgb("#ffd9e2"), rgb("#f49ab4")), (rgb("#ffe2cf"), rgb("#f7a98a")))


def petal_picture(n):
    light, deep = PETAL_COLOURS[n % 3]
    w, h = PETAL_SIZE
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: petal_path(c, w / 2, h / 2),
             linear(0, 0, 0, h, [(0.0, light), (1.0, deep)]), outline=mix(deep, P.PLUM, 0.45), width=1.6)
    ctx.new_path()
    ctx.move_to(w / 2, h - 10)
    ctx.curve_to(w / 2 - 4, h * 0.6, w / 2 + 3, h * 0.35, w / 2, 16)
    set_color(ctx, alpha(mix(deep, P.PLUM, 0.3), 0.5))
    ctx.set_line_width(1.8)
    ctx.stroke()
    gloss(ctx, w / 2 - 10, h * 0.35, 9, 20, 0.5)
    return surf


def flower_heart():
    """The centre of the big flower: a gold button ringed with pearls."""
    surf, ctx = canvas(100, 100)
    fill(ctx, lambda c: circle(c, 50, 52, 44), alpha(P.PLUM, 0.2))
    for k in range(14):
        a = 2 * math.pi * k / 14
        fill(ctx, lambda c, a=a: circle(c, 50 + 38 * math.cos(a), 50 + 38 * math.sin(a), 7), P.WHITE)
        fill(ctx, lambda c, a=a: circle(c, 48 + 38 * math.cos(a), 48 + 38 * math.sin(a), 2.5), alpha(P.LILAC_LIGHT, 0.9))
    ctx.new_path()
    circle(ctx, 50, 50, 31)
    ctx.set_source(radial(42, 40, 4, 34, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]))
    ctx.fill()
    for k in range(8):
        a = 2 * math.pi * k / 8
        fill(ctx, lambda c, a=a: circle(c, 50 + 18 * math.cos(a), 50 + 18 * math.sin(a), 4), alpha(P.GOLD_DARK, 0.6))
    fill(ctx, lambda c: heart(c, 50, 50, 11), P.ROSE)
    return surf


def glue_bottle():
    w, h = 84, 150
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: polygon(c, [(w / 2 - 4, 2), (w / 2 + 4, 2), (w / 2 + 9, 26), (w / 2 - 9, 26)]), rgb("#f08a6a"))
    outlined(ctx, lambda c: rounded_rect(c, w / 2 - 20, 24, 40, 22, 6), rgb("#f4a07d"), outline=rgb("#a8503a"), width=1.5)
    outlined(ctx, lambda c: rounded_rect(c, 8, 44, w - 16, h - 50, 18),
             linear(0, 0, w, 0, [(0.0, P.WHITE), (1.0, rgb("#e9edf5"))]), outline=rgb("#8f8aa8"), width=1.8)
    fill(ctx, lambda c: rounded_rect(c, 14, 70, w - 28, 54, 10), P.ROSE_LIGHT)
    fill(ctx, lambda c: heart(c, w / 2, 92, 14), P.ROSE)
    fill(ctx, lambda c: circle(c, w / 2 - 18, 84, 4), alpha(P.WHITE, 0.9))
    gloss(ctx, 24, 80, 6, 30, 0.6)
    return surf


def glue_dot():
    surf, ctx = canvas(26, 22)
    fill(ctx, lambda c: ellipse(c, 13, 12, 11, 8), alpha(rgb("#c9d2e6"), 0.95))
    fill(ctx, lambda c: ellipse(c, 13, 11, 9, 6.5), P.WHITE)
    fill(ctx, lambda c: ellipse(c, 10, 9, 3, 2), alpha(rgb("#dfe7f7"), 1.0))
    return surf


def big_flower():
    """The finished flower as one picture (glue dots, nine petals, the heart), the
    same as the parts the board shows; hung on the hall's wall at WALL_SCALE."""
    r = PETAL_R + PETAL_SIZE[1] / 2 + 6
    size = int(2 * r)
    surf, ctx = canvas(size, size)
    c = size / 2
    dot = glue_dot()
    for k in range(9):
        dx, dy = dot_at(k)
        paste(ctx, dot, c + dx - BASE[0], c - (dy - BASE[1]))
    for k in range(9):
        px, py = petal_at(k)
        paste(ctx, petal_picture(k), c + px - BASE[0], c - (py - BASE[1]), rot=petal_rotation(k))
    paste(ctx, flower_heart(), c, c)
    return surf


# ================================================================ board 2: paper and scissor
COVER_W, COVER_H = 250, 320
COVER_TOP = 40                       # picture y of the scallops' baseline
COVER_LEFT, COVER_RIGHT = 14, 236
COVER_TIP = (125, 312)
SCALLOPS = 6


def _scallop_points(step=6):
    """The scalloped top edge, left to right (picture coordinates, bumps upwards)."""
    r = (COVER_RIGHT - COVER_LEFT) / (2.0 * SCALLOPS)
    pts = []
    for s in range(SCALLOPS):
        cx = COVER_LEFT + r * (2 * s + 1)
        n = 12
        for i in range(n + 1):
            if s > 0 and i == 0:
                continue
            a = math.pi - math.pi * i / n
            pts.append((cx + r * math.cos(a), COVER_TOP - r * math.sin(a)))
    return pts


def cover_outline():
    """The cut-out shape: the tip, then the scalloped top from left to right."""
    return [COVER_TIP] + _scallop_points()


PAPER_PINK = rgb("#f7b9cb")


def _paper_pattern(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, w, h, [(0.0, rgb("#fbd0dc")), (1.0, PAPER_PINK)]))
    ctx.fill()
    for row, y in enumerate(range(10, int(h) + 20, 26)):
        for x in range((row % 2) * 13, int(w) + 20, 26):
            if (x // 13 + row) % 3 == 0:
                fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 5), alpha(P.WHITE, 0.85))
            else:
                fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 3.2), alpha(P.WHITE, 0.8))


def cover_picture():
    """The wrap: the cone cut from the paper (its back, behind the flowers)."""
    surf, ctx = canvas(COVER_W, COVER_H)
    pts = cover_outline()
    shadow(ctx, lambda c: polygon(c, pts), dy=5, color=alpha(P.PLUM, 0.25))
    ctx.save()
    ctx.new_path()
    polygon(ctx, pts)
    ctx.clip()
    _paper_pattern(ctx, COVER_W, COVER_H)
    ctx.rectangle(0, 0, COVER_W, COVER_H)
    ctx.set_source(linear(0, 0, COVER_W, 0, [(0.0, alpha(P.PLUM, 0.12)), (0.5, alpha(P.PLUM, 0.0)),
                                            (1.0, alpha(P.PLUM, 0.16))]))
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    polygon(ctx, pts)
    set_color(ctx, mix(P.ROSE_DARK, P.WHITE, 0.2))
    ctx.set_line_width(2.5)
    ctx.stroke()
    return surf


def cover_front():
    """The front fold of the wrap, laid over the stems when the wrap is applied."""
    surf, ctx = canvas(COVER_W, COVER_H)
    tx, ty = COVER_TIP
    top = 130
    half = (COVER_RIGHT - COVER_LEFT) / 2 * (ty - top) / (ty - COVER_TOP) + 8
    pts = [(tx - half, top), (tx, top + 26), (tx + half, top), (tx, ty + 2)]
    shadow(ctx, lambda c: polygon(c, pts), dy=4, color=alpha(P.PLUM, 0.3))
    ctx.save()
    ctx.new_path()
    polygon(ctx, pts)
    ctx.clip()
    _paper_pattern(ctx, COVER_W, COVER_H)
    ctx.rectangle(0, 0, COVER_W, COVER_H)
    ctx.set_source(linear(tx - half, 0, tx + half, 0, [(0.0, alpha(P.WHITE, 0.25)), (0.5, alpha(P.PLUM, 0.1)),
                                                      (1.0, alpha(P.WHITE, 0.1))]))
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    polygon(ctx, pts)
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(2.2)
    ctx.stroke()
    # lace along the fold's top edges
    for (x0, y0, x1, y1) in ((tx - half, top, tx, top + 26), (tx, top + 26, tx + half, top)):
        for k in range(9):
            t = (k + 0.5) / 9
            fill(ctx, lambda c, t=t: circle(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 4), P.WHITE)
    return surf


def cutting_mat():
    def inner(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        set_color(ctx, rgb("#8fd3b6"))
        ctx.fill()
        for x in range(40, w, 30):
            ctx.new_path()
            ctx.move_to(x, 0)
            ctx.line_to(x, h)
            set_color(ctx, alpha(P.WHITE, 0.35 if x % 150 == 40 else 0.18))
            ctx.set_line_width(1.5)
            ctx.stroke()
        for y in range(40, h, 30):
            ctx.new_path()
            ctx.move_to(0, y)
            ctx.line_to(w, y)
            set_color(ctx, alpha(P.WHITE, 0.35 if y % 150 == 40 else 0.18))
            ctx.set_line_width(1.5)
            ctx.stroke()
        for x in range(40, w - 40, 15):
            ctx.new_path()
            ctx.move_to(x, h - 40)
            ctx.line_to(x, h - 40 - (12 if x % 75 == 40 else 6))
            set_color(ctx, alpha(P.WHITE, 0.7))
            ctx.set_line_width(1.5)
            ctx.stroke()
    return board_panel(inner, P.MINT)


def _paper_cover_xy(p):
    """A point of the cover picture to the paper picture (the cover sits at its centre)."""
    pw, ph = PAPER_SIZE
    return (p[0] + (pw - COVER_W) / 2, p[1] + (ph - COVER_H) / 2)


def paper_sheet(hole):
    """The sheet of wrapping paper with the cone marked in dashes; with `hole`, the
    cone has been cut out of it."""
    pw, ph = PAPER_SIZE
    surf, ctx = canvas(pw, ph)
    pts = [_paper_cover_xy(p) for p in cover_outline()]

    def sheet(c):
        rounded_rect(c, 8, 8, pw - 16, ph - 16, 10)
    shadow(ctx, sheet, dy=6, color=alpha(P.PLUM, 0.3))
    ctx.save()
    ctx.new_path()
    sheet(ctx)
    if hole:
        polygon(ctx, pts)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)     # the cone is a hole
    ctx.clip()
    _paper_pattern(ctx, pw, ph)
    ctx.restore()
    ctx.new_path()
    sheet(ctx)
    set_color(ctx, mix(P.ROSE_DARK, P.WHITE, 0.3))
    ctx.set_line_width(2)
    ctx.stroke()
    if hole:
        ctx.new_path()
        polygon(ctx, pts)
        set_color(ctx, alpha(P.ROSE_DARK, 0.8))
        ctx.set_line_width(2)
        ctx.stroke()
    else:
        dashes(ctx, pts, alpha(P.PLUM, 0.75), width=2.5, closed=True)
        sx, sy = pts[0]
        fill(ctx, lambda c: circle(c, sx, sy, 6), alpha(P.ROSE_DARK, 0.9))
    return surf


def cut_segment():
    surf, ctx = canvas(18, 7)
    ctx.new_path()
    ctx.move_to(3, 3.5)
    ctx.line_to(15, 3.5)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.4))
    ctx.set_line_width(4)
    ctx.stroke()
    return surf


SCISSOR_SIZE = (170, 90)
SCISSOR_PIVOT = (84, 45)


def scissor_part(upper):
    """Half a pair of scissors pointing right, pivot at SCISSOR_PIVOT; the upper half
    opens by turning about the pivot."""
    w, h = SCISSOR_SIZE
    px, py = SCISSOR_PIVOT
    surf, ctx = canvas(w, h)
    s = -1 if upper else 1
    steel = linear(0, py - 14, 0, py + 14, [(0.0, rgb("#f4f6fb")), (1.0, rgb("#b8bfd0"))])

    def blade(c):
        c.new_sub_path()
        c.move_to(px - 8, py + s * 2)
        c.curve_to(px + 30, py + s * 15, px + 62, py + s * 10, w - 4, py + s * 1)
        c.curve_to(px + 62, py - s * 1, px + 30, py - s * 3, px - 8, py - s * 4)
        c.close_path()
    outlined(ctx, blade, steel, outline=rgb("#596083"), width=2)
    ctx.new_path()
    ctx.move_to(px + 8, py + s * 4)
    ctx.curve_to(px + 40, py + s * 8, px + 70, py + s * 5, w - 16, py + s * 2)
    set_color(ctx, alpha(P.WHITE, 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    ring_c = (px - 44, py + s * 20)
    colour = P.ROSE if upper else P.LILAC

    def ring(c):
        ellipse(c, ring_c[0], ring_c[1], 30, 17)
    fill(ctx, lambda c: capsule(c, px - 4, py + s * 2, ring_c[0] + 18, ring_c[1] - s * 4, 7), colour)
    ctx.new_path()
    ring(ctx)
    set_color(ctx, mix(colour, P.PLUM, 0.4))
    ctx.set_line_width(13)
    ctx.stroke_preserve()
    set_color(ctx, colour)
    ctx.set_line_width(9)
    ctx.stroke()
    if not upper:
        fill(ctx, lambda c: circle(c, px, py, 6), rgb("#6d7390"))
        fill(ctx, lambda c: circle(c, px, py, 3.5), rgb("#e8ebf3"))
    return surf


# ================================================================ board 3: the bouquet
def flower_table():
    def inner(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(linear(0, 0, w, h, [(0.0, rgb("#efe4fb")), (1.0, rgb("#d9c7f2"))]))
        ctx.fill()
        for k in range(0, w + h, 40):
            ctx.new_path()
            ctx.move_to(k, 0)
            ctx.line_to(k - h, h)
            set_color(ctx, alpha(P.WHITE, 0.25))
            ctx.set_line_width(8)
            ctx.stroke()
        # the doily the bouquet is made on
        cx, cy = _board_xy((COVER_AT[0], COVER_AT[1] + 40))
        for k in range(24):
            a = 2 * math.pi * k / 24
            fill(ctx, lambda c, a=a: circle(c, cx + 150 * math.cos(a), cy + 150 * math.sin(a), 16), alpha(P.WHITE, 0.8))
        fill(ctx, lambda c: circle(c, cx, cy, 150), alpha(P.WHITE, 0.8))
        for k in range(12):
            a = 2 * math.pi * k / 12
            ctx.new_path()
            circle(ctx, cx + 100 * math.cos(a), cy + 100 * math.sin(a), 18)
            set_color(ctx, alpha(P.LILAC, 0.5))
            ctx.set_line_width(2)
            ctx.stroke()
        # the waiting strip at the bottom
        fill(ctx, lambda c: rounded_rect(c, 60, h - 250, w - 120, 180, 30), alpha(P.WHITE, 0.45))
    return board_panel(inner, P.LILAC)


def ribbon_picture():
    w, h = 130, 110
    surf, ctx = canvas(w, h)
    cx, cy = w / 2, 40
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: polygon(c, [(cx, cy), (cx + sx * 22, h - 6), (cx + sx * 34, h - 18),
                                                (cx + sx * 10, cy)]), P.ROSE_DARK)
        outlined(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 30, cy - 4, 30, 19),
                 linear(0, cy - 24, 0, cy + 16, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2)
        fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 26, cy - 3, 12, 7), alpha(P.ROSE_DARK, 0.5))
    outlined(ctx, lambda c: rounded_rect(c, cx - 12, cy - 15, 24, 28, 8), P.ROSE, outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: ellipse(c, cx - 34, cy - 14, 8, 4), alpha(P.WHITE, 0.6))
    return surf


BOUQUET_STYLES = (
    # wrap, wrap dark, ribbon, blooms
    (rgb("#fbd0dc"), P.ROSE, P.ROSE_DARK, ("rose", "rose2", "daisy", "rose", "gold", "rose2", "daisy")),
    (P.LILAC_LIGHT, P.LILAC, P.LILAC_DARK, ("lilac", "daisy", "lilac", "rose2", "daisy", "lilac", "gold")),
    (rgb("#ffe6cf"), rgb("#f7b48e"), rgb("#d9714f"), ("peach", "gold", "daisy", "peach", "rose2", "gold", "peach")),
)


def bouquet_picture(i, scale=1.0):
    """A finished bouquet (drawn at twice the size it is shown in the hall)."""
    wrap, wrap_dark, ribbon, kinds = BOUQUET_STYLES[i]
    w, h = int(BOUQUET_SIZE[0] * scale), int(BOUQUET_SIZE[1] * scale)
    surf, ctx = canvas(w, h)
    ctx.scale(scale, scale)
    W, H = BOUQUET_SIZE
    cx = W / 2
    # leaves
    for k in range(9):
        a = math.radians(-170 + k * 20)
        fill(ctx, lambda c, a=a: ellipse(c, cx + 100 * math.cos(a), 150 + 70 * math.sin(a), 22, 40),
             LEAF_DARK if k % 2 else LEAF)
    # back of the wrap
    fill(ctx, lambda c: polygon(c, [(20, 120), (W - 20, 120), (cx, H - 6)]), wrap_dark)
    spots = ((cx, 70, 44), (cx - 68, 100, 40), (cx + 68, 100, 40), (cx - 34, 140, 40), (cx + 36, 142, 40),
             (cx - 92, 150, 30), (cx + 94, 150, 30))
    for (x, y, r), kind in zip(spots, kinds):
        _bloom(ctx, x, y, r, kind)
    # front of the wrap
    def front(c):
        c.new_sub_path()
        c.move_to(34, 168)
        c.curve_to(80, 196, W - 80, 196, W - 34, 168)
        c.line_to(cx, H - 4)
        c.close_path()
    outlined(ctx, front, linear(34, 0, W - 34, 0, [(0.0, mix(wrap, P.WHITE, 0.3)), (1.0, wrap)]),
             outline=mix(wrap_dark, P.PLUM, 0.4), width=2.5)
    for k in range(12):
        t = (k + 0.5) / 12
        x = 34 + (W - 68) * t
        y = 168 + 28 * math.sin(math.pi * t)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 6), P.WHITE)
    # ribbon
    by = 258
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: polygon(c, [(cx, by), (cx + sx * 30, by + 70), (cx + sx * 44, by + 58)]), ribbon)
        outlined(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 34, by - 4, 34, 20), mix(ribbon, P.WHITE, 0.25),
                 outline=mix(ribbon, P.PLUM, 0.4), width=2)
    fill(ctx, lambda c: rounded_rect(c, cx - 14, by - 16, 28, 30, 9), ribbon)
    sparkles(ctx, [(cx + 90, 40), (cx - 100, 60)], r=12)
    return surf


def bouquet_button(i):
    styles = ("rose", "lilac", "gold")
    surf, ctx = canvas(112, 112)
    round_button(ctx, 56, 54, 50, styles[i])
    paste(ctx, bouquet_picture(i, 0.26), 56, 54)
    return surf


# ================================================================ the popup and the diary
def popup_board():
    """The groom's wish as a picture card: him, and a restaurant table full of
    flowers with hearts (no words)."""
    w, h = 440, 280
    surf, ctx = canvas(w, h)

    def card(c):
        rounded_rect(c, 10, 10, w - 20, h - 46, 34)
        c.move_to(w / 2 + 40, h - 38)
        c.line_to(w / 2 + 110, h - 4)
        c.line_to(w / 2 + 90, h - 38)
        c.close_path()
    shadow(ctx, card, dy=7, color=alpha(P.PLUM, 0.3))
    outlined(ctx, card, linear(0, 10, 0, h, [(0.0, P.WHITE), (1.0, P.CREAM)]), outline=P.ROSE_DARK, width=3)
    ctx.new_path()
    rounded_rect(ctx, 24, 24, w - 48, h - 74, 24)
    set_color(ctx, alpha(P.ROSE_LIGHT, 0.6))
    ctx.set_line_width(3)
    ctx.set_dash([8, 7])
    ctx.stroke()
    ctx.set_dash([])
    cy = (h - 36) / 2 + 4
    # him
    head = main_menu.boy_head()
    hx, hy, hs = 100, cy + 6, 0.62
    paste(ctx, head, hx, hy, hs)
    lens = main_menu.lens_picture()
    for sx in (-1, 1):
        paste(ctx, lens, hx + sx * main_menu.EYE_DX * hs + 2, hy + (main_menu.EYE_Y - main_menu.HEAD_H / 2) * hs, hs)
    # his wish in a thought bubble: a table with a vase of flowers
    for (x, y, r) in ((170, cy - 40, 7), (188, cy - 58, 10)):
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), P.LILAC_LIGHT)
    fill(ctx, lambda c: ellipse(c, 300, cy - 4, 108, 88), P.LILAC_LIGHT)
    tx, ty = 300, cy + 40
    fill(ctx, lambda c: ellipse(c, tx, ty, 70, 14), P.WHITE)
    fill(ctx, lambda c: polygon(c, [(tx - 70, ty), (tx + 70, ty), (tx + 62, ty + 34), (tx - 62, ty + 34)]),
         alpha(P.ROSE_LIGHT, 0.95))
    fill(ctx, lambda c: polygon(c, [(tx - 16, ty - 4), (tx + 16, ty - 4), (tx + 12, ty - 40), (tx - 12, ty - 40)]),
         alpha(GLASS, 0.95))
    for k in range(5):
        a = math.radians(-160 + k * 35)
        fill(ctx, lambda c, a=a: ellipse(c, tx + 30 * math.cos(a), ty - 56 + 22 * math.sin(a), 8, 14), LEAF)
    for (x, y, r, kind) in ((tx, ty - 72, 16, "rose"), (tx - 26, ty - 56, 13, "daisy"), (tx + 26, ty - 58, 13, "rose2")):
        _bloom(ctx, x, y, r, kind)
    fill(ctx, lambda c: heart(c, 362, cy - 62, 13), P.ROSE)
    fill(ctx, lambda c: heart(c, 234, cy - 54, 9), P.ROSE_LIGHT)
    sparkles(ctx, [(380, cy + 10), (222, cy + 20), (330, cy - 78)], r=10)
    return surf


def diary_book():
    w, h = 600, 440
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24), dy=10, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24),
             linear(0, 0, 0, h, [(0.0, rgb("#9fdcc4")), (1.0, P.MINT_DARK)]), outline=P.PLUM, width=2.5)
    for side in (0, 1):
        x = 26 if side == 0 else w / 2 + 2
        ctx.new_path()
        rounded_rect(ctx, x, 26, w / 2 - 28, h - 52, 12)
        set_color(ctx, P.CREAM)
        ctx.fill()
        for k in range(9):
            ctx.new_path()
            ctx.move_to(x + 18, 70 + k * 36)
            ctx.line_to(x + w / 2 - 46, 70 + k * 36)
            set_color(ctx, alpha(P.MINT_DARK, 0.3))
            ctx.set_line_width(1.2)
            ctx.stroke()
    ctx.new_path()
    ctx.rectangle(w / 2 - 20, 26, 40, h - 52)
    ctx.set_source(linear(w / 2 - 20, 0, w / 2 + 20, 0, [(0.0, alpha(P.PLUM, 0.0)), (0.5, alpha(P.PLUM, 0.25)),
                                                          (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    fill(ctx, lambda c: polygon(c, [(w / 2 + 60, 0), (w / 2 + 84, 0), (w / 2 + 84, 70), (w / 2 + 72, 58),
                                     (w / 2 + 60, 70)]), P.ROSE_DARK)
    return surf


def diary_photo():
    """A photo of the decorated hall: the big flower on the wall, bouquets on the tables."""
    w, h = 230, 250
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), dy=5, color=alpha(P.PLUM, 0.3))
    fill(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), P.WHITE)
    ctx.save()
    ctx.rectangle(18, 18, w - 36, h - 70)
    ctx.clip()
    ctx.translate(18, 18)
    s = (w - 36) / 640.0
    ctx.scale(s, s)
    ctx.translate(0, -Y(770))          # the part of the hall from the wall flower to the tables
    paste(ctx, hall(), 320, 480)
    paste(ctx, big_flower(), WALL[0], Y(WALL[1]), WALL_SCALE)
    for i in range(3):
        bx, by = bouquet_at(i)
        paste(ctx, bouquet_picture(i), bx, Y(by), PLACED_SCALE)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 30, 10), P.ROSE)
    return surf


def sticker(surf_in, size, s):
    surf, ctx = canvas(size, size)
    fill(ctx, lambda c: circle(c, size / 2, size / 2, size / 2 - 2), alpha(P.WHITE, 0.95))
    paste(ctx, surf_in, size / 2, size / 2, s)
    return surf


def sticker_heart(col):
    surf, ctx = canvas(56, 56)
    fill(ctx, lambda c: heart(c, 28, 29, 24), P.WHITE)
    fill(ctx, lambda c: heart(c, 28, 29, 19), col)
    fill(ctx, lambda c: ellipse(c, 20, 22, 5, 3), alpha(P.WHITE, 0.6))
    return surf


def sticker_sparkle():
    surf, ctx = canvas(40, 40)
    fill(ctx, lambda c: star(c, 20, 20, 18, 5, n=4), P.GOLD)
    fill(ctx, lambda c: star(c, 20, 20, 10, 3, n=4), P.GOLD_LIGHT)
    return surf


def scissor_whole():
    w, h = SCISSOR_SIZE
    surf, ctx = canvas(w, h)
    lower, upper = scissor_part(False), scissor_part(True)
    ctx.set_source_surface(lower, 0, 0)
    ctx.paint()
    ctx.save()
    ctx.translate(*SCISSOR_PIVOT)
    ctx.rotate(math.radians(-14))
    ctx.translate(-SCISSOR_PIVOT[0], -SCISSOR_PIVOT[1])
    ctx.set_source_surface(upper, 0, 0)
    ctx.paint()
    ctx.restore()
    return surf


# ================================================================ sounds

# file -> the bride's line
# the groom's wish on the intro popup, after its chime


def touch_on_flowers(work):
    """A soft pop and a little rising sparkle: something set in its place."""
    pop = sound.sweep(work, 0.09, 280, 900, effects=["fade", "l", "0", "0.09", "0.07"])
    s = Score().wav(0.0, pop, 0.45)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        s.note(0.02 + i * 0.04, "pluck", n, 0.45, 0.5)
    s.note(0.16, "bell", "C7", 0.6, 0.22)
    return s.render(work, work.tmp("out"), tail=0.25, effects=["reverb", "30", "50", "50", "gain", "-n", "-1"])


SNIP_PERIOD = 0.3


def scissor_loop(work):
    """Four snips in 1.2 s, cut so that the file loops without a gap."""
    snip = sound.noise(work, 0.05, "whitenoise", ["highpass", "2500", "fade", "l", "0.002", "0.05", "0.045"])
    ring = sound.sweep(work, 0.07, 5200, 4100, effects=["fade", "l", "0", "0.07", "0.065"])
    opening = sound.noise(work, 0.04, "pinknoise", ["highpass", "1800", "fade", "l", "0.01", "0.04", "0.03"])
    s = Score()
    for k in range(4):
        t = k * SNIP_PERIOD
        s.wav(t, snip, 0.9).wav(t + 0.004, ring, 0.12).wav(t + 0.15, opening, 0.35)
    end = 3 * SNIP_PERIOD + 0.15 + 0.04
    return s.render(work, work.tmp("out"), tail=4 * SNIP_PERIOD - end, effects=["gain", "-n", "-2"])


def popup_come(work):
    """A popup arrives: a soft upward whoosh and two chime notes."""
    whoosh = sound.noise(work, 0.35, "pinknoise", ["bandpass", "1400", "0.8q", "fade", "q", "0.2", "0.35", "0.15"])
    rise = sound.sweep(work, 0.25, 300, 1200, effects=["fade", "q", "0.05", "0.25", "0.1"])
    s = Score().wav(0.0, whoosh, 0.5).wav(0.04, rise, 0.22)
    s.note(0.26, "musicbox", "E6", 0.4, 0.6).note(0.32, "musicbox", "B6", 0.5, 0.5)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


# Effects other levels play too; whichever module runs first makes them.
SHARED_EFFECTS = {
    "sounds/popup-come.mp3": popup_come,
    "sounds/scissor-loop.mp3": scissor_loop,
}
EFFECTS = {
    "sounds/flower-decoration/touch-on-flowers.mp3": touch_on_flowers,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "flower-decoration/speaking/start.mp3", "expressions/girl-expressions (5).mp3",
    "popup-come.mp3", "restaurant-decoratting/popup.mp3", "selection.mp3",
    "flower-decoration/speaking/when-flower-drop-in-basket.mp3", "flower-decoration/speaking/glue-add.mp3",
    "flower-decoration/speaking/when-glue-done.mp3", "flower-decoration/touch-on-flowers.mp3",
    *[f"flower-decoration/speaking/{n}.mp3" for n in range(4)],
    "flower-decoration/speaking/when-flower-making-done.mp3", "scissor-loop.mp3",
    "sounds/success_0.mp3", "sounds/mu_0.mp3", "congratulation.mp3",
]
GAME_LAYOUTS = [
    "restaurantDecoration/restaurantDecoration.csb", "book3/diary3.csb", "mainPage/lampAnim.csb",
    "skeleton/boy/boySkeleton_0.csb", "restaurantDecoration/iWantDecoration.csb",
]


# ================================================================ build
def shade_picture():
    surf, ctx = canvas(64, 96)
    ctx.set_source_rgba(*mix(P.PLUM, P.BLACK, 0.3)[:3], 1.0)
    ctx.paint()
    return surf


def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    for path, fn in SHARED_EFFECTS.items():
        if out.resolve(path) is None:
            out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png", "levelupNumebrs/4.png")
