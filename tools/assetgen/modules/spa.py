"""Level 5, the spa: its sound effects and the names the game asks for (pictures in
art/sPa/ and art/book3/spaDiary/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def wax_sound(work):
    """Soft, sticky strokes of a spatula (loops)."""
    s = Score()
    for k in range(4):
        t = k * 0.32
        s.wav(t, sound.noise(work, 0.26, "brownnoise", ["lowpass", "1400", "tremolo", "18", "60",
                                                        "fade", "q", "0.06", "0.26", "0.1"]), 0.9)
        s.wav(t + 0.1, sound.sweep(work, 0.1, 420, 300, effects=["fade", "q", "0.01", "0.1", "0.05"]), 0.15)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-3"])


def shower_sound(work):
    """Running water with droplets (loops)."""
    rush = sound.noise(work, 2.0, "pinknoise", ["highpass", "600", "lowpass", "6000", "tremolo", "7", "20"])
    s = Score().wav(0.0, rush, 0.7)
    for k in range(10):
        s.wav(0.1 + k * 0.19, sound.sweep(work, 0.05, 1800 + (k * 370) % 900, 2800,
                                          effects=["fade", "q", "0.005", "0.05", "0.03"]), 0.12)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-3"])


def towel_sound(work):
    """Terry cloth patting and rubbing (loops)."""
    s = Score()
    for k in range(3):
        t = k * 0.36
        s.wav(t, sound.noise(work, 0.3, "pinknoise", ["bandpass", "700", "0.8q", "fade", "q", "0.08", "0.3", "0.12"]),
              0.8)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-4"])


def strip_sound(work):
    """Rrrip: a strip pulled off fast, then a little ding."""
    rip = sound.noise(work, 0.28, "whitenoise", ["bandpass", "2200", "0.7q", "tremolo", "60", "80",
                                                 "fade", "l", "0.01", "0.28", "0.12"])
    s = Score().wav(0.0, rip, 0.9).note(0.3, "bell", "E6", 0.5, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-2"])


def trimmer_sound(work):
    """The trimmer's buzz (loops)."""
    buzz = work.tmp("buzz")
    sound.run(sound.SOX + ["-n"] + sound.FMT + [buzz, "synth", "2.0", "square", "150", "square", "301",
                                                  "lowpass", "2500", "tremolo", "9", "15"])
    hiss = sound.noise(work, 2.0, "whitenoise", ["highpass", "4000", "tremolo", "30", "40"])
    s = Score().wav(0.0, buzz, 0.35).wav(0.0, hiss, 0.12)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-4"])


EFFECTS = {
    "sounds/spa-scene/wax-apply.mp3": wax_sound,
    "sounds/spa-scene/shower.mp3": shower_sound,
    "sounds/spa-scene/towel.mp3": towel_sound,
    "sounds/spa-scene/strip.mp3": strip_sound,
    "sounds/hair-remove.mp3": trimmer_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "spa-scene/speaking/start.mp3", "spa-scene/wax-apply.mp3", "selection.mp3",
    "flower-decoration/touch-on-flowers.mp3", "spa-scene/speaking/shower.mp3", "spa-scene/shower.mp3",
    "spa-scene/speaking/towel.mp3", "spa-scene/towel.mp3", "spa-scene/speaking/mask-use.mp3",
    "spa-scene/speaking/when-hand-hairs-remove-done.mp3", "spa-scene/strip.mp3", "hurry.mp3",
    "spa-scene/speaking/remove-leg-hairs.mp3", "hair-remove.mp3", "completion.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "sPa/Spa.csb", "book3/spaDiary.csb", "mainPage/lampAnim.csb", "skeleton/girl/girlSkeleton_3.csb",
    "skeleton/boy/boySkeleton_2.csb", "sPa/hurryUp.csb",
]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "strips.png", "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
