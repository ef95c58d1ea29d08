"""Shared by the asset generators: where they write, the writers of a library
file, and the placed-child record.

Every generator writes through library_path(): into assets/library, or into
the folder given as its first argument (the regeneration check writes into
a temporary folder that way and compares).

write_symbols() writes one symbol a block and one child a line, so that a
change to the generator shows as the lines it touches."""

import json
import os
import sys

from drawing import place

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "library")


def library_path(name):
    """The path of the library file `name` this run writes."""
    folder = sys.argv[1] if len(sys.argv) > 1 else LIBRARY
    return os.path.join(folder, name)


def write_symbols(path, symbols):
    lines = ["{", '  "symbols": {']
    names = list(symbols)
    for i, name in enumerate(names):
        s = symbols[name]
        last = "," if i + 1 < len(names) else ""
        head = {k: v for k, v in s.items() if k != "children"}
        head_text = "".join('"%s": %s, ' % (k, json.dumps(v)) for k, v in head.items())
        kids = s["children"]
        if not kids:
            lines.append('    %s: {%s"children": []}' % (json.dumps(name), head_text) + last)
            continue
        lines.append('    %s: {%s"children": [' % (json.dumps(name), head_text))
        for j, c in enumerate(kids):
            lines.append("      " + json.dumps(c, separators=(", ", ": "), ensure_ascii=False)
                         + ("," if j + 1 < len(kids) else ""))
        lines.append("    ]}" + last)
    lines += ["  }", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_one_a_line(path, symbols):
    """One symbol a line."""
    items = list(symbols.items())
    lines = ['{"symbols": {']
    for i, (k, v) in enumerate(items):
        sep = "," if i + 1 < len(items) else ""
        lines.append(json.dumps(k, ensure_ascii=False) + ": " + json.dumps(v, ensure_ascii=False) + sep)
    lines.append("}}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_indented(path, symbols):
    """The whole file indented by one space a level."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


def child(name, symbol, x=0, y=0, **extra):
    """A placed child: the symbol at (x, y), named when name is given."""
    return place(symbol, name, x=x, y=y, **extra)
