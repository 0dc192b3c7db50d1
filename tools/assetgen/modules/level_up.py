"""The level-complete popup: the fanfare behind "congratulation.mp3" and the names
the game asks for (layout "levelUpMenu.csb", the level digits).
"""


# ---------------------------------------------------------------------- sound


def build(out):
    out.require("levelUpMenu.csb", "congratulation.mp3",
                *[f"levelupNumebrs/{n}.png" for n in range(1, 11)])
