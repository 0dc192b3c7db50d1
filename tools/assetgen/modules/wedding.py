"""Level 10, the wedding: its sound effects and the names the game asks for
(pictures in art/Marriage/).
"""


# ================================================================ sounds


GAME_SOUNDS = [
    "church-wedding/speaking/start.mp3", "completion.mp3", "celebration/popup (1).mp3", "Camera.mp3",
    "selection.mp3", "church-wedding/speaking/when-wear-ring.mp3", "Pencil.mp3",
    "dress-making/drag-item-on-place.mp3", "celebration/popup (2).mp3", "expressions/girl-expressions (7).mp3",
    "church-wedding/eat1.mp3", "church-wedding/eat2.mp3", "sounds/start_.mp3", "sounds/selection.mp3",
    *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = ["Marriage/marriage.csb", "pop/happiestday.csb", "pop/letsCelebrate.csb",
                "skeleton/girl/girlSkeleton_6.csb", "skeleton/boy/boySkeleton.csb"]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
