"""Level 8, the tailor's shop: its sound effects and the names the game asks for
(pictures in art/tailorBotique/ and art/book3/tailorBotique/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "modify-dress/speaking/start.mp3", "popup-come.mp3", "tailor-shop/popup.mp3", "selection.mp3",
    "scissor-loop.mp3", "modify-dress/speaking/when-cutting-done.mp3", "modify-dress/needle.mp3",
    "modify-dress/book-touch.mp3", "completion.mp3", "Pencil.mp3", "dress-making/speaking/5.mp3",
    "modify-dress/speaking/when-male-dress-making-done.mp3", "modify-dress/magic-stick-working.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "tailorBotique/tailorBotique.csb", "tailorBotique/bookAnimation2.csb", "mainPage/lampAnim.csb",
    "pop/modifyDress1.csb", "skeleton/girl/girlSkeleton_6.csb", "manSkelton/boySkelton.csb",
    "book3/tailorBotique.csb",
]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
