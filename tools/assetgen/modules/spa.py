"""Level 5, the spa: the spa room (layout "sPa/Spa.csb" and its timeline), the
bride in a bathrobe behind the spa table (skeleton timeline
"skeleton/girl/girlSkeleton_3.csb") with the scrub mask, the water drops and the
cucumber slices on her face, her two arms with the wax on them, the scrub brush,
the cucumber plate, the shower, the towel and its button, the wax bowl and brush,
two wax strips, the trimmer and its button, the close-up of her legs, the groom
who drops by ("skeleton/boy/boySkeleton_2.csb", shared with the accessories shop)
with the hurry-up bubble ("sPa/hurryUp.csb"), the diary page "book3/spaDiary.csb"
and every sound and voice line of the level.

Layout rule: every node the game taps or drop-tests ("scrubBrush", "faceRect",
"plate", "shower", "towelbtn", "towel", "waxBrush", "dummrRect1", "strip0",
"strip1", "machineBtn", "machine") is a direct child of the root, a plain node at
the origin that no timeline moves, scales or turns. The leg close-up that zooms
holds only pictures.

The spa timeline runs at 30 frames a second and tells the story in order along its
frames, so whichever animation the game plays, every node starts from where the
story has put it; a tool the game throws off screen is put off screen by the
timeline too, from the next animation on. Frame 120 (shown while the scrub brush
is held) lies in the quiet stretch after "scurbBrushAnimation".

What the game changes itself (the tools' positions while dragged, the pulses it
runs, the wobbles, the opacities that count the rubbing, the groom's walk) no
timeline track touches. "scrub", "faceDrops", "cucumber0/1", "leftWax" and
"rightWax" start at opacity 0: the rubbing counts from there.

The groom's skeleton timeline belongs to the accessories module; the groom here is
built to its measures: feet at the node's origin, "centreBone" at the neck
(-80, 300), a "boySays" node. He is drawn 1.5 times as large, so the game's stop
at (300, -460) shows his head peeking up from the bottom edge.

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

D = "sPa/"                       # scenes/sPa/...
MAIN = "scenes/" + D + "Spa.csb"
DIARY_DIR = "book3/spaDiary/"
K = L.key
FPS = 30

# ------------------------------------------------------------ where things are
SCRUB_HOME = (111.35, 65.03)
TOWEL_HOME = (317.27, 159.18)
WAX_HOME = (106.91, 412.7)
HAND_ON_FACE = (333.82, 710.92)
HAND_ON_ARMS = (311.53, 277.91)
HAND_ON_STRIP0 = (225.93, 248.6)
HAND_ON_STRIP1 = (383.65, 228.32)
RIGHT_WAX_ROT = 44.12

GIRL = (330, 488.5)              # the bride's waist; her face ends up round (330, 730)
GIRL_SCALE = 1.5
GIRL_MOVED = (170, 488.5)        # "girlMoves" slides her over to make room for the groom
GIRL_FACE = (0, 97)              # faceBone (the neck) in centreBone
GIRL_HEAD_LOCAL = (0, 72)        # head sprite in faceBone
GIRL_EYES_LOCAL = (0, 58)        # lensBone in faceBone
FACE_LOCAL = (0, 64)             # the face's middle in faceBone
EYES_LOCAL = ((-18, 58), (18, 58))
LENS_BONE_SCALE = 0.55

FACE_RECT = (258, 640, 144, 170)     # x, y, w, h of "faceRect": holds the hand and its fingertip
ARMS_RECT = (150, 185, 320, 160)     # "dummrRect1"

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

TABLE_TOP = 236                   # the spa table's top edge
PLATE = (522, 178)
PLATE_GONE = (800, 178)
SHOWER_OFF = (470, 1150)
SHOWER_AT = (455, 845)
TOWEL_BTN = (578, 500)
TOWEL_BTN_GONE = (760, 500)
TOWEL_OFF = (760, 159.18)
TOWEL_GONE = (1017.27, 159.18)     # where the game's (700, 0) throw takes it
BOWL = (92, 345)
BOWL_OFF = (-140, 345)
WAX_OFF = (-150, 412.7)
WAX_GONE = (-593.09, 462.7)
STRIP0_WAIT = (70, 250)
STRIP1_WAIT = (572, 250)
STRIP0_OFF = (-120, 250)
STRIP1_OFF = (760, 250)
STRIP0_GONE = (LEFT_FORE[0] - 700, LEFT_FORE[1] + 50)
STRIP1_GONE = (RIGHT_FORE[0] + 700, RIGHT_FORE[1] + 50)
MACHINE_BTN = (578, 500)
MACHINE_BTN_OFF = (760, 500)
ZOOM = (320, 450)                  # the leg close-up's middle
MACHINE_OFF = (800, 330)
MACHINE_REST = (500, 330)
BOY_WAITS = (-300, -800)           # out of sight below the bottom left
BOY_SCALE = 1.5
BOY_BODY = (-80, 148)
BOY_NECK = (-80, 300)
BOY_HEAD_LOCAL = (0, 66)
BOY_EYES_LOCAL = (0, 51)
BUBBLE = (300, 820)

A = {
    "scurbBrushAnimation": (0, 59),
    "cucumberPlateAnimation": (130, 159), "cucumberApplied": (170, 200),
    "showerMovesIn": (210, 235), "showerWorks": (245, 410),
    "towelbtnBlinks": (420, 449), "towelMovesIn": (460, 485), "btnsMOvesOut": (500, 520),
    "waterBowlMovesIn": (530, 555), "brushMovesIn": (565, 590),
    "strip0MovesIn": (600, 625), "strip0Applied": (635, 660),
    "strip1MovesIn": (670, 695), "strip1Applied": (705, 730),
    "bowlMovesOut": (740, 765), "girlMoves": (775, 805), "machineBtnMovesIn": (815, 840),
    "screenZooms": (850, 875), "trimmerMovesIn": (885, 905), "trimmerWorks": (915, 1185),
    "screenZoomsOut": (1195, 1220),
}
SCRUB_HELD_FRAME = 120

# ================================================================ pictures
AQUA = rgb("#bfe9e6")
AQUA_LIGHT = rgb("#e4f7f4")
AQUA_DARK = rgb("#6fbcb6")
TEAK = rgb("#c98f5e")
TEAK_LIGHT = rgb("#e7b88a")
TEAK_DARK = rgb("#8a5a35")
ROBE = rgb("#fff4f6")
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


# ================================================================ layouts
def _pic(name):
    return D + name


def _xy(p):
    return [round(p[0], 2), round(p[1], 2)]


def girl_node():
    """The bride from the waist up: "centreBone" (the robe), "faceBone" at the neck
    with her head, the mask, the pupils, the lashes, the drops and the cucumbers."""
    face = list(FACE_LOCAL)
    return L.node("girl", pos=list(GIRL), scale=GIRL_SCALE, children=[
        L.node("centreBone", type="bone", children=[
            L.sprite("armsDown", _pic("armsDown.png"), [0, 97 + 8 - 110], opacity=0),
            L.sprite("robe", _pic("robe.png"), [0, 97 + 8 - 110]),
            L.node("faceBone", type="bone", pos=list(GIRL_FACE), children=[
                L.sprite("head", _pic("girlHead.png"), list(GIRL_HEAD_LOCAL)),
                L.sprite("headband", _pic("headband.png"), [0, 72 + 52]),
                L.sprite("scrub", _pic("scrub.png"), face, opacity=0, z=1),
                L.node("lensBone", type="bone", pos=list(GIRL_EYES_LOCAL), scale=LENS_BONE_SCALE, z=2, children=[
                    L.sprite("lens", _pic("girlLens.png"), [0, 0], scale=round(1 / LENS_BONE_SCALE, 4)),
                ]),
                L.sprite("lids", _pic("girlLids.png"), list(GIRL_EYES_LOCAL), z=3),
                L.sprite("faceDrops", _pic("faceDrops.png"), face, opacity=0, z=4),
                *[L.sprite(f"cucumber{i}", _pic("cucumber.png"), list(EYES_LOCAL[i]), opacity=0, z=5)
                  for i in range(2)],
            ]),
        ]),
    ])


def boy_node():
    """The groom, standing, feet at the node's origin, drawn left of them."""
    return L.node("boy", pos=list(BOY_WAITS), scale=BOY_SCALE, z=6, children=[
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
        L.node("boySays", pos=[-190, 360], scale=0),
    ])


ARMS = {}


def main_layout():
    (lp, la), (rp, ra) = ARMS["left"], ARMS["right"]
    hairs = []
    for k in range(12):
        leg = k % 2
        x = LEG_XS[leg] + (-10 if (k // 2) % 2 else 10)
        y = 150 - (k // 2) * 52
        hairs.append(L.sprite(f"hair{k}", _pic("hair.png"), [x, y], rotation=(k * 23) % 30 - 15))
    root = L.node("root", size=[640, 960], children=[
        L.sprite("bg", _pic("background.png"), [320, 480]),
        L.node("lamp", pos=[232, 960], children=[
            L.node("Lamp", children=[
                L.sprite("lampChain", _pic("lampChain.png"), [0, 0], anchor=[0.5, 1]),
                L.sprite("lampGlow", _pic("lampGlow.png"), [0, -86], opacity=150),
                L.sprite("lampShade", _pic("lantern.png"), [0, -86]),
            ]),
        ]),
        L.sprite("chair", _pic("chair.png"), [GIRL[0], 560]),
        girl_node(),
        L.sprite("table", _pic("table.png"), [320, TABLE_TOP - 125 + 14]),
        L.sprite("cushion", _pic("cushion.png"), [305, 206]),
        L.sprite("leftHand", _pic("armLeft.png"), list(LEFT_SHOULDER), anchor=la, z=1),
        L.sprite("rightHand", _pic("armRight.png"), list(RIGHT_SHOULDER), anchor=ra, z=1),
        L.sprite("leftWax", _pic("wax.png"), _xy(LEFT_FORE), rotation=-RIGHT_WAX_ROT, opacity=0, z=2),
        L.sprite("rightWax", _pic("wax.png"), _xy(RIGHT_FORE), rotation=RIGHT_WAX_ROT, opacity=0, z=2),
        L.node("faceRect", pos=list(FACE_RECT[:2]), size=list(FACE_RECT[2:])),
        L.node("dummrRect1", pos=list(ARMS_RECT[:2]), size=list(ARMS_RECT[2:])),
        L.sprite("plate", _pic("plate.png"), list(PLATE), z=3),
        L.sprite("bowl", _pic("bowl.png"), list(BOWL_OFF), z=3),
        L.sprite("waxBrush", _pic("waxBrush.png"), list(WAX_OFF), z=4),
        L.sprite("brushGlow", _pic("brushGlow.png"), list(SCRUB_HOME), opacity=0, z=3),
        L.sprite("scrubBrush", _pic("scrubBrush.png"), list(SCRUB_HOME), z=4),
        L.sprite("strip0", _pic("strip.png"), list(STRIP0_OFF), z=4),
        L.sprite("strip1", _pic("strip.png"), list(STRIP1_OFF), z=4),
        L.sprite("towelbtn", _pic("towelBtn.png"), list(TOWEL_BTN), z=4),
        L.sprite("machineBtn", _pic("machineBtn.png"), list(MACHINE_BTN_OFF), z=4),
        boy_node(),
        L.sprite("popUp1Shadow", _pic("shade.png"), [320, 480], scale=10, opacity=0, z=7),
        L.node("legZoom", pos=list(ZOOM), scale=0, z=7, children=[
            L.sprite("legs", _pic("legs.png"), [0, 0]),
            *hairs,
        ]),
        L.sprite("machine", _pic("machine.png"), list(MACHINE_OFF), z=8),
        L.sprite("water", _pic("water0.png"), [SHOWER_AT[0] - 120, SHOWER_AT[1] - 130], opacity=0, z=8),
        L.sprite("shower", _pic("shower.png"), list(SHOWER_OFF), z=8),
        L.sprite("towel", _pic("towel.png"), list(TOWEL_OFF), z=9),
        L.node("popUp1", pos=list(BUBBLE), scale=0, z=9, children=[
            L.sprite("hurryBubble", _pic("hurryBubble.png"), [0, 0]),
        ]),
    ])
    return root


def _pulse(frm, to, big=1.12, rest=1.0):
    mid = (frm + to) // 2
    return [K(frm, [rest, rest], "sineInOut"), K(mid, [big, big], "sineInOut"), K(to, [rest, rest])]


def _move(path, ease="sineInOut"):
    """[(frame, point)] -> position keys; a None ease before a point makes a jump."""
    keys = []
    for i, (f, p) in enumerate(path):
        keys.append(K(f, _xy(p), ease if i < len(path) - 1 else "linear"))
    return keys


def main_timeline():
    a = A
    tr = []
    # the scrub brush pulses with a glow until it is picked up
    tr.append(L.track("scrubBrush", "scale", _pulse(*a["scurbBrushAnimation"], big=1.15)))
    s0, s1 = a["scurbBrushAnimation"]
    tr.append(L.track("brushGlow", "opacity", [K(s0, 0, "sineInOut"), K((s0 + s1) // 2, 220, "sineInOut"), K(s1, 0)]))
    # the plate pulses, then slides away once the slices are on her eyes
    tr.append(L.track("plate", "scale", _pulse(*a["cucumberPlateAnimation"])))
    c = a["cucumberApplied"]
    tr.append(L.track("plate", "position", _move([(c[0], PLATE), (c[0] + 10, (PLATE[0] - 20, PLATE[1] + 20)),
                                                  (c[1], PLATE_GONE)])))
    # the shower comes down, sprays for five seconds and goes back up
    m, w = a["showerMovesIn"], a["showerWorks"]
    tr.append(L.track("shower", "position", _move([(m[0], SHOWER_OFF), (m[1], SHOWER_AT), (w[1] - 20, SHOWER_AT),
                                                   (w[1], SHOWER_OFF)])))
    tr.append(L.track("shower", "rotation", [K(w[0], 0, "sineInOut")] +
                      [K(w[0] + 15 * (k + 1), (-6 if k % 2 == 0 else 6), "sineInOut") for k in range(8)] +
                      [K(w[0] + 135, 0)]))
    tr.append(L.track("water", "opacity", [K(w[0], 0), K(w[0] + 6, 255), K(w[0] + 150, 255), K(w[0] + 158, 0)]))
    tr.append(L.track("water", "picture", [K(w[0] + k * 4, _pic(f"water{k % 3}.png"), "step")
                                           for k in range(38)]))
    # the towel button pulses; the towel comes out of it; the buttons go
    tr.append(L.track("towelbtn", "scale", _pulse(*a["towelbtnBlinks"], big=1.15)))
    t, b = a["towelMovesIn"], a["btnsMOvesOut"]
    tr.append(L.track("towel", "position", [K(t[0], _xy(TOWEL_OFF), "backOut"), K(t[1], _xy(TOWEL_HOME)),
                                            K(b[0] - 1, _xy(TOWEL_HOME), "step"), K(b[0], _xy(TOWEL_GONE))]))
    tr.append(L.track("towelbtn", "position", _move([(b[0], TOWEL_BTN), (b[1], TOWEL_BTN_GONE)])))
    # the wax pot and its spatula come in from the left
    wb, br, s0m = a["waterBowlMovesIn"], a["brushMovesIn"], a["strip0MovesIn"]
    bo = a["bowlMovesOut"]
    tr.append(L.track("bowl", "position", [K(wb[0], _xy(BOWL_OFF), "backOut"), K(wb[1], _xy(BOWL)),
                                           K(bo[0], _xy(BOWL), "backIn"), K(bo[1], _xy(BOWL_OFF))]))
    tr.append(L.track("waxBrush", "position", [K(br[0], _xy(WAX_OFF), "backOut"), K(br[1], _xy(WAX_HOME)),
                                               K(s0m[0] - 1, _xy(WAX_HOME), "step"), K(s0m[0], _xy(WAX_GONE))]))
    # the strips: in beside the arms, then laid along them; off where the game pulls them
    for i, (mv, ap, off, wait, fore, rot, gone) in enumerate((
            (a["strip0MovesIn"], a["strip0Applied"], STRIP0_OFF, STRIP0_WAIT, LEFT_FORE, -RIGHT_WAX_ROT, STRIP0_GONE),
            (a["strip1MovesIn"], a["strip1Applied"], STRIP1_OFF, STRIP1_WAIT, RIGHT_FORE, RIGHT_WAX_ROT,
             STRIP1_GONE))):
        tr.append(L.track(f"strip{i}", "position", [
            K(mv[0], _xy(off), "backOut"), K(mv[1], _xy(wait)), K(ap[0], _xy(wait), "sineInOut"),
            K(ap[1], _xy(fore)), K(bo[0] - 1, _xy(fore), "step"), K(bo[0], _xy(gone))]))
        tr.append(L.track(f"strip{i}", "rotation", [K(ap[0], 0, "sineInOut"), K(ap[1], rot)]))
    # she slides over to make room for the groom
    g = a["girlMoves"]
    tr.append(L.track("girl", "position", _move([(g[0], GIRL), (g[1], GIRL_MOVED)], ease="backOut")))
    tr.append(L.track("cushion", "opacity", [K(g[0], 255), K(g[0] + 12, 0)]))
    tr.append(L.track("armsDown", "opacity", [K(g[0], 0), K(g[0] + 12, 255)]))
    # the trimmer button comes in where the towel button was
    mb = a["machineBtnMovesIn"]
    z, tm, tw, zo = a["screenZooms"], a["trimmerMovesIn"], a["trimmerWorks"], a["screenZoomsOut"]
    tr.append(L.track("machineBtn", "position", [K(mb[0], _xy(MACHINE_BTN_OFF), "backOut"), K(mb[1], _xy(MACHINE_BTN)),
                                                 K(z[0], _xy(MACHINE_BTN), "backIn"),
                                                 K(z[0] + 14, _xy(MACHINE_BTN_OFF))]))
    # the leg close-up and the trimmer running up and down both shins
    tr.append(L.track("popUp1Shadow", "opacity", [K(z[0], 0, "sineOut"), K(z[0] + 10, 150), K(zo[0], 150, "sineIn"),
                                                  K(zo[1], 0)]))
    tr.append(L.track("legZoom", "scale", [K(z[0], [0, 0], "backOut"), K(z[1], [1, 1]), K(zo[0], [1, 1], "backIn"),
                                           K(zo[1], [0, 0])]))
    head = 70                                     # the trimmer's head from its centre
    path = [(tm[0], MACHINE_OFF), (tm[1], MACHINE_REST), (tw[0], MACHINE_REST)]
    per = (tw[1] - tw[0] - 20) // 12
    for k in range(12):
        leg = k % 2
        x = ZOOM[0] + LEG_XS[leg]
        y = ZOOM[1] + 150 - (k // 2) * 52 - head
        path.append((tw[0] + 10 + per * k + per // 2, (x, y)))
    path += [(tw[1], MACHINE_REST), (zo[0], MACHINE_REST), (zo[1], MACHINE_OFF)]
    tr.append(L.track("machine", "position", _move(path)))
    for k in range(12):
        f = tw[0] + 10 + per * k + per // 2
        tr.append(L.track(f"hair{k}", "opacity", [K(f - 2, 255), K(f + 6, 0)]))
    anims = [L.anim(name, f, to) for name, (f, to) in sorted(A.items(), key=lambda kv: kv[1])]
    return L.timeline(anims, tr, fps=FPS, duration=max(to for _, to in A.values()) + 10)


def girl_skeleton_timeline():
    """Frames 200 to 350: she tilts her head one way and the other and breathes."""
    return L.timeline([L.anim("girlRelaxes", 200, 350)], [
        L.track("faceBone", "rotation", [K(200, 0, "sineInOut"), K(240, -4, "sineInOut"), K(300, 4, "sineInOut"),
                                         K(350, 0)]),
        L.track("centreBone", "scale", [K(200, [1, 1], "sineInOut"), K(275, [1.015, 1.015], "sineInOut"),
                                        K(350, [1, 1])]),
    ], fps=FPS, duration=350)


def bubble_timeline():
    """Frames 0 to 135: the bubble pops up, shakes and goes."""
    return L.timeline([L.anim("hurryUp", 0, 135)], [
        L.track("popUp1", "scale", [K(0, [0, 0], "backOut"), K(14, [1, 1]), K(118, [1, 1], "backIn"),
                                    K(134, [0, 0])]),
        L.track("hurryBubble", "rotation", [K(14, 0, "sineInOut")] +
                [K(14 + 8 * (k + 1), (-5 if k % 2 == 0 else 5), "sineInOut") for k in range(10)] + [K(104, 0)]),
    ], fps=FPS, duration=135)


def diary_layout():
    root = L.node("root", size=[640, 960], children=[
        L.sprite("diaryBook", DIARY_DIR + "diary.png", [320, 480]),
        L.sprite("spaPhoto", DIARY_DIR + "photo.png", [190, 490], scale=0, rotation=-5),
        L.sprite("cucumberSticker", DIARY_DIR + "cucumber.png", [430, 560], scale=0),
        L.sprite("towelSticker", DIARY_DIR + "towel.png", [520, 470], scale=0, rotation=8),
        L.sprite("brushSticker", DIARY_DIR + "brush.png", [420, 420], scale=0, rotation=-12),
        *[L.sprite(f"sparkle{k}", DIARY_DIR + "sparkle.png", list(p), scale=0)
          for k, p in enumerate(((110, 620), (300, 360), (380, 620), (560, 610)))],
        *[L.sprite(f"heart{k}", DIARY_DIR + "heart.png", list(p), scale=0)
          for k, p in enumerate(((290, 630), (540, 340)))],
    ])
    zero, one = [0, 0], [1, 1]
    tracks = [
        L.track("spaPhoto", "scale", [K(0, zero, "backOut"), K(24, one)]),
        L.track("cucumberSticker", "scale", [K(0, zero), K(30, zero, "backOut"), K(54, one)]),
        L.track("towelSticker", "scale", [K(0, zero), K(50, zero, "backOut"), K(72, one)]),
        L.track("brushSticker", "scale", [K(0, zero), K(70, zero, "backOut"), K(92, one)]),
        L.track("cucumberSticker", "rotation", [K(54, 0, "sineInOut"), K(90, 10, "sineInOut"), K(130, 0)]),
    ]
    for k in range(4):
        f = 100 + k * 16
        tracks.append(L.track(f"sparkle{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 14, one),
                                                       K(200 + k * 8, one, "sineIn"), K(236, zero)]))
        tracks.append(L.track(f"sparkle{k}", "rotation", [K(0, 0), K(f, 0), K(236, 180)]))
    for k in range(2):
        f = 80 + k * 30
        tracks.append(L.track(f"heart{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 16, one)]))
    return root, L.timeline([L.anim("spaDiary", 0, 240)], tracks)


# ---------------------------------------------------------------- checks
# what the game changes itself, node -> properties, so no spa timeline track may touch them
GAME_MOVES = {
    "scrubBrush": {"position", "rotation"}, "towel": {"scale", "rotation"}, "waxBrush": {"scale", "rotation"},
    "shower": {"scale"}, "strip0": {"scale", "picture"}, "strip1": {"scale", "picture"},
    "machine": {"rotation"}, "machineBtn": {"scale"}, "rightHand": {"rotation", "opacity"},
    "leftHand": {"opacity"}, "rightWax": {"rotation", "opacity"}, "leftWax": {"opacity"},
    "scrub": {"opacity"}, "faceDrops": {"opacity"}, "cucumber0": {"opacity"}, "cucumber1": {"opacity"},
    "boy": set(rc.PROPERTY_KEY), "popUp1": set(rc.PROPERTY_KEY),
}
TESTED = ("scrubBrush", "faceRect", "plate", "shower", "towelbtn", "towel", "waxBrush", "dummrRect1",
          "strip0", "strip1", "machineBtn", "machine")


def _check_main(root, tl):
    rc._check(root, tl, "root", MAIN)
    for t in tl["tracks"]:
        if t["property"] in GAME_MOVES.get(t["node"], ()):
            raise ValueError(f"{MAIN}: the spa timeline animates {t['node']}.{t['property']}, which the game changes")
        if t["node"] == "root":
            raise ValueError(f"{MAIN}: the spa timeline moves the root")
    kids = {c["name"] for c in root["children"]}
    for name in TESTED:
        if name not in kids:
            raise ValueError(f"{MAIN}: {name} must be a direct child of the root")
    if any(k in root for k in ("pos", "scale", "rotation")):
        raise ValueError(f"{MAIN}: the root must sit at the layer's origin")
    if not A["scurbBrushAnimation"][1] < SCRUB_HELD_FRAME < A["cucumberPlateAnimation"][0]:
        raise ValueError(f"{MAIN}: frame {SCRUB_HELD_FRAME} is not in the quiet stretch")
    fx, fy, fw, fh = FACE_RECT
    if not (fx <= HAND_ON_FACE[0] <= fx + fw and fy <= HAND_ON_FACE[1] <= fy + fh):
        raise ValueError(f"{MAIN}: the hint hand does not point at the face")
    ax, ay, aw, ah = ARMS_RECT
    if not (ax <= HAND_ON_ARMS[0] <= ax + aw and ay <= HAND_ON_ARMS[1] <= ay + ah):
        raise ValueError(f"{MAIN}: the hint hand does not point at the arms")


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
    sc = "scenes/" + D
    left_pic, left_anchor = arm(LEFT_SHOULDER, LEFT_ELBOW, LEFT_WRIST)
    right_pic, right_anchor = arm(RIGHT_SHOULDER, RIGHT_ELBOW, RIGHT_WRIST)
    ARMS["left"] = (LEFT_SHOULDER, left_anchor)
    ARMS["right"] = (RIGHT_SHOULDER, right_anchor)
    pictures = {
        "background.png": background(),
        "chair.png": spa_chair(),
        "table.png": table(),
        "cushion.png": cushion(),
        "robe.png": robe(),
        "armsDown.png": arms_down(),
        "headband.png": headband(),
        "girlHead.png": people.girl_head(),
        "girlLens.png": people.girl_lens(),
        "girlLids.png": people.girl_lids(),
        "scrub.png": scrub_mask(),
        "faceDrops.png": face_drops(),
        "cucumber.png": cucumber(),
        "armLeft.png": left_pic,
        "armRight.png": right_pic,
        "wax.png": wax_layer(),
        "strip.png": strip_picture(False),
        "scrubBrush.png": scrub_brush(),
        "brushGlow.png": glow(140, 170),
        "plate.png": plate(),
        "shower.png": shower(),
        "towelBtn.png": round_icon_button(_towel_icon),
        "machineBtn.png": round_icon_button(_trimmer_icon),
        "towel.png": towel(),
        "bowl.png": bowl(),
        "waxBrush.png": wax_brush(),
        "machine.png": trimmer(),
        "shade.png": shade_picture(),
        "legs.png": legs_close_up(),
        "hair.png": hair_tuft(),
        "hurryBubble.png": hurry_bubble(),
        "lampChain.png": lantern_chain(),
        "lantern.png": lantern(),
        "lampGlow.png": rc.lamp_glow(150),
        "boyHead.png": people.boy_head(),
        "boyLens.png": people.boy_lens(),
        "boyLids.png": people.boy_lids(),
        "boyBody.png": people.boy_standing_body(),
    }
    for k in range(3):
        pictures[f"water{k}.png"] = water(k)
    for name, surf in pictures.items():
        out.write_surface(sc + name, surf)
    out.write_surface("misc/strips.png", strip_picture(True))
    diary = {
        "diary.png": rc.diary_book(), "photo.png": diary_photo(), "sparkle.png": rc.sparkle_picture(),
        "cucumber.png": cucumber(22), "towel.png": _sticker(towel(), 0.6), "brush.png": _sticker(scrub_brush(), 0.7),
        "heart.png": rc._heart_sticker(),
    }
    for name, surf in diary.items():
        out.write_surface("scenes/" + DIARY_DIR + name, surf)

    root = main_layout()
    tl = main_timeline()
    _check_main(root, tl)
    L.write(out, MAIN, root, tl)
    t = girl_skeleton_timeline()
    rc._check(root, t, "girl", "girlSkeleton_3.csb")
    L.write(out, "Armatures/skeleton/girl/girlSkeleton_3.csb", None, t)
    t = bubble_timeline()
    rc._check(root, t, "popUp1", "hurryUp.csb")
    L.write(out, sc + "hurryUp.csb", None, t)
    droot, dtl = diary_layout()
    rc._check(droot, dtl, "root", "spaDiary.csb")
    L.write(out, "scenes/book3/spaDiary.csb", droot, dtl)

    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "strips.png", "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
