"""Particle definitions written as XML property lists.

An emitter is a plain dict of the keys below; `emitter(**kw)` fills in the
defaults and checks the names, `plist_text(e)` gives the file text. Every key is
written, in the fixed order of KEYS, numbers as <real>, the texture as <string>.

Units: seconds, design units (pixels) and degrees (90 = up); colours 0..1.
duration -1 emits for ever; emitterType 0 = gravity, 1 = radial.
"""

KEYS = [
    ("maxParticles", 50),
    ("duration", -1),
    ("emitterType", 0),
    ("particleLifespan", 1.0),
    ("particleLifespanVariance", 0.0),
    ("speed", 100.0),
    ("speedVariance", 0.0),
    ("angle", 90.0),
    ("angleVariance", 0.0),
    ("gravityx", 0.0),
    ("gravityy", 0.0),
    ("sourcePositionVariancex", 0.0),
    ("sourcePositionVariancey", 0.0),
    ("startParticleSize", 16.0),
    ("startParticleSizeVariance", 0.0),
    ("finishParticleSize", 16.0),
    ("finishParticleSizeVariance", 0.0),
    ("startColorRed", 1.0),
    ("startColorGreen", 1.0),
    ("startColorBlue", 1.0),
    ("startColorAlpha", 1.0),
    ("startColorVarianceRed", 0.0),
    ("startColorVarianceGreen", 0.0),
    ("startColorVarianceBlue", 0.0),
    ("startColorVarianceAlpha", 0.0),
    ("finishColorRed", 1.0),
    ("finishColorGreen", 1.0),
    ("finishColorBlue", 1.0),
    ("finishColorAlpha", 0.0),
    ("finishColorVarianceRed", 0.0),
    ("finishColorVarianceGreen", 0.0),
    ("finishColorVarianceBlue", 0.0),
    ("finishColorVarianceAlpha", 0.0),
    ("rotationStart", 0.0),
    ("rotationStartVariance", 0.0),
    ("rotationEnd", 0.0),
    ("rotationEndVariance", 0.0),
    ("maxRadius", 0.0),
    ("minRadius", 0.0),
    ("rotatePerSecond", 0.0),
    ("blendAdditive", 0),
    ("textureFileName", ""),
]
_DEFAULTS = dict(KEYS)


def emitter(start_color=None, start_color_var=None, finish_color=None, finish_color_var=None,
            **kw):
    """An emitter definition. Colours may be given as (r, g, b, a) tuples."""
    unknown = set(kw) - set(_DEFAULTS)
    if unknown:
        raise KeyError(f"unknown particle keys: {sorted(unknown)}")
    e = dict(_DEFAULTS)
    e.update(kw)
    for prefix, c in (("startColor", start_color), ("startColorVariance", start_color_var),
                      ("finishColor", finish_color), ("finishColorVariance", finish_color_var)):
        if c is not None:
            for comp, v in zip(("Red", "Green", "Blue", "Alpha"), c):
                e[prefix + comp] = v
    if not e["textureFileName"]:
        raise ValueError("an emitter needs a textureFileName")
    return e


def _real(v):
    v = round(float(v), 4)
    if v == int(v):
        return str(int(v))
    return f"{v:.4f}".rstrip("0")


def plist_text(e):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, _ in KEYS:
        v = e[key]
        lines.append(f"\t<key>{key}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{v}</string>")
        else:
            lines.append(f"\t<real>{_real(v)}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def write(out, path, e):
    """Write the plist and ask for its texture to exist among the assets."""
    out.require(e["textureFileName"])
    return out.write_text(path, plist_text(e))
