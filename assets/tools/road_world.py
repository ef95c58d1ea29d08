"""The road-world builder: turns a world laid out in scene coordinates into
its scene-piece symbols, its scene and its world clip.

A world generator
  1. lays out its road in route order, [(piece, name, x, y), ...], and
     gets the rabbit's rotation at each point from road_rotations();
  2. makes one Piece(name, at, road, back, front, bg) per scene piece: its
     place in the scene, its road points [(name, x, y, rotation)], its layer
     children (at(symbol, x, y, name, **keys), in scene coordinates) and its
     background: background(rect, at, art, children=...) draws
     scene-coordinate art slab by slab over a rectangle that covers the
     piece's stretch of road (check_covered() makes sure the rectangles
     cover every road point); in_piece() turns an at(...) into a child of
     the background itself;
  3. calls piece_symbols(piece, road point symbol) for each piece, and
     world_symbol(places, children) and scene_symbol() for the world clip,
     which carries the piece table ("tables": {"pieces": [[x, y], ...]})
     that the game reads (Library::table(world, "pieces", 2));
  4. writes them with library_json.write_symbols(library_path(file)), so
     that the regeneration check can send them to a folder of its own.

Piece symbols are named "<prefix><n>": children `bg` ("<name>_bg"),
`roadLayer` ("<name>_road"), and `backLayer`, `frontLayer` where they hold
anything ("<name>_back", "<name>_front"). Road points lie in their layer in
route order, the first one at the bottom.

Geometry helpers for terrain: lerp, floor_y, sampled, inside, polygon_area,
clip_polygon and clip_polyline (to cut scene art to a slab).
"""

import math
from collections import namedtuple

from drawing import drawn, placed, r2

# A scene piece: `at` its place in the scene, `road` [(name, x, y, rotation)],
# `back`/`front` [at(...)] and `bg` a background symbol (or None), all in
# scene coordinates except `bg`, which background() has already shifted.
Piece = namedtuple("Piece", "name at road back front bg", defaults=((), (), None))

# A layer child at (x, y) in scene coordinates; keys of None are left out.
Placed = namedtuple("Placed", "symbol x y name keys")


def at(symbol, x, y, name=None, **keys):
    return Placed(symbol, x, y, name, keys)


def clip_symbol(children, frames=None, labels=None, tables=None, still=False):
    """A clip symbol; `still` marks large still scenery (a background), which
    the renderer may draw once into a pixel cache ("cacheAsBitmap")."""
    s = {}
    if tables:
        s["tables"] = tables
    if frames:
        s["frames"] = frames
    if labels:
        s["labels"] = labels
    if still:
        s["cacheAsBitmap"] = True
    s["children"] = children
    return s


# ------------------------------------------------------------------ the road

def slope_tilt(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def road_rotations(route, upright=(), max_tilt=12):
    """The rabbit's rotation at each road point of [(piece, name, x, y)]: the
    mean slope of the legs on either side, within max_tilt; 0 at `upright`."""
    rot = {}
    for i, (_, name, x, y) in enumerate(route):
        if name in upright:
            rot[name] = 0
            continue
        tilts = []
        if i > 0:
            tilts.append(slope_tilt(route[i - 1][2:], (x, y)))
        if i + 1 < len(route):
            tilts.append(slope_tilt((x, y), route[i + 1][2:]))
        t = sum(tilts) / len(tilts)
        rot[name] = round(max(-max_tilt, min(max_tilt, t)), 1)
    return rot


def check_covered(route, rects):
    """Every road point lies inside one of the background rectangles, so the
    camera, held within the backgrounds, can always show the rabbit."""
    for _, name, x, y in route:
        if not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in rects):
            raise ValueError("road point %s at (%s, %s) lies outside every background" % (name, x, y))


# ------------------------------------------------------------------ geometry

def lerp(a, b, t):
    return a + (b - a) * t


def floor_y(points, x):
    """The y of a left-to-right polyline at x (its last y beyond its end)."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return lerp(y0, y1, (x - x0) / (x1 - x0)) if x1 != x0 else y0
    return points[-1][1]


def sampled(points, step=100):
    """The polyline with extra points at least every `step` units of x."""
    out = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(abs(x1 - x0) // step))
        for i in range(1, n + 1):
            out.append((lerp(x0, x1, i / n), lerp(y0, y1, i / n)))
    return out


def inside(point, poly):
    x, y = point
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def polygon_area(points):
    return abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))) / 2


def dedupe(points):
    out = []
    for p in points:
        if not out or abs(out[-1][0] - p[0]) > 1e-6 or abs(out[-1][1] - p[1]) > 1e-6:
            out.append(p)
    if len(out) > 1 and abs(out[0][0] - out[-1][0]) < 1e-6 and abs(out[0][1] - out[-1][1]) < 1e-6:
        out.pop()
    return out


def clip_polygon(poly, rect):
    """Sutherland-Hodgman: the part of a polygon inside (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = rect
    edges = [
        (lambda p: p[0] >= x0, lambda a, b: (x0, lerp(a[1], b[1], (x0 - a[0]) / (b[0] - a[0])))),
        (lambda p: p[0] <= x1, lambda a, b: (x1, lerp(a[1], b[1], (x1 - a[0]) / (b[0] - a[0])))),
        (lambda p: p[1] >= y0, lambda a, b: (lerp(a[0], b[0], (y0 - a[1]) / (b[1] - a[1])), y0)),
        (lambda p: p[1] <= y1, lambda a, b: (lerp(a[0], b[0], (y1 - a[1]) / (b[1] - a[1])), y1)),
    ]
    out = list(poly)
    for keep, cross in edges:
        if not out:
            break
        src, out = out, []
        for i, cur in enumerate(src):
            prev = src[i - 1]
            if keep(cur):
                if not keep(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif keep(prev):
                out.append(cross(prev, cur))
    return dedupe(out)


def clip_segment(a, b, rect):
    """Liang-Barsky: the part of segment ab inside the rectangle, or None."""
    x0, y0, x1, y1 = rect
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return None
            continue
        r = q / p
        if p < 0:
            t0 = max(t0, r)
        else:
            t1 = min(t1, r)
        if t0 > t1:
            return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def clip_polyline(points, rect):
    """The runs of a polyline inside the rectangle."""
    runs, run = [], []
    for a, b in zip(points, points[1:]):
        seg = clip_segment(a, b, rect)
        if seg is None:
            if len(run) > 1:
                runs.append(run)
            run = []
            continue
        if run and (abs(run[-1][0] - seg[0][0]) > 1e-6 or abs(run[-1][1] - seg[0][1]) > 1e-6):
            runs.append(run)
            run = []
        if not run:
            run.append(seg[0])
        run.append(seg[1])
    if len(run) > 1:
        runs.append(run)
    return runs


# --------------------------------------------------------------- backgrounds

def local(items, ox, oy):
    """Shifts scene-coordinate primitives into a piece's own coordinates."""
    out = []
    for it in items:
        it = dict(it)
        for key in ("rect", "ellipse"):
            if key in it:
                x, y, w, h = it[key]
                it[key] = [r2(x - ox), r2(y - oy), w, h]
        if "circle" in it:
            cx, cy, r = it["circle"]
            it["circle"] = [r2(cx - ox), r2(cy - oy), r]
        for key in ("polygon", "line"):
            if key in it:
                it[key] = [[r2(x - ox), r2(y - oy)] for x, y in it[key]]
        out.append(it)
    return out


def background(rect, origin, art, slab=1600, seam=8, children=()):
    """A piece's background symbol over rect (x0, y0, x1, y1, scene units).

    The rectangle is cut into slabs `slab` wide, so that drawing skips what
    is off screen; art(slab_rect, edge_rect) returns the slab's drawing as a
    list of kinds from the back, each a list of scene-coordinate primitives.
    A kind is drawn across all slabs before the next, so no slab's edge lets
    a kind behind show through; slabs overlap by `seam` so no seam shows, and
    edge_rect is the slab without its overlap, for lines that must not be
    drawn twice. `children` (piece coordinates) lie on top. The symbol is
    marked still scenery."""
    x0, y0, x1, y1 = rect
    ox, oy = origin
    cuts = []
    x = x0
    while x < x1:
        cuts.append(((x, y0, min(x + slab + seam, x1), y1), (x, y0, min(x + slab, x1), y1)))
        x += slab
    kinds = [art(cut, edge) for cut, edge in cuts]
    kids = []
    for k in range(len(kinds[0])):
        for per_slab in kinds:
            if per_slab[k]:
                kids.append(drawn(local(per_slab[k], ox, oy)))
    kids += list(children)
    return clip_symbol(kids, still=True)


def in_piece(thing, origin):
    """A placed child record of at(...) in the piece's own coordinates."""
    ox, oy = origin
    return placed(thing.symbol, thing.x - ox, thing.y - oy, name=thing.name, **thing.keys)


# --------------------------------------------------------------- the symbols

def piece_symbols(piece, road_symbol):
    """The piece's symbols: {name: symbol} for the piece, its road and its
    layers, and (separately, since worlds keep them in a file of their own)
    {name + "_bg": background} where it has one."""
    name, origin = piece.name, piece.at
    ox, oy = origin
    road = [placed(road_symbol, x - ox, y - oy, name=pn, rotation=rot or None) for pn, x, y, rot in piece.road]
    syms = {}
    kids = []
    bgs = {}
    if piece.bg is not None:
        bgs[name + "_bg"] = piece.bg
        kids.append(placed(name + "_bg", name="bg"))
    kids.append(placed(name + "_road", name="roadLayer"))
    syms[name + "_road"] = clip_symbol(road)
    for layer, things in (("back", piece.back), ("front", piece.front)):
        if things:
            syms["%s_%s" % (name, layer)] = clip_symbol([in_piece(t, origin) for t in things])
            kids.append(placed("%s_%s" % (name, layer), name=layer + "Layer"))
    syms[name] = clip_symbol(kids)
    return syms, bgs


def scene_symbol(layer_symbol, rabbit_symbol, rabbit_at):
    """The camera container `scene`: the four layers and the rabbit between
    the back and the front layer."""
    return clip_symbol([
        placed(layer_symbol, name="bgLayer"),
        placed(layer_symbol, name="roadLayer"),
        placed(layer_symbol, name="backLayer"),
        placed(rabbit_symbol, rabbit_at[0], rabbit_at[1], name="rabbit"),
        placed(layer_symbol, name="frontLayer"),
    ])


def world_symbol(pieces, children):
    """The world clip: its children, and the table of its pieces' places
    (entry n - 1 for piece n) that the game reads when it builds the world."""
    return clip_symbol(children, tables={"pieces": [[r2(x), r2(y)] for x, y in pieces]})
