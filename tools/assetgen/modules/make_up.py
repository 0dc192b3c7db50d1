"""Level 6, the make-up: a dressing room with a big gold mirror and a little
pendant lamp; the bride in a close-up (head drawn 3.4 times larger, pearl
earrings, tiara, veil, off-shoulder bodice); her face parts the make-up is laid
on: "cheekShade", "eyeShades", "lips0".."lips3" and the eye "lens"; the picker
column with its arrows, four category buttons, three flying markers; for each of
the four categories twelve swatches (an eye, a blush compact, an eye-shadow pan,
a lipstick) and the twelve pictures they apply; every sound and voice line.

Sounds other activities play as well: "selection.mp3", "Camera.mp3",
"dress-up/selection.mp3" and "dress-up/speaking/2.mp3" come from other modules;
"dress-up/speaking/0, 1, 3.mp3" and "flower-decoration/drag-flower-to-basket.mp3"
are written here.

Points below are layer coordinates (design units, y up) unless said.
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, circle, ellipse, linear, mix, outlined,
                           radial, rgb, round_button, rounded_rect, set_color, shadow)
from assetlib.sound import Score

D = "makeUp/"                      # scenes/makeUp/...

# ------------------------------------------------------------ where things are
ZOOM = 3.4                         # the close-up's scale of the shared head
EYES_MID = (340.0, 544.0)          # between the pupils (the lens lands at (340.13, 544.06))
EYE_DX = 18 * ZOOM                 # half the distance between the eyes
WHITE = (people.GIRL_EYE_WHITE[0] * ZOOM, people.GIRL_EYE_WHITE[1] * ZOOM)
CHEEKS_AT = (339.91, 472.79)
SHADOW_AT = (339.33, 552.53)
SLOTS = ((52.7, 726.74), (52.7, 589.06), (52.7, 434.86), (52.7, 282.91))
GRID_AT = (52.7, 505.0)
GRID_SIZE = (100, 600)
TILE = (92, 124)

# ------------------------------------------------------------ the colours
IRISES = [rgb(c) for c in ("#7a4a2a", "#3f7fc4", "#3e9b6a", "#8a6bd1", "#c0883a", "#5a6e7f",
                           "#2fb3b0", "#b0427a", "#6b8f2e", "#9a5a3c", "#4a55b8", "#d0a83a")]
BLUSHES = [rgb(c) for c in ("#f48aa4", "#f79c7c", "#e86f8c", "#f2a0c0", "#ff8f7a", "#d97aa8",
                            "#f6b08a", "#ee6f7a", "#e9a0d0", "#fa8fb0", "#e48c6a", "#d66a96")]
SHADOWS = [rgb(c) for c in ("#b48ad8", "#7fb0e6", "#8fd0b0", "#e6a0c4", "#d8b068", "#9a7a6a",
                            "#70c8d0", "#c070a0", "#a0c070", "#e09070", "#8080d8", "#e0c060")]
LIPSTICKS = [rgb(c) for c in ("#d8405e", "#e8607a", "#b82a48", "#f08aa0", "#c8506e", "#e07050",
                              "#a02850", "#f0707a", "#c03880", "#e05a8a", "#d06a60", "#902040")]
NATURAL_LIPS = rgb("#e98f94")


def fill(ctx, path_fn, paint):
    """Fill a path with a colour or a gradient."""
    ctx.new_path()
    path_fn(ctx)
    if isinstance(paint, tuple):
        set_color(ctx, paint)
    else:
        ctx.set_source(paint)
    ctx.fill()


# ================================================================ the room
def background():
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: c.rectangle(0, 0, w, h), linear(0, 0, 0, h, [(0.0, rgb("#f6e3f2")), (1.0, rgb("#eec6dc"))]))
    # damask stripes
    for k in range(9):
        x = 20 + k * 76
        fill(ctx, lambda c, x=x: c.rectangle(x, 0, 30, h), alpha(P.WHITE, 0.22))
        for j in range(12):
            y = 40 + j * 82 + (k % 2) * 41
            fill(ctx, lambda c, x=x, y=y: _diamond(c, x + 15, y, 9, 14), alpha(P.ROSE, 0.12))
    # the mirror behind her
    cx, cy, rx, ry = 340, 960 - 600, 262, 330
    shadow(ctx, lambda c: ellipse(c, cx, cy, rx + 22, ry + 22), dy=6, color=alpha(P.PLUM, 0.25))
    fill(ctx, lambda c: ellipse(c, cx, cy, rx + 22, ry + 22),
         linear(0, cy - ry, 0, cy + ry, [(0.0, P.GOLD_LIGHT), (0.5, P.GOLD), (1.0, P.GOLD_DARK)]))
    fill(ctx, lambda c: ellipse(c, cx, cy, rx + 8, ry + 8), mix(P.GOLD_DARK, P.PLUM, 0.2))
    fill(ctx, lambda c: ellipse(c, cx, cy, rx, ry),
         radial(cx - 60, cy - 120, 20, ry * 1.1, [(0.0, rgb("#ffffff")), (0.6, rgb("#e8f1fb")), (1.0, rgb("#c9dcef"))]))
    for k in range(3):
        ctx.new_path()
        ctx.move_to(cx - 180 + k * 40, cy - 120 + k * 30)
        ctx.line_to(cx - 90 + k * 40, cy - 230 + k * 30)
        set_color(ctx, alpha(P.WHITE, 0.7 - k * 0.2))
        ctx.set_line_width(14 - k * 4)
        ctx.stroke()
    # little bulbs round the mirror
    for k in range(18):
        a = math.radians(k * 20)
        bx, by = cx + (rx + 15) * math.cos(a), cy + (ry + 15) * math.sin(a)
        fill(ctx, lambda c, bx=bx, by=by: circle(c, bx, by, 9), alpha(P.GOLD_LIGHT, 0.5))
        fill(ctx, lambda c, bx=bx, by=by: circle(c, bx, by, 5), rgb("#fffbe8"))
    return surf


def _diamond(c, x, y, rx, ry):
    c.move_to(x, y - ry)
    c.line_to(x + rx, y)
    c.line_to(x, y + ry)
    c.line_to(x - rx, y)
    c.close_path()


def vanity_table():
    """The table's edge in front of her, with a perfume bottle and a brush cup."""
    w, h = 640, 140
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, -10, 60, w + 20, 90, 10), dy=-4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, -10, 60, w + 20, 90, 10),
             linear(0, 60, 0, 140, [(0.0, rgb("#fff3f6")), (1.0, rgb("#e8b9c9"))]), outline=P.ROSE_DARK, width=3)
    fill(ctx, lambda c: c.rectangle(0, 70, w, 8), alpha(P.WHITE, 0.6))
    # perfume bottle
    outlined(ctx, lambda c: rounded_rect(c, 470, 8, 56, 62, 16),
             linear(470, 0, 526, 0, [(0.0, rgb("#f7c6e0")), (1.0, rgb("#d890c0"))]), outline=P.PLUM, width=2.5)
    outlined(ctx, lambda c: rounded_rect(c, 488, -2, 20, 14, 4), P.GOLD, outline=P.PLUM, width=2)
    fill(ctx, lambda c: ellipse(c, 486, 30, 6, 14), alpha(P.WHITE, 0.6))
    # brush cup with brushes
    for k, (dx, col) in enumerate(((-12, P.ROSE), (2, P.LILAC), (14, P.MINT))):
        ctx.save()
        ctx.translate(130 + dx, 50)
        ctx.rotate(math.radians(dx * 1.2))
        outlined(ctx, lambda c: rounded_rect(c, -3, -46, 6, 46, 3), rgb("#8a5a3a"), outline=P.PLUM, width=1.5)
        outlined(ctx, lambda c, col=col: ellipse(c, 0, -52, 7, 12), col, outline=P.PLUM, width=1.5)
        ctx.restore()
    outlined(ctx, lambda c: rounded_rect(c, 108, 26, 48, 46, 10), P.CREAM, outline=P.PLUM, width=2.5)
    fill(ctx, lambda c: c.rectangle(108, 40, 48, 8), alpha(P.ROSE, 0.5))
    return surf


def lamp_chain():
    surf, ctx = canvas(10, 44)
    for k in range(5):
        outlined(ctx, lambda c, k=k: ellipse(c, 5, 4 + k * 9, 3, 5), P.GOLD, outline=P.GOLD_DARK, width=1.5)
    return surf


def lamp_shade():
    """A small tulip of pink glass with a gold cap."""
    w, h = 80, 60
    surf, ctx = canvas(w, h)

    def bell(c):
        c.move_to(28, 8)
        c.curve_to(12, 20, 6, 40, 4, 54)
        c.curve_to(24, 60, 56, 60, 76, 54)
        c.curve_to(74, 40, 68, 20, 52, 8)
        c.close_path()
    shadow(ctx, bell, dy=3, color=alpha(P.PLUM, 0.2))
    outlined(ctx, bell, linear(0, 8, 0, 58, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK, width=2.5)
    outlined(ctx, lambda c: rounded_rect(c, 26, 0, 28, 12, 5), P.GOLD, outline=P.GOLD_DARK, width=2)
    fill(ctx, lambda c: ellipse(c, 26, 32, 5, 14), alpha(P.WHITE, 0.5))
    return surf


def lamp_glow():
    surf, ctx = canvas(160, 160)
    fill(ctx, lambda c: circle(c, 80, 80, 80), radial(80, 80, 0, 80, [(0.0, alpha(rgb("#fff4c8"), 0.85)),
                                                                      (1.0, alpha(rgb("#fff4c8"), 0.0))]))
    return surf


# ================================================================ the bride
def bust():
    """Neck, bare shoulders, an off-shoulder lace bodice and a pearl necklace.
    560 x 450, placed with its centre at (340, 265): the neck's top at y 490."""
    w, h = 560, 450
    surf, ctx = canvas(w, h)
    cx = 280
    # veil falling behind the shoulders
    fill(ctx, lambda c: (c.move_to(cx - 250, 0), c.curve_to(cx - 270, 200, cx - 230, 420, cx - 150, 450),
                         c.line_to(cx + 150, 450), c.curve_to(cx + 230, 420, cx + 270, 200, cx + 250, 0),
                         c.close_path()), alpha(P.WHITE, 0.45))
    fill(ctx, lambda c: rounded_rect(c, cx - 41, 0, 82, 230, 30), P.SKIN_SHADE)

    def shoulders(c):
        c.move_to(cx - 40, 170)
        c.curve_to(cx - 90, 215, cx - 200, 220, cx - 240, 280)
        c.curve_to(cx - 270, 330, cx - 275, 400, cx - 280, 450)
        c.line_to(cx + 280, 450)
        c.curve_to(cx + 275, 400, cx + 270, 330, cx + 240, 280)
        c.curve_to(cx + 200, 220, cx + 90, 215, cx + 40, 170)
        c.close_path()
    outlined(ctx, shoulders, linear(0, 170, 0, 450, [(0.0, P.SKIN), (1.0, mix(P.SKIN, P.SKIN_SHADE, 0.5))]),
             outline=people.LINE, width=2.5)

    def bodice(c):
        c.move_to(cx - 270, 330)
        c.curve_to(cx - 180, 300, cx - 90, 310, cx - 40, 345)
        c.curve_to(cx - 20, 360, cx - 8, 350, cx, 340)
        c.curve_to(cx + 8, 350, cx + 20, 360, cx + 40, 345)
        c.curve_to(cx + 90, 310, cx + 180, 300, cx + 270, 330)
        c.line_to(cx + 282, 452)
        c.line_to(cx - 282, 452)
        c.close_path()
    shadow(ctx, bodice, dy=-3, color=alpha(P.PLUM, 0.15))
    outlined(ctx, bodice, linear(0, 300, 0, 450, [(0.0, P.WHITE), (1.0, rgb("#f3e6ee"))]),
             outline=mix(P.ROSE_DARK, P.PLUM, 0.4), width=2.5)
    # lace scallops along the neckline
    for k in range(22):
        t = k / 21
        x = cx - 262 + t * 524
        y = 330 - 22 * math.sin(math.pi * t) + (14 if abs(x - cx) < 40 else 0)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y + 6, 7), alpha(rgb("#f7e8f0"), 0.95))
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y + 6, 2.2), alpha(P.ROSE_LIGHT, 0.9))
    # pearls
    for k in range(17):
        a = math.radians(200 + k * 8.75)
        px, py = cx + 86 * math.cos(a) * -1, 200 - 70 * math.sin(a)
        fill(ctx, lambda c, px=px, py=py: circle(c, px, py, 7.5), alpha(P.PLUM, 0.25))
        fill(ctx, lambda c, px=px, py=py: circle(c, px, py, 6.5),
             radial(px - 2, py - 2, 0.5, 7, [(0.0, P.WHITE), (1.0, rgb("#e9dfe6"))]))
    return surf


def head():
    return people.girl_head(k=ZOOM, mouth=False, blush=False)


def tiara():
    w, h = 200, 70
    surf, ctx = canvas(w, h)
    pts = []
    for k in range(9):
        x = 10 + k * 22.5
        y = 55 - (38 if k == 4 else 24 if k % 2 == 0 else 12) + abs(k - 4) * 2
        pts.append((x, y))
    ctx.new_path()
    ctx.move_to(4, 62)
    for (x, y) in pts:
        ctx.line_to(x, y)
    ctx.line_to(196, 62)
    ctx.curve_to(140, 52, 60, 52, 4, 62)
    ctx.close_path()
    set_color(ctx, mix(P.GOLD_DARK, P.PLUM, 0.3))
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 15, 0, 62, [(0.0, rgb("#fff6d6")), (1.0, P.GOLD)]))
    ctx.fill()
    for i, (x, y) in enumerate(pts):
        if i % 2 == 0:
            col = P.ROSE if i == 4 else rgb("#bfe6ff")
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y + 4, 6 if i == 4 else 4.5), col)
            fill(ctx, lambda c, x=x, y=y: circle(c, x - 1.5, y + 2.5, 1.6), P.WHITE)
    return surf


def earring():
    """A gold stud with a pearl drop; the stud at the top centre."""
    w, h = 34, 60
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: circle(c, 17, 8, 6), P.GOLD, outline=P.GOLD_DARK, width=2)
    ctx.new_path()
    ctx.move_to(17, 14)
    ctx.line_to(17, 26)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()

    def drop(c):
        c.move_to(17, 24)
        c.curve_to(30, 36, 30, 56, 17, 56)
        c.curve_to(4, 56, 4, 36, 17, 24)
        c.close_path()
    outlined(ctx, drop, radial(13, 38, 1, 18, [(0.0, P.WHITE), (1.0, rgb("#e6d9e4"))]),
             outline=mix(P.PLUM, P.WHITE, 0.4), width=1.8)
    fill(ctx, lambda c: circle(c, 13, 38, 3), alpha(P.WHITE, 0.9))
    return surf


def _eye_centres(w, h, dy=0.0):
    return ((w / 2 - EYE_DX, h / 2 + dy), (w / 2 + EYE_DX, h / 2 + dy))


def lashes():
    """Thick upper lash lines with three lashes each and soft brows, centred
    between the eyes."""
    w, h = 300, 240
    surf, ctx = canvas(w, h)
    rx, ry = WHITE
    for sx, (x, y) in zip((-1, 1), _eye_centres(w, h)):
        ctx.new_path()
        ctx.arc(x, y + ry * 0.1, rx + 4, math.radians(195), math.radians(345))
        set_color(ctx, rgb("#2a1714"))
        ctx.set_line_width(8)
        ctx.stroke()
        for k in range(3):
            a = math.radians((200, 215, 232)[k] if sx < 0 else (340, 325, 308)[k])
            ax, ay = x + (rx + 4) * math.cos(a), y + ry * 0.1 + (rx + 4) * math.sin(a)
            ctx.new_path()
            ctx.move_to(ax, ay)
            ctx.line_to(ax + sx * (12 - k * 2), ay - 12 + k * 2)
            ctx.set_line_width(4.5)
            ctx.stroke()
        # brow
        ctx.new_path()
        ctx.move_to(x - sx * 34, y - ry - 22)
        ctx.curve_to(x - sx * 10, y - ry - 42, x + sx * 22, y - ry - 40, x + sx * 42, y - ry - 20)
        set_color(ctx, mix(people.HAIR_GIRL, P.PLUM, 0.3))
        ctx.set_line_width(9)
        ctx.stroke()
    return surf


def closed_eyes():
    """Lids closed over the whites for a blink, centred like the lashes."""
    w, h = 300, 240
    surf, ctx = canvas(w, h)
    rx, ry = WHITE
    for (x, y) in _eye_centres(w, h):
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, rx + 6, ry + 6), P.SKIN)
        ctx.new_path()
        ctx.arc(x, y - 4, rx + 2, math.radians(20), math.radians(160))
        set_color(ctx, rgb("#2a1714"))
        ctx.set_line_width(7)
        ctx.stroke()
    return surf


def lens_picture(iris):
    """Both irises on one picture, centred between the eyes (the node that moves)."""
    return people.lens(((0, 0), (2 * EYE_DX, 0)), 7.0 * ZOOM, iris)


def eye_shadow(color):
    """Colour on both upper lids, fading upwards; centred 8.5 units above the eyes'
    middle, where "eyeShades" sits."""
    w, h = 300, 150
    surf, ctx = canvas(w, h)
    dy = SHADOW_AT[1] - EYES_MID[1]          # the eyes are below the picture's centre (y down: +)
    rx, ry = WHITE
    for (x, y) in _eye_centres(w, h, dy):
        ctx.save()
        ctx.new_path()
        ellipse(ctx, x, y - ry * 0.62, rx + 16, ry * 0.8)
        ctx.clip()
        ctx.new_path()
        ctx.rectangle(0, 0, w, h)
        ctx.new_sub_path()
        ellipse(ctx, x, y, rx + 2, ry + 2)
        ctx.set_fill_rule(1)                  # even-odd: the lid around the eye white
        ctx.set_source(radial(x, y, rx * 0.8, ry + 26, [(0.0, alpha(color, 0.95)), (0.5, alpha(color, 0.7)),
                                                        (1.0, alpha(color, 0.0))]))
        ctx.fill()
        ctx.restore()
        for k in range(5):
            sx, sy = x - 26 + k * 13, y - ry - 6 - (k % 2) * 8
            fill(ctx, lambda c, sx=sx, sy=sy: circle(c, sx, sy, 1.8), alpha(P.WHITE, 0.8))
    return surf


def cheeks(color):
    """Two soft blush spots under the eyes, centred where "cheekShade" sits."""
    w, h = 320, 100
    surf, ctx = canvas(w, h)
    cy = h / 2 - (476 - CHEEKS_AT[1])
    for x in (w / 2 - EYE_DX - 22, w / 2 + EYE_DX + 22):
        ctx.save()
        ctx.translate(x, cy)
        ctx.scale(1.0, 0.62)
        fill(ctx, lambda c: circle(c, 0, 0, 44), radial(0, 0, 0, 44, [(0.0, alpha(color, 0.7)),
                                                                     (0.6, alpha(color, 0.45)),
                                                                     (1.0, alpha(color, 0.0))]))
        ctx.restore()
        fill(ctx, lambda c, x=x: ellipse(c, x - 10, cy - 6, 8, 4), alpha(P.WHITE, 0.35))
    return surf


# ---------------------------------------------------------------- lips
LIPS_W, LIPS_H = 150, 90


def _lip_shape(c, part, w=LIPS_W, h=LIPS_H):
    cx, cy = w / 2, h / 2
    if part == 0:        # closed smile, upper lip
        c.move_to(cx - 40, cy + 2)
        c.curve_to(cx - 28, cy - 14, cx - 14, cy - 18, cx, cy - 10)
        c.curve_to(cx + 14, cy - 18, cx + 28, cy - 14, cx + 40, cy + 2)
        c.curve_to(cx + 20, cy + 4, cx - 20, cy + 4, cx - 40, cy + 2)
    elif part == 1:      # closed smile, lower lip
        c.move_to(cx - 40, cy + 2)
        c.curve_to(cx - 20, cy + 5, cx + 20, cy + 5, cx + 40, cy + 2)
        c.curve_to(cx + 28, cy + 26, cx - 28, cy + 26, cx - 40, cy + 2)
    elif part == 2:      # wide smile, upper lip
        c.move_to(cx - 50, cy - 2)
        c.curve_to(cx - 34, cy - 18, cx - 14, cy - 20, cx, cy - 13)
        c.curve_to(cx + 14, cy - 20, cx + 34, cy - 18, cx + 50, cy - 2)
        c.curve_to(cx + 30, cy - 6, cx - 30, cy - 6, cx - 50, cy - 2)
    else:                # wide smile, lower lip around the open mouth
        c.move_to(cx - 50, cy - 2)
        c.curve_to(cx - 30, cy + 36, cx + 30, cy + 36, cx + 50, cy - 2)
        c.curve_to(cx + 30, cy + 24, cx - 30, cy + 24, cx - 50, cy - 2)
    c.close_path()


def lip_picture(part, color, glossy=True):
    """One of the four lip parts in `color`, all centred on the mouth point."""
    surf, ctx = canvas(LIPS_W, LIPS_H)
    cx, cy = LIPS_W / 2, LIPS_H / 2
    if part == 3:        # the open mouth with a row of teeth
        def mouth(c):
            c.move_to(cx - 46, cy - 3)
            c.curve_to(cx - 30, cy - 7, cx + 30, cy - 7, cx + 46, cy - 3)
            c.curve_to(cx + 28, cy + 26, cx - 28, cy + 26, cx - 46, cy - 3)
            c.close_path()
        fill(ctx, mouth, mix(P.ROSE_DARK, P.PLUM, 0.5))
        fill(ctx, lambda c: rounded_rect(c, cx - 32, cy - 6, 64, 11, 5), P.WHITE)
        fill(ctx, lambda c: ellipse(c, cx, cy + 15, 16, 6), P.ROSE)
    outlined(ctx, lambda c: _lip_shape(c, part), linear(0, cy - 20, 0, cy + 26,
                                                        [(0.0, mix(color, P.WHITE, 0.12)),
                                                         (1.0, mix(color, P.PLUM, 0.18))]),
             outline=mix(color, P.PLUM, 0.5), width=2.0)
    if glossy and part in (1, 3):
        fill(ctx, lambda c: ellipse(c, cx - 8, cy + (14 if part == 1 else 22), 10, 3.5), alpha(P.WHITE, 0.55))
    if glossy and part in (0, 2):
        fill(ctx, lambda c: ellipse(c, cx - 16, cy - (9 if part == 0 else 12), 6, 2.5), alpha(P.WHITE, 0.45))
    return surf


# ================================================================ swatches
def _tile(draw_item, accent):
    """A swatch: the item on a white card with a coloured edge."""
    w, h = TILE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 16), dy=3, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 16),
             linear(0, 0, 0, h, [(0.0, P.WHITE), (1.0, rgb("#fff0f5"))]), outline=accent, width=3)
    draw_item(ctx, w / 2, h / 2)
    return surf


def draw_eye(ctx, cx, cy, iris, s=1.0):
    """An almond eye with lashes and an iris of `iris`."""
    def almond(c):
        c.move_to(cx - 30 * s, cy)
        c.curve_to(cx - 14 * s, cy - 22 * s, cx + 14 * s, cy - 22 * s, cx + 30 * s, cy)
        c.curve_to(cx + 14 * s, cy + 18 * s, cx - 14 * s, cy + 18 * s, cx - 30 * s, cy)
        c.close_path()
    outlined(ctx, almond, P.WHITE, outline=rgb("#2a1714"), width=3 * s)
    ctx.save()
    ctx.new_path()
    almond(ctx)
    ctx.clip()
    fill(ctx, lambda c: circle(c, cx, cy - 1 * s, 14 * s), iris)
    fill(ctx, lambda c: circle(c, cx, cy - 1 * s, 14 * s), radial(cx, cy, 2 * s, 14 * s,
                                                                  [(0.0, alpha(P.WHITE, 0.0)),
                                                                   (1.0, alpha(P.BLACK, 0.25))]))
    fill(ctx, lambda c: circle(c, cx, cy - 1 * s, 6 * s), rgb("#1b1010"))
    fill(ctx, lambda c: circle(c, cx - 5 * s, cy - 6 * s, 3.5 * s), alpha(P.WHITE, 0.95))
    ctx.restore()
    for k in range(4):
        x = cx - 18 * s + k * 12 * s
        ctx.new_path()
        ctx.move_to(x, cy - 16 * s + abs(k - 1.5) * 3 * s)
        ctx.line_to(x + (k - 1.5) * 3 * s, cy - 25 * s + abs(k - 1.5) * 3 * s)
        set_color(ctx, rgb("#2a1714"))
        ctx.set_line_width(2.6 * s)
        ctx.stroke()


def draw_compact(ctx, cx, cy, color, s=1.0):
    """An open blush compact: a gold case with a mirror lid and a domed powder pan."""
    outlined(ctx, lambda c: ellipse(c, cx, cy - 22 * s, 30 * s, 16 * s),
             linear(0, cy - 38 * s, 0, cy - 6 * s, [(0.0, rgb("#e6f0fb")), (1.0, rgb("#b9cde3"))]),
             outline=P.GOLD_DARK, width=4 * s)
    outlined(ctx, lambda c: circle(c, cx, cy + 12 * s, 30 * s), P.GOLD, outline=P.GOLD_DARK, width=2.5 * s)
    fill(ctx, lambda c: circle(c, cx, cy + 12 * s, 23 * s),
         radial(cx - 6 * s, cy + 6 * s, 2 * s, 24 * s, [(0.0, mix(color, P.WHITE, 0.35)), (1.0, color)]))
    for k in range(3):
        fill(ctx, lambda c, k=k: circle(c, cx - 8 * s + k * 8 * s, cy + 8 * s + (k % 2) * 7 * s, 1.6 * s),
             alpha(P.WHITE, 0.8))


def draw_shadow_pan(ctx, cx, cy, color, s=1.0):
    """A square eye-shadow pan with a sponge applicator."""
    outlined(ctx, lambda c: rounded_rect(c, cx - 28 * s, cy - 24 * s, 56 * s, 48 * s, 8 * s),
             rgb("#3a2b38"), outline=P.PLUM, width=2.5 * s)
    fill(ctx, lambda c: rounded_rect(c, cx - 22 * s, cy - 18 * s, 44 * s, 36 * s, 6 * s),
         linear(cx - 22 * s, 0, cx + 22 * s, 0, [(0.0, mix(color, P.WHITE, 0.35)), (1.0, color)]))
    fill(ctx, lambda c: ellipse(c, cx - 8 * s, cy - 8 * s, 9 * s, 4 * s), alpha(P.WHITE, 0.5))
    ctx.save()
    ctx.translate(cx + 18 * s, cy + 26 * s)
    ctx.rotate(math.radians(-35))
    outlined(ctx, lambda c: rounded_rect(c, -3 * s, -4 * s, 6 * s, 30 * s, 3 * s), P.LILAC_DARK,
             outline=P.PLUM, width=1.5 * s)
    outlined(ctx, lambda c: ellipse(c, 0, -8 * s, 5 * s, 8 * s), mix(color, P.PLUM, 0.15),
             outline=P.PLUM, width=1.5 * s)
    ctx.restore()


def draw_lipstick(ctx, cx, cy, color, s=1.0):
    """A lipstick: the slanted bullet in `color` over a gold and plum case."""
    def bullet(c):
        c.move_to(cx - 11 * s, cy - 6 * s)
        c.line_to(cx - 11 * s, cy - 30 * s)
        c.curve_to(cx - 6 * s, cy - 38 * s, cx + 6 * s, cy - 44 * s, cx + 11 * s, cy - 42 * s)
        c.line_to(cx + 11 * s, cy - 6 * s)
        c.close_path()
    outlined(ctx, bullet, linear(cx - 11 * s, 0, cx + 11 * s, 0, [(0.0, mix(color, P.WHITE, 0.25)),
                                                                 (1.0, mix(color, P.PLUM, 0.2))]),
             outline=mix(color, P.PLUM, 0.55), width=2 * s)
    fill(ctx, lambda c: rounded_rect(c, cx - 7 * s, cy - 30 * s, 4 * s, 20 * s, 2 * s), alpha(P.WHITE, 0.45))
    outlined(ctx, lambda c: rounded_rect(c, cx - 15 * s, cy - 8 * s, 30 * s, 16 * s, 3 * s),
             linear(0, cy - 8 * s, 0, cy + 8 * s, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD_DARK)]),
             outline=P.GOLD_DARK, width=2 * s)
    outlined(ctx, lambda c: rounded_rect(c, cx - 17 * s, cy + 8 * s, 34 * s, 36 * s, 5 * s),
             linear(cx - 17 * s, 0, cx + 17 * s, 0, [(0.0, rgb("#7a3a62")), (1.0, rgb("#4a1e3c"))]),
             outline=P.PLUM, width=2 * s)
    fill(ctx, lambda c: rounded_rect(c, cx - 12 * s, cy + 12 * s, 5 * s, 28 * s, 2.5 * s), alpha(P.WHITE, 0.3))


CATEGORIES = (
    # folder, grid folder, colours, accent, draw
    ("eye", "gridLens", IRISES, P.LILAC_DARK, draw_eye),
    ("cheeks", "gridCheeks", BLUSHES, P.ROSE_DARK, draw_compact),
    ("eyeMakeup", "gridEyeShades", SHADOWS, P.MINT_DARK, draw_shadow_pan),
    ("lips", "gridLips", LIPSTICKS, P.ROSE_DARK, draw_lipstick),
)


def category_button(i):
    """A round button with its category's item as the icon (the icon is a child
    of the button so that only it wiggles)."""
    size = 110
    surf, ctx = canvas(size, size)
    round_button(ctx, size / 2, size / 2 - 2, size * 0.44, ("lilac", "rose", "mint", "gold")[i])
    return surf


def category_icon(i):
    surf, ctx = canvas(90, 90)
    folder, grid, colours, accent, draw_item = CATEGORIES[i]
    draw_item(ctx, 45, 45 + (6 if i == 3 else 0), colours[(1, 0, 0, 0)[i]], 0.95 if i != 0 else 1.05)
    return surf


def grid_panel():
    """The picker column: a lace-edged cream strip with four soft wells."""
    w, h = GRID_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 6, 24), dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 6, 24),
             linear(0, 0, 0, h, [(0.0, P.WHITE), (1.0, rgb("#ffe9f0"))]), outline=P.ROSE_DARK, width=3)
    for k in range(28):
        fill(ctx, lambda c, k=k: circle(c, 10, 16 + k * 21, 3.5), alpha(P.ROSE_LIGHT, 0.9))
        fill(ctx, lambda c, k=k: circle(c, w - 10, 16 + k * 21, 3.5), alpha(P.ROSE_LIGHT, 0.9))
    for (x, y) in SLOTS:
        py = GRID_AT[1] + h / 2 - y
        fill(ctx, lambda c, py=py: rounded_rect(c, w / 2 - TILE[0] / 2, py - TILE[1] / 2, TILE[0], TILE[1], 18),
             alpha(P.ROSE_LIGHT, 0.45))
    return surf


def arrow_button(up):
    size = 64
    surf, ctx = canvas(size, size)
    cx, cy, r = size / 2, size / 2 - 2, size * 0.44
    round_button(ctx, cx, cy, r, "gold")
    d = -1 if up else 1
    ctx.new_path()
    ctx.move_to(cx - 12, cy - d * 5)
    ctx.line_to(cx, cy + d * 8)
    ctx.line_to(cx + 12, cy - d * 5)
    set_color(ctx, P.PLUM)
    ctx.set_line_width(11)
    ctx.stroke_preserve()
    set_color(ctx, P.CREAM)
    ctx.set_line_width(6.5)
    ctx.stroke()
    return surf


# ================================================================ sounds
# file -> the line the bride says


def makeup_selection(work):
    """A soft powder-puff tap with a bright tick: turning the picker's page."""
    puff = sound.noise(work, 0.08, "pinknoise", ["lowpass", "1800", "fade", "q", "0.005", "0.08", "0.06"])
    s = Score().wav(0.0, puff, 0.6).note(0.02, "musicbox", "C7", 0.15, 0.35)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["reverb", "15", "50", "30", "gain", "-n", "-1"])


def swoosh(work):
    """A quick rising swoosh: a swatch flies off to the face."""
    air = sound.noise(work, 0.35, "pinknoise", ["bandpass", "2200", "0.8q", "fade", "q", "0.12", "0.35", "0.18"])
    rise = sound.sweep(work, 0.3, 500, 1600, effects=["fade", "q", "0.1", "0.3", "0.15"])
    s = Score().wav(0.0, air, 0.8).wav(0.02, rise, 0.15).note(0.28, "bell", "E7", 0.4, 0.25)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-1"])


EFFECTS = {
    "sounds/makeup/selection.mp3": makeup_selection,
    "sounds/flower-decoration/drag-flower-to-basket.mp3": swoosh,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "makeup/speaking/start.mp3", "sounds/selection.mp3", "selection.mp3", "Camera.mp3",
    "dress-up/selection.mp3", "makeup/selection.mp3", "flower-decoration/drag-flower-to-basket.mp3",
    *[f"dress-up/speaking/{i}.mp3" for i in range(4)], *[f"makeup/speaking/{i}.mp3" for i in range(4)],
]
GAME_LAYOUTS = ["makeUp/makeUp.csb", "mainPage/lampAnim.csb", "skeleton/girl/girlSkeleton_2.csb",
                *[f"makeUp/btn{i}Animation.csb" for i in range(4)]]


# ================================================================ build
def build(out):



    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))

    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "explosion.plist", "particles/tinyExp.plist",
                "home.png", "next_btn.png", "capture.png", "hand-XS.png", "black.png")
