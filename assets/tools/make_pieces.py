#!/usr/bin/env python3
"""Makes the stand-in drawings of the shape pieces, their outlines and the
four boards that give words to plain pieces. Standard library only; the
output is the same on every run.

Writes, in assets/library:
  pieces.json           one clip per piece drawing ("Piece" + colour + shape)
                        and the wordless drawings of the boards' plain pieces
  pieces_outlines.json  one two-frame outline clip per shape ("Outline" + shape):
                        frame 1 the empty outline, frame 2 the filled shape
  pieces_boards.json    the four paired boards whose plain pieces get their
                        words from the board

The words themselves are set by the game's classes bound to these names; the
table below must match the one in src/game/clips/puzzles/piece_catalog.cpp
(the puzzle tests check both against each other).
"""

import json
import math

from library_json import library_path

COLOURS = {
    "red": ("#e53935", "#9c1f1c"),
    "orange": ("#fb8c00", "#a85d00"),
    "yellow": ("#fdd835", "#b59a10"),
    "green": ("#43a047", "#276b2a"),
    "blue": ("#1e88e5", "#0f5697"),
    "purple": ("#8e24aa", "#5a1370"),
    "pink": ("#f48fb1", "#c2577d"),
    "brown": ("#8d6e63", "#5a433b"),
    "gray": ("#9e9e9e", "#5f5f5f"),
    "white": ("#ffffff", "#9e9e9e"),
    "black": ("#263238", "#000000"),
}

SHAPES = ["circle", "oval", "semicircle", "sector", "crescent", "triangle", "square", "rectangle", "diamond",
          "trapezoid", "pentagon", "star", "heart"]

# Which drawings exist: one row per colour, one column per shape as above;
# "2" marks a pair drawn twice.
DRAWINGS = {
    "red":    "x-xx-xxxx---x",
    "orange": "xx---xxxxxxx-",
    "yellow": "xxxxxxxx-xxxx",
    "green":  "x-2--xxx-x-xx",
    "blue":   "xxx--xxxx-xxx",
    "purple": "xxxxxxxxxxxxx",
    "pink":   "x-xx-xxx-xxxx",
    "brown":  "x-xx-xxxxx-xx",
    "gray":   "-xx-x-xxxx---",
    "white":  "x-x----x-x---",
    "black":  "-----x-x-----",
}

# Pieces without words of their own; their board names them.
PLAIN = [("brown", "rectangle"), ("purple", "triangle"), ("brown", "triangle"), ("brown", "diamond"),
         ("yellow", "circle"), ("green", "semicircle")]

STROKE_WIDTH = 5
OUTLINE_EMPTY = {"fill": {"color": "#ffffff", "alpha": 0.35}, "stroke": {"color": "#6d4c41", "width": 6}}
OUTLINE_FILLED = {"fill": "#ffe082", "stroke": {"color": "#ff8f00", "width": 6}}


def cap(word):
    return word[0].upper() + word[1:]


def piece_name(colour, shape, second=False):
    return "Piece" + cap(colour) + cap(shape) + ("2" if second else "")


def r1(v):
    v = round(v, 1)
    return int(v) if v == int(v) else v


def pts(points):
    return [[r1(x), r1(y)] for x, y in points]


def arc(cx, cy, r, start_deg, end_deg, steps):
    """Points on a circle, y down, angles counter-clockwise on screen."""
    out = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        out.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return out


def crescent():
    big_r, small_r, shift = 80, 70, 40
    x = (big_r ** 2 - small_r ** 2 + shift ** 2) / (2 * shift)
    y = math.sqrt(big_r ** 2 - x ** 2)
    top = math.degrees(math.atan2(y, x))
    inner_top = math.degrees(math.atan2(y, x - shift))
    outer = arc(0, 0, big_r, top, 360 - top, 40)
    inner = arc(shift, 0, small_r, 360 - inner_top, inner_top, 30)
    return pts(outer + inner)


def heart():
    out = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        out.append((x * 5.6, y * 5.6 + 8))
    return pts(out)


def geometry(shape, variant=1):
    """The shape around its registration point, about 150 units across."""
    if shape == "circle":
        return {"circle": [0, 0, 75]}
    if shape == "oval":
        return {"ellipse": [-95, -60, 190, 120]}
    if shape == "semicircle":
        # The second drawing lies the other way up.
        if variant == 2:
            return {"polygon": pts(arc(0, -45, 90, 180, 360, 36))}
        return {"polygon": pts(arc(0, 45, 90, 0, 180, 36))}
    if shape == "sector":
        return {"polygon": pts([(-55, 55)] + arc(-55, 55, 110, 0, 90, 24))}
    if shape == "crescent":
        return {"polygon": crescent()}
    if shape == "triangle":
        return {"regular": [0, 12, 95, 3, 0]}
    if shape == "square":
        return {"rect": [-70, -70, 140, 140]}
    if shape == "rectangle":
        return {"rect": [-100, -55, 200, 110]}
    if shape == "diamond":
        return {"polygon": [[0, -95], [65, 0], [0, 95], [-65, 0]]}
    if shape == "trapezoid":
        return {"polygon": [[-50, -55], [50, -55], [95, 55], [-95, 55]]}
    if shape == "pentagon":
        return {"regular": [0, 6, 85, 5, 0]}
    if shape == "star":
        return {"star": [0, 8, 90, 40, 5]}
    if shape == "heart":
        return {"polygon": heart()}
    raise ValueError(shape)


def piece_symbol(colour, shape, variant=1):
    fill, stroke = COLOURS[colour]
    primitive = dict(geometry(shape, variant), fill=fill, stroke={"color": stroke, "width": STROKE_WIDTH})
    # Carried about by a finger: drawn once, then only moved.
    return {"cacheAsBitmap": True, "children": [{"name": "part", "draw": [primitive]}]}


def outline_symbol(shape):
    return {
        "frames": 2,
        "children": [
            {"name": "empty", "frame": 1, "draw": [dict(geometry(shape), **OUTLINE_EMPTY)]},
            {"name": "filled", "frame": 2, "draw": [dict(geometry(shape), **OUTLINE_FILLED)]},
        ],
    }


def drawings():
    for colour, row in DRAWINGS.items():
        assert len(row) == len(SHAPES), colour
        for shape, mark in zip(SHAPES, row):
            if mark in "x2":
                yield piece_name(colour, shape), colour, shape, 1
            if mark == "2":
                yield piece_name(colour, shape, second=True), colour, shape, 2


# Outlines in the top row, pieces in the bottom row in another order, so
# that no piece starts below its own outline.
BOARDS = {
    "TwoPairBoard": {
        "outlines": [("circle", 0), ("rectangle", 15)],
        "pieces": ["PieceOrangeCircle", "PlainPieceBrownRectangle"],
        "order": [2, 1],
    },
    "ThreePairBoardA": {
        "outlines": [("triangle", -20), ("square", 0), ("star", 10)],
        "pieces": ["PlainPiecePurpleTriangle", "PieceGreenSquare", "PieceYellowStar"],
        "order": [2, 3, 1],
    },
    "FourPairBoard": {
        "outlines": [("triangle", 0), ("diamond", 20), ("circle", 0), ("heart", -15)],
        "pieces": ["PlainPieceBrownTriangle", "PlainPieceBrownDiamond", "PieceBlueCircle", "PieceRedHeart"],
        "order": [3, 1, 4, 2],
    },
    "ThreePairBoardB": {
        "outlines": [("circle", 0), ("square", 25), ("semicircle", 0)],
        "pieces": ["PlainPieceYellowCircle", "PiecePinkSquare", "PlainPieceGreenSemicircle"],
        "order": [3, 1, 2],
    },
}
BOARD_SPACING = 260


def board_symbol(board):
    n = len(board["outlines"])
    xs = [(i - (n - 1) / 2) * BOARD_SPACING for i in range(n)]
    children = []
    for k, (shape, rotation) in enumerate(board["outlines"], start=1):
        child = {"name": f"h{k}", "symbol": "Outline" + cap(shape), "x": r1(xs[k - 1]), "y": -150}
        if rotation:
            child["rotation"] = rotation
        children.append(child)
    for k, symbol in enumerate(board["pieces"], start=1):
        slot = board["order"].index(k)
        children.append({"name": f"t{k}", "symbol": symbol, "x": r1(xs[slot]), "y": 170})
    return {"children": children}


def write(name, symbols):
    """One symbol a line, so that a change shows as the lines of its symbols."""
    lines = [json.dumps(key) + ": " + json.dumps(value, separators=(",", ":")) for key, value in symbols.items()]
    text = '{"symbols": {\n' + ",\n".join(lines) + "\n}}\n"
    with open(library_path(name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    pieces = {name: piece_symbol(colour, shape, variant) for name, colour, shape, variant in drawings()}
    assert len(pieces) == 94, len(pieces)
    for colour, shape in PLAIN:
        pieces["PlainPiece" + cap(colour) + cap(shape)] = piece_symbol(colour, shape)
    write("pieces.json", pieces)
    write("pieces_outlines.json", {"Outline" + cap(shape): outline_symbol(shape) for shape in SHAPES})
    write("pieces_boards.json", {name: board_symbol(board) for name, board in BOARDS.items()})


if __name__ == "__main__":
    main()
