#!/usr/bin/env python3
"""Writes assets/library/piece_events.json: the stand-in drawings of the tray
choice events and the slot-fill events. Each symbol bears the name of the
class that runs it; the pieces are the word-carrying "Piece..." drawings.

Run from anywhere: python3 assets/tools/make_piece_events.py
"""
from drawing import ellipse, place, rect, stroke
from library_json import library_path, write_one_a_line


# Tray choice events: per step the outline's shape and the tray's pieces
# (name, drawing, x, rotation); the piece whose name has "1" second is right.
CONCH_STEPS = [
    ("Circle", [("a2", "PieceBlueSquare", -450, 15), ("a3", "PieceYellowTriangle", 0, -10),
                ("a1", "PieceRedCircle", 450, 0)]),
    ("Square", [("b1", "PieceGreenSquare", -450, -20), ("b2", "PieceOrangeStar", 0, 0),
                ("b3", "PiecePurpleHeart", 450, 10)]),
    ("Triangle", [("c2", "PieceBlueCircle", -450, 0), ("c1", "PiecePinkTriangle", 0, 25),
                  ("c3", "PieceYellowRectangle", 450, -15)]),
]
GIFT_STEPS = [
    ("Star", [("a1", "PieceYellowStar", -450, 20), ("a2", "PieceBlueHeart", 0, 0),
              ("a3", "PieceGreenSquare", 450, 0)]),
    ("Heart", [("b2", "PieceOrangeCircle", -450, 0), ("b3", "PieceBrownDiamond", 0, 15),
               ("b1", "PieceRedHeart", 450, -20)]),
    ("Diamond", [("c3", "PiecePinkStar", -450, 10), ("c1", "PieceBlueDiamond", 0, -25),
                 ("c2", "PieceOrangeTriangle", 450, 0)]),
]


def tray_symbols(prefix, steps):
    tray = []
    outline = []
    for n, (shape, pieces) in enumerate(steps, start=1):
        outline.append(place("Outline" + shape, "con", frame=n))
        for name, drawing, x, rot in pieces:
            tray.append(place(drawing, name, frame=n, x=x, rotation=rot))
    return {
        prefix + "Tray": {"frames": len(steps), "children": tray},
        prefix + "Outline": {"frames": len(steps), "children": outline},
    }


def tray_event(name, prefix, reward, with_gift_box):
    children = [
        {"name": "tray", "draw": [rect(360, 690, 1200, 260, "#fff3e0", stroke("#bf8f5a", 6))], "mouseEnabled": False},
        {"draw": [ellipse(810, 180, 300, 300, "#ffffff", stroke("#90a4ae", 6), alpha=0.5)]},
        place(prefix + "Tray", "tbox", x=960, y=820),
        place(prefix + "Outline", "hmc", x=960, y=330),
        place(reward, "mv", x=1550, y=400),
    ]
    if with_gift_box:
        children.append({"name": "he", "draw": [rect(1460, 300, 180, 160, "#e53935", stroke("#8e1b18", 6)),
                                                rect(1535, 300, 30, 160, "#ffd54f"),
                                                rect(1440, 270, 220, 40, "#c62828", stroke("#8e1b18", 6))]})
    return {name: {"children": children}}


# Slot-fill events: per target, the drawings of its slots kk1 and kk2; the
# tray holds the same drawings named letter + target + slot, in its own order.
CASTLE_TARGETS = [("PieceRedSquare", "PieceBlueTriangle"), ("PieceYellowCircle", "PieceGreenRectangle"),
                  ("PiecePurpleStar", "PieceOrangeTrapezoid")]
ANEMONE_TARGETS = [("PieceOrangeOval", "PiecePinkHeart"), ("PieceBlueSquare", "PieceYellowStar"),
                   ("PieceGreenTriangle", "PiecePurpleTrapezoid"), ("PieceRedCircle", "PieceBrownDiamond")]
MUSHROOM_TARGETS = [("PieceBrownCircle", "PieceRedSemicircle"), ("PieceGreenStar", "PieceBlueRectangle"),
                    ("PieceYellowTriangle", "PiecePinkSquare")]
# Tray order: a fixed shuffle so that no piece stands beside its slot.
TRAY_ORDER = [(2, 1), (1, 2), (3, 2), (1, 1), (4, 1), (2, 2), (4, 2), (3, 1)]


def slot_symbols(name, targets, done_anim, piece_scale=None):
    count = len(targets)
    mbox = []
    for t, (first, second) in enumerate(targets, start=1):
        target = name + "Target" + str(t)
        mbox.append(place(target, "m" + str(t), x=(t - (count + 1) / 2) * 260, y=0))
    symbols = {}
    for t, pair in enumerate(targets, start=1):
        # The marker shows faintly the pieces that belong in its slots, where they go.
        symbols[name + "Marker" + str(t)] = {"children": [
            {"draw": [ellipse(-120, -220, 240, 440, "#ffffff", stroke("#26a69a", 6), alpha=0.4)]},
            place(pair[0], y=-100, alpha=0.3, mouseEnabled=False),
            place(pair[1], y=100, alpha=0.3, mouseEnabled=False),
        ]}
        symbols[name + "Target" + str(t)] = {"children": [
            place(name + "Marker" + str(t), "circle", mouseEnabled=False),
            place(pair[0], "kk1", y=-100, mouseEnabled=False),
            place(pair[1], "kk2", y=100, mouseEnabled=False),
        ]}
    order = [(t, s) for t, s in TRAY_ORDER if t <= count]
    tray = []
    for i, (t, s) in enumerate(order):
        extra = {} if piece_scale is None else {"scale": piece_scale}
        tray.append(place(targets[t - 1][s - 1], "p%d%d" % (t, s), x=-100 + 200 * (i % 2),
                          y=-300 + 200 * (i // 2), **extra))
    symbols[name + "Tray"] = {"children": tray}
    symbols[name] = {"children": [
        # The tray's drawing holds every piece: two columns, four rows of 200.
        {"name": "tray", "draw": [rect(250, 150, 460, 820, "#fff8e1", stroke("#bcaaa4", 6))], "mouseEnabled": False},
        place(name + "Tray", "sbox", x=480, y=560),
        place(name + "Targets", "mbox", x=1300, y=560),
        place(done_anim, "doneMov", x=1300, y=520),
    ]}
    symbols[name + "Targets"] = {"children": mbox}
    return symbols


# The mushroom's closing waits on no cue: a plain growing mushroom.
MUSHROOM_DONE = {"MushroomDoneArt": {"frames": 60, "children": [
    {"draw": [rect(-40, -40, 80, 160, "#fff8e1", stroke("#8d6e63", 6)),
              ellipse(-200, -180, 400, 200, "#e53935", stroke("#8e1b18", 6))],
     "scale": 0.6, "tween": True, "keys": [{"frame": 30, "scale": 1.1, "tween": True}, {"frame": 60, "scale": 1}]},
]}}


def main():
    symbols = {}
    symbols.update(tray_symbols("Conch", CONCH_STEPS))
    symbols.update(tray_symbols("Gift", GIFT_STEPS))
    symbols.update(tray_event("ConchEvent", "Conch", "ConchRewardAnim", with_gift_box=False))
    symbols.update(tray_event("GiftEvent", "Gift", "GiftAnim", with_gift_box=True))
    symbols.update(slot_symbols("CastleSlotEvent", CASTLE_TARGETS, "CastleDoneAnim"))
    symbols.update(slot_symbols("AnemoneSlotEvent", ANEMONE_TARGETS, "AnemoneDoneAnim"))
    symbols.update(slot_symbols("MushroomSlotEvent", MUSHROOM_TARGETS, "MushroomDoneArt", piece_scale=0.8))
    symbols.update(MUSHROOM_DONE)
    write_one_a_line(library_path("piece_events.json"), dict(sorted(symbols.items())))

if __name__ == "__main__":
    main()
