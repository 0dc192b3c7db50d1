"""Level 5, the spa: the spa room (layout "sPa/Spa.csb" and its timeline), the
bride in a bathrobe behind the spa table (skeleton timeline
"skeleton/girl/girlSkeleton_3.csb") with the scrub mask, the water drops and the
cucumber slices on her face, her two arms with the wax on them, the scrub brush,
the cucumber plate, the shower, the towel and its button, the wax bowl and brush,
two wax strips, the trimmer and its button, the close-up of her legs, the groom
who drops by ("skeleton/boy/boySkeleton_2.csb", shared with the accessories shop)
with the hurry-up bubble ("sPa/hurryUp.csb"), the diary page "book3/spaDiary.csb"
and every sound and voice line of the level.

Points are layer coordinates (design units, y up) unless said; pictures are drawn
in cairo's space (pixels, y down).
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, radial, rgb, rounded_rect, set_color, shadow, stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "sPa/"                       # scenes/sPa/...
DIARY_DIR = "book3/spaDiary/"

RIGHT_WAX_ROT = 44.12


# the arms, shoulder / elbow / wrist; the forearms lie at -44.12 and 44.12 degrees
LEFT_FORE = (215, 280)
RIGHT_FORE = (395, 262)
FORE_HALF = 75


def _fore(centre, rot):
    a = math.radians(rot)
    ex, ey = centre[0] + FORE_HALF * math.sin(a), centre[1] + FORE_HALF * math.cos(a)
    wx, wy = centre[0] - FORE_HALF * math.sin(a), centre[1] - FORE_HALF * math.cos(a)
    return (ex, ey), (wx, wy)


LEFT_ELBOW, LEFT_WRIST = _fore(LEFT_FORE, -RIGHT_WAX_ROT)
RIGHT_ELBOW, RIGHT_WRIST = _fore(RIGHT_FORE, RIGHT_WAX_ROT)
LEFT_SHOULDER = (228, 590)
RIGHT_SHOULDER = (432, 590)


# ================================================================ pictures
AQUA = rgb("#bfe9e6")
AQUA_LIGHT = rgb("#e4f7f4")
AQUA_DARK = rgb("#6fbcb6")
TEAK = rgb("#c98f5e")
TEAK_LIGHT = rgb("#e7b88a")
TEAK_DARK = rgb("#8a5a35")
ROBE_SHADE = rgb("#f4cfd9")
ROBE_LINE = rgb("#c98aa0")
MASK = rgb("#a8dc8c")
MASK_DARK = rgb("#6fae55")
CUKE = rgb("#c9ef9f")
CUKE_DARK = rgb("#4f9a3a")
WAX = rgb("#f6b94a")
WAX_LIGHT = rgb("#ffe09a")
WAX_DARK = rgb("#c9822a")
WATER = rgb("#9fdcf5")
WATER_DARK = rgb("#4aa6d6")
STEEL = rgb("#d3dde6")
STEEL_DARK = rgb("#7f8e9d")
HAIR = rgb("#7a4a2e")


def background():
    """The spa room: aqua tiles, a window with a plant, shelves of rolled towels
    and candles, pebbles and a bamboo strip; the floor behind the table."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, AQUA_LIGHT), (1.0, AQUA)]))
    ctx.fill()
    for j in range(14):
        for i in range(9):
            x, y = i * 74 - (j % 2) * 37, j * 74
            ctx.new_path()
            rounded_rect(ctx, x + 3, y + 3, 68, 68, 8)
            set_color(ctx, alpha(P.WHITE, 0.22 if (i + j) % 2 else 0.12))
            ctx.fill()
    # window with a view of the sky and palm leaves
    wx, wy, ww, wh = 40, 250, 150, 210
    fill(ctx, lambda c: rounded_rect(c, wx - 10, wy - 10, ww + 20, wh + 20, 18), TEAK_DARK)
    ctx.new_path()
    rounded_rect(ctx, wx, wy, ww, wh, 12)
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0.0, rgb("#8fd2f2")), (1.0, rgb("#e8f8ff"))]))
    ctx.fill()
    for cx, cy, r in ((80, 290, 16), (100, 284, 20), (122, 292, 14)):
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), alpha(P.WHITE, 0.9))
    for k in range(5):
        a = math.radians(200 + k * 30)

        def leaf(c, a=a):
            c.new_sub_path()
            c.move_to(wx + ww - 20, wy + wh - 10)
            c.curve_to(wx + ww - 20 + 60 * math.cos(a) - 10, wy + wh - 10 + 60 * math.sin(a),
                       wx + ww - 20 + 90 * math.cos(a), wy + wh - 10 + 90 * math.sin(a) + 8,
                       wx + ww - 20 + 100 * math.cos(a), wy + wh - 10 + 100 * math.sin(a))
            c.curve_to(wx + ww - 20 + 70 * math.cos(a) + 10, wy + wh - 10 + 70 * math.sin(a) + 10,
                       wx + ww - 30, wy + wh - 20, wx + ww - 20, wy + wh - 10)
            c.close_path()
        outlined(ctx, leaf, alpha(P.MINT_DARK, 0.85), outline=mix(P.MINT_DARK, P.PLUM, 0.4), width=1.4)
    ctx.rectangle(wx + ww / 2 - 4, wy, 8, wh)
    set_color(ctx, P.CREAM)
    ctx.fill()
    # shelves on the right with rolled towels and candles
    for k, y in enumerate((300, 420)):
        fill(ctx, lambda c, y=y: rounded_rect(c, 470, y, 160, 14, 6), TEAK)
        fill(ctx, lambda c, y=y: rounded_rect(c, 470, y + 12, 160, 5, 2), TEAK_DARK)
        for i in range(3):
            x = 492 + i * 42
            col = (P.ROSE_LIGHT, P.LILAC_LIGHT, P.WHITE)[(i + k) % 3]
            if k == 0:
                outlined(ctx, lambda c, x=x, y=y: ellipse(c, x, y - 18, 19, 18), col, outline=ROBE_LINE, width=1.6)
                ctx.new_path()
                ctx.arc(x, y - 18, 10, 0, 2 * math.pi)
                set_color(ctx, alpha(ROBE_LINE, 0.6))
                ctx.set_line_width(1.6)
                ctx.stroke()
            else:
                outlined(ctx, lambda c, x=x, y=y: rounded_rect(c, x - 12, y - 30, 24, 30, 5), P.CREAM,
                         outline=P.GOLD_DARK, width=1.4)
                ctx.new_path()
                ellipse(ctx, x, y - 40, 5, 9)
                ctx.set_source(radial(x, y - 38, 1, 9, [(0.0, P.WHITE), (0.5, P.GOLD_LIGHT), (1.0, P.GOLD)]))
                ctx.fill()
    # a hanging bamboo strip and pebbles
    for i in range(6):
        fill(ctx, lambda c, i=i: rounded_rect(c, 16, 520 + i * 52, 18, 48, 6), rgb("#b7d37a"))
        fill(ctx, lambda c, i=i: rounded_rect(c, 14, 566 + i * 52, 22, 5, 2), rgb("#86a84e"))
    # the floor seen under the table
    ctx.rectangle(0, 800, w, 160)
    set_color(ctx, mix(AQUA_DARK, P.WHITE, 0.55))
    ctx.fill()
    for x, y, r in ((60, 850, 16), (96, 862, 11), (580, 860, 14), (608, 842, 9)):
        fill(ctx, lambda c, x=x, y=y, r=r: ellipse(c, x, y, r, r * 0.65), rgb("#9aa7b0"))
    return surf


def spa_chair():
    """A tall padded armchair in lilac behind the bride."""
    w, h = 420, 560
    surf, ctx = canvas(w, h)

    def back(c):
        rounded_rect(c, 30, 10, w - 60, h - 20, 120)
    shadow(ctx, back, dy=6, color=alpha(P.PLUM, 0.2))
    outlined(ctx, back, linear(0, 0, 0, h, [(0.0, P.LILAC_LIGHT), (1.0, P.LILAC)]),
             outline=mix(P.LILAC_DARK, P.PLUM, 0.4), width=2.6)
    for k in range(3):
        for j in range(3):
            fill(ctx, lambda c, k=k, j=j: circle(c, 120 + k * 90, 120 + j * 110, 5), alpha(P.LILAC_DARK, 0.6))
    return surf


def table():
    """The spa table in front of her: a teak top with a folded towel runner."""
    w, h = 640, 250
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, -10, 14, w + 20, h, 16),
             linear(0, 0, 0, h, [(0.0, TEAK_LIGHT), (1.0, TEAK)]), outline=TEAK_DARK, width=2.6)
    for k in range(4):
        ctx.new_path()
        ctx.move_to(0, 60 + k * 48)
        ctx.curve_to(200, 50 + k * 48, 440, 70 + k * 48, w, 58 + k * 48)
        set_color(ctx, alpha(TEAK_DARK, 0.25))
        ctx.set_line_width(2)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, -10, 8, w + 20, 14, 7), TEAK_DARK)
    return surf


def cushion():
    """A folded pink towel the hands rest on."""
    w, h = 250, 70
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 6, 8, w - 12, h - 16, 22),
             linear(0, 0, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2)
    for k in range(3):
        ctx.new_path()
        ctx.move_to(24, 22 + k * 12)
        ctx.line_to(w - 24, 22 + k * 12)
        set_color(ctx, alpha(P.WHITE, 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
    return surf


def robe():
    """Her bathrobe: fluffy white with pink trim, a crossed front and a belt. 230 x 220,
    the neck at (115, 8), the shoulders at y 34."""
    w, h = 230, 220
    surf, ctx = canvas(w, h)
    cx = w / 2
    fill(ctx, lambda c: rounded_rect(c, cx - 13, 0, 26, 40, 9), P.SKIN)

    def body(c):
        c.new_sub_path()
        c.move_to(cx - 60, 30)
        c.curve_to(cx - 100, 36, cx - 110, 70, cx - 106, 110)
        c.line_to(cx - 92, h - 4)
        c.line_to(cx + 92, h - 4)
        c.line_to(cx + 106, 110)
        c.curve_to(cx + 110, 70, cx + 100, 36, cx + 60, 30)
        c.close_path()
    shadow(ctx, body, dy=4, color=alpha(P.PLUM, 0.2))
    outlined(ctx, body, linear(0, 30, 0, h, [(0.0, P.WHITE), (1.0, ROBE_SHADE)]), outline=ROBE_LINE, width=2.4)
    # crossed collar
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + sx * 30, 28)
        ctx.curve_to(cx + sx * 26, 70, cx - sx * 10, 110, cx - sx * 22, 150)
        set_color(ctx, P.ROSE_LIGHT)
        ctx.set_line_width(12)
        ctx.stroke()
    ctx.new_path()
    ctx.move_to(cx - 22, 28)
    ctx.curve_to(cx - 10, 60, cx + 10, 60, cx + 22, 28)
    ctx.close_path()
    set_color(ctx, P.SKIN)
    ctx.fill()
    fill(ctx, lambda c: rounded_rect(c, cx - 98, 160, 196, 16, 7), P.ROSE)
    fill(ctx, lambda c: heart(c, cx + 30, 168, 9), P.ROSE_DARK)
    for k in range(6):
        fill(ctx, lambda c, k=k: circle(c, cx - 70 + k * 28, 120 + (k % 2) * 14, 2.5), alpha(ROBE_LINE, 0.35))
    return surf


def arms_down():
    """Her arms in the robe's sleeves, hanging at her sides with the hands in her lap,
    for when the waxed arms have gone; drawn to the robe's measures (230 x 220)."""
    w, h = 230, 220
    surf, ctx = canvas(w, h)
    cx = w / 2
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: capsule(c, cx + sx * 92, 48, cx + sx * 100, 150, 20),
                 linear(0, 40, 0, 170, [(0.0, P.WHITE), (1.0, ROBE_SHADE)]), outline=ROBE_LINE, width=2)
        outlined(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 100, 160, 21, 13), P.ROSE_LIGHT, outline=ROBE_LINE,
                 width=1.6)
        outlined(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 96, 178, 13, 11), P.SKIN, outline=people.LINE, width=1.6)
    return surf


def headband():
    """A pink terry headband that holds her hair back for the mask."""
    w, h = 150, 56
    surf, ctx = canvas(w, h)

    def band(c):
        c.new_sub_path()
        c.move_to(6, 40)
        c.curve_to(30, 4, 120, 4, 144, 40)
        c.curve_to(120, 22, 30, 22, 6, 40)
        c.close_path()
    outlined(ctx, band, linear(0, 0, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=1.8)
    # the bow on top
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: ellipse(c, 75 + sx * 16, 12, 15, 10), P.ROSE, outline=P.ROSE_DARK, width=1.6)
    fill(ctx, lambda c: circle(c, 75, 12, 6), P.ROSE_DARK)
    return surf


def scrub_mask():
    """The green face mask with holes for the eyes and the mouth: 96 x 104, the
    face's middle at the picture's middle."""
    w, h = 96, 104
    surf, ctx = canvas(w, h)
    ctx.push_group()
    fill(ctx, lambda c: ellipse(c, w / 2, h / 2, 42, 47), MASK)
    for k, (x, y) in enumerate(((24, 30), (70, 26), (34, 74), (64, 78), (48, 18), (20, 56), (76, 58))):
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 2.2), MASK_DARK)
    ctx.set_operator(0)   # clear: the eyes and the mouth show through
    for ex in (-18, 18):
        fill(ctx, lambda c, ex=ex: ellipse(c, w / 2 + ex, h / 2 - 6, 13, 13), P.BLACK)
    fill(ctx, lambda c: ellipse(c, w / 2, h / 2 + 26, 12, 7), P.BLACK)
    ctx.set_operator(2)
    ctx.pop_group_to_source()
    ctx.paint()
    return surf


def face_drops():
    """Water drops all over the face: 96 x 104."""
    w, h = 96, 104
    surf, ctx = canvas(w, h)
    for x, y, r in ((20, 30, 4), (40, 16, 3), (66, 22, 4), (80, 44, 3), (16, 60, 3.5), (30, 82, 4),
                    (60, 88, 3.5), (78, 70, 4), (48, 40, 2.5), (50, 66, 3)):
        def drop(c, x=x, y=y, r=r):
            c.new_sub_path()
            c.move_to(x, y - r * 2.2)
            c.curve_to(x + r * 1.2, y - r * 0.6, x + r, y + r, x, y + r)
            c.curve_to(x - r, y + r, x - r * 1.2, y - r * 0.6, x, y - r * 2.2)
            c.close_path()
        outlined(ctx, drop, alpha(WATER, 0.9), outline=WATER_DARK, width=1.0)
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x - r * 0.35, y - r * 0.4, r * 0.3), alpha(P.WHITE, 0.9))
    return surf


def cucumber(r=15):
    s = int(2 * r + 6)
    surf, ctx = canvas(s, s)
    c0 = s / 2
    fill(ctx, lambda c: circle(c, c0, c0, r), CUKE_DARK)
    fill(ctx, lambda c: circle(c, c0, c0, r - 2.5), CUKE)
    fill(ctx, lambda c: circle(c, c0, c0, r * 0.45), alpha(P.WHITE, 0.5))
    for k in range(6):
        a = math.radians(k * 60)
        fill(ctx, lambda c, a=a: ellipse(c, c0 + r * 0.55 * math.cos(a), c0 + r * 0.55 * math.sin(a), 1.8, 2.6),
             alpha(CUKE_DARK, 0.7))
    return surf


def _frame(points, margin=26):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y1 = min(xs) - margin, max(ys) + margin
    w, h = int(max(xs) - x0 + margin), int(y1 - min(ys) + margin)
    return x0, y1, w, h


def arm(shoulder, elbow, wrist):
    """An arm in a fluffy robe sleeve down to the elbow, the bare forearm and the hand;
    returns (picture, the layer position of the picture's anchor (the shoulder), anchor)."""
    d = (wrist[0] - elbow[0], wrist[1] - elbow[1])
    n = math.hypot(*d)
    hand = (wrist[0] + d[0] / n * 20, wrist[1] + d[1] / n * 20)
    x0, y1, w, h = _frame([shoulder, elbow, wrist, hand], margin=40)

    def pic(p):
        return (p[0] - x0, y1 - p[1])
    surf, ctx = canvas(w, h)
    s, e, wr, hd = pic(shoulder), pic(elbow), pic(wrist), pic(hand)
    outlined(ctx, lambda c: capsule(c, e[0], e[1], wr[0], wr[1], 15), P.SKIN, outline=people.LINE, width=1.8)
    outlined(ctx, lambda c: ellipse(c, hd[0], hd[1], 17, 15), P.SKIN, outline=people.LINE, width=1.8)
    outlined(ctx, lambda c: capsule(c, s[0], s[1], e[0], e[1], 27), linear(0, s[1], 0, e[1], [(0.0, P.WHITE),
                                                                                                (1.0, ROBE_SHADE)]),
             outline=ROBE_LINE, width=2.2)
    outlined(ctx, lambda c: ellipse(c, e[0], e[1], 29, 18), P.ROSE_LIGHT, outline=ROBE_LINE, width=1.8)
    ax, ay = s[0] / w, s[1] / h
    return surf, [round(ax, 4), round(1 - ay, 4)]


def wax_layer():
    """Warm honey wax spread along a forearm: drawn upright, the game lies it on the arm."""
    w, h = 46, 150
    surf, ctx = canvas(w, h)

    def blob(c):
        c.new_sub_path()
        c.move_to(w / 2, 4)
        c.curve_to(w - 2, 10, w - 6, h / 2, w - 4, h - 14)
        c.curve_to(w - 8, h - 2, 8, h - 2, 4, h - 14)
        c.curve_to(6, h / 2, 2, 10, w / 2, 4)
        c.close_path()
    outlined(ctx, blob, linear(0, 0, w, 0, [(0.0, WAX), (0.5, WAX_LIGHT), (1.0, WAX)]), outline=WAX_DARK, width=1.4)
    gloss(ctx, w / 2 - 7, 30, 5, 18, 0.5)
    return surf


def strip_picture(with_wax):
    """A white cloth strip; once pulled, with the wax and the little hairs on it."""
    w, h = 56, 150
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 8), dy=3, color=alpha(P.PLUM, 0.2))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 8), P.WHITE, outline=STEEL_DARK, width=1.6)
    for k in range(6):
        ctx.new_path()
        ctx.move_to(10, 16 + k * 24)
        ctx.line_to(w - 10, 16 + k * 24)
        set_color(ctx, alpha(P.LILAC, 0.45))
        ctx.set_line_width(1.4)
        ctx.stroke()
    if with_wax:
        fill(ctx, lambda c: rounded_rect(c, 10, 14, w - 20, h - 28, 10), alpha(WAX, 0.85))
        for k in range(10):
            x, y = 16 + (k * 7) % 26, 22 + k * 11
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.curve_to(x + 3, y - 4, x + 5, y + 2, x + 8, y - 3)
            set_color(ctx, HAIR)
            ctx.set_line_width(1.4)
            ctx.stroke()
    return surf


def scrub_brush():
    """A round face brush with soft pink bristles on a wooden handle, bristles up."""
    w, h = 90, 130
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 36, 56, 18, 70, 8), linear(0, 56, 0, 126, [(0.0, TEAK_LIGHT),
                                                                                       (1.0, TEAK)]),
             outline=TEAK_DARK, width=1.8)
    outlined(ctx, lambda c: ellipse(c, 45, 52, 30, 12), P.GOLD, outline=P.GOLD_DARK, width=1.6)
    outlined(ctx, lambda c: ellipse(c, 45, 30, 38, 26), linear(0, 4, 0, 56, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=P.ROSE_DARK, width=1.8)
    for k in range(9):
        a = math.radians(200 + k * 17)
        fill(ctx, lambda c, a=a: circle(c, 45 + 26 * math.cos(a), 32 + 16 * math.sin(a), 2.2), alpha(P.WHITE, 0.7))
    fill(ctx, lambda c: ellipse(c, 56, 40, 5, 3), alpha(MASK_DARK, 0.9))
    return surf


def glow(w, h, color=P.GOLD_LIGHT):
    return rc.soft_glow(w, h, color)


def plate():
    """A round plate with cucumber slices."""
    w, h = 130, 90
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: ellipse(c, w / 2, 52, 60, 30), dy=4, color=alpha(P.PLUM, 0.2))
    outlined(ctx, lambda c: ellipse(c, w / 2, 50, 60, 30), P.WHITE, outline=STEEL_DARK, width=2)
    ctx.new_path()
    ellipse(ctx, w / 2, 50, 44, 20)
    set_color(ctx, alpha(AQUA_DARK, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    c = cucumber(13)
    for x, y in ((40, 40), (64, 32), (88, 42), (54, 56), (78, 58)):
        rc._paste(ctx, c, x, y, 1.0)
    return surf


def shower():
    """A hand shower: a round chrome head with holes on a bent hose pipe, head down."""
    w, h = 150, 130
    surf, ctx = canvas(w, h)
    stroked(ctx, lambda c: (c.move_to(140, 10), c.curve_to(120, 14, 104, 30, 96, 52)), STEEL, 12,
            outline=STEEL_DARK, outline_width=1.8)
    ctx.save()
    ctx.translate(70, 70)
    ctx.rotate(math.radians(28))
    outlined(ctx, lambda c: rounded_rect(c, -14, -44, 28, 30, 8), STEEL, outline=STEEL_DARK, width=1.8)
    outlined(ctx, lambda c: ellipse(c, 0, 0, 46, 20), linear(0, -20, 0, 20, [(0.0, P.WHITE), (1.0, STEEL)]),
             outline=STEEL_DARK, width=2)
    for i in range(-3, 4):
        for j in (-1, 1):
            fill(ctx, lambda c, i=i, j=j: circle(c, i * 11, j * 6 + 4, 1.8), STEEL_DARK)
    ctx.restore()
    return surf


def water(k):
    """The shower's spray: streaks of water going down-left from the head."""
    w, h = 200, 220
    surf, ctx = canvas(w, h)
    for i in range(9):
        x0 = 130 + i * 7
        ctx.new_path()
        ctx.move_to(x0, 10)
        ctx.line_to(x0 - 110 + i * 6, h - 10)
        ctx.set_dash([14, 10], (k * 12 + i * 5) % 24)
        set_color(ctx, alpha(WATER, 0.85))
        ctx.set_line_width(3.5)
        ctx.stroke()
    ctx.set_dash([])
    for i in range(6):
        x, y = 40 + ((i * 37 + k * 19) % 120), 60 + ((i * 53 + k * 31) % 140)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 3), alpha(P.WHITE, 0.85))
    return surf


def round_icon_button(icon):
    """A round aqua button with an icon drawn on it."""
    s = 100
    surf, ctx = canvas(s, s)
    shadow(ctx, lambda c: circle(c, 50, 50, 44), dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: circle(c, 50, 50, 44), linear(0, 6, 0, 94, [(0.0, AQUA_LIGHT), (1.0, AQUA_DARK)]),
             outline=mix(AQUA_DARK, P.PLUM, 0.5), width=2.4)
    fill(ctx, lambda c: circle(c, 50, 50, 36), alpha(P.WHITE, 0.35))
    icon(ctx)
    gloss(ctx, 36, 28, 14, 8, 0.5)
    return surf


def _towel_icon(ctx):
    outlined(ctx, lambda c: rounded_rect(c, 24, 32, 52, 38, 8), P.ROSE_LIGHT, outline=P.ROSE_DARK, width=2)
    for k in range(2):
        ctx.new_path()
        ctx.move_to(28, 44 + k * 12)
        ctx.line_to(72, 44 + k * 12)
        set_color(ctx, P.ROSE)
        ctx.set_line_width(3)
        ctx.stroke()


def _trimmer_icon(ctx):
    ctx.save()
    ctx.translate(50, 52)
    ctx.rotate(math.radians(-30))
    outlined(ctx, lambda c: rounded_rect(c, -11, -28, 22, 56, 10), P.LILAC, outline=P.LILAC_DARK, width=2)
    fill(ctx, lambda c: rounded_rect(c, -13, -34, 26, 10, 3), STEEL_DARK)
    fill(ctx, lambda c: circle(c, 0, 6, 4), P.WHITE)
    ctx.restore()


def towel():
    """A soft pink towel, folded over."""
    w, h = 150, 100
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 18), dy=4, color=alpha(P.PLUM, 0.2))
    outlined(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 18),
             linear(0, 10, 0, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: rounded_rect(c, 8, 58, w - 16, 14, 4), alpha(P.WHITE, 0.6))
    for k in range(12):
        fill(ctx, lambda c, k=k: circle(c, 18 + k * 10.5, h - 14, 2), P.ROSE_DARK)
    return surf


def bowl():
    """A wax warmer: a steel pot of melted honey wax on a little stand."""
    w, h = 130, 110
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 20, 70, 90, 30, 8), P.LILAC, outline=P.LILAC_DARK, width=2)
    fill(ctx, lambda c: circle(c, 96, 85, 5), P.ROSE)

    def pot(c):
        c.new_sub_path()
        c.move_to(14, 20)
        c.line_to(116, 20)
        c.curve_to(112, 60, 96, 74, 65, 74)
        c.curve_to(34, 74, 18, 60, 14, 20)
        c.close_path()
    outlined(ctx, pot, linear(0, 20, 0, 74, [(0.0, P.WHITE), (1.0, STEEL)]), outline=STEEL_DARK, width=2)
    outlined(ctx, lambda c: ellipse(c, 65, 22, 50, 10), WAX, outline=WAX_DARK, width=1.6)
    fill(ctx, lambda c: ellipse(c, 55, 20, 18, 4), alpha(WAX_LIGHT, 0.9))
    for k in range(3):
        ctx.new_path()
        ctx.move_to(45 + k * 20, 10)
        ctx.curve_to(40 + k * 20, 2, 52 + k * 20, -4, 46 + k * 20, -10)
        set_color(ctx, alpha(P.WHITE, 0.8))
        ctx.set_line_width(2.5)
        ctx.stroke()
    return surf


def wax_brush():
    """A wooden wax spatula dipped in wax."""
    w, h = 60, 150
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 22, 50, 16, 94, 7), linear(0, 0, w, 0, [(0.0, TEAK), (1.0, TEAK_LIGHT)]),
             outline=TEAK_DARK, width=1.6)
    outlined(ctx, lambda c: rounded_rect(c, 10, 6, 40, 58, 18), TEAK_LIGHT, outline=TEAK_DARK, width=1.6)
    outlined(ctx, lambda c: rounded_rect(c, 12, 8, 36, 34, 15), WAX, outline=WAX_DARK, width=1.4)
    gloss(ctx, 24, 20, 6, 8, 0.6)
    return surf


def trimmer():
    """A lilac leg trimmer with a steel head, head up."""
    w, h = 80, 170
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 16, 30, 48, 134, 22), dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 16, 30, 48, 134, 22),
             linear(0, 0, w, 0, [(0.0, P.LILAC_LIGHT), (0.5, P.LILAC), (1.0, P.LILAC_DARK)]),
             outline=mix(P.LILAC_DARK, P.PLUM, 0.5), width=2)
    outlined(ctx, lambda c: rounded_rect(c, 8, 6, 64, 30, 8), STEEL, outline=STEEL_DARK, width=1.8)
    for k in range(8):
        ctx.new_path()
        ctx.move_to(14 + k * 7.5, 8)
        ctx.line_to(14 + k * 7.5, 20)
        set_color(ctx, STEEL_DARK)
        ctx.set_line_width(1.6)
        ctx.stroke()
    fill(ctx, lambda c: circle(c, 40, 80, 9), P.ROSE)
    fill(ctx, lambda c: circle(c, 40, 80, 4), P.WHITE)
    gloss(ctx, 30, 110, 5, 24, 0.4)
    return surf


def shade_picture():
    surf, ctx = canvas(64, 96)
    ctx.rectangle(0, 0, 64, 96)
    set_color(ctx, alpha(P.PLUM, 1.0))
    ctx.fill()
    return surf


LEG_PANEL = (480, 480)
LEG_XS = (-70, 70)                 # the two legs' middles in the close-up


def legs_close_up():
    """A round-cornered close-up: her two legs on a white towel, shins and feet."""
    w, h = LEG_PANEL
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 40), dy=6, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 40), AQUA_LIGHT, outline=AQUA_DARK, width=4)
    fill(ctx, lambda c: rounded_rect(c, 40, 40, w - 80, h - 80, 24), P.WHITE)
    for lx in LEG_XS:
        x = w / 2 + lx
        outlined(ctx, lambda c, x=x: capsule(c, x, 30, x + (8 if lx < 0 else -8), 380, 40),
                 linear(x - 40, 0, x + 40, 0, [(0.0, P.SKIN_SHADE), (0.4, P.SKIN), (1.0, P.SKIN_SHADE)]),
                 outline=people.LINE, width=2)
        foot_x = x + (8 if lx < 0 else -8)
        outlined(ctx, lambda c, fx=foot_x: ellipse(c, fx, 410, 44, 28), P.SKIN, outline=people.LINE, width=2)
        for k in range(5):
            fill(ctx, lambda c, fx=foot_x, k=k: circle(c, fx - 28 + k * 14, 388, 6), P.ROSE)
    return surf


def hair_tuft():
    """A few short dark hairs."""
    w, h = 40, 26
    surf, ctx = canvas(w, h)
    for k in range(5):
        x = 6 + k * 7
        ctx.new_path()
        ctx.move_to(x, 22)
        ctx.curve_to(x + 2, 14, x - 2, 9, x + 3, 3)
        set_color(ctx, HAIR)
        ctx.set_line_width(1.8)
        ctx.stroke()
    return surf


def hurry_bubble():
    """A speech bubble with an alarm clock and two exclamation marks."""
    w, h = 220, 170
    surf, ctx = canvas(w, h)

    def bubble(c):
        rounded_rect(c, 8, 8, w - 16, 120, 40)
        c.new_sub_path()
        c.move_to(140, 124)
        c.line_to(170, 162)
        c.line_to(112, 124)
        c.close_path()
    shadow(ctx, bubble, dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, bubble, P.WHITE, outline=P.ROSE_DARK, width=3)
    cx, cy = 80, 68
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: circle(c, cx + sx * 26, cy - 34, 11), P.GOLD_DARK)
    outlined(ctx, lambda c: circle(c, cx, cy, 40), P.ROSE, outline=P.ROSE_DARK, width=2.4)
    fill(ctx, lambda c: circle(c, cx, cy, 31), P.CREAM)
    for k in range(12):
        a = math.radians(k * 30)
        fill(ctx, lambda c, a=a: circle(c, cx + 26 * math.cos(a), cy + 26 * math.sin(a), 2), P.PLUM)
    stroked(ctx, lambda c: (c.move_to(cx, cy), c.line_to(cx, cy - 20)), P.PLUM, 4, outline=P.PLUM, outline_width=0)
    stroked(ctx, lambda c: (c.move_to(cx, cy), c.line_to(cx + 15, cy + 6)), P.PLUM, 4, outline=P.PLUM,
            outline_width=0)
    for k, x in enumerate((150, 178)):
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 7, 30, 14, 52, 7), P.ROSE_DARK)
        fill(ctx, lambda c, x=x: circle(c, x, 98, 8), P.ROSE_DARK)
    return surf


def lantern_chain(h=40):
    return rc.lamp_chain(h)


def lantern():
    """A round paper lantern in soft pink."""
    w, h = 90, 100
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 33, 0, 24, 12, 4), P.GOLD_DARK)
    outlined(ctx, lambda c: ellipse(c, 45, 52, 40, 38), radial(45, 50, 4, 40, [(0.0, P.CREAM), (1.0, P.ROSE_LIGHT)]),
             outline=P.ROSE_DARK, width=2)
    for k in (-24, -8, 8, 24):
        ctx.new_path()
        ctx.move_to(45 + k * 0.3, 16)
        ctx.curve_to(45 + k * 1.6, 36, 45 + k * 1.6, 68, 45 + k * 0.3, 88)
        set_color(ctx, alpha(P.ROSE_DARK, 0.4))
        ctx.set_line_width(1.6)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, 33, 86, 24, 10, 4), P.GOLD_DARK)
    return surf


# ---------------------------------------------------------------- the diary
def diary_photo():
    """A photo of the bride with her mask and cucumbers, smiling."""
    w, h = 200, 190
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 8), P.WHITE)
    ctx.save()
    ctx.rectangle(10, 10, w - 20, h - 40)
    ctx.clip()
    ctx.rectangle(10, 10, w - 20, h - 40)
    set_color(ctx, AQUA)
    ctx.fill()
    head = people.girl_head()
    rc._paste(ctx, head, 100, 86, 0.8)
    mask = scrub_mask()
    rc._paste(ctx, mask, 100, 86 + 8 * 0.8, 0.8)
    c = cucumber(12)
    for ex in (-18, 18):
        rc._paste(ctx, c, 100 + ex * 0.8, 86 + 14 * 0.8, 0.8)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 16, 8), P.ROSE)
    return surf


def _sticker(surf, s):
    return rc._scaled(surf, s)


# ================================================================ sounds
# file -> the line spoken in it


def wax_sound(work):
    """Soft, sticky strokes of a spatula (loops)."""
    s = Score()
    for k in range(4):
        t = k * 0.32
        s.wav(t, sound.noise(work, 0.26, "brownnoise", ["lowpass", "1400", "tremolo", "18", "60",
                                                        "fade", "q", "0.06", "0.26", "0.1"]), 0.9)
        s.wav(t + 0.1, sound.sweep(work, 0.1, 420, 300, effects=["fade", "q", "0.01", "0.1", "0.05"]), 0.15)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-3"])


def shower_sound(work):
    """Running water with droplets (loops)."""
    rush = sound.noise(work, 2.0, "pinknoise", ["highpass", "600", "lowpass", "6000", "tremolo", "7", "20"])
    s = Score().wav(0.0, rush, 0.7)
    for k in range(10):
        s.wav(0.1 + k * 0.19, sound.sweep(work, 0.05, 1800 + (k * 370) % 900, 2800,
                                          effects=["fade", "q", "0.005", "0.05", "0.03"]), 0.12)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-3"])


def towel_sound(work):
    """Terry cloth patting and rubbing (loops)."""
    s = Score()
    for k in range(3):
        t = k * 0.36
        s.wav(t, sound.noise(work, 0.3, "pinknoise", ["bandpass", "700", "0.8q", "fade", "q", "0.08", "0.3", "0.12"]),
              0.8)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-4"])


def strip_sound(work):
    """Rrrip: a strip pulled off fast, then a little ding."""
    rip = sound.noise(work, 0.28, "whitenoise", ["bandpass", "2200", "0.7q", "tremolo", "60", "80",
                                                 "fade", "l", "0.01", "0.28", "0.12"])
    s = Score().wav(0.0, rip, 0.9).note(0.3, "bell", "E6", 0.5, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-2"])


def trimmer_sound(work):
    """The trimmer's buzz (loops)."""
    buzz = work.tmp("buzz")
    sound.run(sound.SOX + ["-n"] + sound.FMT + [buzz, "synth", "2.0", "square", "150", "square", "301",
                                                  "lowpass", "2500", "tremolo", "9", "15"])
    hiss = sound.noise(work, 2.0, "whitenoise", ["highpass", "4000", "tremolo", "30", "40"])
    s = Score().wav(0.0, buzz, 0.35).wav(0.0, hiss, 0.12)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-4"])


EFFECTS = {
    "sounds/spa-scene/wax-apply.mp3": wax_sound,
    "sounds/spa-scene/shower.mp3": shower_sound,
    "sounds/spa-scene/towel.mp3": towel_sound,
    "sounds/spa-scene/strip.mp3": strip_sound,
    "sounds/hair-remove.mp3": trimmer_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "spa-scene/speaking/start.mp3", "spa-scene/wax-apply.mp3", "selection.mp3",
    "flower-decoration/touch-on-flowers.mp3", "spa-scene/speaking/shower.mp3", "spa-scene/shower.mp3",
    "spa-scene/speaking/towel.mp3", "spa-scene/towel.mp3", "spa-scene/speaking/mask-use.mp3",
    "spa-scene/speaking/when-hand-hairs-remove-done.mp3", "spa-scene/strip.mp3", "hurry.mp3",
    "spa-scene/speaking/remove-leg-hairs.mp3", "hair-remove.mp3", "completion.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "sPa/Spa.csb", "book3/spaDiary.csb", "mainPage/lampAnim.csb", "skeleton/girl/girlSkeleton_3.csb",
    "skeleton/boy/boySkeleton_2.csb", "sPa/hurryUp.csb",
]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "strips.png", "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
