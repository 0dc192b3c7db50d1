"""The main menu: the layout "mainPage/mainScene.csb", its timelines, the groom
character "skeleton/boy/boySkeleton_0.csb", the menu's particles and its voice
lines.
"""

import math

from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, glyph, heart,
                           linear, mix, polygon, radial, rounded_polygon, rounded_rect,
                           round_button, set_color, shadow, BUTTON_STYLES)

DIR = "mainPage/"
BOY = "skeleton/boy/"
LAYOUT = DIR + "mainScene.csb"
HEART_TEX = "particleHeart.png"


def _outline(style):
    return mix(BUTTON_STYLES[style][2], P.PLUM, 0.55)


# ----------------------------------------------------------------- lettering
# Capital letters as round-capped strokes along centre lines in a 60 x 100 box
# (y down), drawn like the level digits: no font is involved.
ADVANCE = {"I": 28, "L": 47, "E": 56}


def _letter_path(c, ch):
    if ch == "V":
        c.move_to(8, 12)
        c.line_to(30, 88)
        c.line_to(52, 12)
    elif ch == "E":
        c.move_to(48, 12)
        c.line_to(12, 12)
        c.line_to(12, 88)
        c.line_to(48, 88)
        c.move_to(12, 50)
        c.line_to(40, 50)
    elif ch == "L":
        c.move_to(12, 12)
        c.line_to(12, 88)
        c.line_to(46, 88)
    elif ch == "T":
        c.move_to(6, 12)
        c.line_to(54, 12)
        c.move_to(30, 12)
        c.line_to(30, 88)
    elif ch == "R":
        c.move_to(13, 88)
        c.line_to(13, 12)
        c.line_to(30, 12)
        c.arc(30, 32, 20, -math.pi / 2, math.pi / 2)
        c.line_to(13, 52)
        c.move_to(30, 52)
        c.line_to(50, 88)
    elif ch == "O":
        c.new_sub_path()
        c.save()
        c.translate(30, 50)
        c.scale(20, 38)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.close_path()
    elif ch == "S":
        c.move_to(48, 24)
        c.curve_to(43, 8, 12, 6, 12, 30)
        c.curve_to(12, 50, 48, 47, 48, 70)
        c.curve_to(48, 95, 13, 95, 10, 76)
    elif ch == "A":
        c.move_to(8, 88)
        c.line_to(30, 12)
        c.line_to(52, 88)
        c.move_to(17, 62)
        c.line_to(43, 62)
    elif ch == "I":
        c.move_to(14, 12)
        c.line_to(14, 88)
    else:
        raise ValueError(ch)


def word_picture(text, k, stops, stroke=17.0, gap=7.0, edge=P.CREAM, outline=None):
    """A word of stroked capitals, k pixels per box unit, filled with the gradient
    `stops`, with a dark outline, a sticker edge and a shine."""
    outline = outline or mix(P.ROSE_DARK, P.PLUM, 0.5)
    widths = [ADVANCE.get(ch, 60) for ch in text]
    ow, halo, margin = 4.5 / k, 4.0 / k, 14
    gw = sum(widths) + gap * (len(text) - 1)
    W = int(math.ceil(gw * k + 2 * margin))
    H = int(math.ceil(100 * k + 2 * margin))
    surf, ctx = canvas(W, H)
    ctx.translate(margin, margin)
    ctx.scale(k, k)

    def paths(c):
        x = 0.0
        for ch, wd in zip(text, widths):
            c.save()
            c.translate(x, 0)
            _letter_path(c, ch)
            c.restore()
            x += wd + gap

    def layer(width, color=None, dx=0.0, dy=0.0, source=None, a=1.0):
        ctx.push_group()
        ctx.save()
        ctx.translate(dx, dy)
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

    outer = stroke + 2 * (ow + halo)
    layer(outer, P.PLUM, dy=4.0 / k, a=0.3)
    layer(outer, edge)
    layer(stroke + 2 * ow, outline)
    layer(stroke, source=linear(0, 0, 0, 100, stops))
    layer(stroke * 0.26, P.WHITE, dx=-stroke * 0.15, dy=-stroke * 0.15, a=0.5)
    return surf


# ------------------------------------------------------------------ the title
def rose(size=110):
    """A round rose seen from above: petals spiralling to a dark heart, two leaves."""
    surf, ctx = canvas(size, size)
    c = size / 2.0
    s = size / 110.0
    for side in (-1, 1):
        def leaf(cc, side=side):
            cc.new_sub_path()
            cc.move_to(c + side * 18 * s, c + 24 * s)
            cc.curve_to(c + side * 40 * s, c + 20 * s, c + side * 54 * s, c + 34 * s, c + side * 50 * s,
                        c + 48 * s)
            cc.curve_to(c + side * 36 * s, c + 50 * s, c + side * 20 * s, c + 42 * s, c + side * 18 * s,
                        c + 24 * s)
            cc.close_path()
        ctx.new_path()
        leaf(ctx)
        set_color(ctx, P.MINT_DARK)
        ctx.set_line_width(3 * s)
        ctx.stroke_preserve()
        set_color(ctx, P.MINT)
        ctx.fill()
    shadow(ctx, lambda cc: circle(cc, c, c - 4 * s, 36 * s), dy=3 * s, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    circle(ctx, c, c - 4 * s, 36 * s)
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(4 * s)
    ctx.stroke_preserve()
    ctx.set_source(radial(c, c - 4 * s, 4 * s, 38 * s, [(0.0, P.ROSE_DARK), (0.6, P.ROSE),
                                                        (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    # the spiral of petal edges
    ctx.new_path()
    for i in range(38):
        a = i * 0.42
        r = (4 + i * 0.82) * s
        x, y = c + r * math.cos(a), c - 4 * s + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    set_color(ctx, alpha(P.ROSE_DARK, 0.8))
    ctx.set_line_width(2.6 * s)
    ctx.stroke()
    gloss(ctx, c - 10 * s, c - 20 * s, 14 * s, 7 * s, 0.45)
    return surf


def ribbon_picture(w=430, h=96):
    """A lilac ribbon with folded tails, "ATELIER" stroked on it in cream."""
    surf, ctx = canvas(w, h)
    cx, cy = w / 2.0, h / 2.0 - 2
    hw, hh = w / 2.0 - 56, 27
    dark = mix(P.LILAC_DARK, P.PLUM, 0.35)
    for side in (-1, 1):
        x0, x1 = cx + side * (hw - 16), cx + side * (hw + 48)
        pts = [(x0, cy - hh + 12), (x1, cy - hh + 12), (x1 - side * 15, cy + 6), (x1, cy + hh + 12),
               (x0, cy + hh + 12)]
        ctx.new_path()
        rounded_polygon(ctx, pts, 4)
        set_color(ctx, dark)
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        set_color(ctx, mix(P.LILAC, P.LILAC_DARK, 0.45))
        ctx.fill()

    def band(c):
        c.new_sub_path()
        c.move_to(cx - hw, cy - hh)
        c.curve_to(cx - hw / 2, cy - hh + 8, cx + hw / 2, cy - hh + 8, cx + hw, cy - hh)
        c.line_to(cx + hw, cy + hh)
        c.curve_to(cx + hw / 2, cy + hh + 8, cx - hw / 2, cy + hh + 8, cx - hw, cy + hh)
        c.close_path()
    shadow(ctx, band, dy=4, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    band(ctx)
    set_color(ctx, dark)
    ctx.set_line_width(4.5)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, cy - hh, 0, cy + hh, [(0.0, P.LILAC_LIGHT), (0.5, P.LILAC),
                                                   (1.0, mix(P.LILAC, P.LILAC_DARK, 0.3))]))
    ctx.fill()
    word = word_picture("ATELIER", 0.36, [(0.0, P.WHITE), (1.0, P.CREAM)], stroke=16,
                        edge=mix(P.LILAC, P.LILAC_DARK, 0.2), outline=dark)
    ctx.set_source_surface(word, cx - word.get_width() / 2.0, cy - word.get_height() / 2.0 + 4)
    ctx.paint()
    return surf


def title_glow(w=560, h=320):
    surf, ctx = canvas(w, h)
    ctx.save()
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(w / 2.0, h / 2.0)
    ctx.new_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(radial(0, 0, 0, 1, [(0.0, alpha(P.CREAM, 0.95)), (0.55, alpha(P.CREAM, 0.55)),
                                       (1.0, alpha(P.CREAM, 0.0))]))
    ctx.fill()
    ctx.restore()
    return surf


# ------------------------------------------------------------------- buttons
def play_button(size=210):
    surf, ctx = canvas(size, size)
    r = size * 0.44
    cx, cy = size / 2.0, size / 2.0 - 3

    def tri(c):
        s = r / 42.0
        rounded_polygon(c, [(cx - 13 * s, cy - 20 * s), (cx + 22 * s, cy), (cx - 13 * s, cy + 20 * s)],
                        5 * s)
    # a scalloped gold ring behind the button makes it the one to press
    ctx.new_path()
    n = 16
    for i in range(n):
        a = 2 * math.pi * i / n
        circle(ctx, cx + r * 0.98 * math.cos(a), cy + r * 0.98 * math.sin(a), r * 0.17)
    set_color(ctx, P.GOLD)
    ctx.fill()
    round_button(ctx, cx, cy, r * 0.94, "rose")
    glyph(ctx, [("fill", tri)], color=P.CREAM, outline=_outline("rose"), r=r)
    return surf


def flower_picture(size=72):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        px, py = c + 16 * math.cos(a), c + 16 * math.sin(a)
        ctx.new_path()
        ellipse(ctx, px, py, 14, 14)
        set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.2))
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        ctx.set_source(radial(px, py, 2, 15, [(0.0, P.WHITE), (1.0, P.ROSE_LIGHT)]))
        ctx.fill()
    ctx.new_path()
    circle(ctx, c, c, 10)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    set_color(ctx, P.GOLD)
    ctx.fill()
    return surf


def more_fun_button(w=170, h=134):
    """More apps: four bright app squares on a gold cushion, with a sparkle."""
    surf, ctx = canvas(w, h)
    light, base, dark = BUTTON_STYLES["gold"]
    x, y, bw, bh = 8, 6, w - 16, h - 18
    shadow(ctx, lambda c: rounded_rect(c, x, y, bw, bh, 34), dy=7)
    fill(ctx, lambda c: rounded_rect(c, x, y, bw, bh, 34), dark)
    ctx.new_path()
    rounded_rect(ctx, x + 6, y + 4, bw - 12, bh - 12, 30)
    ctx.set_source(linear(0, y, 0, y + bh, [(0.0, light), (0.55, base), (1.0, mix(base, dark, 0.35))]))
    ctx.fill()
    gloss(ctx, w / 2.0, y + 22, bw * 0.36, 13, 0.5)
    cols = (P.ROSE, P.LILAC, P.MINT, P.ROSE_LIGHT)
    q = 36
    gx, gy = w / 2.0 - q - 3, y + bh / 2.0 - q - 5
    for i, col in enumerate(cols):
        sx, sy = gx + (i % 2) * (q + 6), gy + (i // 2) * (q + 6)
        shadow(ctx, lambda c, sx=sx, sy=sy: rounded_rect(c, sx, sy, q, q, 9), dy=2,
               color=alpha(P.PLUM, 0.2))
        ctx.new_path()
        rounded_rect(ctx, sx, sy, q, q, 9)
        set_color(ctx, mix(col, P.PLUM, 0.45))
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        set_color(ctx, col)
        ctx.fill()
        fill(ctx, lambda c, sx=sx, sy=sy: heart(c, sx + q / 2, sy + q / 2 + 1, 8), alpha(P.CREAM, 0.95))
    # the plus badge: "more"
    bx, by = w - 30, 26
    ctx.new_path()
    circle(ctx, bx, by, 17)
    set_color(ctx, P.ROSE_DARK)
    ctx.fill()
    ctx.new_path()
    circle(ctx, bx, by, 14)
    set_color(ctx, P.ROSE)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(bx - 7, by)
    ctx.line_to(bx + 7, by)
    ctx.move_to(bx, by - 7)
    ctx.line_to(bx, by + 7)
    set_color(ctx, P.CREAM)
    ctx.set_line_width(4.5)
    ctx.stroke()
    return surf


# ------------------------------------------------------------------- the lamp
def lamp_chain(h=150):
    surf, ctx = canvas(16, h)
    for i in range(int(h // 14)):
        ctx.new_path()
        ellipse(ctx, 8, 7 + i * 14, 4.5, 7.5)
        set_color(ctx, P.GOLD_DARK)
        ctx.set_line_width(2.4)
        ctx.stroke()
    return surf


def lamp_shade(w=116, h=110):
    surf, ctx = canvas(w, h)
    cx = w / 2.0
    # cap
    fill(ctx, lambda c: rounded_rect(c, cx - 12, 0, 24, 16, 5), P.GOLD_DARK)

    def tulip(c):
        c.new_sub_path()
        c.move_to(cx - 16, 14)
        c.curve_to(cx - 40, 22, cx - 56, 56, cx - 54, 80)
        c.curve_to(cx - 36, 74, cx - 18, 82, cx, 76)
        c.curve_to(cx + 18, 82, cx + 36, 74, cx + 54, 80)
        c.curve_to(cx + 56, 56, cx + 40, 22, cx + 16, 14)
        c.close_path()
    shadow(ctx, tulip, dy=3, color=alpha(P.PLUM, 0.2))
    ctx.new_path()
    tulip(ctx)
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.3))
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 14, 0, 82, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]))
    ctx.fill()
    for i in range(4):
        fill(ctx, lambda c, i=i: circle(c, cx - 33 + i * 22, 84, 3.5), P.GOLD)
    # bulb
    ctx.new_path()
    circle(ctx, cx, 92, 13)
    ctx.set_source(radial(cx, 90, 1, 14, [(0.0, P.WHITE), (1.0, P.GOLD_LIGHT)]))
    ctx.fill()
    gloss(ctx, cx - 10, 32, 14, 10, 0.55)
    return surf


def lamp_glow(size=200):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.new_path()
    circle(ctx, c, c, c)
    ctx.set_source(radial(c, c, 0, c, [(0.0, alpha(P.GOLD_LIGHT, 0.85)), (0.35, alpha(P.GOLD_LIGHT, 0.4)),
                                       (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    return surf


# ------------------------------------------------------------------ backdrop
def backdrop():
    """A bridal boutique: striped wall, a tall arch with drapes, a garland, a floor."""
    w, h = 640, 960
    floor_y = 740
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, floor_y, [(0.0, mix(P.LILAC_LIGHT, P.ROSE_LIGHT, 0.3)),
                                             (1.0, mix(P.ROSE_LIGHT, P.CREAM, 0.45))]))
    ctx.fill()
    for i in range(0, w, 48):
        ctx.rectangle(i, 0, 20, floor_y)
    set_color(ctx, alpha(P.WHITE, 0.18))
    ctx.fill()
    for i in range(14):
        for j in range(16):
            x = 34 + i * 48 - (24 if j % 2 else 0)
            y = 30 + j * 46
            if y < floor_y - 20:
                fill(ctx, lambda c, x=x, y=y: heart(c, x, y, 3.5), alpha(P.ROSE, 0.14))
    # the arch: a window of soft sky behind the title
    ax, aw, top, bottom = w / 2.0, 400, 90, floor_y

    def arch(c, inset=0.0):
        r = aw / 2.0 - inset
        c.new_sub_path()
        c.move_to(ax - r, bottom)
        c.line_to(ax - r, top + aw / 2.0)
        c.arc(ax, top + aw / 2.0, r, math.pi, 2 * math.pi)
        c.line_to(ax + r, bottom)
        c.close_path()
    ctx.new_path()
    arch(ctx)
    set_color(ctx, alpha(P.CREAM, 0.9))
    ctx.fill()
    ctx.new_path()
    arch(ctx, 16)
    ctx.set_source(linear(0, top, 0, bottom, [(0.0, mix(P.LILAC_LIGHT, P.WHITE, 0.4)),
                                              (1.0, mix(P.ROSE_LIGHT, P.WHITE, 0.55))]))
    ctx.fill()
    for (x, y, r) in ((250, 300, 30), (410, 260, 22), (330, 420, 16)):
        fill(ctx, lambda c, x=x, y=y, r=r: ellipse(c, x, y, r * 2.2, r), alpha(P.WHITE, 0.75))
    # drapes on both sides
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        def drape(c, x0=x0, side=side):
            c.new_sub_path()
            c.move_to(x0, 0)
            c.line_to(x0 - side * 150, 0)
            c.curve_to(x0 - side * 120, 220, x0 - side * 40, 420, x0 - side * 70, 600)
            c.curve_to(x0 - side * 40, 640, x0 - side * 10, 660, x0, 640)
            c.close_path()
        shadow(ctx, drape, dx=side * -4, dy=4, color=alpha(P.PLUM, 0.18))
        ctx.new_path()
        drape(ctx)
        ctx.set_source(linear(x0, 0, x0 - side * 150, 0, [(0.0, P.ROSE_DARK), (0.6, P.ROSE),
                                                          (1.0, P.ROSE_LIGHT)]))
        ctx.fill()
        for k in range(3):
            ctx.new_path()
            ctx.move_to(x0 - side * (30 + k * 38), 0)
            ctx.curve_to(x0 - side * (28 + k * 30), 250, x0 - side * (20 + k * 16), 420,
                         x0 - side * (30 + k * 12), 600)
            set_color(ctx, alpha(P.ROSE_DARK, 0.35))
            ctx.set_line_width(3)
            ctx.stroke()
        # tie-back
        fill(ctx, lambda c, x0=x0, side=side: ellipse(c, x0 - side * 58, 560, 30, 11), P.GOLD)
    # garland of hearts along the top
    ctx.new_path()
    ctx.move_to(0, 40)
    ctx.curve_to(200, 110, 440, 110, 640, 40)
    set_color(ctx, alpha(P.MINT_DARK, 0.8))
    ctx.set_line_width(3)
    ctx.stroke()
    for i in range(1, 12):
        t = i / 12.0
        x = 640 * t
        y = 40 + 3 * (110 - 40) * t * (1 - t) * 1.33
        col = (P.ROSE, P.GOLD, P.LILAC)[i % 3]
        fill(ctx, lambda c, x=x, y=y, col=col: heart(c, x, y + 8, 9), col)
    # the floor
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.set_source(linear(0, floor_y, 0, h, [(0.0, mix(P.CREAM_DARK, P.ROSE_LIGHT, 0.35)),
                                             (1.0, P.CREAM_DARK)]))
    ctx.fill()
    ctx.rectangle(0, floor_y - 10, w, 14)
    set_color(ctx, mix(P.ROSE, P.CREAM, 0.3))
    ctx.fill()
    for i in range(-6, 14):
        ctx.new_path()
        ctx.move_to(w / 2.0 + i * 40, floor_y + 4)
        ctx.line_to(w / 2.0 + i * 90 - 20, h)
        set_color(ctx, alpha(P.CREAM, 0.55))
        ctx.set_line_width(2)
        ctx.stroke()
    # a round rug where the groom stands
    ctx.new_path()
    ellipse(ctx, 490, 915, 150, 34)
    set_color(ctx, alpha(P.LILAC, 0.7))
    ctx.fill()
    ctx.new_path()
    ellipse(ctx, 490, 915, 134, 26)
    set_color(ctx, alpha(P.CREAM, 0.7))
    ctx.set_line_width(2.5)
    ctx.set_dash([6, 5])
    ctx.stroke()
    ctx.set_dash([])
    return surf


# ----------------------------------------------------------------- the groom
BODY_W, BODY_H = 230, 300
HEAD_W, HEAD_H = 200, 206
EYE_DX, EYE_Y = 33, 112        # eye centres in the head picture (y down)


def boy_body():
    """The suit from the shoes to the collar; the neck is at the top centre."""
    w, h = BODY_W, BODY_H
    surf, ctx = canvas(w, h)
    cx = w / 2.0
    navy = (0.27, 0.29, 0.47, 1.0)
    navy_dark = (0.17, 0.18, 0.32, 1.0)
    line = mix(navy_dark, P.PLUM, 0.3)
    # legs and shoes
    for side in (-1, 1):
        lx = cx + side * 26
        fill(ctx, lambda c, lx=lx: rounded_rect(c, lx - 21, 170, 42, 112, 10), line)
        fill(ctx, lambda c, lx=lx: rounded_rect(c, lx - 18, 170, 36, 110, 9), navy)
        fill(ctx, lambda c, lx=lx, side=side: ellipse(c, lx + side * 8, 286, 30, 12), mix(P.PLUM, navy_dark, 0.5))
        fill(ctx, lambda c, lx=lx, side=side: ellipse(c, lx + side * 2, 282, 10, 3), alpha(P.WHITE, 0.4))
    # arms
    for side in (-1, 1):
        def arm(c, side=side):
            capsule(c, cx + side * 62, 50, cx + side * 80, 160, 21)
        ctx.new_path()
        arm(ctx)
        set_color(ctx, line)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        set_color(ctx, navy)
        ctx.fill()
        fill(ctx, lambda c, side=side: circle(c, cx + side * 81, 180, 16), P.SKIN_LINE)
        fill(ctx, lambda c, side=side: circle(c, cx + side * 81, 180, 14), P.SKIN)
        fill(ctx, lambda c, side=side: rounded_rect(c, cx + side * 81 - 17, 156, 34, 12, 5), P.WHITE)
    # jacket
    def jacket(c):
        c.new_sub_path()
        c.move_to(cx - 58, 30)
        c.curve_to(cx - 74, 60, cx - 70, 150, cx - 62, 190)
        c.line_to(cx + 62, 190)
        c.curve_to(cx + 70, 150, cx + 74, 60, cx + 58, 30)
        c.curve_to(cx + 30, 14, cx - 30, 14, cx - 58, 30)
        c.close_path()
    ctx.new_path()
    jacket(ctx)
    set_color(ctx, line)
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 20, 0, 190, [(0.0, mix(navy, P.WHITE, 0.12)), (1.0, navy)]))
    ctx.fill()
    # shirt front and lapels
    polygon_pts = [(cx - 24, 20), (cx + 24, 20), (cx, 110)]
    fill(ctx, lambda c: polygon(c, polygon_pts), P.WHITE)
    for side in (-1, 1):
        fill(ctx, lambda c, side=side: polygon(c, [(cx + side * 24, 20), (cx + side * 40, 34),
                                                   (cx + side * 14, 96), (cx, 110)]), navy_dark)
    for i in range(2):
        fill(ctx, lambda c, i=i: circle(c, cx, 130 + i * 24, 4.5), P.GOLD)
    # bow tie
    for side in (-1, 1):
        fill(ctx, lambda c, side=side: rounded_polygon(c, [(cx, 28), (cx + side * 24, 14),
                                                           (cx + side * 24, 44)], 4), P.ROSE_DARK)
    fill(ctx, lambda c: circle(c, cx, 29, 7), P.ROSE)
    # boutonniere
    fill(ctx, lambda c: ellipse(c, cx + 40, 66, 6, 12), P.MINT_DARK)
    fill(ctx, lambda c: circle(c, cx + 42, 56, 10), P.ROSE)
    fill(ctx, lambda c: circle(c, cx + 42, 56, 4.5), P.ROSE_DARK)
    # neck
    fill(ctx, lambda c: rounded_rect(c, cx - 14, 0, 28, 24, 8), P.SKIN_SHADE)
    return surf


def boy_head():
    w, h = HEAD_W, HEAD_H
    surf, ctx = canvas(w, h)
    cx = w / 2.0
    hair = (0.36, 0.22, 0.16, 1.0)
    hair_dark = (0.24, 0.14, 0.1, 1.0)
    # ears
    for side in (-1, 1):
        fill(ctx, lambda c, side=side: ellipse(c, cx + side * 74, 120, 15, 20), P.SKIN_LINE)
        fill(ctx, lambda c, side=side: ellipse(c, cx + side * 73, 120, 12, 17), P.SKIN)
    # face
    ctx.new_path()
    ellipse(ctx, cx, 118, 72, 80)
    set_color(ctx, P.SKIN_LINE)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(radial(cx, 100, 10, 90, [(0.0, P.SKIN), (1.0, mix(P.SKIN, P.SKIN_SHADE, 0.5))]))
    ctx.fill()
    # hair: a soft swoop over the forehead
    def hair_shape(c):
        c.new_sub_path()
        c.move_to(cx - 76, 112)
        c.curve_to(cx - 86, 40, cx - 40, 4, cx + 6, 6)
        c.curve_to(cx + 60, 6, cx + 90, 44, cx + 76, 112)
        c.curve_to(cx + 66, 80, cx + 50, 64, cx + 30, 62)
        c.curve_to(cx + 10, 78, cx - 30, 74, cx - 40, 58)
        c.curve_to(cx - 58, 70, cx - 68, 88, cx - 76, 112)
        c.close_path()
    ctx.new_path()
    hair_shape(ctx)
    set_color(ctx, hair_dark)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 0, 0, 110, [(0.0, mix(hair, P.WHITE, 0.12)), (1.0, hair)]))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx - 30, 24)
    ctx.curve_to(cx - 10, 16, cx + 20, 18, cx + 40, 32)
    set_color(ctx, alpha(P.WHITE, 0.25))
    ctx.set_line_width(5)
    ctx.stroke()
    # eye whites (the pupils and lids are their own pictures)
    for side in (-1, 1):
        ex = cx + side * EYE_DX
        ctx.new_path()
        ellipse(ctx, ex, EYE_Y, 17, 20)
        set_color(ctx, mix(P.PLUM, hair_dark, 0.4))
        ctx.set_line_width(3.5)
        ctx.stroke_preserve()
        set_color(ctx, P.WHITE)
        ctx.fill()
        # brows
        ctx.new_path()
        ctx.move_to(ex - 14, EYE_Y - 30)
        ctx.curve_to(ex - 6, EYE_Y - 36, ex + 6, EYE_Y - 36, ex + 14, EYE_Y - 31)
        set_color(ctx, hair_dark)
        ctx.set_line_width(5)
        ctx.stroke()
        # cheeks
        fill(ctx, lambda c, ex=ex: ellipse(c, ex + (cx - ex) * -0.25, EYE_Y + 34, 15, 9),
             alpha(P.ROSE, 0.4))
    # nose and smile
    ctx.new_path()
    ctx.move_to(cx - 3, EYE_Y + 12)
    ctx.curve_to(cx + 4, EYE_Y + 22, cx + 4, EYE_Y + 26, cx - 4, EYE_Y + 28)
    set_color(ctx, alpha(P.SKIN_LINE, 0.8))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(cx - 22, EYE_Y + 42)
    ctx.curve_to(cx - 10, EYE_Y + 58, cx + 10, EYE_Y + 58, cx + 22, EYE_Y + 42)
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(4.5)
    ctx.stroke()
    return surf


def lens_picture():
    surf, ctx = canvas(24, 28)
    fill(ctx, lambda c: ellipse(c, 12, 14, 10, 12), (0.22, 0.13, 0.1, 1.0))
    fill(ctx, lambda c: ellipse(c, 12, 15, 6, 7), (0.08, 0.05, 0.05, 1.0))
    fill(ctx, lambda c: circle(c, 8.5, 10, 3.2), P.WHITE)
    return surf


def lid_picture():
    """A closed eyelid: skin over the eye white with a lash line."""
    surf, ctx = canvas(40, 46)
    fill(ctx, lambda c: ellipse(c, 20, 23, 18, 21), P.SKIN)
    ctx.new_path()
    ctx.move_to(5, 25)
    ctx.curve_to(12, 32, 28, 32, 35, 25)
    set_color(ctx, (0.24, 0.14, 0.1, 1.0))
    ctx.set_line_width(3.5)
    ctx.stroke()
    return surf


# ---------------------------------------------------------------- particle texture
def heart_texture(size=32):
    surf, ctx = canvas(size, size)
    fill(ctx, lambda c: heart(c, size / 2.0, size / 2.0 + 1, size * 0.44), P.WHITE)
    return surf


def build(out):


    out.require(LAYOUT, DIR + "titleAnimation.csb", DIR + "playBtnAnimation.csb", DIR + "flower.csb",
                DIR + "moreFunAnim.csb", DIR + "lampAnim.csb", BOY + "boySkeleton_0.csb",
                "particles/tinyExp.plist", "particles/starsExplosion.plist", "particles/playHeart.plist",
                "newStars.plist", "bg.mp3", "main-page/welcome.mp3", "expressions/girl-expressions (5).mp3",
                "sounds/selection.mp3", "black.png", "soundOn.png", "soundOff.png")
