"""Level 4, the restaurant decoration: its sound effects and the names the game
asks for (pictures in art/restaurantDecoration/ and art/book3/diary3/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def touch_on_flowers(work):
    """A soft pop and a little rising sparkle: something set in its place."""
    pop = sound.sweep(work, 0.09, 280, 900, effects=["fade", "l", "0", "0.09", "0.07"])
    s = Score().wav(0.0, pop, 0.45)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        s.note(0.02 + i * 0.04, "pluck", n, 0.45, 0.5)
    s.note(0.16, "bell", "C7", 0.6, 0.22)
    return s.render(work, work.tmp("out"), tail=0.25, effects=["reverb", "30", "50", "50", "gain", "-n", "-1"])


SNIP_PERIOD = 0.3


def scissor_loop(work):
    """Four snips in 1.2 s, cut so that the file loops without a gap."""
    snip = sound.noise(work, 0.05, "whitenoise", ["highpass", "2500", "fade", "l", "0.002", "0.05", "0.045"])
    ring = sound.sweep(work, 0.07, 5200, 4100, effects=["fade", "l", "0", "0.07", "0.065"])
    opening = sound.noise(work, 0.04, "pinknoise", ["highpass", "1800", "fade", "l", "0.01", "0.04", "0.03"])
    s = Score()
    for k in range(4):
        t = k * SNIP_PERIOD
        s.wav(t, snip, 0.9).wav(t + 0.004, ring, 0.12).wav(t + 0.15, opening, 0.35)
    end = 3 * SNIP_PERIOD + 0.15 + 0.04
    return s.render(work, work.tmp("out"), tail=4 * SNIP_PERIOD - end, effects=["gain", "-n", "-2"])


def popup_come(work):
    """A popup arrives: a soft upward whoosh and two chime notes."""
    whoosh = sound.noise(work, 0.35, "pinknoise", ["bandpass", "1400", "0.8q", "fade", "q", "0.2", "0.35", "0.15"])
    rise = sound.sweep(work, 0.25, 300, 1200, effects=["fade", "q", "0.05", "0.25", "0.1"])
    s = Score().wav(0.0, whoosh, 0.5).wav(0.04, rise, 0.22)
    s.note(0.26, "musicbox", "E6", 0.4, 0.6).note(0.32, "musicbox", "B6", 0.5, 0.5)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


# Effects other levels play too; whichever module runs first makes them.
SHARED_EFFECTS = {
    "sounds/popup-come.mp3": popup_come,
    "sounds/scissor-loop.mp3": scissor_loop,
}
EFFECTS = {
    "sounds/flower-decoration/touch-on-flowers.mp3": touch_on_flowers,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "sounds/start_.mp3", "flower-decoration/speaking/start.mp3", "expressions/girl-expressions (5).mp3",
    "popup-come.mp3", "restaurant-decoratting/popup.mp3", "selection.mp3",
    "flower-decoration/speaking/when-flower-drop-in-basket.mp3", "flower-decoration/speaking/glue-add.mp3",
    "flower-decoration/speaking/when-glue-done.mp3", "flower-decoration/touch-on-flowers.mp3",
    *[f"flower-decoration/speaking/{n}.mp3" for n in range(4)],
    "flower-decoration/speaking/when-flower-making-done.mp3", "scissor-loop.mp3",
    "sounds/success_0.mp3", "sounds/mu_0.mp3", "congratulation.mp3",
]
GAME_LAYOUTS = [
    "restaurantDecoration/restaurantDecoration.csb", "book3/diary3.csb", "mainPage/lampAnim.csb",
    "skeleton/boy/boySkeleton_0.csb", "restaurantDecoration/iWantDecoration.csb",
]


def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    for path, fn in SHARED_EFFECTS.items():
        if out.resolve(path) is None:
            out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png", "levelupNumebrs/4.png")
