"""The background tune "bg.mp3": eight bars in F major at 80 beats a minute
(24 s), a soft pad, a plucked arpeggio, a little bass and a music-box melody.

The reverb tail that rings past the last bar is mixed back onto the start, so the
loop joins without a cut-off.
"""

from assetlib import sound
from assetlib.sound import Score

BEAT = 0.75            # seconds (80 bpm)
BAR = 4 * BEAT
LOOP = 8 * BAR         # 24 s

# chord of each bar: root, third, fifth (octave 3 for the arpeggio)
CHORDS = [
    ("F3", "A3", "C4"),
    ("D3", "F3", "A3"),
    ("Bb2", "D3", "F3"),
    ("C3", "E3", "G3"),
    ("F3", "A3", "C4"),
    ("A2", "C3", "E3"),
    ("Bb2", "D3", "F3"),
    ("C3", "E3", "G3"),
]

# melody: per bar, (beat, note, beats)
MELODY = [
    [(0, "C6", 1), (1, "A5", 1), (2, "F5", 1), (3, "A5", 1)],
    [(0, "D6", 2), (2, "C6", 1), (3, "A5", 1)],
    [(0, "Bb5", 1), (1, "D6", 1), (2, "F6", 1.5), (3.5, "D6", 0.5)],
    [(0, "C6", 2), (2, "E6", 1), (3, "G6", 1)],
    [(0, "A6", 1.5), (1.5, "G6", 0.5), (2, "F6", 2)],
    [(0, "E6", 1), (1, "C6", 1), (2, "A5", 2)],
    [(0, "D6", 1), (1, "F6", 1), (2, "D6", 1), (3, "Bb5", 1)],
    [(0, "C6", 1), (1, "E6", 1), (2, "G5", 1), (3, "E6", 1)],
]


def up(note, octaves=1):
    """The same note some octaves higher: 'F3' -> 'F4'."""
    return note[:-1] + str(int(note[-1]) + octaves)


def score():
    s = Score()
    for bar, (root, third, fifth) in enumerate(CHORDS):
        t0 = bar * BAR
        # pad: the triad an octave up, swelling over the whole bar
        s.chord(t0, "pad", (up(root), up(third), up(fifth)), BAR + 0.3, 0.16)
        # bass on beats 1 and 3
        s.note(t0, "sine", up(root, -1) if int(root[-1]) > 2 else root, 1.4, 0.32)
        s.note(t0 + 2 * BEAT, "sine", up(root, -1) if int(root[-1]) > 2 else root, 1.2, 0.24)
        # arpeggio in eighths
        pattern = (root, fifth, up(root), up(third), up(fifth), up(third), up(root), fifth)
        for i, n in enumerate(pattern):
            s.note(t0 + i * BEAT / 2, "pluck", up(n), 0.9, 0.26 if i % 2 == 0 else 0.2)
        for beat, n, beats in MELODY[bar]:
            s.note(t0 + beat * BEAT, "musicbox", n, beats * BEAT + 0.6, 0.34)
    return s


def bg(work):
    full = score().render(work, work.tmp("full"), tail=2.5,
                          effects=["reverb", "45", "50", "85"])
    main = work.tmp("main")
    tail = work.tmp("tail")
    sound.run(sound.SOX + [full] + sound.FMT + [main, "trim", "0", sound.num(LOOP)])
    sound.run(sound.SOX + [full] + sound.FMT + [tail, "trim", sound.num(LOOP)])
    looped = Score().wav(0.0, main, 1.0).wav(0.0, tail, 1.0)
    return looped.render(work, work.tmp("out"), effects=["gain", "-n", "-3"])


def build(out):
    out.job("sounds/bg.mp3", sound.sound_job(bg))
    out.require("bg.mp3")
