"""Shared by the asset generators: the placed-child record, and the writer of a
library file with one symbol a block and one child a line, so that a
change to the generator shows as the lines it touches."""

import json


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


def child(name, symbol, x=0, y=0, **extra):
    """A placed child: the symbol at (x, y), named when name is given."""
    c = {"symbol": symbol, "x": x, "y": y}
    if name:
        c = {"name": name, **c}
    c.update(extra)
    return c
