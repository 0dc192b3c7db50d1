"""Level 2, the invitation making: its sound effects and the names the game asks
for (pictures in art/invitationMaking/, art/letterDecoration/ and
art/book3/inviteMaking/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def _snip(work):
    """One snip: two short metallic clicks with a swish of the blades."""
    click = sound.noise(work, 0.02, "whitenoise", ["highpass", "3000", "fade", "l", "0", "0.02", "0.018"])
    swish = sound.noise(work, 0.09, "whitenoise", ["bandpass", "5000", "1.5q", "fade", "q", "0.02", "0.09", "0.05"])
    ring = sound.sweep(work, 0.06, 4200, 3600, effects=["fade", "l", "0", "0.06", "0.055"])
    return Score().wav(0.0, swish, 0.4).wav(0.07, click, 0.9).wav(0.07, ring, 0.15).render(
        work, work.tmp("snip"), tail=0.02)


def scissor_loop(work):
    """Two snips in half a second, for looping while a scissor cuts."""
    snip = _snip(work)
    return Score().wav(0.0, snip, 1.0).wav(0.25, snip, 0.85).render(
        work, work.tmp("out"), tail=0.3, effects=["trim", "0", "0.5", "gain", "-n", "-2"])


def dress_up_selection(work):
    """A round bubbly pop for picking a decoration."""
    pop = sound.sweep(work, 0.09, 500, 1400, effects=["fade", "q", "0.005", "0.09", "0.06"])
    s = Score().wav(0.0, pop, 0.8).note(0.05, "musicbox", "A6", 0.2, 0.45).note(0.09, "musicbox", "E7", 0.2, 0.3)
    return s.render(work, work.tmp("out"), tail=0.08, effects=["reverb", "20", "50", "30", "gain", "-n", "-1"])


def camera(work):
    """A shutter: a sharp click, a short whirr, a second click."""
    click = sound.noise(work, 0.025, "whitenoise", ["highpass", "2000", "fade", "l", "0", "0.025", "0.022"])
    whirr = sound.sweep(work, 0.18, 900, 1500, wave="square", effects=["lowpass", "2500", "fade", "q", "0.02",
                                                                        "0.18", "0.05"])
    s = Score().wav(0.0, click, 1.0).wav(0.03, whirr, 0.18).wav(0.2, click, 0.7)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-1"])


def card_in_post_box(work):
    """The letter whooshes to the box, drops in with a papery thump, and a little
    chime says it is on its way."""
    whoosh = sound.noise(work, 0.45, "pinknoise", ["bandpass", "1400", "1.0q", "fade", "q", "0.2", "0.45", "0.2"])
    thump = sound.sweep(work, 0.16, 180, 80, effects=["fade", "l", "0", "0.16", "0.14"])
    paper = sound.noise(work, 0.12, "whitenoise", ["bandpass", "3500", "1q", "fade", "q", "0.01", "0.12", "0.1"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.5, paper, 0.5).wav(0.55, thump, 0.9)
    for i, n in enumerate(("G6", "C7", "E7")):
        s.note(0.7 + i * 0.07, "bell", n, 0.7, 0.35)
    return s.render(work, work.tmp("out"), tail=0.3, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


EFFECTS = {
    "sounds/invitation-making/card-move-in-post-box.mp3": card_in_post_box,
    "sounds/scissor-loop.mp3": scissor_loop,
    "sounds/Camera.mp3": camera,
    "sounds/dress-up/selection.mp3": dress_up_selection,
}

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
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))

    pictures_named = [f"letterDecoration/{folder}/{sub}{n}.png" for folder, grid in KIND_FOLDERS
                      for sub in ("", grid + "/") for n in range(1, 7)]
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, *pictures_named, "particles/explosion.plist",
                "particles/tinyExp.plist", "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                "levelUpMenu.csb", *[f"expressions/{i}.mp3" for i in range(13)])
