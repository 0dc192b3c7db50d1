"""Level 9, the accessories shop: its sound effects and the names the game asks for
(pictures in art/Accessories/ and art/book3/aceesoriesDiry/).
"""

from assetlib import sound
from assetlib.sound import Score

DIARY = "book3/aceesoriesDiry.csb"


# ================================================================ sounds
def card_sound(work):
    """A card flicked off the rug: a papery swish and a bright two-note chime."""
    swish = sound.noise(work, 0.18, "pinknoise", ["bandpass", "3000", "1.2q", "fade", "q", "0.03", "0.18", "0.12"])
    s = Score().wav(0.0, swish, 0.6).note(0.06, "musicbox", "E6", 0.4, 0.5).note(0.13, "musicbox", "B6", 0.5, 0.45)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "40", "gain", "-n", "-1.5"])


def door_sound(work):
    """A little cabinet door: a short creak, a click, and a sparkle of bells for the item."""
    creak = sound.sweep(work, 0.35, 380, 520, wave="sawtooth",
                        effects=["tremolo", "38", "80", "lowpass", "1800", "fade", "q", "0.05", "0.35", "0.1"])
    click = sound.noise(work, 0.03, "brownnoise", ["bandpass", "1200", "1q", "fade", "l", "0", "0.03", "0.025"])
    s = Score().wav(0.0, click, 0.7).wav(0.02, creak, 0.3)
    for k, n in enumerate(("G6", "B6", "D7", "G7")):
        s.note(0.3 + k * 0.06, "bell", n, 0.6, 0.35)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "50", "gain", "-n", "-1.5"])


def basket_sound(work):
    """Whoosh into the basket, a soft wicker plop and a happy ding."""
    whoosh = sound.noise(work, 0.4, "pinknoise", ["bandpass", "900", "0.8q", "fade", "q", "0.2", "0.4", "0.15"])
    plop = sound.sweep(work, 0.12, 420, 160, effects=["fade", "l", "0", "0.12", "0.1"])
    rustle = sound.noise(work, 0.14, "whitenoise", ["bandpass", "2200", "2q", "fade", "l", "0", "0.14", "0.12"])
    s = (Score().wav(0.0, whoosh, 0.5).wav(0.38, plop, 0.8).wav(0.38, rustle, 0.3)
         .note(0.46, "bell", "C6", 0.6, 0.45).note(0.54, "bell", "G6", 0.7, 0.4))
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-1.5"])


EFFECTS = {
    "sounds/shopping/touch-on-card.mp3": card_sound,
    "sounds/shopping/door-open-for-item.mp3": door_sound,
    "sounds/shopping/move-card-in-box.mp3": basket_sound,
}

GAME_SOUNDS = [
    "shopping/speaking/start.mp3", "shopping/touch-on-card.mp3", "shopping/door-open-for-item.mp3",
    "shopping/move-card-in-box.mp3", "when-any-boy-or-girl-come/boy-speaking-expression (1).mp3",
    *[f"shopping/speaking/{n}.mp3" for n in range(4)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = ["Accessories/Accessories.csb", DIARY, "skeleton/girl/girlSkeleton_4.csb",
                "skeleton/boy/boySkeleton_2.csb"]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
