#!/usr/bin/env python3
"""Writes the land world's assets.

Outputs, in assets/library/:
  land_world.json      the world clip with its own first stretch of road, its
                       end picture, and the seven scene pieces "SCENE2".."SCENE8"
                       with their road points, event clips and scenery
  land_world_bg.json   the backgrounds: sky, far hills, meadows and the road
  land_world_art.json  scenery and end-picture drawings

The world is laid out here in scene coordinates, with the road as it lies
before anything has scrolled. The land appends each piece at the right end of
the backgrounds, and a piece's background then moves 10 units to the left;
so piece n starts where the background before it ends, less those 10 units,
and its y is entry n - 2 of SCENE_YS, which the world clip carries as its
table "sceneYs" for the game to read. Each piece's children are written
relative to that place.

Backgrounds overlap, and the earlier piece's lies on top; each one draws the
whole land clipped to its own rectangle, so the overlaps match. They are tall
enough for the widest view (zoom 0.5) wherever the road goes.

The event clips are placed by class name only: their own symbols belong to
their puzzles. Where a clip draws its own ground (the puzzles' strip, the
uphill ramps), the road runs on it.

Run from anywhere: python3 assets/tools/make_land.py
"""

import math
import random

from drawing import circle, drawn, ellipse, line, placed, polygon, ramp, rect, stroke
from library_json import library_path, write_symbols
from road_world import clip_polygon, clip_symbol, floor_y, local, sampled

SCENE_YS = [195, 43, 924.4, 993, 997, 80, 80]
OVERLAP = 10

# The world's own stretch of background, then the width of each piece's
# background ("SCENE2".."SCENE8"); the pieces follow one another.
WORLD_BG_X = (-300, 3000)
WORLD_BG_TOP, WORLD_BG_BOTTOM = -1500, 1500
WIDTHS = {2: 8000, 3: 9500, 4: 8600, 5: 6000, 6: 6500, 7: 5400, 8: 9000}
# Every background's vertical extent: tall for the widest view, and a bottom
# that stops the pan down where the road dips into the valley of the closing
# stage, so the rabbit arrives there low on the screen and the zoom in to 0.9
# brings the stage up into view.
TOP, BOTTOM = -3600, 1700


def piece_origins():
    origins = {}
    right = WORLD_BG_X[1]
    for n in range(2, 9):
        origins[n] = (right, SCENE_YS[n - 2])
        right = right - OVERLAP + WIDTHS[n]
    return origins


ORIGINS = piece_origins()


def bg_rect(n):
    """A background's rectangle in the scene, as it lies once moved."""
    if n == 1:
        # The world's own: its bottom sets where the opening pan stops, with
        # the rabbit in the middle band.
        return (WORLD_BG_X[0], WORLD_BG_TOP, WORLD_BG_X[1], WORLD_BG_BOTTOM)
    x = ORIGINS[n][0] - OVERLAP
    return (x, TOP, x + WIDTHS[n], BOTTOM)


# Uphill ramps as their clips draw them: from (0, 900) to (1920, 420) in the
# clip; the rabbit waits at clip x 950, before the gap.
RAMP = [(0, 900), (950, 662.5), (1920, 420)]
# The puzzles' ground strip lies 370 below their origin; the rabbit waits
# 750 left of the origin.
STRIP = 370
PUZZLE_LEFT = 750
BALLOON_LEFT, BALLOON_LEDGE = 1000, 260
STAGE_LEFT = 1000

# The road in route order: (piece, name, x, y). Event points are "r_" + the
# suffix of their clip's name.
ROUTE = [
    (1, "r_start", 300, 1000), (1, "r_a1", 1500, 1000), (1, "r_a2", 2500, 880),
    (2, "r_b1", 3300, 820), (2, "r_b2", 4000, 1000), (2, "r_haibao", 4600, 1000), (2, "r_b3", 6300, 1000),
    (2, "r_mofa", 7000, 1000), (2, "r_b4", 8900, 1000), (2, "r_b5", 9900, 850),
    (3, "r_c1", 11400, 850), (3, "r_c2", 12000, 900), (3, "r_car", 12600, 900), (3, "r_c3", 14200, 900),
    (3, "r_c4", 14800, 900), (3, "r_keng1", 15750, 662.5), (3, "r_c5", 16720, 420), (3, "r_c6", 17500, 420),
    (3, "r_keng3", 18450, 182.5), (3, "r_c7", 19420, -60), (3, "r_c8", 20000, -60),
    (4, "r_d1", 21200, 250), (4, "r_d2", 22000, 600), (4, "r_d3", 22600, 600), (4, "r_keng2", 23590, 352.5),
    (4, "r_d4", 24520, 120), (4, "r_ad", 25900, 120), (4, "r_d5", 27700, 120), (4, "r_d6", 28600, 350),
    (5, "r_e1", 29500, 450), (5, "r_bear", 30400, 450), (5, "r_e2", 32300, 450), (5, "r_door", 33750, 450),
    (5, "r_e3", 34700, 450),
    (6, "r_f1", 35600, 450), (6, "r_f2", 36400, 280), (6, "r_f3", 37200, 450), (6, "r_mushroom", 38000, 450),
    (6, "r_f4", 39900, 450), (6, "r_f5", 40800, 300),
    (7, "r_g1", 42300, 300), (7, "r_qiqiu", 43400, 300), (7, "r_g2", 45900, 300),
    (8, "r_h1", 47400, 300), (8, "r_h2", 48400, 700), (8, "r_h3", 50200, 1500), (8, "r_wu", 51000, 1500),
    (8, "r_h4", 53000, 1500), (8, "r_h5", 55000, 1500),
]

UPHILLS = {"e_keng1": ("Uphill1Event", 14800, 900), "e_keng3": ("Uphill3Event", 17500, 420),
           "e_keng2": ("Uphill2Event", 22600, 600)}

# Event clips and what the world and the puzzles look for:
# (piece, layer, name, class, x, y).
CLIPS = [
    (2, "back", "e_haibao", "PosterEvent", 4600 + 420, 1000 - 850),
    (2, "back", "e_mofa", "MagicHatPuzzle", 7000 + PUZZLE_LEFT, 1000 - STRIP),
    (3, "back", "e_car", "CarPuzzle", 12600 + PUZZLE_LEFT, 900 - STRIP),
    (4, "back", "e_ad", "LandSignpostPuzzle", 25900 + PUZZLE_LEFT, 120 - STRIP),
    (5, "back", "e_bear", "BearShapeEvent", 30400 - 40, 450 - 822),
    (5, "back", "e_door", "StoneDoorEvent", 34300, 450),
    (6, "back", "e_mushroom", "MushroomSlotEvent", 38000 - 120, 450 - 973),
    # The balloon's clip reaches high with its hidden balloon; its rabbit
    # waits left of it and below its ledge, so that the framing keeps the
    # boards on the screen.
    (7, "front", "e_qiqiu", "LandBalloonPuzzle", 43400 + BALLOON_LEFT, 300 - STRIP - BALLOON_LEDGE),
    # Its rabbit waits left of the tray of pieces, not on it.
    (8, "back", "e_wu", "LandStagePuzzle", 51000 + STAGE_LEFT, 1500 - STRIP),
]
for key, (cls, x, y) in UPHILLS.items():
    piece = 3 if key in ("e_keng1", "e_keng3") else 4
    CLIPS.append((piece, "back", key, cls, x, y - 900))

# ------------------------------------------------------------------ terrain

def ground_line():
    """The surface the rabbit walks, from far left to far right."""
    pts = [(-400, 1000)] + [(x, y) for _, _, x, y in ROUTE] + [(58000, 1500)]
    return pts


GROUND = ground_line()


def ground_y(x):
    return floor_y(GROUND, x)


SKY = [(TOP, "#5fb4ee"), (-1200, "#86c9f4"), (0, "#b6e2fb"), (800, "#e3f5ff")]
MEADOW = "#8fd16a"
MEADOW_EDGE = "#5d9e3b"
ROAD = "#e8cf9a"
ROAD_EDGE = "#c49a5a"
SOIL = [(0, "#8fcf62"), (600, "#7dbb52"), (1400, "#6aa446"), (3000, "#5b8f3c")]
BAND = 200
SEAM = 8


def smooth_ground(x, reach=1500):
    return sum(ground_y(x + d) for d in range(-reach, reach + 1, 250)) / len(range(-reach, reach + 1, 250))


def hills(height, amplitude, span, seed):
    """The wavy top line of rolling hills behind the road, rising with it."""
    r = random.Random(seed)
    waves = [(r.uniform(500, 1100), r.uniform(0, 6.3)) for _ in range(3)]

    def top(x):
        return smooth_ground(x) - height - amplitude * sum(math.sin(x / w + p) for w, p in waves) / 3

    return [(x, top(x)) for x in range(span[0] - 200, span[1] + 300, 150)]


def sky(rect_):
    x0, y0, x1, y1 = rect_
    items = []
    y = math.floor(y0 / BAND) * BAND
    while y < min(y1, 1400):
        a, b = max(y, y0), min(y + BAND + SEAM, y1)
        items.append(rect(x0, a, x1 - x0, b - a, ramp(SKY, (a + b) / 2)))
        y += BAND
    return items


def clouds(rect_, rng):
    x0, y0, x1, y1 = rect_
    items = []
    x = x0 + rng.uniform(100, 600)
    while x < x1 - 300:
        cy = rng.uniform(-2800, -1300)
        s = rng.uniform(0.8, 1.4)
        puff = [(0, 0, 170), (-150, 30, 120), (150, 30, 130), (60, -70, 120), (-70, -50, 110)]
        for dx, dy, r in puff:
            cx = x + dx * s
            if x0 + r * s < cx < x1 - r * s:
                items.append(circle(cx, cy + dy * s, r * s, "#ffffff", alpha=0.9))
        x += rng.uniform(900, 1700)
    return items


def band_polys(surface, depth_top, depth_bottom):
    top = [(x, y + depth_top) for x, y in surface]
    bottom = [(x, y + depth_bottom) for x, y in reversed(surface)]
    return top + bottom


def terrain(rect_):
    """Far hills, near hills, the meadow under the road, the road's edge."""
    x0, y0, x1, y1 = rect_
    items = []
    surface = [p for p in sampled(GROUND, 120) if x0 - 400 <= p[0] <= x1 + 400]
    for shade, height, amp, seed in (("#b7dcc0", 520, 260, 3), ("#9ccf8e", 300, 170, 7)):
        pts = hills(height, amp, (int(x0), int(x1)), seed)
        poly = clip_polygon(pts + [(pts[-1][0], BOTTOM), (pts[0][0], BOTTOM)], rect_)
        if len(poly) >= 3:
            items.append(polygon(poly, shade))
    # The meadow, in bands that darken with depth below the road.
    for d0, d1 in ((0, 60), (60, 500), (500, 1400), (1400, 4000)):
        poly = clip_polygon(band_polys(surface, d0, d1 + SEAM), rect_)
        if len(poly) >= 3:
            colour = MEADOW if d0 == 0 else ramp(SOIL, d1)
            items.append(polygon(poly, colour))
    # The road: a sandy path along the top of the meadow.
    path = clip_polygon(band_polys(surface, 4, 46), rect_)
    if len(path) >= 3:
        items.append(polygon(path, ROAD))
    # Kept off the rectangle's edges, so the stroke leaves the bounds alone.
    edge = [p for p in surface if x0 + 6 <= p[0] <= x1 - 6]
    if len(edge) > 1:
        items.append(line(edge, MEADOW_EDGE, 8))
    return items


def meadow_dots(rect_, rng):
    """Flowers and tufts sprinkled on the meadow below the road."""
    x0, _, x1, y1 = rect_
    items = []
    x = x0 + 60
    while x < x1 - 60:
        y = ground_y(x) + rng.uniform(90, 420)
        if y > y1 - 60:
            # Kept inside the background, whose bounds stop the camera.
            x += 150
            continue
        kind = rng.random()
        if kind < 0.45:
            colour = rng.choice(["#ffffff", "#ffeb3b", "#f48fb1", "#ce93d8"])
            for k in range(5):
                a = k * 2 * math.pi / 5
                items.append(circle(x + 14 * math.cos(a), y + 14 * math.sin(a), 10, colour))
            items.append(circle(x, y, 8, "#ffb300"))
        else:
            items.append(polygon([(x - 24, y), (x - 10, y - 40), (x, y), (x + 8, y - 48), (x + 20, y),
                                  (x + 30, y - 34), (x + 36, y)], "#6fb64a"))
        x += rng.uniform(120, 260)
    return items


def ledge(rect_):
    """The grassy knoll the balloon puzzle stands on, beside the road."""
    _, _, _, _, x, y = next(c for c in CLIPS if c[2] == "e_qiqiu")
    top = y + STRIP
    road = ground_y(x)
    knoll = [(x - 1060, road + 4), (x - 930, top + 40), (x - 860, top), (x + 860, top), (x + 930, top + 40),
             (x + 1060, road + 4), (x + 1060, road + 300), (x - 1060, road + 300)]
    poly = clip_polygon(knoll, rect_)
    return [polygon(poly, MEADOW, stroke(MEADOW_EDGE, 6))] if len(poly) >= 3 else []


def background_symbol(n):
    rect_ = bg_rect(n)
    rng = random.Random(100 + n)
    items = sky(rect_) + clouds(rect_, rng) + terrain(rect_) + ledge(rect_) + meadow_dots(rect_, rng)
    if n == 1:
        items.append(circle(1500, -1400, 190, "#ffe066", stroke("#ffb703", 10)))
    # Drawn relative to the place where the background sits in its piece.
    if n == 1:
        ox, oy = 0, 0
    else:
        ox, oy = ORIGINS[n][0] - OVERLAP, ORIGINS[n][1]
    return clip_symbol([drawn(local(items, ox, oy))], still=True)


# ------------------------------------------------------------------ scenery

def scenery_symbols():
    s = {}
    s["LandRoadPoint"] = clip_symbol([])
    s["LandLayer"] = clip_symbol([])
    trunk = [rect(-26, -260, 52, 262, "#8d6e63", stroke("#5d4037", 5), radius=10)]
    crown = [circle(0, -330, 150, "#4caf50", stroke("#2e7d32", 6)), circle(-110, -260, 100, "#5cbf60"),
             circle(110, -260, 100, "#5cbf60"), circle(-50, -420, 90, "#66c96a")]
    apples = [circle(-70, -300, 20, "#e53935"), circle(60, -360, 20, "#e53935"), circle(90, -250, 20, "#e53935")]
    s["LandTree"] = clip_symbol([drawn(trunk + crown + apples)])
    s["LandPine"] = clip_symbol([drawn([rect(-18, -120, 36, 122, "#795548"),
                                        polygon([(-150, -100), (0, -480), (150, -100)], "#2e8b57",
                                                stroke("#1b5e3a", 5)),
                                        polygon([(-120, -250), (0, -560), (120, -250)], "#38a169")])])
    s["LandBush"] = clip_symbol([drawn([ellipse(-150, -130, 180, 140, "#66bb6a", stroke("#388e3c", 5)),
                                        ellipse(-40, -170, 200, 175, "#72c476", stroke("#388e3c", 5)),
                                        ellipse(70, -120, 150, 125, "#66bb6a", stroke("#388e3c", 5))])])
    s["LandRock"] = clip_symbol([drawn([polygon([(-110, 0), (-80, -80), (-10, -110), (80, -70), (110, 0)],
                                                "#b0bec5", stroke("#607d8b", 5))])])
    s["LandFence"] = clip_symbol([drawn([rect(-260, -110, 520, 20, "#d7b27a", stroke("#8d6e3b", 3)),
                                         rect(-260, -60, 520, 20, "#d7b27a", stroke("#8d6e3b", 3))]
                                        + [rect(x - 14, -150, 28, 150, "#e0bf8a", stroke("#8d6e3b", 3))
                                           for x in (-240, -80, 80, 240)])])
    s["LandFlowers"] = clip_symbol([drawn([line([(x, 0), (x, -70)], "#4c9a2a", 6) for x in (-50, 0, 50)]
                                          + [circle(x, -80, 22, c, stroke("#ffffff", 3))
                                             for x, c in ((-50, "#f06292"), (0, "#ffd54f"), (50, "#ba68c8"))])])
    s["LandSignpost"] = clip_symbol([drawn([rect(-12, -220, 24, 222, "#8d6e63"),
                                            polygon([(-90, -220), (90, -220), (120, -185), (90, -150),
                                                     (-90, -150)], "#ffcc80", stroke("#8d6e3b", 4))])])
    # The tree that plays once the first event is over: it shakes its crown
    # and its apples bob; `mov` stands still until the world plays it.
    s["LandTreeCrown"] = clip_symbol([
        drawn(crown + apples, tween=True, keys=[{"frame": 6, "rotation": 6, "tween": True},
                                                 {"frame": 12, "rotation": -6, "tween": True},
                                                 {"frame": 18, "rotation": 4, "tween": True},
                                                 {"frame": 24, "rotation": 0}]),
        placed("LandBird", 0, -520, tween=True, keys=[{"frame": 12, "y": -600, "tween": True},
                                                       {"frame": 24, "y": -520}]),
    ], frames=24)
    s["LandBird"] = clip_symbol([drawn([line([(-40, 0), (-16, -18), (0, 0), (16, -18), (40, 0)],
                                                 "#37474f", 6)])])
    s["LandShakingTree"] = clip_symbol([drawn(trunk), placed("LandTreeCrown", name="mov")])
    return s


# Scenery: (piece, layer, symbol, x, scale). Its y follows from the ground.
SCENERY = [
    (2, "back", "LandPine", 3500, 1), (2, "back", "LandBush", 3850, 0.9), (2, "back", "LandFence", 4150, 1),
    (2, "back", "LandTree", 8600, 1.1), (2, "back", "LandRock", 9300, 1),
    (2, "back", "LandFlowers", 9700, 1.2), (2, "front", "LandShakingTree", 6300, 1),
    (3, "back", "LandBush", 11200, 1), (3, "back", "LandPine", 11700, 1.1), (3, "back", "LandSignpost", 14400, 1),
    (3, "back", "LandTree", 20200, 1), (3, "front", "LandFlowers", 11500, 1),
    (4, "back", "LandRock", 21000, 1), (4, "back", "LandPine", 21800, 1), (4, "back", "LandBush", 27800, 1),
    (4, "back", "LandTree", 28300, 1), (4, "front", "LandFlowers", 24700, 1),
    (5, "back", "LandPine", 29300, 1), (5, "back", "LandTree", 32500, 1.1), (5, "back", "LandFence", 32900, 1),
    (5, "front", "LandFlowers", 32200, 1),
    (6, "back", "LandBush", 35500, 1), (6, "back", "LandPine", 36500, 1), (6, "back", "LandTree", 40200, 1),
    (6, "back", "LandRock", 40700, 1), (6, "front", "LandFlowers", 36900, 1),
    (7, "back", "LandTree", 41800, 1), (7, "back", "LandPine", 42300, 1.1), (7, "back", "LandBush", 46300, 1),
    (8, "back", "LandFence", 47300, 1), (8, "back", "LandTree", 49200, 1.1), (8, "back", "LandPine", 53500, 1),
    (8, "back", "LandBush", 54300, 1), (8, "front", "LandFlowers", 49800, 1),
]


def slope(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def road_rotations():
    rot = {}
    for i, (_, name, x, y) in enumerate(ROUTE):
        rot[name] = round(slope(ROUTE[i - 1][2:], (x, y)), 2) if i > 0 else 0
    return rot


# ---------------------------------------------------------------- end picture

END_BUTTONS = ["PieceRedCircle", "PieceOrangeOval", "PieceYellowStar", "PieceGreenTriangle", "PieceBlueSquare",
               "PiecePurpleHeart", "PiecePinkPentagon", "PieceBrownTrapezoid"]


def end_picture_symbols():
    s = {}
    back = [rect(-1200, -900, 2400, 1200, "#9fd8fb"), rect(-1200, 300, 2400, 600, MEADOW)]
    back += [ellipse(-1300, 120, 1300, 500, "#8cc79a"), ellipse(100, 80, 1400, 560, "#a9d7b4")]
    back.append(rect(-1200, 300, 2400, 600, MEADOW))
    s["LandEndBackdrop"] = clip_symbol([drawn(back)], still=True)
    s["LandExitButton"] = clip_symbol([drawn([
        circle(0, 0, 70, "#ffffff", stroke("#5d9e3b", 8)),
        polygon([(-30, 0), (10, -36), (10, -14), (36, -14), (36, 14), (10, 14), (10, 36)], "#5d9e3b"),
    ])])
    s["LandEndCheer"] = clip_symbol([
        placed("LandFlowers", 0, 40, tween=True, keys=[{"frame": 24, "scale": 1.3, "tween": True},
                                                       {"frame": 48, "scale": 1}]),
        placed("LandBird", -40, -120, tween=True, keys=[{"frame": 48, "x": 200, "y": -300}]),
    ], frames=48)
    panel = [rect(-560, -330, 1120, 660, "#fff8e1", stroke("#c49a5a", 14), radius=60),
             rect(-520, -290, 1040, 580, "#fffdf5", None, radius=44)]
    kids = [drawn(panel), placed("LandExitButton", 600, -380, name="btc"), placed("LandEndCheer", -720, 300,
                                                                                    name="mm")]
    for i, symbol in enumerate(END_BUTTONS):
        row, col = divmod(i, 4)
        kids.append(placed(symbol, (col - 1.5) * 250, (row - 0.5) * 260, name="bt%d" % (i + 1)))
    kids.append(placed("LandTree", 820, 330, scale=0.8))
    s["LandEndContent"] = clip_symbol(kids)
    s["LandEndPicture"] = clip_symbol([placed("LandEndBackdrop", name="bg"), placed("LandEndContent", name="con")])
    return s


# ---------------------------------------------------------------- the pieces

def piece_local(n, x, y):
    ox, oy = ORIGINS[n]
    return x - ox, y - oy


def piece_symbols():
    s = {}
    rot = road_rotations()
    for n in range(2, 9):
        road = [placed("LandRoadPoint", *piece_local(n, x, y), name=name, rotation=rot[name] or None)
                for p, name, x, y in ROUTE if p == n]
        layers = {"back": [], "front": []}
        for p, layer, symbol, x, scale in SCENERY:
            if p == n:
                layers[layer].append(placed(symbol, *piece_local(n, x, ground_y(x) + 6), scale=scale if scale != 1 else None,
                                            name="treeMc" if symbol == "LandShakingTree" else None,
                                            mouseEnabled=False))
        for p, layer, name, cls, x, y in CLIPS:
            if p == n:
                layers[layer].append(placed(cls, *piece_local(n, x, y), name=name))
        s["SCENE%d_bg" % n] = background_symbol(n)
        s["SCENE%d_road" % n] = clip_symbol(road)
        s["SCENE%d_back" % n] = clip_symbol(layers["back"])
        s["SCENE%d_front" % n] = clip_symbol(layers["front"])
        s["SCENE%d" % n] = clip_symbol([
            placed("SCENE%d_bg" % n, name="bg"),
            placed("SCENE%d_road" % n, name="roadLayer"),
            placed("SCENE%d_back" % n, name="backLayer"),
            placed("SCENE%d_front" % n, name="frontLayer"),
        ])
    return s


def world_symbols():
    rot = road_rotations()
    road = [placed("LandRoadPoint", x, y, name=name, rotation=rot[name] or None)
            for p, name, x, y in ROUTE if p == 1]
    start = ROUTE[0]
    return {
        # The y of pieces "SCENE2".."SCENE8", which the world reads.
        "LandWorld": clip_symbol([
            placed("LandScene", name="scene"),
            placed("LandEndPicture", 960, 540, name="picMc", visible=False),
        ], tables={"sceneYs": [[y] for y in SCENE_YS]}),
        "LandScene": clip_symbol([
            placed("LandWorldBackgrounds", name="bgLayer"),
            placed("LandWorldRoad", name="roadLayer"),
            placed("LandLayer", name="backLayer"),
            placed("LandRabbit", start[2] + 300, start[3], name="rabbit"),
            placed("LandLayer", name="frontLayer"),
        ]),
        "LandWorldBackgrounds": clip_symbol([placed("SCENE1_bg", name="bg")]),
        "LandWorldRoad": clip_symbol(road),
        "SCENE1_bg": background_symbol(1),
    }


def main():
    world = world_symbols()
    pieces = piece_symbols()
    bgs = {k: v for k, v in list(world.items()) + list(pieces.items()) if k.endswith("_bg")}
    rest = {k: v for k, v in list(world.items()) + list(pieces.items()) if not k.endswith("_bg")}
    write_symbols(library_path("land_world.json"), rest)
    write_symbols(library_path("land_world_bg.json"), bgs)
    art = scenery_symbols()
    art.update(end_picture_symbols())
    write_symbols(library_path("land_world_art.json"), art)


if __name__ == "__main__":
    main()
