#!/usr/bin/env python3
"""Writes the ocean world's assets.

Outputs, in assets/library/:
  ocean_world.json      the world clip, its scene and end picture, and the
                        nine scene pieces "GSCENE1".."GSCENE9" with their road
                        points, event clips and scenery
  ocean_world_bg.json   the pieces' backgrounds: water that darkens with depth,
                        sand, rock, and the fish and bubbles that live in them
  ocean_world_art.json  the scenery and end-picture drawings

The world is laid out here in scene coordinates and built by road_world;
each piece's children are written relative to the piece's place in the
world's table (PIECES), which the world clip carries for the game. The event clips
are placed by class name only: their own symbols belong to their puzzles.
Each event clip stands with its registration point where the middle of its
board should appear, to the right of its road point and above it.

The road runs left to right. Where a piece is added when an event ends, the
event's road point is followed by another point of an earlier piece, so the
road never ends under the rabbit's feet before the new piece is there.

Backgrounds overlap, and the earlier piece's background lies on top; each one
therefore draws the whole world's terrain clipped to its own rectangle, so
the overlaps match exactly.

Run from anywhere: python3 assets/tools/make_ocean.py [OUT_DIR]
"""

import math
import random

from drawing import circle, drawn, ellipse, hex_rgb, line, placed, polygon, ramp, rect, rgb_hex, star, stroke
from library_json import library_path, write_symbols
from road_world import (Piece, at, background, check_covered, clip_polygon, clip_polyline, clip_symbol, floor_y,
                        in_piece, inside, lerp, piece_symbols, polygon_area, road_rotations, sampled, scene_symbol,
                        world_symbol)

INK = "#3d3552"

# Where each piece lies in the scene (the world's table).
PIECES = [
    (0, 0), (5775.7, 1669), (5787.4, 4253), (7717.7, 4687.65), (11645.55, 2768),
    (14523.15, 2709), (20711.7, 4112.4), (24114.4, 9162.3), (29398.55, 7885.3),
]

# The road in route order: (piece, name, x, y). Event points are "r_" + the
# suffix of their clip's name.
ROUTE = [
    (1, "r_start", 960, 1900),
    (1, "r_a1", 2400, 1960),
    (1, "r_a2", 3800, 2100),
    (1, "r_a3", 5100, 2230),
    (2, "r_b1", 5900, 2290),
    (2, "r_weiba", 6500, 2300),
    # Off the ledge: the rabbit goes straight down to the floor of the pit,
    # where the tail puzzle has moved the camera.
    (3, "r_c1", 6980, 3720),
    (3, "r_haicao", 7650, 3740),
    (3, "r_c2", 8300, 3770),
    (4, "r_d1", 9000, 3800),
    (4, "r_beike", 9700, 3820),
    (4, "r_eye", 10500, 3780),
    (4, "r_d2", 11300, 3650),
    (5, "r_e1", 12000, 3450),
    (5, "r_haikui", 12800, 3350),
    (5, "r_e2", 13600, 3290),
    (6, "r_f1", 14400, 3200),
    (6, "r_f2", 15300, 3060),
    (6, "r_dance", 16200, 3000),
    # Down from the plateau, where piece 7's marker puts the rabbit after the dance.
    (6, "r_f3", 17700, 4180),
    (6, "r_f4", 19000, 4300),
    (6, "r_f5", 20200, 4400),
    (7, "r_g1", 21000, 4450),
    (7, "r_ship", 21900, 4500),
    (7, "r_g2", 22900, 4800),
    (7, "r_g3", 23700, 5800),
    (8, "r_h1", 24500, 7000),
    (8, "r_h2", 25300, 8150),
    (8, "r_h3", 26200, 8850),
    (8, "r_wuzei", 27200, 9000),
    (8, "r_h4", 28000, 8960),
    (9, "r_i1", 29000, 8820),
    (9, "r_qian_before", 29700, 8720),
    (9, "r_qian", 31000, 8660),
    (9, "r_i2", 32200, 8620),
    (9, "r_tai", 33200, 8600),
]

# Legs walked upright: straight down off the ledge.
UPRIGHT = {"r_weiba", "r_c1"}
MAX_TILT = 12

# Event clips and the clips the world and the puzzles look for:
# (piece, layer, name, class, x, y, scale).
CLIPS = [
    # The tail puzzle finds its animation as the first "mv" of its own layer;
    # the fish comes after the puzzle, so it swims in front of its sand.
    (2, "back", "e_weiba", "TailPuzzle", 7300, 1800, 1),
    (2, "back", "mv", "FishTailAnim", 6900, 2230, 1.6),
    (3, "back", "e_haicao", "SeaweedPuzzle", 8250, 3350, 1),
    (4, "back", "e_beike", "ConchEvent", 9950, 3420, 1),
    (4, "front", "eyeMc", "OceanPeekEye", 11850, 3500, 1),
    (5, "back", "e_haikui", "AnemoneSlotEvent", 12810, 2950, 1),
    (6, "back", "e_dance", "ShellDancePuzzle", 16750, 2650, 1),
    # Where the rabbit stands when the dance ends: at the plateau's edge, in
    # view, from where it floats down to the floor.
    (7, "back", "marker", "PositionMarker", 16450, 3006, 1),
    (7, "back", "e_ship", "ShipwreckPuzzle", 22500, 4150, 1),
    (8, "back", "e_wuzei", "SquidPuzzle", 27800, 8600, 1),
    # Met at zoom 0.6: drawn larger, so its pieces stay a finger wide.
    (9, "back", "e_qian", "SubmarinePuzzle", 31900, 8200, 1.4),
    (9, "back", "e_tai", "OceanStagePuzzle", 33950, 8250, 1),
]

# Background rectangles (scene coordinates): each covers its stretch of the
# road with room above and below for the widest view (zoom 0.6) and for the
# camera moves of the events. Their union sets the camera's vertical limits;
# the first one's top is the sea's surface and the scene's top.
BACKGROUNDS = {
    1: (-200, 0, 6200, 4200),
    2: (5700, 200, 9000, 4400),
    3: (5700, 1600, 9000, 5800),
    4: (8600, 1400, 12200, 5800),
    5: (11600, 1000, 15400, 5600),
    6: (14000, 900, 21200, 6400),
    7: (20600, 2400, 25800, 9800),
    8: (24100, 3600, 29600, 11000),
    9: (28800, 5800, 36800, 10800),
}

# Backgrounds are cut into slabs this wide, so that drawing skips what is off screen.
SLAB = 1600

# ------------------------------------------------------------------ terrain

# The sand under the first stretch; its right edge is the wall of the pit.
GROUND_A = [(-200, 1902), (960, 1902), (2400, 1962), (3800, 2102), (5100, 2232), (5800, 2286)]
# The floor from the pit to the end of the road.
GROUND_B = [
    (5850, 3748), (6980, 3722), (7650, 3742), (8300, 3772), (9000, 3802), (9700, 3822), (10500, 3782),
    (11300, 3652), (12000, 3452), (12800, 3352), (13600, 3292), (14400, 3202), (15300, 3062), (16200, 3002),
    (16560, 3010), (16640, 3220), (16700, 3700), (16760, 4100), (16900, 4182), (17700, 4182), (19000, 4302),
    (20200, 4402), (21000, 4452), (21900, 4502), (22900, 4802), (23700, 5802), (24500, 7002), (25300, 8152),
    (26200, 8852), (27200, 9002), (28000, 8962), (29000, 8822), (29700, 8722), (31000, 8662), (32200, 8622),
    (33200, 8602), (35200, 8602),
]
DEEP = 11500

# The ledge of the second piece, jutting out over the pit.
LEDGE = [
    (5780, 2288), (5900, 2292), (6500, 2302), (6840, 2312), (6810, 2380), (6560, 2440), (6250, 2520),
    (6060, 2700), (5990, 3100), (5960, 3500), (5940, 3760), (5780, 3760),
]
# Rock faces: the plateau where the shells dance, and the walls of the trench.
ROCKS = [
    [(15700, 3040), (16200, 3004), (16560, 3012), (16640, 3222), (16700, 3700), (16760, 4102), (16800, 4700),
     (16300, 4900), (15600, 4500), (15400, 3700)],
    [(22900, 4806), (23700, 5806), (24500, 7006), (24620, 7400), (24300, 7600), (23600, 6700), (22800, 5500),
     (22500, 5000)],
    [(25300, 8156), (26200, 8856), (26300, 9200), (25800, 9300), (25200, 8700), (25000, 8400)],
]


WATER = [(0, "#a8e7f8"), (900, "#7fd3f0"), (2500, "#4fb0e0"), (5000, "#2f86c8"), (8000, "#1d5ea6"),
         (11000, "#14417e")]
SAND = [(0, "#f4e0a8"), (4000, "#e2c688"), (9000, "#b49a6c")]
ROCK = [(0, "#a597c0"), (5000, "#7f74a3"), (10000, "#5b547e")]
BAND = 160
# Neighbouring bands and slabs overlap this much, so no seam shows between them.
SEAM = 8



def wavy_blade(x, height, width, sway, segments=14):
    """A seaweed blade rising from (x, 0): a tapering polygon that waves from side to side."""
    left, right = [], []
    for i in range(segments + 1):
        t = i / segments
        y = -height * t
        cx = x + sway * math.sin(t * math.pi * 2) * t
        w = width * (1 - 0.85 * t)
        left.append((cx - w / 2, y))
        right.append((cx + w / 2, y))
    return left + right[::-1]


# ------------------------------------------------------------------ scenery

def scenery_symbols():
    s = {}
    s["OceanRoadPoint"] = clip_symbol([drawn([circle(0, 0, 4, "#ffffff", alpha=0)])])
    s["OceanLayer"] = clip_symbol([])

    s["OceanSeaweedTall"] = clip_symbol([drawn([
        polygon(wavy_blade(-30, 420, 46, 40), "#2f9e5a", stroke("#1f6b3d", 3)),
        polygon(wavy_blade(10, 520, 52, -50), "#3fb86a", stroke("#1f6b3d", 3)),
        polygon(wavy_blade(45, 360, 40, 30), "#2a8f50", stroke("#1f6b3d", 3)),
    ])])
    s["OceanSeaweedShort"] = clip_symbol([drawn([
        polygon(wavy_blade(-20, 220, 34, 25), "#4cc27a", stroke("#1f6b3d", 3)),
        polygon(wavy_blade(15, 260, 36, -25), "#39a866", stroke("#1f6b3d", 3)),
    ])])
    kelp = [line([(0, 0), (-20, -200), (15, -420), (-10, -640), (10, -800)], "#7a7a2a", 10)]
    for i, (lx, ly, side) in enumerate([(-18, -160, -1), (8, -300, 1), (-2, -470, -1), (2, -610, 1), (5, -760, -1)]):
        kelp.append(ellipse(lx + (side - 1) * 45, ly - 18, 90, 36, "#9a9a36", stroke("#6b6b22", 3)))
    s["OceanKelp"] = clip_symbol([drawn(kelp)])

    branch = [
        line([(0, 0), (0, -90), (-50, -170), (-70, -240)], "#ff6f7d", 18),
        line([(0, -90), (45, -160), (40, -250)], "#ff6f7d", 18),
        line([(-50, -170), (-10, -230)], "#ff6f7d", 14),
        line([(45, -160), (90, -200)], "#ff6f7d", 14),
    ] + [circle(x, y, 11, "#ff9aa5") for x, y in [(-70, -240), (40, -250), (-10, -230), (90, -200)]]
    s["OceanCoralBranch"] = clip_symbol([drawn(branch)])
    fan = [polygon([(0, 0)] + [(150 * math.cos(a), -150 * math.sin(a)) for a in
                               [math.pi * (0.1 + 0.8 * i / 12) for i in range(13)]], "#b56ad9", stroke("#7b3fa0", 4))]
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        fan.append(line([(0, 0), (140 * math.cos(a), -140 * math.sin(a))], "#d9a3f2", 3))
    for r in (50, 95):
        fan.append(line([(r * math.cos(a), -r * math.sin(a)) for a in
                             [math.pi * (0.1 + 0.8 * i / 12) for i in range(13)]], "#d9a3f2", 3))
    fan.append(rect(-12, -10, 24, 14, "#7b3fa0"))
    s["OceanCoralFan"] = clip_symbol([drawn(fan)])
    s["OceanBrainCoral"] = clip_symbol([drawn([
        ellipse(-110, -120, 220, 130, "#f2a65a", stroke("#b86b2a", 4)),
        line([(-80, -60), (-50, -90), (-20, -60), (10, -95), (40, -60), (70, -90)], "#b86b2a", 4),
        line([(-70, -30), (-40, -55), (-10, -30), (20, -58), (55, -30)], "#b86b2a", 4),
    ])])
    s["OceanRock"] = clip_symbol([drawn([
        polygon([(-120, 0), (-100, -70), (-40, -110), (40, -100), (110, -50), (125, 0)], "#8f86a8",
                stroke("#5e5678", 4)),
        polygon([(-60, -80), (-20, -100), (20, -92), (-30, -70)], "#b4acc8"),
    ])])
    s["OceanRockBig"] = clip_symbol([drawn([
        polygon([(-260, 0), (-230, -140), (-150, -230), (-20, -260), (120, -220), (220, -130), (260, 0)],
                "#857ca0", stroke("#554d70", 5)),
        polygon([(-140, -190), (-40, -235), (40, -225), (-60, -180)], "#aaa2c0"),
        polygon([(100, -60), (180, -90), (200, -20), (120, -10)], "#6f6690"),
    ])])
    shell = [polygon([(0, 0)] + [(55 * math.cos(a), -55 * math.sin(a)) for a in
                                 [math.pi * i / 10 for i in range(11)]], "#ffb3c7", stroke("#c9607f", 3))]
    for i in range(1, 6):
        a = math.pi * i / 6
        shell.append(line([(0, 0), (50 * math.cos(a), -50 * math.sin(a))], "#c9607f", 3))
    shell.append(rect(-14, -8, 28, 12, "#e88aa5"))
    s["OceanShell"] = clip_symbol([drawn(shell)])
    s["OceanStarfish"] = clip_symbol([drawn([
        star(0, -40, 42, 18, 5, "#ff8c42", stroke("#c45a1c", 3)),
        circle(-8, -44, 4, "#ffd0a8"), circle(8, -36, 4, "#ffd0a8"), circle(0, -56, 4, "#ffd0a8"),
    ])])
    spikes = [line([(0, -45), (75 * math.cos(a), -45 - 75 * math.sin(a))], "#3b2a5c", 4)
              for a in [math.pi * i / 9 for i in range(-1, 11)]]
    s["OceanUrchin"] = clip_symbol([drawn(spikes + [circle(0, -45, 40, "#5b3f8c", stroke("#3b2a5c", 3))])])
    flower = [ellipse(-70, -40, 140, 40, "#ff7eb6", stroke("#c24a85", 3))]
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        x, y = 70 * math.cos(a), -20 - 90 * math.sin(a)
        flower.append(line([(0, -25), (x, y)], "#ff9cc8", 12))
        flower.append(circle(x, y, 9, "#ffd1e6"))
    s["OceanSeaFlower"] = clip_symbol([drawn(flower)])
    s["OceanAnchor"] = clip_symbol([drawn([
        line([(0, -20), (0, -300)], "#6d6f7d", 22),
        circle(0, -320, 26, None, stroke("#6d6f7d", 12)),
        line([(-70, -250), (70, -250)], "#6d6f7d", 18),
        line([(-120, -90), (-90, -30), (0, -10), (90, -30), (120, -90)], "#6d6f7d", 22),
    ], rotation=-14)])
    s["OceanChest"] = clip_symbol([drawn([
        rect(-110, -120, 220, 120, "#a0652e", stroke("#6a3f18", 5)),
        polygon([(-110, -120), (-90, -170), (90, -170), (110, -120)], "#b97a3c", stroke("#6a3f18", 5)),
        rect(-14, -110, 28, 34, "#ffd23f", stroke("#a88412", 3)),
        circle(-60, -178, 14, "#ffd23f"), circle(-30, -186, 12, "#fff1a8"), circle(20, -182, 15, "#ffd23f"),
    ])])
    s["OceanBubbleCluster"] = clip_symbol([drawn([
        circle(0, -40, 18, "#ffffff", stroke("#ffffff", 3), alpha=0.25),
        circle(22, -90, 12, "#ffffff", stroke("#ffffff", 3), alpha=0.25),
        circle(-10, -135, 8, "#ffffff", stroke("#ffffff", 2), alpha=0.25),
    ])])

    # The eye in the rock that the rabbit meets; it looks around until the
    # world stops it on its first frame.
    s["OceanPeekEyeLook"] = clip_symbol([drawn([circle(0, 0, 9, "#1f1a2e")])])
    s["OceanPeekEye"] = clip_symbol([
        drawn([
            polygon([(-230, 0), (-210, -160), (-120, -260), (30, -290), (170, -230), (240, -110), (250, 0)],
                    "#7d7399", stroke("#4f476c", 5)),
            ellipse(-70, -190, 150, 90, "#2a2440"),
            ellipse(-45, -175, 44, 40, "#fff8d6"), ellipse(15, -175, 44, 40, "#fff8d6"),
        ]),
        placed("OceanPeekEyeLook", -23, -155, tween=True, keys=[{"frame": 12, "x": -13}, {"frame": 24, "x": -23}]),
        placed("OceanPeekEyeLook", 37, -155, tween=True, keys=[{"frame": 12, "x": 47}, {"frame": 24, "x": 37}]),
    ], frames=24)
    s.update(living_symbols())
    s.update(end_picture_symbols())
    return s


def fish_art(body, stripe):
    return [
        polygon([(-50, 0), (-95, -32), (-95, 32)], body, stroke(INK, 3)),
        ellipse(-60, -34, 120, 68, body, stroke(INK, 3)),
        polygon([(-5, -32), (15, -32), (10, 32), (-10, 32)], stripe),
        circle(32, -8, 8, "#ffffff"), circle(34, -8, 4, "#1f1a2e"),
    ]


def living_symbols():
    """Animated life of the backgrounds (they keep playing: backgrounds are never stopped)."""
    s = {}
    for name, body, stripe in [("Yellow", "#ffd23f", "#ffffff"), ("Blue", "#5ab0ff", "#d8ecff"),
                               ("Striped", "#ff8a3d", "#ffffff")]:
        # Art that swims as a whole: drawn once, then only moved.
        s["OceanFish" + name] = clip_symbol([drawn(fish_art(body, stripe))], still=True)
        s["OceanFishSwim" + name] = clip_symbol([
            placed("OceanFish" + name, -320, 0, frames=[1, 96], tween=True,
                   keys=[{"frame": 48, "y": -40, "tween": True}, {"frame": 96, "x": 320, "y": 0}]),
            placed("OceanFish" + name, 320, 0, frames=[97, 192], scaleX=-1, tween=True,
                   keys=[{"frame": 144, "y": 40, "tween": True}, {"frame": 192, "x": -320, "y": 0}]),
        ], frames=192)
    small = [ellipse(-22, -10, 44, 20, "#c6f0ff", stroke("#5a8fb0", 2)),
             polygon([(-20, 0), (-38, -12), (-38, 12)], "#c6f0ff", stroke("#5a8fb0", 2))]
    s["OceanFishTiny"] = clip_symbol([drawn(small)])
    school = [placed("OceanFishTiny", x, y) for x, y in [(0, 0), (-60, -30), (-70, 35), (-130, 0), (-120, -60)]]
    s["OceanFishSchoolArt"] = clip_symbol(school, still=True)
    s["OceanFishSchool"] = clip_symbol([
        placed("OceanFishSchoolArt", -500, 0, tween=True,
               keys=[{"frame": 60, "y": -60, "tween": True}, {"frame": 120, "y": 20, "tween": True},
                     {"frame": 240, "x": 500, "y": 0}]),
    ], frames=240)
    jelly = [
        ellipse(-45, -40, 90, 70, "#f7a8ff", stroke("#b85fc7", 3), alpha=0.85),
        line([(-30, 20), (-36, 60), (-28, 100)], "#d98be6", 4),
        line([(0, 24), (6, 70), (-2, 110)], "#d98be6", 4),
        line([(30, 20), (36, 60), (28, 100)], "#d98be6", 4),
        circle(-14, -8, 5, "#5b2a66"), circle(14, -8, 5, "#5b2a66"),
    ]
    s["OceanJellyArt"] = clip_symbol([drawn(jelly)])
    s["OceanJelly"] = clip_symbol([
        placed("OceanJellyArt", 0, 0, tween=True,
               keys=[{"frame": 48, "y": -150, "scaleY": 0.9, "tween": True}, {"frame": 96, "y": 0, "scaleY": 1}]),
    ], frames=96)
    s["OceanBubble"] = clip_symbol([drawn([circle(0, 0, 14, "#ffffff", stroke("#ffffff", 3), alpha=0.3),
                                           circle(-4, -5, 4, "#ffffff", alpha=0.8)])], still=True)
    column = []
    rise, frames = 600, 72
    for k, (dx, size) in enumerate([(0, 1), (30, 0.6), (-20, 0.8)]):
        # Bubble k starts a third of the way up, so the column never empties.
        y_start = -rise * k / 3
        top_at = frames - frames * k // 3
        fade = lambda y: round(1 - 0.8 * (-y / rise), 2)
        keys = [{"frame": top_at, "x": dx + 20, "y": -rise, "alpha": 0.2}]
        if top_at < frames:
            keys += [{"frame": top_at + 1, "x": dx, "y": 0, "alpha": 1, "tween": True},
                     {"frame": frames, "x": dx + 20 * k / 3, "y": y_start, "alpha": fade(y_start)}]
        column.append(placed("OceanBubble", dx + 20 * k / 3, y_start, scale=size, alpha=fade(y_start), tween=True,
                             keys=keys))
    s["OceanBubbleColumn"] = clip_symbol(column, frames=72)
    return s


# ----------------------------------------------------------- end picture

END_BUTTONS = ["PieceRedCircle", "PieceOrangeOval", "PieceYellowStar", "PieceGreenTriangle", "PieceBlueSquare",
               "PiecePurpleHeart", "PiecePinkPentagon", "PieceBrownTrapezoid", "PieceRedDiamond"]


def end_picture_symbols():
    s = {}
    back = []
    for i in range(8):
        y = -900 + i * 225
        back.append(rect(-1200, y, 2400, 226, ramp(WATER, 600 + i * 700)))
    back.append(polygon([(-1200, 700), (-600, 640), (0, 680), (600, 630), (1200, 690), (1200, 900), (-1200, 900)],
                        "#e8cf92"))
    for x, h in [(-1000, 380), (-860, 300), (880, 420), (1030, 330)]:
        back.append(polygon([(px + x, py + 680) for px, py in wavy_blade(0, h, 50, 35)], "#3fb86a",
                            stroke("#1f6b3d", 3)))
    s["OceanEndBackdrop"] = clip_symbol([drawn(back)], still=True)
    s["OceanExitButton"] = clip_symbol([drawn([
        circle(0, 0, 70, "#ffffff", stroke("#2f86c8", 8)),
        polygon([(-30, 0), (10, -36), (10, -14), (36, -14), (36, 14), (10, 14), (10, 36)], "#2f86c8"),
    ])])
    s["OceanEndCheer"] = clip_symbol([
        placed("OceanStarfish", 0, 40, tween=True, keys=[{"frame": 24, "rotation": 180, "scale": 1.3, "tween": True},
                                                         {"frame": 48, "rotation": 360, "scale": 1}]),
        placed("OceanBubble", -40, -20, tween=True, keys=[{"frame": 48, "y": -260, "alpha": 0}]),
        placed("OceanBubble", 40, -40, scale=0.7, tween=True, keys=[{"frame": 48, "y": -300, "alpha": 0}]),
    ], frames=48)
    panel = [
        rect(-560, -400, 1120, 820, "#fff4d6", stroke("#e0a85a", 14), radius=60),
        rect(-520, -360, 1040, 740, "#fffaf0", None, radius=44),
    ]
    for x in (-520, 520):
        for y in (-360, 380):
            panel.append(circle(x, y, 34, "#ffb3c7", stroke("#c9607f", 4)))
    kids = [drawn(panel)]
    kids.append(placed("OceanExitButton", 600, -430, name="btc"))
    kids.append(placed("OceanEndCheer", -720, 300, name="mm"))
    for i, symbol in enumerate(END_BUTTONS):
        row, col = divmod(i, 3)
        kids.append(placed(symbol, (col - 1) * 300, (row - 1) * 240 + 10, name="bt%d" % (i + 1)))
    kids.append(placed("OceanFishSwimYellow", 820, 120, scale=0.8))
    s["OceanEndContent"] = clip_symbol(kids)
    s["OceanEndPicture"] = clip_symbol([placed("OceanEndBackdrop", name="bg"), placed("OceanEndContent", name="con")])
    return s


# ---------------------------------------------------------------- the pieces

def event_point(name):
    return any(c[2] == "e_" + name[2:] for c in CLIPS)


# Scenery of each piece: (layer, symbol, x in the scene, floor, scale, mirrored).
# The floor names the terrain the thing stands on; its y follows from x.
def scenery():
    floors = {"A": GROUND_A, "B": GROUND_B, "L": LEDGE[:4]}
    rows = {
        1: [("back", "OceanRock", 300, "A", 1), ("back", "OceanSeaweedTall", 600, "A", 1),
            ("back", "OceanShell", 1300, "A", 1), ("back", "OceanCoralBranch", 1800, "A", 1),
            ("back", "OceanSeaweedShort", 2150, "A", 1), ("back", "OceanRockBig", 2900, "A", 0.8),
            ("back", "OceanStarfish", 3350, "A", 1), ("back", "OceanCoralFan", 3700, "A", 1),
            ("back", "OceanSeaweedTall", 4300, "A", 1.1), ("back", "OceanSeaFlower", 4700, "A", 1),
            ("back", "OceanShell", 5300, "A", 0.8), ("front", "OceanSeaweedShort", 1500, "A", 1.2),
            ("front", "OceanUrchin", 3100, "A", 0.9), ("front", "OceanSeaweedShort", 4950, "A", 1)],
        2: [("back", "OceanSeaFlower", 5980, "L", 0.8), ("back", "OceanStarfish", 6250, "L", 0.9)],
        3: [("back", "OceanRockBig", 6300, "B", 1), ("back", "OceanSeaweedTall", 6650, "B", 1),
            ("back", "OceanCoralBranch", 7300, "B", 1), ("back", "OceanShell", 7900, "B", 1),
            ("back", "OceanSeaweedShort", 8500, "B", 1), ("front", "OceanSeaweedShort", 7100, "B", 1.1)],
        4: [("back", "OceanCoralFan", 8800, "B", 1), ("back", "OceanKelp", 9300, "B", 1),
            ("back", "OceanStarfish", 10000, "B", 1), ("back", "OceanBrainCoral", 10450, "B", 1),
            ("back", "OceanSeaweedTall", 11500, "B", 1), ("front", "OceanSeaweedShort", 9450, "B", 1)],
        5: [("back", "OceanRock", 11900, "B", 1), ("back", "OceanSeaFlower", 12300, "B", 1),
            ("back", "OceanKelp", 13100, "B", 1.1), ("back", "OceanShell", 13900, "B", 1),
            ("front", "OceanCoralBranch", 12550, "B", 0.9)],
        6: [("back", "OceanCoralFan", 14200, "B", 1), ("back", "OceanSeaweedTall", 14800, "B", 1),
            ("back", "OceanRock", 15600, "B", 1), ("back", "OceanStarfish", 16050, "B", 0.9),
            ("back", "OceanSeaweedShort", 17300, "B", 1), ("back", "OceanBrainCoral", 18300, "B", 1),
            ("back", "OceanKelp", 19500, "B", 1), ("back", "OceanUrchin", 20000, "B", 1),
            ("front", "OceanSeaweedShort", 18700, "B", 1.2), ("front", "OceanShell", 15000, "B", 0.9)],
        7: [("back", "OceanAnchor", 21400, "B", 1), ("back", "OceanSeaweedTall", 22300, "B", 1),
            ("back", "OceanRock", 23300, "B", 1), ("back", "OceanCoralBranch", 20900, "B", 0.8),
            ("front", "OceanSeaweedShort", 21650, "B", 1)],
        8: [("back", "OceanKelp", 24900, "B", 1), ("back", "OceanSeaFlower", 26600, "B", 1),
            ("back", "OceanRockBig", 27600, "B", 0.9), ("back", "OceanUrchin", 28400, "B", 1),
            ("front", "OceanSeaweedShort", 26900, "B", 1)],
        9: [("back", "OceanCoralFan", 29300, "B", 1), ("back", "OceanSeaweedTall", 30200, "B", 1),
            ("back", "OceanChest", 32600, "B", 1), ("back", "OceanStarfish", 31400, "B", 1),
            ("back", "OceanBrainCoral", 34500, "B", 1), ("front", "OceanSeaweedShort", 30500, "B", 1.1)],
    }
    out = {}
    for piece, items in rows.items():
        out[piece] = [(layer, sym, x, floor_y(floors[f], x) + 4, scale) for layer, sym, x, f, scale in items]
    return out


# Life of the backgrounds: (piece, symbol, x, y, scale) in scene coordinates.
LIVING = [
    (1, "OceanFishSwimYellow", 1700, 900, 1), (1, "OceanBubbleColumn", 700, 1900, 1),
    (1, "OceanFishSchool", 3600, 1300, 1), (1, "OceanJelly", 4900, 1000, 1),
    (2, "OceanBubbleColumn", 6700, 2300, 1), (2, "OceanFishSwimBlue", 6400, 1400, 0.9),
    (3, "OceanFishSwimStriped", 7300, 3000, 1), (3, "OceanBubbleColumn", 6400, 3740, 0.8),
    (4, "OceanFishSchool", 9800, 2800, 1), (4, "OceanJelly", 11000, 2700, 1), (4, "OceanBubbleColumn", 9200, 3800, 1),
    (5, "OceanFishSwimYellow", 12700, 2400, 1), (5, "OceanBubbleColumn", 13300, 3300, 1),
    (6, "OceanJelly", 15000, 2200, 1), (6, "OceanFishSwimBlue", 17800, 3300, 1),
    (6, "OceanFishSchool", 19200, 3300, 1), (6, "OceanBubbleColumn", 18900, 4300, 1),
    (7, "OceanFishSwimStriped", 21800, 3500, 1), (7, "OceanBubbleColumn", 23200, 5200, 1),
    (8, "OceanJelly", 25400, 6900, 1.2), (8, "OceanFishSchool", 27100, 7900, 1),
    (8, "OceanBubbleColumn", 27500, 9000, 1),
    (9, "OceanFishSwimYellow", 30500, 7800, 1), (9, "OceanJelly", 32000, 7600, 1),
    (9, "OceanBubbleColumn", 33700, 8600, 1),
]


def water(rect_):
    """The water inside one rectangle: bands that darken with depth, and the surface."""
    x0, y0, x1, y1 = rect_
    items = []
    y = math.floor(y0 / BAND) * BAND
    while y < y1:
        a, b = max(y, y0), min(y + BAND + SEAM, y1)
        items.append(rect(x0, a, x1 - x0, b - a, ramp(WATER, (a + b) / 2)))
        y += BAND
    if y0 <= 0:
        # The surface seen from below, with light falling in.
        items.append(rect(x0, 0, x1 - x0, 40, "#e6fbff"))
        for k in range(int(x0 // 700), int(x1 // 700) + 1):
            sx = k * 700 + 120
            ray = clip_polygon([(sx, 40), (sx + 160, 40), (sx + 460, 1500), (sx + 220, 1500)], rect_)
            if len(ray) >= 3:
                items.append(polygon(ray, "#ffffff", alpha=0.12))
        waves = [(x, 40 + 10 * math.sin(x / 90)) for x in range(int(x0), int(x1) + 30, 30)]
        for run in clip_polyline(waves, rect_):
            items.append(line(run, "#ffffff", 6, alpha=0.7))
    return items


def below(points, depth, wave):
    """The line `depth` units below a floor line, wavy by `wave`."""
    return [(x, y + depth + wave * math.sin(x / 230) * math.sin(x / 710)) for x, y in sampled(points)]


def layered(points, layers):
    """Polygons between lines at the given depths below a floor: [(colours, d0, d1), ...]."""
    out = []
    for colours, d0, d1 in layers:
        top = below(points, d0, 0 if d0 == 0 else 30)
        bottom = [(x, DEEP) for x, _ in (points[-1], points[0])] if d1 is None else below(points, d1, 30)[::-1]
        out.append((top + bottom, colours))
    return out


def mounds():
    """Far-off reefs behind the floor, a shade darker than the water."""
    rng = random.Random(11)
    out = []
    x = 300
    while x < 35500:
        w = rng.uniform(900, 1700)
        h = rng.uniform(250, 650)
        line_ = GROUND_A if x < 5800 else GROUND_B
        base = floor_y(line_, min(max(x, line_[0][0]), line_[-1][0])) + 150
        shape = [(x - w / 2 + w * i / 12, base - h * math.sin(math.pi * i / 12) ** 0.7 * (1 + 0.12 * math.sin(i * 1.7)))
                 for i in range(13)]
        out.append(shape)
        x += rng.uniform(1100, 1900)
    return out


SEDIMENT = [(0, "#d9c09a"), (5000, "#b9a07c"), (10000, "#8f7b62")]
SAND_DEEP = [(0, "#ead29a"), (4000, "#d6b97e"), (9000, "#a68d62")]
GROUND_LAYERS = [(SAND, 0, 260), (SAND_DEEP, 260, 620), (SEDIMENT, 620, None)]
MOUNDS = mounds()


def part_of(poly, band, colours):
    part = clip_polygon(poly, band)
    if len(part) >= 3 and polygon_area(part) > 1:
        return [polygon(part, ramp(colours, (band[1] + band[3]) / 2))]
    return []


def banded(polys, rect_):
    """Polygons [(points, colours)] inside a rectangle, coloured by depth band."""
    x0, y0, x1, y1 = rect_
    items = []
    for poly, colours in polys:
        y = math.floor(y0 / (2 * BAND)) * 2 * BAND
        while y < y1:
            items += part_of(poly, (x0, max(y, y0), x1, min(y + 2 * BAND + SEAM, y1)), colours)
            y += 2 * BAND
    return items


def terrain(rect_, edge_rect):
    """The world's reefs, sand and rock inside one rectangle, as every background draws them.

    One list per kind, from the back: a kind is drawn whole, in every slab,
    before the next, so that no slab's edge lets a kind behind it show
    through the antialiasing of a neighbour's edge. The sand's edge line is
    cut at edge_rect, which does not overlap the next slab's, so that the
    line is not drawn twice where slabs meet."""
    x0, y0, x1, y1 = rect_
    kinds = []
    reefs = []
    for m in MOUNDS:
        part = clip_polygon(m, rect_)
        if len(part) >= 3 and polygon_area(part) > 1:
            dark = tuple(v * 0.86 for v in hex_rgb(ramp(WATER, max(y for _, y in m) - 300)))
            reefs.append(polygon(part, rgb_hex(dark)))
    kinds.append(reefs)
    for k in range(len(GROUND_LAYERS)):
        kinds.append(banded([layered(g, GROUND_LAYERS)[k] for g in (GROUND_A, GROUND_B)], rect_))
    kinds.append(banded([(r, ROCK) for r in [LEDGE] + ROCKS], rect_))
    edges = []
    for top_line in (GROUND_A, GROUND_B, LEDGE[:4]):
        # The light edge of the sand, not down the faces of cliffs.
        flat = [[]]
        for a, b in zip(top_line, top_line[1:]):
            if abs(b[1] - a[1]) <= 1.2 * abs(b[0] - a[0]):
                if not flat[-1]:
                    flat[-1].append(a)
                flat[-1].append(b)
            elif flat[-1]:
                flat.append([])
        for stretch in flat:
            if len(stretch) > 1:
                for run in clip_polyline(stretch, edge_rect):
                    edges.append(line(run, "#fff3cf", 8))
    pebbles = []
    rng = random.Random(int(x0) * 31 + int(y0))
    rocks = [LEDGE] + ROCKS
    for line_ in (GROUND_A, GROUND_B):
        for _ in range(int((x1 - x0) / 100)):
            px = rng.uniform(x0 + 30, x1 - 30)
            if not line_[0][0] <= px <= line_[-1][0]:
                continue
            py = floor_y(line_, px) + rng.uniform(30, 560)
            w = rng.uniform(14, 40)
            if y0 < py - w and py + w < y1 and not any(inside((px, py), r) for r in rocks):
                pebbles.append(ellipse(px - w / 2, py - w / 4, w, w / 2, ramp(SAND, py + 2500)))
    kinds += [edges, pebbles]
    return kinds



# ------------------------------------------------------------------ the world

def ocean_art(slab, edge):
    return [water(slab)] + terrain(slab, edge)


def pieces():
    rot = road_rotations(ROUTE, UPRIGHT | {name for _, name, _, _ in ROUTE if event_point(name)}, MAX_TILT)
    check_covered(ROUTE, BACKGROUNDS.values())
    deco = scenery()
    out = []
    for n in range(1, 10):
        origin = PIECES[n - 1]
        layers = {"back": [], "front": []}
        on_bg = []
        for layer, sym, x, y, scale in deco.get(n, []):
            # Scenery never takes a touch meant for a puzzle beneath it.
            thing = at(sym, x, y, scale=scale if scale != 1 else None, mouseEnabled=False)
            # The first piece is only background and road: its scenery is part of the background.
            if n == 1:
                on_bg.append(in_piece(thing, origin))
            else:
                layers[layer].append(thing)
        for p, layer, cname, cls, x, y, scale in CLIPS:
            if p == n:
                thing = at(cls, x, y, name=cname, scale=scale if scale != 1 else None,
                           mouseEnabled=None if cname.startswith("e_") else False)
                layers[layer].append(thing)
        living = [in_piece(at(sym, lx, ly, scale=scale if scale != 1 else None), origin)
                  for p, sym, lx, ly, scale in LIVING if p == n]
        bg = background(BACKGROUNDS[n], origin, ocean_art, SLAB, SEAM, living + on_bg)
        road = [(pn, x, y, rot[pn]) for p, pn, x, y in ROUTE if p == n]
        out.append(Piece("GSCENE%d" % n, origin, road, layers["back"], layers["front"], bg))
    return out


def world_symbols():
    start = ROUTE[0]
    return {
        "OceanWorld": world_symbol(PIECES, [
            placed("OceanScene", name="scene"),
            placed("OceanEndPicture", 960, 540, name="picMc", visible=False),
        ]),
        "OceanScene": scene_symbol("OceanLayer", "OceanRabbit", start[2:]),
    }


# ------------------------------------------------------------------- output

def main():
    world = world_symbols()
    bgs = {}
    for piece in pieces():
        syms, bg = piece_symbols(piece, "OceanRoadPoint")
        world.update(syms)
        bgs.update(bg)
    write_symbols(library_path("ocean_world.json"), world)
    write_symbols(library_path("ocean_world_bg.json"), bgs)
    write_symbols(library_path("ocean_world_art.json"), scenery_symbols())


if __name__ == "__main__":
    main()
