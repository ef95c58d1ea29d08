#!/usr/bin/env python3
"""Writes assets/library/island_puzzles.json: the dinosaur island's ten
puzzles (the time ship, the volcano, the dinosaur throw, the flying ship,
the statue, the two eggs, the fountain, the steps and the mural), their
boards, trays and scenery. Each clip is laid out around its origin in a
1920 x 1080 view: outlines and pictures above, a stone tray of pieces
below, so that a drag goes upward. StepsPuzzle climbs: its boards stand as
steps one above the other (island_steps.py).

Every board is checked as it is written: pieces and outlines at least
MIN_SIZE units across, pieces inside their tray and the view, and no two
outlines of a board alike unless every piece that fits one fits the other.

Run from anywhere: python3 assets/tools/make_island_puzzles.py [LIBRARY_DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boards  # noqa: E402
import island_steps  # noqa: E402
from drawing import circle, drawn, ellipse, polygon, rect, stroke  # noqa: E402
from library_json import child, library_path, write_symbols  # noqa: E402
from make_pieces import geometry  # noqa: E402

OUT = library_path("island_puzzles.json")

# 80 stage pixels at a world zoom of 0.65.
MIN_SIZE = 124
VIEW = (-960, -540, 1920, 1080)

SEA = "#4fc3f7"
SAND = "#f3d9a4"
SAND_EDGE = "#c9a86a"
FERN = "#43a047"
FERN_DARK = "#1b5e20"
ROCK = "#a1887f"
ROCK_EDGE = "#5d4037"
STONE = "#bcaaa4"
STONE_EDGE = "#6d4c41"
LAVA = "#ff6d00"

symbols = {}


# ---------------------------------------------------------------- drawing

def scenery(*items, **keys):
    """A nameless drawing: no code looks for it, and it takes no touches."""
    return drawn(list(items), mouseEnabled=False, **keys)


# ---------------------------------------------------------------- scenery

def leaf(x, y, length, angle, fill=FERN):
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tip = (x + dx * length, y + dy * length)
    mid = (x + dx * length * 0.45, y + dy * length * 0.45)
    w = length * 0.22
    return polygon([(x, y), (mid[0] + nx * w, mid[1] + ny * w), tip, (mid[0] - nx * w, mid[1] - ny * w)],
                   fill, stroke(FERN_DARK, 3))


symbols["IslandFern"] = {"children": [scenery(*[leaf(0, 0, 150, a) for a in (-160, -130, -100, -80, -50, -20)])]}
symbols["IslandPalm"] = {"children": [scenery(
    polygon([(-14, 0), (14, 0), (30, -330), (6, -330)], "#8d6e63", stroke(ROCK_EDGE, 4)),
    *[leaf(18, -330, 190, a) for a in (-170, -140, -100, -60, -20, 10)],
    circle(4, -320, 16, "#6d4c41"), circle(34, -316, 16, "#6d4c41"))]}
symbols["IslandEggArt"] = {"children": [scenery(
    ellipse(-60, -160, 120, 160, "#fff3c4", stroke(ROCK_EDGE, 4)), circle(-20, -110, 12, "#9bd17d"),
    circle(22, -60, 15, "#9bd17d"))]}
symbols["IslandVolcano"] = {"children": [scenery(
    polygon([(-520, 0), (-130, -420), (130, -420), (520, 0)], "#8d6e63", stroke(ROCK_EDGE, 6)),
    polygon([(-130, -420), (-60, -380), (0, -420), (60, -380), (130, -420), (90, -350), (-90, -350)], LAVA),
    circle(-70, -500, 50, "#bdbdbd", alpha=0.8), circle(10, -560, 64, "#bdbdbd", alpha=0.8))]}


def tray(x, y, w, h, name=None):
    t = scenery(rect(x, y, w, h, STONE, stroke(STONE_EDGE, 6), radius=36),
                rect(x + 14, y + 14, w - 28, h - 28, None, stroke("#ffffff", 3, alpha=0.4), radius=28))
    if name:
        t["name"] = name
    return t


def fern(x, y, scale=1.0, flip=False):
    c = child(None, "IslandFern", x, y, mouseEnabled=False)
    if flip:
        c.update(scaleX=-scale, scaleY=scale)
    else:
        c["scale"] = scale
    return c


# ---------------------------------------------------------------- checks

def extent(shape, scale, rotation):
    """The outline or piece drawing's box (left, top, right, bottom) around its origin."""
    g = geometry(shape.lower())
    if "circle" in g:
        cx, cy, r = g["circle"]
        pts = [(cx + r * math.cos(t / 16 * math.pi), cy + r * math.sin(t / 16 * math.pi)) for t in range(32)]
    elif "ellipse" in g:
        x, y, w, h = g["ellipse"]
        pts = [(x + w / 2 + w / 2 * math.cos(t / 16 * math.pi), y + h / 2 + h / 2 * math.sin(t / 16 * math.pi))
               for t in range(32)]
    elif "rect" in g:
        x, y, w, h = g["rect"]
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    elif "regular" in g:
        cx, cy, r, n, _ = g["regular"]
        pts = [(cx + r * math.sin(2 * math.pi * i / n), cy - r * math.cos(2 * math.pi * i / n)) for i in range(n)]
    elif "star" in g:
        cx, cy, r, _, n = g["star"]
        pts = [(cx + r * math.sin(2 * math.pi * i / n), cy - r * math.cos(2 * math.pi * i / n)) for i in range(n)]
    else:
        pts = [tuple(p) for p in g["polygon"]]
    sx, sy = (scale, scale) if not isinstance(scale, tuple) else scale
    a = math.radians(rotation)
    out = [((x * sx) * math.cos(a) - (y * sy) * math.sin(a), (x * sx) * math.sin(a) + (y * sy) * math.cos(a))
           for x, y in pts]
    xs, ys = [p[0] for p in out], [p[1] for p in out]
    return min(xs), min(ys), max(xs), max(ys)


def shape_of(piece_class):
    for shape in ("Semicircle", "Circle", "Oval", "Sector", "Crescent", "Triangle", "Square", "Rectangle",
                  "Diamond", "Trapezoid", "Pentagon", "Star", "Heart"):
        if piece_class.endswith(shape):
            return shape
    raise ValueError(piece_class)


def check_item(what, shape, x, y, scale, rotation, inside=None):
    left, top, right, bottom = extent(shape, scale, rotation)
    assert right - left >= MIN_SIZE and bottom - top >= MIN_SIZE, (what, right - left, bottom - top)
    box = (x + left, y + top, x + right, y + bottom)
    for area in ([VIEW] + ([inside] if inside else [])):
        ax, ay, aw, ah = area
        assert ax <= box[0] and ay <= box[1] and box[2] <= ax + aw and box[3] <= ay + ah, (what, box, area)


# ---------------------------------------------------------------- boards

def paired_board(name, tray_area, pairs, at=(0, 0)):
    """pairs: (shape, x, y, rotation, scale, piece class, x, y[, rotation]), a piece the size of its
    outline; the board at `at` in its clip, tray_area (x, y, w, h) in the clip."""
    shapes = [p[0] for p in pairs]
    assert len(set(shapes)) == len(shapes), (name, "two outlines alike in a board of pairs")
    rows = []
    for k, p in enumerate(pairs, 1):
        shape, ox, oy, rot, scale, piece, px, py = p[:8]
        prot = p[8] if len(p) > 8 else 0
        assert shape_of(piece) == shape, (name, piece)
        check_item(f"{name} h{k}", shape, ox + at[0], oy + at[1], scale, rot)
        check_item(f"{name} t{k}", shape, px + at[0], py + at[1], scale, prot, tray_area)
        rows.append((shape, ox, oy, rot, scale, piece, px, py, scale) + ((prot,) if prot else ()))
    symbols[name] = boards.paired_board(rows)


def kind_board(name, tray_area, outlines, pieces, at=(0, 0), tray_drawing=None):
    """outlines: (name, shape, x, y, rotation, scale); pieces: (name, class, x, y, rotation); kinds are
    the names' second characters, and each kind has one shape and size (its outlines may turn). tray_area (x, y, w, h) in the
    clip; tray_drawing, when given, goes into the board under its pieces."""
    looks = {}
    for o in outlines:
        looks.setdefault(o[0][1], set()).add((o[1], o[5]))
    assert all(len(v) == 1 for v in looks.values()), (name, looks)
    kinds_by_shape = {}
    for kind, look in looks.items():
        kinds_by_shape.setdefault(next(iter(look))[0], []).append(kind)
    assert all(len(v) == 1 for v in kinds_by_shape.values()), (name, "two kinds alike")
    outline_kids = []
    for o in outlines:
        oname, shape, ox, oy, rot, scale = o
        check_item(f"{name} {oname}", shape, ox + at[0], oy + at[1], scale, rot)
        outline_kids.append(child(oname, "Outline" + shape, ox, oy, rotation=rot, scale=scale))
    piece_kids = []
    for q in pieces:
        pname, piece, px, py, prot = q
        kind = pname[1]
        assert kind in looks, (name, pname, "a piece with no outline of its kind")
        shape, scale = next(iter(looks[kind]))
        assert shape_of(piece) == shape, (name, pname, piece)
        check_item(f"{name} {pname}", shape, px + at[0], py + at[1], scale, prot, tray_area)
        extra = {"rotation": prot} if prot else {}
        piece_kids.append(child(pname, piece, px, py, scale=scale, **extra))
    symbols[name + "Outlines"] = {"children": outline_kids}
    symbols[name + "Pieces"] = {"children": piece_kids}
    kids = [tray_drawing] if tray_drawing else []
    symbols[name] = {"children": kids + [child("boxb", name + "Outlines"), child("boxa", name + "Pieces")]}


# Paired clips share one tray along the bottom.
TRAY = (-760, 240, 1520, 280)
TRAY_Y = 380


def shared_tray(area=TRAY):
    return tray(*area)


# ---------------------------------------------------------------- the time ship
# Three voices laugh in the cave until their piece is in: a dome, a body and a fin.

symbols["TimeShipHole"] = {"children": [
    scenery(ellipse(-230, -170, 460, 340, "#3e2723", stroke(ROCK_EDGE, 8))),
    child("v1", "TimeShipLaugh15Anim", -120, 30),
    child("v2", "TimeShipLaugh18Anim", 0, -70),
    child("v3", "TimeShipLaugh15Anim", 120, 30),
]}
paired_board("TimeShipBoard", TRAY, [
    ("Circle", -330, -330, 0, 1.0, "PieceBlueCircle", 420, TRAY_Y),
    ("Trapezoid", -330, -150, 0, 1.7, "PieceOrangeTrapezoid", -420, TRAY_Y, 15),
    ("Triangle", -40, -150, 90, 1.0, "PiecePurpleTriangle", 60, TRAY_Y, -20),
])
symbols["TimeShipPuzzle"] = {"children": [
    scenery(polygon([(140, 220), (300, -330), (620, -420), (900, -200), (900, 220)], ROCK, stroke(ROCK_EDGE, 6))),
    child("dongMc", "TimeShipHole", 560, -130),
    fern(-820, 230, 0.9),
    shared_tray(),
    child("box1", "TimeShipBoard"),
]}

# ---------------------------------------------------------------- the volcano
# The mountain, then its smoke and the sun; the closing makes it erupt.

paired_board("VolcanoBoard1", TRAY, [
    ("Trapezoid", 0, 60, 0, 2.1, "PieceBrownTrapezoid", -440, TRAY_Y),
    ("Semicircle", 0, -140, 0, 1.4, "PieceRedSemicircle", 440, TRAY_Y, -25),
])
paired_board("VolcanoBoard2", TRAY, [
    ("Oval", -170, -380, 0, 1.1, "PieceGrayOval", -500, TRAY_Y, 20),
    ("Circle", 140, -400, 0, 0.9, "PieceWhiteCircle", 0, TRAY_Y),
    ("Star", 560, -380, 0, 0.8, "PieceYellowStar", 500, TRAY_Y, -30),
])
symbols["IslandPuzzleA"] = {"children": [
    fern(-720, 220, 1.1), fern(700, 230, 1.0, flip=True),
    shared_tray(),
    child("box1", "VolcanoBoard1"),
    child("box2", "VolcanoBoard2"),
    child("doneMov", "IslandADoneAnim", 0, 180),
]}

# ---------------------------------------------------------------- the dinosaur throw
# A leafy tree for the dinosaur: its top, its trunk and a fruit. The
# dinosaur stands by its fern as `caobox.cao1`, which the closing hides as
# the throwing animation takes over in the same place.

symbols["DinoThrowRest"] = {"children": [child(None, "ArtDino", 0, 0, mouseEnabled=False),
                                         fern(260, -10, 0.9)]}
symbols["DinoThrowGrass"] = {"children": [child("cao1", "DinoThrowRest", 0, 0)]}
paired_board("DinoThrowBoard", TRAY, [
    ("Triangle", 300, -330, 0, 1.3, "PieceGreenTriangle", 420, TRAY_Y, 30),
    ("Rectangle", 300, -80, 90, 1.15, "PieceBrownRectangle", -420, TRAY_Y),
    ("Circle", 620, -380, 0, 0.9, "PieceOrangeCircle", 0, TRAY_Y),
])
symbols["DinoThrowPuzzle"] = {"children": [
    child("caobox", "DinoThrowGrass", -420, 200),
    shared_tray(),
    child("box1", "DinoThrowBoard"),
    child("doneMov", "DinoThrowAnim", -420, 200),
]}
# Three flying reptiles that may stand beside the dinosaur as its `qq`.
symbols["IslandFlyer"] = {"frames": 24, "children": [
    {"draw": [polygon([(-90, 0), (0, -20), (90, 0), (0, 14)], "#8e7cc3", stroke("#4a3b7a", 3)),
              circle(10, -12, 12, "#8e7cc3", stroke("#4a3b7a", 3))], "mouseEnabled": False,
     "tween": True, "keys": [{"frame": 12, "scaleY": -1, "tween": True}, {"frame": 24, "scaleY": 1}]},
]}
symbols["DinoThrowFlyers"] = {"children": [
    child("w1", "IslandFlyer", -200, 0), child("w2", "IslandFlyer", 0, -80), child("w3", "IslandFlyer", 200, 0),
]}

# ---------------------------------------------------------------- the flying ship
# The ship's body and nose, then its window and fins; it flies off with the rabbit.

paired_board("FlyShipBoard1", TRAY, [
    ("Rectangle", 0, 60, 90, 1.3, "PieceWhiteRectangle", -420, TRAY_Y),
    ("Triangle", 0, -150, 0, 1.0, "PieceRedTriangle", 420, TRAY_Y, 35),
])
paired_board("FlyShipBoard2", TRAY, [
    ("Circle", 0, 20, 0, 0.85, "PieceBlueCircle", 500, TRAY_Y),
    ("Sector", -150, 110, 0, 1.15, "PieceYellowSector", -500, TRAY_Y, 30),
    ("Square", 150, 110, 45, 0.9, "PiecePinkSquare", 0, TRAY_Y),
])
symbols["IslandPuzzleB"] = {"children": [
    scenery(rect(-300, 215, 600, 30, "#90a4ae", stroke("#546e7a", 4), radius=10)),
    child(None, "IslandPalm", -640, 230, mouseEnabled=False),
    shared_tray(),
    child("box1", "FlyShipBoard1"),
    child("box2", "FlyShipBoard2"),
    child("doneMov", "IslandBDoneAnim", 0, 200),
]}

# ---------------------------------------------------------------- the statue
# A stone dinosaur statue: its plinth and body, then its head and crest.

paired_board("StatueBoard1", TRAY, [
    ("Trapezoid", 0, 150, 0, 1.7, "PieceGrayTrapezoid", -460, TRAY_Y),
    ("Rectangle", 0, -60, 90, 1.2, "PieceGrayRectangle", 460, TRAY_Y, 20),
])
paired_board("StatueBoard2", TRAY, [
    ("Square", 0, -260, 0, 1.0, "PieceGraySquare", 420, TRAY_Y, -20),
    ("Star", 0, -410, 0, 0.8, "PieceYellowStar", -420, TRAY_Y, 25),
])
symbols["StatuePuzzle"] = {"children": [
    fern(-700, 230, 1.0), fern(720, 230, 0.9, flip=True),
    shared_tray(),
    child("box1", "StatueBoard1"),
    child("box2", "StatueBoard2"),
    child("doneMov", "StatueDoneAnim", 330, 240, scale=0.7),
    child("star", "StatueStarAnim", 0, -420),
]}

# ---------------------------------------------------------------- the first egg
# A nest for the egg, a fern and the sun; the egg hatches and breathes fire.

symbols["EggGrass"] = {"children": [fern(-250, 100, 0.6), fern(250, 100, 0.6, flip=True)]}
paired_board("EggABoard", TRAY, [
    ("Semicircle", -250, 110, 180, 1.5, "PieceBrownSemicircle", 460, TRAY_Y),
    ("Triangle", 260, -170, 0, 1.2, "PieceGreenTriangle", -460, TRAY_Y, -30),
    ("Circle", 560, -380, 0, 0.9, "PieceYellowCircle", 0, TRAY_Y),
])
symbols["EggPuzzleA"] = {"children": [
    shared_tray(),
    child("box1", "EggABoard"),
    child("caoMc", "EggGrass", -250, 120),
    child("eggMc", "ArtEgg", -250, 110),
    child("doneMov", "EggADoneAnim", -250, 110),
]}

# ---------------------------------------------------------------- the fountain
# The basin, then a little dinosaur beside it while the steam rises.

paired_board("FountainBoard1", TRAY, [
    ("Trapezoid", 0, 100, 180, 1.8, "PiecePurpleTrapezoid", -440, TRAY_Y + 5, 172),
    ("Semicircle", 0, -50, 0, 1.4, "PieceBlueSemicircle", 440, TRAY_Y),
])
paired_board("FountainBoard2", TRAY, [
    ("Oval", 520, -60, 0, 1.2, "PieceBlueOval", -480, TRAY_Y, 25),
    ("Circle", 680, -230, 0, 0.85, "PieceGreenCircle", 0, TRAY_Y),
    ("Triangle", 330, -40, -90, 0.9, "PieceGreenTriangle", 480, TRAY_Y),
])
symbols["FountainPuzzle"] = {"children": [
    child(None, "IslandPalm", -700, 230, mouseEnabled=False),
    shared_tray(),
    child("box1", "FountainBoard1"),
    child("box2", "FountainBoard2"),
    child("doneMov", "FountainAnim", 0, 200),
]}

# ---------------------------------------------------------------- the second egg
# The egg rocks on show from the start: first its nest and the sun, then,
# once the baby is out, a cake for it.

symbols["EggShell"] = {"children": [scenery(
    polygon([(-70, 0), (-50, -60), (-20, -30), (0, -70), (20, -30), (50, -60), (70, 0)], "#fff3c4",
            stroke(ROCK_EDGE, 4)))]}
paired_board("EggBBoard1", TRAY, [
    ("Semicircle", -300, 150, 180, 1.5, "PieceBrownSemicircle", 460, TRAY_Y, 20),
    ("Circle", 520, -380, 0, 0.9, "PieceYellowCircle", -460, TRAY_Y),
])
paired_board("EggBBoard2", TRAY, [
    ("Rectangle", 330, 130, 0, 1.6, "PiecePinkRectangle", -460, TRAY_Y),
    ("Trapezoid", 330, -70, 0, 1.4, "PieceWhiteTrapezoid", 40, TRAY_Y, -15),
    ("Heart", 330, -250, 0, 0.8, "PieceRedHeart", 500, TRAY_Y, 20),
])
symbols["EggPuzzleB"] = {"children": [
    fern(-760, 230, 0.9),
    shared_tray(),
    child("box1", "EggBBoard1"),
    child("box2", "EggBBoard2"),
    child("doneMov", "DinoEggAnim", -300, 150),
    child("dmc2", "EggShell", -300, 150),
]}

# ---------------------------------------------------------------- the steps
# Three steps of stone up the volcano's side, each a board by kind with a
# spare piece: the rabbit hops onto each as it is finished.

STEP_LOOKS = {  # kind: (shape, scale)
    "1": ("Rectangle", 1.3),
    "2": ("Square", 1.0),
    "3": ("Trapezoid", 1.3),
}
STEP_COLUMNS = (230, 530)
STEP_ROWS = (-95, 95)


def step_board(k, row, pieces):
    """row: kinds of the step's outlines, left to right; pieces: (kind, class, rotation), four of them."""
    ox, oy = island_steps.board_origin(k)
    widths = [extent(STEP_LOOKS[kind][0], STEP_LOOKS[kind][1], 0) for kind in row]
    total = sum(w[2] - w[0] for w in widths)
    x = island_steps.STEP_X - total / 2
    outlines = []
    for kind, w in zip(row, widths):
        shape, scale = STEP_LOOKS[kind]
        outlines.append((f"h{kind}a", shape, round(x - w[0], 1), 0, 0, scale))
        x += w[2] - w[0]
    slots = [(cx, cy) for cy in STEP_ROWS for cx in STEP_COLUMNS]
    placed = [(f"p{kind}a", cls, sx, sy, rot) for (kind, cls, rot), (sx, sy) in zip(pieces, slots)]
    tx, ty, tw, th = island_steps.TRAY
    kind_board(f"StepsBoard{k}", (tx + ox, ty + oy, tw, th), outlines, placed, at=(ox, oy),
               tray_drawing=tray(tx, ty, tw, th))


VIEW = (-1000, -1800, 3200, 2400)  # the steps climb out of one view: the camera follows them
step_board(1, "121", [("1", "PieceGrayRectangle", 10), ("1", "PieceBrownRectangle", 0),
                      ("2", "PieceGraySquare", 20), ("1", "PieceOrangeRectangle", -10)])
step_board(2, "212", [("2", "PieceBrownSquare", -15), ("1", "PieceGrayRectangle", 0),
                      ("2", "PieceGraySquare", 10), ("2", "PieceYellowSquare", 0)])
step_board(3, "313", [("3", "PieceGrayTrapezoid", 0), ("1", "PieceBrownRectangle", 15),
                      ("3", "PieceBrownTrapezoid", -10), ("1", "PieceGrayRectangle", 0)])
VIEW = (-960, -540, 1920, 1080)

symbols["StepsEventRect"] = {"children": [scenery(rect(-920, -260, 1660, 480, "#000000", alpha=0))]}
symbols["StepsTop"] = {"children": [scenery(
    polygon([(-260, 0), (-200, -40), (200, -40), (260, 0), (260, 90), (-260, 90)], ROCK, stroke(ROCK_EDGE, 6)))]}
top_x, top_y = island_steps.TOP
foot_x, foot_y = island_steps.FOOT
cliff = [(-700, foot_y + 330), (-700, foot_y)]
for k in (1, 2, 3):
    bx, by = island_steps.board_origin(k)
    cliff.append((bx + island_steps.STEP_X - 330, by + island_steps.STEP_HALF_HEIGHT))
cliff += [(top_x - 260, top_y), (top_x + 700, top_y), (top_x + 700, foot_y + 330)]
symbols["StepsPuzzle"] = {"children": [
    scenery(polygon(cliff, "#8d6e63", stroke(ROCK_EDGE, 6))),
    scenery(rect(-1000, foot_y, 340, 330, SAND, stroke(SAND_EDGE, 4))),
    fern(-960, foot_y, 0.8),
    child(None, "StepsTop", top_x, top_y, mouseEnabled=False),
    child(None, "IslandEggArt", top_x + 150, top_y - 40, mouseEnabled=False),
    child("eventRect", "StepsEventRect"),
    child("rect", "CueRect", top_x, top_y - 200, mouseEnabled=False),
] + [child(f"box{k}", f"StepsBoard{k}", *island_steps.board_origin(k)) for k in (1, 2, 3)] + [
    child("doneMov", "StepJumpAnim"),
]}

# ---------------------------------------------------------------- the mural
# Pictures painted on a rock wall: the sun, a dinosaur, a palm. Each board's
# pieces lie in the same tray; the closing brings the whole painting alive.

MURAL_TRAY = TRAY
kind_board("MuralBoard1", MURAL_TRAY,
           [("h1a", "Circle", -480, -300, 0, 1.0), ("h2a", "Triangle", -300, -320, 90, 0.9),
            ("h2a", "Triangle", -660, -320, -90, 0.9)],
           [("p2a", "PieceOrangeTriangle", -460, TRAY_Y, 0), ("p1a", "PieceYellowCircle", 0, TRAY_Y, 0),
            ("p2a", "PieceRedTriangle", 460, TRAY_Y, 30)])
kind_board("MuralBoard2", MURAL_TRAY,
           [("h1a", "Oval", 40, -120, 0, 1.3), ("h2a", "Circle", 230, -260, 0, 0.85),
            ("h3a", "Triangle", 60, -300, 0, 0.9)],
           [("p3a", "PieceGreenTriangle", -460, TRAY_Y, -20), ("p1a", "PieceBlueOval", 0, TRAY_Y, 15),
            ("p2a", "PieceGreenCircle", 460, TRAY_Y, 0)])
kind_board("MuralBoard3", MURAL_TRAY,
           [("h1a", "Rectangle", 520, -110, 90, 1.2), ("h2a", "Heart", 520, -330, 0, 0.8),
            ("h3a", "Star", 700, -380, 0, 0.8)],
           [("p2a", "PieceGreenHeart", -460, TRAY_Y, 20), ("p3a", "PiecePinkStar", 0, TRAY_Y, 0),
            ("p1a", "PieceBrownRectangle", 460, TRAY_Y, 0)])
symbols["MuralWall"] = {"children": [scenery(
    rect(-880, -500, 1760, 700, "#d7ccc8", stroke(ROCK_EDGE, 8), radius=60),
    rect(-840, -460, 1680, 620, "#efebe9", stroke("#a1887f", 4), radius=40))]}
symbols["MuralPuzzle"] = {"children": [
    child(None, "MuralWall", 0, 0, mouseEnabled=False),
    shared_tray(MURAL_TRAY),
    child("box1", "MuralBoard1"),
    child("box2", "MuralBoard2"),
    child("box3", "MuralBoard3"),
    child("doneMov", "MuralDoneAnim", 0, -140, scale=2.5),
]}

write_symbols(OUT, symbols)
