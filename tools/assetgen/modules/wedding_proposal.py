"""Level 1, the wedding proposal: the garden scene, the seated bride and the
groom (standing and kneeling) with pupils that follow the finger, butterflies, the
photo album and the six-page book, the flower board (flower button, three loose
flowers, bouquet wrap, phone with three messages), four popups, the proposal
diary page, and every sound and voice line of the level.

"car" and "car2" are plain nodes sized to what the player taps there: the
bouquet in the kneeling groom's hand, and the phone where the flower board's
"phoneMovesIn" brings it to rest.

Points below are layer coordinates (design units, y up) unless said.
"""

import math

from assetlib import people, sound
from assetlib.draw import (P, alpha, canvas, capsule, circle, ellipse, fill, heart, linear, mix,
                           outlined, polygon, radial, rgb, round_button, rounded_rect, set_color,
                           shadow, star, stroked)
from assetlib.sound import Score

D = "weddingProposal/"          # scenes/weddingProposal/...

# ------------------------------------------------------------ where things are
BRIDE_X = 250


FLOWER_SIZE = 1.25                 # the flower pictures, against people.flower's 90 x 135

BOOK_SIZE = (560, 390)
PAGE = (262, 360)
PHONE_SIZE = (190, 330)

BOARD_SIZE = (600, 600)


# ================================================================ pictures
def background():
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    horizon = 430                  # picture y of the far hedge
    ctx.rectangle(0, 0, w, horizon + 40)
    ctx.set_source(linear(0, 0, 0, horizon, [(0.0, rgb("#86c5ef")), (0.55, rgb("#c4e3f6")),
                                             (1.0, rgb("#ffe2ea"))]))
    ctx.fill()
    # sun glow
    ctx.new_path()
    circle(ctx, 470, 300, 170)
    ctx.set_source(radial(470, 300, 10, 170, [(0.0, alpha(P.GOLD_LIGHT, 0.95)),
                                               (0.3, alpha(P.GOLD_LIGHT, 0.5)),
                                               (1.0, alpha(P.GOLD_LIGHT, 0.0))]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, 470, 300, 42), alpha(rgb("#fff4cf"), 0.95))
    # clouds
    for (x, y, s) in ((110, 120, 1.0), (420, 80, 0.8), (560, 190, 0.65), (250, 230, 0.55)):
        def cloud(c, x=x, y=y, s=s):
            for dx, dy, r in ((-40, 8, 26), (-12, -10, 34), (22, -4, 30), (50, 10, 22), (6, 14, 26)):
                circle(c, x + dx * s, y + dy * s, r * s)
        fill(ctx, lambda c, x=x, y=y, s=s: cloud(c, x, y + 6 * s, s), alpha(P.LILAC_LIGHT, 0.6))
        fill(ctx, cloud, alpha(P.WHITE, 0.92))
    # far hills
    for (col, base, amp, ph) in ((rgb("#bfe0d2"), horizon - 40, 36, 0.3),
                                 (rgb("#a6d6c0"), horizon - 10, 26, 1.7)):
        ctx.new_path()
        ctx.move_to(0, h)
        for x in range(0, w + 1, 16):
            ctx.line_to(x, base - amp * (0.6 + 0.4 * math.sin(x / 90.0 + ph)) * math.sin(x / 210.0 + ph) - amp)
        ctx.line_to(w, h)
        ctx.close_path()
        set_color(ctx, col)
        ctx.fill()
    # lawn
    ctx.rectangle(0, horizon, w, h - horizon)
    ctx.set_source(linear(0, horizon, 0, h, [(0.0, rgb("#9fd98f")), (1.0, rgb("#5fae6b"))]))
    ctx.fill()
    # hedge along the horizon with roses
    for i in range(-1, 22):
        x = i * 32
        fill(ctx, lambda c, x=x: circle(c, x, horizon + 4, 26), rgb("#5c9f61"))
    for i in range(-1, 22):
        x = i * 32 + 12
        fill(ctx, lambda c, x=x: circle(c, x, horizon - 4, 20), rgb("#72b56f"))
    for i in range(14):
        x = 20 + i * 47
        y = horizon - 8 + (i % 3) * 7
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 6), P.ROSE_LIGHT if i % 2 else P.CREAM)
    # trees at both sides
    for (tx, ty, r) in ((30, 250, 120), (640, 230, 130)):
        fill(ctx, lambda c, tx=tx: rounded_rect(c, tx - 16, 260, 32, 200, 10), rgb("#8a6042"))
        for dx, dy, rr in ((-60, 20, 0.7), (50, 30, 0.7), (0, -40, 0.85), (-20, 40, 0.8)):
            fill(ctx, lambda c, dx=dx, dy=dy, rr=rr: circle(c, tx + dx, ty + dy, r * rr),
                 rgb("#5aa363"))
        for dx, dy, rr in ((-40, -10, 0.5), (30, -30, 0.5), (0, 30, 0.45)):
            fill(ctx, lambda c, dx=dx, dy=dy, rr=rr: circle(c, tx + dx - 10, ty + dy - 10, r * rr),
                 rgb("#78c07a"))
        for k in range(9):
            a = k * 0.7
            fill(ctx, lambda c, a=a: circle(c, tx + math.cos(a) * r * 0.7, ty + math.sin(a) * r * 0.6, 6),
                 P.ROSE_LIGHT)
    # a rose arch behind the bench
    ax, atop = BRIDE_X - 10, 300
    ctx.new_path()
    ctx.arc(ax, atop + 110, 150, math.pi, 2 * math.pi)
    set_color(ctx, P.WHITE)
    ctx.set_line_width(14)
    ctx.stroke()
    for sx in (-1, 1):
        fill(ctx, lambda c, sx=sx: rounded_rect(c, ax + sx * 150 - 7, atop + 110, 14, 240, 4), P.WHITE)
    for k in range(15):
        a = math.pi + k * math.pi / 14
        x, y = ax + 150 * math.cos(a), atop + 110 + 150 * math.sin(a)
        fill(ctx, lambda c, x=x, y=y: circle(c, x + 6, y + 4, 13), rgb("#5c9f61"))
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 9), P.ROSE if k % 2 else P.ROSE_LIGHT)
    # path on the lawn
    ctx.new_path()
    ctx.move_to(250, h)
    ctx.curve_to(300, 800, 330, 700, 330, 600)
    ctx.line_to(390, 600)
    ctx.curve_to(410, 700, 470, 820, 560, h)
    ctx.close_path()
    set_color(ctx, alpha(rgb("#f3e2c0"), 0.75))
    ctx.fill()
    # little flowers on the lawn
    for i in range(40):
        x = (i * 137) % 640
        y = horizon + 40 + (i * 71) % (h - horizon - 60)
        col = (P.WHITE, P.GOLD_LIGHT, P.ROSE_LIGHT, P.LILAC_LIGHT)[i % 4]
        for k in range(5):
            a = k * 2 * math.pi / 5
            fill(ctx, lambda c, x=x, y=y, a=a: circle(c, x + 4 * math.cos(a), y + 4 * math.sin(a), 3), col)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 2.2), P.GOLD)
    _bench(ctx)
    return surf


def _bench(ctx):
    """A white garden bench, seat top at layer y 380 (picture y 580)."""
    x0, x1 = 30, 450
    seat = 580
    wood = rgb("#fffaf0")
    edge = mix(P.CREAM_DARK, P.PLUM, 0.3)
    # shadow on the grass
    fill(ctx, lambda c: ellipse(c, (x0 + x1) / 2, 668, 240, 20), alpha(rgb("#2f6a3b"), 0.35))
    for x in (x0 + 26, x1 - 26):
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 9, seat, 18, 86, 5), edge)
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 7, seat, 14, 84, 4), wood)
    # backrest with curly top
    ctx.new_path()
    rounded_rect(ctx, x0 + 10, seat - 150, x1 - x0 - 20, 16, 8)
    set_color(ctx, edge)
    ctx.fill()
    ctx.new_path()
    rounded_rect(ctx, x0 + 12, seat - 149, x1 - x0 - 24, 13, 6)
    set_color(ctx, wood)
    ctx.fill()
    for i in range(11):
        x = x0 + 30 + i * (x1 - x0 - 60) / 10.0
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 5, seat - 140, 10, 130, 4), edge)
        fill(ctx, lambda c, x=x: rounded_rect(c, x - 3.5, seat - 139, 7, 128, 3), wood)
    for x in (x0 + 6, x1 - 6):
        fill(ctx, lambda c, x=x: circle(c, x, seat - 142, 12), edge)
        fill(ctx, lambda c, x=x: circle(c, x, seat - 142, 9), wood)
    # seat
    ctx.new_path()
    rounded_rect(ctx, x0, seat - 8, x1 - x0, 24, 8)
    set_color(ctx, edge)
    ctx.fill()
    ctx.new_path()
    rounded_rect(ctx, x0 + 2, seat - 6, x1 - x0 - 4, 18, 7)
    ctx.set_source(linear(0, seat - 6, 0, seat + 12, [(0.0, P.WHITE), (1.0, P.CREAM_DARK)]))
    ctx.fill()


def album_picture():
    w, h = 116, 90
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 18, 104, 66, 8), dy=4, color=alpha(P.PLUM, 0.3))
    # pages seen at the side
    fill(ctx, lambda c: rounded_rect(c, 10, 22, 100, 62, 6), P.CREAM)
    for k in range(4):
        ctx.new_path()
        ctx.move_to(14, 76 - k * 3)
        ctx.line_to(106, 76 - k * 3)
        set_color(ctx, alpha(P.CREAM_DARK, 0.9))
        ctx.set_line_width(1)
        ctx.stroke()
    def cover(c):
        rounded_rect(c, 6, 8, 104, 64, 8)
    outlined(ctx, cover, linear(0, 8, 0, 72, [(0.0, rgb("#c7506f")), (1.0, rgb("#96314f"))]),
             outline=P.PLUM, width=2)
    for (x, y) in ((10, 12), (94, 12), (10, 56), (94, 56)):
        fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 12, 12, 3), P.GOLD)
    fill(ctx, lambda c: rounded_rect(c, 30, 20, 56, 40, 6), alpha(P.GOLD_LIGHT, 0.9))
    fill(ctx, lambda c: heart(c, 58, 40, 13), P.ROSE_DARK)
    fill(ctx, lambda c: heart(c, 58, 40, 9), P.ROSE)
    return surf


def glow(w, h, color=P.GOLD_LIGHT):
    surf, ctx = canvas(w, h)
    ctx.new_path()
    ellipse(ctx, w / 2, h / 2, w / 2, h / 2)
    ctx.set_source(radial(w / 2, h / 2, 4, max(w, h) / 2,
                          [(0.0, alpha(color, 0.95)), (0.5, alpha(color, 0.5)), (1.0, alpha(color, 0.0))]))
    ctx.fill()
    return surf


# ---------------------------------------------------------------- the book
def book_cover():
    w, h = BOOK_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 8, w - 12, h - 14, 20), dy=8, color=alpha(P.PLUM, 0.35))
    def cover(c):
        rounded_rect(c, 4, 4, w - 8, h - 10, 20)
    outlined(ctx, cover, linear(0, 0, 0, h, [(0.0, rgb("#c7506f")), (1.0, rgb("#8f2d4b"))]),
             outline=P.PLUM, width=2.5)
    for (x, y) in ((14, 14), (w - 38, 14), (14, h - 42), (w - 38, h - 42)):
        fill(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, 24, 24, 5), P.GOLD)
    return surf


MOTIFS = ("couple", "rings", "cake", "church", "doves", "bouquet", "car", "balloons",
          "beach", "cups", "moon", "heartTree")


def page_picture(side, motif, number):
    """A cream album page with a taped photo of `motif`; side 'L' or 'R' puts the
    spine shadow on the right or left edge."""
    w, h = PAGE
    surf, ctx = canvas(w, h)
    ctx.new_path()
    rounded_rect(ctx, 0 if side == "R" else 6, 6, w - 6, h - 12, 10)
    ctx.set_source(linear(0, 0, w, 0, [(0.0, rgb("#fbf1dc") if side == "R" else P.CREAM),
                                       (1.0, P.CREAM if side == "R" else rgb("#fbf1dc"))]))
    ctx.fill_preserve()
    set_color(ctx, alpha(P.CREAM_DARK, 1.0))
    ctx.set_line_width(2)
    ctx.stroke()
    # spine shadow
    sx = 0 if side == "R" else w
    ctx.new_path()
    ctx.rectangle(0 if side == "R" else w - 26, 6, 26, h - 12)
    ctx.set_source(linear(sx, 0, sx + (26 if side == "R" else -26), 0,
                          [(0.0, alpha(P.PLUM, 0.22)), (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    # the photo, slightly turned
    ctx.save()
    ctx.translate(w / 2, h / 2 - 8)
    ctx.rotate(math.radians((-4, 3, -2, 5)[number % 4]))
    pw, ph = 184, 214
    shadow(ctx, lambda c: rounded_rect(c, -pw / 2, -ph / 2, pw, ph, 4), dy=5, color=alpha(P.PLUM, 0.25))
    fill(ctx, lambda c: rounded_rect(c, -pw / 2, -ph / 2, pw, ph, 4), P.WHITE)
    iw, ih = pw - 20, ph - 52
    ctx.save()
    ctx.rectangle(-iw / 2, -ph / 2 + 10, iw, ih)
    ctx.clip()
    ctx.translate(-iw / 2, -ph / 2 + 10)
    _motif(ctx, motif, iw, ih)
    ctx.restore()
    # tape
    ctx.save()
    ctx.rotate(math.radians(-8))
    fill(ctx, lambda c: rounded_rect(c, -30, -ph / 2 - 12, 60, 22, 3), alpha(P.LILAC_LIGHT, 0.8))
    ctx.restore()
    # a row of hearts on the photo's white strip
    for k in range(3):
        fill(ctx, lambda c, k=k: heart(c, -24 + k * 24, ph / 2 - 20, 6),
             (P.ROSE, P.GOLD, P.LILAC_DARK)[(k + number) % 3])
    ctx.restore()
    # corner doodles
    for (x, y) in ((30, 30), (w - 30, h - 30)):
        fill(ctx, lambda c, x=x, y=y: star(c, x, y, 8, 3.5, n=4), alpha(P.GOLD, 0.8))
    return surf


def _motif(ctx, motif, w, h):
    """A small photo scene in a w x h box (y down)."""
    sky = {"beach": (rgb("#ffcf9e"), rgb("#ff9fb2")), "moon": (rgb("#3c3a78"), rgb("#7b6bb5"))}
    top, bottom = sky.get(motif, (rgb("#cfe9fb"), rgb("#fde7ef")))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, top), (1.0, bottom)]))
    ctx.fill()
    cx, cy = w / 2, h / 2
    if motif == "couple":
        fill(ctx, lambda c: rounded_rect(c, 0, h - 30, w, 30, 0), rgb("#9fd98f"))
        for dx, hair, dress in ((-24, people.HAIR_BOY, people.SUIT), (24, people.HAIR_GIRL, P.WHITE)):
            fill(ctx, lambda c, dx=dx, dress=dress: rounded_rect(c, cx + dx - 20, cy + 6, 40, 70, 14), dress)
            fill(ctx, lambda c, dx=dx, hair=hair: circle(c, cx + dx, cy - 16, 23), hair)
            fill(ctx, lambda c, dx=dx: circle(c, cx + dx, cy - 12, 18), P.SKIN)
        fill(ctx, lambda c: heart(c, cx, cy - 52, 12), P.ROSE)
    elif motif == "rings":
        for dx, col in ((-16, P.GOLD), (16, mix(P.GOLD, P.WHITE, 0.3))):
            ctx.new_path()
            circle(ctx, cx + dx, cy + 10, 26)
            set_color(ctx, mix(col, P.GOLD_DARK, 0.3))
            ctx.set_line_width(10)
            ctx.stroke()
            ctx.new_path()
            circle(ctx, cx + dx, cy + 10, 26)
            set_color(ctx, col)
            ctx.set_line_width(6)
            ctx.stroke()
        fill(ctx, lambda c: polygon(c, [(cx + 16, cy - 34), (cx + 28, cy - 22), (cx + 16, cy - 10),
                                         (cx + 4, cy - 22)]), rgb("#bfe8ff"))
    elif motif == "cake":
        for k, (tw, th) in enumerate(((110, 40), (80, 34), (52, 30))):
            y = h - 20 - sum(t[1] for t in ((110, 40), (80, 34), (52, 30))[:k + 1])
            fill(ctx, lambda c, tw=tw, th=th, y=y: rounded_rect(c, cx - tw / 2, y, tw, th, 6), P.CREAM)
            for i in range(int(tw / 14)):
                fill(ctx, lambda c, i=i, tw=tw, y=y: circle(c, cx - tw / 2 + 7 + i * 14, y + 4, 4), P.ROSE_LIGHT)
        fill(ctx, lambda c: heart(c, cx, h - 20 - 112, 9), P.ROSE)
    elif motif == "church":
        fill(ctx, lambda c: rounded_rect(c, 0, h - 24, w, 24, 0), rgb("#9fd98f"))
        fill(ctx, lambda c: rounded_rect(c, cx - 44, cy - 10, 88, 70, 2), P.WHITE)
        fill(ctx, lambda c: polygon(c, [(cx - 52, cy - 8), (cx, cy - 46), (cx + 52, cy - 8)]), P.ROSE_DARK)
        fill(ctx, lambda c: rounded_rect(c, cx - 12, cy + 22, 24, 38, 10), mix(P.GOLD_DARK, P.PLUM, 0.3))
        fill(ctx, lambda c: rounded_rect(c, cx - 3, cy - 70, 6, 26, 2), P.GOLD_DARK)
        fill(ctx, lambda c: rounded_rect(c, cx - 10, cy - 62, 20, 6, 2), P.GOLD_DARK)
    elif motif == "doves":
        for dx, dy, f in ((-28, 0, 1), (28, -6, -1)):
            fill(ctx, lambda c, dx=dx, dy=dy: ellipse(c, cx + dx, cy + dy, 24, 16), P.WHITE)
            fill(ctx, lambda c, dx=dx, dy=dy, f=f: circle(c, cx + dx + f * 20, cy + dy - 10, 10), P.WHITE)
            fill(ctx, lambda c, dx=dx, dy=dy, f=f: polygon(c, [(cx + dx + f * 28, cy + dy - 12),
                                                                (cx + dx + f * 36, cy + dy - 9),
                                                                (cx + dx + f * 28, cy + dy - 7)]), P.GOLD)
        fill(ctx, lambda c: heart(c, cx, cy - 40, 11), P.ROSE)
    elif motif == "bouquet":
        fill(ctx, lambda c: polygon(c, [(cx - 26, cy + 4), (cx + 26, cy + 4), (cx, cy + 70)]), P.CREAM_DARK)
        for k, col in enumerate((P.ROSE, P.WHITE, P.LILAC, P.ROSE_LIGHT, P.GOLD_LIGHT)):
            a = math.radians(-160 + k * 35)
            fill(ctx, lambda c, a=a, col=col: circle(c, cx + 30 * math.cos(a), cy - 6 + 24 * math.sin(a), 16), col)
        fill(ctx, lambda c: circle(c, cx, cy - 16, 15), P.ROSE_DARK)
    elif motif == "car":
        fill(ctx, lambda c: rounded_rect(c, 0, h - 26, w, 26, 0), rgb("#c9c3b8"))
        fill(ctx, lambda c: rounded_rect(c, cx - 60, cy + 6, 120, 36, 12), P.WHITE)
        fill(ctx, lambda c: rounded_rect(c, cx - 34, cy - 18, 64, 30, 12), P.WHITE)
        fill(ctx, lambda c: rounded_rect(c, cx - 26, cy - 12, 48, 18, 6), rgb("#bfe8ff"))
        for dx in (-36, 36):
            fill(ctx, lambda c, dx=dx: circle(c, cx + dx, cy + 44, 13), rgb("#3b3038"))
        fill(ctx, lambda c: heart(c, cx + 10, cy + 22, 8), P.ROSE)
        for k in range(3):
            fill(ctx, lambda c, k=k: rounded_rect(c, cx - 84 + k * 8, cy + 40 + k * 5, 8, 10, 2), P.GOLD)
    elif motif == "balloons":
        for k, col in enumerate((P.ROSE, P.LILAC, P.GOLD, P.MINT, P.ROSE_LIGHT)):
            x = cx - 50 + k * 25
            y = cy - 20 + (k % 2) * 18
            ctx.new_path()
            ctx.move_to(x, y + 18)
            ctx.line_to(cx, h - 10)
            set_color(ctx, alpha(P.PLUM, 0.5))
            ctx.set_line_width(1)
            ctx.stroke()
            fill(ctx, lambda c, x=x, y=y, col=col: ellipse(c, x, y, 15, 19), col)
    elif motif == "beach":
        fill(ctx, lambda c: circle(c, cx, cy + 10, 28), alpha(P.GOLD_LIGHT, 0.95))
        fill(ctx, lambda c: rounded_rect(c, 0, cy + 16, w, 40, 0), rgb("#7fc4e0"))
        fill(ctx, lambda c: rounded_rect(c, 0, cy + 50, w, h, 0), rgb("#f7dfb0"))
        fill(ctx, lambda c: heart(c, cx, cy + 80, 12), alpha(P.ROSE_DARK, 0.6))
    elif motif == "cups":
        fill(ctx, lambda c: rounded_rect(c, 0, h - 34, w, 34, 0), rgb("#d9b48a"))
        for dx in (-30, 30):
            fill(ctx, lambda c, dx=dx: rounded_rect(c, cx + dx - 20, cy + 6, 40, 40, 10), P.WHITE)
            fill(ctx, lambda c, dx=dx: ellipse(c, cx + dx, cy + 8, 18, 5), rgb("#8a5a3c"))
        fill(ctx, lambda c: heart(c, cx, cy - 26, 10), P.ROSE)
        fill(ctx, lambda c: heart(c, cx - 16, cy - 46, 6), P.ROSE_LIGHT)
    elif motif == "moon":
        fill(ctx, lambda c: circle(c, cx + 20, cy - 20, 30), P.GOLD_LIGHT)
        fill(ctx, lambda c: circle(c, cx + 32, cy - 30, 26), rgb("#4a4586"))
        for k in range(9):
            x, y = (k * 53) % w, (k * 37) % (h - 20) + 6
            fill(ctx, lambda c, x=x, y=y: star(c, x, y, 5, 2, n=4), P.GOLD_LIGHT)
        fill(ctx, lambda c: heart(c, cx - 20, cy + 30, 14), P.ROSE)
    else:  # heartTree
        fill(ctx, lambda c: rounded_rect(c, 0, h - 26, w, 26, 0), rgb("#9fd98f"))
        fill(ctx, lambda c: rounded_rect(c, cx - 7, cy, 14, h / 2 - 20, 4), rgb("#8a6042"))
        for k in range(7):
            a = math.radians(-180 + k * 30)
            fill(ctx, lambda c, a=a: heart(c, cx + 36 * math.cos(a), cy - 10 + 28 * math.sin(a), 12),
                 (P.ROSE, P.ROSE_LIGHT, P.ROSE_DARK)[k % 3])


def base_page(side):
    """The pages under the six that turn: a wreath of hearts on the left, two
    birds on a heart on the right."""
    w, h = PAGE
    surf, ctx = canvas(w, h)
    ctx.new_path()
    rounded_rect(ctx, 0 if side == "R" else 6, 6, w - 6, h - 12, 10)
    set_color(ctx, P.CREAM)
    ctx.fill_preserve()
    set_color(ctx, P.CREAM_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    cx, cy = w / 2, h / 2
    if side == "L":
        for k in range(14):
            a = 2 * math.pi * k / 14
            fill(ctx, lambda c, a=a, k=k: heart(c, cx + 80 * math.cos(a), cy + 80 * math.sin(a), 10),
                 (P.ROSE, P.ROSE_LIGHT, P.LILAC)[k % 3])
        fill(ctx, lambda c: heart(c, cx, cy, 34), P.ROSE)
    else:
        fill(ctx, lambda c: heart(c, cx, cy + 10, 70), P.ROSE_LIGHT)
        for dx, f in ((-26, 1), (26, -1)):
            fill(ctx, lambda c, dx=dx: ellipse(c, cx + dx, cy - 10, 20, 14), P.WHITE)
            fill(ctx, lambda c, dx=dx, f=f: circle(c, cx + dx + f * 14, cy - 20, 9), P.WHITE)
    return surf


# ---------------------------------------------------------------- popups
def popup_board(kind):
    """A rounded speech card with a picture message (no words)."""
    w, h = 460, 300
    surf, ctx = canvas(w, h)
    def card(c):
        rounded_rect(c, 10, 10, w - 20, h - 46, 34)
        c.move_to(w / 2 - 30, h - 38)
        c.line_to(w / 2 + (50 if kind in ("willU",) else -50), h - 22)   # stops above her eyes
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
    cx, cy = w / 2, (h - 36) / 2 + 4
    if kind == "seeAlison":
        # her portrait in a heart frame, and her album beside it
        fill(ctx, lambda c: heart(c, cx - 60, cy + 6, 86), P.ROSE)
        fill(ctx, lambda c: heart(c, cx - 60, cy + 6, 76), P.ROSE_LIGHT)
        _paste(ctx, people.girl_head("happy"), cx - 60, cy + 2, 0.72)
        _paste(ctx, album_picture(), cx + 110, cy + 20, 1.1)
        _sparkles(ctx, [(cx + 60, cy - 60), (cx + 160, cy - 50), (cx + 40, cy + 70)])
    elif kind == "wantToMarry":
        # the groom dreaming of her: his face, a thought of her and a ring
        _paste(ctx, people.boy_head((2, -1)), cx - 110, cy + 4, 0.75)
        for k, (x, y, r) in enumerate(((cx - 40, cy - 46, 8), (cx - 18, cy - 64, 11))):
            fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), P.LILAC_LIGHT)
        fill(ctx, lambda c: ellipse(c, cx + 80, cy - 6, 120, 96), P.LILAC_LIGHT)
        _paste(ctx, people.girl_head("smile"), cx + 40, cy - 6, 0.5)
        _ring(ctx, cx + 130, cy + 10, 26)
        fill(ctx, lambda c: heart(c, cx + 90, cy - 70, 14), P.ROSE)
    elif kind == "willU":
        # an open ring box and a big question mark
        _ring_box(ctx, cx - 60, cy + 20, 1.2)
        _question(ctx, cx + 100, cy, 70)
        _sparkles(ctx, [(cx - 120, cy - 70), (cx + 10, cy - 80), (cx + 170, cy + 60)])
    else:  # yesIWill
        fill(ctx, lambda c: heart(c, cx - 40, cy + 4, 74), P.ROSE)
        fill(ctx, lambda c: heart(c, cx - 40, cy + 4, 60), mix(P.ROSE, P.ROSE_LIGHT, 0.5))
        _tick(ctx, cx - 40, cy + 4, 40)
        _ring(ctx, cx + 110, cy + 14, 30)
        _sparkles(ctx, [(cx + 60, cy - 70), (cx + 170, cy - 40), (cx - 160, cy - 60)])
    return surf


def _paste(ctx, surf, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.set_source_surface(surf, -surf.get_width() / 2, -surf.get_height() / 2)
    ctx.paint()
    ctx.restore()


def _sparkles(ctx, pts):
    for (x, y) in pts:
        fill(ctx, lambda c, x=x, y=y: star(c, x, y, 12, 4, n=4), P.GOLD)


def _ring(ctx, cx, cy, r):
    ctx.new_path()
    circle(ctx, cx, cy, r)
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(r * 0.4)
    ctx.stroke()
    ctx.new_path()
    circle(ctx, cx, cy, r)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(r * 0.26)
    ctx.stroke()
    gem = [(cx, cy - r * 1.75), (cx + r * 0.55, cy - r * 1.25), (cx, cy - r * 0.85), (cx - r * 0.55, cy - r * 1.25)]
    outlined(ctx, lambda c: polygon(c, gem), rgb("#c9f0ff"), outline=rgb("#5b9ec2"), width=1.5)
    fill(ctx, lambda c: polygon(c, [gem[0], gem[1], (cx, cy - r * 1.25)]), alpha(P.WHITE, 0.7))


def _ring_box(ctx, cx, cy, s):
    def lid(c):
        rounded_rect(c, cx - 50 * s, cy - 78 * s, 100 * s, 46 * s, 14 * s)
    def box(c):
        rounded_rect(c, cx - 54 * s, cy - 26 * s, 108 * s, 70 * s, 14 * s)
    outlined(ctx, lid, linear(0, cy - 78 * s, 0, cy - 32 * s, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]),
             outline=P.PLUM, width=2)
    fill(ctx, lambda c: rounded_rect(c, cx - 40 * s, cy - 68 * s, 80 * s, 28 * s, 10 * s), P.CREAM)
    outlined(ctx, box, linear(0, cy - 26 * s, 0, cy + 44 * s, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]),
             outline=P.PLUM, width=2)
    fill(ctx, lambda c: rounded_rect(c, cx - 42 * s, cy - 20 * s, 84 * s, 22 * s, 8 * s), P.CREAM)
    _ring(ctx, cx, cy - 4 * s, 18 * s)


def _question(ctx, cx, cy, s):
    def mark(c):
        c.new_path()
        c.arc(cx, cy - s * 0.35, s * 0.38, math.radians(190), math.radians(400))
        c.curve_to(cx + s * 0.1, cy + s * 0.05, cx, cy + s * 0.1, cx, cy + s * 0.35)
    stroked(ctx, mark, P.ROSE, s * 0.2, outline=P.ROSE_DARK, outline_width=3)
    fill(ctx, lambda c: circle(c, cx, cy + s * 0.65, s * 0.14), P.ROSE_DARK)
    fill(ctx, lambda c: circle(c, cx, cy + s * 0.65, s * 0.1), P.ROSE)


def _tick(ctx, cx, cy, s):
    def mark(c):
        c.new_path()
        c.move_to(cx - s * 0.55, cy)
        c.line_to(cx - s * 0.12, cy + s * 0.42)
        c.line_to(cx + s * 0.6, cy - s * 0.45)
    stroked(ctx, mark, P.WHITE, s * 0.24, outline=P.ROSE_DARK, outline_width=2.5)


# ------------------------------------------------------------ flower board
def board_panel():
    w, h = BOARD_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 10, 10, w - 20, h - 20, 40), dy=10, color=alpha(P.PLUM, 0.35))
    def panel(c):
        rounded_rect(c, 10, 10, w - 20, h - 20, 40)
    outlined(ctx, panel, linear(0, 0, 0, h, [(0.0, rgb("#fff3f6")), (1.0, rgb("#ffe1ea"))]),
             outline=P.ROSE_DARK, width=3)
    # lace border
    for k in range(36):
        a = 2 * math.pi * k / 36
        x = w / 2 + (w / 2 - 32) * math.cos(a)
        y = h / 2 + (h / 2 - 32) * math.sin(a)
        x = min(max(x, 34), w - 34)
        y = min(max(y, 34), h - 34)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 4), alpha(P.ROSE, 0.45))
    # the workbench strip at the bottom where the loose flowers land
    fill(ctx, lambda c: rounded_rect(c, 40, h - 240, w - 80, 170, 30), alpha(rgb("#f6e3c6"), 0.95))
    for k in range(5):
        fill(ctx, lambda c, k=k: heart(c, 80 + k * 110, h - 60, 8), alpha(P.ROSE_LIGHT, 0.9))
    # the wrap: a kraft-paper cone with a ribbon; its opening near the top
    cx = w / 2
    top, tip = 300 - (630 - 520), 300 + (520 - 400)      # picture y of the opening and the tip
    _cone(ctx, cx, top, tip, back=True)
    return surf


def _cone(ctx, cx, top, tip, back):
    if back:
        def paper(c):
            c.new_sub_path()
            c.move_to(cx - 86, top)
            c.curve_to(cx - 40, top - 36, cx + 40, top - 36, cx + 86, top)
            c.line_to(cx, tip)
            c.close_path()
        outlined(ctx, paper, rgb("#e9c79a"), outline=rgb("#a8794a"), width=2)
    else:
        def front(c):
            c.new_sub_path()
            c.move_to(cx - 80, top + 10)
            c.curve_to(cx - 30, top + 30, cx + 30, top + 30, cx + 80, top + 10)
            c.line_to(cx, tip)
            c.close_path()
        outlined(ctx, front, linear(cx - 80, 0, cx + 80, 0, [(0.0, rgb("#f5d9ad")), (1.0, rgb("#dcb07c"))]),
                 outline=rgb("#a8794a"), width=2)
        # ribbon bow
        by = top + (tip - top) * 0.55
        for sx in (-1, 1):
            fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 22, by, 22, 12), P.ROSE_DARK)
            fill(ctx, lambda c, sx=sx: ellipse(c, cx + sx * 22, by, 17, 8), P.ROSE)
        fill(ctx, lambda c: circle(c, cx, by, 9), P.ROSE_DARK)
        for sx in (-1, 1):
            fill(ctx, lambda c, sx=sx: polygon(c, [(cx, by), (cx + sx * 14, by + 44), (cx + sx * 26, by + 38)]),
                 P.ROSE)


def board_wrap_front():
    """The front flap of the cone on a transparent sheet the size of the panel, so
    it scales with the panel around the same centre."""
    w, h = BOARD_SIZE
    surf, ctx = canvas(w, h)
    top, tip = 300 - (630 - 520), 300 + (520 - 400)
    _cone(ctx, w / 2, top, tip, back=False)
    return surf


def shade():
    surf, ctx = canvas(64, 96)
    ctx.set_source_rgba(*mix(P.PLUM, P.BLACK, 0.3)[:3], 1.0)
    ctx.paint()
    return surf


def flower_button():
    surf, ctx = canvas(120, 120)
    round_button(ctx, 60, 58, 52, "rose")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        fill(ctx, lambda c, a=a: circle(c, 60 + 17 * math.cos(a), 54 + 17 * math.sin(a), 13),
             mix(P.ROSE_DARK, P.PLUM, 0.3))
    for k in range(5):
        a = math.radians(-90 + k * 72)
        fill(ctx, lambda c, a=a: circle(c, 60 + 16 * math.cos(a), 54 + 16 * math.sin(a), 11), P.CREAM)
    fill(ctx, lambda c: circle(c, 60, 54, 10), P.GOLD)
    fill(ctx, lambda c: circle(c, 57, 51, 3.5), P.GOLD_LIGHT)
    return surf


def phone_picture():
    w, h = PHONE_SIZE
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 30), dy=8, color=alpha(P.PLUM, 0.35))
    def body(c):
        rounded_rect(c, 6, 6, w - 12, h - 12, 30)
    outlined(ctx, body, linear(0, 0, w, h, [(0.0, P.ROSE_LIGHT), (1.0, P.ROSE)]), outline=P.PLUM, width=2.5)
    ctx.new_path()
    rounded_rect(ctx, 18, 30, w - 36, h - 70, 14)
    ctx.set_source(linear(0, 30, 0, h - 40, [(0.0, rgb("#e8f4ff")), (1.0, rgb("#f6ecff"))]))
    ctx.fill()
    fill(ctx, lambda c: rounded_rect(c, w / 2 - 22, 14, 44, 8, 4), alpha(P.PLUM, 0.6))
    fill(ctx, lambda c: circle(c, w / 2, h - 24, 10), alpha(P.WHITE, 0.8))
    fill(ctx, lambda c: heart(c, w / 2, h - 24, 5), P.ROSE)
    ctx.new_path()
    ctx.move_to(24, 40)
    ctx.line_to(70, 40)
    set_color(ctx, alpha(P.WHITE, 0.7))
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def message_bubble(k):
    """A chat bubble with who sent it and a picture of what it says."""
    w, h = 150, 64
    surf, ctx = canvas(w, h)
    colours = (rgb("#ffd6e2"), rgb("#dff3e9"), rgb("#e7ddfa"))
    def bubble(c):
        rounded_rect(c, 4, 4, w - 8, h - 14, 14)
        c.move_to(22, h - 12)
        c.line_to(14, h - 2)
        c.line_to(36, h - 12)
        c.close_path()
    outlined(ctx, bubble, colours[k], outline=mix(colours[k], P.PLUM, 0.5), width=1.8)
    ax, ay = 30, 29
    if k == 0:      # mum: a face with a bun, and hearts
        fill(ctx, lambda c: circle(c, ax, ay - 12, 8), rgb("#9a6b55"))
        fill(ctx, lambda c: circle(c, ax, ay, 15), rgb("#9a6b55"))
        fill(ctx, lambda c: circle(c, ax, ay + 2, 12), P.SKIN)
        for i in range(3):
            fill(ctx, lambda c, i=i: heart(c, 70 + i * 26, ay, 9), (P.ROSE, P.ROSE_DARK, P.ROSE)[i])
    elif k == 1:    # best friend: a face with a ponytail, and party confetti
        fill(ctx, lambda c: circle(c, ax, ay, 15), P.GOLD_DARK)
        fill(ctx, lambda c: ellipse(c, ax + 15, ay - 4, 6, 10), P.GOLD_DARK)
        fill(ctx, lambda c: circle(c, ax, ay + 2, 12), P.SKIN)
        fill(ctx, lambda c: polygon(c, [(70, ay + 16), (92, ay - 14), (100, ay + 4)]), P.GOLD)
        for i, col in enumerate((P.ROSE, P.LILAC, P.MINT_DARK, P.GOLD)):
            fill(ctx, lambda c, i=i, col=col: star(c, 104 + i * 9, ay - 12 + (i % 2) * 14, 5, 2, n=4), col)
    else:           # the wedding planner's calendar with a heart on the day
        fill(ctx, lambda c: rounded_rect(c, ax - 15, ay - 14, 30, 30, 4), P.WHITE)
        fill(ctx, lambda c: rounded_rect(c, ax - 15, ay - 14, 30, 9, 3), P.ROSE_DARK)
        fill(ctx, lambda c: heart(c, ax, ay + 5, 7), P.ROSE)
        _ring(ctx, 84, ay + 6, 10)
        fill(ctx, lambda c: heart(c, 118, ay, 10), P.ROSE)
    for i in range(3):
        fill(ctx, lambda c, i=i: circle(c, w - 20 - i * 8, h - 20, 2), alpha(P.PLUM, 0.4))
    return surf


# ---------------------------------------------------------------- butterflies
def wing(side, colour):
    w, h = 34, 42
    surf, ctx = canvas(w, h)
    x0 = w if side == "L" else 0
    f = -1 if side == "L" else 1
    def upper(c):
        ellipse(c, x0 + f * 15, 14, 15, 13)
    def lower(c):
        ellipse(c, x0 + f * 11, 31, 10, 10)
    for fn in (lower, upper):
        outlined(ctx, fn, linear(0, 0, 0, h, [(0.0, colour), (1.0, mix(colour, P.WHITE, 0.4))]),
                 outline=mix(colour, P.PLUM, 0.5), width=1.4)
    fill(ctx, lambda c: circle(c, x0 + f * 16, 13, 5), alpha(P.WHITE, 0.8))
    fill(ctx, lambda c: circle(c, x0 + f * 11, 31, 3), alpha(P.GOLD_LIGHT, 0.9))
    return surf


def butterfly_body():
    surf, ctx = canvas(12, 44)
    fill(ctx, lambda c: ellipse(c, 6, 24, 4, 15), P.PLUM)
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(6, 10)
        ctx.curve_to(6 + sx * 2, 4, 6 + sx * 4, 2, 6 + sx * 5, 1)
        set_color(ctx, P.PLUM)
        ctx.set_line_width(1.2)
        ctx.stroke()
    return surf


# ---------------------------------------------------------------- the diary
def diary_book():
    w, h = 600, 440
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24), dy=10, color=alpha(P.PLUM, 0.35))
    outlined(ctx, lambda c: rounded_rect(c, 8, 10, w - 16, h - 20, 24),
             linear(0, 0, 0, h, [(0.0, P.LILAC), (1.0, P.LILAC_DARK)]), outline=P.PLUM, width=2.5)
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
            set_color(ctx, alpha(P.LILAC, 0.35))
            ctx.set_line_width(1.2)
            ctx.stroke()
    ctx.new_path()
    ctx.rectangle(w / 2 - 20, 26, 40, h - 52)
    ctx.set_source(linear(w / 2 - 20, 0, w / 2 + 20, 0, [(0.0, alpha(P.PLUM, 0.0)), (0.5, alpha(P.PLUM, 0.25)),
                                                          (1.0, alpha(P.PLUM, 0.0))]))
    ctx.fill()
    # the ribbon bookmark
    fill(ctx, lambda c: polygon(c, [(w / 2 + 60, 0), (w / 2 + 84, 0), (w / 2 + 84, 70), (w / 2 + 72, 58),
                                     (w / 2 + 60, 70)]), P.ROSE_DARK)
    return surf


def proposal_photo():
    """A photo of the moment: the groom on one knee holding up the ring to her."""
    w, h = 220, 250
    surf, ctx = canvas(w, h)
    shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), dy=5, color=alpha(P.PLUM, 0.3))
    fill(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 6), P.WHITE)
    ctx.save()
    ctx.rectangle(18, 18, w - 36, h - 70)
    ctx.clip()
    ctx.rectangle(18, 18, w - 36, h - 70)
    ctx.set_source(linear(0, 18, 0, h - 52, [(0.0, rgb("#ffd9c2")), (1.0, rgb("#ffb7c9"))]))
    ctx.fill()
    fill(ctx, lambda c: circle(c, w / 2, 110, 50), alpha(P.GOLD_LIGHT, 0.8))
    fill(ctx, lambda c: rounded_rect(c, 18, h - 80, w, 40, 0), rgb("#8fcf86"))
    # her, standing
    fill(ctx, lambda c: polygon(c, [(60, 100), (84, 100), (104, 190), (40, 190)]), people.DRESS)
    fill(ctx, lambda c: circle(c, 72, 82, 20), people.HAIR_GIRL)
    fill(ctx, lambda c: circle(c, 74, 86, 15), P.SKIN)
    # him, kneeling
    fill(ctx, lambda c: rounded_rect(c, 136, 120, 36, 50, 10), people.SUIT)
    fill(ctx, lambda c: rounded_rect(c, 118, 160, 56, 18, 8), people.SUIT_DARK)
    fill(ctx, lambda c: circle(c, 156, 104, 17), people.HAIR_BOY)
    fill(ctx, lambda c: circle(c, 154, 108, 14), P.SKIN)
    fill(ctx, lambda c: capsule(c, 140, 130, 112, 122, 6), people.SUIT)
    _ring(ctx, 106, 118, 7)
    fill(ctx, lambda c: heart(c, 110, 60, 12), P.ROSE)
    ctx.restore()
    fill(ctx, lambda c: heart(c, w / 2, h - 30, 10), P.ROSE)
    return surf


def sticker_heart(col):
    surf, ctx = canvas(56, 56)
    fill(ctx, lambda c: heart(c, 28, 29, 24), P.WHITE)
    fill(ctx, lambda c: heart(c, 28, 29, 19), col)
    fill(ctx, lambda c: ellipse(c, 20, 22, 5, 3), alpha(P.WHITE, 0.6))
    return surf


def sticker_ring():
    surf, ctx = canvas(90, 110)
    fill(ctx, lambda c: circle(c, 45, 66, 40), P.WHITE)
    _ring(ctx, 45, 72, 24)
    return surf


def sticker_bouquet():
    surf, ctx = canvas(160, 190)
    fill(ctx, lambda c: ellipse(c, 80, 95, 76, 90), alpha(P.WHITE, 0.9))
    for i, kind in enumerate(people.FLOWER_KINDS):
        _paste_rot(ctx, people.flower(kind), 80 + (i - 1) * 34, 96 - (12 if i == 1 else 0), 0.9,
                   (i - 1) * 16)
    return surf


def _paste_rot(ctx, surf, cx, cy, s, deg):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(deg))
    ctx.scale(s, s)
    ctx.set_source_surface(surf, -surf.get_width() / 2, -surf.get_height() / 2)
    ctx.paint()
    ctx.restore()


def sparkle():
    surf, ctx = canvas(40, 40)
    fill(ctx, lambda c: star(c, 20, 20, 18, 5, n=4), P.GOLD)
    fill(ctx, lambda c: star(c, 20, 20, 10, 3, n=4), P.GOLD_LIGHT)
    return surf


# ================================================================ sounds

# file -> (who speaks, the line)


def book_open(work):
    """A soft whoosh of pages, a thump of the cover, a little harp."""
    whoosh = sound.noise(work, 0.45, "pinknoise", ["bandpass", "1800", "1.2q", "fade", "q", "0.15", "0.45", "0.25"])
    thump = sound.sweep(work, 0.18, 160, 70, effects=["fade", "l", "0", "0.18", "0.16"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.32, thump, 0.8)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        s.note(0.4 + i * 0.05, "pluck", n, 0.8, 0.35)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


def page_turn(work):
    flip = sound.noise(work, 0.28, "whitenoise", ["highpass", "1500", "lowpass", "7000",
                                                  "fade", "q", "0.05", "0.28", "0.2", "tremolo", "22", "60"])
    return Score().wav(0.0, flip, 0.8).render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-2"])


def flower_touch(work):
    s = Score()
    for i, n in enumerate(("E6", "G6", "B6", "E7")):
        s.note(i * 0.045, "musicbox", n, 0.5, 0.55)
    s.note(0.0, "bell", "E5", 0.7, 0.3)
    return s.render(work, work.tmp("out"), tail=0.3, effects=["reverb", "30", "50", "50", "gain", "-n", "-1"])


def phone_button(work):
    s = Score().note(0.0, "sine", 1336, 0.09, 0.6).note(0.0, "sine", 770, 0.09, 0.6)
    s.note(0.14, "sine", 1477, 0.09, 0.6).note(0.14, "sine", 852, 0.09, 0.6)
    s.note(0.3, "musicbox", "A6", 0.3, 0.4)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-2"])


def she_got_flowers(work):
    """A sparkling cascade and a warm chord: the happy moment."""
    s = Score()
    for i, n in enumerate(("C7", "G6", "E6", "C6", "G5", "E6", "G6", "C7")):
        s.note(i * 0.06, "musicbox", n, 0.4, 0.35)
    s.chord(0.05, "pad", ("C4", "E4", "G4", "C5"), 1.8, 0.3)
    s.chord(0.5, "bell", ("C6", "E6", "G6"), 1.4, 0.4, strum=0.03)
    applause = sound.noise(work, 1.4, "pinknoise", ["bandpass", "2500", "0.8q", "tremolo", "13", "80",
                                                    "fade", "q", "0.2", "1.4", "0.6"])
    s.wav(0.2, applause, 0.25)
    return s.render(work, work.tmp("out"), tail=0.4, effects=["reverb", "35", "50", "70", "gain", "-n", "-1"])


EFFECTS = {
    "sounds/purposal-scene/book-open.mp3": book_open,
    "sounds/purposal-scene/page-turn.mp3": page_turn,
    "sounds/purposal-scene/flower-touch.mp3": flower_touch,
    "sounds/purposal-scene/press-on-cell-button.mp3": phone_button,
    "sounds/purposal-scene/when-she-got-flowers.mp3": she_got_flowers,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "purposal-scene/speaking/start.mp3", "purposal-scene/popups (1).mp3", "purposal-scene/book-open.mp3",
    "purposal-scene/page-turn.mp3", "purposal-scene/speaking/when-see-wedding-pics.mp3",
    "popUpSounds/purposal-scene/popups (2).mp3", "selection.mp3", "purposal-scene/flower-touch.mp3",
    "purposal-scene/speaking/when-flower-done.mp3", "purposal-scene/popups (3).mp3",
    "purposal-scene/popups (4).mp3", "purposal-scene/speaking/when-girl-take-flowwer.mp3",
    "purposal-scene/when-she-got-flowers.mp3", "purposal-scene/press-on-cell-button.mp3",
    "purposal-scene/speaking/phone-popup-2.mp3", "purposal-scene/speaking/phone-popup.mp3",
    "purposal-scene/speaking/phone-popup-3.mp3", "completion.mp3",
]
GAME_LAYOUTS = [
    "weddingProposal/weddingProposal.csb", "book3/proposalBook.csb", "butterfly/butterflyMove1.csb",
    "butterfly/butterfly_0.csb", "butterfly/butterfly_1.csb", "weddingProposal/girlSitting.csb",
    "skeleton/girl/girlSkeleton_0.csb", "weddingProposal/poup/seeAlison.csb",
    "weddingProposal/poup/wantToMarry.csb", "weddingProposal/poup/willU.csb", "weddingProposal/poup/yesIWill.csb",
    "weddingProposal/book/bookAnimation.csb", "skeleton/boy/boySkeleton.csb", "weddingProposal/flowerMaking.csb",
]


# ================================================================ build
def build(out):


    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
