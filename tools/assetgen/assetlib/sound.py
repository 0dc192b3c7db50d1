"""Sound building: tones and scores with sox (voice lines: assetlib/voices.py), and
encoding with lame (MP3) or sox (OGG).

All intermediate audio is 16-bit mono WAV at RATE. sox always runs with -R
(repeatable: fixed seeds for noise and dither) so that two runs give the same
samples; lame is run without any tag (-t, no ID3) so the MP3 bytes depend only on
the samples.
"""

import os
import shutil
import subprocess
import tempfile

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

    def chord(self, t, instrument, notes, dur, gain=1.0, strum=0.0):
        for i, n in enumerate(notes):
            self.note(t + i * strum, instrument, n, dur, gain)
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


# ---------------------------------------------------------------------- voice
# ------------------------------------------------------------------- effects
def noise(work, dur, color="pinknoise", effects=()):
    out = work.tmp("z")
    run(SOX + ["-n"] + FMT + [out, "synth", num(dur), color] + list(effects))
    return out


def sweep(work, dur, f0, f1, wave="sine", effects=()):
    """A tone gliding from f0 to f1 (exponential glide)."""
    out = work.tmp("s")
    run(SOX + ["-n"] + FMT + [out, "synth", num(dur), wave, f"{num(f0)}:{num(f1)}"] + list(effects))
    return out


# ------------------------------------------------------------------- encoding
def encode(wav, out_path):
    """Encode a WAV by the extension of out_path: .mp3 (lame) or .ogg (sox/vorbis)."""
    ext = os.path.splitext(out_path)[1].lower()
    if ext == ".mp3":
        # 64 kbit/s mono CBR, 22.05 kHz, no VBR/LAME tag, no ID3 tag.
        run(["lame", "--quiet", "-m", "m", "-b", "64", "--resample", "22.05", "-t",
             "--noreplaygain", wav, out_path])
    elif ext == ".ogg":
        run(SOX + [wav, "-C", "2", out_path])
    elif ext == ".wav":
        shutil.copyfile(wav, out_path)
    else:
        raise ValueError(f"no encoder for {out_path}")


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
