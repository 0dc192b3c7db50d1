"""The bride and the groom, drawn in parts so that layouts can move them: heads
with empty eye whites, pupils ("lens") that slide inside them, lash lines on top,
bodies, arms and hands.

Every function returns a cairo surface; each says where its important points
are (picture coordinates, y down) so that a layout can put the parts together.
The house style: soft plum outlines, flat fills with one gradient, a highlight.
"""

import math

from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, heart, linear, mix,
                           outlined, radial, rgb, rounded_rect, set_color, shadow)

HAIR_GIRL = rgb("#8a4b2c")
HAIR_GIRL_LIGHT = rgb("#b86b3f")
HAIR_BOY = rgb("#3b2a22")
HAIR_BOY_LIGHT = rgb("#5d4434")
DRESS = rgb("#f49ab4")
DRESS_LIGHT = rgb("#ffd0dd")
DRESS_DARK = rgb("#d1678a")
SUIT = rgb("#334a74")
SUIT_LIGHT = rgb("#4b659a")
SUIT_DARK = rgb("#22314f")
SHIRT = rgb("#fbf8f2")
IRIS_GIRL = rgb("#6a3b25")
IRIS_BOY = rgb("#3d2a1e")
LINE = mix(P.PLUM, P.SKIN_LINE, 0.35)

# ---------------------------------------------------------------- geometry
# Girl head picture: 160 x 180, eyes at (80 -+ 18, 104); picture centre (80, 90).
GIRL_HEAD = (160, 180)
GIRL_EYES = ((62, 104), (98, 104))
GIRL_EYE_WHITE = (11.5, 12.5)
# Boy head picture: 150 x 170, eyes at (75 -+ 17, 100); picture centre (75, 85).
BOY_HEAD = (150, 170)
BOY_EYES = ((58, 100), (92, 100))
BOY_EYE_WHITE = (10.5, 11.5)


def _skin_face(ctx, cx, cy, rx, ry):
    def face(c):
        ellipse(c, cx, cy, rx, ry)
    outlined(ctx, face, radial(cx, cy - ry * 0.3, ry * 0.2, ry * 1.1,
                               [(0.0, P.SKIN), (1.0, mix(P.SKIN, P.SKIN_SHADE, 0.5))]),
             outline=LINE, width=2.2)


def _eye_whites(ctx, eyes, rx, ry):
    for (x, y) in eyes:
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, rx + 1.6, ry + 1.6), alpha(LINE, 0.8))
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, rx, ry), P.WHITE)


def _blush(ctx, x, y, r):
    fill(ctx, lambda c: ellipse(c, x, y, r, r * 0.6), alpha(P.ROSE, 0.35))


def _smile(ctx, cx, cy, w, open_mouth=False):
    ctx.new_path()
    if open_mouth:
        ctx.move_to(cx - w, cy)
        ctx.curve_to(cx - w * 0.6, cy + w * 1.1, cx + w * 0.6, cy + w * 1.1, cx + w, cy)
        ctx.close_path()
        set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
        ctx.fill_preserve()
        set_color(ctx, LINE)
        ctx.set_line_width(1.6)
        ctx.stroke()
        fill(ctx, lambda c: ellipse(c, cx, cy + w * 0.55, w * 0.45, w * 0.22), P.ROSE_LIGHT)
    else:
        ctx.move_to(cx - w, cy)
        ctx.curve_to(cx - w * 0.5, cy + w * 0.7, cx + w * 0.5, cy + w * 0.7, cx + w, cy)
        set_color(ctx, LINE)
        ctx.set_line_width(2.2)
        ctx.stroke()


def girl_head(mood="smile", k=1.0, mouth=True, blush=True):
    """The bride's head: long wavy hair, side fringe, a rose clip; empty eye whites.
    k draws it k times larger (a close-up); without mouth or blush those are left
    to other parts laid on top (make-up)."""
    w, h = GIRL_HEAD
    surf, ctx = canvas(w * k, h * k)
    ctx.scale(k, k)
    cx = 80

    def hair_back(c):
        c.new_sub_path()
        c.move_to(cx - 62, 170)
        c.curve_to(cx - 78, 120, cx - 76, 40, cx - 30, 22)
        c.curve_to(cx - 5, 10, cx + 30, 12, cx + 52, 28)
        c.curve_to(cx + 80, 50, cx + 78, 120, cx + 62, 170)
        c.curve_to(cx + 40, 178, cx + 30, 150, cx + 34, 130)
        c.line_to(cx - 34, 130)
        c.curve_to(cx - 30, 150, cx - 40, 178, cx - 62, 170)
        c.close_path()
    shadow(ctx, hair_back, dy=3, color=alpha(P.PLUM, 0.18))
    outlined(ctx, hair_back, linear(0, 10, 0, 175, [(0.0, HAIR_GIRL_LIGHT), (1.0, HAIR_GIRL)]),
             outline=mix(HAIR_GIRL, P.PLUM, 0.5), width=2.2)
    # neck shadow under the chin
    fill(ctx, lambda c: rounded_rect(c, cx - 12, 140, 24, 30, 8), P.SKIN_SHADE)
    # ears
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 45, 104, 7, 10), mix(P.SKIN, P.SKIN_SHADE, 0.4))
    _skin_face(ctx, cx, 98, 46, 50)

    def fringe(c):
        c.new_sub_path()
        c.move_to(cx - 50, 100)
        c.curve_to(cx - 54, 55, cx - 30, 36, cx + 4, 38)
        c.curve_to(cx + 40, 38, cx + 56, 60, cx + 50, 100)
        c.curve_to(cx + 44, 78, cx + 34, 66, cx + 18, 60)
        c.curve_to(cx + 8, 72, cx - 14, 80, cx - 34, 76)
        c.curve_to(cx - 40, 84, cx - 44, 92, cx - 50, 100)
        c.close_path()
    outlined(ctx, fringe, linear(0, 36, 0, 100, [(0.0, HAIR_GIRL_LIGHT), (1.0, HAIR_GIRL)]),
             outline=mix(HAIR_GIRL, P.PLUM, 0.5), width=2.0)
    # shine on the hair
    ctx.new_path()
    ctx.move_to(cx - 26, 48)
    ctx.curve_to(cx - 10, 40, cx + 10, 40, cx + 24, 46)
    set_color(ctx, alpha(P.WHITE, 0.35))
    ctx.set_line_width(4)
    ctx.stroke()
    # rose clip
    _rose(ctx, cx + 44, 52, 11)
    _eye_whites(ctx, GIRL_EYES, *GIRL_EYE_WHITE)
    if blush:
        for (x, y) in GIRL_EYES:
            _blush(ctx, x + (-6 if x < cx else 6), y + 20, 9)
    fill(ctx, lambda c: ellipse(c, cx, 120, 2.2, 1.6), alpha(P.SKIN_LINE, 0.5))
    if mouth:
        _smile(ctx, cx, 130, 9, open_mouth=(mood == "happy"))
    return surf


def boy_head(look=None):
    """The groom's head: short side-swept hair and ears. With look=(dx, dy) the
    pupils are drawn in, looking that way; without, the eye whites stay empty."""
    w, h = BOY_HEAD
    surf, ctx = canvas(w, h)
    cx = 75
    fill(ctx, lambda c: rounded_rect(c, cx - 13, 135, 26, 34, 8), P.SKIN_SHADE)
    for sx in (-1, 1):
        def ear(c, sx=sx):
            ellipse(c, cx + sx * 44, 102, 8, 11)
        outlined(ctx, ear, mix(P.SKIN, P.SKIN_SHADE, 0.3), outline=LINE, width=1.8)
    _skin_face(ctx, cx, 96, 44, 48)

    def hair(c):
        c.new_sub_path()
        c.move_to(cx - 46, 96)
        c.curve_to(cx - 54, 50, cx - 30, 22, cx + 4, 22)
        c.curve_to(cx + 40, 20, cx + 58, 46, cx + 48, 92)
        c.curve_to(cx + 44, 72, cx + 38, 62, cx + 30, 58)
        c.curve_to(cx + 10, 66, cx - 16, 62, cx - 30, 52)
        c.curve_to(cx - 36, 66, cx - 40, 80, cx - 46, 96)
        c.close_path()
    shadow(ctx, hair, dy=2, color=alpha(P.PLUM, 0.15))
    outlined(ctx, hair, linear(0, 20, 0, 96, [(0.0, HAIR_BOY_LIGHT), (1.0, HAIR_BOY)]),
             outline=mix(HAIR_BOY, P.PLUM, 0.4), width=2.0)
    ctx.new_path()
    ctx.move_to(cx - 20, 34)
    ctx.curve_to(cx - 4, 28, cx + 14, 28, cx + 26, 36)
    set_color(ctx, alpha(P.WHITE, 0.25))
    ctx.set_line_width(4)
    ctx.stroke()
    _eye_whites(ctx, BOY_EYES, *BOY_EYE_WHITE)
    if look is not None:
        for (x, y) in BOY_EYES:
            _pupil(ctx, x + look[0], y + look[1], 6.5, IRIS_BOY)
        _boy_brows(ctx, BOY_EYES, lifted=True)
    for (x, y) in BOY_EYES:
        _blush(ctx, x + (-4 if x < cx else 4), y + 20, 7)
    ctx.new_path()
    ctx.move_to(cx - 2, 108)
    ctx.curve_to(cx - 4, 114, cx + 1, 118, cx + 4, 116)
    set_color(ctx, alpha(P.SKIN_LINE, 0.6))
    ctx.set_line_width(1.8)
    ctx.stroke()
    _smile(ctx, cx, 126, 10, open_mouth=(look is not None))
    return surf


def _pupil(ctx, x, y, r, iris):
    fill(ctx, lambda c: circle(c, x, y, r), iris)
    fill(ctx, lambda c: circle(c, x, y, r * 0.5), rgb("#1b1010"))
    fill(ctx, lambda c: circle(c, x - r * 0.35, y - r * 0.4, r * 0.32), alpha(P.WHITE, 0.95))
    fill(ctx, lambda c: circle(c, x + r * 0.35, y + r * 0.35, r * 0.15), alpha(P.WHITE, 0.8))


def lens(eyes, r, iris):
    """Both pupils on one picture, centred between the eyes: the node that moves."""
    (x0, y0), (x1, _) = eyes
    span = x1 - x0
    w, h = int(span + 2 * r + 6), int(2 * r + 6)
    surf, ctx = canvas(w, h)
    for x in (w / 2 - span / 2, w / 2 + span / 2):
        _pupil(ctx, x, h / 2, r, iris)
    return surf


def girl_lens():
    return lens(GIRL_EYES, 7.0, IRIS_GIRL)


def boy_lens():
    return lens(BOY_EYES, 6.3, IRIS_BOY)


def _lash_line(ctx, x, y, rx, ry, lashes):
    ctx.new_path()
    ctx.arc(x, y + ry * 0.15, rx + 1.5, math.radians(200), math.radians(340))
    set_color(ctx, rgb("#2a1714"))
    ctx.set_line_width(3.4)
    ctx.stroke()
    if lashes:
        side = 1 if x > 0 else -1
        for k in range(2):
            ax = x + side * (rx * 0.7 + k * 3)
            ay = y - ry * 0.55 + k * 3
            ctx.new_path()
            ctx.move_to(ax, ay)
            ctx.line_to(ax + side * 5, ay - 4)
            ctx.set_line_width(2.2)
            ctx.stroke()


def _boy_brows(ctx, eyes, lifted=False):
    for (x, y) in eyes:
        ctx.new_path()
        dy = -4 if lifted else 0
        ctx.move_to(x - 9, y - 17 + dy)
        ctx.curve_to(x - 3, y - 21 + dy, x + 4, y - 21 + dy, x + 9, y - 17 + dy)
        set_color(ctx, HAIR_BOY)
        ctx.set_line_width(3.6)
        ctx.stroke()


def lids(eyes, white, lashes, brows=False):
    """Lash lines (and brows) over the eye whites, drawn above the pupils.
    The picture is centred between the eyes like the lens."""
    (x0, y0), (x1, _) = eyes
    span = x1 - x0
    w, h = int(span + 2 * white[0] + 24), int(2 * white[1] + 30)
    surf, ctx = canvas(w, h)
    cy = h / 2
    ctx.save()
    ctx.translate(w / 2, 0)
    for sx in (-1, 1):
        _lash_line(ctx, sx * span / 2, cy, white[0], white[1], lashes)
    if brows:
        _boy_brows(ctx, [(-span / 2, cy), (span / 2, cy)])
    ctx.restore()
    return surf


def girl_lids():
    return lids(GIRL_EYES, GIRL_EYE_WHITE, lashes=True)


def boy_lids():
    return lids(BOY_EYES, BOY_EYE_WHITE, lashes=False, brows=True)


def closed_eyes(eyes, white, skin=P.SKIN):
    """Eyelids closed over the whites: shown for a blink."""
    (x0, _), (x1, _) = eyes
    span = x1 - x0
    w, h = int(span + 2 * white[0] + 10), int(2 * white[1] + 10)
    surf, ctx = canvas(w, h)
    for sx in (-1, 1):
        x = w / 2 + sx * span / 2
        y = h / 2
        fill(ctx, lambda c, x=x, y=y: ellipse(c, x, y, white[0] + 2.2, white[1] + 2.2), skin)
        ctx.new_path()
        ctx.arc(x, y - 2, white[0], math.radians(20), math.radians(160))
        set_color(ctx, rgb("#2a1714"))
        ctx.set_line_width(3)
        ctx.stroke()
    return surf


# ------------------------------------------------------------------- bodies
def _rose(ctx, x, y, r, color=P.ROSE, dark=P.ROSE_DARK):
    fill(ctx, lambda c: circle(c, x, y, r + 1.5), alpha(mix(dark, P.PLUM, 0.4), 0.9))
    fill(ctx, lambda c: circle(c, x, y, r), color)
    for k, rr in enumerate((0.72, 0.45, 0.2)):
        ctx.new_path()
        ctx.arc(x, y, r * rr, math.radians(30 + k * 70), math.radians(300 + k * 70))
        set_color(ctx, dark)
        ctx.set_line_width(max(1.2, r * 0.16))
        ctx.stroke()


def girl_seated_body():
    """Seated, facing us: bodice, puffed sleeves, a full skirt over the bench,
    the left hand on the lap. 240 x 232 picture; waist at (120, 105),
    shoulders at y 30, hem at y 230; the neck at (120, 0..30)."""
    w, h = 240, 232
    surf, ctx = canvas(w, h)
    cx = 120

    def skirt(c):
        c.new_sub_path()
        c.move_to(cx - 30, 100)
        c.curve_to(cx - 60, 130, cx - 100, 170, cx - 112, 214)
        for i in range(8):
            x0 = cx - 112 + i * 28
            c.curve_to(x0 + 6, 230, x0 + 22, 230, x0 + 28, 214)
        c.curve_to(cx + 100, 170, cx + 60, 130, cx + 30, 100)
        c.close_path()
    shadow(ctx, skirt, dy=4, color=alpha(P.PLUM, 0.2))
    outlined(ctx, skirt, linear(0, 100, 0, 230, [(0.0, DRESS), (1.0, DRESS_DARK)]),
             outline=mix(DRESS_DARK, P.PLUM, 0.5), width=2.4)
    # tulle layer and folds
    for k in (-2, -1, 0, 1, 2):
        ctx.new_path()
        ctx.move_to(cx + k * 10, 112)
        ctx.curve_to(cx + k * 22, 150, cx + k * 34, 190, cx + k * 42, 222)
        set_color(ctx, alpha(DRESS_LIGHT, 0.55))
        ctx.set_line_width(3)
        ctx.stroke()
    # neck
    fill(ctx, lambda c: rounded_rect(c, cx - 11, 0, 22, 36, 8), P.SKIN)

    def bodice(c):
        c.new_sub_path()
        c.move_to(cx - 38, 34)
        c.curve_to(cx - 20, 28, cx + 20, 28, cx + 38, 34)
        c.curve_to(cx + 34, 60, cx + 30, 86, cx + 30, 106)
        c.line_to(cx - 30, 106)
        c.curve_to(cx - 30, 86, cx - 34, 60, cx - 38, 34)
        c.close_path()
    outlined(ctx, bodice, linear(0, 28, 0, 106, [(0.0, DRESS_LIGHT), (1.0, DRESS)]),
             outline=mix(DRESS_DARK, P.PLUM, 0.5), width=2.2)
    # sweetheart neckline in skin
    ctx.new_path()
    ctx.move_to(cx - 24, 32)
    ctx.curve_to(cx - 16, 46, cx - 6, 46, cx, 40)
    ctx.curve_to(cx + 6, 46, cx + 16, 46, cx + 24, 32)
    ctx.close_path()
    set_color(ctx, P.SKIN)
    ctx.fill()
    # belt with a bow
    fill(ctx, lambda c: rounded_rect(c, cx - 31, 96, 62, 12, 5), P.CREAM)
    fill(ctx, lambda c: heart(c, cx, 102, 7), P.ROSE_DARK)
    # puffed sleeves
    for sx in (-1, 1):
        def sleeve(c, sx=sx):
            ellipse(c, cx + sx * 40, 42, 15, 13)
        outlined(ctx, sleeve, DRESS_LIGHT, outline=mix(DRESS_DARK, P.PLUM, 0.5), width=2.0)
    # left arm (the viewer's left) resting on the lap
    def left_arm(c):
        capsule(c, cx - 46, 52, cx - 44, 100, 8.5)
        capsule(c, cx - 44, 100, cx - 14, 124, 8.0)
    outlined(ctx, left_arm, P.SKIN, outline=LINE, width=1.8)
    fill(ctx, lambda c: ellipse(c, cx - 10, 126, 10, 8), P.SKIN)
    return surf


def girl_legs():
    """Two legs with rose shoes, hanging from the hem; 70 x 90, hips at the top."""
    w, h = 70, 90
    surf, ctx = canvas(w, h)
    for x in (22, 48):
        def leg(c, x=x):
            capsule(c, x, 0, x + (-2 if x < 35 else 2), 70, 8)
        outlined(ctx, leg, linear(0, 0, 0, 80, [(0.0, P.SKIN_SHADE), (0.4, P.SKIN), (1.0, P.SKIN)]),
                 outline=LINE, width=1.6)

        def shoe(c, x=x):
            ellipse(c, x + (-5 if x < 35 else 5), 78, 13, 8)
        outlined(ctx, shoe, P.ROSE_DARK, outline=P.PLUM, width=1.6)
        fill(ctx, lambda c, x=x: circle(c, x + (-1 if x < 35 else 1), 73, 3), P.GOLD)
    return surf


def girl_arm():
    """Her right arm (the viewer's right), from the puffed shoulder at (14, 12)
    down to the wrist at (88, 150); 110 x 170."""
    w, h = 110, 170
    surf, ctx = canvas(w, h)

    def arm(c):
        capsule(c, 16, 18, 40, 88, 8.5)
        capsule(c, 40, 88, 86, 148, 8.0)
    outlined(ctx, arm, P.SKIN, outline=LINE, width=1.8)
    # bracelet
    fill(ctx, lambda c: capsule(c, 76, 135, 86, 145, 3), P.GOLD)
    return surf


def fist(color=P.SKIN, r=12):
    """A hand closed around stems, seen from the front; (2r+8) square."""
    s = int(2 * r + 8)
    surf, ctx = canvas(s, s)
    c0 = s / 2

    def hand(c):
        ellipse(c, c0, c0, r, r * 0.85)
    outlined(ctx, hand, color, outline=LINE, width=1.8)
    for k in range(3):
        ctx.new_path()
        y = c0 - r * 0.35 + k * r * 0.33
        ctx.move_to(c0 - r * 0.55, y)
        ctx.line_to(c0 + r * 0.35, y)
        set_color(ctx, alpha(P.SKIN_LINE, 0.5))
        ctx.set_line_width(1.4)
        ctx.stroke()
    return surf


def _suit_torso(ctx, cx, top, bottom, half_top, half_bottom, lean=0.0):
    def jacket(c):
        c.new_sub_path()
        c.move_to(cx - half_top + lean, top)
        c.curve_to(cx - half_top * 0.4 + lean, top - 6, cx + half_top * 0.4 + lean, top - 6,
                   cx + half_top + lean, top)
        c.line_to(cx + half_bottom, bottom)
        c.line_to(cx - half_bottom, bottom)
        c.close_path()
    shadow(ctx, jacket, dy=3, color=alpha(P.PLUM, 0.2))
    outlined(ctx, jacket, linear(0, top, 0, bottom, [(0.0, SUIT_LIGHT), (1.0, SUIT)]),
             outline=SUIT_DARK, width=2.2)
    # shirt V and tie
    ctx.new_path()
    ctx.move_to(cx - 16 + lean, top - 2)
    ctx.line_to(cx + lean * 0.5, top + (bottom - top) * 0.55)
    ctx.line_to(cx + 16 + lean, top - 2)
    ctx.close_path()
    set_color(ctx, SHIRT)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx - 5 + lean, top + 4)
    ctx.line_to(cx + 5 + lean, top + 4)
    ctx.line_to(cx + 4 + lean * 0.7, top + (bottom - top) * 0.42)
    ctx.line_to(cx + lean * 0.6, top + (bottom - top) * 0.5)
    ctx.line_to(cx - 4 + lean * 0.7, top + (bottom - top) * 0.42)
    ctx.close_path()
    set_color(ctx, P.ROSE_DARK)
    ctx.fill()
    # lapels
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + sx * 16 + lean, top - 2)
        ctx.line_to(cx + sx * 6 + lean * 0.5, top + (bottom - top) * 0.55)
        ctx.line_to(cx + sx * 24 + lean * 0.8, top + (bottom - top) * 0.25)
        ctx.close_path()
        set_color(ctx, SUIT_DARK)
        ctx.fill()
    # boutonniere
    _rose(ctx, cx - half_top * 0.55 + lean, top + 22, 6)
    # buttons
    for k in range(2):
        fill(ctx, lambda c, k=k: circle(c, cx + 3 + lean * 0.4, top + (bottom - top) * (0.7 + k * 0.12), 2.4),
             P.GOLD)


def boy_standing_body():
    """Standing, arms at the sides; 150 x 315: neck at (75, 0..25), shoulders at
    y 22, hips at y 160, shoes at y 305."""
    w, h = 150, 315
    surf, ctx = canvas(w, h)
    cx = 75
    fill(ctx, lambda c: rounded_rect(c, cx - 12, 0, 24, 30, 8), P.SKIN)
    # legs
    for sx in (-1, 1):
        def leg(c, sx=sx):
            rounded_rect(c, cx + sx * 20 - 13, 150, 26, 145, 8)
        outlined(ctx, leg, linear(0, 150, 0, 300, [(0.0, SUIT), (1.0, SUIT_DARK)]),
                 outline=SUIT_DARK, width=2.0)

        def shoe(c, sx=sx):
            ellipse(c, cx + sx * 24, 300, 19, 9)
        outlined(ctx, shoe, rgb("#2a1c1a"), outline=P.PLUM, width=1.6)
        fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 24 - 4, 296, 6, 2.5), alpha(P.WHITE, 0.35))
    _suit_torso(ctx, cx, 24, 170, 46, 40)
    # arms at the sides
    for sx in (-1, 1):
        def arm(c, sx=sx):
            capsule(c, cx + sx * 48, 34, cx + sx * 56, 150, 11)
        outlined(ctx, arm, linear(0, 30, 0, 160, [(0.0, SUIT_LIGHT), (1.0, SUIT)]),
                 outline=SUIT_DARK, width=2.0)
        fill(ctx, lambda c, sx=sx: rounded_rect(c, cx + sx * 56 - 11, 146, 22, 8, 3), SHIRT)
        fill(ctx, lambda c, sx=sx: circle(c, cx + sx * 56, 162, 10), P.SKIN)
    return surf


def boy_kneeling_body():
    """Kneeling on one knee, turned to the viewer's left; 215 x 270. Shoulders at
    (62..152, 15), hips at y 145, the knee on the ground at (150, 250), the front
    foot at (15, 262)."""
    w, h = 215, 270
    surf, ctx = canvas(w, h)
    # back leg: thigh down to the knee on the ground, shin back to the foot
    def back_leg(c):
        capsule(c, 130, 150, 150, 246, 15)
        capsule(c, 150, 248, 196, 250, 13)
    outlined(ctx, back_leg, SUIT_DARK, outline=P.PLUM, width=2.0)
    fill(ctx, lambda c: ellipse(c, 200, 252, 14, 9), rgb("#2a1c1a"))
    # front leg: thigh forward, shin down, foot pointing left
    def front_leg(c):
        capsule(c, 90, 150, 40, 160, 16)
        capsule(c, 38, 160, 34, 250, 14)
    outlined(ctx, front_leg, linear(0, 140, 0, 260, [(0.0, SUIT), (1.0, SUIT_DARK)]),
             outline=SUIT_DARK, width=2.0)
    def shoe(c):
        ellipse(c, 24, 258, 22, 9)
    outlined(ctx, shoe, rgb("#2a1c1a"), outline=P.PLUM, width=1.6)
    fill(ctx, lambda c: rounded_rect(c, 96, 0, 24, 24, 8), P.SKIN)
    _suit_torso(ctx, 108, 18, 160, 46, 38, lean=-6)
    # the far arm resting on the front knee
    def far_arm(c):
        capsule(c, 146, 30, 126, 110, 10.5)
        capsule(c, 126, 110, 70, 140, 10)
    outlined(ctx, far_arm, linear(0, 30, 0, 140, [(0.0, SUIT_LIGHT), (1.0, SUIT)]),
             outline=SUIT_DARK, width=2.0)
    fill(ctx, lambda c: circle(c, 64, 142, 10), P.SKIN)
    return surf


def boy_offering_arm():
    """The near arm held out and down to the viewer's left, from the shoulder at
    (90, 12) to the wrist at (18, 190); 105 x 216."""
    w, h = 105, 216
    surf, ctx = canvas(w, h)

    def arm(c):
        capsule(c, 88, 16, 62, 110, 11)
        capsule(c, 62, 110, 22, 186, 10.5)
    outlined(ctx, arm, linear(0, 10, 0, 200, [(0.0, SUIT_LIGHT), (1.0, SUIT)]),
             outline=SUIT_DARK, width=2.0)
    fill(ctx, lambda c: capsule(c, 18, 182, 32, 192, 5), SHIRT)
    return surf


# ---------------------------------------------------------------- flowers
def flower(kind, k=1.0):
    """A long-stemmed flower, (90 k) x (135 k); the bloom's centre at (45 k, 42 k).
    kind: rose, tulip, daisy."""
    surf, ctx = canvas(int(round(90 * k)), int(round(135 * k)))
    ctx.scale(k, k)
    w, h = 90, 135
    bx, by = w / 2, 42
    # stem and leaves
    ctx.new_path()
    ctx.move_to(bx, by + 10)
    ctx.curve_to(bx - 4, by + 40, bx + 4, by + 70, bx, h - 4)
    set_color(ctx, P.MINT_DARK)
    ctx.set_line_width(6)
    ctx.stroke()
    for sx, y in ((-1, by + 52), (1, by + 68)):
        def leaf(c, sx=sx, y=y):
            c.new_sub_path()
            c.move_to(bx, y)
            c.curve_to(bx + sx * 10, y - 18, bx + sx * 30, y - 14, bx + sx * 32, y - 22)
            c.curve_to(bx + sx * 26, y - 2, bx + sx * 12, y + 4, bx, y)
            c.close_path()
        outlined(ctx, leaf, P.MINT, outline=P.MINT_DARK, width=1.4)
    if kind == "rose":
        for k in range(5):
            a = math.radians(-90 + k * 72)
            fill(ctx, lambda c, a=a: circle(c, bx + 16 * math.cos(a), by + 16 * math.sin(a), 16),
                 mix(rgb("#e0345a"), P.PLUM, 0.35))
        for k in range(5):
            a = math.radians(-90 + k * 72)
            fill(ctx, lambda c, a=a: circle(c, bx + 15 * math.cos(a), by + 15 * math.sin(a), 14.5),
                 rgb("#e94468"))
        _rose(ctx, bx, by, 17, color=rgb("#f0607f"), dark=rgb("#a8203f"))
    elif kind == "tulip":
        def cup(c):
            c.new_sub_path()
            c.move_to(bx - 24, by - 22)
            c.curve_to(bx - 28, by + 10, bx - 14, by + 22, bx, by + 22)
            c.curve_to(bx + 14, by + 22, bx + 28, by + 10, bx + 24, by - 22)
            c.line_to(bx + 12, by - 10)
            c.line_to(bx, by - 28)
            c.line_to(bx - 12, by - 10)
            c.close_path()
        outlined(ctx, cup, linear(0, by - 28, 0, by + 22, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
                 outline=P.ROSE_DARK, width=2.0)
        ctx.new_path()
        ctx.move_to(bx, by - 26)
        ctx.curve_to(bx - 6, by - 6, bx - 4, by + 10, bx, by + 20)
        set_color(ctx, alpha(P.ROSE_DARK, 0.5))
        ctx.set_line_width(1.6)
        ctx.stroke()
    else:  # daisy
        for k in range(12):
            a = math.radians(k * 30)
            def petal(c, a=a):
                ellipse(c, bx + 19 * math.cos(a), by + 19 * math.sin(a), 10, 10)
            fill(ctx, petal, alpha(P.LILAC_DARK, 0.7))
        for k in range(12):
            a = math.radians(k * 30)
            fill(ctx, lambda c, a=a: ellipse(c, bx + 18 * math.cos(a), by + 18 * math.sin(a), 8.5, 8.5),
                 P.WHITE)
        fill(ctx, lambda c: circle(c, bx, by, 11), P.GOLD_DARK)
        fill(ctx, lambda c: circle(c, bx, by, 9.5), P.GOLD)
        fill(ctx, lambda c: circle(c, bx - 3, by - 3, 3.5), P.GOLD_LIGHT)
    return surf


FLOWER_KINDS = ("rose", "tulip", "daisy")
