"""Level 10, the wedding: the garden ceremony under a flower arch (layout
"Marriage/marriage.csb" and its main timeline), the bride in white with her veil
(skeleton "skeleton/girl/girlSkeleton_6.csb", also the bride at the party) and the
groom (the shared "skeleton/boy/boySkeleton.csb"), the ring close-up with the two
hands and ring boxes, the register with the pen and two signatures, the two popups
("pop/happiestday.csb", "pop/letsCelebrate.csb"), the party hall with the sofa,
two guests with their mouths and blinking eyes, four dishes, and every sound and
voice line of the level.
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear,
                           mix, outlined, polygon, radial, rgb, rounded_rect, set_color, shadow, star)
from assetlib.sound import Score
import modules

D = "Marriage/"


ZOOM_SIZE = 460
HAND_SIZE = (150, 300)

CARD = (320, 540)
SIG_START = ((200, 500), (200, 436))     # the two signatures' left ends, both well inside the paper
SIG_BASELINE = 10                        # a signature line lies this far below its signature's middle
SIG_LEN = 240
SIG_H = 60
REGISTER = (420, 340)


# ================================================================ pictures
GREEN = rgb("#9ad28a")
GREEN_DARK = rgb("#5f9e56")
SKY = rgb("#bfe6ff")
CARPET = rgb("#d9486e")
GOWN = rgb("#fffdf8")
GOWN_SHADE = rgb("#ecdfe8")
VEIL = (1.0, 1.0, 1.0, 0.55)
PARTY_WALL = rgb("#fbe3ec")


def _rose(ctx, x, y, r, color=P.ROSE, dark=P.ROSE_DARK):
    fill(ctx, lambda c: circle(c, x, y, r + 1.5), alpha(mix(dark, P.PLUM, 0.4), 0.9))
    fill(ctx, lambda c: circle(c, x, y, r), color)
    for k, rr in enumerate((0.7, 0.4)):
        ctx.new_path()
        ctx.arc(x, y, r * rr, math.radians(30 + k * 70), math.radians(300 + k * 70))
        set_color(ctx, dark)
        ctx.set_line_width(max(1.2, r * 0.16))
        ctx.stroke()


def _leaf(ctx, x, y, a, s=9):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(a)
    fill(ctx, lambda c: ellipse(c, 0, 0, s, s * 0.45), GREEN_DARK)
    ctx.restore()


def ceremony_bg():
    """The garden: sky, hedges, a white flower arch, rows of chairs and the aisle."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, 560)
    ctx.set_source(linear(0, 0, 0, 560, [(0.0, SKY), (1.0, rgb("#fdf1f4"))]))
    ctx.fill()
    for cx, cy, r in ((90, 120, 34), (130, 110, 40), (170, 124, 30), (480, 80, 28), (515, 70, 36), (550, 84, 26)):
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), alpha(P.WHITE, 0.9))
    # hedges
    for i in range(12):
        x = i * 60 - 10
        fill(ctx, lambda c, x=x: circle(c, x, 520, 52), GREEN_DARK)
        fill(ctx, lambda c, x=x: circle(c, x + 6, 512, 44), GREEN)
    ctx.rectangle(0, 540, w, h - 540)
    ctx.set_source(linear(0, 540, 0, h, [(0.0, GREEN), (1.0, rgb("#c9ebb6"))]))
    ctx.fill()
    # the aisle carpet, wider towards us
    fill(ctx, lambda c: polygon(c, [(290, 560), (350, 560), (470, h), (170, h)]), CARPET)
    fill(ctx, lambda c: polygon(c, [(300, 560), (340, 560), (430, h), (210, h)]), mix(CARPET, P.ROSE, 0.4))
    for k in range(9):
        y = 590 + k * 42
        t = (y - 560) / 400.0
        for sx in (-1, 1):
            fill(ctx, lambda c, y=y, t=t, sx=sx: circle(c, 320 + sx * (36 + 110 * t), y, 4 + 3 * t), P.ROSE_LIGHT)
    # chairs on both sides of the aisle
    for row in range(4):
        y = 600 + row * 90
        s = 0.7 + row * 0.15
        for sx in (-1, 1):
            for k in range(2):
                x = 320 + sx * (120 + 40 * row + k * 110 * s)
                outlined(ctx, lambda c, x=x, y=y, s=s: rounded_rect(c, x - 28 * s, y - 40 * s, 56 * s, 50 * s, 8 * s),
                         P.CREAM, outline=mix(P.GOLD_DARK, P.PLUM, 0.3), width=2)
                fill(ctx, lambda c, x=x, y=y, s=s: rounded_rect(c, x - 30 * s, y + 6 * s, 60 * s, 14 * s, 5 * s),
                     P.GOLD_LIGHT)
                fill(ctx, lambda c, x=x, y=y, s=s: heart(c, x, y - 18 * s, 8 * s), P.ROSE_LIGHT)
    # the arch
    cx, base, top, half = 320, 560, 150, 190
    for width, color in ((34, mix(P.CREAM_DARK, P.PLUM, 0.2)), (26, P.WHITE)):
        ctx.new_path()
        ctx.move_to(cx - half, base)
        ctx.line_to(cx - half, top + half)
        ctx.arc(cx, top + half, half, math.pi, 2 * math.pi)
        ctx.line_to(cx + half, base)
        set_color(ctx, color)
        ctx.set_line_width(width)
        ctx.stroke()
    for k in range(26):
        a = math.pi + k * math.pi / 25
        x, y = cx + half * math.cos(a), top + half + half * math.sin(a)
        _leaf(ctx, x + 10 * math.cos(a * 3), y + 8, a * 2, 10)
        _rose(ctx, x, y, 10 if k % 2 else 13, P.ROSE if k % 3 else P.ROSE_LIGHT)
    for sx in (-1, 1):
        for k in range(6):
            y = top + half + 30 + k * 34
            _leaf(ctx, cx + sx * half + 12, y + 10, 0.6, 9)
            _rose(ctx, cx + sx * half, y, 10, P.ROSE_LIGHT if k % 2 else P.ROSE)
    # bunting of hearts hanging in the arch
    for k in range(7):
        x = cx - 150 + k * 50
        y = top + 90 + 30 * math.sin(k / 6.0 * math.pi)
        fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 10), P.ROSE if k % 2 else P.GOLD)
    return surf


def bride_body():
    """A white gown with a big skirt, a sweetheart bodice and a bouquet; 220 x 330:
    neck at (110, 0..24)."""
    w, h = 220, 330
    surf, ctx = canvas(w, h)
    cx = w / 2
    fill(ctx, lambda c: rounded_rect(c, cx - 11, 0, 22, 30, 8), P.SKIN)

    def skirt(c):
        c.new_sub_path()
        c.move_to(cx - 34, 110)
        c.curve_to(cx - 60, 180, cx - 100, 260, cx - 106, 322)
        c.curve_to(cx - 40, 332, cx + 40, 332, cx + 106, 322)
        c.curve_to(cx + 100, 260, cx + 60, 180, cx + 34, 110)
        c.close_path()
    shadow(ctx, skirt, dy=4, color=alpha(P.PLUM, 0.18))
    outlined(ctx, skirt, linear(0, 110, 0, 330, [(0.0, GOWN), (1.0, GOWN_SHADE)]),
             outline=mix(GOWN_SHADE, P.PLUM, 0.4), width=2)
    for k in range(5):
        x = cx - 60 + k * 30
        ctx.new_path()
        ctx.move_to(cx + (x - cx) * 0.3, 130)
        ctx.curve_to(x, 200, x * 1.0, 260, cx + (x - cx) * 1.6, 318)
        set_color(ctx, alpha(GOWN_SHADE, 0.9))
        ctx.set_line_width(2)
        ctx.stroke()

    def bodice(c):
        c.new_sub_path()
        c.move_to(cx - 36, 36)
        c.curve_to(cx - 20, 28, cx - 8, 34, cx, 42)
        c.curve_to(cx + 8, 34, cx + 20, 28, cx + 36, 36)
        c.line_to(cx + 32, 116)
        c.line_to(cx - 32, 116)
        c.close_path()
    fill(ctx, lambda c: rounded_rect(c, cx - 40, 18, 80, 30, 14), P.SKIN)
    outlined(ctx, bodice, GOWN, outline=mix(GOWN_SHADE, P.PLUM, 0.4), width=2)
    fill(ctx, lambda c: rounded_rect(c, cx - 34, 104, 68, 12, 6), P.ROSE_LIGHT)
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: capsule(c, cx + sx * 42, 30, cx + sx * 30, 140, 9), P.SKIN,
                 outline=P.SKIN_LINE, width=1.4)
    # bouquet held in front
    for dx, dy, col in ((-14, 150, P.ROSE), (10, 146, P.ROSE_LIGHT), (0, 162, P.GOLD_LIGHT), (-22, 168, P.WHITE),
                        (18, 166, P.ROSE)):
        _leaf(ctx, cx + dx * 1.4, 172, dx / 10.0, 10)
        _rose(ctx, cx + dx, dy, 12, col)
    fill(ctx, lambda c: polygon(c, [(cx - 10, 176), (cx + 10, 176), (cx + 4, 206), (cx - 4, 206)]), P.MINT_DARK)
    return surf


def veil():
    w, h = 190, 300
    surf, ctx = canvas(w, h)

    def shape(c):
        c.new_sub_path()
        c.move_to(w / 2 - 30, 10)
        c.curve_to(w / 2 - 90, 60, w / 2 - 95, 200, w / 2 - 90, h - 6)
        c.line_to(w / 2 + 90, h - 6)
        c.curve_to(w / 2 + 95, 200, w / 2 + 90, 60, w / 2 + 30, 10)
        c.close_path()
    outlined(ctx, shape, VEIL, outline=alpha(GOWN_SHADE, 0.8), width=1.5)
    return surf


def tiara():
    w, h = 80, 30
    surf, ctx = canvas(w, h)
    for k in range(5):
        x = 10 + k * 15
        fill(ctx, lambda c, x=x, k=k: star(c, x, 14 if k != 2 else 10, 7 if k != 2 else 10), P.GOLD)
    fill(ctx, lambda c: rounded_rect(c, 4, 18, 72, 6, 3), P.GOLD_DARK)
    return surf


def bow_tie():
    w, h = 50, 24
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: polygon(c, [(4, 2), (25, 12), (4, 22)]), P.ROSE_DARK)
    fill(ctx, lambda c: polygon(c, [(46, 2), (25, 12), (46, 22)]), P.ROSE_DARK)
    fill(ctx, lambda c: circle(c, 25, 12, 5), P.ROSE)
    return surf


def guest_body(color, light):
    """A party dress, 170 x 220: neck at (85, 0..22)."""
    w, h = 170, 220
    surf, ctx = canvas(w, h)
    cx = w / 2
    fill(ctx, lambda c: rounded_rect(c, cx - 11, 0, 22, 28, 8), P.SKIN)

    def dress(c):
        c.new_sub_path()
        c.move_to(cx - 40, 22)
        c.line_to(cx + 40, 22)
        c.curve_to(cx + 50, 60, cx + 44, 110, cx + 74, 214)
        c.line_to(cx - 74, 214)
        c.curve_to(cx - 44, 110, cx - 50, 60, cx - 40, 22)
        c.close_path()
    shadow(ctx, dress, dy=4, color=alpha(P.PLUM, 0.18))
    outlined(ctx, dress, linear(0, 22, 0, 214, [(0.0, light), (1.0, color)]),
             outline=mix(color, P.PLUM, 0.5), width=2)
    fill(ctx, lambda c: rounded_rect(c, cx - 38, 84, 76, 10, 5), alpha(P.WHITE, 0.6))
    for k in range(6):
        fill(ctx, lambda c, k=k: circle(c, cx - 45 + k * 18, 160 + (k % 2) * 20, 4), alpha(P.WHITE, 0.55))
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: capsule(c, cx + sx * 46, 30, cx + sx * 58, 120, 9), P.SKIN,
                 outline=P.SKIN_LINE, width=1.4)
    return surf


def mouth(open_mouth):
    """A patch of skin over the head's own smile, with a closed or an open mouth."""
    w, h = 40, 34
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: ellipse(c, w / 2, 14, 16, 11), P.SKIN)
    if open_mouth:
        fill(ctx, lambda c: ellipse(c, w / 2, 15, 9, 9), mix(P.ROSE_DARK, P.PLUM, 0.3))
        fill(ctx, lambda c: ellipse(c, w / 2, 20, 5, 3), P.ROSE_LIGHT)
    else:
        ctx.new_path()
        ctx.move_to(w / 2 - 9, 11)
        ctx.curve_to(w / 2 - 4, 18, w / 2 + 4, 18, w / 2 + 9, 11)
        set_color(ctx, people.LINE)
        ctx.set_line_width(2.2)
        ctx.stroke()
    return surf


def hair_tint(surf, color):
    """The girl's head with only its hair recoloured, so the guests are not the bride:
    the hair's browns (dark, red over blue) take `color` at the same lightness."""
    w, h = surf.get_width(), surf.get_height()
    out, _ = canvas(w, h)
    src = bytes(surf.get_data())
    dst = bytearray(src)
    stride = surf.get_stride()
    tr, tg, tb = (int(c * 255) for c in color[:3])
    hair_light = 110.0
    for y in range(h):
        for x in range(w):
            i = y * stride + x * 4
            b, g, r, a = src[i], src[i + 1], src[i + 2], src[i + 3]
            if a == 0 or r >= 200 * a // 255 or g >= 140 * a // 255 or r - b <= 50 * a // 255:
                continue
            k = (r + g + b) / 3.0 / hair_light
            dst[i] = min(a, int(tb * k))
            dst[i + 1] = min(a, int(tg * k))
            dst[i + 2] = min(a, int(tr * k))
    out.get_data()[:] = bytes(dst)
    out.mark_dirty()
    return out


def zoom_panel():
    """The close-up: a round frame with a soft pink inside."""
    s = ZOOM_SIZE
    surf, ctx = canvas(s, s)
    c = s / 2
    shadow(ctx, lambda cc: circle(cc, c, c, c - 14), dy=6, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    circle(ctx, c, c, c - 14)
    ctx.set_source(radial(c, c, 10, c, [(0.0, P.CREAM), (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    ctx.new_path()
    circle(ctx, c, c, c - 14)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(12)
    ctx.stroke()
    for k in range(16):
        a = k * math.pi / 8
        _rose(ctx, c + (c - 14) * math.cos(a), c + (c - 14) * math.sin(a), 11, P.ROSE if k % 2 else P.WHITE)
    return surf


def hand(groom):
    """A hand from below, fingers up, the ring finger at (76, 40): the bride's slim
    with a lace cuff, the groom's in a dark sleeve."""
    w, h = HAND_SIZE
    surf, ctx = canvas(w, h)
    skin, line = P.SKIN, P.SKIN_LINE
    sleeve = people.SUIT if groom else GOWN
    k = 1.12 if groom else 1.0
    # fingers: x, top
    fingers = ((40, 70), (60, 30), (82, 24), (104, 40))
    for x, top in fingers:
        outlined(ctx, lambda c, x=x, top=top: capsule(c, x * k - (k - 1) * 75, top, x * k - (k - 1) * 75, 140,
                                                      10 * k), skin, outline=line, width=1.6)
        fill(ctx, lambda c, x=x, top=top: ellipse(c, x * k - (k - 1) * 75, top + 5, 5, 4), alpha(P.WHITE, 0.5))
    outlined(ctx, lambda c: capsule(c, 118, 170, 132, 110, 10 * k), skin, outline=line, width=1.6)
    outlined(ctx, lambda c: rounded_rect(c, 28, 110, 96, 110, 34), skin, outline=line, width=1.8)
    outlined(ctx, lambda c: rounded_rect(c, 30, 200, 92, 100, 10),
             linear(0, 200, 0, 300, [(0.0, mix(sleeve, P.WHITE, 0.15)), (1.0, sleeve)]),
             outline=mix(sleeve, P.PLUM, 0.5), width=2)
    if groom:
        fill(ctx, lambda c: rounded_rect(c, 34, 196, 84, 16, 4), people.SHIRT)
        fill(ctx, lambda c: circle(c, 100, 204, 4), P.GOLD)
    else:
        for i in range(7):
            fill(ctx, lambda c, i=i: circle(c, 36 + i * 13, 204, 6), P.WHITE)
    return surf


def ring(big):
    s = 70
    surf, ctx = canvas(s, s)
    c = s / 2
    ctx.new_path()
    ellipse(ctx, c, c + 8, 22, 14)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.new_path()
    ellipse(ctx, c, c + 6, 22, 14)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(6)
    ctx.stroke()
    if big:
        fill(ctx, lambda cc: polygon(cc, [(c - 11, c - 8), (c + 11, c - 8), (c + 6, c - 18), (c - 6, c - 18)]),
             rgb("#dff6ff"))
        fill(ctx, lambda cc: polygon(cc, [(c - 11, c - 8), (c + 11, c - 8), (c, c + 4)]), rgb("#a8dcf5"))
        fill(ctx, lambda cc: star(cc, c + 10, c - 20, 5), P.WHITE)
    gloss(ctx, c - 10, c, 6, 3, 0.6)
    return surf


def ring_box(color):
    """An open heart-shaped velvet box with a cushion."""
    w, h = 130, 120
    surf, ctx = canvas(w, h)
    cx = w / 2
    shadow(ctx, lambda c: heart(c, cx, 82, 38), dy=4, color=alpha(P.PLUM, 0.25))
    outlined(ctx, lambda c: heart(c, cx, 82, 38), linear(0, 50, 0, 120, [(0.0, mix(color, P.WHITE, 0.2)),
                                                                          (1.0, color)]),
             outline=mix(color, P.PLUM, 0.5), width=2.2)
    outlined(ctx, lambda c: heart(c, cx, 34, 30), mix(color, P.WHITE, 0.3), outline=mix(color, P.PLUM, 0.5),
             width=2)
    fill(ctx, lambda c: ellipse(c, cx, 70, 30, 14), P.CREAM)
    fill(ctx, lambda c: ellipse(c, cx, 66, 22, 8), P.CREAM_DARK)
    return surf


def shade():
    surf, ctx = canvas(64, 96)
    ctx.rectangle(0, 0, 64, 96)
    set_color(ctx, P.PLUM)
    ctx.fill()
    return surf


def register_card():
    """The marriage register: cream paper with ribbons, two rings drawn at the top
    and two lines to sign on."""
    w, h = REGISTER
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 16), dy=6, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 16),
             linear(0, 0, 0, h, [(0.0, P.CREAM), (1.0, P.CREAM_DARK)]), outline=P.GOLD_DARK, width=3)
    ctx.new_path()
    rounded_rect(ctx, 24, 24, w - 48, h - 48, 10)
    set_color(ctx, alpha(P.GOLD, 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    for k, x in enumerate((w / 2 - 14, w / 2 + 14)):
        ctx.new_path()
        circle(ctx, x, 62, 18)
        set_color(ctx, P.GOLD)
        ctx.set_line_width(5)
        ctx.stroke()
    fill(ctx, lambda c: heart(c, w / 2, 98, 9), P.ROSE)
    for y in (120, 136):
        ctx.new_path()
        ctx.move_to(80, y)
        ctx.line_to(w - 80, y)
        set_color(ctx, alpha(P.PLUM, 0.25))
        ctx.set_line_width(3)
        ctx.stroke()
    # the two signature lines, under where the pen writes (picture y of a layer y)
    for _, sy in SIG_START:
        y = CARD[1] + h / 2 - sy + SIG_BASELINE
        ctx.new_path()
        ctx.move_to(100, y)
        ctx.line_to(w - 70, y)
        set_color(ctx, alpha(P.PLUM, 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
        fill(ctx, lambda c, y=y: heart(c, 80, y - 6, 7), P.ROSE_LIGHT)
    fill(ctx, lambda c: polygon(c, [(w - 60, h - 30), (w - 40, h - 30), (w - 36, h), (w - 50, h - 12),
                                    (w - 64, h)]), P.ROSE)
    fill(ctx, lambda c: circle(c, w - 50, h - 34, 16), P.ROSE_DARK)
    return surf


def signature(k):
    """A flowing handwritten loop line, 240 wide; the pen reveals it left to right."""
    w, h = SIG_LEN, SIG_H
    surf, ctx = canvas(w, h)
    ctx.new_path()
    ctx.move_to(4, 36)
    n = 7 if k == 0 else 6
    for i in range(n):
        x0 = 4 + i * (w - 20) / n
        x1 = 4 + (i + 1) * (w - 20) / n
        up = 10 + 8 * ((i + k) % 3)
        ctx.curve_to(x0 + 6, up, x1 - 2, up, x1 - 6, 34)
        ctx.curve_to(x1 - 10, 48, x1 + 2, 48, x1, 36)
    ctx.curve_to(w - 10, 30, w - 6, 44, w - 2, 40)
    set_color(ctx, rgb("#3b3f9a") if k == 0 else rgb("#2f6f8f"))
    ctx.set_line_width(3.2)
    ctx.stroke()
    return surf


def pen_picture():
    """A feather quill pen, tip at the bottom left."""
    w, h = 110, 150
    surf, ctx = canvas(w, h)

    def feather(c):
        c.new_sub_path()
        c.move_to(30, 130)
        c.curve_to(40, 80, 70, 20, 104, 6)
        c.curve_to(100, 40, 80, 100, 40, 132)
        c.close_path()
    shadow(ctx, feather, dy=3, color=alpha(P.PLUM, 0.2))
    outlined(ctx, feather, linear(30, 130, 104, 6, [(0.0, P.LILAC), (1.0, P.LILAC_LIGHT)]),
             outline=P.LILAC_DARK, width=2)
    for k in range(6):
        t = 0.2 + k * 0.12
        x, y = 30 + 74 * t, 130 - 124 * t
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.line_to(x + 14, y + 4)
        set_color(ctx, alpha(P.LILAC_DARK, 0.6))
        ctx.set_line_width(1.5)
        ctx.stroke()
    ctx.new_path()
    ctx.move_to(20, 146)
    ctx.line_to(100, 10)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    fill(ctx, lambda c: polygon(c, [(14, 148), (26, 128), (34, 134)]), rgb("#3b3f9a"))
    return surf


def popup_board(kind):
    """A round board: two rings and hearts for the wedding day, glasses and
    confetti for the party."""
    w, h = 400, 300
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 14, 14, w - 28, h - 28, 60), dy=6, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 14, 14, w - 28, h - 28, 60),
             linear(0, 0, 0, h, [(0.0, P.CREAM), (1.0, P.ROSE_LIGHT)]), outline=P.ROSE_DARK, width=4)
    ctx.new_path()
    rounded_rect(ctx, 30, 30, w - 60, h - 60, 46)
    set_color(ctx, alpha(P.GOLD, 0.9))
    ctx.set_line_width(3)
    ctx.stroke()
    cx, cy = w / 2, h / 2
    if kind == 0:
        for dx in (-30, 30):
            ctx.new_path()
            circle(ctx, cx + dx, cy + 10, 52)
            set_color(ctx, P.GOLD_DARK)
            ctx.set_line_width(14)
            ctx.stroke()
            ctx.new_path()
            circle(ctx, cx + dx, cy + 8, 52)
            set_color(ctx, P.GOLD)
            ctx.set_line_width(10)
            ctx.stroke()
        fill(ctx, lambda c: polygon(c, [(cx + 18, cy - 50), (cx + 42, cy - 50), (cx + 30, cy - 34)]), rgb("#a8dcf5"))
        for x, y, s in ((70, 80, 18), (330, 80, 18), (80, 220, 14), (320, 222, 14), (cx, cy - 92, 20)):
            fill(ctx, lambda c, x=x, y=y, s=s: heart(c, x, y, s), P.ROSE)
    else:
        for sx in (-1, 1):
            ctx.save()
            ctx.translate(cx + sx * 38, cy + 40)
            ctx.rotate(sx * -0.25)
            fill(ctx, lambda c: polygon(c, [(-26, -110), (26, -110), (8, -30), (-8, -30)]), alpha(P.GOLD_LIGHT, 0.9))
            fill(ctx, lambda c: polygon(c, [(-20, -96), (20, -96), (6, -40), (-6, -40)]), P.GOLD)
            fill(ctx, lambda c: rounded_rect(c, -4, -32, 8, 50, 3), P.GOLD_LIGHT)
            fill(ctx, lambda c: ellipse(c, 0, 20, 22, 6), P.GOLD_LIGHT)
            ctx.restore()
        fill(ctx, lambda c: star(c, cx, cy - 90, 18), P.GOLD)
        for k in range(18):
            a = k * 0.9
            x, y = cx + math.cos(a) * (90 + 40 * (k % 3)), cy + math.sin(a) * (60 + 25 * (k % 2))
            col = (P.ROSE, P.MINT, P.LILAC, P.GOLD)[k % 4]
            fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x - 5, y - 3, 10, 6, 2), col)
    return surf


def party_bg():
    """The party hall: a pink wall with bunting and balloons, a wooden floor."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, 560)
    ctx.set_source(linear(0, 0, 0, 560, [(0.0, rgb("#fde9ef")), (1.0, PARTY_WALL)]))
    ctx.fill()
    for i in range(16):
        ctx.rectangle(i * 40 + 12, 0, 16, 560)
        set_color(ctx, alpha(P.WHITE, 0.35))
        ctx.fill()
    for row, y0 in enumerate((70, 150)):
        ctx.new_path()
        ctx.move_to(0, y0)
        ctx.curve_to(200, y0 + 60, 440, y0 + 60, 640, y0)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(2)
        ctx.stroke()
        for k in range(12):
            t = (k + 0.5) / 12
            x = 640 * t
            y = y0 + 60 * 3 * t * (1 - t) * 1.0 * 4 / 3 * 0.75
            col = (P.ROSE, P.MINT, P.GOLD, P.LILAC)[(k + row) % 4]
            fill(ctx, lambda c, x=x, y=y: polygon(c, [(x - 16, y), (x + 16, y), (x, y + 30)]), col)
    for x, y, col in ((60, 330, P.ROSE), (100, 290, P.GOLD), (580, 320, P.LILAC), (540, 280, P.MINT),
                      (610, 260, P.ROSE)):
        ctx.new_path()
        ctx.move_to(x, y + 44)
        ctx.curve_to(x - 10, y + 90, x + 10, y + 120, x, y + 170)
        set_color(ctx, alpha(P.PLUM, 0.4))
        ctx.set_line_width(1.5)
        ctx.stroke()
        outlined(ctx, lambda c, x=x, y=y: ellipse(c, x, y, 30, 38), col, outline=mix(col, P.PLUM, 0.5), width=2)
        gloss(ctx, x - 10, y - 14, 8, 12, 0.5)
    # a big heart garland in the middle of the wall
    fill(ctx, lambda c: heart(c, 320, 300, 60), alpha(P.ROSE_LIGHT, 0.8))
    fill(ctx, lambda c: heart(c, 320, 300, 44), alpha(P.WHITE, 0.7))
    ctx.rectangle(0, 540, w, h - 540)
    ctx.set_source(linear(0, 540, 0, h, [(0.0, rgb("#e2b88d")), (1.0, rgb("#f3d6b4"))]))
    ctx.fill()
    for i in range(9):
        ctx.new_path()
        ctx.move_to(320 + (i - 4) * 40, 540)
        ctx.line_to(320 + (i - 4) * 160, h)
        set_color(ctx, alpha(rgb("#b98a5e"), 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
    return surf


def sofa():
    w, h = 320, 200
    surf, ctx = canvas(w, h)
    col, dark = P.LILAC, P.LILAC_DARK
    outlined(ctx, lambda c: rounded_rect(c, 20, 10, w - 40, 120, 40),
             linear(0, 10, 0, 130, [(0.0, P.LILAC_LIGHT), (1.0, col)]), outline=dark, width=2.5)
    outlined(ctx, lambda c: rounded_rect(c, 10, 100, w - 20, 70, 24), col, outline=dark, width=2.5)
    for sx in (0, 1):
        outlined(ctx, lambda c, sx=sx: rounded_rect(c, sx * (w - 60), 70, 60, 110, 28), mix(col, dark, 0.3),
                 outline=dark, width=2.5)
    for x in (60, 260):
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 8, 172, 16, 24, 4), rgb("#8a5a34"))
    for k in range(4):
        fill(ctx, lambda c, k=k: circle(c, 80 + k * 55, 50, 4), alpha(dark, 0.6))
    return surf


def party_table():
    w, h = 420, 150
    surf, ctx = canvas(w, h)
    outlined(ctx, lambda c: rounded_rect(c, 6, 8, w - 12, 30, 12), P.CREAM, outline=P.CREAM_DARK, width=2)

    def cloth(c):
        c.new_sub_path()
        c.move_to(6, 24)
        c.line_to(w - 6, 24)
        c.line_to(w - 14, 130)
        n = 10
        for i in range(n):
            x0 = w - 14 - i * (w - 28) / n
            x1 = w - 14 - (i + 1) * (w - 28) / n
            c.curve_to(x0 - 4, 148, x1 + 4, 148, x1, 130)
        c.close_path()
    outlined(ctx, cloth, linear(0, 24, 0, 148, [(0.0, P.WHITE), (1.0, P.ROSE_LIGHT)]),
             outline=mix(P.ROSE, P.PLUM, 0.3), width=2)
    for k in range(6):
        fill(ctx, lambda c, k=k: heart(c, 50 + k * 64, 80, 9), alpha(P.ROSE, 0.6))
    return surf


GLASS_W = 22


# each guest's dress colours (dark, light); dish d is for guest d % 2, and its plate,
# wrapper or glass foot wears her colour so the player can see whose it is
GUEST_COLOURS = ((P.MINT_DARK, P.MINT), (P.GOLD_DARK, P.GOLD))


def dish(kind):
    """The four dishes: a slice of wedding cake, a cupcake, a strawberry tart and
    a tall glass of pink juice, each marked with the colour of the guest it is for."""
    dark, light = GUEST_COLOURS[kind % 2]
    if kind == 3:
        # A slim glass in front of the tart: it fills its whole box, so it is picked exactly
        # where it is seen, and the box stays clear of the tart's middle, where the tart is picked.
        w, h = GLASS_W, 110
        surf, ctx = canvas(w, h)
        fill(ctx, lambda c: polygon(c, [(0, 0), (w, 0), (w, h), (0, h)]), mix(P.WHITE, P.ROSE_LIGHT, 0.35))
        fill(ctx, lambda c: polygon(c, [(3, 30), (w - 3, 30), (w - 3, h - 4), (3, h - 4)]), P.ROSE)
        fill(ctx, lambda c: polygon(c, [(0, h - 8), (w, h - 8), (w, h), (0, h)]), light)
        fill(ctx, lambda c: circle(c, w / 2 + 3, 22, 6), rgb("#e8413d"))
        ctx.new_path()
        ctx.move_to(6, 3)
        ctx.line_to(10, 64)
        set_color(ctx, P.MINT_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
        gloss(ctx, 7, 66, 2.5, 30, 0.5)
        return surf
    w, h = 90, 80
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: ellipse(c, w / 2, h - 14, 42, 11), alpha(P.PLUM, 0.2))
    outlined(ctx, lambda c: ellipse(c, w / 2, h - 16, 40, 10), light, outline=dark, width=2)
    fill(ctx, lambda c: ellipse(c, w / 2, h - 17, 31, 6.5), P.WHITE)
    if kind == 0:
        fill(ctx, lambda c: polygon(c, [(16, 60), (74, 60), (70, 22), (20, 38)]), P.CREAM)
        fill(ctx, lambda c: polygon(c, [(18, 46), (72, 42), (72, 48), (18, 52)]), P.ROSE_LIGHT)
        fill(ctx, lambda c: polygon(c, [(20, 38), (70, 22), (72, 28), (22, 44)]), P.WHITE)
        _rose(ctx, 56, 22, 8)
    elif kind == 1:
        fill(ctx, lambda c: polygon(c, [(24, 40), (66, 40), (60, 64), (30, 64)]), light)
        for k in range(5):
            ctx.new_path()
            ctx.move_to(28 + k * 8, 42)
            ctx.line_to(32 + k * 7, 62)
            set_color(ctx, dark)
            ctx.set_line_width(2)
            ctx.stroke()
        for x, y, r in ((34, 34, 12), (56, 34, 12), (45, 24, 14)):
            fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), P.ROSE_LIGHT)
        fill(ctx, lambda c: circle(c, 45, 10, 6), rgb("#e8413d"))
    else:
        outlined(ctx, lambda c: ellipse(c, w / 2, 52, 34, 12), light, outline=dark, width=2)
        fill(ctx, lambda c: ellipse(c, w / 2, 46, 30, 10), P.CREAM)
        for x, y in ((30, 42), (45, 38), (60, 42), (38, 48), (54, 48)):
            fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 8), rgb("#e8413d"))
    return surf


# ================================================================ sounds


def place_sound(work):
    """A soft thump and a little bell: something lands where it belongs."""
    thump = sound.sweep(work, 0.12, 220, 90, effects=["fade", "l", "0", "0.12", "0.1"])
    s = Score().wav(0.0, thump, 0.8).note(0.05, "bell", "E6", 0.4, 0.4).note(0.12, "bell", "B6", 0.5, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-2"])


def eat_sound(pitch):
    def build(work):
        """Nom nom: soft munching bites (loops)."""
        s = Score()
        for k in range(3):
            t = k * 0.22
            bite = sound.noise(work, 0.09, "brownnoise", ["bandpass", str(600 + pitch * 150), "1.5q",
                                                          "fade", "l", "0", "0.09", "0.08"])
            hum = sound.sweep(work, 0.12, 260 + pitch * 60, 200 + pitch * 60, wave="triangle",
                              effects=["fade", "q", "0.02", "0.12", "0.05"])
            s.wav(t, bite, 0.9).wav(t + 0.02, hum, 0.3)
        return s.render(work, work.tmp("out"), tail=0.04, effects=["gain", "-n", "-3"])
    return build


EFFECTS = {
    "sounds/dress-making/drag-item-on-place.mp3": place_sound,
    "sounds/church-wedding/eat1.mp3": eat_sound(0),
    "sounds/church-wedding/eat2.mp3": eat_sound(1),
}

# effects another level's module writes when it is part of the generator
SHARED_EFFECTS = {"sounds/dress-making/drag-item-on-place.mp3": "dress_designing"}

GAME_SOUNDS = [
    "church-wedding/speaking/start.mp3", "completion.mp3", "celebration/popup (1).mp3", "Camera.mp3",
    "selection.mp3", "church-wedding/speaking/when-wear-ring.mp3", "Pencil.mp3",
    "dress-making/drag-item-on-place.mp3", "celebration/popup (2).mp3", "expressions/girl-expressions (7).mp3",
    "church-wedding/eat1.mp3", "church-wedding/eat2.mp3", "sounds/start_.mp3", "sounds/selection.mp3",
    *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = ["Marriage/marriage.csb", "pop/happiestday.csb", "pop/letsCelebrate.csb",
                "skeleton/girl/girlSkeleton_6.csb", "skeleton/boy/boySkeleton.csb"]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        if path in SHARED_EFFECTS and SHARED_EFFECTS[path] in modules.MODULES:
            continue
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
