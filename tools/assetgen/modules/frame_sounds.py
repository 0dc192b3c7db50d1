"""Sounds of the activity frame and the shared click.

The jingles and stings are small scores of synthesised notes (the voice lines
are in voices/lines.tsv).

Every file lives under sounds/, so "sounds/x.mp3" resolves from the asset root
and the bare "x.mp3" through the "sounds" search folder; "expressions/N.mp3"
resolves to sounds/expressions/N.mp3 the same way.
"""

from assetlib import sound
from assetlib.sound import Score

REVERB = ["reverb", "35", "50", "70"]


def finish(effects=()):
    """Normalise to -1 dB after the given effects."""
    return list(effects) + ["gain", "-n", "-1"]


# ------------------------------------------------------------------- effects
def selection(work):
    """A soft click with a little chime on top."""
    click = sound.noise(work, 0.014, "pinknoise", ["highpass", "2500", "fade", "l", "0", "0.014",
                                                    "0.012"])
    s = (Score()
         .wav(0.0, click, 0.35)
         .note(0.004, "musicbox", "E6", 0.22, 0.7)
         .note(0.03, "sine", "B6", 0.14, 0.25))
    return s.render(work, work.tmp("out"), tail=0.06, effects=finish(["reverb", "20", "50", "40"]))


def completion(work):
    """A rising sparkle of bells for a finished task."""
    s = Score()
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        s.note(i * 0.07, "bell", n, 1.0, 0.7)
    for i, n in enumerate(("G7", "E7", "C8", "G7", "E8")):
        s.note(0.3 + i * 0.075, "musicbox", n, 0.35, 0.22)
    return s.render(work, work.tmp("out"), tail=0.5, effects=finish(REVERB))


def mu(work, k):
    """Short musical stings played while the diary page is open."""
    s = Score()
    if k == 0:     # harp glissando up into a bell chord
        for i, n in enumerate(("C5", "D5", "E5", "G5", "A5", "C6", "E6")):
            s.note(i * 0.055, "pluck", n, 1.2, 0.55)
        s.chord(0.42, "bell", ("C6", "E6", "G6"), 1.5, 0.45, strum=0.02)
    elif k == 1:   # music-box "ta-da-da-daa" over a soft chord
        for t, n, d in ((0.0, "G5", 0.4), (0.15, "C6", 0.4), (0.3, "E6", 0.4), (0.45, "G6", 1.3)):
            s.note(t, "musicbox", n, d, 0.7)
        s.chord(0.0, "pad", ("C4", "E4", "G4"), 1.9, 0.25)
    elif k == 2:   # two bright chords, answer and resolution
        s.chord(0.0, "pluck", ("F4", "A4", "C5", "F5"), 0.8, 0.4, strum=0.03)
        s.note(0.0, "bell", "A5", 0.6, 0.5)
        s.chord(0.45, "pluck", ("C4", "E4", "G4", "C5"), 1.4, 0.4, strum=0.03)
        s.note(0.45, "bell", "C6", 1.2, 0.55)
        s.note(0.6, "bell", "G6", 1.0, 0.35)
    else:          # a little flute phrase with a plucked accompaniment
        for t, n, d in ((0.0, "F5", 0.22), (0.2, "A5", 0.22), (0.4, "C6", 0.22), (0.6, "F6", 0.9)):
            s.note(t, "flute", n, d, 0.6)
        s.chord(0.0, "pluck", ("F3", "C4", "A4"), 1.5, 0.35, strum=0.05)
        s.note(0.6, "musicbox", "F7", 0.5, 0.15)
    return s.render(work, work.tmp("out"), tail=0.5, effects=finish(REVERB))


def build(out):
    out.job("sounds/selection.mp3", sound.sound_job(selection))
    out.job("sounds/completion.mp3", sound.sound_job(completion))
    for k in range(4):
        out.job(f"sounds/mu_{k}.mp3", sound.sound_job(lambda w, k=k: mu(w, k)))

    out.require("sounds/selection.mp3", "selection.mp3", "completion.mp3", "sounds/start_.mp3",
                *[f"sounds/success_{n}.mp3" for n in range(3)],
                *[f"sounds/mu_{m}.mp3" for m in range(4)],
                *[f"expressions/{i}.mp3" for i in range(13)])
