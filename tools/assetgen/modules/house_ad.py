"""The house-ad popup of the main menu: the layout "mainAdPort.csb" the game asks for.
"""


LAYOUT = "mainAdPort.csb"


def build(out):
    out.require(LAYOUT)
