"""Level 5, the spa: its sound effects and the names the game asks for (pictures in
art/sPa/ and art/book3/spaDiary/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "spa-scene/speaking/start.mp3", "spa-scene/wax-apply.mp3", "selection.mp3",
    "flower-decoration/touch-on-flowers.mp3", "spa-scene/speaking/shower.mp3", "spa-scene/shower.mp3",
    "spa-scene/speaking/towel.mp3", "spa-scene/towel.mp3", "spa-scene/speaking/mask-use.mp3",
    "spa-scene/speaking/when-hand-hairs-remove-done.mp3", "spa-scene/strip.mp3", "hurry.mp3",
    "spa-scene/speaking/remove-leg-hairs.mp3", "hair-remove.mp3", "completion.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "sPa/Spa.csb", "book3/spaDiary.csb", "mainPage/lampAnim.csb", "skeleton/girl/girlSkeleton_3.csb",
    "skeleton/boy/boySkeleton_2.csb", "sPa/hurryUp.csb",
]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "strips.png", "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
