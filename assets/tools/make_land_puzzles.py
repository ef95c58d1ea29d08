#!/usr/bin/env python3
"""Writes assets/library/land_puzzles.json: the land's shape puzzles (the
balloon, the little car, the signpost, the stage) and the magic hat, their
boards and the pictures they show. Each clip is laid out around its origin
in a 1920 x 1080 view: outlines in the upper half, pieces along the bottom,
so that a drag goes upward and everything stays on screen.

Run from anywhere: python3 assets/tools/make_land_puzzles.py
"""
from boards import kind_board, paired_board, strip
from library_json import child, library_path, write_symbols

GRASS = "#8bc34a"
GRASS_EDGE = "#5d8a2e"
WOOD = "#a1887f"
WOOD_EDGE = "#5d4037"

symbols = {}


def meadow(width=1800, y=400):
    """A strip of grass with two flowers; nameless, so no code looks for it."""
    half = width / 2
    draw = [strip(width, y, 110, GRASS, GRASS_EDGE)]
    for fx in (-half + 80, half - 80):
        draw.append({"circle": [fx, y - 10, 18], "fill": "#ffeb3b", "stroke": {"color": "#f57f17", "width": 3}})
    return {"draw": draw}


# The balloon: first the envelope and its tip, then the basket and a rope.
# Pieces keep scales of their own on both axes; the outlines match them.
symbols["LandBalloonBoard1"] = paired_board([
    ("Circle", 0, -300, 0, (1.6, 1.5), "PieceRedCircle", -520, 300, (1.0, 0.94)),
    ("Triangle", 0, -110, 180, (0.9, 0.7), "PieceYellowTriangle", 520, 300, (0.9, 0.7)),
])
symbols["LandBalloonBoard2"] = paired_board([
    ("Trapezoid", 0, 120, 180, (0.9, 0.8), "PieceBrownTrapezoid", -560, 300, (0.9, 0.8), 20),
    ("Rectangle", -80, 20, 90, (0.5, 0.3), "PieceOrangeRectangle", 0, 330, (0.5, 0.3)),
    ("Rectangle", 80, 20, 90, (0.5, 0.3), "PieceBlueRectangle", 560, 330, (0.5, 0.3)),
])
symbols["LandBalloonPuzzle"] = {
    "children": [
        meadow(),
        child("car", "RabbitCar", 620, 340),
        child("xmc", "ArtHotAirBalloon", 0, -160, scale=1.4),
        child("box1", "LandBalloonBoard1"),
        child("box2", "LandBalloonBoard2"),
    ]
}

# The little car: body, window and two wheels. Pieces lie askew and come
# upright on their way; they snap in upright.
symbols["CarPuzzleBoard"] = paired_board([
    ("Rectangle", 0, -220, 0, (1.6, 1.0), "PieceBlueRectangle", -640, 290, (1.6, 1.0), -12),
    ("Square", 60, -340, 0, 0.7, "PieceYellowSquare", -220, 300, 0.7, 18),
    ("Circle", -150, -110, 0, 0.6, "PieceBrownCircle", 220, 310, 0.6),
    ("Circle", 150, -110, 0, 0.6, "PiecePurpleCircle", 640, 310, 0.6),
])
symbols["CarPuzzle"] = {"children": [meadow(), child("box1", "CarPuzzleBoard")]}

# The signpost: the board that names its plain brown rectangle on the left,
# the arrows of the sign on the right. Board 1 stays after the closing.
symbols["LandSignpostBoard2"] = paired_board([
    ("Rectangle", 420, -300, 0, (1.3, 0.6), "PieceGreenRectangle", 180, 320, (1.3, 0.6)),
    ("Triangle", 620, -300, 90, 0.6, "PieceRedTriangle", 480, 320, 0.6, 30),
    ("Pentagon", 420, -150, 0, 0.6, "PieceOrangePentagon", 780, 320, 0.6),
])
symbols["LandSignpostPuzzle"] = {
    "children": [
        meadow(),
        {"draw": [{"rect": [395, -200, 50, 600], "fill": WOOD, "stroke": {"color": WOOD_EDGE, "width": 4}}]},
        child("box1", "TwoPairBoard", -420, 0),
        child("box2", "LandSignpostBoard2"),
        child("doneMov", "OneShotQm15Anim", 0, -380),
    ]
}

# The stage: two boards by kind over the boards of the stage; the show
# `mv` and the lights stand over the middle, where the camera is centred.
symbols.update(kind_board("LandStageBoard1",
                          [("h1a", "Star", -520, -330, 0), ("h1a", "Star", -320, -330, 0), ("h2a", "Heart", -420, -150, 0)],
                          [("p1a", "PieceYellowStar", -760, 300), ("p2a", "PiecePinkHeart", -520, 300),
                           ("p1a", "PieceOrangeStar", -280, 300)], scale=0.8))
symbols.update(kind_board("LandStageBoard2",
                          [("h3a", "Circle", 320, -330, 0), ("h3a", "Circle", 520, -330, 0), ("h4a", "Diamond", 420, -150, 0)],
                          [("p3a", "PieceGreenCircle", 280, 300), ("p4a", "PieceBlueDiamond", 520, 300),
                           ("p3a", "PieceWhiteCircle", 760, 300)], scale=0.8))
symbols["LandStageLights"] = {"children": [
    child(None, "ArtBulb", -300, -440, scale=0.6),
    child(None, "ArtBulb", 0, -470, scale=0.6),
    child(None, "ArtBulb", 300, -440, scale=0.6),
]}
symbols["LandStageMarker"] = {"children": []}
symbols["LandStagePuzzle"] = {
    "children": [
        meadow(),
        {"draw": [{"rect": [-860, 240, 1720, 150], "radius": 20, "fill": WOOD,
                   "stroke": {"color": WOOD_EDGE, "width": 6}}]},
        child("lightMc", "LandStageLights"),
        child("recMc", "LandStageMarker", 0, -100),
        child("mv", "LandMagicAnim", 0, -100),
        child("box1", "LandStageBoard1"),
        child("box2", "LandStageBoard2"),
    ]
}

# The magic hat: the trunk in the middle opens while the event runs; each
# board's pieces lie small along the bottom and grow to full size over an
# outline of their code ("h" + code; pieces carry the code second and third).
symbols["MagicHatTrunk"] = {
    "frames": 2,
    "children": [
        {"draw": [{"rect": [-170, -90, 340, 180], "radius": 18, "fill": WOOD,
                   "stroke": {"color": WOOD_EDGE, "width": 6}}]},
        {"frames": [1, 1], "draw": [{"rect": [-180, -130, 360, 60], "radius": 18, "fill": "#8d6e63",
                                     "stroke": {"color": WOOD_EDGE, "width": 6}}]},
        {"frames": [2, 2], "draw": [{"rect": [-180, -260, 360, 60], "radius": 18, "fill": "#8d6e63",
                                     "stroke": {"color": WOOD_EDGE, "width": 6}}]},
        child(None, "ArtHat", 0, -150, frames=[2, 2], scale=0.7),
    ],
}


def hat_board(name, outlines, pieces, piece_scale=0.6):
    """outlines: (code, shape, x, y, rotation); pieces: (code, class, x, y, rotation)."""
    kids = [child("h" + o[0], "Outline" + o[1], o[2], o[3], rotation=o[4]) for o in outlines]
    kids += [child("p" + q[0], q[1], q[2], q[3], rotation=q[4], scale=piece_scale) for q in pieces]
    symbols[name] = {"children": kids}


hat_board("MagicHatBoard1",
          [("c1", "Circle", -520, -280, 0), ("s1", "Square", 520, -280, 0)],
          [("s1", "PieceRedSquare", -300, 330, 10), ("c1", "PieceBlueCircle", 300, 330, 0)])
hat_board("MagicHatBoard2",
          [("t1", "Triangle", -600, -280, 0), ("h1", "Heart", 0, -360, 0), ("t1", "Triangle", 600, -280, 0)],
          [("t1", "PieceGreenTriangle", -620, 330, -20), ("h1", "PiecePinkHeart", -300, 330, 0),
           ("t1", "PieceOrangeTriangle", 300, 330, 15)])
hat_board("MagicHatBoard3",
          [("r1", "Star", -600, -300, 0), ("d1", "Diamond", -300, -380, 0), ("o1", "Oval", 300, -380, 0),
           ("r1", "Star", 600, -300, 0)],
          [("d1", "PiecePurpleDiamond", -660, 330, 0), ("r1", "PieceYellowStar", -300, 330, 0),
           ("r1", "PieceBlueStar", 300, 330, 0), ("o1", "PieceOrangeOval", 660, 330, 0)])
symbols["MagicHatPuzzle"] = {
    "children": [
        meadow(),
        child("xiang", "MagicHatTrunk", 0, 120),
        child("box1", "MagicHatBoard1"),
        child("box2", "MagicHatBoard2"),
        child("box3", "MagicHatBoard3"),
    ]
}

write_symbols(library_path("land_puzzles.json"), symbols)
