#!/usr/bin/env python3
"""Writes assets/library/park_puzzles.json: the amusement park's shape
puzzles of pairs (the train, the first ice cream, the signpost, the windmill
and the circus tent), their boards and the pictures they show. Each clip is
laid out around its origin in a 1920 x 1080 view: outlines in the upper
half, pieces along the bottom, so that a drag goes upward and everything
stays on screen.

Run from anywhere: python3 assets/tools/make_park_puzzles.py
"""
from boards import paired_board, strip
from library_json import child, library_path, write_symbols

PATH = "#ffe0b2"
PATH_EDGE = "#e0a060"
WOOD = "#a1887f"
WOOD_EDGE = "#5d4037"

symbols = {}


def ground(width=1800, y=400):
    """A strip of the park's path; nameless, so no code looks for it."""
    return {"draw": [strip(width, y, 110, PATH, PATH_EDGE)]}


# The area the park frames when an event starts, where the clip says so.
symbols["ParkEventRect"] = {"children": [
    {"draw": [{"rect": [-900, -500, 1800, 1000], "fill": {"alpha": 0}}]}
]}

# The train: the engine's cab, boiler, chimney and wheels on one board.
symbols["TrainPuzzleBoard"] = paired_board([
    ("Rectangle", -120, -260, 0, (1.2, 0.9), "PieceRedRectangle", -660, 300, (1.2, 0.9), -15),
    ("Square", 160, -300, 0, 0.8, "PieceBlueSquare", -240, 300, 0.8, 20),
    ("Trapezoid", 320, -360, 0, 0.5, "PieceYellowTrapezoid", 200, 300, 0.5),
    ("Circle", -120, -110, 0, 0.6, "PieceBrownCircle", 620, 310, 0.6),
])
symbols["TrainPuzzle"] = {"children": [
    ground(),
    child("eventRect", "ParkEventRect", mouseEnabled=False),
    child("train", "ArtTrain", 0, -200, scale=1.3),
    child("box1", "TrainPuzzleBoard"),
]}

# The first ice cream: the cone, then the scoops.
symbols["IceCreamABoard1"] = paired_board([
    ("Triangle", 0, -90, 180, (1.2, 1.4), "PieceOrangeTriangle", -480, 300, (1.2, 1.4), 25),
    ("Rectangle", 0, -230, 0, (0.9, 0.3), "PieceBrownRectangle", 480, 320, (0.9, 0.3)),
])
symbols["IceCreamABoard2"] = paired_board([
    ("Circle", -70, -330, 0, 0.7, "PiecePinkCircle", -600, 300, 0.7),
    ("Circle", 70, -330, 0, 0.7, "PieceWhiteCircle", 0, 300, 0.7),
    ("Heart", 0, -390, 0, 0.4, "PieceRedHeart", 600, 300, 0.4, -30),
])
symbols["IceCreamPuzzleA"] = {"children": [
    ground(),
    child("eventRect", "ParkEventRect", mouseEnabled=False),
    child("box1", "IceCreamABoard1"),
    child("box2", "IceCreamABoard2"),
    child("doneMov", "IceCreamADoneAnim", 0, 200),
]}

# The signpost: the post and its two boards, turned a little on a plain
# animation that reports nothing.
symbols["ParkSignpostSway"] = {"frames": 48, "children": [
    {"draw": [{"rect": [-25, -300, 50, 600], "fill": WOOD, "stroke": {"color": WOOD_EDGE, "width": 4}}]},
    {"draw": [{"rect": [-200, -300, 400, 120], "radius": 12, "fill": "#ffcc80",
               "stroke": {"color": WOOD_EDGE, "width": 4}}],
     "tween": True, "keys": [{"frame": 24, "rotation": 6, "tween": True}, {"frame": 48, "rotation": 0}]},
]}
symbols["ParkSignpostBoard1"] = paired_board([
    ("Rectangle", -420, -270, 0, (1.4, 0.5), "PieceGreenRectangle", -700, 300, (1.4, 0.5)),
    ("Triangle", -170, -270, 90, 0.5, "PieceRedTriangle", -400, 300, 0.5, 40),
])
symbols["ParkSignpostBoard2"] = paired_board([
    ("Rectangle", 420, -160, 0, (1.4, 0.5), "PieceBlueRectangle", 400, 300, (1.4, 0.5), -10),
    ("Triangle", 670, -160, 90, 0.5, "PieceYellowTriangle", 700, 300, 0.5),
])
symbols["ParkSignpostPuzzle"] = {"children": [
    ground(),
    child("box1", "ParkSignpostBoard1"),
    child("box2", "ParkSignpostBoard2"),
    child("doneMov", "ParkSignpostSway", 0, 0),
]}

# The windmill: the tower, then its sails. Its closing turns the sails
# round and round, far longer than the event waits.
symbols["ParkWindmillSails"] = {"frames": 120, "children": [
    {"draw": [{"rect": [-60, -400, 120, 700], "fill": WOOD, "stroke": {"color": WOOD_EDGE, "width": 4}}]},
    {"symbol": "ArtStar", "y": -400, "scale": 3, "tween": True,
     "keys": [{"frame": 60, "y": -400, "scale": 3, "rotation": 180, "tween": True},
              {"frame": 120, "y": -400, "scale": 3, "rotation": 359}]},
]}
symbols["WindmillBoard1"] = paired_board([
    ("Trapezoid", 0, -140, 0, (1.1, 1.6), "PiecePurpleTrapezoid", -520, 300, (1.1, 1.6)),
    ("Square", 0, -320, 0, 0.6, "PieceOrangeSquare", 520, 320, 0.5, 35),
])
symbols["WindmillBoard2"] = paired_board([
    ("Diamond", -200, -360, 45, 0.6, "PieceBlueDiamond", -600, 300, 0.6),
    ("Diamond", 200, -360, -45, 0.6, "PieceRedDiamond", 0, 300, 0.6),
    ("Circle", 0, -360, 0, 0.45, "PieceYellowCircle", 600, 320, 0.45),
])
symbols["WindmillPuzzle"] = {"children": [
    ground(),
    child("box1", "WindmillBoard1"),
    child("box2", "WindmillBoard2"),
    child("doneMov", "ParkWindmillSails", 0, 0),
]}

# The circus tent: the walls, the roof and the flag. Pieces lie small and
# turned; the lift is the same for all of them.
symbols["CircusTentBoard1"] = paired_board([
    ("Square", -160, -110, 0, 1.0, "PieceRedSquare", -600, 300, 0.6, 30),
    ("Rectangle", 160, -110, 0, (0.6, 0.9), "PieceWhiteRectangle", 600, 300, (0.6, 0.9)),
])
symbols["CircusTentBoard2"] = paired_board([
    ("Triangle", 0, -290, 0, (2.2, 0.9), "PieceYellowTriangle", -400, 300, (1.1, 0.45), -20),
])
symbols["CircusTentBoard3"] = paired_board([
    ("Rectangle", 0, -355, 90, (0.4, 0.1), "PieceBlackRectangle", 200, 320, (0.4, 0.1)),
    ("Triangle", 75, -370, 90, 0.45, "PieceGreenTriangle", 500, 320, 0.45, 60),
])
symbols["CircusTentPuzzle"] = {"children": [
    ground(),
    child("box1", "CircusTentBoard1"),
    child("box2", "CircusTentBoard2"),
    child("box3", "CircusTentBoard3"),
    child("doneMov", "CircusTentDoneAnim", 0, 100),
]}

write_symbols(library_path("park_puzzles.json"), symbols)
