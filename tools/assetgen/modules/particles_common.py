"""Particle textures and the activity frame's particles: the burst
("particles/explosion.plist", also reachable as bare "explosion.plist") and the
finger sparkle ("particles/tinyExp.plist").

Textures are white so that the particle colours tint them; they live in misc/
so the bare texture names resolve through the search folders.
"""

from assetlib import particles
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


def explosion():
    """A short burst of stars: 60 particles thrown out in every direction."""
    return particles.emitter(
        maxParticles=60, duration=0.15, emitterType=0,
        particleLifespan=0.8, particleLifespanVariance=0.25,
        speed=250, speedVariance=80, angle=90, angleVariance=180,
        gravityx=0, gravityy=-220,
        sourcePositionVariancex=12, sourcePositionVariancey=12,
        startParticleSize=30, startParticleSizeVariance=12,
        finishParticleSize=8, finishParticleSizeVariance=4,
        start_color=(1.0, 0.74, 0.62, 1.0), start_color_var=(0.0, 0.22, 0.3, 0.0),
        finish_color=(1.0, 0.92, 0.96, 0.0), finish_color_var=(0.0, 0.05, 0.05, 0.0),
        rotationStart=0, rotationStartVariance=180, rotationEnd=180, rotationEndVariance=180,
        blendAdditive=0, textureFileName=STAR_TEX)


def tiny_exp():
    """The finger sparkle: a small endless trickle of glints around the finger."""
    return particles.emitter(
        maxParticles=25, duration=-1, emitterType=0,
        particleLifespan=0.45, particleLifespanVariance=0.15,
        speed=40, speedVariance=20, angle=90, angleVariance=180,
        gravityx=0, gravityy=-40,
        sourcePositionVariancex=5, sourcePositionVariancey=5,
        startParticleSize=16, startParticleSizeVariance=6,
        finishParticleSize=4, finishParticleSizeVariance=2,
        start_color=(1.0, 0.9, 0.62, 0.95), start_color_var=(0.0, 0.08, 0.3, 0.05),
        finish_color=(1.0, 0.72, 0.86, 0.0),
        rotationStart=0, rotationStartVariance=180, rotationEnd=90, rotationEndVariance=90,
        blendAdditive=1, textureFileName=GLOW_TEX)


def build(out):
    out.write_surface("misc/" + STAR_TEX, star_texture())
    out.write_surface("misc/" + GLOW_TEX, glow_texture())
    particles.write(out, "particles/explosion.plist", explosion())
    particles.write(out, "particles/tinyExp.plist", tiny_exp())
    # the make-up activity asks for the bare name
    out.alias("misc/explosion.plist", "particles/explosion.plist")
    out.require("particles/explosion.plist", "explosion.plist", "particles/tinyExp.plist")
