"""Level 8, the tailor's shop: the shop (layout "tailorBotique/tailorBotique.csb"
and its layout timeline), the bride in a gown that is too long (skeleton timeline
"skeleton/girl/girlSkeleton_6.csb"), the groom (skeleton "manSkelton/boySkelton.csb"),
three tool buttons (scissor, needle, pattern book), the dress close-up where the
scissor cuts the hem and the needle sews on a lace band and a satin ribbon, the
pattern book with six turning pages ("tailorBotique/bookAnimation2.csb"), the
cutting table where the pencil draws the groom's jacket and trousers and the
scissor cuts them and a bow tie out, the magic stick that turns the pieces into a
suit, the intro popup ("pop/modifyDress1.csb"), the diary page
"book3/tailorBotique.csb", and the level's own sounds and voice lines. The bride's
"smiling" timeline is the wedding's module's; its tracks ("faceBone", "centreBone")
find the same bones in this bride.

Points are layer coordinates (design units, y up) unless said; pictures are
drawn in cairo's space (pixels, y down).
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, heart, linear, mix,
                           outlined, polygon, radial, rgb, rounded_rect, round_button, set_color, shadow,
                           star, stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "tailorBotique/"                 # scenes/tailorBotique/...
DIARY_DIR = "book3/tailorBotique/"


ZR = 200
CUT_Y = -60                          # the hem's cut line, in the close-up's space
SEAM1_Y = 40                         # the satin ribbon
SHEET = (400, 360)

BOOK_SIZE = (460, 330)
PAGE_SIZE = (206, 296)

NEEDLE_TIP = (-40, -40)              # the needle's point from its centre

LINE_STEPS = 20

# ------------------------------------------------------------ the groom's pattern (cutting table space)
JACKET = [(-150, 110), (-115, 130), (-85, 85), (-55, 130), (-20, 110), (-5, -10), (-30, -15), (-35, 60),
          (-40, -90), (-130, -90), (-135, 60), (-140, -15), (-165, -10), (-150, 110)]
TROUSERS = [(40, 120), (150, 120), (165, -150), (115, -150), (95, 40), (75, -150), (25, -150), (40, 120)]
BOW = [(-120, -125), (-95, -138), (-75, -138), (-50, -125), (-50, -158), (-75, -145), (-95, -145),
       (-120, -158), (-120, -125)]
SATIN = (-85, -141)                  # the black satin square the bow tie is cut from

# ================================================================ pictures
WALL = rgb("#efe3f7")
WALL_STRIPE = rgb("#e2d0f0")
WOOD = rgb("#d9a46c")
WOOD_LIGHT = rgb("#f0c997")
WOOD_DARK = rgb("#9c6436")
STEEL = rgb("#d3dbe4")
STEEL_DARK = rgb("#7d8a99")
NAVY = rgb("#2f3f66")
NAVY_LIGHT = rgb("#4a5d8c")
NAVY_DARK = rgb("#1f2a45")
LACE = rgb("#fffaf2")
SATIN_BLACK = rgb("#2b2430")
THREAD = rgb("#e0557c")
MAT = rgb("#8fc9a8")
MAT_DARK = rgb("#5c9c7b")
GOWN = rgb("#fdf4f6")
GOWN_SHADE = rgb("#f1d9e2")
GOWN_LINE = rgb("#c99aae")


def background():
    """The shop: lilac striped wallpaper, a gold-framed mirror, a shelf of fabric
    rolls and thread spools, a dress form, a bunting garland, a plank floor."""
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    floor_top = 690
    ctx.rectangle(0, 0, w, floor_top)
    ctx.set_source(linear(0, 0, 0, floor_top, [(0.0, WALL), (1.0, mix(WALL, WALL_STRIPE, 0.6))]))
    ctx.fill()
    for i in range(0, w, 48):
        ctx.rectangle(i + 16, 0, 16, floor_top)
        set_color(ctx, alpha(WALL_STRIPE, 0.7))
        ctx.fill()
    for i in range(14):
        for j in range(7):
            fill(ctx, lambda c, x=i * 48 + 8, y=j * 96 + 60: star(c, x, y, 5, 2.2), alpha(P.WHITE, 0.7))
    # skirting board
    ctx.rectangle(0, floor_top - 26, w, 26)
    set_color(ctx, P.CREAM)
    ctx.fill()
    ctx.rectangle(0, floor_top - 30, w, 5)
    set_color(ctx, WOOD)
    ctx.fill()
    # plank floor
    ctx.rectangle(0, floor_top, w, h - floor_top)
    ctx.set_source(linear(0, floor_top, 0, h, [(0.0, WOOD_LIGHT), (1.0, WOOD)]))
    ctx.fill()
    for k in range(1, 6):
        y = floor_top + k * 46
        ctx.new_path()
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        set_color(ctx, alpha(WOOD_DARK, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()
        for x in range((k * 97) % 160, w, 160):
            ctx.new_path()
            ctx.move_to(x, y - 46)
            ctx.line_to(x, y)
            ctx.stroke()
    # a round rug under the bride
    fill(ctx, lambda c: ellipse(c, 220, 830, 170, 42), alpha(P.ROSE, 0.55))
    fill(ctx, lambda c: ellipse(c, 220, 830, 140, 32), alpha(P.ROSE_LIGHT, 0.7))
    # the mirror behind the bride
    mx, my, mrx, mry = 200, 370, 118, 175
    shadow(ctx, lambda c: ellipse(c, mx, my, mrx + 14, mry + 14), dy=6)
    fill(ctx, lambda c: ellipse(c, mx, my, mrx + 14, mry + 14), P.GOLD_DARK)
    fill(ctx, lambda c: ellipse(c, mx, my, mrx + 9, mry + 9), P.GOLD)
    ctx.new_path()
    ellipse(ctx, mx, my, mrx, mry)
    ctx.set_source(linear(mx - mrx, my - mry, mx + mrx, my + mry,
                          [(0.0, rgb("#e8f6fb")), (0.5, rgb("#c9e6f0")), (1.0, rgb("#b2d6e4"))]))
    ctx.fill()
    for dx in (-60, -25):
        ctx.new_path()
        ctx.move_to(mx + dx, my - 110)
        ctx.line_to(mx + dx + 60, my - 170 + 30)
        set_color(ctx, alpha(P.WHITE, 0.55))
        ctx.set_line_width(10)
        ctx.stroke()
    fill(ctx, lambda c: heart(c, mx, my - mry - 18, 16), P.ROSE)
    # shelf of fabric rolls and spools, top right
    sx, sy = 395, 230
    for row in range(2):
        y = sy + row * 120
        fill(ctx, lambda c, y=y: rounded_rect(c, sx, y + 92, 230, 14, 4), WOOD_DARK)
        fill(ctx, lambda c, y=y: rounded_rect(c, sx, y + 90, 230, 10, 4), WOOD)
    rolls = [P.ROSE, P.GOLD, P.LILAC, P.MINT, rgb("#8fb6e8")]
    for k, col in enumerate(rolls):
        x = sx + 14 + k * 44
        outlined(ctx, lambda c, x=x: rounded_rect(c, x, sy + 6, 38, 84, 8),
                 linear(x, 0, x + 38, 0, [(0.0, col), (0.5, mix(col, P.WHITE, 0.35)), (1.0, col)]),
                 outline=mix(col, P.PLUM, 0.5), width=2)
        fill(ctx, lambda c, x=x: ellipse(c, x + 19, sy + 8, 17, 6), mix(col, P.WHITE, 0.5))
        fill(ctx, lambda c, x=x: circle(c, x + 19, sy + 8, 4), mix(col, P.PLUM, 0.4))
    spools = [THREAD, P.GOLD, P.MINT_DARK, P.LILAC_DARK, P.ROSE_DARK, rgb("#5b8fd6")]
    for k, col in enumerate(spools):
        x = sx + 22 + k * 36
        y = sy + 150
        fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x - 14, y - 2, 28, 8, 3), WOOD_LIGHT)
        fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x - 14, y + 50, 28, 8, 3), WOOD_LIGHT)
        outlined(ctx, lambda c, x=x, y=y: rounded_rect(c, x - 11, y + 5, 22, 46, 4), col,
                 outline=mix(col, P.PLUM, 0.5), width=1.6)
        for t in range(4):
            ctx.new_path()
            ctx.move_to(x - 10, y + 12 + t * 10)
            ctx.line_to(x + 10, y + 8 + t * 10)
            set_color(ctx, alpha(P.WHITE, 0.35))
            ctx.set_line_width(1.4)
            ctx.stroke()
    # a tape measure hanging over the shelf's edge
    ctx.new_path()
    ctx.move_to(sx + 190, sy + 214)
    ctx.curve_to(sx + 200, sy + 280, sx + 170, sy + 300, sx + 180, sy + 360)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(12)
    ctx.stroke()
    # the dress form at the far right
    fx, fy = 600, 520
    stroked(ctx, lambda c: (c.move_to(fx, fy + 60), c.line_to(fx, fy + 160)), WOOD_DARK, 6, outline=P.PLUM,
            outline_width=1.4)
    fill(ctx, lambda c: ellipse(c, fx, fy + 166, 34, 8), WOOD_DARK)

    def form(c):
        c.new_sub_path()
        c.move_to(fx - 34, fy - 70)
        c.curve_to(fx - 20, fy - 84, fx + 20, fy - 84, fx + 34, fy - 70)
        c.curve_to(fx + 30, fy - 20, fx + 18, fy + 10, fx + 30, fy + 62)
        c.line_to(fx - 30, fy + 62)
        c.curve_to(fx - 18, fy + 10, fx - 30, fy - 20, fx - 34, fy - 70)
        c.close_path()
    outlined(ctx, form, linear(0, fy - 84, 0, fy + 62, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]),
             outline=P.ROSE_DARK, width=2)
    fill(ctx, lambda c: rounded_rect(c, fx - 6, fy - 100, 12, 18, 4), WOOD_DARK)
    # bunting across the top
    ctx.new_path()
    ctx.move_to(0, 150)
    ctx.curve_to(200, 200, 440, 200, 640, 150)
    set_color(ctx, P.PLUM)
    ctx.set_line_width(2)
    ctx.stroke()
    cols = [P.ROSE, P.GOLD, P.LILAC, P.MINT]
    for k in range(11):
        t = (k + 0.5) / 11
        x = t * 640
        y = 150 + 4 * t * (1 - t) * 40
        fill(ctx, lambda c, x=x, y=y: polygon(c, [(x - 16, y), (x + 16, y), (x, y + 30)]), cols[k % 4])
    return surf


def gown(kind):
    """The bride's gown, 280 x 380: neck at (140, 0..30), shoulders at y 30, waist
    at y 110. "long": a plain gown whose hem drags in heaps on the floor; "neat": cut
    to the floor with a scalloped hem; "lace": the lace band at the neat hem
    (alone); "sash": a satin sash with a bow at the waist (alone)."""
    w, h = 280, 380
    surf, ctx = canvas(w, h)
    cx = 140
    hem = 372 if kind == "long" else 345
    if kind in ("long", "neat"):
        # arms hanging at the sides
        for sx in (-1, 1):
            outlined(ctx, lambda c, sx=sx: (capsule(c, cx + sx * 46, 44, cx + sx * 58, 120, 8.5),
                                            capsule(c, cx + sx * 58, 120, cx + sx * 52, 180, 8)),
                     P.SKIN, outline=people.LINE, width=1.8)
            fill(ctx, lambda c, sx=sx: circle(c, cx + sx * 52, 184, 9), P.SKIN)
        fill(ctx, lambda c: rounded_rect(c, cx - 11, 0, 22, 36, 8), P.SKIN)

        def skirt(c):
            c.new_sub_path()
            c.move_to(cx - 30, 106)
            if kind == "long":
                c.curve_to(cx - 70, 170, cx - 120, 280, cx - 136, hem - 14)
                c.curve_to(cx - 120, hem + 4, cx - 70, hem - 16, cx - 40, hem - 2)
                c.curve_to(cx - 10, hem + 6, cx + 30, hem - 18, cx + 60, hem - 2)
                c.curve_to(cx + 100, hem + 6, cx + 130, hem - 4, cx + 136, hem - 14)
            else:
                c.curve_to(cx - 64, 170, cx - 106, 270, cx - 116, hem - 8)
                for i in range(8):
                    x0 = cx - 116 + i * 29
                    c.curve_to(x0 + 6, hem + 6, x0 + 23, hem + 6, x0 + 29, hem - 8)
            c.curve_to(cx + 106 if kind != "long" else cx + 120, 270, cx + 64, 170, cx + 30, 106)
            c.close_path()
        shadow(ctx, skirt, dy=4, color=alpha(P.PLUM, 0.18))
        outlined(ctx, skirt, linear(0, 106, 0, hem, [(0.0, GOWN), (1.0, GOWN_SHADE)]), outline=GOWN_LINE, width=2.2)
        for k in (-2, -1, 0, 1, 2):
            ctx.new_path()
            ctx.move_to(cx + k * 10, 118)
            ctx.curve_to(cx + k * 22, 190, cx + k * 36, 260, cx + k * 46, hem - 20)
            set_color(ctx, alpha(GOWN_LINE, 0.35))
            ctx.set_line_width(2)
            ctx.stroke()
        if kind == "long":
            # loose threads and uneven heaps: it needs a tailor
            for x, y in ((cx - 90, hem - 6), (cx + 20, hem - 4), (cx + 100, hem - 6)):
                ctx.new_path()
                ctx.move_to(x, y)
                ctx.curve_to(x + 6, y + 8, x - 6, y + 10, x + 2, y + 16)
                set_color(ctx, GOWN_LINE)
                ctx.set_line_width(1.4)
                ctx.stroke()

        def bodice(c):
            c.new_sub_path()
            c.move_to(cx - 38, 34)
            c.curve_to(cx - 20, 28, cx + 20, 28, cx + 38, 34)
            c.curve_to(cx + 34, 60, cx + 30, 86, cx + 30, 110)
            c.line_to(cx - 30, 110)
            c.curve_to(cx - 30, 86, cx - 34, 60, cx - 38, 34)
            c.close_path()
        outlined(ctx, bodice, linear(0, 28, 0, 110, [(0.0, P.WHITE), (1.0, GOWN)]), outline=GOWN_LINE, width=2)
        ctx.new_path()
        ctx.move_to(cx - 24, 32)
        ctx.curve_to(cx - 16, 46, cx - 6, 46, cx, 40)
        ctx.curve_to(cx + 6, 46, cx + 16, 46, cx + 24, 32)
        ctx.close_path()
        set_color(ctx, P.SKIN)
        ctx.fill()
        for sx in (-1, 1):
            outlined(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 40, 42, 15, 13), P.WHITE, outline=GOWN_LINE,
                     width=1.8)
        fill(ctx, lambda c: circle(c, cx, 52, 4), P.GOLD)
    elif kind == "lace":
        band_top = hem - 34
        for i in range(8):
            x0 = cx - 116 + i * 29
            fill(ctx, lambda c, x0=x0: ellipse(c, x0 + 14.5, hem - 12, 16, 14), alpha(LACE, 0.95))
        ctx.new_path()
        ctx.move_to(cx - 113, band_top)
        ctx.line_to(cx + 113, band_top)
        set_color(ctx, alpha(P.ROSE_LIGHT, 0.9))
        ctx.set_line_width(5)
        ctx.stroke()
        for i in range(8):
            x = cx - 116 + i * 29 + 14.5
            fill(ctx, lambda c, x=x: circle(c, x, hem - 14, 5), alpha(P.ROSE_LIGHT, 0.9))
            for a in range(6):
                ang = a * math.pi / 3
                fill(ctx, lambda c, x=x, ang=ang: circle(c, x + 9 * math.cos(ang), hem - 14 + 8 * math.sin(ang), 2.2),
                     alpha(GOWN_LINE, 0.7))
        for i in range(15):
            fill(ctx, lambda c, i=i: circle(c, cx - 108 + i * 15.4, band_top, 2.4), P.WHITE)
    else:  # sash
        def band(c):
            c.new_sub_path()
            c.move_to(cx - 32, 100)
            c.line_to(cx + 32, 100)
            c.line_to(cx + 33, 116)
            c.line_to(cx - 33, 116)
            c.close_path()
        outlined(ctx, band, linear(0, 100, 0, 116, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.ROSE_DARK,
                 width=1.6)
        for sx in (-1, 1):
            outlined(ctx, lambda c, sx=sx: polygon(c, [(cx + 24, 108), (cx + 24 + sx * 26, 94),
                                                       (cx + 24 + sx * 26, 124)]),
                     P.ROSE, outline=P.ROSE_DARK, width=1.6)
            outlined(ctx, lambda c, sx=sx: polygon(c, [(cx + 22, 114), (cx + 22 + sx * 10, 150),
                                                       (cx + 22 + sx * 18, 146)]),
                     P.ROSE, outline=P.ROSE_DARK, width=1.4)
        fill(ctx, lambda c: circle(c, cx + 24, 108, 6), P.ROSE_DARK)
    return surf


def _scissor(ctx, x, y, s, open_=True, deg=0.0):
    """A scissor with its blades to the left of (x, y), rose handle loops to the right."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(deg))
    ctx.scale(s, s)
    spread = 16 if open_ else 3
    for k, sgn in enumerate((-1, 1)):
        ctx.save()
        ctx.rotate(math.radians(sgn * spread))

        def blade(c, sgn=sgn):
            c.new_sub_path()
            c.move_to(4, -sgn * 2)
            c.curve_to(-20, -sgn * 10, -50, -sgn * 6, -66, 0)
            c.curve_to(-48, sgn * 2, -20, sgn * 4, 4, sgn * 5)
            c.close_path()
        outlined(ctx, blade, linear(0, -10, 0, 10, [(0.0, rgb("#f4f7fa")), (1.0, STEEL)]), outline=STEEL_DARK,
                 width=1.6)

        def loop(c, sgn=sgn):
            c.new_sub_path()
            ellipse(c, 30, sgn * 14, 20, 13)
        ctx.new_path()
        ctx.move_to(4, sgn * 2)
        ctx.line_to(16, sgn * 10)
        set_color(ctx, P.ROSE_DARK)
        ctx.set_line_width(8)
        ctx.stroke()
        ctx.new_path()
        ellipse(ctx, 30, sgn * 14, 20, 13)
        ctx.set_source(linear(0, sgn * 2, 0, sgn * 26, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]))
        ctx.set_line_width(8)
        ctx.stroke()
        ctx.new_path()
        ellipse(ctx, 30, sgn * 14, 24, 17)
        set_color(ctx, alpha(P.ROSE_DARK, 0.8))
        ctx.set_line_width(1.4)
        ctx.stroke()
        ctx.restore()
    fill(ctx, lambda c: circle(c, 2, 0, 4.5), P.GOLD_DARK)
    fill(ctx, lambda c: circle(c, 2, 0, 2.5), P.GOLD_LIGHT)
    ctx.restore()


def scissor_picture(open_):
    """150 x 90; blade tips at SCISSOR_TIP from the centre."""
    surf, ctx = canvas(150, 90)
    _scissor(ctx, 75 + 2, 45, 0.98, open_)
    return surf


def _needle(ctx, x0, y0, x1, y1, thread=True):
    """A needle from its point (x0, y0) to its eye (x1, y1), a pink thread from the eye."""
    if thread:
        ctx.new_path()
        ctx.move_to(x1, y1)
        ctx.curve_to(x1 + 30, y1 - 6, x1 + 4, y1 + 34, x1 + 26, y1 + 46)
        set_color(ctx, THREAD)
        ctx.set_line_width(3)
        ctx.stroke()
    stroked(ctx, lambda c: (c.move_to(x0, y0), c.line_to(x1, y1)), rgb("#eef2f6"), 5, outline=STEEL_DARK,
            outline_width=1.6)
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ex, ey = x1 - dx / n * 8, y1 - dy / n * 8
    fill(ctx, lambda c: ellipse(c, ex, ey, 1.6, 1.6), STEEL_DARK)


def needle_picture():
    """120 x 120: the point at the lower left (NEEDLE_TIP from the centre), the eye at
    the upper right, a pink thread."""
    surf, ctx = canvas(120, 120)
    _needle(ctx, 60 + NEEDLE_TIP[0], 60 - NEEDLE_TIP[1], 96, 24)
    return surf


def _book_icon(ctx, x, y, s):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    for sx in (-1, 1):
        def page(c, sx=sx):
            c.new_sub_path()
            c.move_to(0, -14)
            c.curve_to(sx * 10, -20, sx * 22, -20, sx * 30, -16)
            c.line_to(sx * 30, 20)
            c.curve_to(sx * 22, 16, sx * 10, 16, 0, 22)
            c.close_path()
        outlined(ctx, page, P.CREAM, outline=P.PLUM, width=2.2)
        for k in range(3):
            ctx.new_path()
            ctx.move_to(sx * 7, -6 + k * 8)
            ctx.line_to(sx * 24, -8 + k * 8)
            set_color(ctx, alpha(P.ROSE_DARK, 0.7))
            ctx.set_line_width(1.6)
            ctx.stroke()
    ctx.restore()


def tool_button(k):
    """A round button with the tool of its step: scissor, needle and thread, book."""
    s = 100
    surf, ctx = canvas(s, s)
    round_button(ctx, 50, 50, 44, ("rose", "lilac", "gold")[k])
    if k == 0:
        _scissor(ctx, 58, 50, 0.62, True, deg=-35)
    elif k == 1:
        fill(ctx, lambda c: rounded_rect(c, 38, 30, 26, 42, 6), THREAD)
        fill(ctx, lambda c: rounded_rect(c, 34, 26, 34, 8, 3), WOOD_LIGHT)
        fill(ctx, lambda c: rounded_rect(c, 34, 70, 34, 8, 3), WOOD_LIGHT)
        _needle(ctx, 30, 76, 74, 26, thread=False)
    else:
        _book_icon(ctx, 50, 52, 1.0)
    return surf


def button_glow():
    surf, ctx = canvas(130, 130)
    ctx.new_path()
    circle(ctx, 65, 65, 64)
    ctx.set_source(radial(65, 65, 30, 64, [(0.0, alpha(P.GOLD_LIGHT, 0.95)), (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    return surf


def shade_picture():
    surf, ctx = canvas(64, 96)
    ctx.rectangle(0, 0, 64, 96)
    set_color(ctx, rgb("#2a1020"))
    ctx.fill()
    return surf


def _circle_clip(ctx):
    ctx.new_path()
    circle(ctx, ZR, ZR, ZR - 8)
    ctx.clip()


def _dress_fabric(ctx, y_from, y_to):
    """The gown's fabric between two close-up y's (space of the close-up, y up)."""
    ctx.rectangle(0, ZR - y_from, 2 * ZR, y_from - y_to)
    ctx.set_source(linear(0, ZR - y_from, 0, ZR - y_to, [(0.0, GOWN), (1.0, GOWN_SHADE)]))
    ctx.fill()
    for k in range(-5, 6):
        ctx.new_path()
        ctx.move_to(ZR + k * 38, ZR - y_from)
        ctx.curve_to(ZR + k * 40, ZR - (y_from + y_to) / 2, ZR + k * 44, ZR - y_to, ZR + k * 46, ZR - y_to)
        set_color(ctx, alpha(GOWN_LINE, 0.25))
        ctx.set_line_width(2)
        ctx.stroke()


def zoom_back():
    """The close-up's backdrop: the fitting-room carpet seen through the glass."""
    surf, ctx = canvas(2 * ZR, 2 * ZR)
    _circle_clip(ctx)
    ctx.rectangle(0, 0, 2 * ZR, 2 * ZR)
    set_color(ctx, P.ROSE_LIGHT)
    ctx.fill()
    for i in range(0, 2 * ZR, 20):
        for j in range(0, 2 * ZR, 20):
            if (i + j) // 20 % 2 == 0:
                ctx.rectangle(i, j, 20, 20)
    set_color(ctx, alpha(P.WHITE, 0.35))
    ctx.fill()
    _dress_fabric(ctx, ZR, CUT_Y)
    return surf


def cut_piece():
    """The extra length below the cut line, with the dashed line to cut along."""
    surf, ctx = canvas(2 * ZR, 2 * ZR)
    _circle_clip(ctx)
    _dress_fabric(ctx, CUT_Y, -ZR)
    ctx.new_path()
    ctx.move_to(0, ZR - CUT_Y)
    ctx.line_to(2 * ZR, ZR - CUT_Y)
    set_color(ctx, P.ROSE_DARK)
    ctx.set_line_width(3)
    ctx.set_dash([12, 8])
    ctx.stroke()
    return surf


def lace_band():
    """The lace band sewn on under the new edge."""
    surf, ctx = canvas(2 * ZR, 2 * ZR)
    _circle_clip(ctx)
    top = ZR - CUT_Y
    for i in range(-1, 14):
        x = i * 32
        fill(ctx, lambda c, x=x: ellipse(c, x + 16, top + 22, 19, 24), alpha(LACE, 0.97))
        fill(ctx, lambda c, x=x: circle(c, x + 16, top + 22, 7), alpha(P.ROSE_LIGHT, 0.9))
        for a in range(8):
            ang = a * math.pi / 4
            fill(ctx, lambda c, x=x, ang=ang: circle(c, x + 16 + 13 * math.cos(ang), top + 22 + 14 * math.sin(ang), 3),
                 alpha(GOWN_LINE, 0.6))
    ctx.rectangle(0, top - 4, 2 * ZR, 8)
    set_color(ctx, P.WHITE)
    ctx.fill()
    return surf


def ribbon_band():
    """The satin ribbon sewn across higher up."""
    surf, ctx = canvas(2 * ZR, 2 * ZR)
    _circle_clip(ctx)
    y = ZR - SEAM1_Y
    ctx.rectangle(0, y - 20, 2 * ZR, 40)
    ctx.set_source(linear(0, y - 20, 0, y + 20, [(0.0, P.ROSE_LIGHT), (0.5, P.ROSE), (1.0, P.ROSE_DARK)]))
    ctx.fill()
    ctx.rectangle(0, y - 14, 2 * ZR, 5)
    set_color(ctx, alpha(P.WHITE, 0.45))
    ctx.fill()
    return surf


def stitch_picture():
    surf, ctx = canvas(22, 10)
    stroked(ctx, lambda c: (c.move_to(4, 5), c.line_to(18, 5)), THREAD, 3.2, outline=mix(THREAD, P.PLUM, 0.5),
            outline_width=1.0)
    return surf


def zoom_ring():
    """A gold magnifying-glass rim with a glint."""
    s = 2 * ZR + 20
    surf, ctx = canvas(s, s)
    c0 = s / 2
    ctx.new_path()
    circle(ctx, c0, c0, ZR - 2)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(20)
    ctx.stroke()
    ctx.new_path()
    circle(ctx, c0, c0, ZR - 4)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(12)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(c0, c0, ZR - 30, math.radians(200), math.radians(250))
    set_color(ctx, alpha(P.WHITE, 0.5))
    ctx.set_line_width(10)
    ctx.stroke()
    return surf


# ---- the pattern book
def book_base():
    w, h = BOOK_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 4, 8, w - 8, h - 12, 18), dy=8, color=alpha(P.PLUM, 0.3))
    outlined(ctx, lambda c: rounded_rect(c, 4, 8, w - 8, h - 12, 18),
             linear(0, 0, 0, h, [(0.0, P.LILAC), (1.0, P.LILAC_DARK)]), outline=P.PLUM, width=2.4)
    for side in (0, 1):
        x = 14 + side * (w / 2 - 10)
        fill(ctx, lambda c, x=x: rounded_rect(c, x, 17, w / 2 - 18, h - 34, 8), P.CREAM)
    ctx.rectangle(w / 2 - 3, 16, 6, h - 32)
    set_color(ctx, alpha(P.PLUM, 0.3))
    ctx.fill()
    return surf


SUITS = [(NAVY, P.ROSE), (SATIN_BLACK, P.GOLD), (rgb("#7b8794"), P.LILAC), (P.CREAM_DARK, P.ROSE_DARK),
         (rgb("#3c6b8f"), P.MINT_DARK), (NAVY, P.ROSE_DARK)]


def _suit_sketch(ctx, x, y, s, col, accent):
    """A little suit on a page: jacket, trousers, a bow tie."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    line = mix(col, P.PLUM, 0.6)
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: rounded_rect(c, sx * 14 - 8 if sx > 0 else -22, 40, 16, 70, 4), col,
                 outline=line, width=1.6)
    outlined(ctx, lambda c: polygon(c, [(-34, -40), (34, -40), (44, 48), (-44, 48)]), col, outline=line, width=1.8)
    fill(ctx, lambda c: polygon(c, [(-12, -40), (12, -40), (0, 0)]), P.WHITE)
    fill(ctx, lambda c: polygon(c, [(-10, -36), (0, -31), (10, -36), (10, -26), (0, -31), (-10, -26)]), accent)
    for k in range(2):
        fill(ctx, lambda c, k=k: circle(c, 0, 10 + k * 14, 2.6), P.GOLD)
    ctx.restore()


def page_picture(k, side):
    """Page k of the book: its front (a suit design) or its back (fabric swatches and
    buttons for that design); "end": the page under the last one, the chosen design."""
    w, h = PAGE_SIZE
    surf, ctx = canvas(w, h)
    fill(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 8), P.CREAM)
    ctx.new_path()
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 8)
    set_color(ctx, alpha(P.CREAM_DARK, 1.0))
    ctx.set_line_width(1.5)
    ctx.stroke()
    col, accent = SUITS[k % 6]
    if side == "front":
        _suit_sketch(ctx, w / 2, h / 2 - 20, 1.3, col, accent)
        for i in range(3):
            fill(ctx, lambda c, i=i: star(c, 40 + i * 62, h - 34, 8, 3.5), P.GOLD if i <= k % 3 else P.CREAM_DARK)
    elif side == "back":
        for i, c2 in enumerate((col, accent, mix(col, P.WHITE, 0.4))):
            x, y = 26 + (i % 2) * 84, 30 + i * 74
            shadow(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 70, 58, 6), dy=3)
            outlined(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 70, 58, 6), c2, outline=P.PLUM, width=1.4)
            for t in range(3):
                ctx.new_path()
                ctx.move_to(x + 8, y + 14 + t * 15)
                ctx.line_to(x + 62, y + 8 + t * 15)
                set_color(ctx, alpha(P.WHITE, 0.3))
                ctx.set_line_width(2)
                ctx.stroke()
        for i in range(4):
            fill(ctx, lambda c, i=i: circle(c, 40 + i * 40, h - 40, 10), P.GOLD)
            fill(ctx, lambda c, i=i: circle(c, 40 + i * 40, h - 40, 5), P.GOLD_LIGHT)
    else:
        _suit_sketch(ctx, w / 2, h / 2 - 10, 1.4, NAVY, P.ROSE)
        fill(ctx, lambda c: heart(c, w - 40, 40, 18), P.ROSE)
        for i in range(3):
            fill(ctx, lambda c, i=i: star(c, 40 + i * 62, h - 30, 9, 4), P.GOLD)
    return surf


def mirrored(surf):
    w, h = surf.get_width(), surf.get_height()
    out, ctx = canvas(w, h)
    ctx.translate(w, 0)
    ctx.scale(-1, 1)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    return out


# ---- the cutting table
def _sheet_pt(p):
    """Cutting table space (y up, centre origin) -> the sheet picture's pixels."""
    return (SHEET[0] / 2 + p[0] + 30, SHEET[1] / 2 - p[1] + 30)


def cutting_table():
    """A green cutting mat with a grid and a navy suit fabric laid on it, a black satin
    square with a dotted bow tie in its corner."""
    w, h = SHEET[0] + 60, SHEET[1] + 60
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 20), dy=8, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 0, 0, w, h, 20), MAT, outline=MAT_DARK, width=3)
    for x in range(20, w, 20):
        ctx.new_path()
        ctx.move_to(x, 6)
        ctx.line_to(x, h - 6)
        set_color(ctx, alpha(P.WHITE, 0.25))
        ctx.set_line_width(1)
        ctx.stroke()
    for y in range(20, h, 20):
        ctx.new_path()
        ctx.move_to(6, y)
        ctx.line_to(w - 6, y)
        ctx.stroke()
    fill(ctx, lambda c: rounded_rect(c, 30, 30, SHEET[0], SHEET[1] - 60, 6), NAVY_LIGHT)
    for k in range(0, SHEET[0], 10):
        ctx.new_path()
        ctx.move_to(30 + k, 30)
        ctx.line_to(30 + k, 30 + SHEET[1] - 60)
        set_color(ctx, alpha(NAVY_DARK, 0.25))
        ctx.set_line_width(1.2)
        ctx.stroke()
    sx, sy = _sheet_pt((SATIN[0] - 50, SATIN[1] + 30))
    fill(ctx, lambda c: rounded_rect(c, sx, sy, 100, 60, 4), SATIN_BLACK)
    ctx.new_path()
    for i, p in enumerate(BOW):
        x, y = _sheet_pt(p)
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    set_color(ctx, alpha(P.WHITE, 0.8))
    ctx.set_line_width(1.6)
    ctx.set_dash([3, 4])
    ctx.stroke()
    return surf


def _poly_length(pts):
    return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))


def _upto(pts, t):
    """The polyline's vertices up to fraction t, ending at the point there."""
    goal = _poly_length(pts) * t
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        if goal >= d:
            out.append(b)
            goal -= d
        else:
            f = 0 if d == 0 else goal / d
            out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
            break
    return out


def pencil_line(pts, t):
    """The pattern line drawn so far (fraction t), in chalk white on the navy fabric."""
    w, h = SHEET[0] + 60, SHEET[1] + 60
    surf, ctx = canvas(w, h)
    drawn = _upto(pts, t)
    ctx.new_path()
    for i, p in enumerate(drawn):
        x, y = _sheet_pt(p)
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    set_color(ctx, alpha(P.WHITE, 0.92))
    ctx.set_line_width(3.2)
    ctx.stroke()
    return surf


def cut_out(kind):
    """A cut-out piece lifted from the fabric: the jacket, the trousers or the bow tie."""
    pts = {"jacket": JACKET, "trousers": TROUSERS, "bow": BOW}[kind]
    col = SATIN_BLACK if kind == "bow" else NAVY
    w, h = SHEET[0] + 60, SHEET[1] + 60
    surf, ctx = canvas(w, h)

    def shape(c):
        c.new_sub_path()
        for i, p in enumerate(pts):
            x, y = _sheet_pt(p)
            (c.move_to if i == 0 else c.line_to)(x, y)
        c.close_path()
    shadow(ctx, shape, dx=4, dy=6, color=alpha(P.PLUM, 0.45))
    outlined(ctx, shape, col, outline=P.WHITE, width=2.4, outline_alpha=0.9)
    return surf


def finished_suit():
    """The groom's new suit on a hanger: jacket with a rose in the lapel, trousers, bow tie."""
    w, h = SHEET[0] + 60, SHEET[1] + 60
    surf, ctx = canvas(w, h)
    cx, top = w / 2, 60
    stroked(ctx, lambda c: (c.move_to(cx - 90, top + 40), c.line_to(cx, top), c.line_to(cx + 90, top + 40)),
            WOOD, 8, outline=WOOD_DARK, outline_width=1.5)
    ctx.new_path()
    ctx.arc(cx, top - 14, 12, math.radians(180), math.radians(90))
    set_color(ctx, STEEL_DARK)
    ctx.set_line_width(4)
    ctx.stroke()
    for sx in (-1, 1):
        outlined(ctx, lambda c, sx=sx: rounded_rect(c, cx + (10 if sx > 0 else -52), top + 190, 42, 160, 8),
                 linear(0, top + 190, 0, top + 350, [(0.0, NAVY_LIGHT), (1.0, NAVY)]), outline=NAVY_DARK, width=2)
    _suit_torso_big(ctx, cx, top + 36, top + 220)
    return surf


def _suit_torso_big(ctx, cx, top, bottom):
    def jacket(c):
        c.new_sub_path()
        c.move_to(cx - 90, top + 6)
        c.curve_to(cx - 40, top - 8, cx + 40, top - 8, cx + 90, top + 6)
        c.line_to(cx + 104, bottom - 60)
        c.line_to(cx + 80, bottom - 56)
        c.line_to(cx + 76, bottom)
        c.line_to(cx - 76, bottom)
        c.line_to(cx - 80, bottom - 56)
        c.line_to(cx - 104, bottom - 60)
        c.close_path()
    shadow(ctx, jacket, dy=5, color=alpha(P.PLUM, 0.3))
    outlined(ctx, jacket, linear(0, top, 0, bottom, [(0.0, NAVY_LIGHT), (1.0, NAVY)]), outline=NAVY_DARK, width=2.4)
    fill(ctx, lambda c: polygon(c, [(cx - 30, top - 2), (cx + 30, top - 2), (cx, top + 110)]), people.SHIRT)
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: polygon(c, [(cx + sx * 30, top - 2), (cx + sx * 8, top + 100),
                                               (cx + sx * 46, top + 50)]), NAVY_DARK)
    fill(ctx, lambda c: polygon(c, [(cx - 26, top + 8), (cx, top + 18), (cx + 26, top + 8), (cx + 26, top + 32),
                                    (cx, top + 22), (cx - 26, top + 32)]), SATIN_BLACK)
    fill(ctx, lambda c: circle(c, cx, top + 20, 6), SATIN_BLACK)
    for k in range(2):
        fill(ctx, lambda c, k=k: circle(c, cx, top + 130 + k * 26, 4.5), P.GOLD)
    rc._rose(ctx, cx - 52, top + 48, 11)


def popup_board():
    """The intro bubble: the bride's gown with a scissor and a needle, and the groom's
    bow tie, with hearts: today the tailor makes both outfits perfect."""
    w, h = 440, 320
    surf, ctx = canvas(w, h)

    def bubble(c):
        rounded_rect(c, 10, 10, w - 20, h - 50, 36)
        c.move_to(w / 2 - 30, h - 42)
        c.line_to(w / 2 - 56, h - 6)
        c.line_to(w / 2 + 8, h - 42)
        c.close_path()
    shadow(ctx, bubble, dy=6)
    outlined(ctx, bubble, linear(0, 0, 0, h, [(0.0, P.WHITE), (1.0, P.CREAM)]), outline=P.ROSE_DARK, width=3)
    ctx.save()
    ctx.translate(60, 28)
    ctx.scale(0.58, 0.58)
    ctx.set_source_surface(gown("neat"), 0, 0)
    ctx.paint()
    ctx.set_source_surface(gown("sash"), 0, 0)
    ctx.paint()
    ctx.restore()
    _scissor(ctx, 250, 90, 0.9, True, deg=-20)
    _needle(ctx, 220, 220, 290, 150)
    _suit_sketch(ctx, 365, 150, 1.05, NAVY, P.ROSE)
    for x, y, s in ((215, 40, 9), (400, 60, 8), (330, 240, 10)):
        fill(ctx, lambda c, x=x, y=y, s=s: heart(c, x, y, s), P.ROSE)
    return surf


def diary_photo():
    """A polaroid of the bride in her gown and the groom in his new suit."""
    w, h = 200, 230
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), dy=4)
    fill(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), P.WHITE)
    ctx.rectangle(18, 18, w - 36, h - 70)
    ctx.set_source(linear(0, 18, 0, h - 52, [(0.0, WALL), (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    ctx.save()
    ctx.rectangle(18, 18, w - 36, h - 70)
    ctx.clip()
    ctx.save()
    ctx.translate(14, 40)
    ctx.scale(0.42, 0.42)
    for k in ("neat", "lace", "sash"):
        ctx.set_source_surface(gown(k), 0, 0)
        ctx.paint()
    ctx.restore()
    ctx.save()
    ctx.translate(49, -2)
    ctx.scale(0.3, 0.3)
    ctx.set_source_surface(people.girl_head(), 0, 0)
    ctx.paint()
    ctx.restore()
    _suit_sketch(ctx, 148, 130, 0.95, NAVY, P.ROSE)
    ctx.save()
    ctx.translate(125, 44)
    ctx.scale(0.3, 0.3)
    ctx.set_source_surface(people.boy_head(), 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 30, 10), P.ROSE)
    return surf


def scissor_sticker():
    surf, ctx = canvas(120, 90)
    _scissor(ctx, 64, 45, 0.8, True, deg=-25)
    return surf


def needle_sticker():
    surf, ctx = canvas(100, 100)
    fill(ctx, lambda c: rounded_rect(c, 30, 26, 36, 50, 8), THREAD)
    fill(ctx, lambda c: rounded_rect(c, 24, 20, 48, 10, 4), WOOD_LIGHT)
    fill(ctx, lambda c: rounded_rect(c, 24, 72, 48, 10, 4), WOOD_LIGHT)
    _needle(ctx, 20, 86, 84, 18, thread=False)
    return surf


# ================================================================ sounds


def needle_sound(work):
    """Thread pulled through cloth: a soft prick and a rising zip, twice (loops)."""
    s = Score()
    for k in range(2):
        t = k * 0.5
        prick = sound.noise(work, 0.03, "whitenoise", ["highpass", "4000", "fade", "l", "0", "0.03", "0.025"])
        zipp = sound.noise(work, 0.3, "pinknoise", ["bandpass", "2200", "1.2q", "fade", "q", "0.05", "0.3", "0.15"])
        whirr = sound.sweep(work, 0.28, 700, 1500, wave="triangle", effects=["fade", "q", "0.05", "0.28", "0.15"])
        s.wav(t, prick, 0.6).wav(t + 0.06, zipp, 0.7).wav(t + 0.06, whirr, 0.12)
    return s.render(work, work.tmp("out"), tail=0.02, effects=["gain", "-n", "-4"])


def page_sound(work):
    """A page turned over: a papery swish."""
    swish = sound.noise(work, 0.35, "pinknoise", ["bandpass", "3000", "0.8q", "fade", "q", "0.12", "0.35", "0.2"])
    flap = sound.noise(work, 0.06, "brownnoise", ["lowpass", "1200", "fade", "l", "0", "0.06", "0.05"])
    s = Score().wav(0.0, swish, 0.8).wav(0.28, flap, 0.6)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-2"])


def magic_sound(work):
    """The magic stick at work: twinkling bells over a shimmer (loops)."""
    shimmer = sound.noise(work, 1.6, "whitenoise", ["highpass", "6000", "tremolo", "9", "70", "gain", "-14"])
    s = Score().wav(0.0, shimmer, 0.5)
    for k, n in enumerate(("C6", "E6", "G6", "C7", "G6", "E6", "D6", "G6")):
        s.note(k * 0.2, "musicbox", n, 0.4, 0.45)
    return s.render(work, work.tmp("out"), effects=["reverb", "30", "50", "50", "trim", "0", "1.6", "gain", "-n", "-3"])


EFFECTS = {
    "sounds/modify-dress/needle.mp3": needle_sound,
    "sounds/modify-dress/book-touch.mp3": page_sound,
    "sounds/modify-dress/magic-stick-working.mp3": magic_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "modify-dress/speaking/start.mp3", "popup-come.mp3", "tailor-shop/popup.mp3", "selection.mp3",
    "scissor-loop.mp3", "modify-dress/speaking/when-cutting-done.mp3", "modify-dress/needle.mp3",
    "modify-dress/book-touch.mp3", "completion.mp3", "Pencil.mp3", "dress-making/speaking/5.mp3",
    "modify-dress/speaking/when-male-dress-making-done.mp3", "modify-dress/magic-stick-working.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "tailorBotique/tailorBotique.csb", "tailorBotique/bookAnimation2.csb", "mainPage/lampAnim.csb",
    "pop/modifyDress1.csb", "skeleton/girl/girlSkeleton_6.csb", "manSkelton/boySkelton.csb",
    "book3/tailorBotique.csb",
]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")


def _book_sticker():
    surf, ctx = canvas(100, 80)
    _book_icon(ctx, 50, 40, 1.4)
    return surf
