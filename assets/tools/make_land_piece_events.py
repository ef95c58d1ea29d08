#!/usr/bin/env python3
"""Writes assets/library/land_piece_events.json: the stand-in drawings of the
land's piece events with a drag of their own: the three uphill gaps, the
poster and the bear. Each event symbol bears the name of the class that runs
it; the pieces are the word-carrying "Piece..." drawings.

Coordinates are the event clip's own. An uphill clip covers the 1920 x 1080
view: the road climbs left to right, the pieces wait on the ground at the
lower left and the gap sits up the slope. The poster clip keeps the poster
at (4.5, 529) and the piece's waiting place at (566, 371), where the code
puts them.

Run from anywhere: python3 assets/tools/make_land_piece_events.py
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from drawing import fill, stroke  # noqa: E402
from library_json import library_path, write_symbols  # noqa: E402

SLOPE = -math.degrees(math.atan2(480, 1920))  # the road's climb, about -14 degrees
ROAD = [[0, 1080], [0, 900], [1920, 420], [1920, 1080]]


# The hole each gap leaves, the shape of its right piece.
SHAPES = {
    "square": lambda f, s: {"rect": [-72, -72, 144, 144], "fill": f, "stroke": s},
    "rectangle": lambda f, s: {"rect": [-102, -57, 204, 114], "fill": f, "stroke": s},
    "trapezoid": lambda f, s: {"polygon": [[-52, -57], [52, -57], [97, 57], [-97, 57]], "fill": f, "stroke": s},
}

# Right piece first; the three pieces' x on the ground, in bt1..bt3 order.
UPHILL = {
    "Uphill1Event": {"shape": "square", "fill": "#8d6e63",
                     "pieces": ["PieceBrownSquare", "PieceRedCircle", "PieceBlueTriangle"],
                     "xs": [560, 320, 800], "gap": 1180},
    "Uphill2Event": {"shape": "rectangle", "fill": "#fdd835",
                     "pieces": ["PieceGreenStar", "PieceYellowRectangle", "PiecePinkHeart"],
                     "xs": [820, 340, 580], "gap": 1220},
    "Uphill3Event": {"shape": "trapezoid", "fill": "#fb8c00",
                     "pieces": ["PiecePurpleCircle", "PieceBlueSquare", "PieceOrangeTrapezoid"],
                     "xs": [330, 820, 575], "gap": 1160},
}


def road_y(x):
    return 900 - 480 * x / 1920


def uphill(symbols, name, spec):
    shape = SHAPES[spec["shape"]]
    gx = spec["gap"]
    gy = road_y(gx) + 62
    gap_symbol = name + "Gap"
    anim = name.replace("Event", "Anim")
    symbols[gap_symbol] = {"frames": 2, "children": [
        {"name": "hole", "frame": 1, "draw": [shape(fill("#3e2723"), stroke("#1b0f0b", 6))]},
        {"name": "filled", "frame": 2, "draw": [shape(fill(spec["fill"]), stroke("#5a4a42", 6))]},
        {"name": "mov", "symbol": anim, "frame": 2, "x": -130, "y": -90},
    ]}
    kids = [
        {"name": "road", "draw": [{"polygon": ROAD, "fill": "#a5d6a7", "stroke": stroke("#558b2f", 6)}]},
        {"name": "mv", "symbol": gap_symbol, "x": gx, "y": gy, "rotation": SLOPE},
        {"name": "doneMc", "draw": [shape(fill(spec["fill"]), stroke("#5a4a42", 6))], "x": gx, "y": gy,
         "rotation": SLOPE, "mouseEnabled": False},
        {"name": "xu", "draw": [shape(fill("#ffffff", 0.35), stroke("#ffffff", 4))], "x": gx, "y": gy - 170,
         "rotation": SLOPE, "mouseEnabled": False},
    ]
    for i, (piece, x) in enumerate(zip(spec["pieces"], spec["xs"]), start=1):
        kids.append({"name": "bt%d" % i, "symbol": piece, "x": x, "y": 960})
    symbols[name] = {"children": kids}


def poster(symbols):
    board = {"rect": [-180, -240, 360, 480], "fill": "#fffde7", "stroke": stroke("#8d6e63", 8)}
    star = {"star": [0, 8, 90, 40, 5]}
    symbols["PosterBox"] = {"frames": 2, "children": [
        {"name": "board", "draw": [board]},
        {"name": "place", "frame": 1, "draw": [dict(star, fill=fill("#ffffff", 0.5), stroke=stroke("#bcaaa4", 5))]},
        {"name": "picture", "frame": 2, "draw": [dict(star, fill="#fb8c00", stroke=stroke("#a85d00", 5)),
                                                 {"circle": [-120, -190, 24], "fill": "#ffd54f"},
                                                 {"circle": [120, 190, 24], "fill": "#ffd54f"}]},
    ]}
    # A hand that travels from the waiting piece to the poster and back.
    symbols["PosterHintAnim"] = {"frames": 48, "children": [
        {"name": "hand", "draw": [{"circle": [0, 0, 34], "fill": fill("#ffffff", 0.85), "stroke": stroke("#5d4037", 5)},
                                  {"rect": [-12, -80, 24, 60], "fill": "#ffffff", "stroke": stroke("#5d4037", 4),
                                   "radius": 10}],
         "x": 566, "y": 431, "tween": True,
         "keys": [{"frame": 30, "x": 4.5, "y": 589, "tween": True}, {"frame": 48, "x": 566, "y": 431}]},
    ]}
    symbols["PosterEvent"] = {"children": [
        {"name": "wall", "draw": [{"rect": [-260, 230, 1060, 620], "fill": "#efebe9", "stroke": stroke("#a1887f", 6)}]},
        {"name": "box", "symbol": "PosterBox", "x": 4.5, "y": 529.3},
        {"name": "mov", "symbol": "PosterHintAnim", "mouseEnabled": False},
        {"name": "r1", "symbol": "PieceOrangeStar", "x": 566, "y": 371},
    ]}


def bear(symbols):
    outlines = ["OutlineCircle", "OutlineSquare", "OutlineTriangle", "OutlineStar"]
    symbols["BearShapeOutline"] = {"frames": 4, "children": [
        {"name": "sign", "draw": [{"circle": [0, 0, 120], "fill": "#fffde7", "stroke": stroke("#8d6e63", 6)}]},
    ] + [{"name": "con", "symbol": o, "frame": i} for i, o in enumerate(outlines, start=1)]}
    symbols["BearShapeBear"] = {"frames": 2, "children": [
        {"name": "mv2", "symbol": "BearHappyAnim", "frame": 1},
        {"name": "mv1", "symbol": "BearReactionAnim", "frame": 1},
        {"name": "honey", "symbol": "HoneyLoopAnim", "frame": 2, "scale": 1.6},
    ]}
    pieces = {"t3": ("PieceYellowTriangle", -330), "t1": ("PieceRedCircle", -110),
              "t4": ("PieceGreenStar", 110), "t2": ("PieceBlueSquare", 330)}
    tray = [{"name": "plate", "draw": [{"rect": [-470, -120, 940, 240], "fill": "#d7ccc8",
                                        "stroke": stroke("#8d6e63", 6), "radius": 30}]}]
    tray += [{"name": n, "symbol": s, "x": x} for n, (s, x) in pieces.items()]
    symbols["BearShapeTray"] = {"children": tray}
    symbols["BearShapeEvent"] = {"children": [
        {"name": "mv", "symbol": "BearShapeBear", "x": 1380, "y": 620},
        {"name": "hmc", "symbol": "BearShapeOutline", "x": 1080, "y": 330},
        {"name": "tbox", "symbol": "BearShapeTray", "x": 620, "y": 900},
    ]}


def main():
    symbols = {}
    for name, spec in UPHILL.items():
        uphill(symbols, name, spec)
    poster(symbols)
    bear(symbols)
    write_symbols(library_path("land_piece_events.json"), dict(sorted(symbols.items())))


if __name__ == "__main__":
    main()
