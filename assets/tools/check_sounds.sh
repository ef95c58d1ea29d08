#!/bin/sh
# Checks the committed sounds against their list and sounds.json without
# espeak-ng or SoX (Python 3 standard library only).
# Usage: check_sounds.sh [ASSETS_DIR]   (default: the folder above this one)
set -eu
assets=${1:-$(dirname "$0")/..}
exec python3 - "$assets" <<'EOF'
import array
import json
import re
import sys
import wave
from pathlib import Path

assets = Path(sys.argv[1])
library = assets / "library"
errors = []

ids = {}
for num, line in enumerate((assets / "tools" / "sound_ids.txt").read_text().splitlines(), 1):
    line = line.strip()
    if not line or line.startswith("#"):
        continue
    parts = line.split(None, 2)
    if len(parts) < 2 or parts[1] not in ("word", "music", "jingle", "effect"):
        errors.append(f"sound_ids.txt:{num}: expected 'ID KIND [TEXT]'")
        continue
    if parts[1] == "word" and len(parts) < 3:
        errors.append(f"sound_ids.txt:{num}: word {parts[0]} has no text")
    if parts[0] in ids:
        errors.append(f"sound_ids.txt:{num}: {parts[0]} listed twice")
    ids[parts[0]] = parts[1]

# The pieces' colour and shape words are played by name, so each must be a voice.
vocabulary = ("red orange yellow green blue purple pink brown gray white black "
              "circle oval semicircle sector crescent triangle square rectangle "
              "diamond trapezoid pentagon star heart").split()
for word in vocabulary:
    if ids.get(word) != "word":
        errors.append(f"{word}: not listed as a word")

sounds = json.loads((library / "sounds.json").read_text())["sounds"]
for sid in sorted(set(ids) - set(sounds)):
    errors.append(f"{sid}: listed but missing from sounds.json")
for sid in sorted(set(sounds) - set(ids)):
    errors.append(f"{sid}: in sounds.json but not listed")

total = 0
used = set()
for sid in sorted(set(ids) & set(sounds)):
    entry = sounds[sid]
    expected = "sounds/" + re.sub(r"[^A-Za-z0-9_]", "_", sid) + ".wav"
    if entry.get("file") != expected:
        errors.append(f"{sid}: file is {entry.get('file')!r}, expected {expected!r}")
        continue
    path = library / expected
    used.add(path.name)
    if not path.is_file():
        errors.append(f"{sid}: {expected} does not exist")
        continue
    total += path.stat().st_size
    try:
        with wave.open(str(path)) as w:
            fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
            frames = w.getnframes()
            data = w.readframes(frames)
    except (wave.Error, EOFError) as e:
        errors.append(f"{sid}: not a readable WAV file ({e})")
        continue
    if fmt != (1, 2, 22050, "NONE"):
        errors.append(f"{sid}: format {fmt}, expected mono 16-bit PCM at 22050 Hz")
        continue
    ms = frames * 1000 / 22050
    length = entry.get("length")
    if not isinstance(length, int) or length <= 0 or abs(ms - length) > 1:
        errors.append(f"{sid}: sounds.json says {length} ms, the file lasts {ms:.1f} ms")
    samples = array.array("h", data)
    if sys.byteorder == "big":
        samples.byteswap()
    peak = max((abs(s) for s in samples), default=0)
    if peak < 3277:  # below -20 dBFS: a failed or silent render
        errors.append(f"{sid}: nearly silent (peak {peak})")

for stray in sorted(p.name for p in (library / "sounds").glob("*.wav") if p.name not in used):
    errors.append(f"sounds/{stray}: not in sounds.json")
if total > 8_000_000:
    errors.append(f"sounds take {total} bytes, more than 8 MB")

for e in errors:
    print("check_sounds:", e, file=sys.stderr)
if errors:
    sys.exit(1)
print(f"check_sounds: {len(ids)} sounds ok, {total} bytes")
EOF
