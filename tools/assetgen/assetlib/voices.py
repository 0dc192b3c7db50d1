"""The characters' spoken lines, made from the table voices/lines.tsv.

Each row: the output file, the voice (a character below), the speed in percent of
the voice's own pace, what plays before the line and the text. "before" is "-" (the
line alone, in a small room), notes with the moment the voice starts ("C6 E6 G6 @0.3":
a music-box chime) or a part of the sound tables (assetlib/sound.py) with that moment
("fanfare @0.95").

Lines are spoken by festival: the bride by the HTS voice built from a real speaker's
recordings, the groom by the male diphone voice; both give the same samples every run.
"""

import os
import subprocess

from assetlib import sound, tables
from assetlib.sound import Score

LINES = os.path.join(tables.ROOT, "voices", "lines.tsv")

# character -> festival voice
VOICES = {"bride": "voice_cmu_us_slt_arctic_hts", "groom": "voice_kal_diphone"}
ROOM = ["reverb", "12", "60", "30"]
CHIME_REVERB = ["reverb", "35", "50", "70"]


class Line:
    def __init__(self, file, voice, speed, before, text):
        self.file, self.voice, self.speed, self.before, self.text = file, voice, speed, before, text


def read(path=LINES):
    """The table's rows; a malformed row is an error naming its line."""
    lines = []
    for n, cells in tables.rows(path):
        if len(cells) != 5 or cells[1] not in VOICES or not cells[2].isdigit() or not cells[4].strip():
            raise ValueError(f"{path}:{n}: expected file, voice ({', '.join(VOICES)}), speed, before, text")
        lines.append(Line(cells[0], cells[1], int(cells[2]), cells[3], cells[4]))
    files = [x.file for x in lines]
    twice = sorted({f for f in files if files.count(f) > 1})
    if twice:
        raise ValueError(f"{path}: lines written twice: {', '.join(twice)}")
    return lines


def speak(work, voice, speed, text):
    """The text in the character's voice: cleaned of silence at both ends, at `speed` percent."""
    text_file = os.path.join(work.dir, "line.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    raw = work.tmp("raw")
    cmd = ["text2wave", "-o", raw, "-eval", f"({VOICES[voice]})", text_file]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # text2wave exits 0 even when the voice is not installed; it then writes nothing
    if p.returncode != 0 or not os.path.exists(raw):
        raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))
    tempo = [] if speed == 100 else ["tempo", "-s", sound.num(speed / 100)]
    out = work.tmp("v")
    sound.run(sound.SOX + [raw] + sound.FMT + [out, "highpass", "90", *tempo,
                                               "silence", "1", "0.01", "0.5%", "reverse",
                                               "silence", "1", "0.01", "0.5%", "reverse",
                                               "pad", "0.03", "0.08", "gain", "-n", "-1.5"])
    return out


def chime(work, notes):
    c = Score()
    for i, n in enumerate(notes):
        c.note(i * 0.06, "musicbox", n, 0.6, 0.6)
    return c.render(work, work.tmp("chime"), tail=0.3, effects=CHIME_REVERB + ["gain", "-n", "-3"])


def render(work, line, recipes):
    """The finished line: alone in a small room, or after its chime or backing."""
    voice = speak(work, line.voice, line.speed, line.text)
    if line.before == "-":
        out = work.tmp("out")
        sound.run(sound.SOX + [voice, out] + ROOM + ["gain", "-n", "-1"])
        return out
    what, at = line.before.rsplit("@", 1)
    what = what.split()
    is_part = len(what) == 1 and what[0] in recipes
    backing = sound.render(work, recipes, what[0]) if is_part else chime(work, what)
    level = 0.55 if is_part else 0.45
    return Score().wav(0.0, backing, level).wav(float(at), voice, 1.0).render(
        work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-1"])


def build(out):
    recipes = sound.read()
    for line in read():
        out.job(line.file, sound.sound_job(lambda w, x=line: render(w, x, recipes)))
