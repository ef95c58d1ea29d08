"""Drawing primitives of the asset generators: each returns one `draw` item
or one child record of the library format (assets/FORMAT.md).

  rect(x, y, w, h, color, line, radius, alpha)   ellipse(x, y, w, h, color, line, alpha)
  circle(cx, cy, r, color, line, alpha)          polygon(points, color, line, alpha)
  star(cx, cy, outer, inner, points, color, line, alpha)
  line(points, color, width, alpha)              arc(cx, cy, r, start_deg, end_deg, color, width, steps)
  stroke(color, width, alpha)                    fill(color, alpha)
  drawn(items, **keys)                           a child that draws the items
  place(symbol, name, **keys)                    a child that places a symbol
  placed(symbol, x, y, name, **keys)             the same at (x, y), rounded, zeros left out

`color` is the fill ("#RRGGBB"; None for none), `line` a stroke() (None for
none). Coordinates are rounded to two decimals (whole numbers stay whole),
so the files do not carry float noise.
"""

import math


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def fill(color, alpha=None):
    return color if alpha is None else {"color": color, "alpha": alpha}


def stroke(color, width=4, alpha=None):
    s = {"color": color, "width": width}
    if alpha is not None:
        s["alpha"] = alpha
    return s


def paint(item, color, line_, alpha):
    if color is not None:
        item["fill"] = fill(color, alpha)
    if line_ is not None:
        item["stroke"] = line_
    return item


def points_of(points):
    return [[r2(x), r2(y)] for x, y in points]


def rect(x, y, w, h, color=None, line=None, radius=None, alpha=None):
    item = {"rect": [r2(x), r2(y), r2(w), r2(h)]}
    if radius:
        item["radius"] = radius
    return paint(item, color, line, alpha)


def ellipse(x, y, w, h, color=None, line=None, alpha=None):
    return paint({"ellipse": [r2(x), r2(y), r2(w), r2(h)]}, color, line, alpha)


def circle(cx, cy, r, color=None, line=None, alpha=None):
    return paint({"circle": [r2(cx), r2(cy), r2(r)]}, color, line, alpha)


def polygon(points, color=None, line=None, alpha=None):
    return paint({"polygon": points_of(points)}, color, line, alpha)


def star(cx, cy, outer, inner, points, color=None, line=None, alpha=None):
    return paint({"star": [r2(cx), r2(cy), r2(outer), r2(inner), points]}, color, line, alpha)


def line(points, color, width=4, alpha=None):
    """An open line; it takes a stroke only."""
    return {"line": points_of(points), "stroke": stroke(color, width, alpha)}


def arc(cx, cy, r, start_deg, end_deg, color, width=4, steps=8):
    """A line along a circle, y down, angles clockwise on screen; its points
    are rounded to one decimal."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append([round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)])
    return {"line": pts, "stroke": stroke(color, width)}


def drawn(items, **keys):
    c = {"draw": items}
    c.update(keys)
    return c


def place(symbol, name=None, **keys):
    """The symbol, named when name is given, with the keys as they are."""
    c = {}
    if name:
        c["name"] = name
    c["symbol"] = symbol
    c.update(keys)
    return c


def placed(symbol, x=0, y=0, name=None, **keys):
    """The symbol at (x, y), rounded; x and y of 0 and keys of None are left out."""
    at = {}
    if x:
        at["x"] = r2(x)
    if y:
        at["y"] = r2(y)
    at.update({k: v for k, v in keys.items() if v is not None})
    return place(symbol, name, **at)


# ------------------------------------------------------------------ colours

def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def ramp(stops, y):
    """The colour at y between (y, colour) stops, for gradients by depth or height."""
    if y <= stops[0][0]:
        return stops[0][1]
    for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
        if y <= y1:
            t = (y - y0) / (y1 - y0)
            a, b = hex_rgb(c0), hex_rgb(c1)
            return rgb_hex(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))
    return stops[-1][1]
