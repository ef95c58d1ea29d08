#!/usr/bin/env python3
"""Writes assets/library/park_kind_puzzles.json: the park's puzzles by kind
(the second ice cream, the balloon ride and the cotton-candy cart), their
boards (pieces in `boxa` below, outlines in `boxb` above, so a drag goes
upward) and closing animations. Each clip is laid out around its origin in
a 1920 x 1080 view."""
import json
import os

from library_json import child

OUT = os.path.join(os.path.dirname(__file__), "..", "library", "park_kind_puzzles.json")

GRASS = "#8fd16a"
GRASS_EDGE = "#5fa047"

symbols = {}


def lawn(width=1800, y=380):
    """A strip of grass; nameless, so no code looks for it."""
    half = width / 2
    return {"draw": [{"rect": [-half, y, width, 120], "radius": 40, "fill": GRASS,
                      "stroke": {"color": GRASS_EDGE, "width": 4}}]}


def kind_board(name, outlines, pieces, scale=1.0):
    """outlines: (name, shape, x, y, rotation[, scale]); pieces: (name, class, x, y[, scale])."""
    symbols[name + "Outlines"] = {
        "children": [child(o[0], "Outline" + o[1], o[2], o[3], rotation=o[4], scale=o[5] if len(o) > 5 else scale)
                     for o in outlines]
    }
    symbols[name + "Pieces"] = {
        "children": [child(q[0], q[1], q[2], q[3], scale=q[4] if len(q) > 4 else scale) for q in pieces]
    }
    symbols[name] = {"children": [child("boxb", name + "Outlines"), child("boxa", name + "Pieces")]}


# The second ice cream: two scoops, then a cherry and a wafer. The cone
# `jiao` is drawn under the boards.
kind_board("IceCreamBBoard1",
           [("h1a", "Circle", -70, -300, 0), ("h1a", "Circle", 70, -300, 0)],
           [("p1a", "PiecePinkCircle", -360, 260), ("p1a", "PieceWhiteCircle", 360, 260)], scale=0.8)
kind_board("IceCreamBBoard2",
           [("h2a", "Heart", 0, -330, 0), ("h3a", "Triangle", 150, -290, 30)],
           [("p3a", "PieceBrownTriangle", -360, 260), ("p2a", "PieceRedHeart", 360, 260)], scale=0.6)
symbols["IceCreamBCone"] = {"children": [
    {"draw": [{"polygon": [[-120, -220], [120, -220], [0, 60]], "fill": "#e0a458",
               "stroke": {"color": "#a86b2d", "width": 6}}]}]}
symbols["IceCreamPuzzleB"] = {
    "children": [
        lawn(),
        child("jiao", "IceCreamBCone"),
        child("box1", "IceCreamBBoard1"),
        child("box2", "IceCreamBBoard2"),
        child("doneMov", "PhotoAnim", 0, 100),
    ]
}

# The balloon: the envelope, the basket and two ropes.
kind_board("ParkBalloonBoard",
           [("h1a", "Circle", 0, -320, 0, 1.4), ("h2a", "Square", 0, -110, 0, 0.6),
            ("h3a", "Rectangle", -70, -200, 90, 0.4), ("h3a", "Rectangle", 70, -200, 90, 0.4)],
           [("p3a", "PieceBrownRectangle", -420, 260, 0.4), ("p1a", "PieceRedCircle", -140, 200, 1.4),
            ("p2a", "PieceBrownSquare", 140, 260, 0.6), ("p3a", "PieceBrownRectangle", 420, 260, 0.4)])
symbols["ParkBalloonPuzzle"] = {
    "children": [
        lawn(),
        child("box1", "ParkBalloonBoard"),
        child("doneMov", "ParkBalloonDoneAnim", 0, -200),
    ]
}

# The cotton-candy cart: the body, two wheels, then the candy and its stick.
kind_board("CottonCartBoard1",
           [("h1a", "Rectangle", 0, -160, 0, 1.6)],
           [("p1a", "PieceOrangeRectangle", 380, 260, 1.6)])
kind_board("CottonCartBoard2",
           [("h2a", "Circle", -120, -40, 0), ("h2a", "Circle", 120, -40, 0)],
           [("p2a", "PieceBlueCircle", -380, 260), ("p2a", "PieceGreenCircle", 380, 260)], scale=0.5)
kind_board("CottonCartBoard3",
           [("h3a", "Oval", 0, -325, 0, 0.8), ("h4a", "Trapezoid", 0, -215, 180, 0.5)],
           [("p4a", "PiecePinkTrapezoid", -380, 260, 0.5), ("p3a", "PiecePurpleOval", 380, 260, 0.8)])
symbols["CottonCandyCartPuzzle"] = {
    "children": [
        lawn(),
        child("box1", "CottonCartBoard1"),
        child("box2", "CottonCartBoard2"),
        child("box3", "CottonCartBoard3"),
        child("doneMov", "CottonCandyAnim", 0, 100),
    ]
}

with open(OUT, "w", encoding="utf-8") as f:
    json.dump({"symbols": symbols}, f, ensure_ascii=False, indent=1)
    f.write("\n")
