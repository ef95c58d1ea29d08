#!/usr/bin/env python3
"""Writes assets/library/park_kind_puzzles.json: the park's puzzles by kind
(the second ice cream, the balloon ride and the cotton-candy cart), their
boards (pieces in `boxa` below, outlines in `boxb` above, so a drag goes
upward) and closing animations. Each clip is laid out around its origin in
a 1920 x 1080 view."""
from boards import kind_board, strip
from library_json import child, library_path, write_indented

GRASS = "#8fd16a"
GRASS_EDGE = "#5fa047"

symbols = {}


def lawn(width=1800, y=380):
    """A strip of grass; nameless, so no code looks for it."""
    return {"draw": [strip(width, y, 120, GRASS, GRASS_EDGE)]}


# The second ice cream: two scoops, then a cherry and a wafer. The cone
# `jiao` is drawn under the boards.
symbols.update(kind_board("IceCreamBBoard1",
                          [("h1a", "Circle", -70, -300, 0), ("h1a", "Circle", 70, -300, 0)],
                          [("p1a", "PiecePinkCircle", -360, 260), ("p1a", "PieceWhiteCircle", 360, 260)], scale=0.8))
symbols.update(kind_board("IceCreamBBoard2",
                          [("h2a", "Heart", 0, -330, 0), ("h3a", "Triangle", 150, -290, 30)],
                          [("p3a", "PieceBrownTriangle", -360, 260), ("p2a", "PieceRedHeart", 360, 260)], scale=0.6))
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
symbols.update(kind_board("ParkBalloonBoard",
                          [("h1a", "Circle", 0, -320, 0, 1.4), ("h2a", "Square", 0, -110, 0, 0.6),
                           ("h3a", "Rectangle", -70, -200, 90, 0.4), ("h3a", "Rectangle", 70, -200, 90, 0.4)],
                          [("p3a", "PieceBrownRectangle", -420, 260, 0.4), ("p1a", "PieceRedCircle", -140, 200, 1.4),
                           ("p2a", "PieceBrownSquare", 140, 260, 0.6), ("p3a", "PieceBrownRectangle", 420, 260, 0.4)]))
symbols["ParkBalloonPuzzle"] = {
    "children": [
        lawn(),
        child("box1", "ParkBalloonBoard"),
        child("doneMov", "ParkBalloonDoneAnim", 0, -200),
    ]
}

# The cotton-candy cart: the body, two wheels, then the candy and its stick.
symbols.update(kind_board("CottonCartBoard1",
                          [("h1a", "Rectangle", 0, -160, 0, 1.6)],
                          [("p1a", "PieceOrangeRectangle", 380, 260, 1.6)]))
symbols.update(kind_board("CottonCartBoard2",
                          [("h2a", "Circle", -120, -40, 0), ("h2a", "Circle", 120, -40, 0)],
                          [("p2a", "PieceBlueCircle", -380, 260), ("p2a", "PieceGreenCircle", 380, 260)], scale=0.5))
symbols.update(kind_board("CottonCartBoard3",
                          [("h3a", "Oval", 0, -325, 0, 0.8), ("h4a", "Trapezoid", 0, -215, 180, 0.5)],
                          [("p4a", "PiecePinkTrapezoid", -380, 260, 0.5), ("p3a", "PiecePurpleOval", 380, 260, 0.8)]))
symbols["CottonCandyCartPuzzle"] = {
    "children": [
        lawn(),
        child("box1", "CottonCartBoard1"),
        child("box2", "CottonCartBoard2"),
        child("box3", "CottonCartBoard3"),
        child("doneMov", "CottonCandyAnim", 0, 100),
    ]
}

write_indented(library_path("park_kind_puzzles.json"), symbols)
