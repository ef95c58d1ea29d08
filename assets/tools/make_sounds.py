#!/usr/bin/env python3
"""Makes the stand-in sounds of the asset library from scratch.

Tools: espeak-ng (the spoken words) and SoX with soxi (everything else, and
the lengths). Made with espeak-ng 1.51 and SoX 14.4.2; other versions may
sound slightly different. Same tools, same output: SoX runs in repeatable
mode and nothing depends on the clock.

Reads assets/tools/sound_ids.txt, writes assets/library/sounds/ID.wav
(22050 Hz, mono, 16-bit PCM, peaks at -3 dBFS, steady sounds a little lower)
and assets/library/sounds.json.
"""

import json
import math
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

RATE = 22050
WORK_RATE = 44100  # SoX plucks only at 44.1 kHz and above
PEAK_DB = -3
# Steady tones and noises would sound far louder than the voice at the same
# peak, so their average level is held down to this.
RMS_CAP_DB = -12
VOICE = ["-v", "en-us+f3", "-s", "140", "-p", "60"]

ASSETS = Path(__file__).resolve().parent.parent
ID_LIST = ASSETS / "tools" / "sound_ids.txt"
LIBRARY = ASSETS / "library"
OUT_DIR = LIBRARY / "sounds"

SOX = ["sox", "-R", "-D", "-q"]
NULL = ["-r", str(WORK_RATE), "-c", "1", "-n"]
# Work files are float, with headroom, so mixing never clips before the final level.
TMP = ["-r", str(WORK_RATE), "-c", "1", "-b", "32", "-e", "floating-point"]
FINAL = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]


def run(cmd):
    subprocess.run([str(c) for c in cmd], check=True)


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def n(name):
    """Midi number of a note name such as C5, F#4, Bb3."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[m.group(1)]
    acc = {"": 0, "#": 1, "b": -1}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + base + acc


def f(x):
    return f"{x:.4f}".rstrip("0").rstrip(".")


# An effect is a list of layers (synth-and-effects text, start in s, volume),
# rendered separately and mixed.
def layer(args, at=0.0, vol=1.0):
    return (args, at, vol)


def bell(freq, dur, at=0.0, vol=1.0):
    # A sine with a quieter octave, both dying away: a small bell.
    return layer(f"synth {f(dur)} sine {f(freq)} synth {f(dur)} sine mix {f(freq * 2)} "
                 f"vol 0.6 fade l 0.003 {f(dur)} {f(dur * 0.97)}", at, vol)


def pluck(freq, dur, at=0.0, vol=1.0):
    return layer(f"synth {f(dur)} pluck {f(freq)} fade l 0.002 {f(dur)} {f(dur * 0.6)}", at, vol)


def sweep(f1, f2, dur, wave="sine", at=0.0, vol=1.0, shape="/", extra=""):
    return layer(f"synth {f(dur)} {wave} {f(f1)}{shape}{f(f2)} {extra} "
                 f"fade h 0.005 {f(dur)} {f(dur * 0.3)}", at, vol)


def noise(dur, filters, colour="pinknoise", at=0.0, vol=1.0, fade_in=0.005, fade_out=None):
    fo = dur * 0.6 if fade_out is None else fade_out
    return layer(f"synth {f(dur)} {colour} vol 0.5 {filters} fade q {f(fade_in)} {f(dur)} {f(fo)}", at, vol)


def arpeggio(names, step, ring, maker=bell, vol=1.0, start=0.0):
    return [maker(hz(n(x)), ring, start + i * step, vol) for i, x in enumerate(names)]


EFFECTS = {
    # buttons and screens
    "click": [layer("synth 0.05 square 1800 vol 0.3 highpass 900 fade l 0 0.05 0.045"),
              layer("synth 0.02 sine 3200 fade l 0 0.02 0.02", 0.0, 0.5)],
    "qm9": [sweep(520, 1560, 0.3, vol=0.8), bell(hz(n("E6")), 0.45, 0.2, 0.7)],
    "drop3": [sweep(1100, 280, 0.22, extra="tremolo 30 20"), bell(hz(n("G4")), 0.3, 0.18, 0.5)],
    "cartoon4": [sweep(180, 620, 0.25, "triangle", extra="tremolo 18 60"),
                 sweep(620, 240, 0.35, "triangle", 0.25, extra="tremolo 14 60")],
    # right drop and closings
    "done1": [bell(hz(n("E6")), 0.35), bell(hz(n("B6")), 0.5, 0.12)],
    "done5": arpeggio(["C5", "E5", "G5", "C6"], 0.12, 0.6) + [bell(hz(n("E6")), 0.55, 0.45, 0.7)],
    # rabbit loops: quiet, even, with no gap that would tick when repeated
    "qm5": [noise(0.07, "lowpass 700", "brownnoise", 0.04, 1.0, 0.003, 0.05),
            noise(0.07, "lowpass 600", "brownnoise", 0.29, 0.8, 0.003, 0.05),
            layer("synth 0.5 sine 0 vol 0")],
    "qm14": [layer("synth 0.6 sine 330 synth 0.6 sine amod 6 60 lowpass 900 fade h 0.05 0.6 0.05", 0, 0.6),
             layer("synth 0.6 triangle 165 fade h 0.05 0.6 0.05", 0, 0.4)],
    # events and animations
    "qm1": [noise(1.0, "lowpass 250 tremolo 7 60", "brownnoise", 0, 1.0, 0.2, 0.4),
            sweep(55, 75, 1.0, "sawtooth", 0, 0.25, ":", "lowpass 200")],
    "qm2": [sweep(420, 840, 0.15), bell(hz(n("A5")), 0.25, 0.1, 0.5)],
    "qm3": [sweep(1400, 700, 0.1), sweep(900, 1300, 0.08, at=0.09, vol=0.6)],
    "qm4": [sweep(350, 1250, 0.55, "triangle", vol=0.8, extra="tremolo 9 30")],
    "qm6": [bell(hz(n("G5")), 0.3), bell(hz(n("D6")), 0.4, 0.08)],
    "qm7": arpeggio(["C7", "G6", "E6", "A6", "C6", "E6", "G5"], 0.08, 0.35, vol=0.6),
    "qm8": [bell(hz(n("C6")), 0.25), bell(hz(n("G6")), 0.45, 0.15)],
    "qm11": arpeggio(["C5", "G5", "C6"], 0.0, 0.9) + [bell(hz(n("E5")), 0.9, 0.0)],
    "qm12": [noise(0.5, "bandpass 1400 1.5", at=0, vol=1.0, fade_in=0.2, fade_out=0.3)],
    "qm13": arpeggio(["E6", "G6", "B6", "E7"], 0.06, 0.3, vol=0.7),
    "qm15": [sweep(300, 900, 0.08), layer("synth 0.1 sine 900 fade l 0 0.1 0.1", 0.07, 0.6)],
    "sm1": [sweep(300, 900, 0.12, at=0.0), sweep(400, 1100, 0.1, at=0.15),
            sweep(350, 1000, 0.12, at=0.3)],
    "sm2": [layer("synth 0.9 sine 1046 fade l 0.005 0.9 0.88 echo 0.8 0.7 180 0.35")],
    "sm3": [sweep(500 + 150 * i, 1200 + 200 * i, 0.07, at=0.09 * i, vol=0.8) for i in range(5)],
    "sm4": [sweep(700, 1400, 0.1), sweep(1400, 1000, 0.08, at=0.1, vol=0.6)],
    "sm5": [noise(0.45, "highpass 1200", "whitenoise", 0, 1.0, 0.005, 0.4),
            sweep(500, 150, 0.2, vol=0.6)],
    "sm7": [layer("synth 0.8 pinknoise bandpass 700 2 synth 0.8 sine amod 1.25 100 "
                  "fade q 0.1 0.8 0.1", 0, 0.7)],
    "sm8": arpeggio(["G5", "C6", "E6"], 0.1, 0.45),
    "sm9": arpeggio(["A5", "D6", "F#6"], 0.1, 0.45),
    "sm10": [bell(hz(n("C6")), 0.15), bell(hz(n("G6")), 0.2, 0.08)],
    "magic1": arpeggio(["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"], 0.06, 0.4, vol=0.6),
    "luoxia": [sweep(1500, 380, 0.8, "sine", extra="tremolo 7 15")],
    "luodi": [sweep(140, 45, 0.25, vol=1.0), noise(0.12, "lowpass 400", "brownnoise", 0, 0.7)],
    "chiye": [noise(0.08, "bandpass 1800 1", at=0.12 * i, vol=0.9, fade_out=0.06) for i in range(4)],
    "rengzou": [noise(0.4, "bandpass 900 1 tremolo 3 40", at=0, vol=1.0, fade_in=0.15, fade_out=0.25)],
    "reng": [noise(0.25, "bandpass 1500 1.2", at=0, vol=1.0, fade_in=0.08, fade_out=0.17)],
    "penhuo": [noise(0.8, "lowpass 900 tremolo 22 40", "brownnoise", 0, 1.0, 0.05, 0.5)],
    "penquan": [noise(1.0, "highpass 2500", "whitenoise", 0, 0.8, 0.25, 0.5),
                noise(1.0, "bandpass 600 1", "pinknoise", 0, 0.5, 0.25, 0.5)],
    "qidong": [layer("synth 1.0 sawtooth 50/110 lowpass 500 tremolo 14 50 fade h 0.1 1.0 0.3")],
    "huaxia": [sweep(1200, 450, 0.7, "triangle", extra="tremolo 6 10")],
    "huoshan": [noise(1.0, "lowpass 180", "brownnoise", 0, 1.0, 0.25, 0.5),
                sweep(70, 40, 1.0, "sine", 0, 0.6, ":")],
    "rose": arpeggio(["C5", "E5", "G5", "B5", "D6", "G6"], 0.1, 0.45, pluck, 0.8),
    "tang": arpeggio(["G6", "B6", "D7"], 0.07, 0.3, vol=0.7),
    "tiaogao": [sweep(220, 780, 0.3, "sine", extra="tremolo 20 30")],
    "gift": arpeggio(["G5", "B5", "D6", "G6"], 0.07, 0.6) + [bell(hz(n("B6")), 0.5, 0.3, 0.6)],
    "camera": [noise(0.04, "highpass 2000", "whitenoise", 0, 1.0, 0.001, 0.03),
               noise(0.05, "highpass 1500", "whitenoise", 0.12, 0.8, 0.001, 0.04)],
    "train2": [layer("synth 0.8 sine 523 synth 0.8 sine mix 659 synth 0.8 sine mix 784 "
                     "tremolo 5 20 fade h 0.05 0.8 0.25")],
}

# Tunes: tempo in score units per minute, then voices of (note or None, beats),
# each voice with its instrument and volume. Every voice of a tune lasts
# the same number of beats, so the loop closes cleanly.
TUNES = {
    "bgm1": (180, [
        ("marimba", 1.0, "C5:1 E5:1 G5:1 E5:1 F5:1 A5:1 G5:2 E5:1 G5:1 C6:1 B5:1 A5:1 F5:1 G5:2 "
                         "A5:1 G5:1 F5:1 E5:1 D5:1 F5:1 E5:2 D5:1 E5:1 F5:1 D5:1 C5:3 -:1"),
        ("bass", 0.55, "C3:2 G3:2 F3:2 C3:2 C3:2 A2:2 G2:2 G3:2 F3:2 C3:2 G2:2 C3:2 G2:2 G2:2 C3:4"),
    ]),
    "bgm2": (180, [
        ("pluck", 1.0, "G4:0.5 A4:0.5 B4:1 D5:1 B4:1 C5:1 E5:1 D5:2 B4:0.5 C5:0.5 D5:1 G5:1 F#5:1 "
                       "E5:1 C5:1 D5:2 E5:1 D5:1 C5:1 B4:1 A4:1 C5:1 B4:2 A4:1 B4:1 A4:1 F#4:1 G4:3 -:1"),
        ("bass", 0.6, "G2:2 D3:2 C3:2 D3:2 G2:2 E3:2 C3:2 D3:2 C3:2 G2:2 A2:2 G2:2 D3:2 D3:2 G2:4"),
    ]),
    "bgm3": (264, [
        ("bell", 0.9, "F5:2 A5:1 C6:2 A5:1 Bb5:2 G5:1 A5:3 G5:2 Bb5:1 D6:2 Bb5:1 A5:2 F5:1 G5:3 "
                      "F5:2 A5:1 C6:2 D6:1 C6:2 A5:1 F5:3 G5:2 E5:1 G5:2 C6:1 F5:3 -:3"),
        ("bass", 0.55, "F3:3 F3:3 Bb2:3 F3:3 G3:3 Bb2:3 F3:3 C3:3 F3:3 Bb2:3 F3:3 D3:3 C3:3 C3:3 "
                       "F3:3 F3:3"),
    ]),
    "dance": (104, [
        ("marimba", 1.0, "D5:0.5 F#5:0.5 A5:0.5 F#5:0.5 D5:0.5 F#5:0.5 A5:1 B5:0.5 A5:0.5 G5:0.5 "
                         "E5:0.5 F#5:1 D5:1 E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:0.5 G5:0.5 B5:1 "
                         "C#6:0.5 B5:0.5 A5:0.5 G5:0.5 F#5:1 A5:1 D5:0.5 F#5:0.5 A5:0.5 D6:0.5 "
                         "C#6:0.5 A5:0.5 B5:1 G5:0.5 B5:0.5 A5:0.5 F#5:0.5 E5:1 D5:1"),
        ("bass", 0.6, "D3:1 A2:1 D3:1 A2:1 D3:1 A2:1 D3:1 A2:1 E3:1 B2:1 E3:1 B2:1 A2:1 E3:1 "
                      "A2:1 E3:1 D3:1 A2:1 D3:1 A2:1 G2:1 A2:1 D3:1 D3:1"),
        ("tick", 0.35, ("-:0.5 X:0.5 " * 24).strip()),
    ]),
}

JINGLES = {
    # a rising major arpeggio on bells, then a chord that rings out
    "SD_TINDLEBAY_EN": arpeggio(["C5", "E5", "G5", "C6"], 0.16, 1.2)
    + [bell(hz(n(x)), 1.6, 0.64, 0.6) for x in ("E6", "G6")],
    # a rising pentatonic run on plucked strings, ending higher and brighter
    "SD_TINDLEBAY_CN": arpeggio(["D5", "E5", "G5", "A5", "D6"], 0.13, 0.9, pluck)
    + [bell(hz(n(x)), 1.5, 0.65, 0.6) for x in ("A5", "D6", "F#6")],
}


def rest_after(ring, dur):
    return f" pad 0 {f(dur - ring)}" if dur > ring else ""


def instrument_note(kind, midi, dur):
    """One note lasting exactly dur seconds."""
    fr = hz(midi) if midi is not None else 0
    if kind == "marimba":
        ring = min(dur, 0.6)
        return (f"synth {f(ring)} sine {f(fr)} synth {f(ring)} sine mix {f(fr * 4)} "
                f"fade l 0.002 {f(ring)} {f(ring * 0.95)}" + rest_after(ring, dur))
    if kind == "pluck":
        return f"synth {f(dur)} pluck {f(fr)} fade l 0.002 {f(dur)} {f(dur * 0.7)}"
    if kind == "bell":
        return (f"synth {f(dur)} sine {f(fr)} synth {f(dur)} sine mix {f(fr * 2)} "
                f"fade l 0.003 {f(dur)} {f(dur * 0.9)}")
    if kind == "bass":
        return f"synth {f(dur)} triangle {f(fr)} lowpass 600 fade h 0.01 {f(dur)} {f(dur * 0.4)}"
    if kind == "tick":
        return "synth 0.04 pinknoise vol 0.5 highpass 5000 fade l 0 0.04 0.04" + rest_after(0.04, dur)
    raise ValueError(kind)


class Maker:
    def __init__(self, tmp):
        self.tmp = Path(tmp)
        self.count = 0

    def fresh(self):
        self.count += 1
        return self.tmp / f"t{self.count}.wav"

    def synth(self, args, at=0.0):
        out = self.fresh()
        cmd = SOX + NULL + TMP + [out] + args.split()
        if at > 0:
            cmd += ["pad", f(at)]
        run(cmd)
        return out

    def mix(self, parts):
        """parts: (file, volume); the result lasts as long as the longest."""
        if len(parts) == 1:
            return parts[0][0]
        out = self.fresh()
        cmd = SOX + ["-m"]
        for path, vol in parts:
            cmd += ["-v", f(vol / len(parts)), path]
        run(cmd + TMP + [out])
        return out

    def layers(self, spec):
        return self.mix([(self.synth(args, at), vol) for args, at, vol in spec])

    def tune(self, per_minute, voices):
        beat = 60.0 / per_minute
        mixed = []
        total = None
        for kind, vol, score in voices:
            notes = []
            beats = 0.0
            for item in score.split():
                name, length = item.split(":")
                dur = float(length) * beat
                beats += float(length)
                if name == "-":
                    notes.append(self.synth(f"synth {f(dur)} sine 0 vol 0"))
                else:
                    midi = None if name == "X" else n(name)
                    notes.append(self.synth(instrument_note(kind, midi, dur)))
            if total is not None and abs(beats - total) > 1e-9:
                raise ValueError(f"voice {kind} lasts {beats} units, not {total}")
            total = beats
            joined = self.fresh()
            run(SOX + notes + TMP + [joined])
            mixed.append((joined, vol))
        return self.mix(mixed)

    def speak(self, text):
        raw = self.fresh()
        run(["espeak-ng"] + VOICE + ["-w", raw, text])
        trimmed = self.fresh()
        # Trim the voice's lead-in and tail so the second word follows the first closely.
        run(SOX + [raw] + TMP + [trimmed, "silence", "1", "0.01", "0.3%", "reverse",
                                 "silence", "1", "0.01", "0.3%", "reverse"])
        out = self.fresh()
        run(SOX + [trimmed] + TMP + [out, "fade", "t", "0.005", "-0", "0.02", "pad", "0.01", "0.03"])
        return out

    def finish(self, src, dest):
        level = self.fresh()
        run(SOX + [src] + FINAL + [level, "rate", str(RATE), "gain", "-n", str(PEAK_DB)])
        over = rms_db(level) - RMS_CAP_DB
        run(SOX + [level] + FINAL + [dest] + (["gain", f(-over)] if over > 0 else []))


def read_ids(path):
    entries = []
    seen = set()
    for num, line in enumerate(path.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 2)
        if len(parts) < 2 or parts[1] not in ("word", "music", "jingle", "effect"):
            sys.exit(f"{path}:{num}: expected 'ID KIND [TEXT]'")
        sid, kind = parts[0], parts[1]
        text = parts[2] if len(parts) > 2 else ""
        if kind == "word" and not text:
            sys.exit(f"{path}:{num}: a word needs its text")
        if sid in seen:
            sys.exit(f"{path}:{num}: {sid} listed twice")
        seen.add(sid)
        entries.append((sid, kind, text))
    return entries


def file_name(sid):
    # Ids are plain ASCII names today; anything else becomes '_' so the name stays portable.
    return re.sub(r"[^A-Za-z0-9_]", "_", sid) + ".wav"


def rms_db(path):
    out = subprocess.run(["sox", str(path), "-n", "stats"], check=True, capture_output=True, text=True)
    return float(re.search(r"RMS lev dB\s+(-?[\d.]+)", out.stderr).group(1))


def length_ms(path):
    out = subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True)
    return int(math.floor(float(out.stdout) * 1000 + 0.5))


def main():
    missing = [t for t in ("espeak-ng", "sox", "soxi") if not shutil.which(t)]
    if missing:
        sys.exit("needs " + ", ".join(missing) + " (Debian: apt-get install espeak-ng sox)")
    entries = read_ids(ID_LIST)
    recipes = {"music": TUNES, "jingle": JINGLES, "effect": EFFECTS}
    for sid, kind, _ in entries:
        if kind != "word" and sid not in recipes[kind]:
            sys.exit(f"no recipe for the {kind} {sid}")
    listed = {sid for sid, _, _ in entries}
    for table in recipes.values():
        for sid in table:
            if sid not in listed:
                sys.exit(f"{sid} has a recipe but is not in {ID_LIST.name}")
    names = [file_name(sid) for sid, _, _ in entries]
    if len(set(names)) != len(names):
        sys.exit("two ids map to the same file name")
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    sounds = {}
    with tempfile.TemporaryDirectory() as tmp:
        maker = Maker(tmp)
        for (sid, kind, text), name in zip(entries, names):
            if kind == "word":
                src = maker.speak(text)
            elif kind == "music":
                src = maker.tune(*TUNES[sid])
            elif kind == "jingle":
                src = maker.layers(JINGLES[sid])
            else:
                src = maker.layers(EFFECTS[sid])
            dest = OUT_DIR / name
            maker.finish(src, dest)
            sounds[sid] = {"length": length_ms(dest), "file": f"sounds/{name}"}
    for old in OUT_DIR.glob("*.wav"):
        if old.name not in names:
            old.unlink()
    text = json.dumps({"sounds": dict(sorted(sounds.items()))}, indent=2) + "\n"
    (LIBRARY / "sounds.json").write_text(text)
    total = sum((OUT_DIR / name).stat().st_size for name in names)
    print(f"{len(sounds)} sounds, {total / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
