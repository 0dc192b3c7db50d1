"""The exit popup: "exitMenu.csb" (yes and no) and "exitMenuPort.csb" (with two
promoted-app tiles and a rate button), the layouts the game asks for.
"""


PLAIN = "exitMenu.csb"
PROMO = "exitMenuPort.csb"


def build(out):
    out.require(PLAIN, PROMO)
