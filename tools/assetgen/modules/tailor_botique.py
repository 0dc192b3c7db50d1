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

Layout rule: every node the game taps ("btn0", "btn1", "btn2", "scissor0",
"needle", "pencil", "book", "stick") is a direct child of the root, a plain node
at the origin that no timeline moves; the close-ups ("zoom", "zoom2") hold only
pictures. The game rocks the needle, the pencil and the stick and bounces "btn2",
so no timeline track turns those three tools or scales "btn2".

The layout timeline runs at 30 frames a second and tells the story in order along
its frames, so whichever animation the game plays, every node starts where the
story has put it. Each animation is shorter than the game's wait after it.

Points are layer coordinates (design units, y up) unless said; pictures are
drawn in cairo's space (pixels, y down).
"""

import math

from assetlib import layout as L
from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, gloss, heart, linear, mix,
                           outlined, polygon, radial, rgb, rounded_rect, round_button, set_color, shadow,
                           star, stroked)
from assetlib.sound import Score
from modules import restaurant_cleaning as rc

D = "tailorBotique/"                 # scenes/tailorBotique/...
MAIN = "scenes/" + D + "tailorBotique.csb"
BOOK_FILE = "scenes/" + D + "bookAnimation2.csb"
POPUP_FILE = "scenes/pop/modifyDress1.csb"
BOY_FILE = "Armatures/manSkelton/boySkelton.csb"
DIARY_FILE = "scenes/book3/tailorBotique.csb"
DIARY_DIR = "book3/tailorBotique/"
K = L.key
FPS = 30

# ------------------------------------------------------------ where things are
HAND_ON_BOOK = (414.42, 680.86)      # where the game points the hint hand at the book
GIRL_START = (-200, 400)
GIRL_SPOT = (200, 400)               # the game walks her here (her waist)
BOY_AT = (495, 322)                  # his hips
LAMP_AT = (330, 960)

BTN = ((180, 78), (320, 78), (460, 78))
BTN_OFF_Y = -90

ZOOM = (320, 580)                    # centre of the dress close-up (radius ZR)
ZR = 200
CUT_Y = -60                          # the hem's cut line, in the close-up's space
SEAM0_Y = -74                        # the lace band is sewn on just under the new edge
SEAM1_Y = 40                         # the satin ribbon
ZOOM2 = (320, 560)                   # centre of the cutting table
SHEET = (400, 360)

BOOK_AT = (320, 600)
BOOK_SIZE = (460, 330)
PAGE_SIZE = (206, 296)

SCISSOR_TIP = (-64, 0)               # the blade tips from the scissor's centre (blades to the left)
SCISSOR_OFF = (820, 520)
NEEDLE_TIP = (-40, -40)              # the needle's point from its centre
NEEDLE_OFF = (820, 700)
PENCIL_TIP = rc.PENCIL_TIP
PENCIL_OFF = (780, 800)
PENCIL_GONE = (780, 300)
STICK_TIP = rc.STICK_TIP
STICK_OFF = (820, 620)
STICK_REST = (520, 640)
POPUP = (320, 600)

# ------------------------------------------------------------ layout timeline frames
# (frame numbers at FPS, in story order; each ends before the game's wait after it)
A = {
    "zoomMovesIn": (0, 24), "btnMovesIn": (30, 60), "btn0Blinks": (70, 100),
    "scissorMovesIn": (110, 135), "scissorBlinks": (140, 170), "scissorCuts": (180, 280),
    "scissorMovesOut": (290, 310), "btn1Blinks": (320, 350), "needleMovesIn": (360, 385),
    "needleStitches0": (395, 520), "needleStitches1": (530, 625), "needleMovesOut": (635, 655),
    "zoomScreenMovesOut": (665, 685), "bookScaling": (695, 720), "bookScalesOut": (730, 750),
    "zoom2MovesIn": (760, 784), "pencilMovesIn": (790, 815), "pencilDrawsLine0": (825, 1155),
    "pencilDrawsLine1": (1165, 1465), "pencilMovesOut": (1475, 1495), "scissorMOvesIn1": (1505, 1530),
    "scissorBlinks0": (1540, 1570), "scissorCuts0": (1580, 1710), "scissorBlinks1": (1720, 1750),
    "scissorCuts1": (1760, 1930), "scissorBlinks2": (1940, 1970), "scissorCuts2": (1980, 2085),
    "scissorMovesOut1": (2095, 2115), "stickMovesIn": (2125, 2150), "stickWorking": (2160, 2300),
    "stickMovesOut": (2310, 2330),
}
# the game's wait after each animation starts, which the animation must not outlast
GAME_WAIT = {"zoomMovesIn": 1.0, "btnMovesIn": 1.3, "scissorMovesIn": 1.0, "scissorCuts": 3.6,
             "scissorMovesOut": 1.0, "needleMovesIn": 1.0, "needleStitches0": 4.5, "needleStitches1": 3.5,
             "needleMovesOut": 1.0, "zoomScreenMovesOut": 1.0, "bookScaling": 1.0, "bookScalesOut": 1.0,
             "zoom2MovesIn": 1.0, "pencilMovesIn": 1.0, "pencilDrawsLine0": 11.6, "pencilDrawsLine1": 10.5,
             "pencilMovesOut": 1.0, "scissorMOvesIn1": 1.0, "scissorCuts0": 4.6, "scissorCuts1": 6.0,
             "scissorCuts2": 3.83, "scissorMovesOut1": 1.0, "stickMovesIn": 1.0, "stickWorking": 5.0,
             "stickMovesOut": 1.0}
PAGE_FRAMES = 40                     # page k turns in frames [40k, 40k + 34] of the book timeline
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


def _pic(name):
    return D + name


def _tp(p, origin, h):
    """A point in a node's space (y up, origin at `origin` of a picture of height h) -> picture."""
    return (origin[0] + p[0], h - (origin[1] + p[1]))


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


def _along(pts, t):
    """The point at fraction t of a polyline's length."""
    goal = _poly_length(pts) * t
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        if goal <= d or b is pts[-1]:
            f = 0 if d == 0 else min(1.0, goal / d)
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        goal -= d
    return pts[-1]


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


# ================================================================ layouts
GIRL_HEAD_LOCAL = (0, 72)            # head sprite in faceBone
GIRL_EYES_LOCAL = (0, 58)            # lensBone in faceBone
GIRL_FACE = (0, 100)                 # faceBone (the neck) in centreBone
GOWN_AT = (0, -80)                   # the gown pictures in centreBone (waist at the origin)
BOY_HEAD = (0, 150)                  # headBone (the neck) in mainBone
BOY_HEAD_LOCAL = (0, 78)
BOY_EYES_LOCAL = (0, 63)
LENS_BONE_SCALE = 0.55               # the pupils travel this much of what the game asks


def girl_node():
    return L.node("girl", pos=list(GIRL_START), children=[
        L.node("centreBone", type="bone", children=[
            L.sprite("gown", _pic("gownLong.png"), list(GOWN_AT)),
            L.sprite("upper0", _pic("gownLace.png"), list(GOWN_AT), visible=False),
            L.sprite("upper1", _pic("gownSash.png"), list(GOWN_AT), visible=False),
            L.node("faceBone", type="bone", pos=list(GIRL_FACE), children=[
                L.sprite("head", _pic("girlHead.png"), list(GIRL_HEAD_LOCAL)),
                L.node("lensBone", type="bone", pos=list(GIRL_EYES_LOCAL), scale=LENS_BONE_SCALE, z=1, children=[
                    L.sprite("lens", _pic("girlLens.png"), [0, 0], scale=round(1 / LENS_BONE_SCALE, 4)),
                ]),
                L.sprite("lids", _pic("girlLids.png"), list(GIRL_EYES_LOCAL), z=2),
            ]),
        ]),
    ])


def boy_node():
    return L.node("boy", pos=list(BOY_AT), children=[
        L.node("mainBone", type="bone", children=[
            L.sprite("boyBody", _pic("boyBody.png"), [0, 0]),
            L.node("headBone", type="bone", pos=list(BOY_HEAD), children=[
                L.sprite("boyHead", _pic("boyHead.png"), list(BOY_HEAD_LOCAL)),
                L.node("lenzBone", type="bone", pos=list(BOY_EYES_LOCAL), scale=LENS_BONE_SCALE, z=1, children=[
                    L.sprite("lenz", _pic("boyLens.png"), [0, 0], scale=round(1 / LENS_BONE_SCALE, 4)),
                ]),
                L.sprite("boyLids", _pic("boyLids.png"), list(BOY_EYES_LOCAL), z=2),
            ]),
        ]),
    ])


SEAM0_X = [-160 + 32 * k for k in range(11)]
SEAM1_X = [-176 + 32 * k for k in range(12)]


def main_layout():
    stitches = []
    for s, (xs, y) in enumerate(((SEAM0_X, SEAM0_Y + 14), (SEAM1_X, SEAM1_Y + 22))):
        for k, x in enumerate(xs):
            stitches.append(L.sprite(f"stitch{s}_{k}", _pic("stitch.png"), [x + 8, y], visible=False))
    lines = [L.sprite("line0", _pic("line0/1.png"), [0, 0], visible=False),
             L.sprite("line1", _pic("line1/1.png"), [0, 0], visible=False)]
    sparkles = [L.sprite(f"magicSparkle{k}", _pic("sparkle.png"), list(p), scale=0)
                for k, p in enumerate(MAGIC_SPARKLES)]
    root = L.node("root", size=[640, 960], children=[
        L.sprite("bg", _pic("background.png"), [320, 480]),
        L.node("lamp", pos=list(LAMP_AT), children=[
            L.node("Lamp", children=[
                L.sprite("lampChain", _pic("lampChain.png"), [0, 0], anchor=[0.5, 1]),
                L.sprite("lampGlow", _pic("lampGlow.png"), [0, -160], opacity=150),
                L.sprite("lampShade", _pic("lampShade.png"), [0, -148]),
            ]),
        ]),
        boy_node(),
        girl_node(),
        L.sprite("shade", _pic("shade.png"), [320, 480], scale=10, opacity=0, z=1),
        L.node("zoom", pos=list(ZOOM), scale=0, z=2, children=[
            L.sprite("zoomBack", _pic("zoomBack.png"), [0, 0]),
            L.sprite("lace0", _pic("lace.png"), [0, 0], opacity=0),
            L.sprite("ribbon1", _pic("ribbon.png"), [0, 0], opacity=0),
            *stitches,
            L.sprite("cutPiece", _pic("cutPiece.png"), [0, 0]),
            L.sprite("zoomRing", _pic("zoomRing.png"), [0, 0]),
        ]),
        L.node("zoom2", pos=list(ZOOM2), scale=0, z=2, children=[
            L.sprite("table2", _pic("cuttingTable.png"), [0, 0]),
            *lines,
            L.sprite("piece0", _pic("pieceJacket.png"), [0, 0], opacity=0),
            L.sprite("piece1", _pic("pieceTrousers.png"), [0, 0], opacity=0),
            L.sprite("piece2", _pic("pieceBow.png"), [0, 0], opacity=0),
            L.sprite("suit", _pic("suit.png"), [0, 0], opacity=0),
            *sparkles,
        ]),
        L.sprite("book", _pic("bookBase.png"), list(BOOK_AT), scale=0, z=3, children=[
            L.sprite("leftPage", _pic("pages/blank.png"), [BOOK_SIZE[0] / 2 - PAGE_SIZE[0] / 2 - 2, BOOK_SIZE[1] / 2]),
            L.sprite("rightPage", _pic("pages/front1.png"),
                     [BOOK_SIZE[0] / 2 + PAGE_SIZE[0] / 2 + 2, BOOK_SIZE[1] / 2]),
            L.sprite("flipPage", _pic("pages/front0.png"), [BOOK_SIZE[0] / 2 + 2, BOOK_SIZE[1] / 2],
                     anchor=[0, 0.5]),
        ]),
        *[L.sprite(f"btnGlow{k}", _pic("btnGlow.png"), [BTN[k][0], BTN_OFF_Y], opacity=0, z=4) for k in range(2)],
        *[L.sprite(f"btn{k}", _pic(f"btn{k}.png"), [BTN[k][0], BTN_OFF_Y], z=4) for k in range(3)],
        L.sprite("scissor0", _pic("scissorOpen.png"), list(SCISSOR_OFF), z=5),
        L.sprite("needle", _pic("needle.png"), list(NEEDLE_OFF), z=5),
        L.sprite("pencil", _pic("pencil.png"), list(PENCIL_OFF), z=5),
        L.sprite("stick", _pic("stick.png"), list(STICK_OFF), z=5),
        L.node("popUp", pos=list(POPUP), scale=0, z=6, children=[
            L.sprite("popUpBoard", _pic("popUpBoard.png"), [0, 0]),
        ]),
    ])
    return root


MAGIC_SPARKLES = ((-120, 100), (110, 110), (-60, -60), (120, -100), (0, 20))


def _z(p):
    """The dress close-up's space -> the layer."""
    return (ZOOM[0] + p[0], ZOOM[1] + p[1])


def _z2(p):
    """The cutting table's space -> the layer."""
    return (ZOOM2[0] + p[0], ZOOM2[1] + p[1])


def _by(tip_from_centre, p):
    """The centre of a tool whose tip is at p."""
    return (round(p[0] - tip_from_centre[0], 2), round(p[1] - tip_from_centre[1], 2))


def _pos_keys(points, ease="sineInOut"):
    return rc._pos_keys(points, ease)


def _pulse(frm, to, big=1.12, rest=1.0):
    return rc._pulse(frm, to, big, rest)


def _path_keys(pts, f0, f1, tool_tip, to_layer):
    """Position keys taking a tool's tip along a polyline at an even speed."""
    length = _poly_length(pts)
    keys, run = [], 0.0
    for i, p in enumerate(pts):
        if i:
            run += math.dist(pts[i - 1], p)
        f = f0 + int(round((f1 - f0) * run / length))
        if keys and f <= keys[-1][0]:
            continue
        keys.append((f, _by(tool_tip, to_layer(p))))
    return keys


def main_timeline():
    a = A
    tracks = []
    zm, zo = a["zoomMovesIn"], a["zoomScreenMovesOut"]
    z2, gone = a["zoom2MovesIn"], a["stickMovesOut"]
    bs, bo = a["bookScaling"], a["bookScalesOut"]
    # the shade behind the close-ups and the book
    tracks.append(L.track("shade", "opacity", [
        K(zm[0], 0, "sineOut"), K(zm[0] + 10, 150), K(zo[0], 150, "sineIn"), K(zo[0] + 16, 0),
        K(bs[0], 0, "sineOut"), K(bs[0] + 10, 150), K(gone[0], 150, "sineIn"), K(gone[0] + 16, 0)]))
    tracks.append(L.track("zoom", "scale", [K(zm[0], [0, 0], "backOut"), K(zm[0] + 22, [1, 1]),
                                            K(zo[0], [1, 1], "backIn"), K(zo[0] + 18, [0, 0])]))
    tracks.append(L.track("zoom2", "scale", [K(z2[0], [0, 0], "backOut"), K(z2[0] + 22, [1, 1])]))
    tracks.append(L.track("book", "scale", [K(bs[0], [0, 0], "backOut"), K(bs[0] + 22, [1, 1]),
                                            K(bo[0], [1, 1], "backIn"), K(bo[0] + 18, [0, 0])]))
    # the buttons come up from below; each blinks while it waits, and dims once used
    bm = a["btnMovesIn"]
    for k in range(3):
        tracks.append(L.track(f"btn{k}", "position", [K(bm[0] + 4 * k, [BTN[k][0], BTN_OFF_Y], "backOut"),
                                                       K(bm[0] + 4 * k + 20, list(BTN[k]))]))
    for k, (blink, used) in enumerate((("btn0Blinks", "scissorCuts"), ("btn1Blinks", "needleStitches0"))):
        b = a[blink]
        tracks.append(L.track(f"btn{k}", "scale", _pulse(*b, big=1.15)))
        tracks.append(L.track(f"btnGlow{k}", "position", [K(bm[0] + 4 * k, [BTN[k][0], BTN_OFF_Y], "backOut"),
                                                           K(bm[0] + 4 * k + 20, list(BTN[k]))]))
        tracks.append(L.track(f"btnGlow{k}", "opacity", [K(b[0], 0, "sineInOut"), K((b[0] + b[1]) // 2, 255, "sineInOut"),
                                                          K(b[1], 0)]))
        tracks.append(L.track(f"btn{k}", "opacity", [K(a[used][0], 255, "sineOut"), K(a[used][0] + 10, 150)]))
    tracks.append(L.track("btn2", "opacity", [K(bs[0], 255, "sineOut"), K(bs[0] + 10, 150)]))

    # ---- the dress: cut along the hem, the extra length falls away
    sm, sb, sc, so = a["scissorMovesIn"], a["scissorBlinks"], a["scissorCuts"], a["scissorMovesOut"]
    cut_from, cut_to = _z((182, CUT_Y)), _z((-182, CUT_Y))
    rest0 = _by(SCISSOR_TIP, cut_from)
    s1, sb0, c0 = a["scissorMOvesIn1"], a["scissorBlinks0"], a["scissorCuts0"]
    sb1, c1, sb2, c2, so1 = a["scissorBlinks1"], a["scissorCuts1"], a["scissorBlinks2"], a["scissorCuts2"], \
        a["scissorMovesOut1"]
    cut_paths = [JACKET, TROUSERS, BOW]
    starts = [_by(SCISSOR_TIP, _z2(p[0])) for p in cut_paths]
    pos = [(sm[0], SCISSOR_OFF), (sm[0] + 22, rest0), (sc[0] + 6, rest0),
           (sc[1] - 12, _by(SCISSOR_TIP, cut_to)), (so[0], _by(SCISSOR_TIP, cut_to)), (so[0] + 18, SCISSOR_OFF),
           (s1[0], SCISSOR_OFF), (s1[0] + 22, starts[0])]
    for k, (cs, nxt) in enumerate(((c0, 1), (c1, 2), (c2, None))):
        keys = _path_keys(cut_paths[k], cs[0] + 4, cs[1] - (18 if nxt else 6), SCISSOR_TIP, _z2)
        pos += keys
        if nxt:
            pos.append((cs[1], starts[nxt]))
    end = _by(SCISSOR_TIP, _z2(BOW[-1]))
    pos += [(so1[0], end), (so1[0] + 18, SCISSOR_OFF)]
    tracks.append(L.track("scissor0", "position", _pos_keys([(f, p) for f, p in pos], ease="linear")))
    tracks.append(L.track("scissor0", "scale", _pulse(*sb) + _pulse(*sb0) + _pulse(*sb1) + _pulse(*sb2)))
    snips = []
    for cs in (sc, c0, c1, c2):
        for f in range(cs[0] + 4, cs[1] - 6, 6):
            snips += [K(f, _pic("scissorClosed.png"), "step"), K(f + 3, _pic("scissorOpen.png"), "step")]
    tracks.append(L.track("scissor0", "picture", snips))
    tracks.append(L.track("cutPiece", "position", [K(sc[1] - 10, [0, 0], "quadIn"), K(sc[1] + 20, [20, -260])]))
    tracks.append(L.track("cutPiece", "rotation", [K(sc[1] - 10, 0, "quadIn"), K(sc[1] + 20, 25)]))
    tracks.append(L.track("cutPiece", "opacity", [K(sc[1] - 4, 255), K(sc[1] + 20, 0)]))

    # ---- the needle sews on the lace band, then the ribbon
    nm, n0, n1, no = a["needleMovesIn"], a["needleStitches0"], a["needleStitches1"], a["needleMovesOut"]

    def sew(xs, y, f0, f1):
        per = (f1 - f0) / len(xs)
        keys, shows = [], []
        for k, x in enumerate(xs):
            f = f0 + int(round(k * per))
            keys.append((f, _by(NEEDLE_TIP, _z((x, y - 6)))))
            keys.append((f + int(per // 2), _by(NEEDLE_TIP, _z((x + 18, y + 16)))))
            shows.append(f + int(per // 2))
        return keys, shows
    keys0, shows0 = sew(SEAM0_X, SEAM0_Y + 14, n0[0] + 6, n0[1] - 8)
    keys1, shows1 = sew(SEAM1_X, SEAM1_Y + 22, n1[0] + 6, n1[1] - 8)
    needle_rest = keys0[0][1]
    pos = [(nm[0], NEEDLE_OFF), (nm[0] + 22, needle_rest)] + keys0 + \
          [(n0[1], keys0[-1][1]), (n1[0], keys0[-1][1]), (n1[0] + 6, keys1[0][1])] + keys1[1:] + \
          [(no[0], keys1[-1][1]), (no[0] + 18, NEEDLE_OFF)]
    tracks.append(L.track("needle", "position", _pos_keys(pos, ease="sineInOut")))
    for s, shows in enumerate((shows0, shows1)):
        for k, f in enumerate(shows):
            tracks.append(L.track(f"stitch{s}_{k}", "visible", [K(f - 1, False, "step"), K(f, True, "step")]))
    tracks.append(L.track("lace0", "opacity", [K(n0[0], 0, "sineInOut"), K(n0[0] + 30, 255)]))
    tracks.append(L.track("ribbon1", "opacity", [K(n1[0], 0, "sineInOut"), K(n1[0] + 24, 255)]))
    # once the close-up has gone, the gown is the neat one (the game shows its lace and sash)
    tracks.append(L.track("gown", "picture", [K(zo[0] + 12, _pic("gownLong.png"), "step"),
                                              K(zo[0] + 13, _pic("gown.png"), "step")]))

    # ---- the book turns its pages on its own timeline; the pencil draws the pattern
    pm, d0, d1, po = a["pencilMovesIn"], a["pencilDrawsLine0"], a["pencilDrawsLine1"], a["pencilMovesOut"]
    line_keys = []
    pencil = [(pm[0], PENCIL_OFF), (pm[0] + 22, _by(PENCIL_TIP, _z2(JACKET[0])))]
    for n, (pts, d) in enumerate(((JACKET, d0), (TROUSERS, d1))):
        f0, f1 = d[0] + 12, d[1] - 8
        if n == 1:
            # from where line 0 ended (its start: the jacket is a closed line) to line 1's start
            pencil.append((d[0], _by(PENCIL_TIP, _z2(JACKET[-1]))))
            pencil.append((d[0] + 10, _by(PENCIL_TIP, _z2(pts[0]))))
        steps = []
        for k in range(LINE_STEPS + 1):
            f = f0 + int(round((f1 - f0) * k / LINE_STEPS))
            pencil.append((f, _by(PENCIL_TIP, _z2(_along(pts, k / LINE_STEPS)))))
            if k:
                steps.append(K(f, _pic(f"line{n}/{k}.png"), "step"))
        line_keys.append((f0, steps))
        first = steps[0]["frame"]
        tracks.append(L.track(f"line{n}", "visible", [K(first - 1, False, "step"), K(first, True, "step")]))
    pencil += [(po[0], _by(PENCIL_TIP, _z2(TROUSERS[-1]))), (po[0] + 18, PENCIL_GONE)]
    tracks.append(L.track("pencil", "position", _pos_keys(pencil, ease="linear")))
    for n, (f0, steps) in enumerate(line_keys):
        tracks.append(L.track(f"line{n}", "picture", steps))

    # ---- the cuts lift the pieces off the fabric; the stick turns them into the suit
    for k, cs in enumerate((c0, c1, c2)):
        done = cs[1] - (18 if k < 2 else 6)
        tracks.append(L.track(f"piece{k}", "opacity", [K(done - 4, 0, "sineOut"), K(done + 4, 255)]))
    sw = a["stickWorking"]
    wave = [(sw[0] + 14, (110, 110)), (sw[0] + 32, (-120, 100)), (sw[0] + 50, (-60, -60)), (sw[0] + 68, (120, -100)),
            (sw[0] + 88, (0, 20))]
    st = a["stickMovesIn"]
    tracks.append(L.track("stick", "position", _pos_keys(
        [(st[0], STICK_OFF), (st[0] + 20, STICK_REST), (sw[0], STICK_REST)]
        + [(f, _by(STICK_TIP, _z2(p))) for f, p in wave]
        + [(sw[1] - 10, STICK_REST), (gone[0], STICK_REST), (gone[0] + 18, STICK_OFF)])))
    for k, (f, _) in enumerate(wave):
        tracks.append(L.track(f"magicSparkle{k}", "scale", [K(f, [0, 0], "backOut"), K(f + 8, [1.2, 1.2], "sineIn"),
                                                            K(f + 30, [0, 0])]))
        tracks.append(L.track(f"magicSparkle{k}", "rotation", [K(f, 0), K(f + 30, 180)]))
    fade0, fade1 = sw[0] + 40, sw[0] + 110
    for name in ("line0", "line1", "piece0", "piece1", "piece2", "table2"):
        tracks.append(L.track(name, "opacity", [K(fade0, 255, "sineInOut"), K(fade1, 0)]))
    tracks.append(L.track("suit", "opacity", [K(fade0, 0, "sineInOut"), K(fade1, 255)]))
    tracks.append(L.track("suit", "scale", [K(fade1, [1, 1], "sineInOut"), K(fade1 + 10, [1.08, 1.08], "sineInOut"),
                                            K(fade1 + 20, [1, 1])]))
    # line and piece opacity tracks were added twice for the pieces: merge them
    tracks = _merge(tracks)
    anims = [L.anim(name, f, to) for name, (f, to) in sorted(A.items(), key=lambda kv: kv[1])]
    return L.timeline(anims, tracks, fps=FPS, duration=max(to for _, to in A.values()) + 10)


def _merge(tracks):
    """Joins tracks of one node and property (their keys never share a frame)."""
    out, seen = [], {}
    for t in tracks:
        k = (t["node"], t["property"])
        if k in seen:
            keys = seen[k]["keys"] + t["keys"]
            seen[k]["keys"] = sorted(keys, key=lambda x: x["frame"])
        else:
            seen[k] = t
            out.append(t)
    return out


def book_timeline():
    """Page k turns in frames [40k, 40k + 34]: it folds to the spine, shows its back
    on the left and settles there; the next page is already under it on the right."""
    flip_vis, flip_pic, flip_scale, left_pic, right_pic = [], [], [], [], []
    anims = []
    for k in range(6):
        f = k * PAGE_FRAMES
        anims.append(L.anim(f"page{k}Turning", f, f + 34))
        flip_vis += [K(f, True, "step"), K(f + 34, False, "step")]
        flip_pic += [K(f, _pic(f"pages/front{k}.png"), "step"), K(f + 17, _pic(f"pages/back{k}m.png"), "step")]
        flip_scale += [K(f, [1, 1], "sineIn"), K(f + 16, [0.02, 1], "step"), K(f + 17, [-0.02, 1], "sineOut"),
                       K(f + 33, [-1, 1], "step"), K(f + 34, [1, 1], "step")]
        left_pic.append(K(f + 33, _pic(f"pages/back{k}.png"), "step"))
        right_pic.append(K(f, _pic(f"pages/front{k + 1}.png" if k < 5 else "pages/end.png"), "step"))
    tracks = [L.track("flipPage", "visible", flip_vis), L.track("flipPage", "picture", flip_pic),
              L.track("flipPage", "scale", flip_scale), L.track("leftPage", "picture", left_pic),
              L.track("rightPage", "picture", right_pic)]
    return L.timeline(anims, tracks, fps=FPS, duration=6 * PAGE_FRAMES)


def popup_timeline():
    tracks = [L.track("popUp", "scale", [K(0, [0, 0], "backOut"), K(18, [1, 1]), K(148, [1, 1], "backIn"),
                                         K(165, [0, 0])])]
    return L.timeline([L.anim("modifyDress1", 0, 165)], tracks, fps=FPS, duration=165)


def boy_skeleton_timeline():
    """"mainAnim": the groom nods along and breathes."""
    tracks = [L.track("headBone", "rotation", [K(0, 0, "sineInOut"), K(40, 3, "sineInOut"), K(110, -3, "sineInOut"),
                                               K(149, 0)]),
              L.track("mainBone", "scale", [K(0, [1, 1], "sineInOut"), K(75, [1.015, 0.99], "sineInOut"),
                                            K(149, [1, 1])])]
    return L.timeline([L.anim("mainAnim", 0, 149)], tracks, fps=FPS, duration=149)


def diary_layout():
    root = L.node("root", size=[640, 960], children=[
        L.sprite("diaryBook", DIARY_DIR + "diary.png", [320, 480]),
        L.sprite("tailorPhoto", DIARY_DIR + "photo.png", [200, 490], scale=0, rotation=-5),
        L.sprite("scissorSticker", DIARY_DIR + "scissor.png", [450, 560], scale=0, rotation=8),
        L.sprite("needleSticker", DIARY_DIR + "needle.png", [400, 410], scale=0, rotation=-10),
        L.sprite("bookSticker", DIARY_DIR + "book.png", [530, 420], scale=0, rotation=12),
        *[L.sprite(f"sparkle{k}", DIARY_DIR + "sparkle.png", list(p), scale=0)
          for k, p in enumerate(((110, 620), (300, 360), (380, 620), (560, 610)))],
        *[L.sprite(f"heart{k}", DIARY_DIR + "heart.png", list(p), scale=0)
          for k, p in enumerate(((300, 620), (540, 330)))],
    ])
    zero, one = [0, 0], [1, 1]
    tracks = [
        L.track("tailorPhoto", "scale", [K(0, zero, "backOut"), K(24, one)]),
        L.track("scissorSticker", "scale", [K(0, zero), K(30, zero, "backOut"), K(54, one)]),
        L.track("needleSticker", "scale", [K(0, zero), K(50, zero, "backOut"), K(72, one)]),
        L.track("bookSticker", "scale", [K(0, zero), K(70, zero, "backOut"), K(92, one)]),
        L.track("scissorSticker", "rotation", [K(54, 8, "sineInOut"), K(90, -8, "sineInOut"), K(130, 8)]),
    ]
    for k in range(4):
        f = 100 + k * 16
        tracks.append(L.track(f"sparkle{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 14, one),
                                                       K(200 + k * 8, one, "sineIn"), K(236, zero)]))
        tracks.append(L.track(f"sparkle{k}", "rotation", [K(0, 0), K(f, 0), K(236, 180)]))
    for k in range(2):
        f = 80 + k * 30
        tracks.append(L.track(f"heart{k}", "scale", [K(0, zero), K(f, zero, "backOut"), K(f + 16, one)]))
    return root, L.timeline([L.anim("tailorBotique", 0, 240)], tracks)


# ---------------------------------------------------------------- checks
GAME_MOVES = {"girl": {"position"}, "btn2": {"scale"}, "needle": {"rotation"}, "pencil": {"rotation"},
              "stick": {"rotation"}, "upper0": {"visible"}, "upper1": {"visible"}}
TESTED = ("btn0", "btn1", "btn2", "scissor0", "needle", "pencil", "book", "stick")


def _check_main(root, tl):
    rc._check(root, tl, "root", MAIN)
    for t in tl["tracks"]:
        if t["property"] in GAME_MOVES.get(t["node"], ()):
            raise ValueError(f"{MAIN}: the layout timeline animates {t['node']}.{t['property']}, which the game sets")
        if t["node"] == "root":
            raise ValueError(f"{MAIN}: the layout timeline moves the root")
    kids = {c["name"] for c in root["children"]}
    for name in TESTED + ("lamp", "popUp", "girl", "boy"):
        if name not in kids:
            raise ValueError(f"{MAIN}: {name} must be a direct child of the root")
    if any(k in root for k in ("pos", "scale", "rotation")):
        raise ValueError(f"{MAIN}: the root must sit at the layer's origin")
    for name, (f, to) in A.items():
        if name in GAME_WAIT and (to - f) / FPS > GAME_WAIT[name] - 0.1:
            raise ValueError(f"{MAIN}: {name} lasts longer than the game waits after it")
    # the hint hand points at the right page of the open book
    bx, by = BOOK_AT[0] - BOOK_SIZE[0] / 2, BOOK_AT[1] - BOOK_SIZE[1] / 2
    if not (BOOK_AT[0] < HAND_ON_BOOK[0] < bx + BOOK_SIZE[0] and by < HAND_ON_BOOK[1] + 45 < by + BOOK_SIZE[1]):
        raise ValueError(f"{MAIN}: the hint hand does not point at the book's right page")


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
    sc = "scenes/" + D
    pictures = {
        "background.png": background(),
        "lampChain.png": rc.lamp_chain(),
        "lampShade.png": rc.lamp_shade(),
        "lampGlow.png": rc.lamp_glow(),
        "gownLong.png": gown("long"),
        "gown.png": gown("neat"),
        "gownLace.png": gown("lace"),
        "gownSash.png": gown("sash"),
        "girlHead.png": people.girl_head(),
        "girlLens.png": people.girl_lens(),
        "girlLids.png": people.girl_lids(),
        "boyBody.png": people.boy_standing_body(),
        "boyHead.png": people.boy_head(),
        "boyLens.png": people.boy_lens(),
        "boyLids.png": people.boy_lids(),
        "shade.png": shade_picture(),
        "zoomBack.png": zoom_back(),
        "cutPiece.png": cut_piece(),
        "lace.png": lace_band(),
        "ribbon.png": ribbon_band(),
        "stitch.png": stitch_picture(),
        "zoomRing.png": zoom_ring(),
        "cuttingTable.png": cutting_table(),
        "pieceJacket.png": cut_out("jacket"),
        "pieceTrousers.png": cut_out("trousers"),
        "pieceBow.png": cut_out("bow"),
        "suit.png": finished_suit(),
        "sparkle.png": rc.sparkle_picture(),
        "bookBase.png": book_base(),
        "btnGlow.png": button_glow(),
        "scissorOpen.png": scissor_picture(True),
        "scissorClosed.png": scissor_picture(False),
        "needle.png": needle_picture(),
        "pencil.png": rc.pencil_picture(),
        "stick.png": rc.magic_stick(),
        "popUpBoard.png": popup_board(),
        "pages/blank.png": page_picture(0, "blank"),
        "pages/end.png": page_picture(0, "end"),
    }
    for k in range(3):
        pictures[f"btn{k}.png"] = tool_button(k)
    for k in range(6):
        pictures[f"pages/front{k}.png"] = page_picture(k, "front")
        back = page_picture(k, "back")
        pictures[f"pages/back{k}.png"] = back
        pictures[f"pages/back{k}m.png"] = mirrored(back)
    for n, pts in enumerate((JACKET, TROUSERS)):
        for k in range(1, LINE_STEPS + 1):
            pictures[f"line{n}/{k}.png"] = pencil_line(pts, k / LINE_STEPS)
    for name, surf in pictures.items():
        out.write_surface(sc + name, surf)
    diary = {
        "diary.png": rc.diary_book(), "photo.png": diary_photo(), "sparkle.png": rc.sparkle_picture(),
        "scissor.png": scissor_sticker(), "needle.png": needle_sticker(), "heart.png": rc._heart_sticker(),
        "book.png": _book_sticker(),
    }
    for name, surf in diary.items():
        out.write_surface("scenes/" + DIARY_DIR + name, surf)

    root = main_layout()
    tl = main_timeline()
    _check_main(root, tl)
    L.write(out, MAIN, root, tl)
    t = book_timeline()
    rc._check(root, t, "book", "bookAnimation2.csb")
    L.write(out, BOOK_FILE, None, t)
    t = popup_timeline()
    rc._check(root, t, "popUp", "modifyDress1.csb")
    L.write(out, POPUP_FILE, None, t)
    t = boy_skeleton_timeline()
    rc._check(root, t, "boy", "boySkelton.csb")
    L.write(out, BOY_FILE, None, t)
    droot, dtl = diary_layout()
    rc._check(droot, dtl, "root", "tailorBotique.csb")
    L.write(out, DIARY_FILE, droot, dtl)

    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")


def _book_sticker():
    surf, ctx = canvas(100, 80)
    _book_icon(ctx, 50, 40, 1.4)
    return surf
