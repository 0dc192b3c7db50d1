"""The "loading" overlay every activity puts up while its interstitial is asked
for: the names the game asks for (pictures in art/misc/Adloading/).
"""


def build(out):
    out.require("Adloading/bg.png", "Adloading/textBg.png", "Adloading/pub.png", "Adloading/title.png",
                "Adloading/strip.png", "Adloading/bar.png", "Adloading/title.plist")
