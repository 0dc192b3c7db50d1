"""Level 8, the tailor's shop: its sound effects and the names the game asks for
(pictures in art/tailorBotique/ and art/book3/tailorBotique/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def needle_sound(work):
    """Thread pulled through cloth: a soft prick and a rising zip, twice (loops)."""
    s = Score()
    for k in range(2):
        t = k * 0.5
        prick = sound.noise(work, 0.03, "whitenoise", ["highpass", "4000", "fade", "l", "0", "0.03", "0.025"])
        zipp = sound.noise(work, 0.3, "pinknoise", ["bandpass", "2200", "1.2q", "fade", "q", "0.05", "0.3", "0.15"])
        whirr = sound.sweep(work, 0.28, 700, 1500, wave="triangle", effects=["fade", "q", "0.05", "0.28", "0.15"])
        s.wav(t, prick, 0.6).wav(t + 0.06, zipp, 0.7).wav(t + 0.06, whirr, 0.12)
    return s.render(work, work.tmp("out"), tail=0.02, effects=["gain", "-n", "-4"])


def page_sound(work):
    """A page turned over: a papery swish."""
    swish = sound.noise(work, 0.35, "pinknoise", ["bandpass", "3000", "0.8q", "fade", "q", "0.12", "0.35", "0.2"])
    flap = sound.noise(work, 0.06, "brownnoise", ["lowpass", "1200", "fade", "l", "0", "0.06", "0.05"])
    s = Score().wav(0.0, swish, 0.8).wav(0.28, flap, 0.6)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-2"])


def magic_sound(work):
    """The magic stick at work: twinkling bells over a shimmer (loops)."""
    shimmer = sound.noise(work, 1.6, "whitenoise", ["highpass", "6000", "tremolo", "9", "70", "gain", "-14"])
    s = Score().wav(0.0, shimmer, 0.5)
    for k, n in enumerate(("C6", "E6", "G6", "C7", "G6", "E6", "D6", "G6")):
        s.note(k * 0.2, "musicbox", n, 0.4, 0.45)
    return s.render(work, work.tmp("out"), effects=["reverb", "30", "50", "50", "trim", "0", "1.6", "gain", "-n", "-3"])


EFFECTS = {
    "sounds/modify-dress/needle.mp3": needle_sound,
    "sounds/modify-dress/book-touch.mp3": page_sound,
    "sounds/modify-dress/magic-stick-working.mp3": magic_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "modify-dress/speaking/start.mp3", "popup-come.mp3", "tailor-shop/popup.mp3", "selection.mp3",
    "scissor-loop.mp3", "modify-dress/speaking/when-cutting-done.mp3", "modify-dress/needle.mp3",
    "modify-dress/book-touch.mp3", "completion.mp3", "Pencil.mp3", "dress-making/speaking/5.mp3",
    "modify-dress/speaking/when-male-dress-making-done.mp3", "modify-dress/magic-stick-working.mp3",
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "tailorBotique/tailorBotique.csb", "tailorBotique/bookAnimation2.csb", "mainPage/lampAnim.csb",
    "pop/modifyDress1.csb", "skeleton/girl/girlSkeleton_6.csb", "manSkelton/boySkelton.csb",
    "book3/tailorBotique.csb",
]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
