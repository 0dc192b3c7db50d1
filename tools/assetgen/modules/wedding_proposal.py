"""Level 1, the wedding proposal: its sound effects and the names the game asks
for (pictures in art/weddingProposal/ and art/book3/proposalBook/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "purposal-scene/speaking/start.mp3", "purposal-scene/popups (1).mp3", "purposal-scene/book-open.mp3",
    "purposal-scene/page-turn.mp3", "purposal-scene/speaking/when-see-wedding-pics.mp3",
    "popUpSounds/purposal-scene/popups (2).mp3", "selection.mp3", "purposal-scene/flower-touch.mp3",
    "purposal-scene/speaking/when-flower-done.mp3", "purposal-scene/popups (3).mp3",
    "purposal-scene/popups (4).mp3", "purposal-scene/speaking/when-girl-take-flowwer.mp3",
    "purposal-scene/when-she-got-flowers.mp3", "purposal-scene/press-on-cell-button.mp3",
    "purposal-scene/speaking/phone-popup-2.mp3", "purposal-scene/speaking/phone-popup.mp3",
    "purposal-scene/speaking/phone-popup-3.mp3", "completion.mp3",
]
GAME_LAYOUTS = [
    "weddingProposal/weddingProposal.csb", "book3/proposalBook.csb", "butterfly/butterflyMove1.csb",
    "butterfly/butterfly_0.csb", "butterfly/butterfly_1.csb", "weddingProposal/girlSitting.csb",
    "skeleton/girl/girlSkeleton_0.csb", "weddingProposal/poup/seeAlison.csb",
    "weddingProposal/poup/wantToMarry.csb", "weddingProposal/poup/willU.csb", "weddingProposal/poup/yesIWill.csb",
    "weddingProposal/book/bookAnimation.csb", "skeleton/boy/boySkeleton.csb", "weddingProposal/flowerMaking.csb",
]


# ================================================================ build
def build(out):
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
