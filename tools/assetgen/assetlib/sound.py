"""Sound building: the recipe tables sounds/effects.tsv and sounds/music.tsv, the
tones and scores they are made of (sox), and encoding with lame (MP3).
The voice lines are assetlib/voices.py's.

A recipe table has one row per layer of a sound, tab-separated: the sound, the
moment the layer starts (seconds), its gain, and the layer:

    synth ARGS...                    what `sox -n out.wav synth ARGS...` makes: noise,
                                     tones and glides ("0.2 sine 700:250"), with effects
    INSTRUMENT NOTE... DUR [every S] notes of an instrument below (names like "F#5" or
                                     Hz), together or S seconds apart, each DUR long
    part NAME                        another sound of the tables, mixed in whole

and at most one row each, with "-" for the moment and the gain, of

    end TAIL [EFFECTS...]            seconds of room added after the last layer, then
                                     the sox effects applied to the mix
    loop SECONDS [EFFECTS...]        everything past SECONDS is mixed back onto the
                                     start (a loop that joins without a cut-off), then
                                     the effects

A sound whose name has no folder and no extension is a part: it is not written,
only mixed into others (and into voice lines, as a backing).

All intermediate audio is 16-bit mono WAV at RATE. sox always runs with -R
(repeatable: fixed seeds for noise and dither) so that two runs give the same
samples; lame is run without any tag (-t, no ID3) so the MP3 bytes depend only on
the samples.
"""

import os
import shutil
import subprocess
import tempfile

from assetlib import tables

TABLES = [os.path.join(tables.ROOT, "sounds", n) for n in ("effects.tsv", "music.tsv")]
RATE = 22050
SOX = ["sox", "-R", "-V1"]
FMT = ["-r", str(RATE), "-c", "1", "-b", "16"]


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError(" ".join(cmd) + "\n" + p.stderr.decode("utf-8", "replace"))
    return p.stdout


def num(x):
    """Fixed formatting of a number on a sox command line."""
    s = f"{x:.6f}".rstrip("0").rstrip(".")
    return s if s not in ("", "-0") else "0"


def duration(wav):
    return float(run(["soxi", "-D", wav]).decode().strip())


class Work:
    """A private scratch folder for one sound; files get numbered names."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="assetgen-snd-")
        self.n = 0

    def tmp(self, stem="t"):
        self.n += 1
        return os.path.join(self.dir, f"{stem}{self.n:04d}.wav")

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


# --------------------------------------------------------------------- notes
NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """'A4' -> 440.0; accepts sharps and flats: 'F#5', 'Bb3'."""
    name = note[0].upper()
    rest = note[1:]
    semis = NOTE_INDEX[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


# Instruments: partials (frequency multiple, gain, wave) and envelope (sox fade).
INSTRUMENTS = {
    # soft sine pluck with a quick exponential decay
    "pluck": {"partials": [(1.0, 1.0, "pluck")], "attack": 0.004, "shape": "l", "release": 0.95},
    # a glassy bell: inharmonic upper partials
    "bell": {"partials": [(1.0, 1.0, "sine"), (2.0, 0.35, "sine"), (2.76, 0.22, "sine"),
                          (5.4, 0.08, "sine")],
             "attack": 0.003, "shape": "l", "release": 0.97},
    # music box: bright, short
    "musicbox": {"partials": [(1.0, 1.0, "sine"), (3.0, 0.25, "sine"), (4.2, 0.1, "sine")],
                 "attack": 0.002, "shape": "l", "release": 0.98},
    # warm pad: slow swell in and out
    "pad": {"partials": [(1.0, 1.0, "sine"), (2.0, 0.22, "sine"), (3.0, 0.08, "triangle"),
                         (1.003, 0.5, "sine")],
            "attack": 0.35, "shape": "q", "release": 0.45},
    # round flute-ish lead
    "flute": {"partials": [(1.0, 1.0, "sine"), (2.0, 0.12, "sine"), (3.0, 0.05, "sine")],
              "attack": 0.05, "shape": "q", "release": 0.3},
    # a plain blip
    "sine": {"partials": [(1.0, 1.0, "sine")], "attack": 0.003, "shape": "l", "release": 0.9},
}


def render_note(work, instrument, freq, dur, cache):
    """A WAV of one note; notes with the same (instrument, freq, dur) are rendered once."""
    key = (instrument, round(freq, 3), round(dur, 4))
    if key in cache:
        return cache[key]
    ins = INSTRUMENTS[instrument]
    parts = []
    for mult, gain, wave in ins["partials"]:
        f = freq * mult
        if f > RATE / 2 * 0.9:
            continue
        p = work.tmp("p")
        run(SOX + ["-n"] + FMT + [p, "synth", num(dur), wave, num(f)])
        parts.append((p, gain))
    out = work.tmp("n")
    rel = ins["release"]
    release = dur * rel if rel <= 1.0 else rel
    release = min(release, dur - ins["attack"])
    if len(parts) == 1:
        cmd = SOX + ["-v", num(0.8 * parts[0][1]), parts[0][0]] + FMT + [out]
    else:
        total = sum(g for _, g in parts)
        cmd = SOX + ["-m"]
        for p, g in parts:
            cmd += ["-v", num(0.8 * g / total), p]
        cmd += FMT + [out]
    cmd += ["fade", ins["shape"], num(ins["attack"]), num(dur), num(release)]
    run(cmd)
    cache[key] = out
    return out


class Score:
    """Timed events mixed into one WAV. Events are notes or existing WAV files."""

    def __init__(self):
        self.events = []   # (start, wav or None, instrument, freq, dur, gain)

    def note(self, t, instrument, note, dur, gain=1.0):
        f = note if isinstance(note, (int, float)) else hz(note)
        self.events.append((float(t), None, instrument, f, float(dur), float(gain)))
        return self

    def wav(self, t, path, gain=1.0):
        self.events.append((float(t), path, None, 0.0, 0.0, float(gain)))
        return self

    def render(self, work, out, tail=0.0, effects=()):
        """Mix every event into `out`, add `tail` seconds of room, then apply effects."""
        cache = {}
        inputs = []
        end = 0.0
        lengths = {}
        for t, path, ins, f, d, g in self.events:
            if path is None:
                src = render_note(work, ins, f, d, cache)
            else:
                src = path
                if src not in lengths:
                    lengths[src] = duration(src)
                d = lengths[src]
            inputs.append((t, src, g))
            end = max(end, t + d)
        inputs.sort(key=lambda e: (e[0], e[1], e[2]))
        # merge in batches: one channel per event, delayed, then summed to mono
        batch_files = []
        for i in range(0, len(inputs), 48):
            chunk = inputs[i:i + 48]
            b = work.tmp("b")
            if len(chunk) == 1:
                t, src, g = chunk[0]
                run(SOX + ["-v", num(g), src] + FMT + [b, "pad", num(t)])
            else:
                cmd = SOX + ["-M"]
                for t, src, g in chunk:
                    cmd += ["-v", num(g), src]
                cmd += ["-r", str(RATE), "-b", "16", b, "delay"] + [num(t) for t, _, _ in chunk]
                cmd += ["remix", ",".join(f"{k + 1}v1" for k in range(len(chunk)))]
                run(cmd)
            batch_files.append(b)
        if len(batch_files) == 1:
            mixed = batch_files[0]
        else:
            mixed = work.tmp("m")
            cmd = SOX + ["-m"]
            for b in batch_files:
                cmd += ["-v", "1", b]
            run(cmd + FMT + [mixed])
        # merging pads every channel by the longest delay: cut back to the last sound
        cmd = SOX + [mixed] + FMT + [out, "trim", "0", num(end)]
        if tail > 0:
            cmd += ["pad", "0", num(tail)]
        cmd += list(effects)
        run(cmd)
        return out


# ------------------------------------------------------------------- recipes
class Layer:
    def __init__(self, at, gain, kind, args, notes=(), dur=0.0, every=0.0):
        self.at, self.gain, self.kind, self.args = at, gain, kind, args
        self.notes, self.dur, self.every = notes, dur, every


class Recipe:
    def __init__(self, name, where=""):
        self.name, self.where = name, where     # where: the table line it starts on
        self.layers = []
        self.tail, self.effects = 0.0, []
        self.loop = None          # (seconds, effects) or None
        self.seen = set()         # "end", "loop" rows given

    @property
    def is_part(self):
        return "/" not in self.name and "." not in self.name


def _number(text, where, what):
    try:
        return float(text)
    except ValueError:
        raise ValueError(f"{where}: {what} {text!r} is not a number") from None


def _note(text, where):
    try:
        return float(text)
    except ValueError:
        pass
    try:
        return hz(text)
    except (KeyError, ValueError, IndexError):
        raise ValueError(f"{where}: {text!r} is neither a note nor a frequency") from None


def _layer(cells, where):
    _, at, gain, layer = cells
    words = layer.split()
    kind = words[0] if words else ""
    if kind in ("end", "loop"):
        if at != "-" or gain != "-" or len(words) < 2:
            raise ValueError(f"{where}: expected '-', '-', {kind} SECONDS [EFFECTS...]")
        return Layer(None, None, kind, words[2:], dur=_number(words[1], where, "seconds"))
    at, gain = _number(at, where, "moment"), _number(gain, where, "gain")
    if kind == "synth" and len(words) > 1:
        return Layer(at, gain, kind, words[1:])
    if kind == "part" and len(words) == 2:
        return Layer(at, gain, kind, words[1:])
    if kind in INSTRUMENTS and len(words) >= 3:
        every = 0.0
        if len(words) >= 5 and words[-2] == "every":
            every = _number(words[-1], where, "spacing")
            words = words[:-2]
        notes = [_note(n, where) for n in words[1:-1]]
        if not notes:
            raise ValueError(f"{where}: {kind} needs notes and a duration")
        return Layer(at, gain, "notes", [kind], notes, _number(words[-1], where, "duration"), every)
    raise ValueError(f"{where}: expected sound, moment, gain and a layer: synth ARGS, part NAME, "
                     f"INSTRUMENT ({', '.join(INSTRUMENTS)}) NOTES DURATION [every S], end or loop")


def read(paths=TABLES):
    """The recipes of the tables, by sound name, in table order; a malformed row is an
    error naming its line."""
    recipes = {}
    for path in paths:
        last = None
        for n, cells in tables.rows(path):
            where = f"{path}:{n}"
            if len(cells) != 4:
                raise ValueError(f"{where}: expected sound, moment, gain, layer")
            name = cells[0]
            if name != last and name in recipes:
                raise ValueError(f"{where}: {name} is listed in two places")
            last = name
            r = recipes.setdefault(name, Recipe(name, where))
            layer = _layer(cells, where)
            if layer.kind in ("end", "loop"):
                if layer.kind in r.seen:
                    raise ValueError(f"{where}: a second {layer.kind} row for {name}")
                r.seen.add(layer.kind)
                if layer.kind == "end":
                    r.tail, r.effects = layer.dur, layer.args
                else:
                    r.loop = (layer.dur, layer.args)
            else:
                r.layers.append((where, layer))
    for r in recipes.values():
        if not r.layers:
            raise ValueError(f"{r.where}: {r.name} has no layer")
        if not r.is_part and not r.name.endswith(".mp3"):
            raise ValueError(f"{r.where}: {r.name}: a sound is written as .mp3 (a part has no folder)")
        for where, layer in r.layers:
            if layer.kind == "part" and not recipes.get(layer.args[0], Recipe("/")).is_part:
                raise ValueError(f"{where}: no part {layer.args[0]}")
    for name in recipes:
        _check_no_cycle(recipes, name, [])
    return recipes


def _check_no_cycle(recipes, name, path):
    if name in path:
        raise ValueError(f"sound {name} contains itself: {' -> '.join(path + [name])}")
    for _, layer in recipes[name].layers:
        if layer.kind == "part":
            _check_no_cycle(recipes, layer.args[0], path + [name])


def render(work, recipes, name):
    """A WAV of the sound `name` of `recipes`."""
    r = recipes[name]
    s = Score()
    for _, layer in r.layers:
        if layer.kind == "synth":
            wav = work.tmp("z")
            run(SOX + ["-n"] + FMT + [wav, "synth"] + layer.args)
            s.wav(layer.at, wav, layer.gain)
        elif layer.kind == "part":
            s.wav(layer.at, render(work, recipes, layer.args[0]), layer.gain)
        else:
            for i, note in enumerate(layer.notes):
                s.note(layer.at + i * layer.every, layer.args[0], note, layer.dur, layer.gain)
    out = s.render(work, work.tmp("out"), tail=r.tail, effects=r.effects)
    if r.loop is None:
        return out
    seconds, effects = r.loop
    start, rest = work.tmp("start"), work.tmp("rest")
    run(SOX + [out] + FMT + [start, "trim", "0", num(seconds)])
    run(SOX + [out] + FMT + [rest, "trim", num(seconds)])
    return Score().wav(0.0, start, 1.0).wav(0.0, rest, 1.0).render(work, work.tmp("out"), effects=effects)


def build(out):
    recipes = read()
    for name, r in recipes.items():
        if not r.is_part:
            out.job(name, sound_job(lambda w, n=name: render(w, recipes, n)))


# ------------------------------------------------------------------- encoding
def encode(wav, out_path):
    """The WAV as MP3: 64 kbit/s mono CBR, 22.05 kHz, no VBR/LAME tag, no ID3 tag."""
    run(["lame", "--quiet", "-m", "m", "-b", "64", "--resample", "22.05", "-t",
         "--noreplaygain", wav, out_path])


def sound_job(build):
    """Wrap build(work) -> wav path into an Output job that encodes to the target."""
    def job(out_path):
        work = Work()
        try:
            wav = build(work)
            encode(wav, out_path)
        finally:
            work.close()
    return job
