"""Level 6, the make-up: its sound effects and the names the game asks for
(pictures in art/makeUp/ and the colour folders art/eye/, art/cheeks/,
art/eyeMakeup/, art/lips/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "makeup/speaking/start.mp3", "sounds/selection.mp3", "selection.mp3", "Camera.mp3",
    "dress-up/selection.mp3", "makeup/selection.mp3", "flower-decoration/drag-flower-to-basket.mp3",
    *[f"dress-up/speaking/{i}.mp3" for i in range(4)], *[f"makeup/speaking/{i}.mp3" for i in range(4)],
]
GAME_LAYOUTS = ["makeUp/makeUp.csb", "mainPage/lampAnim.csb", "skeleton/girl/girlSkeleton_2.csb",
                *[f"makeUp/btn{i}Animation.csb" for i in range(4)]]


# ================================================================ build
def build(out):

    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "explosion.plist", "particles/tinyExp.plist",
                "home.png", "next_btn.png", "capture.png", "hand-XS.png", "black.png")
