"""Level 7, the dress designing: its sound effects and the names the game asks for
(pictures in art/dressDesigning/, art/colors/ and art/book3/dressDesigning/).
"""

from assetlib import sound
from assetlib.sound import Score

DIARY_DIR = "book3/dressDesigning/"


# ================================================================ sounds
# "dress-making/speaking/5.mp3" (said for the sash and for the finished dress) is the
# tailor boutique's: "Oh, it's perfect!"


def magic_sound(work):
    """Twinkling bells over a soft shimmer (loops)."""
    shimmer = sound.noise(work, 1.6, "pinknoise", ["highpass", "5000", "tremolo", "9", "60", "gain", "-12"])
    s = Score().wav(0.0, shimmer, 0.5)
    for k, n in enumerate(("C7", "G6", "E7", "C7", "A6", "E7", "G7", "D7")):
        s.note(k * 0.2, "musicbox", n, 0.5, 0.45)
    return s.render(work, work.tmp("out"), effects=["reverb", "40", "50", "60", "gain", "-n", "-3"])


def place_sound(work):
    """A soft pop and a bright ding: something lands where it belongs."""
    pop = sound.sweep(work, 0.08, 700, 250, effects=["fade", "l", "0", "0.08", "0.07"])
    s = Score().wav(0.0, pop, 0.8).note(0.06, "bell", "E6", 0.5, 0.4).note(0.12, "bell", "B6", 0.6, 0.35)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-2"])


def brush_sound(work):
    """Wet strokes of a paint brush (loops)."""
    s = Score()
    for k in range(4):
        d = 0.26
        s.wav(k * 0.3, sound.noise(work, d, "pinknoise", ["bandpass", "900", "0.8q", "fade", "q", "0.08", str(d),
                                                          "0.12"]), 0.8)
    return s.render(work, work.tmp("out"), tail=0.05, effects=["lowpass", "3000", "gain", "-n", "-4"])


def sewing_sound(work):
    """The sewing machine: a quick rattling of the needle over a motor hum (loops)."""
    s = Score()
    motor = sound.sweep(work, 1.2, 95, 95, wave="sawtooth", effects=["lowpass", "600"])
    s.wav(0.0, motor, 0.2)
    for k in range(20):
        click = sound.noise(work, 0.03, "whitenoise", ["bandpass", "3000", "2q", "fade", "l", "0", "0.03", "0.028"])
        s.wav(k * 0.06, click, 0.7)
    return s.render(work, work.tmp("out"), effects=["gain", "-n", "-4"])


EFFECTS = {
    "sounds/dress-making/magic-stick-working.mp3": magic_sound,
    "sounds/dress-making/drag-item-on-place.mp3": place_sound,
    "sounds/dress-making/colour-brush.mp3": brush_sound,
    "sounds/dress-making/sewing-machine.mp3": sewing_sound,
}

GAME_SOUNDS = [
    "dress-making/speaking/start.mp3", "popup-come.mp3", "wedding-dress/popup.mp3",
    "dress-making/speaking/when-draw.mp3", "Pencil.mp3", "scissor-loop.mp3",
    "dress-making/magic-stick-working.mp3", "dress-making/speaking/when-magic-stick-done-working.mp3",
    "dress-making/speaking/when-dress-cutting-done.mp3", "dress-making/drag-item-on-place.mp3",
    "selection.mp3", "dress-making/sewing-machine.mp3", "dress-making/colour-brush.mp3", "completion.mp3",
    *[f"dress-making/speaking/{i}.mp3" for i in range(6)],
    "sounds/start_.mp3", "sounds/selection.mp3", *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "dressDesigning/dressDesigning_0.csb", "mainPage/lampAnim.csb", "pop/modifyDress.csb",
    "skeleton/girl/girlSkeleton_5.csb", "manSkelton/boySkelton.csb", "book3/dressDesigning.csb",
]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png",
                *[f"scenes/colors/{c}.png" for c in range(1, 6)], *[f"colors/{c}.png" for c in range(1, 6)],
                *[f"{DIARY_DIR}photo/{c}.png" for c in range(1, 6)])
