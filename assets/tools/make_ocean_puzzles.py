#!/usr/bin/env python3
"""Writes assets/library/ocean_puzzles.json: the ocean's shape puzzles, their
boards (pieces below, outlines above, so a drag goes upward), the animations
they hold and a strip of sea floor under each. Each clip is laid out around
its origin in a 1920 x 1080 view."""
from boards import kind_board, paired_board, strip
from library_json import child, library_path, write_indented

SAND = "#e9d7a5"
SAND_EDGE = "#c9b27a"
WEED = "#2e9e5b"
WATER = "#7fd3e8"

symbols = {}


def floor(width=1800, y=380):
    """Sand with two tufts of weed; nameless, so no code looks for it."""
    half = width / 2
    draw = [strip(width, y, 120, SAND, SAND_EDGE)]
    for wx in (-half + 90, half - 90):
        draw.append({"polygon": [[wx - 30, y + 10], [wx - 10, y - 120], [wx, y + 10]], "fill": WEED})
        draw.append({"polygon": [[wx, y + 10], [wx + 20, y - 90], [wx + 30, y + 10]], "fill": WEED})
    return {"draw": draw}


# The fish: body, tail, fin. Pieces start at 0.78, the scale the distance
# rule gives them at home, and lie away from their outlines; the flat fin
# starts at 0.9 so that it is tall enough for a finger. The fin's top stays
# below the band a 20:9 screen cuts off.
symbols["TailPuzzleBoard"] = paired_board([
    ("Oval", -60, -110, 0, None, "PieceOrangeOval", 420, 260, 0.78),
    ("Triangle", 190, -110, -90, None, "PieceYellowTriangle", -420, 260, 0.78),
    ("Semicircle", -80, -240, 0, None, "PieceBlueSemicircle", 0, 280, 0.9),
])
symbols["TailPuzzle"] = {"children": [floor(), child("box1", "TailPuzzleBoard")]}

# A shell with its pearl; pieces drawn smaller, they pop in to full size.
symbols["ShellDancePuzzleBoard"] = paired_board([
    ("Sector", -160, -180, 0, None, "PieceRedSector", 360, 250, 0.8),
    ("Circle", 160, -180, 0, None, "PieceWhiteCircle", -360, 250, 0.8),
])
symbols["ShellDancePuzzle"] = {
    "children": [floor(), child("mv", "ShellDanceAnim", 0, 120), child("box1", "ShellDancePuzzleBoard")]
}

# The squid: head and body first, then eyes and a fin.
symbols["SquidPuzzleBoard1"] = paired_board([
    ("Triangle", -40, -320, 0, None, "PiecePurpleTriangle", 380, 240, 1),
    ("Oval", -40, -160, 0, None, "PiecePurpleOval", -380, 240, 1),
])
symbols["SquidPuzzleBoard2"] = paired_board([
    # The outlines sit on the squid; the eyes differ in size, so each shows
    # which circle it takes.
    ("Circle", -110, -170, 0, 0.6, "PieceBrownCircle", 420, 260, 0.6),
    ("Circle", 60, -170, 0, 0.85, "PieceWhiteCircle", -420, 260, 0.85),
    ("Heart", -40, -20, 180, 0.6, "PieceRedHeart", 0, 300, 0.6),
])
symbols["SquidPuzzle"] = {
    "children": [
        floor(),
        child("mv", "OctopusAnim", 560, 200),
        child("box1", "SquidPuzzleBoard1"),
        child("box2", "SquidPuzzleBoard2"),
    ]
}

# The submarine: hull, then three windows, then the periscope and fin.
# The hull spans x -232..72 and y -284..-116 at scale 1.5. The world zooms
# out to 0.6 before it and places the clip at 1.4, so that its smallest
# pieces are still a finger wide.
symbols.update(kind_board("SubmarineBoard1",
                          [("h1a", "Rectangle", -80, -200, 0, 1.5), ("h2a", "Semicircle", 118, -200, 90)],
                          [("p2a", "PieceYellowSemicircle", -380, 260), ("p1a", "PieceYellowRectangle", 380, 260, 1.5)]))
symbols.update(kind_board("SubmarineBoard2",
                          [("h3a", "Circle", -175, -200, 0), ("h3a", "Circle", -80, -200, 0), ("h3a", "Circle", 15, -200, 0)],
                          [("p3a", "PieceBlueCircle", -300, 270), ("p3a", "PieceWhiteCircle", 0, 270),
                           ("p3a", "PieceGreenCircle", 300, 270)], scale=0.65))
symbols.update(kind_board("SubmarineBoard3",
                          [("h4a", "Square", -40, -320, 0), ("h5a", "Triangle", -268, -200, -90)],
                          [("p5a", "PieceOrangeTriangle", 330, 260), ("p4a", "PieceRedSquare", -330, 260)], scale=0.7))
symbols["SubmarinePuzzle"] = {
    "children": [
        floor(),
        child("mv", "SubmarineAnim", 0, -120),
        child("box1", "SubmarineBoard1"),
        child("box2", "SubmarineBoard2"),
        child("box3", "SubmarineBoard3"),
    ]
}

# A tuft of seaweed: three leaves and a stone.
symbols.update(kind_board("SeaweedBoard",
                          [("h1a", "Oval", -180, -240, -20), ("h1a", "Oval", 0, -280, 0), ("h1a", "Oval", 180, -240, 20),
                           ("h2a", "Semicircle", 0, -90, 0)],
                          [("p1a", "PieceYellowOval", -420, 250), ("p2a", "PieceBrownSemicircle", -140, 270),
                           ("p1a", "PieceBlueOval", 140, 250), ("p1a", "PieceOrangeOval", 420, 250)]))
symbols["SeaweedPuzzle"] = {
    "children": [floor(), child("mv", "SeaweedAnim", 520, 200), child("box1", "SeaweedBoard")]
}

# The wreck: hull, two sails and a bubble; outlines lie askew, pieces snap
# upright. Pieces pop in to 1, so they are placed smaller and the outlines
# drawn at full size.
symbols.update(kind_board("ShipwreckBoard",
                          [("h1a", "Trapezoid", 0, -110, 8), ("h2a", "Triangle", -95, -280, -6), ("h2a", "Triangle", 95, -280, 12),
                           ("h3a", "Circle", 330, -360, 0)],
                          [("p2a", "PieceRedTriangle", -430, 260), ("p1a", "PieceBrownTrapezoid", -150, 270),
                           ("p3a", "PieceBlueCircle", 150, 270), ("p2a", "PieceBlackTriangle", 430, 260)]))
for c in symbols["ShipwreckBoardPieces"]["children"]:
    c["scale"] = 0.7
symbols["ShipwreckPuzzle"] = {
    "children": [
        floor(),
        child("ship", "ShipwreckShipAnim", 0, 120),
        child("box1", "ShipwreckBoard"),
        child("mv", "ShipwreckClosingAnim", 0, 0),
    ]
}

# The stage: three boards around the middle; the door, the picture and the
# closing stand over the middle too, the fourth small in the middle
# (it is played at zoom 3), over the last two outlines of board 3.
symbols.update(kind_board("StageBoard1",
                          [("h1a", "Star", -700, -380, 0), ("h1a", "Star", -520, -380, 0)],
                          [("p1a", "PieceYellowStar", -760, 250), ("p1a", "PieceOrangeStar", -560, 250)], scale=0.8))
symbols.update(kind_board("StageBoard2",
                          [("h2a", "Heart", 520, -380, 0), ("h2a", "Heart", 700, -380, 0)],
                          [("p2a", "PiecePinkHeart", 560, 250), ("p2a", "PieceRedHeart", 760, 250)], scale=0.8))
symbols.update(kind_board("StageBoard3",
                          # The rectangles lie outside the zoomed view of board 4.
                          [("h3a", "Rectangle", -440, -160, 0), ("h3a", "Rectangle", 440, -160, 0),
                           ("h4a", "Circle", -60, 0, 0), ("h4a", "Circle", 60, 0, 0)],
                          [("p3a", "PieceBlueRectangle", -360, 270), ("p4a", "PieceGreenCircle", -120, 270),
                           ("p4a", "PiecePurpleCircle", 120, 270), ("p3a", "PieceGreenRectangle", 360, 270)], scale=0.8))
symbols.update(kind_board("StageBoard4",
                          [("h5a", "Diamond", -90, -45, 0), ("h6a", "Pentagon", 90, -45, 0)],
                          [("p6a", "PieceBluePentagon", -130, 100), ("p5a", "PieceRedDiamond", 130, 100)], scale=0.4))
symbols["StageTu"] = {
    "frames": 48,
    "children": [
        {"draw": [{"rect": [-260, -90, 520, 180], "radius": 30, "fill": WATER, "stroke": {"color": "#2a7f9e", "width": 5}}]},
        child(None, "ArtBubble", -160, 40, tween=True, keys=[{"frame": 48, "y": -60}]),
        child(None, "ArtBubble", 160, 60, tween=True, keys=[{"frame": 48, "y": -40}]),
    ],
}
symbols["StageTu5"] = {
    "frames": 2,
    "children": [
        {"frames": [1, 1], "draw": [{"rect": [-60, -60, 120, 120], "radius": 20, "fill": "#fff3c4",
                                     "stroke": {"color": "#c9a227", "width": 4}}]},
        child(None, "ArtShell", 0, 0, frames=[1, 1], scale=0.3),
        # The picture behind the door stands over board 4, right of tu5's place.
        {"frames": [2, 2], "x": 240, "draw": [{"rect": [-300, -170, 600, 340], "radius": 24, "fill": "#fff3c4",
                                               "stroke": {"color": "#c9a227", "width": 6}}]},
        child("mov", "ThinkAhaAnim", 240, 0, frames=[2, 2], scale=0.8),
    ],
}
symbols["StageMenbg"] = {"children": [{"draw": [{"rect": [-420, -300, 840, 600], "fill": "#3b2a5a"}]}]}
symbols["StageSign"] = {"children": [
    {"draw": [{"rect": [-300, -60, 600, 120], "radius": 60, "fill": "#ffd166", "stroke": {"color": "#b5651d", "width": 6}}]},
    child(None, "ArtStar", 0, 0, scale=0.6),
]}
symbols["StageClosing"] = {"children": [child("mov", "PerformanceAnim")]}
symbols["OceanStagePuzzle"] = {
    "children": [
        floor(),
        child("tu", "StageTu", 0, -400),
        child("menbg", "StageMenbg"),
        child("box1", "StageBoard1"),
        child("box2", "StageBoard2"),
        child("box3", "StageBoard3"),
        # Board 4 is played at zoom 3: what stands with it keeps within
        # 320 x 180 units of its origin and off its pieces.
        # The sign stays inside the 20:9 view of board 4 (144 units up).
        child("dmc", "StageSign", 0, -115, scale=0.3),
        child("qq1", "ArtBubble", -260, 40, scale=0.5),
        child("qq2", "ArtBubble", 260, 40, scale=0.5),
        child("box4", "StageBoard4", 0, 0),
        child("tu5", "StageTu5", -240, 0),
        child("openMc", "StageDoorAnim", 0, 0),
        child("mv", "StageClosing", 0, 0),
    ]
}

write_indented(library_path("ocean_puzzles.json"), symbols)
