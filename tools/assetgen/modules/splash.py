"""The publisher's splash screen: backdrop, podium and emblem pictures, the
layout "splashPortKV.csb" with its animation "timeLineSN", the podium sparkle
("particles/onPodium.plist"), the candy burst ("particles/candy_0.plist") and
the publisher jingle ("allPubSounds/kelvra.mp3").
"""

import math

from assetlib import sound
from assetlib.draw import (P, alpha, canvas, circle, ellipse, fill, heart, linear, mix,
                           radial, set_color, shadow, star)
from assetlib.sound import Score

DIR = "splashPortKV/"
BG = DIR + "bg.png"
PODIUM = DIR + "podium.png"
EMBLEM = DIR + "emblem.png"
CANDY_TEX = "candyTex.png"
JINGLE = "sounds/allPubSounds/kelvra.mp3"


# ------------------------------------------------------------------ pictures
def backdrop():
    w, h = 640, 960
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0.0, P.LILAC_LIGHT), (0.55, mix(P.ROSE_LIGHT, P.CREAM, 0.4)),
                                       (1.0, P.ROSE_LIGHT)]))
    ctx.fill()
    # a soft glow behind the emblem
    ctx.new_path()
    circle(ctx, w / 2, 360, 330)
    ctx.set_source(radial(w / 2, 360, 0, 330, [(0.0, alpha(P.CREAM, 0.9)), (1.0, alpha(P.CREAM, 0.0))]))
    ctx.fill()
    # scattered hearts and sparkles
    for i in range(26):
        x = (i * 137.0) % w
        y = (i * 211.0 + 40) % h
        s = 6 + (i * 7) % 9
        if i % 3 == 0:
            fill(ctx, lambda c, x=x, y=y, s=s: star(c, x, y, s, s * 0.35, n=4, rot=-90),
                 alpha(P.GOLD_LIGHT, 0.8))
        else:
            fill(ctx, lambda c, x=x, y=y, s=s: heart(c, x, y, s), alpha(P.ROSE, 0.25))
    return surf


def podium():
    w, h = 380, 150
    surf, ctx = canvas(w, h)
    cx = w / 2
    shadow(ctx, lambda c: ellipse(c, cx, 118, 175, 24), dy=6, color=alpha(P.PLUM, 0.25))
    # lower tier: a drum
    ctx.new_path()
    ctx.move_to(cx - 175, 70)
    ctx.line_to(cx - 175, 118)
    ctx.curve_to(cx - 175, 150, cx + 175, 150, cx + 175, 118)
    ctx.line_to(cx + 175, 70)
    ctx.close_path()
    ctx.set_source(linear(0, 70, 0, 145, [(0.0, P.ROSE), (1.0, P.ROSE_DARK)]))
    ctx.fill()
    fill(ctx, lambda c: ellipse(c, cx, 70, 175, 26), P.ROSE_LIGHT)
    # gold band and scallops
    ctx.new_path()
    ellipse(ctx, cx, 100, 175, 26)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(4)
    ctx.stroke()
    # upper tier
    ctx.new_path()
    ctx.move_to(cx - 120, 36)
    ctx.line_to(cx - 120, 66)
    ctx.curve_to(cx - 120, 88, cx + 120, 88, cx + 120, 66)
    ctx.line_to(cx + 120, 36)
    ctx.close_path()
    ctx.set_source(linear(0, 36, 0, 86, [(0.0, P.LILAC), (1.0, P.LILAC_DARK)]))
    ctx.fill()
    fill(ctx, lambda c: ellipse(c, cx, 36, 120, 18), P.LILAC_LIGHT)
    ctx.new_path()
    ellipse(ctx, cx, 36, 120, 18)
    set_color(ctx, P.GOLD)
    ctx.set_line_width(3)
    ctx.stroke()
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        x = cx - 150 * math.cos(a)
        y = 112 + 20 * math.sin(a)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 4), P.GOLD_LIGHT)
    return surf


def emblem():
    """The publisher's sign: a gold-rimmed badge with a crowned heart."""
    s = 320
    surf, ctx = canvas(s, s)
    c = s / 2
    shadow(ctx, lambda cc: circle(cc, c, c + 4, 130), dy=8, color=alpha(P.PLUM, 0.3))
    # scalloped rim
    ctx.new_path()
    n = 20
    for i in range(n):
        a = 2 * math.pi * i / n
        ctx.new_sub_path()
        ctx.arc(c + 128 * math.cos(a), c + 128 * math.sin(a), 20, 0, 2 * math.pi)
    set_color(ctx, P.GOLD)
    ctx.fill()
    ctx.new_path()
    circle(ctx, c, c, 128)
    ctx.set_source(radial(c, c - 40, 10, 140, [(0.0, P.GOLD_LIGHT), (1.0, P.GOLD)]))
    ctx.fill()
    ctx.new_path()
    circle(ctx, c, c, 112)
    ctx.set_source(radial(c, c - 30, 10, 120, [(0.0, P.CREAM), (1.0, P.LILAC_LIGHT)]))
    ctx.fill_preserve()
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    # the heart
    shadow(ctx, lambda cc: heart(cc, c, c + 16, 62), dy=4, color=alpha(P.PLUM, 0.25))
    ctx.new_path()
    heart(ctx, c, c + 16, 62)
    ctx.set_source(linear(0, c - 50, 0, c + 80, [(0.0, P.ROSE_LIGHT), (0.5, P.ROSE), (1.0, P.ROSE_DARK)]))
    ctx.fill_preserve()
    set_color(ctx, mix(P.ROSE_DARK, P.PLUM, 0.4))
    ctx.set_line_width(4)
    ctx.stroke()
    fill(ctx, lambda cc: ellipse(cc, c - 24, c - 4, 14, 9), alpha(P.WHITE, 0.6))
    # a small crown over the heart
    ctx.new_path()
    base_y = c - 46
    pts = [(c - 36, base_y), (c - 40, base_y - 30), (c - 18, base_y - 14), (c, base_y - 40),
           (c + 18, base_y - 14), (c + 40, base_y - 30), (c + 36, base_y)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    set_color(ctx, P.GOLD)
    ctx.fill_preserve()
    set_color(ctx, P.GOLD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    for x, y in ((c - 40, base_y - 30), (c, base_y - 40), (c + 40, base_y - 30)):
        fill(ctx, lambda cc, x=x, y=y: circle(cc, x, y, 6), P.ROSE_LIGHT)
    # sparkles around the badge
    for a, r, sz in ((-0.6, 150, 12), (0.9, 146, 9), (2.4, 150, 11), (3.6, 146, 8), (5.0, 150, 10)):
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        fill(ctx, lambda cc, x=x, y=y, sz=sz: star(cc, x, y, sz, sz * 0.3, n=4, rot=-90), P.WHITE)
    return surf


def candy_texture(size=32):
    """A white wrapped sweet, tinted by the particle colours."""
    surf, ctx = canvas(size, size)
    c = size / 2
    ctx.new_path()
    ctx.move_to(1, c - 7)
    ctx.line_to(9, c)
    ctx.line_to(1, c + 7)
    ctx.close_path()
    ctx.move_to(size - 1, c - 7)
    ctx.line_to(size - 9, c)
    ctx.line_to(size - 1, c + 7)
    ctx.close_path()
    set_color(ctx, (1, 1, 1, 0.85))
    ctx.fill()
    ctx.new_path()
    ellipse(ctx, c, c, 9, 7)
    set_color(ctx, (1, 1, 1, 1))
    ctx.fill()
    fill(ctx, lambda cc: ellipse(cc, c - 3, c - 2.5, 3, 2), (0.8, 0.8, 0.8, 1))
    return surf


# ---------------------------------------------------------------------- sound
def jingle(work):
    """The publisher's jingle: a rising music-box motif over a soft chord."""
    s = Score()
    for i, n in enumerate(("E5", "G5", "B5", "E6", "D6", "B5")):
        s.note(i * 0.13, "musicbox", n, 0.6, 0.5)
    s.chord(0.8, "bell", ("E5", "G#5", "B5", "E6"), 1.6, 0.4, strum=0.03)
    s.chord(0.0, "pad", ("E3", "B3", "G#4"), 2.2, 0.2)
    return s.render(work, work.tmp("out"), tail=0.4, effects=["reverb", "35", "50", "70", "gain", "-n", "-2"])


def build(out):
    out.job(JINGLE, sound.sound_job(jingle))
    out.require("splashPortKV.csb", "particles/onPodium.plist", "particles/candy_0.plist",
                "allPubSounds/kelvra.mp3")
