"""Level 10, the wedding: its sound effects and the names the game asks for
(pictures in art/Marriage/).
"""

from assetlib import sound
from assetlib.sound import Score
import modules


# ================================================================ sounds
def place_sound(work):
    """A soft thump and a little bell: something lands where it belongs."""
    thump = sound.sweep(work, 0.12, 220, 90, effects=["fade", "l", "0", "0.12", "0.1"])
    s = Score().wav(0.0, thump, 0.8).note(0.05, "bell", "E6", 0.4, 0.4).note(0.12, "bell", "B6", 0.5, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-2"])


def eat_sound(pitch):
    def build(work):
        """Nom nom: soft munching bites (loops)."""
        s = Score()
        for k in range(3):
            t = k * 0.22
            bite = sound.noise(work, 0.09, "brownnoise", ["bandpass", str(600 + pitch * 150), "1.5q",
                                                          "fade", "l", "0", "0.09", "0.08"])
            hum = sound.sweep(work, 0.12, 260 + pitch * 60, 200 + pitch * 60, wave="triangle",
                              effects=["fade", "q", "0.02", "0.12", "0.05"])
            s.wav(t, bite, 0.9).wav(t + 0.02, hum, 0.3)
        return s.render(work, work.tmp("out"), tail=0.04, effects=["gain", "-n", "-3"])
    return build


EFFECTS = {
    "sounds/dress-making/drag-item-on-place.mp3": place_sound,
    "sounds/church-wedding/eat1.mp3": eat_sound(0),
    "sounds/church-wedding/eat2.mp3": eat_sound(1),
}

# effects another level's module writes when it is part of the generator
SHARED_EFFECTS = {"sounds/dress-making/drag-item-on-place.mp3": "dress_designing"}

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
    for path, fn in EFFECTS.items():
        if path in SHARED_EFFECTS and SHARED_EFFECTS[path] in modules.MODULES:
            continue
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
