"""The shared particle files the game asks for (their textures are pictures in
art/misc/, white so that the particle colours tint them).
"""


def build(out):
    out.require("particles/explosion.plist", "explosion.plist", "particles/tinyExp.plist")
