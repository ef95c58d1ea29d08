#!/usr/bin/env python3
"""Writes the amusement park's world assets.

Outputs, in assets/library/:
  park_world.json      the world clip, its scene, the finale and end picture,
                       and the eighteen scene pieces "MSCENE1".."MSCENE18"
                       with their road points, event clips and scenery
  park_world_bg.json   the pieces' backgrounds: sky, far hills, lawn and path
  park_world_art.json  the rides, balloons, flags, stalls and trees, the
                       finale and the end picture's drawings

The story of the road: a little train brings the rabbit in; it mends the
windmill, builds the train and rides it to the balloon stall; a balloon
lifts it into the sky, it floats down to the ferris wheel and rides it;
then it walks past the signpost, the ice-cream stand, the gift, the castle,
the photo booth, the carousel and the cotton-candy cart to the circus tent.

The world is laid out here in scene coordinates; each piece's children are
written relative to the piece's place in the world's table (PIECES, which must
match parkPieces() in src/game/clips/worlds/park_world.cpp). Event clips are
placed by class name only: their own symbols belong to their events.

Route order follows the order in which pieces are added: the train's
reaction adds piece 5 before the road point "r_cat2" adds piece 4, so piece 5
carries no road points (the balloon stall's point lies in piece 4). Every
event whose reaction jumps to the next road point has two more points after
its own in the pieces present when it ends.

Backgrounds overlap, the earlier piece's on top; each one draws the whole
world's terrain clipped to its own rectangle, so the overlaps match.

Run from anywhere: python3 assets/tools/make_park.py [OUT_DIR]
"""

import math
import random

from drawing import circle, drawn, ellipse, line, placed, polygon, ramp, rect, star, stroke
from library_json import library_path, write_symbols
from road_world import (Piece, at, background, check_covered, clip_polygon, clip_symbol, piece_symbols,
                        scene_symbol, world_symbol)

INK = "#5a4a42"
G = 900  # the path's level, where the rabbit's feet are

PIECES = [
    (1.7, 5.4), (3864, 7), (5792, 5), (7719.7, 5.4), (9647.7, -286), (11575.7, -2491), (15398.25, -2491),
    (17326, 5.45), (19254, -46.5), (21182, 5.45), (23109.95, -46.5), (25037.95, 5.45), (26965.95, 5.45),
    (28894.2, 7.1), (30821.95, -1081), (36605.9, 7.1), (38533.9, -4.8), (40461.9, 7.1),
]

# The road in route order: (piece, name, x, y).
ROUTE = [
    (1, "r_start", 1060, G), (1, "r_a1", 2300, G), (1, "r_a2", 3500, G),
    (2, "r_b1", 4100, G), (2, "r_fengche", 4500, G), (2, "r_cat", 5100, G), (2, "r_b2", 5500, G),
    (3, "r_c1", 5900, G), (3, "r_train", 6500, G), (3, "r_c2", 7250, G), (3, "r_cat2", 7450, G), (3, "r_c3", 7700, G),
    # The train ride to the balloon stall.
    (4, "r_d1", 8100, G), (4, "r_d2", 8800, G), (4, "r_cat4", 9300, G), (4, "r_d3", 9900, G),
    (4, "r_qiqiu", 10400, G),
    # Up with the balloon, across the sky and down to the ferris wheel.
    # The balloon lets the rabbit go just above the stall, where the camera still sees it.
    (6, "r_f1", 11000, 450), (6, "r_f2", 12300, -900), (6, "r_f3", 13700, -1500),
    (7, "r_g1", 15300, -1100), (7, "r_g2", 16000, -300), (7, "r_motian", 16500, G),
    (8, "r_h1", 18450, G), (8, "r_h2", 18650, G), (8, "r_paizi", 18900, G),
    (9, "r_i1", 20100, G), (9, "r_icecream", 20800, G),
    (10, "r_j1", 21700, G), (10, "r_j2", 22500, G),
    (11, "r_k1", 23300, G), (11, "r_gift", 23800, G), (11, "r_k2", 25100, G),
    (12, "r_l1", 25700, G), (12, "r_castle", 26100, G),
    (13, "r_m1", 27700, G), (13, "r_pic1", 28300, G), (13, "r_m2", 28800, G),
    (14, "r_n1", 29300, G), (14, "r_picture", 29700, G), (14, "r_n2", 30700, G),
    (15, "r_o1", 31400, G), (15, "r_muma1", 31900, G), (15, "r_o2", 32500, G), (15, "r_muma", 33100, G),
    (15, "r_o3", 35100, G), (15, "r_o4", 36000, G),
    (16, "r_p1", 36800, G), (16, "r_che", 37300, G),
    (17, "r_q1", 38700, G), (17, "r_q2", 39700, G),
    (18, "r_r1", 40600, G), (18, "r_tuan", 41000, G), (18, "r_end", 42400, G),
]

# How each kind of clip stands to its road point: the rabbit at the clip's
# left edge, clear of every piece.
# Clips drawn around their middle stand with their floor strip on the park's
# floor: the path-coloured strip of the puzzles of pairs on the path, the
# lawn-coloured one of the puzzles by kind on the lawn below it.
PAIRS = (900, -440)
KINDS = (900, -320)
# Clips drawn as a whole screen from their top left corner: the rabbit just
# left of that corner, so that it faces the clip; at the carousel, whose
# ride fills the screen, between the ride and its tray, facing the ride.
SCREEN = (1, -930)
CAROUSEL = (-1300, -930)
WHEEL_SCALE = 2.2

# Event clips and the clips the world and the puzzles look for:
# (piece, layer, name, class, x, y, scale).
def clips():
    pot = {name: (x, y) for _, name, x, y in ROUTE}

    def at(name, offset):
        x, y = pot["r_" + name[2:]]
        return x + offset[0], y + offset[1]

    out = [(1, "front", "long", "ParkOpeningAnim", pot["r_start"][0] - 100, G, 1)]
    for piece, name, cls, offset in [
        (2, "e_fengche", "WindmillPuzzle", PAIRS), (3, "e_train", "TrainPuzzle", PAIRS),
        (5, "e_qiqiu", "ParkBalloonPuzzle", KINDS), (8, "e_paizi", "ParkSignpostPuzzle", PAIRS),
        (9, "e_icecream", "IceCreamPuzzleA", PAIRS), (11, "e_gift", "GiftEvent", SCREEN),
        (12, "e_castle", "CastleSlotEvent", SCREEN), (14, "e_picture", "IceCreamPuzzleB", KINDS),
        (15, "e_muma", "CarouselEvent", CAROUSEL), (16, "e_che", "CottonCandyCartPuzzle", KINDS),
        (18, "e_tuan", "CircusTentPuzzle", PAIRS),
    ]:
        x, y = at(name, offset)
        out.append((piece, "back", name, cls, x, y, 1))
    # The balloons the balloon puzzle lets go when it starts, in its layer.
    bx, by = at("e_qiqiu", KINDS)
    for k, dx in enumerate((-760, 700, 820), 1):
        out.append((5, "back", "m%d" % k, "ParkRisingBalloon%d" % k, bx + dx, by + 210 - 40 * k, 1))
    # The ferris wheel stands behind the rabbit, its foot on the path right of its point.
    wx, wy = pot["r_motian"][0] + 900, G - 420 * WHEEL_SCALE
    out.append((7, "back", "e_motian", "FerrisWheelEvent", wx, wy, WHEEL_SCALE))
    return out


CLIPS = clips()

# Background rectangles (scene coordinates). Each reaches well past the next
# piece's start, for the views of the events near its end and for the widest
# views (zoom 0.6 at the carousel and over the sky, 0.4 at the ferris wheel).
# The first one stops just below the first view, so the opening ride's pan
# down has no room to move the path out of sight.
def backgrounds():
    out = {}
    for n, (ox, _) in enumerate(PIECES, 1):
        nxt = PIECES[n][0] if n < len(PIECES) else ox + 1928
        top, bottom = -900, 1500
        if n in (4, 5, 6, 7, 8):
            top, bottom = -3000, 2500
        if n == 9:
            top, bottom = -1600, 2500
        if n in (15, 16):
            top = -1900
        right = nxt + 1600 if n < len(PIECES) else ox + 5200
        out[n] = (ox - 300 if n > 1 else -600, top, right, bottom if n > 1 else 1110)
    return out


BACKGROUNDS = backgrounds()
SLAB = 1600

# --------------------------------------------------------------- terrain

SKY = [(-3000, "#5aa9e6"), (-1200, "#8fcdf5"), (400, "#c9ecff"), (G, "#e6f7ff")]
LAWN = "#8fd16a"
LAWN_DARK = "#6fbf4f"
PATH = "#ffe0b2"
PATH_EDGE = "#e0a060"
BAND = 200
SEAM = 6


def hills():
    """Far-off green hills along the whole park, behind the lawn."""
    rng = random.Random(7)
    out = []
    x = -800
    while x < 46000:
        w = rng.uniform(1400, 2600)
        h = rng.uniform(180, 420)
        base = G - 140
        out.append([(x - w / 2 + w * i / 16, base - h * math.sin(math.pi * i / 16) ** 0.8) for i in range(17)])
        x += rng.uniform(1000, 1800)
    return out


HILLS = hills()


def terrain(r):
    """The sky, the hills, the lawn and the path inside one rectangle."""
    x0, y0, x1, y1 = r
    kinds = [[], [], [], []]
    y = math.floor(y0 / BAND) * BAND
    while y < min(y1, G - 140):
        a, b = max(y, y0), min(y + BAND + SEAM, y1, G - 130)
        if b > a:
            kinds[0].append(rect(x0, a, x1 - x0, b - a, ramp(SKY, (a + b) / 2)))
        y += BAND
    for k, h in enumerate(HILLS):
        part = clip_polygon(h + [(h[-1][0], G - 130), (h[0][0], G - 130)], r)
        if len(part) >= 3:
            kinds[1].append(polygon(part, "#b5e3a0" if k % 2 else "#a6dc8e"))
    if y1 > G - 140:
        top = max(y0, G - 140)
        kinds[2].append(rect(x0, top, x1 - x0, y1 - top, LAWN))
        stripe = G + 140
        while stripe < y1:
            if stripe + 60 > y0:
                kinds[2].append(rect(x0, max(stripe, y0), x1 - x0, min(60, y1 - stripe), LAWN_DARK))
            stripe += 240
        if y0 < G + 60 and y1 > G - 40:
            a, b = max(y0, G - 40), min(y1, G + 60)
            kinds[3].append(rect(x0, a, x1 - x0, b - a, PATH))
            for edge in (G - 40, G + 60):
                if y0 <= edge <= y1:
                    kinds[3].append(line([(x0, edge), (x1, edge)], PATH_EDGE, 6))
            # Pebbles on the path, so the walk shows.
            rng = random.Random(int(x0))
            for _ in range(int((x1 - x0) / 160)):
                px = rng.uniform(x0 + 20, x1 - 20)
                py = rng.uniform(G - 20, G + 45)
                kinds[3].append(ellipse(px - 12, py - 5, 24, 10, "#f0c890"))
    return kinds


# The train's rails, from its station to the balloon stall.
RAILS = (5900, 10550)


def rails(r):
    x0, y0, x1, y1 = r
    a, b = max(x0, RAILS[0]), min(x1, RAILS[1])
    if a >= b or not (y0 < G + 40 and y1 > G - 10):
        return []
    items = []
    x = math.ceil(a / 90) * 90
    while x < b - 30:
        items.append(rect(x, G - 4, 30, 34, "#8d6e63"))
        x += 90
    items.append(line([(a, G + 2), (b, G + 2)], "#78909c", 8))
    items.append(line([(a, G + 24), (b, G + 24)], "#78909c", 8))
    return items


def park_art(slab, edge):
    """The drawing of one slab of a background, kind by kind from the back."""
    return terrain(slab) + [rails(slab)]


# ------------------------------------------------------------------ scenery

# (piece, layer, symbol, x, y, scale); y is where the thing stands.
SCENERY = [
    (1, "back", "ParkCloud", 500, -250, 1), (1, "back", "ParkCloud", 2600, -100, 0.8),
    (1, "back", "ParkGate", 250, G - 40, 1), (1, "back", "ParkBigWheel", 2900, G - 190, 0.55),
    (1, "back", "ParkTree", 1700, G - 60, 1), (1, "back", "ParkBunting", 1900, G - 480, 1),
    (1, "back", "ParkStall", 3300, G - 45, 1), (1, "back", "ParkBalloonBunch", 2150, G - 50, 1),
    (1, "back", "ParkStation", 700, G - 40, 1),
    (2, "back", "ParkCoaster", 4400, G - 170, 1), (2, "back", "ParkPennant", 3950, G - 45, 1),
    (2, "back", "ParkTree", 5750, G - 60, 0.9), (2, "back", "ParkCloud", 4800, -300, 1.1),
    (3, "back", "ParkPennant", 5850, G - 45, 1), (3, "back", "ParkTentSmall", 7100, G - 60, 0.9),
    (3, "back", "ParkCloud", 6700, -200, 0.9), (3, "back", "ParkLamp", 7700, G - 45, 1),
    (4, "back", "ParkTree", 8300, G - 60, 1.1), (4, "back", "ParkBigWheel", 8900, G - 190, 0.45),
    (4, "back", "ParkBunting", 9500, G - 470, 1), (4, "back", "ParkLamp", 9000, G - 45, 1),
    (4, "back", "ParkCloud", 8700, -350, 1.2),
    (5, "back", "ParkStall", 10050, G - 45, 0.9), (5, "back", "ParkBalloonBunch", 10250, G - 50, 1.1),
    (5, "back", "ParkSkyBalloon", 11200, -1400, 1.2), (5, "back", "ParkCloud", 10600, -900, 1.3),
    (6, "back", "ParkCloud", 11900, -1800, 1.6), (6, "back", "ParkCloud", 13300, -1100, 1.4),
    (6, "back", "ParkSkyBalloon", 12500, -2100, 1), (6, "back", "ParkSkyBalloon", 14600, -1900, 1.4),
    (6, "back", "ParkCloud", 14300, -2300, 1.2), (6, "back", "ParkCoaster", 13200, G - 170, 1.2),
    (6, "front", "ParkCloud", 12900, -900, 0.9),
    (7, "back", "ParkCloud", 15600, -2000, 1.3), (7, "back", "ParkSkyBalloon", 16400, -1700, 0.9),
    (7, "back", "ParkTree", 15700, G - 60, 1), (7, "back", "ParkBunting", 18300, G - 470, 1),
    (8, "back", "ParkLamp", 18200, G - 45, 1), (8, "back", "ParkStall", 19700, G - 45, 1),
    (8, "back", "ParkCloud", 18800, -300, 1),
    (9, "back", "ParkTree", 20000, G - 60, 1), (9, "back", "ParkBalloonBunch", 19500, G - 50, 1),
    (9, "back", "ParkCloud", 20400, -200, 0.9),
    (10, "back", "ParkBigWheel", 22100, G - 190, 0.5), (10, "back", "ParkPennant", 21400, G - 45, 1),
    (10, "back", "ParkStall", 22700, G - 45, 0.9), (10, "back", "ParkBunting", 21700, G - 480, 1),
    (11, "back", "ParkTree", 23250, G - 60, 1), (11, "back", "ParkCloud", 24000, -350, 1.1),
    (12, "back", "ParkTentSmall", 25400, G - 60, 1), (12, "back", "ParkLamp", 25750, G - 45, 1),
    (12, "back", "ParkCloud", 26200, -300, 1),
    (13, "back", "ParkCoaster", 27500, G - 170, 1), (13, "back", "ParkBalloonBunch", 28100, G - 50, 1),
    (13, "back", "ParkBunting", 27900, G - 480, 1),
    (14, "back", "ParkTree", 29100, G - 60, 0.9), (14, "back", "ParkStall", 30900, G - 45, 1),
    (14, "back", "ParkCloud", 29700, -300, 1),
    (15, "back", "ParkPennant", 31200, G - 45, 1), (15, "back", "ParkBigWheel", 32100, G - 190, 0.5),
    (15, "back", "ParkBunting", 32300, G - 480, 1), (15, "back", "ParkTree", 35400, G - 60, 1),
    (15, "back", "ParkBalloonBunch", 35800, G - 50, 1), (15, "back", "ParkCloud", 33600, -700, 1.4),
    (15, "back", "ParkCloud", 31800, -1200, 1.1),
    (16, "back", "ParkLamp", 36700, G - 45, 1), (16, "back", "ParkCloud", 37500, -350, 1),
    (17, "back", "ParkTree", 38900, G - 60, 1), (17, "back", "ParkStall", 39300, G - 45, 0.9),
    (17, "back", "ParkBunting", 39500, G - 480, 1), (17, "back", "ParkPennant", 40050, G - 45, 1),
    (18, "back", "ParkBalloonBunch", 40500, G - 50, 1.1), (18, "back", "ParkCloud", 41700, -300, 1.2),
    (18, "back", "ParkTentSmall", 42900, G - 60, 1.2), (18, "back", "ParkTree", 43600, G - 60, 1),
]

BALLOON_COLOURS = ["#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#f78c6b", "#b388eb"]


def balloon(x, y, colour, r=46):
    return [
        line([(x, y + r), (x + 8, y + r + 70), (x - 4, y + r + 150)], INK, 3),
        ellipse(x - r, y - r * 1.15, 2 * r, 2.3 * r, colour, stroke(INK, 3)),
        polygon([(x - 8, y + r * 1.15), (x + 8, y + r * 1.15), (x, y + r * 1.15 + 12)], colour),
        ellipse(x - r * 0.5, y - r * 0.8, r * 0.4, r * 0.6, "#ffffff", alpha=0.5),
    ]


def wheel_art(r, spokes, gondolas):
    items = [circle(0, 0, r, None, stroke("#4361ee", 14)), circle(0, 0, r * 0.82, None, stroke("#4cc9f0", 6))]
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        items.append(line([(0, 0), (r * math.cos(a), r * math.sin(a))], "#4cc9f0", 6))
    for i in range(gondolas):
        a = 2 * math.pi * i / gondolas
        gx, gy = r * math.cos(a), r * math.sin(a)
        items.append(rect(gx - 34, gy - 10, 68, 56, BALLOON_COLOURS[i % 6], stroke(INK, 3), radius=12))
    items.append(circle(0, 0, 34, "#f72585", stroke(INK, 4)))
    return items


def scenery_symbols():
    s = {}
    s["ParkLayer"] = clip_symbol([])
    s["ParkRoadPoint"] = clip_symbol([drawn([circle(0, 0, 4, "#ffffff", alpha=0)])])
    s["ParkCloud"] = clip_symbol([drawn([
        ellipse(-200, -60, 220, 120, "#ffffff"), ellipse(-80, -120, 220, 170, "#ffffff"),
        ellipse(60, -70, 200, 130, "#ffffff"), rect(-190, -20, 420, 40, "#ffffff"),
    ])])
    s["ParkTree"] = clip_symbol([drawn([
        rect(-22, -160, 44, 170, "#8d6e63", stroke(INK, 3)),
        circle(0, -240, 110, "#4caf50", stroke("#2e7d32", 4)), circle(-80, -170, 70, "#66bb6a"),
        circle(80, -180, 75, "#43a047"), circle(-30, -280, 40, "#81c784"),
    ])])
    s["ParkLamp"] = clip_symbol([drawn([
        rect(-10, -380, 20, 390, "#455a64"), rect(-40, -440, 80, 70, "#fff59d", stroke("#455a64", 5), radius=14),
        rect(-30, 0, 60, 14, "#455a64"),
    ])])
    flags = [line([(-300, 0), (-150, 40), (0, 55), (150, 40), (300, 0)], INK, 4)]
    for i in range(9):
        t = (i + 0.5) / 9
        fx = -300 + 600 * t
        fy = 55 * (1 - (2 * t - 1) ** 2)
        flags.append(polygon([(fx - 26, fy), (fx + 26, fy), (fx, fy + 60)], BALLOON_COLOURS[i % 6],
                             stroke(INK, 2)))
    poles = [rect(-314, -10, 14, 500, "#90a4ae"), rect(300, -10, 14, 500, "#90a4ae")]
    s["ParkBunting"] = clip_symbol([drawn(poles + flags)])
    s["ParkPennantFlag"] = clip_symbol([drawn([polygon([(0, 0), (150, 40), (0, 80)], "#ef476f", stroke(INK, 3))])])
    s["ParkPennant"] = clip_symbol([
        drawn([rect(-8, -420, 16, 430, "#90a4ae"), circle(0, -430, 14, "#ffd166")]),
        placed("ParkPennantFlag", 8, -415, tween=True,
               keys=[{"frame": 24, "scaleY": 0.8, "tween": True}, {"frame": 48, "scaleY": 1}]),
    ], frames=48)
    bunch = []
    for i, (bx, by) in enumerate([(-50, -330), (40, -360), (0, -430), (-90, -420), (80, -440)]):
        bunch += balloon(bx, by, BALLOON_COLOURS[i])
    bunch.append(rect(-16, -140, 32, 150, "#8d6e63"))
    s["ParkBalloonBunchArt"] = clip_symbol([drawn(bunch)])
    s["ParkBalloonBunch"] = clip_symbol([
        placed("ParkBalloonBunchArt", tween=True, keys=[{"frame": 30, "y": -14, "tween": True}, {"frame": 60, "y": 0}]),
    ], frames=60)
    awning = []
    for i in range(6):
        awning.append(polygon([(-210 + 70 * i, -300), (-140 + 70 * i, -300), (-140 + 70 * i, -240),
                               (-175 + 70 * i, -215), (-210 + 70 * i, -240)],
                              "#ef476f" if i % 2 == 0 else "#ffffff", stroke(INK, 3)))
    s["ParkStall"] = clip_symbol([drawn([
        rect(-200, -250, 400, 260, "#fff3e0", stroke(INK, 4)), rect(-180, -120, 360, 30, "#ffd166", stroke(INK, 3)),
        rect(-200, -90, 400, 100, "#f78c6b", stroke(INK, 4)),
        rect(-190, -300, 14, 300, "#8d6e63"), rect(176, -300, 14, 300, "#8d6e63"),
    ] + awning + [circle(0, -360, 50, "#ffd166", stroke(INK, 4)), star(0, -360, 34, 15, 5, "#ef476f")])])
    # A ride far off: the wheel turns slowly.
    s["ParkBigWheelTurn"] = clip_symbol([
        drawn(wheel_art(300, 12, 8), tween=True, keys=[{"frame": 240, "rotation": 359}]),
    ], frames=240)
    s["ParkBigWheel"] = clip_symbol([
        drawn([polygon([(-20, 0), (-200, 380), (-170, 380), (0, 40)], "#90a4ae"),
               polygon([(20, 0), (200, 380), (170, 380), (0, 40)], "#90a4ae")]),
        placed("ParkBigWheelTurn"),
    ])
    track = [(x, -260 - 200 * math.sin(x / 260) ** 2 - 120 * math.cos(x / 500)) for x in range(-700, 701, 35)]
    coaster = []
    for x, y in track[::4]:
        coaster.append(line([(x, y), (x, 170)], "#b0bec5", 8))
    coaster.append(line(track, "#e63946", 16))
    coaster.append(line([(x, y + 22) for x, y in track], "#f4a261", 6))
    cx, cy = track[10]
    coaster += [rect(cx - 50, cy - 58, 100, 50, "#2a9d8f", stroke(INK, 3), radius=12),
                circle(cx - 28, cy - 6, 12, INK), circle(cx + 28, cy - 6, 12, INK)]
    s["ParkCoaster"] = clip_symbol([drawn(coaster)])
    tent = [polygon([(-230, 0), (-230, -180), (230, -180), (230, 0)], "#ffffff", stroke(INK, 4))]
    for i in range(4):
        tent.append(rect(-230 + 115 * i, -180, 58, 180, "#118ab2"))
    tent += [polygon([(-260, -180), (0, -400), (260, -180)], "#ffd166", stroke(INK, 4)),
             rect(-4, -470, 8, 80, INK), polygon([(4, -470), (70, -450), (4, -430)], "#ef476f"),
             polygon([(-60, 0), (0, -120), (60, 0)], "#3d348b")]
    s["ParkTentSmall"] = clip_symbol([drawn(tent)])
    sky = balloon(0, 0, "#f94144", 110)[1:] + [
        line([(-90, 80), (-40, 200)], INK, 3), line([(90, 80), (40, 200)], INK, 3),
        rect(-50, 200, 100, 70, "#a0522d", stroke(INK, 4)),
        polygon([(-30, -126), (30, -126), (20, 126), (-20, 126)], "#f9c74f"),
    ]
    s["ParkSkyBalloonArt"] = clip_symbol([drawn(sky)])
    s["ParkSkyBalloon"] = clip_symbol([
        placed("ParkSkyBalloonArt", tween=True, keys=[{"frame": 72, "y": -60, "tween": True}, {"frame": 144, "y": 0}]),
    ], frames=144)
    s["ParkGate"] = clip_symbol([drawn([
        rect(-260, -520, 70, 530, "#ef476f", stroke(INK, 4)), rect(190, -520, 70, 530, "#ef476f", stroke(INK, 4)),
        rect(-300, -640, 600, 140, "#ffd166", stroke(INK, 5), radius=40),
        star(-180, -570, 40, 17, 5, "#ef476f"), star(0, -570, 40, 17, 5, "#118ab2"), star(180, -570, 40, 17, 5, "#06d6a0"),
        rect(-232, -740, 10, 110, INK), polygon([(-222, -740), (-150, -715), (-222, -690)], "#06d6a0"),
        rect(222, -740, 10, 110, INK), polygon([(232, -740), (304, -715), (232, -690)], "#118ab2"),
    ])])
    s["ParkStation"] = clip_symbol([drawn([
        rect(-330, -40, 660, 50, "#bcaaa4", stroke(INK, 4)),
        rect(-300, -330, 20, 290, "#8d6e63"), rect(280, -330, 20, 290, "#8d6e63"),
        polygon([(-360, -320), (0, -420), (360, -320)], "#06d6a0", stroke(INK, 4)),
    ])])
    # The balloons the balloon puzzle lets go: each rises and fades, again and again.
    for k, colour in enumerate(("#ef476f", "#ffd166", "#118ab2"), 1):
        s["ParkRisingBalloonArt%d" % k] = clip_symbol([drawn(balloon(0, -150, colour, 40))])
        s["ParkRisingBalloon%d" % k] = clip_symbol([
            placed("ParkRisingBalloonArt%d" % k, tween=True,
                   keys=[{"frame": 60 + 12 * k, "y": -900, "x": 60 * (k - 2), "alpha": 0}]),
        ], frames=60 + 12 * k)
    s.update(end_picture_symbols())
    s.update(finale_symbols())
    return s


# ------------------------------------------------------ finale and end picture

END_BUTTONS = ["PieceRedCircle", "PieceOrangeOval", "PieceYellowStar", "PieceGreenTriangle", "PieceBlueSquare",
               "PiecePurpleHeart", "PiecePinkPentagon", "PieceBrownTrapezoid", "PieceRedDiamond",
               "PieceGreenSemicircle", "PieceBlueRectangle"]


def finale_symbols():
    """The circus show that closes the park: the tent, the rabbit bowing, confetti."""
    s = {}
    s["ParkFinaleBackdrop"] = clip_symbol([drawn([
        rect(-200, -200, 2320, 1480, "#3d348b"),
        polygon([(-200, -200), (500, -200), (300, 1280), (-200, 1280)], "#c1121f"),
        polygon([(2120, -200), (1420, -200), (1620, 1280), (2120, 1280)], "#c1121f"),
        ellipse(460, 700, 1000, 300, "#ffd166", stroke(INK, 6)),
        ellipse(560, 740, 800, 200, "#fff3b0"),
    ])], still=True)
    confetti = []
    rng = random.Random(3)
    for i in range(24):
        x0 = rng.uniform(300, 1620)
        confetti.append(placed("ArtStar", x0, -80, scale=0.35, tween=True,
                               keys=[{"frame": 96, "x": x0 + rng.uniform(-120, 120), "y": rng.uniform(500, 900),
                                      "rotation": 300}]))
    s["ParkFinaleAnim"] = clip_symbol([
        placed("ParkFinaleBackdrop"),
        placed("RabbitHappyFigure", 960, 840, scale=1.6, tween=True,
               keys=[{"frame": 40, "y": 700, "tween": True}, {"frame": 80, "y": 840}]),
    ] + confetti, frames=100)
    return s


def end_picture_symbols():
    s = {}
    back = [rect(-1200, -900, 2400, 1800, "#c9ecff")]
    for k in range(6):
        back.append(ellipse(-1300 + 480 * k, 300, 700, 400, "#a6dc8e"))
    back.append(rect(-1200, 430, 2400, 480, LAWN))
    s["ParkEndBackdrop"] = clip_symbol([drawn(back), placed("ParkBigWheel", -820, 170, scale=0.7),
                                        placed("ParkTentSmall", 880, 440, scale=1.1)], still=True)
    s["ParkExitButton"] = clip_symbol([drawn([
        circle(0, 0, 70, "#ffffff", stroke("#ef476f", 8)),
        polygon([(-30, 0), (10, -36), (10, -14), (36, -14), (36, 14), (10, 14), (10, 36)], "#ef476f"),
    ])])
    s["ParkEndCheer"] = clip_symbol([
        placed("ParkBalloonBunchArt", 0, 60, tween=True, keys=[{"frame": 48, "y": -200}]),
    ], frames=48)
    panel = [rect(-620, -430, 1240, 880, "#fff4d6", stroke("#ef476f", 14), radius=60),
             rect(-580, -390, 1160, 800, "#fffaf0", None, radius=44)]
    for i in range(9):
        t = (i + 0.5) / 9
        panel.append(polygon([(-560 + 1120 * t - 30, -390), (-560 + 1120 * t + 30, -390),
                              (-560 + 1120 * t, -330)], BALLOON_COLOURS[i % 6]))
    kids = [drawn(panel), placed("ParkExitButton", 660, -460, name="btc"),
            placed("ParkEndCheer", -800, 420, name="mm")]
    for i, symbol in enumerate(END_BUTTONS):
        row, col = divmod(i, 4)
        cols = 4 if row < 2 else 3
        kids.append(placed(symbol, (col - (cols - 1) / 2) * 270, (row - 1) * 240 + 40, name="bt%d" % (i + 1)))
    s["ParkEndContent"] = clip_symbol(kids)
    s["ParkEndPicture"] = clip_symbol([placed("ParkEndBackdrop", name="bg"), placed("ParkEndContent", name="con")])
    return s


# ---------------------------------------------------------------- the pieces

def calm(layer, x, y):
    """Nothing stands behind an event's boards but the sky and the lawn."""
    if y < -200:
        return False
    for _, _, name, cls, cx, _, _ in CLIPS:
        if name.startswith("e_") and name != "e_motian":
            middle = cx + (960 if cls in ("GiftEvent", "CastleSlotEvent", "CarouselEvent") else 0)
            if abs(x - middle) < 800:
                return True
    return False


def pieces():
    check_covered(ROUTE, BACKGROUNDS.values())
    out = []
    for n in range(1, len(PIECES) + 1):
        origin = PIECES[n - 1]
        layers = {"back": [], "front": []}
        for p, layer, sym, x, y, scale in SCENERY:
            if p == n and not calm(layer, x, y):
                # Scenery never takes a touch meant for an event.
                layers[layer].append(at(sym, x, y, scale=scale if scale != 1 else None, mouseEnabled=False))
        for p, layer, cname, cls, x, y, scale in CLIPS:
            if p == n:
                layers[layer].append(at(cls, x, y, name=cname, scale=scale if scale != 1 else None,
                                        mouseEnabled=None if cname.startswith("e_") else False))
        bg = background(BACKGROUNDS[n], origin, park_art, SLAB, SEAM)
        road = [(pn, x, y, 0) for p, pn, x, y in ROUTE if p == n]
        out.append(Piece("MSCENE%d" % n, origin, road, layers["back"], layers["front"], bg))
    return out


def world_symbols():
    start = ROUTE[0]
    return {
        "ParkWorld": world_symbol(PIECES, [
            placed("ParkScene", name="scene"),
            placed("ParkFinaleAnim", name="mv", visible=False),
            placed("ParkEndPicture", 960, 540, name="picMc", visible=False),
        ]),
        "ParkScene": scene_symbol("ParkLayer", "ParkRabbit", start[2:]),
    }


def check_layout():
    """Every jump lands on a point with one more after it in the pieces then present."""
    order = [1, 2]
    added_by = {"r_cat": [3], "r_cat2": [4], "r_cat4": [6], "r_pic1": [14]}
    pre = {"e_qiqiu": [7, 8], "e_paizi": [9, 10], "e_icecream": [11], "e_gift": [12], "e_castle": [13],
           "e_picture": [15], "e_muma": [16], "e_che": [17, 18]}
    after = {"e_train": [5]}
    jumps = {"e_train", "e_qiqiu", "e_motian", "e_picture", "e_muma", "e_gift"}
    for i, (_, name, _, _) in enumerate(ROUTE):
        # A point that adds a piece is aimed past before the piece is there.
        assert name not in added_by or ROUTE[i + 1][0] == ROUTE[i][0], "%s is its piece's last point" % name
        event = "e_" + name[2:]
        order += pre.get(event, [])
        if event in jumps:
            pots = [pn for n in order for p, pn, _, _ in ROUTE if p == n]
            i = pots.index(name)
            assert len(pots) > i + 2, "%s jumps off the road" % event
        order += after.get(event, []) + added_by.get(name, [])
    pots = [pn for n in order for p, pn, _, _ in ROUTE if p == n]
    assert pots == [pn for _, pn, _, _ in ROUTE], "route order differs from the order pieces are added"


def main():
    check_layout()
    world = world_symbols()
    bgs = {}
    for piece in pieces():
        syms, bg = piece_symbols(piece, "ParkRoadPoint")
        world.update(syms)
        bgs.update(bg)
    write_symbols(library_path("park_world.json"), world)
    write_symbols(library_path("park_world_bg.json"), bgs)
    write_symbols(library_path("park_world_art.json"), scenery_symbols())


if __name__ == "__main__":
    main()
