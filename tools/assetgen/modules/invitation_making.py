"""Level 2, the invitation making: its sound effects and the names the game asks
for (pictures in art/invitationMaking/, art/letterDecoration/ and
art/book3/inviteMaking/).
"""


# ================================================================ sounds


# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "invitation-making/speaking/start.mp3", "popup-come.mp3", "invitation-making/popup.mp3",
    "selection.mp3", "scissor-loop.mp3", "invitation-making/speaking/be_creative.mp3", "Pencil.mp3",
    "dress-up/selection.mp3", "dress-up/speaking/2.mp3", "invitation-making/speaking/post-box.mp3",
    "invitation-making/card-move-in-post-box.mp3", "Camera.mp3", "completion.mp3",
    *[f"invitation-making/speaking/{i}.mp3" for i in range(3)],
]
GAME_LAYOUTS = [
    "invitationMaking/invitationMaking.csb", "book3/inviteMaking.csb", "butterfly/butterflyMove1.csb",
    "butterfly/butterfly_0.csb", "butterfly/butterfly_1.csb", "invitationMaking/invitationMaking_0.csb",
    "invitationMaking/makeInvite.csb", "skeleton/girl/girlSkeleton.csb", "skeleton/boy/boySkeleton.csb",
]
KIND_FOLDERS = (("text", "gridText"), ("frames", "gridFrames"), ("stickers", "gridStickers"))


# ================================================================ build
def build(out):

    pictures_named = [f"letterDecoration/{folder}/{sub}{n}.png" for folder, grid in KIND_FOLDERS
                      for sub in ("", grid + "/") for n in range(1, 7)]
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, *pictures_named, "particles/explosion.plist",
                "particles/tinyExp.plist", "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                "levelUpMenu.csb", *[f"expressions/{i}.mp3" for i in range(13)])
