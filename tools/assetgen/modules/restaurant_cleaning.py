"""Level 3, the restaurant cleaning: its sound effects and the names the game asks
for (pictures in art/resturantCleaning/ and art/book3/cleaningDiry/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def popup_come_sound(work):
    """A rising whoosh that ends in a soft pop."""
    whoosh = sound.noise(work, 0.35, "pinknoise", ["bandpass", "1500", "1.0q", "fade", "q", "0.25", "0.35", "0.08"])
    rise = sound.sweep(work, 0.3, 300, 1200, effects=["fade", "q", "0.2", "0.3", "0.1"])
    pop = sound.sweep(work, 0.06, 900, 300, effects=["fade", "l", "0", "0.06", "0.05"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.02, rise, 0.25).wav(0.32, pop, 0.8).note(0.34, "musicbox", "G6", 0.3, 0.4)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-1.5"])


def dustbin_sound(work):
    """A hollow thunk in a bin, a short rattle and a happy ding."""
    thunk = sound.sweep(work, 0.22, 180, 60, effects=["fade", "l", "0", "0.22", "0.2"])
    knock = sound.noise(work, 0.05, "brownnoise", ["lowpass", "900", "fade", "l", "0", "0.05", "0.045"])
    rattle = sound.noise(work, 0.25, "whitenoise", ["bandpass", "2500", "2q", "tremolo", "28", "90",
                                                    "fade", "l", "0", "0.25", "0.22"])
    s = (Score().wav(0.0, knock, 0.9).wav(0.0, thunk, 0.9).wav(0.06, rattle, 0.35)
         .note(0.22, "bell", "C6", 0.5, 0.45).note(0.3, "bell", "G6", 0.6, 0.4))
    return s.render(work, work.tmp("out"), tail=0.1, effects=["reverb", "20", "50", "30", "gain", "-n", "-1.5"])


def chair_sound(work):
    """Two wooden knocks: the chair lands on its legs."""
    s = Score()
    for t in (0.0, 0.12):
        knock = sound.noise(work, 0.07, "brownnoise", ["bandpass", "700", "1.5q", "fade", "l", "0", "0.07", "0.065"])
        tone = sound.sweep(work, 0.09, 240, 140, effects=["fade", "l", "0", "0.09", "0.08"])
        s.wav(t, knock, 0.9).wav(t, tone, 0.6)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["reverb", "15", "50", "25", "gain", "-n", "-2"])


def cleaner_sound(work):
    """The vacuum's motor: a steady hum with a rushing of air (loops)."""
    air = sound.noise(work, 2.0, "pinknoise", ["highpass", "400", "lowpass", "3500", "tremolo", "3", "15"])
    motor = work.tmp("motor")
    sound.run(sound.SOX + ["-n"] + sound.FMT + [motor, "synth", "2.0", "sawtooth", "110", "sawtooth", "221"])
    whine = sound.sweep(work, 2.0, 880, 880, wave="sine")
    s = Score().wav(0.0, air, 0.55).wav(0.0, motor, 0.18).wav(0.0, whine, 0.06)
    return s.render(work, work.tmp("out"), effects=["lowpass", "5000", "gain", "-n", "-3"])


def sponge_sound(work):
    """Scrub, scrub: rubbing strokes with little squeaks (loops)."""
    s = Score()
    for k in range(4):
        t = k * 0.3
        rub = sound.noise(work, 0.24, "pinknoise", ["bandpass", "1100", "1.2q", "fade", "q", "0.06", "0.24", "0.1"])
        s.wav(t, rub, 0.8)
        if k % 2 == 0:
            s.wav(t + 0.08, sound.sweep(work, 0.08, 1700, 2300, effects=["fade", "q", "0.01", "0.08", "0.03"]), 0.2)
    return s.render(work, work.tmp("out"), tail=0.06, effects=["gain", "-n", "-3"])


def spray_sound(work):
    """Pssht, pssht: bursts of fine spray (loops)."""
    s = Score()
    for k in range(2):
        t = k * 0.5
        psst = sound.noise(work, 0.32, "whitenoise", ["highpass", "3000", "lowpass", "9000",
                                                      "fade", "q", "0.02", "0.32", "0.18"])
        click = sound.noise(work, 0.02, "brownnoise", ["fade", "l", "0", "0.02", "0.018"])
        s.wav(t, click, 0.5).wav(t + 0.01, psst, 0.8)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["gain", "-n", "-3"])


def germs_sound(work):
    """Tiny germs squealing as the spray gets them (loops)."""
    s = Score()
    for k, (f0, f1, t) in enumerate(((1600, 700, 0.0), (1900, 900, 0.28), (1400, 600, 0.55), (2100, 1000, 0.8))):
        s.wav(t, sound.sweep(work, 0.2, f0, f1, wave="triangle",
                             effects=["tremolo", "30", "60", "fade", "q", "0.01", "0.2", "0.06"]), 0.5)
    return s.render(work, work.tmp("out"), tail=0.15, effects=["gain", "-n", "-4"])


def pencil_sound(work):
    """Graphite on paper: a scratchy rasp that comes and goes (loops)."""
    s = Score()
    for k in range(5):
        t = k * 0.22
        d = 0.16 + 0.03 * (k % 2)
        s.wav(t, sound.noise(work, d, "whitenoise", ["bandpass", "4200", "1.5q", "tremolo", "45", "70",
                                                     "fade", "q", "0.03", str(d), "0.05"]), 0.8)
    return s.render(work, work.tmp("out"), tail=0.04, effects=["gain", "-n", "-5"])


EFFECTS = {
    "sounds/popup-come.mp3": popup_come_sound,
    "sounds/restaurant-cleaning/put-in-dustbin.mp3": dustbin_sound,
    "sounds/restaurant-cleaning/chair-on-position.mp3": chair_sound,
    "sounds/restaurant-cleaning/cleaner-sound.mp3": cleaner_sound,
    "sounds/restaurant-cleaning/sponge-cleaning.mp3": sponge_sound,
    "sounds/spray-bottle.mp3": spray_sound,
    "sounds/germs1.mp3": germs_sound,
    "sounds/Pencil.mp3": pencil_sound,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "restaurant-cleaning/speaking/start.mp3", "popup-come.mp3", "restaurant-cleaning/popup.mp3", "selection.mp3",
    "restaurant-cleaning/speaking/1.mp3", "restaurant-cleaning/chair-on-position.mp3",
    "restaurant-cleaning/cleaner-sound.mp3", "restaurant-cleaning/speaking/when-wiper-done.mp3",
    "spray-bottle.mp3", "restaurant-cleaning/speaking/when-germs-killing-done.mp3", "germs1.mp3",
    "completion.mp3", "Pencil.mp3", "restaurant-cleaning/magic-stick-working-done.mp3",
    "restaurant-cleaning/put-in-dustbin.mp3", "restaurant-cleaning/speaking/2.mp3",
    "restaurant-cleaning/sponge-cleaning.mp3", "sounds/start_.mp3", "sounds/selection.mp3",
    *[f"expressions/{n}.mp3" for n in range(13)],
]
GAME_LAYOUTS = [
    "resturantCleaning/resturantCleaning.csb", "book3/cleaningDiry.csb", "mainPage/lampAnim.csb",
    "skeleton/girl/girlSkeleton.csb", "resturantCleaning/cleanIt.csb",
    *[f"resturantCleaning/garbage{i}.csb" for i in range(6)],
]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
