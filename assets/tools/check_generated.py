#!/usr/bin/env python3
"""Checks that the generators reproduce the committed library byte for byte.

Runs every assets/tools/make_*.py on a copy of assets/tools, each into a
temporary folder of its own (the generators take the folder as their first
argument), and compares what each writes with assets/library. Nothing in
the tree is written, even by a generator that ignores its argument.

make_sounds.py is left out: it needs espeak-ng and SoX, and other versions
of them sound slightly different; check_sounds.sh checks the sounds.

Usage: check_generated.py [ASSETS_DIR]   (default: the folder above this one)
Exit status 1 names each file that differs and how to regenerate it.
"""

import filecmp
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

LEFT_OUT = {"make_sounds.py"}


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
    library = assets / "library"
    generators = sorted(p.name for p in (assets / "tools").glob("make_*.py") if p.name not in LEFT_OUT)
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        tools = Path(tmp) / "tools"
        shutil.copytree(assets / "tools", tools, ignore=shutil.ignore_patterns("__pycache__"))
        for gen in generators:
            out = Path(tmp) / "out" / gen
            out.mkdir(parents=True)
            run = subprocess.run([sys.executable, str(tools / gen), str(out)], cwd=tools, capture_output=True,
                                 text=True)
            again = "python3 assets/tools/%s" % gen
            if run.returncode != 0:
                problems.append("%s failed:\n%s" % (gen, run.stderr.strip()))
                continue
            written = sorted(p.name for p in out.iterdir())
            if not written:
                problems.append("%s wrote nothing into the folder given as its first argument" % gen)
            for name in written:
                committed = library / name
                if not committed.is_file():
                    problems.append("assets/library/%s is not committed; make it with: %s" % (name, again))
                elif not filecmp.cmp(out / name, committed, shallow=False):
                    problems.append("assets/library/%s differs from what %s writes; regenerate with: %s"
                                    % (name, gen, again))
    for p in problems:
        print("check_generated:", p, file=sys.stderr)
    if problems:
        return 1
    print("check_generated: %d generators reproduce assets/library" % len(generators))
    return 0


if __name__ == "__main__":
    sys.exit(main())
