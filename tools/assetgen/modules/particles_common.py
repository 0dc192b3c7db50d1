"""Particle textures: a star and a soft glow.

Textures are white so that the particle colours tint them; they live in misc/
so the bare texture names resolve through the search folders.
"""

from assetlib.draw import canvas, circle, radial, star

STAR_TEX = "particleStar.png"
GLOW_TEX = "particleGlow.png"

def star_texture(size=32):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    # soft halo, then a rounded star with a bright core
    ctx.new_path()
    circle(ctx, c, c, c)
    ctx.set_source(radial(c, c, 0, c, [(0.0, (1, 1, 1, 0.55)), (0.5, (1, 1, 1, 0.15)),
                                       (1.0, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.new_path()
    star(ctx, c, c + size * 0.02, size * 0.46, size * 0.2, round_r=size * 0.04)
    ctx.set_source(radial(c, c, 0, size * 0.46, [(0.0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.95)),
                                                 (1.0, (1, 1, 1, 0.8))]))
    ctx.fill()
    return surf


def glow_texture(size=32):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.new_path()
    circle(ctx, c, c, c)
    ctx.set_source(radial(c, c, 0, c, [(0.0, (1, 1, 1, 1)), (0.25, (1, 1, 1, 0.8)),
                                       (0.6, (1, 1, 1, 0.25)), (1.0, (1, 1, 1, 0))]))
    ctx.fill()
    return surf


def build(out):
    out.require("particles/explosion.plist", "explosion.plist", "particles/tinyExp.plist")
