"""Level 3, the restaurant cleaning: its sound effects and the names the game asks
for (pictures in art/resturantCleaning/ and art/book3/cleaningDiry/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "restaurant-cleaning/speaking/start.mp3", "popup-come.mp3", "restaurant-cleaning/popup.mp3", "selection.mp3",
    "restaurant-cleaning/speaking/1.mp3", "restaurant-cleaning/chair-on-position.mp3",
    "restaurant-cleaning/cleaner-sound.mp3", "restaurant-cleaning/speaking/when-wiper-done.mp3",
    "spray-bottle.mp3", "restaurant-cleaning/speaking/when-germs-killing-done.mp3", "germs1.mp3",
    "completion.mp3", "Pencil.mp3", "restaurant-cleaning/magic-stick-working-done.mp3",
    "restaurant-cleaning/put-in-dustbin.mp3", "restaurant-cleaning/speaking/2.mp3",
    "restaurant-cleaning/sponge-cleaning.mp3", "sounds/start_.mp3", "sounds/selection.mp3",
    *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "resturantCleaning/resturantCleaning.csb", "book3/cleaningDiry.csb", "mainPage/lampAnim.csb",
    "skeleton/girl/girlSkeleton.csb", "resturantCleaning/cleanIt.csb",
    *[f"resturantCleaning/garbage{i}.csb" for i in range(6)],
]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
