"""Buttons and overlays shared by every screen (pictures in art/misc/): the names the
game asks for; they live in misc/ so the bare names ("home.png") resolve through
the search folders.
"""


def build(out):
    out.require("home.png", "next_btn.png", "capture.png", "save.png", "soundOn.png",
                "soundOff.png", "hand-XS.png", "black.png")
