"""Level 4, the restaurant decoration: its sound effects and the names the game
asks for (pictures in art/restaurantDecoration/ and art/book3/diary3/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "flower-decoration/speaking/start.mp3", "expressions/girl-expressions (5).mp3",
    "popup-come.mp3", "restaurant-decoratting/popup.mp3", "selection.mp3",
    "flower-decoration/speaking/when-flower-drop-in-basket.mp3", "flower-decoration/speaking/glue-add.mp3",
    "flower-decoration/speaking/when-glue-done.mp3", "flower-decoration/touch-on-flowers.mp3",
    *[f"flower-decoration/speaking/{n}.mp3" for n in range(4)],
    "flower-decoration/speaking/when-flower-making-done.mp3", "scissor-loop.mp3",
    "sounds/success_0.mp3", "sounds/mu_0.mp3", "congratulation.mp3",
]
GAME_LAYOUTS = [
    "restaurantDecoration/restaurantDecoration.csb", "book3/diary3.csb", "mainPage/lampAnim.csb",
    "skeleton/boy/boySkeleton_0.csb", "restaurantDecoration/iWantDecoration.csb",
]


def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png", "levelupNumebrs/4.png")
