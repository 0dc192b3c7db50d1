"""The level-complete popup: the fanfare behind "congratulation.mp3" and the names
the game asks for (layout "levelUpMenu.csb", the level digits).
"""

from assetlib import voices
from assetlib.sound import Score


# ---------------------------------------------------------------------- sound
def fanfare(work):
    """A bright fanfare; the table's "Congratulations!" starts as it rings out."""
    s = Score()
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        s.note(i * 0.1, "pluck", n, 1.0, 0.55)
    s.chord(0.42, "bell", ("C6", "E6", "G6"), 1.8, 0.45, strum=0.015)
    s.chord(0.42, "pad", ("C4", "G4", "E5"), 2.2, 0.2)
    for i, n in enumerate(("G7", "C8", "E7", "G7", "C8", "E8")):
        s.note(0.55 + i * 0.08, "musicbox", n, 0.4, 0.18)
    return s.render(work, work.tmp("jingle"), tail=0.6,
                    effects=["reverb", "40", "50", "80", "gain", "-n", "-2"])


voices.BACKINGS["fanfare"] = fanfare


def build(out):
    out.require("levelUpMenu.csb", "congratulation.mp3",
                *[f"levelupNumebrs/{n}.png" for n in range(1, 11)])
