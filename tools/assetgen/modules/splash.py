"""The publisher's splash screen: the publisher jingle ("allPubSounds/kelvra.mp3")
and the names the game asks for (layout "splashPortKV.csb", its particles).
"""


# ---------------------------------------------------------------------- sound


def build(out):
    out.require("splashPortKV.csb", "particles/onPodium.plist", "particles/candy_0.plist",
                "allPubSounds/kelvra.mp3")
