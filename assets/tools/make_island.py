#!/usr/bin/env python3
"""Writes the dinosaur island's world assets.

Outputs, in assets/library/:
  island_world.json      the world clip with its scene, finale and end picture,
                         and the thirteen scene pieces "QSCENE1".."QSCENE13"
                         with their road points, event clips and scenery
  island_world_bg.json   the pieces' backgrounds: sky, sea, beach, jungle,
                         cliffs and the volcano's slope
  island_world_art.json  the scenery and end-picture drawings

The world is laid out here in scene coordinates; each piece's children are
written relative to the piece's place in the world's table (PIECES, which must
match islandPieces() in src/game/clips/worlds/dino_island_world.cpp). The
event clips are placed by class name only: their symbols belong to their
puzzles. Each clip stands with its registration point where the middle of
its board should appear, to the right of its road point and above it.

The road climbs from the beach to the top of the volcano. Where a reaction
puts the rabbit on the next road point at once (the dinosaur's throw, the
fountain, the second egg, the fall), that point is where the animation leaves
the rabbit, and another point follows it. Piece 2 has no road of its own: the
flying ship carries the rabbit over it under a fade.

Run from anywhere: python3 assets/tools/make_island.py
"""

import math
import random

from drawing import circle, drawn, ellipse, line, placed, polygon, rect, stroke
from library_json import library_path, write_symbols
from make_ocean import ramp
from road_world import (Piece, at, background, check_covered, clip_polygon, clip_polyline, clip_symbol, floor_y,
                        piece_symbols, polygon_area, road_rotations, sampled, scene_symbol, world_symbol)

INK = "#3d3552"

# Where each piece lies in the scene (the world's table).
PIECES = [
    (-11.5, -5.4), (1917.55, -5.4), (3845.55, -5.45), (6650.95, -5.45), (8544.2, -861), (12418.4, -137.6),
    (16278.35, -1544), (18190.1, -1539), (22018.55, -2302), (25888.5, -2305), (31645.5, -3431),
    (35506.95, -3426), (41268.15, -3426),
]

# The ground under the rabbit's feet, left to right: the beach, the jungle, the
# cliff the dinosaur throws the rabbit onto, the high meadow above the
# fountain, and the volcano's slope up to its rim.
GROUND = [
    (-600, 800), (6400, 800), (7700, 790), (9000, 770), (9330, 770), (9420, 470), (9520, 450), (15480, 450),
    (15560, -880), (15660, -900), (21000, -900), (31000, -2600), (50000, -2600),
]

# The road in route order: (piece, name, x). Event points are "r_" + the
# suffix of their clip's name; every point stands on the ground.
ROUTE = [
    (1, "r_start", 300), (1, "r_a1", 800), (1, "r_flyship", 1300),
    (3, "r_land", 4500), (3, "r_longgu", 5100), (3, "r_c1", 5700),
    (4, "r_d1", 6400), (4, "r_walk1", 7000), (4, "r_d2", 7700), (4, "r_walk2", 8200), (4, "r_cao", 8800),
    (5, "r_e1", 9900), (5, "r_e2", 10700), (5, "r_e3", 11600),
    (6, "r_f1", 12300), (6, "r_rock", 13100), (6, "r_f2", 14000), (6, "r_penquan", 14800),
    (7, "r_egg", 16500), (7, "r_g1", 17400),
    (8, "r_h1", 18400), (8, "r_cake", 19300), (8, "r_h2", 20400), (8, "r_h3", 21400),
    (9, "r_i1", 22400), (9, "r_huoshan", 23600), (9, "r_i2", 24800),
    (10, "r_j1", 26200), (10, "r_luo", 27400), (10, "r_j2", 28600), (10, "r_j3", 29800), (10, "r_j4", 30700),
    (11, "r_papa", 32400), (11, "r_k1", 33400), (11, "r_bihua", 34400), (11, "r_k2", 35300),
    # The widest view for the last stretch up to the steps.
    (12, "r_l1", 35900), (12, "r_muma1", 36500), (12, "r_qian_before", 37800), (12, "r_l2", 39000),
    (12, "r_l3", 40300),
    (13, "r_m1", 41600), (13, "r_jump", 42500), (13, "r_m2", 43600),
]

MAX_TILT = 12

# Event clips: (piece, layer, name, class, dx, dy) with the offset from the
# clip's road point.
CLIPS = [
    (1, "back", "e_flyship", "IslandPuzzleB", 900, -420),
    (4, "back", "e_cao", "DinoThrowPuzzle", 900, -420),
    (6, "back", "e_rock", "StatuePuzzle", 900, -420),
    (6, "back", "e_penquan", "FountainPuzzle", 900, -420),
    (7, "back", "e_egg", "EggPuzzleA", 900, -420),
    (8, "back", "e_cake", "EggPuzzleB", 900, -420),
    (9, "back", "e_huoshan", "IslandPuzzleA", 900, -420),
    (10, "back", "e_luo", "LuoEvent", 500, -200),
    (11, "back", "e_papa", "TimeShipPuzzle", 900, -420),
    (11, "back", "e_bihua", "MuralPuzzle", 900, -420),
    (13, "back", "e_jump", "StepsPuzzle", 900, -420),
]

# The volcano behind the slope: its foot, its rim and how wide it is there.
VOLCANO = {"x": 38500, "foot": -500, "rim": -4300, "base": 30000, "top": 2600}

# Background rectangles (scene coordinates). The beach's bottom lies 350 units
# below the sand, so that the world's start, which puts the backgrounds'
# bottom edge at the stage's bottom, shows the rabbit on the sand; the later
# ones leave room above for the widest view (zoom 0.5) and below for the
# camera's margin.
BACKGROUNDS = {
    1: (-600, -2200, 2100, 1150),
    2: (1900, -2200, 4000, 1150),
    3: (3800, -2200, 6600, 1150),
    4: (5600, -2400, 9300, 2200),
    5: (8500, -2800, 12600, 1800),
    6: (12300, -2800, 16400, 1800),
    7: (15300, -3600, 18400, 1200),
    8: (18100, -3600, 22200, 1200),
    9: (21900, -4400, 26100, 800),
    10: (25800, -5200, 31900, 300),
    11: (31500, -5400, 35700, -700),
    12: (35400, -5400, 41500, -700),
    13: (41200, -6400, 50000, -700),
}

SLAB = 1600
SEAM = 8
BAND = 160

SKY = [(-5400, "#3f9fe0"), (-1500, "#6cc0ee"), (430, "#cdeefa")]
SEA = [(430, "#3fa7d6"), (800, "#2b86c0")]
SAND = [(800, "#f2d891"), (1200, "#e3c276")]
EARTH = [(-2600, "#8d6a4f"), (0, "#7a5a43"), (2200, "#5e4433")]
GRASS = "#6dbb4a"
GRASS_DARK = "#4e9a35"
ROCK = "#9b8a7a"
ROCK_DARK = "#756555"
LAVA = "#ff6a2a"


def ground_y(x):
    return floor_y(GROUND, x)


def point_xy(x):
    return x, ground_y(x) - 2


def is_event_point(name):
    return any(c[2] == "e_" + name[2:] for c in CLIPS)


def route():
    """The road as the builder takes it: (piece, name, x, y)."""
    return [(p, name) + point_xy(x) for p, name, x in ROUTE]


def rotations():
    # Upright at events, and where the rabbit lands on top of a cliff: the
    # jumps up the cliffs are not walked.
    upright = {name for _, name, _ in ROUTE if is_event_point(name)} | {"r_e1"}
    return road_rotations(route(), upright, MAX_TILT)


# ------------------------------------------------------------------ scenery

def fern(scale=1.0, colour="#3f9e3a", dark="#2c7229"):
    out = []
    for ang, length in ((-70, 260), (-45, 300), (-20, 320), (20, 320), (45, 300), (70, 260), (0, 340)):
        a = math.radians(ang - 90)
        tip = (length * math.cos(a) * scale, length * math.sin(a) * scale)
        mid = (tip[0] * 0.5, tip[1] * 0.5 - 30 * scale)
        out.append(line([(0, 0), mid, tip], dark, 8 * scale))
        for k in range(1, 7):
            t = k / 7
            px, py = tip[0] * t, tip[1] * t - 30 * scale * math.sin(math.pi * t)
            leaf = 60 * scale * (1 - t * 0.6)
            nx, ny = -math.sin(a), math.cos(a)
            for side in (-1, 1):
                out.append(polygon([(px, py), (px + side * nx * leaf + tip[0] * 0.05, py + side * ny * leaf - 10),
                                    (px + tip[0] * 0.08, py + tip[1] * 0.08)], colour))
    return out


def palm(height=620):
    trunk = []
    for i in range(8):
        y0, y1 = -i * height / 8, -(i + 1) * height / 8
        sway = 20 * math.sin(i / 3)
        trunk.append(polygon([(-22 + sway, y0), (22 + sway, y0), (18 + sway, y1 - 6), (-18 + sway, y1 - 6)],
                             "#a9793f" if i % 2 else "#946a36", stroke("#6b4a24", 3)))
    top = (20 * math.sin(8 / 3), -height)
    leaves = []
    for side in (-1, 1):
        for lift, length in ((0.5, 300), (0.1, 320), (-0.35, 280)):
            tip = (top[0] + side * length, top[1] - lift * 200 + 120)
            mid = (top[0] + side * length * 0.5, top[1] - lift * 120 - 40)
            leaves.append(polygon([top, (mid[0], mid[1] - 28), tip, (mid[0], mid[1] + 22)], "#48a83e",
                                  stroke("#2f7a2a", 3)))
    nuts = [circle(top[0] - 18, top[1] + 22, 18, "#7a4e22"), circle(top[0] + 16, top[1] + 26, 18, "#7a4e22")]
    return trunk + leaves + nuts


def long_neck(body="#8bc34a", belly="#c5e1a5", spots="#689f38"):
    """A long-necked dinosaur standing on the ground, facing right."""
    return [
        polygon([(-420, -230), (-620, -180), (-700, -120), (-560, -170), (-400, -160)], body, stroke(INK, 4)),
        rect(-300, -170, 70, 170, body, stroke(INK, 4), radius=20),
        rect(120, -170, 70, 170, body, stroke(INK, 4), radius=20),
        ellipse(-440, -400, 700, 300, body, stroke(INK, 4)),
        ellipse(-300, -250, 420, 120, belly),
        rect(-190, -170, 60, 160, body, stroke(INK, 4), radius=20),
        rect(20, -170, 60, 160, body, stroke(INK, 4), radius=20),
        polygon([(140, -330), (260, -640), (300, -800), (370, -800), (330, -620), (240, -290)], body,
                stroke(INK, 4)),
        ellipse(270, -860, 190, 100, body, stroke(INK, 4)),
        circle(400, -830, 12, "#ffffff"), circle(404, -830, 6, INK),
        line([(420, -790), (450, -795)], INK, 4),
    ] + [circle(x, y, 26, spots) for x, y in [(-200, -330), (-60, -350), (60, -320), (-120, -280)]]


def rex(body="#ef8a3b", belly="#ffd39b"):
    """A small friendly two-legged dinosaur facing left."""
    return [
        polygon([(120, -170), (330, -150), (420, -90), (300, -120), (120, -120)], body, stroke(INK, 4)),
        rect(-10, -120, 50, 120, body, stroke(INK, 4), radius=14),
        rect(70, -120, 50, 120, body, stroke(INK, 4), radius=14),
        ellipse(-80, -300, 260, 210, body, stroke(INK, 4)),
        ellipse(-40, -250, 150, 130, belly),
        ellipse(-200, -420, 220, 150, body, stroke(INK, 4)),
        line([(-190, -330), (-90, -320)], INK, 4),
        circle(-110, -380, 14, "#ffffff"), circle(-114, -380, 7, INK),
        line([(-40, -240), (-80, -215)], body, 16),
    ]


def stego(body="#b38bd6", plates="#f0a85a"):
    out = []
    for i, (x, h) in enumerate([(-220, 90), (-140, 130), (-50, 150), (40, 140), (120, 110), (190, 70)]):
        out.append(polygon([(x - 40, -240 + i % 2 * 6), (x, -240 - h), (x + 40, -240 + i % 2 * 6)], plates,
                           stroke(INK, 3)))
    out += [
        polygon([(200, -160), (420, -120), (470, -60), (360, -100), (200, -110)], body, stroke(INK, 4)),
        rect(-220, -130, 60, 130, body, stroke(INK, 4), radius=16),
        rect(150, -130, 60, 130, body, stroke(INK, 4), radius=16),
        ellipse(-280, -270, 560, 200, body, stroke(INK, 4)),
        ellipse(-400, -210, 170, 110, body, stroke(INK, 4)),
        circle(-360, -180, 11, "#ffffff"), circle(-364, -180, 5, INK),
        rect(-120, -130, 60, 120, body, stroke(INK, 4), radius=16),
        rect(60, -130, 60, 120, body, stroke(INK, 4), radius=16),
    ]
    return out


def egg_nest():
    out = [ellipse(-180, -70, 360, 100, "#b88a52", stroke("#7c5a30", 4))]
    for x, c in ((-90, "#fff3d6"), (0, "#e9f7ff"), (90, "#fff3d6")):
        out.append(ellipse(x - 55, -190, 110, 150, c, stroke(INK, 3)))
        out += [circle(x - 20, -140, 10, "#8bc34a"), circle(x + 18, -110, 8, "#8bc34a"),
                circle(x + 8, -160, 7, "#f48fb1")]
    out.append(line([(-170, -40), (-100, -20), (0, -30), (100, -18), (170, -40)], "#7c5a30", 6))
    return out


def boulder(w=260, h=170, c=ROCK):
    return [polygon([(-w / 2, 0), (-w * 0.42, -h * 0.6), (-w * 0.15, -h), (w * 0.25, -h * 0.9), (w / 2, -h * 0.4),
                     (w * 0.5, 0)], c, stroke(ROCK_DARK, 4)),
            polygon([(-w * 0.2, -h * 0.8), (w * 0.05, -h * 0.92), (0, -h * 0.7)], "#c2b4a6")]


def bones():
    return [line([(-160, -20), (160, -40)], "#f5efe0", 26),
            circle(-170, -30, 22, "#f5efe0"), circle(-160, -6, 20, "#f5efe0"),
            circle(170, -52, 22, "#f5efe0"), circle(164, -26, 20, "#f5efe0"),
            ellipse(-60, -90, 120, 70, "#f5efe0", stroke("#cfc6b0", 3)),
            circle(-20, -60, 9, INK), circle(24, -60, 9, INK)]


def cloud():
    return [ellipse(-200, -60, 260, 120, "#ffffff"), ellipse(-60, -110, 260, 160, "#ffffff"),
            ellipse(80, -60, 220, 110, "#ffffff")]


def ptero_art():
    return [
        polygon([(0, 0), (-160, -70), (-230, -10), (-90, 10)], "#c77dff", stroke(INK, 3)),
        polygon([(0, 0), (160, -70), (230, -10), (90, 10)], "#c77dff", stroke(INK, 3)),
        ellipse(-40, -20, 80, 44, "#b15cf0", stroke(INK, 3)),
        polygon([(30, -10), (110, 0), (30, 10)], "#ffb74d", stroke(INK, 2)),
        circle(20, -6, 5, INK),
    ]


def scenery_symbols():
    s = {}
    s["IslandRoadPoint"] = clip_symbol([drawn([circle(0, 0, 4, "#ffffff", alpha=0)])])
    s["IslandLayer"] = clip_symbol([])
    s["IslandFernBush"] = clip_symbol([drawn(fern())])
    s["IslandFernSmall"] = clip_symbol([drawn(fern(0.6, "#5cb85c", "#3f8f3f"))])
    s["IslandPalmTree"] = clip_symbol([drawn(palm())])
    s["IslandLongNeck"] = clip_symbol([drawn(long_neck())])
    s["IslandLongNeckBlue"] = clip_symbol([drawn(long_neck("#64b5f6", "#bbdefb", "#1e88e5"))])
    s["IslandRex"] = clip_symbol([drawn(rex())])
    s["IslandStego"] = clip_symbol([drawn(stego())])
    s["IslandEggNest"] = clip_symbol([drawn(egg_nest())])
    s["IslandBoulder"] = clip_symbol([drawn(boulder())])
    s["IslandBones"] = clip_symbol([drawn(bones())])
    s["IslandCloud"] = clip_symbol([drawn(cloud())])
    s["IslandPteroArt"] = clip_symbol([drawn(ptero_art())])
    # A flying reptile that glides to and fro across the sky.
    s["IslandPtero"] = clip_symbol([
        placed("IslandPteroArt", -600, 0, frames=[1, 120], tween=True,
               keys=[{"frame": 60, "y": -80, "tween": True}, {"frame": 120, "x": 600, "y": 0}]),
        placed("IslandPteroArt", 600, 0, frames=[121, 240], scaleX=-1, tween=True,
               keys=[{"frame": 180, "y": 60, "tween": True}, {"frame": 240, "x": -600, "y": 0}]),
    ], frames=240)
    # Smoke puffs rising from the crater.
    puffs = []
    for k in range(3):
        puffs.append(placed("IslandCloud", 0, -k * 160, scale=0.6 + 0.2 * k, alpha=0.7, tween=True,
                            keys=[{"frame": 72, "y": -k * 160 - 240, "alpha": 0.2}]))
    s["IslandSmoke"] = clip_symbol(puffs, frames=72)
    s.update(end_picture_symbols())
    return s


# ----------------------------------------------------------- end picture

END_BUTTONS = ["PieceRedCircle", "PieceOrangeOval", "PieceYellowStar", "PieceGreenTriangle", "PieceBlueSquare",
               "PiecePurpleHeart", "PiecePinkPentagon", "PieceBrownTrapezoid", "PieceRedDiamond",
               "PieceOrangeRectangle"]


def end_picture_symbols():
    s = {}
    back = []
    for i in range(8):
        back.append(rect(-1200, -900 + i * 170, 2400, 172, ramp(SKY, -3000 + i * 420)))
    back.append(rect(-1200, 460, 2400, 240, "#3fa7d6"))
    back.append(polygon([(-600, 470), (-180, -80), (180, -80), (600, 470)], "#8d6a4f", stroke(INK, 5)))
    back.append(polygon([(-180, -80), (-100, 40), (0, -20), (100, 50), (180, -80)], LAVA))
    back.append(polygon([(-1200, 640), (-500, 600), (0, 660), (600, 610), (1200, 650), (1200, 900), (-1200, 900)],
                        "#f2d891"))
    s["IslandEndBackdrop"] = clip_symbol([drawn(back)], still=True)
    s["IslandExitButton"] = clip_symbol([drawn([
        circle(0, 0, 70, "#ffffff", stroke("#e07a2e", 8)),
        polygon([(-30, 0), (10, -36), (10, -14), (36, -14), (36, 14), (10, 14), (10, 36)], "#e07a2e"),
    ])])
    s["IslandEndCheerArt"] = clip_symbol([drawn(egg_nest())])
    s["IslandEndCheer"] = clip_symbol([
        placed("IslandEndCheerArt", 0, 40, tween=True, keys=[{"frame": 12, "y": 0, "tween": True},
                                                             {"frame": 24, "y": 40, "tween": True},
                                                             {"frame": 36, "y": 10, "tween": True},
                                                             {"frame": 48, "y": 40}]),
    ], frames=48)
    panel = [
        rect(-700, -400, 1400, 820, "#fff4d6", stroke("#7cb342", 14), radius=60),
        rect(-660, -360, 1320, 740, "#fffaf0", None, radius=44),
    ]
    for x in (-660, 660):
        for y in (-360, 380):
            panel.append(circle(x, y, 34, "#aed581", stroke("#558b2f", 4)))
    kids = [drawn(panel)]
    kids.append(placed("IslandExitButton", 740, -430, name="btc"))
    kids.append(placed("IslandEndCheer", -860, 330, name="mm", scale=0.8))
    for i, symbol in enumerate(END_BUTTONS):
        row, col = divmod(i, 5)
        kids.append(placed(symbol, (col - 2) * 260, row * 300 - 150, name="bt%d" % (i + 1)))
    s["IslandEndContent"] = clip_symbol(kids)
    s["IslandEndPicture"] = clip_symbol([placed("IslandEndBackdrop", name="bg"), placed("IslandEndContent", name="con")])
    return s


# ------------------------------------------------------------- backgrounds

def volcano_outline():
    v = VOLCANO
    half_base, half_top = v["base"] / 2, v["top"] / 2
    left = [(v["x"] - half_base + (half_base - half_top) * t, v["foot"] + (v["rim"] - v["foot"]) * t ** 0.8)
            for t in [i / 10 for i in range(11)]]
    right = [(2 * v["x"] - x, y) for x, y in left[::-1]]
    return left + right


def sky(rect_):
    x0, y0, x1, y1 = rect_
    items = []
    y = math.floor(y0 / BAND) * BAND
    while y < y1:
        a, b = max(y, y0), min(y + BAND + SEAM, y1)
        items.append(rect(x0, a, x1 - x0, b - a, ramp(SKY, (a + b) / 2)))
        y += BAND
    return items


def clipped(poly, rect_, colour, line=None):
    part = clip_polygon(poly, rect_)
    if len(part) >= 3 and polygon_area(part) > 1:
        return [polygon(part, colour, line)]
    return []


def sea(rect_):
    """The sea behind the beach, from the horizon down to the sand."""
    x0, y0, x1, y1 = rect_
    items = []
    if x0 > 7000:
        return items
    items += clipped([(-2000, 430), (7600, 430), (7600, 820), (-2000, 820)], rect_, SEA[0][1])
    for k in range(3):
        wy = 500 + k * 90
        waves = [(x, wy + 8 * math.sin(x / 70 + k)) for x in range(int(x0), int(min(x1, 7000)) + 40, 40)]
        for run in clip_polyline(waves, rect_):
            items.append(line(run, "#d8f1ff", 5, alpha=0.6))
    return items


def far_island(rect_):
    """The volcano seen across the sea from the beach."""
    if rect_[0] > 7000:
        return []
    cone = [(1200, 440), (2300, -20), (2700, -20), (3900, 440)]
    items = clipped(cone, rect_, "#9aa7b8")
    items += clipped([(2300, -20), (2420, 40), (2500, 0), (2600, 50), (2700, -20)], rect_, "#ff8a50")
    for k, (dx, dy, r) in enumerate([(0, -120, 90), (80, -260, 120), (-40, -420, 150)]):
        items += clipped([(2500 + dx + r * math.cos(a), dy + r * 0.7 * math.sin(a))
                          for a in [i * math.pi / 8 for i in range(16)]], rect_, "#e8eef2")
    return items


def volcano(rect_):
    items = far_island(rect_)
    items += clipped(volcano_outline(), rect_, "#b9a89c")
    v = VOLCANO
    crater = [(v["x"] - 750, v["rim"]), (v["x"] - 300, v["rim"] + 160), (v["x"] + 300, v["rim"] + 160),
              (v["x"] + 750, v["rim"])]
    items += clipped(crater, rect_, LAVA)
    for dx, length in ((-500, 900), (-120, 1300), (350, 1000)):
        flow = [(v["x"] + dx - 60, v["rim"] + 40), (v["x"] + dx + 60, v["rim"] + 40),
                (v["x"] + dx * 1.3 + 40, v["rim"] + length), (v["x"] + dx * 1.3 - 40, v["rim"] + length)]
        items += clipped(flow, rect_, "#ff8f3a")
    return items


def hills(rect_):
    """Far green hills behind the jungle, a shade paler than the grass."""
    rng = random.Random(7)
    out = []
    x = 5400
    while x < 29000:
        w, h = rng.uniform(1800, 3000), rng.uniform(500, 900)
        base = ground_y(x) + 120
        shape = [(x - w / 2 + w * i / 14, base - h * math.sin(math.pi * i / 14) ** 0.8) for i in range(15)]
        out += clipped(shape, rect_, "#9ccc65")
        x += rng.uniform(1600, 2600)
    return out


def ground_polygon():
    pts = sampled(GROUND, 200)
    return pts + [(GROUND[-1][0], 4000), (GROUND[0][0], 4000)]


def terrain(rect_):
    x0, y0, x1, y1 = rect_
    items = []
    ground = ground_polygon()
    # Earth in depth bands, then the surface: sand on the beach, grass beyond.
    y = math.floor(y0 / (2 * BAND)) * 2 * BAND
    while y < y1:
        band = (x0, max(y, y0), x1, min(y + 2 * BAND + SEAM, y1))
        items += clipped(ground, band, ramp(EARTH, (band[1] + band[3]) / 2))
        y += 2 * BAND
    beach = [(-2000, 800), (6300, 800), (6300, 1300), (-2000, 1300)]
    items += clipped([p for p in beach], rect_, SAND[0][1])
    top = sampled(GROUND, 120)
    turf = [(x, yy - 4) for x, yy in top] + [(x, yy + 70) for x, yy in top[::-1]]
    grass = [p for p in turf]
    for part in clip_grass(grass, rect_):
        items.append(part)
    return items


def cliffs(rect_):
    """Bare rock where the ground rises straight up; drawn whole in each
    background, since a stroked face cut into slabs would show the cuts."""
    items = []
    for a, b in zip(GROUND, GROUND[1:]):
        if abs(b[1] - a[1]) > 3 * abs(b[0] - a[0]):
            face = [(a[0] - 40, a[1] + 80), (a[0] - 20, b[1]), (b[0] + 100, b[1]), (b[0] + 60, a[1] + 80)]
            items += clipped(face, rect_, ROCK, stroke(ROCK_DARK, 5))
            for k in range(1, 4):
                y = a[1] + (b[1] - a[1]) * k / 4
                items += [line([(a[0] - 10, y), (a[0] + 50, y - 30)], ROCK_DARK, 4)] if rect_[0] <= a[0] <= rect_[2] else []
    return items


def clip_grass(turf, rect_):
    out = []
    for part_rect in [(max(rect_[0], 6300), rect_[1], rect_[2], rect_[3])]:
        if part_rect[0] < part_rect[2]:
            out += clipped(turf, part_rect, GRASS)
    return out


def background_symbol(piece, on_bg=()):
    """One slab as wide as the background and one drawing for it all: the
    world walks every display object on every frame, so a background of one
    drawing is faster. The stroked edges are drawn whole, right after the
    fill they edge."""
    x0, y0, x1, y1 = BACKGROUNDS[piece]
    origin = PIECES[piece - 1]
    outline = volcano_outline()

    def art(cut, edge):
        edges = [line(run, "#8d7b6f", 6) for half in (outline[:11], outline[11:]) for run in clip_polyline(half, cut)]
        # One kind in a single slab: the whole background is one drawing.
        return [sky(cut) + volcano(cut) + edges + sea(cut) + hills(cut) + terrain(cut) + cliffs(cut)]

    living = [placed(sym, lx - origin[0], ly - origin[1], scale=scale if scale != 1 else None, mouseEnabled=False)
              for p, sym, lx, ly, scale in LIVING if p == piece]
    return background((x0, y0, x1, y1), origin, art, slab=x1 - x0, children=living + list(on_bg))


# Life of the sky: (piece, symbol, x, y, scale) in scene coordinates.
LIVING = [
    (1, "IslandCloud", 500, -600, 1), (1, "IslandPtero", 1200, -300, 0.8), (2, "IslandCloud", 3000, -900, 1.2),
    (3, "IslandPtero", 4800, -200, 0.9), (4, "IslandCloud", 7400, -700, 1), (5, "IslandPtero", 10500, -900, 1),
    (6, "IslandCloud", 13800, -1300, 1.2), (7, "IslandPtero", 17000, -1900, 0.9), (8, "IslandCloud", 20000, -2200, 1),
    (9, "IslandPtero", 24000, -2600, 1), (10, "IslandCloud", 28500, -3600, 1.1),
    (12, "IslandSmoke", VOLCANO["x"], VOLCANO["rim"] + 40, 2.5),
    (11, "IslandPtero", 33500, -3700, 1), (12, "IslandCloud", 38000, -4200, 1.3), (13, "IslandPtero", 43000, -3800, 1),
]


# Scenery of each piece: (layer, symbol, x, scale); it stands on the ground.
SCENERY = {
    1: [("back", "IslandPalmTree", -100, 1), ("back", "IslandFernSmall", 150, 1), ("back", "IslandBoulder", 1050, 0.8),
        ("front", "IslandFernSmall", 620, 0.9)],
    2: [("back", "IslandPalmTree", 2300, 1.1), ("back", "IslandLongNeck", 3100, 0.8), ("back", "IslandFernSmall", 3600, 1)],
    3: [("back", "IslandPalmTree", 4000, 0.9), ("back", "IslandEggNest", 4900, 0.8), ("back", "IslandBones", 5400, 1),
        ("front", "IslandFernSmall", 5900, 1)],
    4: [("back", "IslandFernBush", 6200, 1), ("back", "IslandStego", 6800, 0.8), ("back", "IslandFernBush", 7400, 1.1),
        ("back", "IslandPalmTree", 8000, 1), ("front", "IslandFernSmall", 7300, 1), ("front", "IslandFernBush", 9200, 0.7)],
    5: [("back", "IslandFernBush", 9700, 1), ("back", "IslandLongNeckBlue", 10400, 0.8), ("back", "IslandBoulder", 11200, 1),
        ("front", "IslandFernSmall", 11900, 1)],
    6: [("back", "IslandFernBush", 12100, 1), ("back", "IslandEggNest", 12700, 0.8), ("back", "IslandRex", 13700, 0.9),
        ("back", "IslandFernBush", 14400, 1.1), ("front", "IslandFernSmall", 15200, 1)],
    7: [("back", "IslandFernBush", 16100, 1), ("back", "IslandPalmTree", 17900, 1), ("front", "IslandFernSmall", 17000, 1)],
    8: [("back", "IslandLongNeck", 18700, 0.9), ("back", "IslandFernBush", 19900, 1), ("back", "IslandEggNest", 21000, 0.8),
        ("front", "IslandFernSmall", 20800, 1)],
    9: [("back", "IslandBoulder", 22200, 1), ("back", "IslandStego", 23000, 0.8), ("back", "IslandFernBush", 25300, 1),
        ("front", "IslandFernSmall", 24300, 1)],
    10: [("back", "IslandBones", 26000, 1), ("back", "IslandBoulder", 27000, 1.2), ("back", "IslandRex", 29200, 0.8),
         ("back", "IslandFernBush", 30300, 1), ("front", "IslandFernSmall", 28200, 0.9)],
    11: [("back", "IslandBoulder", 31900, 1), ("back", "IslandFernBush", 33000, 1), ("back", "IslandEggNest", 33900, 0.8),
         ("back", "IslandRex", 35000, 0.9), ("front", "IslandFernSmall", 34900, 1)],
    12: [("back", "IslandLongNeckBlue", 36800, 0.8), ("back", "IslandFernBush", 38000, 1), ("back", "IslandBones", 39500, 1),
         ("back", "IslandStego", 40000, 0.8), ("back", "IslandPalmTree", 40800, 1), ("front", "IslandFernSmall", 37700, 1)],
    13: [("back", "IslandFernBush", 41400, 1), ("back", "IslandEggNest", 43300, 0.8), ("back", "IslandLongNeck", 44600, 0.9),
         ("back", "IslandBoulder", 45400, 1), ("front", "IslandFernSmall", 41900, 1)],
}


def pieces():
    syms, bgs = {}, {}
    rot = rotations()
    for n in range(1, len(PIECES) + 1):
        ox, oy = PIECES[n - 1]
        road = [(pn, x, y, rot[pn]) for p, pn, x, y in route() if p == n]
        layers = {"back": [], "front": []}
        on_bg = []
        for layer, sym, x, scale in SCENERY.get(n, []):
            # Scenery lies behind the rabbit and below the piece's clips, so
            # that nothing of it is drawn over a board where the child
            # presses; the first pieces' is part of their backgrounds.
            keys = {"scale": scale if scale != 1 else None, "mouseEnabled": False}
            if n <= 3:
                on_bg.append(placed(sym, x - ox, ground_y(x) + 4 - oy, **keys))
            else:
                layers["back"].append(at(sym, x, ground_y(x) + 4, **keys))
        for p, layer, cname, cls, dx, dy in CLIPS:
            if p == n:
                px, py = point_xy(next(x for _, pn, x in ROUTE if pn == "r_" + cname[2:]))
                layers[layer].append(at(cls, px + dx, py + dy, name=cname))
        piece = Piece("QSCENE%d" % n, (ox, oy), road, layers["back"], layers["front"], background_symbol(n, on_bg))
        s, b = piece_symbols(piece, "IslandRoadPoint")
        syms.update(s)
        bgs.update(b)
    return syms, bgs


def world_symbols():
    start = point_xy(ROUTE[0][2])
    return {
        "DinoIslandWorld": world_symbol(PIECES, [
            placed("IslandScene", name="scene"),
            placed("IslandFinaleAnim", 960, 540, name="mv", visible=False),
            placed("IslandEndPicture", 960, 540, name="picMc", visible=False),
        ]),
        "IslandScene": scene_symbol("IslandLayer", "IslandRabbit", start),
    }


def finale_symbols():
    """The finale: at sunset the rabbit rides a dinosaur along the beach below the
    volcano, and stars rise; its cues are those of the island's finale member."""
    s = {}
    back = [rect(-1400, -900 + i * 150, 2800, 152, ramp([(0, "#ff8a65"), (1200, "#ffe0b2")], i * 150))
            for i in range(12)]
    back.append(circle(-420, 80, 220, "#fff176"))
    back.append(rect(-1400, 250, 2800, 400, "#3fa7d6"))
    back.append(polygon([(-200, 300), (300, -260), (700, -260), (1200, 300)], "#8d6a4f", stroke(INK, 6)))
    back.append(polygon([(300, -260), (440, -160), (520, -220), (600, -150), (700, -260)], LAVA))
    back.append(rect(-1400, 560, 2800, 400, "#f2d891"))
    s["IslandFinaleBack"] = clip_symbol([drawn(back)], still=True)
    frames = 291
    ride = [{"frame": frames, "x": 500}]
    s["IslandFinaleAnim"] = clip_symbol([
        placed("IslandFinaleBack"),
        placed("IslandPalmTree", -1000, 620, scale=1.2),
        placed("IslandLongNeck", -500, 700, tween=True, keys=ride, scale=0.8),
        placed("RabbitHappyFigure", -220, 110, tween=True, keys=[{"frame": frames, "x": 780}]),
        placed("IslandPtero", 0, -420, scale=0.8),
        placed("IslandFernSmall", 900, 720, scale=1.2),
    ], frames=frames)
    return s


def main():
    check_covered(route(), BACKGROUNDS.values())
    syms, bgs = pieces()
    world = world_symbols()
    world.update(syms)
    art = scenery_symbols()
    art.update(finale_symbols())
    write_symbols(library_path("island_world.json"), world)
    write_symbols(library_path("island_world_bg.json"), bgs)
    write_symbols(library_path("island_world_art.json"), art)


if __name__ == "__main__":
    main()
