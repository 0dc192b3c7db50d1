"""Level 9, the accessories shop: its sound effects and the names the game asks for
(pictures in art/Accessories/ and art/book3/aceesoriesDiry/).
"""


DIARY = "book3/aceesoriesDiry.csb"


# ================================================================ sounds


GAME_SOUNDS = [
    "shopping/speaking/start.mp3", "shopping/touch-on-card.mp3", "shopping/door-open-for-item.mp3",
    "shopping/move-card-in-box.mp3", "when-any-boy-or-girl-come/boy-speaking-expression (1).mp3",
    *[f"shopping/speaking/{n}.mp3" for n in range(4)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = ["Accessories/Accessories.csb", DIARY, "skeleton/girl/girlSkeleton_4.csb",
                "skeleton/boy/boySkeleton_2.csb"]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
