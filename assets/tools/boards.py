"""Puzzle boards of the asset generators, in the naming the puzzles look for.

  paired_board(pairs)                   outlines "h1".., then pieces "t1"..
  kind_board(name, outlines, pieces)    {name+"Outlines", name+"Pieces", name}
                                        with "boxb" (outlines) and "boxa" (pieces)
  strip(width, y, height, color, edge)  the rounded ground strip under a board
"""

from drawing import stroke
from library_json import child


def scales(s):
    """A scale, or a (scaleX, scaleY) pair; None for none."""
    if s is None:
        return {}
    if isinstance(s, tuple):
        return {"scaleX": s[0], "scaleY": s[1]}
    return {"scale": s}


def paired_board(pairs):
    """pairs: (outline shape, x, y, rotation, outline scale, piece class, x, y,
    piece scale[, piece rotation]); a scale of None is left out."""
    children = []
    for k, p in enumerate(pairs, 1):
        shape, ox, oy, rot, oscale = p[:5]
        children.append(child(f"h{k}", "Outline" + shape, ox, oy, rotation=rot, **scales(oscale)))
    for k, p in enumerate(pairs, 1):
        piece, px, py, pscale = p[5:9]
        extra = {"rotation": p[9]} if len(p) > 9 else {}
        children.append(child(f"t{k}", piece, px, py, **scales(pscale), **extra))
    return {"children": children}


def kind_board(name, outlines, pieces, scale=1.0):
    """outlines: (name, shape, x, y, rotation[, scale]); pieces: (name, class,
    x, y[, scale]). The board's three symbols."""
    return {
        name + "Outlines": {"children": [
            child(o[0], "Outline" + o[1], o[2], o[3], rotation=o[4], scale=o[5] if len(o) > 5 else scale)
            for o in outlines]},
        name + "Pieces": {"children": [
            child(q[0], q[1], q[2], q[3], scale=q[4] if len(q) > 4 else scale) for q in pieces]},
        name: {"children": [child("boxb", name + "Outlines"), child("boxa", name + "Pieces")]},
    }


def strip(width, y, height, color, edge):
    """The ground under a board, centred on x = 0; nameless, so no code looks for it."""
    return {"rect": [-width / 2, y, width, height], "radius": 40, "fill": color, "stroke": stroke(edge, 4)}
