"""Level 2, the invitation making: a front garden with the bride, the groom and a
post box; the work board (cutting mat, the card paper with three strips to cut
away, a scissor with two blades, a pen that draws a border); the decorated card
with its photo, text placeholders and the places for a text, a frame and a
sticker; three category buttons, the tick, the item grid with its arrows; six
texts, six frames and six stickers (grid tiles and card pictures); the letter;
the intro popup; the invitation diary page; every sound and voice line of the
level.

Sounds other activities play as well: "popup-come.mp3" and "Pencil.mp3" come from
the restaurant cleaning's module; "scissor-loop.mp3", "Camera.mp3",
"dress-up/selection.mp3" and "dress-up/speaking/2.mp3" are written here.

Points below are layer coordinates (design units, y up) unless said.
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, glyph, heart, linear, mix,
                           outlined, polygon, rgb, round_button, rounded_polygon, rounded_rect,
                           set_color, shadow, star)
from assetlib.sound import Score
from modules import wedding_proposal

D = "invitationMaking/"          # scenes/invitationMaking/...
DECO = "letterDecoration/"       # scenes/letterDecoration/...

# ------------------------------------------------------------ where things are
# The card once it is cut, and the three strips the scissor cuts away.
CARD = (62, 135, 402, 545)                       # x0, y0, x1, y1
CARD_W, CARD_H = CARD[2] - CARD[0], CARD[3] - CARD[1]
STRIP = 40
STRIPS = (                                        # x0, y0, x1, y1 of strip 0 (top), 1 (right), 2 (bottom)
    (CARD[0], CARD[3], CARD[2] + STRIP, CARD[3] + STRIP),
    (CARD[2], CARD[1] - STRIP, CARD[2] + STRIP, CARD[3]),
    (CARD[0], CARD[1] - STRIP, CARD[2], CARD[1]),
)
PHOTO = (166, 425.25)                            # the frame lands here, its frame inside the border
STICKER_AT = (326, 434)                          # the upper right corner, kept free for it
BORDER_INSET = 17
BORDER = (CARD[0] + BORDER_INSET, CARD[1] + BORDER_INSET, CARD[2] - BORDER_INSET, CARD[3] - BORDER_INSET)

MAT_SIZE = (590, 590)

# the scissor: a 180 x 90 box, pivot at (70, 45), cutting where the blades cross at (48, 45)
SCISSOR_SIZE = (180, 90)
SCISSOR_PIVOT = (70, 45)

# the pen: 70 x 200, the nib's tip at its bottom left corner (anchor)
PEN_SIZE = (70, 200)
PEN_TIP = (12, 6)                                 # picture pixels from the bottom left


GRID_SIZE = (640, 132)
SLOTS = ((128.48, 64.57), (325.55, 64.57), (520.59, 64.57))
TILE = (128, 112)

POST_BOX_SIZE = (150, 380)
POST_BOX_SLOT_Y = 64                             # picture y of the slot's middle


UPPER_ARM, LOWER_ARM = 46.0, 40.0                 # shoulder to elbow, elbow to the hand's middle


# ================================================================ pictures
def background():
    """A front garden: sky, the bride's house with a window and a flower box at the
    left, a hedge and a white fence at the right, a paved path in front."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ground = 650                       # picture y where the paving starts
    ctx.rectangle(0, 0, w, ground)
    ctx.set_source(linear(0, 0, 0, ground, [(0.0, rgb("#8fcaf0")), (0.6, rgb("#cbe7f7")), (1.0, rgb("#ffe6ee"))]))
    ctx.fill()
    for (x, y, s) in ((470, 150, 1.0), (590, 260, 0.7), (380, 300, 0.55)):
        def cloud(c, x=x, y=y, s=s):
            for dx, dy, r in ((-40, 8, 26), (-12, -10, 34), (22, -4, 30), (50, 10, 22), (6, 14, 26)):
                circle(c, x + dx * s, y + dy * s, r * s)
        fill(ctx, lambda c, x=x, y=y, s=s: cloud(c, x, y + 6 * s, s), alpha(P.LILAC_LIGHT, 0.6))
        fill(ctx, cloud, alpha(P.WHITE, 0.92))
    # a tree behind the fence
    fill(ctx, lambda c: rounded_rect(c, 548, 330, 30, 300, 10), rgb("#8a6042"))
    for dx, dy, r in ((-70, 40, 80), (40, 20, 90), (-10, -50, 100), (70, 90, 70), (-60, 120, 70)):
        fill(ctx, lambda c, dx=dx, dy=dy, r=r: circle(c, 563 + dx, 330 + dy, r), rgb("#5aa363"))
    for dx, dy, r in ((-40, 10, 44), (30, -30, 50), (10, 70, 40)):
        fill(ctx, lambda c, dx=dx, dy=dy, r=r: circle(c, 553 + dx, 320 + dy, r), rgb("#78c07a"))
    for k in range(10):
        a = k * 0.63
        fill(ctx, lambda c, a=a: circle(c, 563 + math.cos(a) * 95, 330 + math.sin(a) * 90, 7), P.ROSE_LIGHT)
    # hedge and fence on the right
    for i in range(12):
        x = 330 + i * 30
        fill(ctx, lambda c, x=x: circle(c, x, 575, 30), rgb("#5c9f61"))
        fill(ctx, lambda c, x=x: circle(c, x + 10, 565, 22), rgb("#72b56f"))
    for i in range(8):
        x = 345 + i * 40
        fill(ctx, lambda c, x=x: circle(c, x, 560 + (i % 2) * 14, 7), P.ROSE if i % 2 else P.CREAM)
    rail = mix(P.CREAM_DARK, P.PLUM, 0.25)
    for y in (598, 632):
        fill(ctx, lambda c, y=y: rounded_rect(c, 350, y, 300, 10, 4), rail)
        fill(ctx, lambda c, y=y: rounded_rect(c, 350, y + 1, 300, 7, 3), P.WHITE)
    for i in range(9):
        x = 356 + i * 34
        pts = [(x, 660), (x, 590), (x + 9, 578), (x + 18, 590), (x + 18, 660)]
        outlined(ctx, lambda c, pts=pts: rounded_polygon(c, pts, 3), P.WHITE, outline=rail, width=2)
    # the house at the left: wall, roof eave, window with curtains and a flower box, a door edge
    wall = rgb("#fde3e3")
    fill(ctx, lambda c: rounded_rect(c, -20, 120, 380, ground - 100, 0), mix(wall, P.ROSE, 0.12))
    ctx.new_path()
    ctx.rectangle(-20, 130, 370, ground - 130)
    ctx.set_source(linear(0, 130, 0, ground, [(0.0, wall), (1.0, mix(wall, P.ROSE_LIGHT, 0.5))]))
    ctx.fill()
    for k in range(9):                  # siding lines
        y = 180 + k * 52
        ctx.new_path()
        ctx.move_to(-20, y)
        ctx.line_to(350, y)
        set_color(ctx, alpha(P.ROSE, 0.18))
        ctx.set_line_width(2)
        ctx.stroke()
    roof = [(-30, 140), (360, 140), (380, 100), (-30, 60)]
    outlined(ctx, lambda c: polygon(c, roof), linear(0, 60, 0, 140, [(0.0, rgb("#c9607c")), (1.0, P.ROSE_DARK)]),
             outline=P.PLUM, width=2.5)
    for k in range(8):
        x = -20 + k * 52
        ctx.new_path()
        ctx.move_to(x, 140)
        ctx.line_to(x + 10, 66 + k * 5)
        set_color(ctx, alpha(P.PLUM, 0.25))
        ctx.set_line_width(2)
        ctx.stroke()
    # window
    wx, wy, ww, wh = 60, 200, 230, 190
    shadow(ctx, lambda c: rounded_rect(c, wx - 12, wy - 12, ww + 24, wh + 24, 14), dy=5, color=alpha(P.PLUM, 0.25))
    fill(ctx, lambda c: rounded_rect(c, wx - 12, wy - 12, ww + 24, wh + 24, 14), P.WHITE)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 8)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#bfe3f7")), (1.0, rgb("#e9f5fb"))]))
    ctx.fill()
    for (x0, y0, x1, y1) in ((wx + ww / 2, wy, wx + ww / 2, wy + wh), (wx, wy + wh / 2, wx + ww, wy + wh / 2)):
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        set_color(ctx, P.WHITE)
        ctx.set_line_width(8)
        ctx.stroke()
    ctx.new_path()
    ctx.move_to(wx + 30, wy + 30)
    ctx.line_to(wx + 70, wy + 12)
    set_color(ctx, alpha(P.WHITE, 0.8))
    ctx.set_line_width(5)
    ctx.stroke()
    for side in (-1, 1):                # curtains tied at the sides
        x = wx - 6 if side < 0 else wx + ww + 6
        pts = [(x, wy - 14), (x + side * -58, wy - 14), (x + side * -20, wy + 110), (x + side * -34, wy + wh + 10),
               (x, wy + wh + 10)]
        outlined(ctx, lambda c, pts=pts: rounded_polygon(c, pts, 10),
                 linear(0, wy, 0, wy + wh, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]), outline=P.LILAC_DARK, width=2)
        fill(ctx, lambda c, x=x, side=side: ellipse(c, x - side * 24, wy + 112, 10, 6), P.ROSE_DARK)
    fill(ctx, lambda c: rounded_rect(c, wx - 30, wy - 24, ww + 60, 16, 8), P.LILAC_DARK)
    # flower box under the window
    fill(ctx, lambda c: rounded_rect(c, wx - 16, wy + wh + 8, ww + 32, 40, 8), rgb("#a8794a"))
    fill(ctx, lambda c: rounded_rect(c, wx - 12, wy + wh + 12, ww + 24, 32, 6), rgb("#c9955f"))
    for i in range(9):
        x = wx + 4 + i * 28
        fill(ctx, lambda c, x=x: circle(c, x, wy + wh + 4, 16), rgb("#5c9f61"))
    for i in range(9):
        x = wx + 8 + i * 28
        col = (P.ROSE, P.GOLD, P.WHITE, P.LILAC)[i % 4]
        for k in range(5):
            a = k * 2 * math.pi / 5
            fill(ctx, lambda c, x=x, a=a, col=col: circle(c, x + 6 * math.cos(a), wy + wh - 6 + 6 * math.sin(a), 5),
                 col)
        fill(ctx, lambda c, x=x: circle(c, x, wy + wh - 6, 3.5), P.GOLD_DARK)
    # wall base and steps
    fill(ctx, lambda c: rounded_rect(c, -20, ground - 40, 372, 40, 0), mix(P.CREAM_DARK, P.PLUM, 0.12))
    fill(ctx, lambda c: rounded_rect(c, -20, ground - 36, 372, 32, 0), P.CREAM_DARK)
    # paving
    ctx.rectangle(0, ground, w, h - ground)
    ctx.set_source(linear(0, ground, 0, h, [(0.0, rgb("#f2dcc0")), (1.0, rgb("#e0bf9c"))]))
    ctx.fill()
    for r in range(7):
        y = ground + 10 + r * (r + 6) * 4.5
        ctx.new_path()
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        set_color(ctx, alpha(rgb("#b98f6a"), 0.35))
        ctx.set_line_width(2)
        ctx.stroke()
        step = 70 + r * 12
        for i in range(-1, int(w / step) + 2):
            x = i * step + (r % 2) * step / 2
            y2 = ground + 10 + (r + 1) * (r + 7) * 4.5
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.line_to(x + (x - 320) * 0.08, y2)
            ctx.stroke()
    # grass at the right of the paving and flowers along the edge
    ctx.new_path()
    ctx.move_to(w, ground)
    ctx.line_to(560, ground)
    ctx.curve_to(600, 760, 620, 860, w, h)
    ctx.close_path()
    set_color(ctx, rgb("#8fcf86"))
    ctx.fill()
    for i in range(8):
        x = 590 + (i % 3) * 15
        y = ground + 30 + i * 36
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 5), (P.WHITE, P.GOLD_LIGHT, P.ROSE_LIGHT)[i % 3])
    # a round rug in front of the house, and flower pots at the corners
    fill(ctx, lambda c: ellipse(c, 250, 880, 190, 46), alpha(P.PLUM, 0.12))
    outlined(ctx, lambda c: ellipse(c, 250, 874, 186, 44), linear(0, 830, 0, 920, [(0.0, P.LILAC_LIGHT),
                                                                                 (1.0, P.LILAC)]),
             outline=P.LILAC_DARK, width=2)
    ctx.new_path()
    ellipse(ctx, 250, 874, 160, 34)
    set_color(ctx, alpha(P.WHITE, 0.7))
    ctx.set_line_width(3)
    ctx.set_dash([3, 9])
    ctx.stroke()
    ctx.set_dash([])
    for k in range(5):
        fill(ctx, lambda c, k=k: heart(c, 150 + k * 50, 874, 7), alpha(P.ROSE, 0.8))
    for (x, y, s, col) in ((48, 905, 1.0, P.ROSE), (600, 930, 0.8, P.GOLD)):
        _pot(ctx, x, y, s, col)
    return surf


def _pot(ctx, x, y, s, bloom):
    """A terracotta pot with a leafy plant in bloom; (x, y) the pot's foot."""
    for k in range(7):
        a = math.radians(-160 + k * 23)
        fill(ctx, lambda c, a=a: ellipse(c, x + 34 * s * math.cos(a), y - 92 * s + 30 * s * math.sin(a),
                                         16 * s, 11 * s), rgb("#5c9f61") if k % 2 else rgb("#72b56f"))
    for k in range(4):
        a = math.radians(-150 + k * 40)
        bx, by = x + 30 * s * math.cos(a), y - 100 * s + 26 * s * math.sin(a)
        for j in range(5):
            b = j * 2 * math.pi / 5
            fill(ctx, lambda c, bx=bx, by=by, b=b: circle(c, bx + 7 * s * math.cos(b), by + 7 * s * math.sin(b),
                                                          6 * s), bloom)
        fill(ctx, lambda c, bx=bx, by=by: circle(c, bx, by, 4 * s), P.GOLD_LIGHT)
    pot = [(x - 30 * s, y - 62 * s), (x + 30 * s, y - 62 * s), (x + 22 * s, y), (x - 22 * s, y)]
    outlined(ctx, lambda c: rounded_polygon(c, pot, 5 * s), linear(x - 30 * s, 0, x + 30 * s, 0,
                                                                   [(0.0, rgb("#e09a6f")), (1.0, rgb("#b8693f"))]),
             outline=rgb("#8a4a2a"), width=2)
    fill(ctx, lambda c: rounded_rect(c, x - 34 * s, y - 70 * s, 68 * s, 14 * s, 5 * s), rgb("#c97a4c"))


def post_box():
    """A rose pillar box with a domed cap, the letter slot near the top, a heart
    plate and a plinth."""
    w, h = POST_BOX_SIZE
    surf, ctx = canvas(w, h)
    body_col = linear(0, 0, w, 0, [(0.0, rgb("#d84a6a")), (0.45, rgb("#f0708c")), (1.0, rgb("#b8344f"))])
    edge = mix(rgb("#b8344f"), P.PLUM, 0.5)
    shadow(ctx, lambda c: ellipse(c, w / 2, h - 8, w / 2 - 4, 8), dy=0, color=alpha(P.PLUM, 0.3))
    # plinth
    outlined(ctx, lambda c: rounded_rect(c, 8, h - 44, w - 16, 34, 8), body_col, outline=edge, width=2.5)
    # body
    outlined(ctx, lambda c: rounded_rect(c, 18, 40, w - 36, h - 80, 12), body_col, outline=edge, width=2.5)
    # cap
    def cap(c):
        c.new_sub_path()
        c.move_to(10, 50)
        c.curve_to(14, 4, w - 14, 4, w - 10, 50)
        c.close_path()
    outlined(ctx, cap, body_col, outline=edge, width=2.5)
    fill(ctx, lambda c: rounded_rect(c, 6, 44, w - 12, 14, 6), mix(rgb("#b8344f"), P.PLUM, 0.2))
    fill(ctx, lambda c: circle(c, w / 2, 10, 7), P.GOLD)
    # the slot
    y = POST_BOX_SLOT_Y
    fill(ctx, lambda c: rounded_rect(c, 30, y - 8, w - 60, 16, 6), mix(rgb("#b8344f"), P.PLUM, 0.3))
    fill(ctx, lambda c: rounded_rect(c, 36, y - 3, w - 72, 7, 3), rgb("#2f1626"))
    fill(ctx, lambda c: rounded_rect(c, 30, y + 9, w - 60, 4, 2), alpha(P.WHITE, 0.35))
    # plate with a heart and an envelope
    outlined(ctx, lambda c: rounded_rect(c, 38, 120, w - 76, 70, 10), P.CREAM, outline=edge, width=2)
    fill(ctx, lambda c: heart(c, w / 2, 146, 16), P.ROSE)
    for k in range(3):
        fill(ctx, lambda c, k=k: rounded_rect(c, 50, 172 + k * 0, w - 100, 5, 2), alpha(P.ROSE_DARK, 0.4))
    # door lines and shine
    ctx.new_path()
    rounded_rect(ctx, 32, 210, w - 64, 110, 8)
    set_color(ctx, alpha(edge, 0.45))
    ctx.set_line_width(2)
    ctx.stroke()
    fill(ctx, lambda c: circle(c, w - 44, 265, 5), P.GOLD)
    fill(ctx, lambda c: rounded_rect(c, 26, 56, 10, h - 120, 5), alpha(P.WHITE, 0.25))
    return surf


def shade():
    surf, ctx = canvas(64, 96)
    ctx.set_source_rgba(*mix(P.PLUM, P.BLACK, 0.3)[:3], 1.0)
    ctx.paint()
    return surf


def cutting_mat():
    """A green cutting mat with a grid and rulers."""
    w, h = MAT_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 30), dy=10, color=alpha(P.PLUM, 0.4))
    outlined(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 30),
             linear(0, 0, 0, h, [(0.0, rgb("#9fdcc4")), (1.0, rgb("#6fbea4"))]), outline=P.MINT_DARK, width=3)
    for k in range(1, 14):
        v = 10 + k * (w - 20) / 14
        for (x0, y0, x1, y1) in ((v, 24, v, h - 24), (24, v, w - 24, v)):
            ctx.new_path()
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            set_color(ctx, alpha(P.WHITE, 0.28 if k % 2 else 0.45))
            ctx.set_line_width(1.2 if k % 2 else 2)
            ctx.stroke()
    for k in range(40):                 # ruler ticks along two edges
        x = 30 + k * (w - 60) / 40
        ctx.new_path()
        ctx.move_to(x, 14)
        ctx.line_to(x, 14 + (10 if k % 5 == 0 else 5))
        ctx.move_to(14, x)
        ctx.line_to(14 + (10 if k % 5 == 0 else 5), x)
        set_color(ctx, alpha(P.WHITE, 0.8))
        ctx.set_line_width(1.5)
        ctx.stroke()
    return surf


CARD_PAPER = rgb("#fffaf2")


def _paper(ctx, x, y, w, h, r=0):
    ctx.new_path()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(linear(x, y, x + w, y + h, [(0.0, CARD_PAPER), (1.0, rgb("#fbeff3"))]))
    ctx.fill()


def paper_core():
    """The card as it stays after the three cuts: cream paper with faint hearts, the
    couple's photo at the frame's place, two rings and a little date ribbon."""
    w, h = CARD_W, CARD_H
    surf, ctx = canvas(w, h)
    _paper(ctx, 0, 0, w, h)
    for i in range(7):
        for j in range(8):
            x = 24 + i * 50 + (j % 2) * 25
            y = 22 + j * 52
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 5), alpha(P.ROSE_LIGHT, 0.35))
    # the photo (picture coordinates, y down)
    px, py = PHOTO[0] - CARD[0], CARD[3] - PHOTO[1]
    ctx.save()
    ctx.new_path()
    ellipse(ctx, px, py, 50, 60)
    ctx.clip()
    ctx.rectangle(px - 60, py - 70, 120, 140)
    ctx.set_source(linear(0, py - 60, 0, py + 60, [(0.0, rgb("#ffd9c2")), (1.0, rgb("#ffb7c9"))]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, px, py - 10, 40), alpha(P.GOLD_LIGHT, 0.7))
    _paste(ctx, people.boy_head((2, 0)), px - 22, py + 8, 0.42)
    _paste(ctx, people.girl_head("smile"), px + 20, py + 4, 0.42)
    fill(ctx, lambda c: rounded_rect(c, px - 50, py + 40, 100, 40, 0), people.SUIT)
    fill(ctx, lambda c: rounded_rect(c, px + 2, py + 40, 50, 40, 0), people.DRESS)
    ctx.restore()
    ctx.new_path()
    ellipse(ctx, px, py, 50, 60)
    set_color(ctx, alpha(P.ROSE_DARK, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    # a heart and a row of dots around the sticker's corner, left free so that what
    # is printed there is never taken for a sticker
    sx, sy = STICKER_AT[0] - CARD[0], CARD[3] - STICKER_AT[1]
    fill(ctx, lambda c: heart(c, sx + 48, sy - 60, 8), P.ROSE)
    for k in range(3):
        fill(ctx, lambda c, k=k: circle(c, sx - 14 + k * 14, sy + 62, 3), alpha(P.ROSE_DARK, 0.6))
    return surf


def strip(i):
    """A strip of the uncut paper, its cut edge marked with a dashed line."""
    x0, y0, x1, y1 = STRIPS[i]
    w, h = x1 - x0, y1 - y0
    surf, ctx = canvas(w, h)
    _paper(ctx, 0, 0, w, h)
    ctx.new_path()
    if i == 0:      # cut along the bottom edge (the card's top)
        ctx.move_to(0, h - 2)
        ctx.line_to(w - STRIP, h - 2)
        ctx.line_to(w - STRIP, h)
    elif i == 1:    # cut along the left edge
        ctx.move_to(2, 0)
        ctx.line_to(2, h)
    else:           # cut along the top edge (the card's bottom)
        ctx.move_to(0, 2)
        ctx.line_to(w, 2)
    set_color(ctx, alpha(P.PLUM, 0.55))
    ctx.set_line_width(2.2)
    ctx.set_dash([9, 7])
    ctx.stroke()
    ctx.set_dash([])
    for k in range(int(max(w, h) / 60)):   # little scissor marks along the strip
        t = 30 + k * 60
        x, y = (t, h / 2 - 4) if i != 1 else (w / 2 + 2, t)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 2.2), alpha(P.ROSE, 0.5))
    return surf


def border_line(horizontal):
    """One side of the border the pen draws: a rose ink line with a fine gold edge."""
    length = (BORDER[2] - BORDER[0]) if horizontal else (BORDER[3] - BORDER[1])
    w, h = (length + 8, 10) if horizontal else (10, length + 8)
    surf, ctx = canvas(w, h)
    ctx.new_path()
    if horizontal:
        ctx.move_to(4, 5)
        ctx.line_to(w - 4, 5)
    else:
        ctx.move_to(5, 4)
        ctx.line_to(5, h - 4)
    set_color(ctx, alpha(P.GOLD, 0.7))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(3.2)
    ctx.stroke()
    return surf


def placeholder(width):
    """A faint dotted line where a text will go."""
    surf, ctx = canvas(width + 8, 12)
    ctx.new_path()
    ctx.move_to(4, 6)
    ctx.line_to(width + 4, 6)
    set_color(ctx, alpha(P.PLUM, 0.3))
    ctx.set_line_width(5)
    ctx.set_dash([0.1, 11])
    ctx.stroke()
    ctx.set_dash([])
    return surf


def _scissor_piece(upper):
    """One half of the scissor in its 180 x 90 box (picture y down): the blade on one
    side of the pivot, the handle ring on the other."""
    w, h = SCISSOR_SIZE
    surf, ctx = canvas(w, h)
    px, py = SCISSOR_PIVOT[0], h - SCISSOR_PIVOT[1]
    s = -1 if upper else 1              # the blade's side (y down: -1 is above)
    steel = linear(0, py - 20, 0, py + 20, [(0.0, rgb("#f4f7fb")), (0.5, rgb("#c7d0dc")), (1.0, rgb("#9aa6b6"))])

    def blade(c):
        c.new_sub_path()
        c.move_to(px + 8, py)
        c.curve_to(px - 20, py + s * 13, px - 50, py + s * 10, 4, py + s * 1.5)
        c.line_to(4, py)
        c.line_to(px + 8, py - s * 3)
        c.close_path()
    outlined(ctx, blade, steel, outline=rgb("#5d6675"), width=2)
    ctx.new_path()
    ctx.move_to(px - 2, py + s * 2)
    ctx.line_to(12, py + s * 1)
    set_color(ctx, alpha(P.WHITE, 0.8))
    ctx.set_line_width(1.6)
    ctx.stroke()
    # the handle on the other side
    cx, cy = px + 62, py - s * 22
    handle = P.ROSE if upper else P.LILAC
    dark = P.ROSE_DARK if upper else P.LILAC_DARK

    def arm(c):
        capsule(c, px + 4, py - s * 2, cx - 22, cy + s * 6, 6)
    outlined(ctx, arm, handle, outline=mix(dark, P.PLUM, 0.4), width=2)

    def ring(c):
        c.new_sub_path()
        ellipse(c, cx, cy, 27, 19)
        c.new_sub_path()
        ellipse(c, cx + 2, cy, 16, 10)
    ctx.set_fill_rule(1)                # even-odd: a ring
    outlined(ctx, ring, linear(0, cy - 20, 0, cy + 20, [(0.0, mix(handle, P.WHITE, 0.3)), (1.0, dark)]),
             outline=mix(dark, P.PLUM, 0.4), width=2)
    ctx.set_fill_rule(0)
    if upper:
        fill(ctx, lambda c: circle(c, px, py, 6), rgb("#8c96a6"))
        fill(ctx, lambda c: circle(c, px, py, 3.5), rgb("#e8edf3"))
    return surf


def pen_picture():
    """A fountain pen held nib down and to the left; the nib's tip at the bottom
    left corner of the picture."""
    w, h = PEN_SIZE
    surf, ctx = canvas(w, h)
    tx, ty = PEN_TIP[0], h - PEN_TIP[1]
    ang = math.atan2(-(h - 20), w - 30)     # along the pen, from the tip up and right
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(ang)
    L_ = math.hypot(w - 30, h - 20) + 4
    # nib
    def nib(c):
        polygon(c, [(0, 0), (26, -8), (30, 0), (26, 8)])
    outlined(ctx, nib, linear(0, -8, 0, 8, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD_DARK)]), outline=P.GOLD_DARK, width=1.4)
    ctx.new_path()
    ctx.move_to(3, 0)
    ctx.line_to(20, 0)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(1.2)
    ctx.stroke()
    fill(ctx, lambda c: circle(c, 20, 0, 2.2), P.GOLD_DARK)
    # grip, barrel, cap end
    outlined(ctx, lambda c: rounded_rect(c, 28, -9, 26, 18, 5), rgb("#3c2a3a"), outline=P.PLUM, width=1.4)
    outlined(ctx, lambda c: rounded_rect(c, 52, -12, L_ - 66, 24, 10),
             linear(0, -12, 0, 12, [(0.0, P.ROSE_LIGHT), (0.5, P.ROSE), (1.0, P.ROSE_DARK)]),
             outline=mix(P.ROSE_DARK, P.PLUM, 0.5), width=1.6)
    fill(ctx, lambda c: rounded_rect(c, 60, -10, L_ - 84, 5, 2.5), alpha(P.WHITE, 0.45))
    fill(ctx, lambda c: rounded_rect(c, 86, -13, 8, 26, 2), P.GOLD)
    # the clip
    fill(ctx, lambda c: rounded_rect(c, 96, -17, 54, 6, 3), P.GOLD_DARK)
    fill(ctx, lambda c: heart(c, L_ - 20, 0, 6), P.CREAM)
    ctx.restore()
    return surf


def letter_picture():
    """The finished invitation in its envelope, sealed with a heart."""
    w, h = 104, 72
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 6, w - 8, h - 10, 6), dy=3, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 4, 6, w - 8, h - 10, 6),
             linear(0, 6, 0, h, [(0.0, P.WHITE), (1.0, P.CREAM_DARK)]), outline=mix(P.CREAM_DARK, P.PLUM, 0.5),
             width=2)
    ctx.new_path()
    ctx.move_to(6, 10)
    ctx.line_to(w / 2, h / 2 + 6)
    ctx.line_to(w - 6, 10)
    set_color(ctx, mix(P.CREAM_DARK, P.PLUM, 0.35))
    ctx.set_line_width(2)
    ctx.stroke()
    for sx in (0, 1):
        ctx.new_path()
        ctx.move_to(6 + sx * (w - 12), h - 6)
        ctx.line_to(w / 2 + (sx * 2 - 1) * 14, h / 2 + 10)
        set_color(ctx, alpha(mix(P.CREAM_DARK, P.PLUM, 0.35), 0.6))
        ctx.set_line_width(1.4)
        ctx.stroke()
    fill(ctx, lambda c: circle(c, w / 2, h / 2 + 6, 13), P.ROSE_DARK)
    fill(ctx, lambda c: heart(c, w / 2, h / 2 + 6, 8), P.ROSE_LIGHT)
    fill(ctx, lambda c: rounded_rect(c, 4, 6, w - 8, 5, 2), alpha(P.GOLD, 0.8))
    return surf


# ------------------------------------------------------------ arm parts
def arm_piece(length, sleeve):
    """An arm segment hanging down from its joint at the top centre (picture
    (14, 10)): the upper arm with a puffed sleeve, or the forearm with a bracelet."""
    w, h = 28, int(length + 22)
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: capsule(c, 14, 10, 14, 10 + length, 8.2), P.SKIN, outline=people.LINE, width=1.8)
    if sleeve:
        outlined(ctx, lambda c: ellipse(c, 14, 12, 13, 12), people.DRESS_LIGHT,
                 outline=mix(people.DRESS_DARK, P.PLUM, 0.5), width=2.0)
    else:
        fill(ctx, lambda c: capsule(c, 7, 10 + length - 10, 21, 10 + length - 10, 3), P.GOLD)
    return surf


# ------------------------------------------------------------ buttons
def _round(size, style, parts, r=None):
    surf, ctx = canvas(size, size)
    r = r or size * 0.44
    cx, cy = size / 2, size / 2 - 2
    round_button(ctx, cx, cy, r, style)
    if parts:
        glyph(ctx, parts(cx, cy, r / 42.0), color=P.CREAM, outline=mix(P.PLUM, P.BLACK, 0.1), r=r)
    return surf, ctx


def texts_button():
    """Texts: a capital A and a line of writing."""
    def parts(cx, cy, s):
        def a_letter(c):
            c.move_to(cx - 16 * s, cy + 12 * s)
            c.line_to(cx, cy - 22 * s)
            c.line_to(cx + 16 * s, cy + 12 * s)
            c.move_to(cx - 9 * s, cy - 1 * s)
            c.line_to(cx + 9 * s, cy - 1 * s)

        def line(c):
            c.move_to(cx - 22 * s, cy + 24 * s)
            c.curve_to(cx - 10 * s, cy + 18 * s, cx + 4 * s, cy + 30 * s, cx + 22 * s, cy + 22 * s)
        return [("stroke", a_letter, 9 * s), ("stroke", line, 5 * s, P.ROSE_LIGHT)]
    return _round(110, "rose", parts)[0]


def frames_button():
    """Frames: a picture frame around a heart."""
    def parts(cx, cy, s):
        def frame(c):
            rounded_rect(c, cx - 22 * s, cy - 22 * s, 44 * s, 44 * s, 6 * s)

        def inner(c):
            heart(c, cx, cy + 1 * s, 11 * s)
        return [("stroke", frame, 9 * s), ("fill", inner, None, P.ROSE)]
    return _round(110, "lilac", parts)[0]


def stickers_button():
    """Stickers: a star sticker with its corner peeling."""
    def parts(cx, cy, s):
        def st(c):
            star(c, cx - 2 * s, cy, 24 * s, 11 * s, n=5)

        def peel(c):
            polygon(c, [(cx + 10 * s, cy + 10 * s), (cx + 24 * s, cy + 8 * s), (cx + 14 * s, cy + 22 * s)])
        return [("fill", st), ("fill", peel, None, P.GOLD_LIGHT)]
    return _round(110, "gold", parts)[0]


def tick_button():
    def parts(cx, cy, s):
        def mark(c):
            c.move_to(cx - 18 * s, cy + 1 * s)
            c.line_to(cx - 5 * s, cy + 14 * s)
            c.line_to(cx + 20 * s, cy - 14 * s)
        return [("stroke", mark, 11 * s)]
    return _round(104, "mint", parts)[0]


def arrow_button(up):
    def parts(cx, cy, s):
        d = -1 if up else 1

        def chevron(c):
            c.move_to(cx - 13 * s, cy - d * 6 * s)
            c.line_to(cx, cy + d * 8 * s)
            c.line_to(cx + 13 * s, cy - d * 6 * s)
        return [("stroke", chevron, 10 * s)]
    return _round(50, "gold", parts)[0]


def grid_panel():
    """The strip the items are shown on: lace-edged cream with three soft wells."""
    w, h = GRID_SIZE
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 2, 4, w - 4, h - 6, 22),
             linear(0, 0, 0, h, [(0.0, P.WHITE), (1.0, rgb("#ffe9f0"))]), outline=P.ROSE_DARK, width=3)
    for k in range(32):
        fill(ctx, lambda c, k=k: circle(c, 12 + k * 20, 10, 4), alpha(P.ROSE_LIGHT, 0.9))
    for (x, y) in SLOTS:
        fill(ctx, lambda c, x=x: rounded_rect(c, x - TILE[0] / 2 - 4, h - 64.57 - TILE[1] / 2 - 2,
                                              TILE[0] + 8, TILE[1] + 4, 18), alpha(P.ROSE_LIGHT, 0.45))
    return surf


def _paste(ctx, surf, cx, cy, s, deg=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(deg))
    ctx.scale(s, s)
    ctx.set_source_surface(surf, -surf.get_width() / 2, -surf.get_height() / 2)
    ctx.paint()
    ctx.restore()


def tile(item, accent):
    """A grid tile: the item on a white card with a coloured edge."""
    w, h = TILE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 16), dy=3, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 16), P.WHITE, outline=accent, width=3)
    s = min((w - 22) / item.get_width(), (h - 22) / item.get_height(), 1.0)
    _paste(ctx, item, w / 2, h / 2, s)
    return surf


# ------------------------------------------------------------ lettering
# Capitals as round-capped strokes in a 60 x 100 box (y down), as the title's:
# no font is involved.
ADVANCE = {"I": 28, "L": 47, "E": 54, "F": 50, "M": 62, "W": 64, " ": 30, "T": 56}


def _letter(c, ch):
    def lines(*pts_lists):
        for pts in pts_lists:
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)

    def oval_arc(a0, a1, negative=False):
        c.save()
        c.translate(30, 50)
        c.scale(21, 38)
        (c.arc_negative if negative else c.arc)(0, 0, 1, a0, a1)
        c.restore()

    if ch == "A":
        lines([(8, 88), (30, 12), (52, 88)], [(17, 62), (43, 62)])
    elif ch == "D":
        c.move_to(12, 88)
        c.line_to(12, 12)
        c.line_to(24, 12)
        c.curve_to(58, 12, 58, 88, 24, 88)
        c.close_path()
    elif ch == "E":
        lines([(46, 12), (12, 12), (12, 88), (46, 88)], [(12, 50), (38, 50)])
    elif ch == "F":
        lines([(46, 12), (12, 12), (12, 88)], [(12, 50), (38, 50)])
    elif ch == "G":
        c.new_sub_path()
        oval_arc(math.radians(-40), math.radians(15), negative=True)
        c.line_to(32, 60)
    elif ch == "H":
        lines([(12, 12), (12, 88)], [(48, 12), (48, 88)], [(12, 50), (48, 50)])
    elif ch == "I":
        lines([(14, 12), (14, 88)])
    elif ch == "L":
        lines([(12, 12), (12, 88), (44, 88)])
    elif ch == "M":
        lines([(10, 88), (10, 12), (31, 62), (52, 12), (52, 88)])
    elif ch == "N":
        lines([(12, 88), (12, 12), (48, 88), (48, 12)])
    elif ch == "O":
        c.new_sub_path()
        oval_arc(0, 2 * math.pi)
        c.close_path()
    elif ch == "R":
        c.move_to(13, 88)
        c.line_to(13, 12)
        c.line_to(30, 12)
        c.arc(30, 32, 20, -math.pi / 2, math.pi / 2)
        c.line_to(13, 52)
        c.move_to(30, 52)
        c.line_to(50, 88)
    elif ch == "S":
        c.move_to(48, 24)
        c.curve_to(43, 8, 12, 6, 12, 30)
        c.curve_to(12, 50, 48, 47, 48, 70)
        c.curve_to(48, 95, 13, 95, 10, 76)
    elif ch == "T":
        lines([(6, 12), (50, 12)], [(28, 12), (28, 88)])
    elif ch == "U":
        c.move_to(12, 12)
        c.line_to(12, 60)
        c.curve_to(12, 96, 48, 96, 48, 60)
        c.line_to(48, 12)
    elif ch == "V":
        lines([(8, 12), (30, 88), (52, 12)])
    elif ch == "W":
        lines([(4, 12), (17, 88), (32, 34), (47, 88), (60, 12)])
    elif ch == "Y":
        lines([(8, 12), (30, 50), (52, 12)], [(30, 50), (30, 88)])
    elif ch == "&":   # drawn as a heart
        c.move_to(30, 86)
        c.curve_to(4, 64, 2, 40, 14, 30)
        c.curve_to(22, 24, 30, 30, 30, 38)
        c.curve_to(30, 30, 38, 24, 46, 30)
        c.curve_to(58, 40, 56, 64, 30, 86)
        c.close_path()
    elif ch == " ":
        pass
    else:
        raise ValueError(ch)


def lettering(rows, height, stops, outline, edge=P.WHITE, flourish=None):
    """Rows of stroked capitals, each `height` pixels tall, centred, filled with the
    gradient `stops`, outlined, on a soft sticker edge."""
    k = height / 100.0
    gap = 8.0
    stroke = 15.0
    widths = [sum(ADVANCE.get(ch, 60) for ch in row) + gap * (len(row) - 1) for row in rows]
    margin = 16
    W = int(math.ceil(max(widths) * k + 2 * margin))
    H = int(math.ceil((len(rows) * 100 + (len(rows) - 1) * 22) * k + 2 * margin))
    surf, ctx = canvas(W, H)

    def paths(c):
        for r, row in enumerate(rows):
            x = (W / k - 2 * margin / k - widths[r]) / 2
            y = r * 122
            for ch in row:
                c.save()
                c.translate(x, y)
                _letter(c, ch)
                c.restore()
                x += ADVANCE.get(ch, 60) + gap

    def layer(width, color=None, dx=0.0, dy=0.0, source=None, a=1.0):
        ctx.push_group()
        ctx.save()
        ctx.translate(margin + dx, margin + dy)
        ctx.scale(k, k)
        ctx.new_path()
        paths(ctx)
        if source is not None:
            ctx.set_source(source)
        else:
            set_color(ctx, alpha(color, 1.0))
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.restore()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(a)

    ow = 3.2 / k
    layer(stroke + 2 * ow + 8 / k, P.PLUM, dy=3, a=0.22)
    layer(stroke + 2 * ow + 8 / k, edge)
    layer(stroke + 2 * ow, outline)
    layer(stroke, source=linear(0, 0, 0, 100, stops))
    layer(stroke * 0.25, P.WHITE, dx=-1.5, dy=-1.5, a=0.5)
    if flourish:
        flourish(ctx, W, H)
    return surf


def _hearts_flourish(color):
    def f(ctx, w, h):
        for x in (10, w - 10):
            fill(ctx, lambda c, x=x: heart(c, x, h / 2, 8), color)
    return f


TEXTS = (   # rows, gradient, outline
    (("LOVE",), [(0.0, rgb("#ff9fb6")), (1.0, P.ROSE_DARK)], mix(P.ROSE_DARK, P.PLUM, 0.5)),
    (("SAVE THE", "DATE"), [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD_DARK)], mix(P.GOLD_DARK, P.PLUM, 0.5)),
    (("YOU ARE", "INVITED"), [(0.0, P.LILAC), (1.0, P.LILAC_DARK)], mix(P.LILAC_DARK, P.PLUM, 0.5)),
    (("WEDDING",), [(0.0, rgb("#9fdcc4")), (1.0, P.MINT_DARK)], mix(P.MINT_DARK, P.PLUM, 0.5)),
    (("MR & MRS",), [(0.0, P.ROSE), (1.0, mix(P.ROSE_DARK, P.PLUM, 0.3))], P.PLUM),
    (("FOREVER",), [(0.0, P.GOLD), (1.0, P.ROSE_DARK)], mix(P.ROSE_DARK, P.PLUM, 0.5)),
)


def text_picture(n):
    rows, stops, outline = TEXTS[n - 1]
    height = 50 if len(rows) == 1 else 38
    flourish = _hearts_flourish(alpha(P.ROSE, 0.9)) if len(rows) == 1 else None
    surf = lettering(rows, height, stops, outline, flourish=flourish)
    # keep it on the card
    if surf.get_width() > 300:
        scaled, ctx = canvas(300, int(surf.get_height() * 300 / surf.get_width()) + 1)
        _paste(ctx, surf, 150, scaled.get_height() / 2, 300 / surf.get_width())
        return scaled
    return surf


# ------------------------------------------------------------ frames
FRAME_SIZE = (170, 190)
HOLE = (50, 60)          # the photo's oval radii; frames leave it open


def frame_picture(n):
    w, h = FRAME_SIZE
    surf, ctx = canvas(w, h)
    cx, cy = w / 2, h / 2
    hx, hy = HOLE[0] + 2, HOLE[1] + 2

    def hole(c):
        c.new_sub_path()
        ellipse(c, cx, cy, hx, hy)

    def ring_shape(outer):
        def f(c):
            c.new_sub_path()
            outer(c)
            hole(c)
        return f

    ctx.set_fill_rule(1)
    if n == 1:      # a gold oval with pearls
        outer = lambda c: ellipse(c, cx, cy, hx + 20, hy + 20)
        shadow(ctx, ring_shape(outer), dy=3, color=alpha(P.PLUM, 0.3))
        outlined(ctx, ring_shape(outer), linear(0, 0, w, h, [(0.0, P.GOLD_LIGHT), (0.5, P.GOLD), (1.0, P.GOLD_DARK)]),
                 outline=mix(P.GOLD_DARK, P.PLUM, 0.4), width=2)
        ctx.set_fill_rule(0)
        for k in range(22):
            a = 2 * math.pi * k / 22
            fill(ctx, lambda c, a=a: circle(c, cx + (hx + 10) * math.cos(a), cy + (hy + 10) * math.sin(a), 4),
                 P.WHITE)
    elif n == 2:    # a big rose heart
        outer = lambda c: heart(c, cx, cy + 8, 92)
        shadow(ctx, ring_shape(outer), dy=3, color=alpha(P.PLUM, 0.3))
        outlined(ctx, ring_shape(outer), linear(0, 0, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
                 outline=P.ROSE_DARK, width=2.5)
        ctx.set_fill_rule(0)
        for a in (-2.6, -0.55, 2.2):
            fill(ctx, lambda c, a=a: heart(c, cx + 70 * math.cos(a), cy + 74 * math.sin(a), 9), P.WHITE)
    elif n == 3:    # a wreath of leaves and little flowers
        ctx.set_fill_rule(0)
        for k in range(28):
            a = 2 * math.pi * k / 28
            x, y = cx + (hx + 10) * math.cos(a), cy + (hy + 10) * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + math.pi / 2)
            fill(ctx, lambda c: ellipse(c, 0, 0, 6, 12), rgb("#5c9f61") if k % 2 else rgb("#7fc27a"))
            ctx.restore()
        for k in range(9):
            a = 2 * math.pi * k / 9 + 0.2
            x, y = cx + (hx + 12) * math.cos(a), cy + (hy + 12) * math.sin(a)
            col = (P.ROSE, P.WHITE, P.GOLD_LIGHT)[k % 3]
            for j in range(5):
                b = j * 2 * math.pi / 5
                fill(ctx, lambda c, x=x, y=y, b=b, col=col: circle(c, x + 6 * math.cos(b), y + 6 * math.sin(b), 5),
                     col)
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 3.5), P.GOLD_DARK)
    elif n == 4:    # a scalloped lilac plaque
        ctx.set_fill_rule(0)
        for k in range(24):
            a = 2 * math.pi * k / 24
            outlined(ctx, lambda c, a=a: circle(c, cx + (hx + 20) * math.cos(a), cy + (hy + 20) * math.sin(a), 9),
                     P.LILAC, outline=P.LILAC_DARK, width=2)
        ctx.set_fill_rule(1)
        outer = lambda c: ellipse(c, cx, cy, hx + 22, hy + 22)
        outlined(ctx, ring_shape(outer), linear(0, 0, 0, h, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]),
                 outline=P.LILAC, width=0.5)
        ctx.set_fill_rule(0)
        ctx.new_path()
        ellipse(ctx, cx, cy, hx, hy)
        set_color(ctx, P.LILAC_DARK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.new_path()
        ellipse(ctx, cx, cy, hx + 11, hy + 11)
        set_color(ctx, P.WHITE)
        ctx.set_line_width(2.5)
        ctx.set_dash([2, 6])
        ctx.stroke()
        ctx.set_dash([])
    elif n == 5:    # stars around the photo
        ctx.set_fill_rule(0)
        ctx.new_path()
        ellipse(ctx, cx, cy, hx + 6, hy + 6)
        set_color(ctx, P.GOLD)
        ctx.set_line_width(5)
        ctx.stroke()
        for k in range(12):
            a = 2 * math.pi * k / 12
            r = 13 if k % 2 else 9
            fill(ctx, lambda c, a=a, r=r: star(c, cx + (hx + 18) * math.cos(a), cy + (hy + 18) * math.sin(a), r,
                                              r * 0.45), P.GOLD if k % 2 else P.ROSE)
    else:           # a mint square frame with a bow on top
        def outer(c):
            rounded_rect(c, cx - hx - 16, cy - hy - 14, 2 * hx + 32, 2 * hy + 28, 14)
        shadow(ctx, ring_shape(outer), dy=3, color=alpha(P.PLUM, 0.3))
        outlined(ctx, ring_shape(outer), linear(0, 0, 0, h, [(0.0, rgb("#d4f3e6")), (1.0, P.MINT)]),
                 outline=P.MINT_DARK, width=2.5)
        ctx.set_fill_rule(0)
        by = cy - hy - 14
        for sx in (-1, 1):
            fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 17, by, 17, 10), P.ROSE_DARK)
            fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 17, by, 12, 6), P.ROSE)
        fill(ctx, lambda c: circle(c, cx, by, 7), P.ROSE_DARK)
    ctx.set_fill_rule(0)
    return surf


def _framed_photo(n):
    """A frame around a small photo: what a frame's grid tile shows."""
    w, h = FRAME_SIZE
    surf, ctx = canvas(w, h)
    ctx.new_path()
    ellipse(ctx, w / 2, h / 2, HOLE[0] + 2, HOLE[1] + 2)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, rgb("#ffd9c2")), (1.0, rgb("#ffb7c9"))]))
    ctx.fill()
    fill(ctx, lambda c: heart(c, w / 2, h / 2 + 4, 30), alpha(P.WHITE, 0.8))
    _paste(ctx, frame_picture(n), w / 2, h / 2, 1.0)
    return surf


# ------------------------------------------------------------ stickers
STICKER = 104


def _die_cut(ctx, shape, edge=6):
    """The white sticker edge around a shape."""
    ctx.new_path()
    shape(ctx)
    set_color(ctx, P.WHITE)
    ctx.set_line_width(2 * edge)
    ctx.stroke_preserve()
    ctx.fill()


def sticker_picture(n):
    s = STICKER
    surf, ctx = canvas(s, s)
    c0 = s / 2
    if n == 1:      # two rings
        shadow(ctx, lambda c: circle(c, c0, c0 + 6, 40), dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, lambda c: circle(c, c0, c0 + 6, 40))
        wedding_proposal._ring(ctx, c0 - 12, c0 + 14, 18)
        wedding_proposal._ring(ctx, c0 + 12, c0 + 18, 18)
    elif n == 2:    # a dove carrying a heart
        def dove(c):
            ellipse(c, c0 - 4, c0 + 8, 30, 20)
        shadow(ctx, lambda c: circle(c, c0, c0, 44), dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, lambda c: circle(c, c0, c0, 44))
        fill(ctx, lambda c: circle(c, c0, c0, 40), rgb("#e4f3fb"))
        fill(ctx, dove, P.WHITE)
        fill(ctx, lambda c: polygon(c, [(c0 - 10, c0 + 2), (c0 + 26, c0 - 30), (c0 + 18, c0 + 8)]), rgb("#eef2f8"))
        fill(ctx, lambda c: circle(c, c0 - 30, c0 - 2, 11), P.WHITE)
        fill(ctx, lambda c: circle(c, c0 - 33, c0 - 4, 2.2), P.PLUM)
        fill(ctx, lambda c: polygon(c, [(c0 - 41, c0 - 1), (c0 - 50, c0 + 2), (c0 - 41, c0 + 4)]), P.GOLD)
        fill(ctx, lambda c: heart(c, c0 - 46, c0 + 16, 8), P.ROSE)
        ctx.new_path()
        ctx.move_to(c0 - 4, c0 + 26)
        ctx.curve_to(c0 - 10, c0 + 30, c0 + 10, c0 + 32, c0 + 24, c0 + 20)
        set_color(ctx, alpha(P.LILAC_DARK, 0.4))
        ctx.set_line_width(2)
        ctx.stroke()
    elif n == 3:    # a tiered cake
        def cake(c):
            rounded_rect(c, c0 - 34, c0 + 8, 68, 34, 8)
            rounded_rect(c, c0 - 24, c0 - 16, 48, 28, 8)
            rounded_rect(c, c0 - 15, c0 - 36, 30, 24, 7)
        shadow(ctx, cake, dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, cake, edge=7)
        for (x, y, tw, th) in ((c0 - 34, c0 + 8, 68, 34), (c0 - 24, c0 - 16, 48, 28), (c0 - 15, c0 - 36, 30, 24)):
            outlined(ctx, lambda c, x=x, y=y, tw=tw, th=th: rounded_rect(c, x, y, tw, th, 7), P.CREAM,
                     outline=mix(P.CREAM_DARK, P.PLUM, 0.4), width=1.6)
            for i in range(int(tw / 10)):
                fill(ctx, lambda c, i=i, x=x, y=y: circle(c, x + 6 + i * 10, y + 3, 3.2), P.ROSE_LIGHT)
        fill(ctx, lambda c: heart(c, c0, c0 - 44, 8), P.ROSE)
    elif n == 4:    # two bells with a bow
        shadow(ctx, lambda c: circle(c, c0, c0 + 2, 44), dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, lambda c: circle(c, c0, c0 + 2, 44))
        for sx, deg in ((-1, -16), (1, 16)):
            ctx.save()
            ctx.translate(c0 + sx * 16, c0 + 8)
            ctx.rotate(math.radians(deg))

            def bell(c):
                c.move_to(-20, 18)
                c.curve_to(-18, -4, -14, -24, 0, -24)
                c.curve_to(14, -24, 18, -4, 20, 18)
                c.close_path()
            outlined(ctx, bell, linear(-20, 0, 20, 0, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD_DARK)]),
                     outline=mix(P.GOLD_DARK, P.PLUM, 0.4), width=1.8)
            fill(ctx, lambda c: circle(c, 0, 22, 5), P.GOLD_DARK)
            ctx.restore()
        for sx in (-1, 1):
            fill(ctx, lambda c, sx=sx: ellipse(c, c0 + sx * 12, c0 - 22, 12, 7), P.ROSE_DARK)
        fill(ctx, lambda c: circle(c, c0, c0 - 22, 6), P.ROSE)
    elif n == 5:    # a bouquet
        shadow(ctx, lambda c: circle(c, c0, c0, 44), dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, lambda c: circle(c, c0, c0, 44))
        for i, kind in enumerate(people.FLOWER_KINDS):
            _paste(ctx, people.flower(kind), c0 + (i - 1) * 20, c0 + 2 - (8 if i == 1 else 0), 0.62, (i - 1) * 18)
        fill(ctx, lambda c: polygon(c, [(c0 - 14, c0 + 16), (c0 + 14, c0 + 16), (c0, c0 + 38)]), P.CREAM_DARK)
        fill(ctx, lambda c: heart(c, c0, c0 + 20, 7), P.ROSE_DARK)
    else:           # a big heart with sparkles
        shadow(ctx, lambda c: heart(c, c0, c0 + 4, 46), dy=3, color=alpha(P.PLUM, 0.25))
        _die_cut(ctx, lambda c: heart(c, c0, c0 + 4, 46))
        fill(ctx, lambda c: heart(c, c0, c0 + 4, 46), P.ROSE)
        fill(ctx, lambda c: heart(c, c0, c0 + 4, 36), mix(P.ROSE, P.ROSE_LIGHT, 0.45))
        fill(ctx, lambda c: ellipse(c, c0 - 14, c0 - 8, 8, 5), alpha(P.WHITE, 0.6))
        for (x, y, r) in ((c0 + 26, c0 - 26, 8), (c0 - 30, c0 + 22, 6), (c0 + 30, c0 + 14, 5)):
            fill(ctx, lambda c, x=x, y=y, r=r: star(c, x, y, r, r * 0.35, n=4), P.GOLD)
    return surf


# ------------------------------------------------------------ popup and diary
def popup_board():
    """The intro card: the uncut card and the scissor, an arrow, and the finished
    letter flying to the post box."""
    w, h = 460, 300
    surf, ctx = canvas(w, h)

    def card(c):
        rounded_rect(c, 10, 10, w - 20, h - 46, 34)
        c.move_to(w / 2 - 30, h - 38)
        c.line_to(w / 2 - 50, h - 6)
        c.line_to(w / 2 + 30, h - 38)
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
    # the card being cut
    ctx.save()
    ctx.translate(110, cy)
    ctx.rotate(math.radians(-6))
    fill(ctx, lambda c: rounded_rect(c, -52, -62, 104, 124, 6), alpha(P.PLUM, 0.15))
    fill(ctx, lambda c: rounded_rect(c, -54, -66, 104, 124, 6), CARD_PAPER)
    fill(ctx, lambda c: heart(c, -4, -14, 22), P.ROSE)
    for k in range(3):
        fill(ctx, lambda c, k=k: rounded_rect(c, -38, 16 + k * 12, 70 - k * 14, 5, 2), alpha(P.ROSE_DARK, 0.45))
    ctx.restore()
    top = _scissor_piece(True)
    bottom = _scissor_piece(False)
    for piece in (bottom, top):
        _paste(ctx, piece, 150, cy + 56, 0.62, -25)
    # an arrow to the letter and the post box
    ctx.new_path()
    ctx.move_to(205, cy)
    ctx.curve_to(230, cy - 30, 260, cy - 30, 280, cy - 4)
    set_color(ctx, P.ROSE)
    ctx.set_line_width(6)
    ctx.set_dash([2, 12])
    ctx.stroke()
    ctx.set_dash([])
    fill(ctx, lambda c: polygon(c, [(272, cy - 16), (292, cy + 4), (268, cy + 8)]), P.ROSE)
    _paste(ctx, pen_picture(), 70, cy + 30, 0.5, 20)
    _paste(ctx, post_box(), 370, cy + 6, 0.52)
    _paste(ctx, letter_picture(), 318, cy - 52, 0.8, -12)
    for (x, y) in ((60, 50), (410, 56), (250, 200)):
        fill(ctx, lambda c, x=x, y=y: star(c, x, y, 11, 4, n=4), P.GOLD)
    return surf


def diary_book():
    w, h = 600, 440
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24), dy=10, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24),
             linear(0, 0, 0, h, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]), outline=P.PLUM, width=2.5)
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
            set_color(ctx, alpha(P.ROSE, 0.3))
            ctx.set_line_width(1.2)
            ctx.stroke()
    ctx.new_path()
    ctx.rectangle(w / 2 - 20, 26, 40, h - 52)
    ctx.set_source(linear(w / 2 - 20, 0, w / 2 + 20, 0, [(0.0, alpha(P.PLUM, 0.0)), (0.5, alpha(P.PLUM, 0.25)),
                                                          (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    fill(ctx, lambda c: polygon(c, [(w / 2 - 84, 0), (w / 2 - 60, 0), (w / 2 - 60, 70), (w / 2 - 72, 58),
                                     (w / 2 - 84, 70)]), P.LILAC_DARK)
    return surf


def diary_card():
    """A photo of the invitation card as cut, slightly turned; the frame, text and
    sticker the player chose are laid on it in the diary (DIARY_ITEMS)."""
    w, h = DIARY_CARD
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 8, w - 16, h - 16, 6), dy=5, color=alpha(P.PLUM, 0.3))
    fill(ctx, lambda c: rounded_rect(c, 8, 8, w - 16, h - 16, 6), P.WHITE)
    _paste(ctx, paper_core(), w / 2, h / 2 - 4, DIARY_CARD_SCALE)
    return surf


DIARY_CARD = (200, 240)
DIARY_CARD_SCALE = (DIARY_CARD[0] - 40) / CARD_W


def sparkle():
    surf, ctx = canvas(40, 40)
    fill(ctx, lambda c: star(c, 20, 20, 18, 5, n=4), P.GOLD)
    fill(ctx, lambda c: star(c, 20, 20, 10, 3, n=4), P.GOLD_LIGHT)
    return surf


def small_heart(col):
    surf, ctx = canvas(56, 56)
    fill(ctx, lambda c: heart(c, 28, 29, 24), P.WHITE)
    fill(ctx, lambda c: heart(c, 28, 29, 19), col)
    fill(ctx, lambda c: ellipse(c, 20, 22, 5, 3), alpha(P.WHITE, 0.6))
    return surf


# ================================================================ sounds
# file -> the line the bride says
# the popup's line comes after a little chime


def _snip(work):
    """One snip: two short metallic clicks with a swish of the blades."""
    click = sound.noise(work, 0.02, "whitenoise", ["highpass", "3000", "fade", "l", "0", "0.02", "0.018"])
    swish = sound.noise(work, 0.09, "whitenoise", ["bandpass", "5000", "1.5q", "fade", "q", "0.02", "0.09", "0.05"])
    ring = sound.sweep(work, 0.06, 4200, 3600, effects=["fade", "l", "0", "0.06", "0.055"])
    return Score().wav(0.0, swish, 0.4).wav(0.07, click, 0.9).wav(0.07, ring, 0.15).render(
        work, work.tmp("snip"), tail=0.02)


def scissor_loop(work):
    """Two snips in half a second, for looping while a scissor cuts."""
    snip = _snip(work)
    return Score().wav(0.0, snip, 1.0).wav(0.25, snip, 0.85).render(
        work, work.tmp("out"), tail=0.3, effects=["trim", "0", "0.5", "gain", "-n", "-2"])


def dress_up_selection(work):
    """A round bubbly pop for picking a decoration."""
    pop = sound.sweep(work, 0.09, 500, 1400, effects=["fade", "q", "0.005", "0.09", "0.06"])
    s = Score().wav(0.0, pop, 0.8).note(0.05, "musicbox", "A6", 0.2, 0.45).note(0.09, "musicbox", "E7", 0.2, 0.3)
    return s.render(work, work.tmp("out"), tail=0.08, effects=["reverb", "20", "50", "30", "gain", "-n", "-1"])


def camera(work):
    """A shutter: a sharp click, a short whirr, a second click."""
    click = sound.noise(work, 0.025, "whitenoise", ["highpass", "2000", "fade", "l", "0", "0.025", "0.022"])
    whirr = sound.sweep(work, 0.18, 900, 1500, wave="square", effects=["lowpass", "2500", "fade", "q", "0.02",
                                                                        "0.18", "0.05"])
    s = Score().wav(0.0, click, 1.0).wav(0.03, whirr, 0.18).wav(0.2, click, 0.7)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-1"])


def card_in_post_box(work):
    """The letter whooshes to the box, drops in with a papery thump, and a little
    chime says it is on its way."""
    whoosh = sound.noise(work, 0.45, "pinknoise", ["bandpass", "1400", "1.0q", "fade", "q", "0.2", "0.45", "0.2"])
    thump = sound.sweep(work, 0.16, 180, 80, effects=["fade", "l", "0", "0.16", "0.14"])
    paper = sound.noise(work, 0.12, "whitenoise", ["bandpass", "3500", "1q", "fade", "q", "0.01", "0.12", "0.1"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.5, paper, 0.5).wav(0.55, thump, 0.9)
    for i, n in enumerate(("G6", "C7", "E7")):
        s.note(0.7 + i * 0.07, "bell", n, 0.7, 0.35)
    return s.render(work, work.tmp("out"), tail=0.3, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


EFFECTS = {
    "sounds/invitation-making/card-move-in-post-box.mp3": card_in_post_box,
    "sounds/scissor-loop.mp3": scissor_loop,
    "sounds/Camera.mp3": camera,
    "sounds/dress-up/selection.mp3": dress_up_selection,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "invitation-making/speaking/start.mp3", "popup-come.mp3", "invitation-making/popup.mp3",
    "selection.mp3", "scissor-loop.mp3", "invitation-making/speaking/be_creative.mp3", "Pencil.mp3",
    "dress-up/selection.mp3", "dress-up/speaking/2.mp3", "invitation-making/speaking/post-box.mp3",
    "invitation-making/card-move-in-post-box.mp3", "Camera.mp3", "completion.mp3",
    *[f"invitation-making/speaking/{i}.mp3" for i in range(3)],
]
GAME_LAYOUTS = [
    "invitationMaking/invitationMaking.csb", "book3/inviteMaking.csb", "butterfly/butterflyMove1.csb",
    "butterfly/butterfly_0.csb", "butterfly/butterfly_1.csb", "invitationMaking/invitationMaking_0.csb",
    "invitationMaking/makeInvite.csb", "skeleton/girl/girlSkeleton.csb", "skeleton/boy/boySkeleton.csb",
]
KIND_FOLDERS = (("text", "gridText"), ("frames", "gridFrames"), ("stickers", "gridStickers"))


# ================================================================ build
def build(out):




    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))

    pictures_named = [f"letterDecoration/{folder}/{sub}{n}.png" for folder, grid in KIND_FOLDERS
                      for sub in ("", grid + "/") for n in range(1, 7)]
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, *pictures_named, "particles/explosion.plist",
                "particles/tinyExp.plist", "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                "levelUpMenu.csb", *[f"expressions/{i}.mp3" for i in range(13)])
