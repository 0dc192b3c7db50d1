"""Level 7, the dress designing: its sound effects and the names the game asks for
(pictures in art/dressDesigning/, art/colors/ and art/book3/dressDesigning/).
"""


DIARY_DIR = "book3/dressDesigning/"


# ================================================================ sounds
# "dress-making/speaking/5.mp3" (said for the sash and for the finished dress) is the
# tailor boutique's: "Oh, it's perfect!"


GAME_SOUNDS = [
    "dress-making/speaking/start.mp3", "popup-come.mp3", "wedding-dress/popup.mp3",
    "dress-making/speaking/when-draw.mp3", "Pencil.mp3", "scissor-loop.mp3",
    "dress-making/magic-stick-working.mp3", "dress-making/speaking/when-magic-stick-done-working.mp3",
    "dress-making/speaking/when-dress-cutting-done.mp3", "dress-making/drag-item-on-place.mp3",
    "selection.mp3", "dress-making/sewing-machine.mp3", "dress-making/colour-brush.mp3", "completion.mp3",
    *[f"dress-making/speaking/{i}.mp3" for i in range(6)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "dressDesigning/dressDesigning_0.csb", "mainPage/lampAnim.csb", "pop/modifyDress.csb",
    "skeleton/girl/girlSkeleton_5.csb", "manSkelton/boySkelton.csb", "book3/dressDesigning.csb",
]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                *[f"scenes/colors/{c}.png" for c in range(1, 6)], *[f"colors/{c}.png" for c in range(1, 6)],
                *[f"{DIARY_DIR}photo/{c}.png" for c in range(1, 6)])
