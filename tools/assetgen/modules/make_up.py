"""Level 6, the make-up: its sound effects and the names the game asks for
(pictures in art/makeUp/ and the colour folders art/eye/, art/cheeks/,
art/eyeMakeup/, art/lips/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def makeup_selection(work):
    """A soft powder-puff tap with a bright tick: turning the picker's page."""
    puff = sound.noise(work, 0.08, "pinknoise", ["lowpass", "1800", "fade", "q", "0.005", "0.08", "0.06"])
    s = Score().wav(0.0, puff, 0.6).note(0.02, "musicbox", "C7", 0.15, 0.35)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["reverb", "15", "50", "30", "gain", "-n", "-1"])


def swoosh(work):
    """A quick rising swoosh: a swatch flies off to the face."""
    air = sound.noise(work, 0.35, "pinknoise", ["bandpass", "2200", "0.8q", "fade", "q", "0.12", "0.35", "0.18"])
    rise = sound.sweep(work, 0.3, 500, 1600, effects=["fade", "q", "0.1", "0.3", "0.15"])
    s = Score().wav(0.0, air, 0.8).wav(0.02, rise, 0.15).note(0.28, "bell", "E7", 0.4, 0.25)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-1"])


EFFECTS = {
    "sounds/makeup/selection.mp3": makeup_selection,
    "sounds/flower-decoration/drag-flower-to-basket.mp3": swoosh,
}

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
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))

    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "explosion.plist", "particles/tinyExp.plist",
                "home.png", "next_btn.png", "capture.png", "hand-XS.png", "black.png")
