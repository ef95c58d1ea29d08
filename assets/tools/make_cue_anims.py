#!/usr/bin/env python3
"""Writes the stand-in art of the cue animations and the rabbits.

Outputs, in assets/library/:
  rabbits.json       the rabbit's drawings, its cycles and poses, the four rabbits
  cue_anims_art.json shared drawings of the cue animations
  cue_anims.json     the cue animations: timelines long enough for their cues,
                     with the children their holders use

The cues themselves are code (src/game/clips/worlds/cue_members.cpp); the
frame counts here must leave every cue frame on the timeline, which the cue
tests check against the loaded library.

Run from anywhere: python3 assets/tools/make_cue_anims.py
"""

import math

import island_steps
from drawing import arc, circle, drawn, ellipse, line, place, polygon, rect, star, stroke
from library_json import library_path, write_symbols


INK = "#5a4a42"
EYE = "#2d2323"
FUR = "#ffffff"
PINK = "#f7b6c2"


# ---------------------------------------------------------------- children

def moving(symbol, path, name=None, span=None, **kw):
    """A child that tweens through path, a list of (frame, {transform})."""
    c = place(symbol, name, **kw)
    if span:
        c["frames"] = list(span)
    first, rest = path[0], [p for p in path[1:]]
    c.update(first[1])
    keys = []
    last = first[0]
    for frame, t in rest:
        if frame <= last:
            continue
        keys.append(dict({"frame": frame}, **t))
        last = frame
    if keys:
        c["tween"] = True
        for k in keys[:-1]:
            k["tween"] = True
        c["keys"] = keys
    return c


def spread(frames, first, values):
    """Path through values evenly spread from frame `first` to `frames`."""
    n = len(values) - 1
    out = []
    for i, v in enumerate(values):
        f = first + round((frames - first) * i / n) if n else first
        out.append((f, v))
    return out


def bob(frames, dy=30, first=1, **base):
    return spread(frames, first, [dict(base, y=base.get("y", 0)), dict(base, y=base.get("y", 0) - dy),
                                  dict(base, y=base.get("y", 0))])


def slide(frames, dx=150, first=1, **base):
    x = base.pop("x", 0)
    return spread(frames, first, [dict(base, x=x - dx), dict(base, x=x + dx), dict(base, x=x - dx)])


def spin(frames, turns=1, first=1, **base):
    return spread(frames, first, [dict(base, rotation=0), dict(base, rotation=360 * turns)])


def pulse(frames, low=0.8, high=1.15, first=1, **base):
    return spread(frames, first, [dict(base, scale=low), dict(base, scale=high), dict(base, scale=low)])


def sway(frames, angle=12, first=1, **base):
    return spread(frames, first, [dict(base, rotation=-angle), dict(base, rotation=angle),
                                  dict(base, rotation=-angle)])


def rise(frames, dy=300, first=1, **base):
    y = base.pop("y", 0)
    return spread(frames, first, [dict(base, y=y, alpha=1), dict(base, y=y - dy, alpha=0.2)])


def clip(frames, children, labels=None):
    s = {"frames": frames}
    if labels:
        s["labels"] = labels
    s["children"] = children
    return s


# ---------------------------------------------------------------- the rabbit

def torso(face="calm", arm="down"):
    """Head, ears, body and tail of the rabbit facing right; feet at y 0."""
    p = [
        circle(-52, -62, 17, FUR, stroke(INK, 3)),
        ellipse(-40, -318, 30, 118, "#f2ecea", stroke(INK, 3)),
        ellipse(-32, -300, 14, 84, PINK),
        ellipse(-48, -128, 96, 118, FUR, stroke(INK)),
        ellipse(-22, -108, 52, 80, "#fde4ea"),
        ellipse(-6, -330, 32, 124, FUR, stroke(INK, 3)),
        ellipse(2, -312, 16, 90, PINK),
        circle(12, -168, 60, FUR, stroke(INK)),
        circle(50, -146, 11, {"color": "#ff9fb2", "alpha": 0.6}),
        ellipse(64, -171, 12, 9, "#ff7f96"),
    ]
    if face == "happy":
        p += [arc(41, -178, 11, 200, 340, EYE, 4), polygon([(54, -153), (74, -153), (64, -136)], "#d9485f")]
    elif face == "afraid":
        p += [circle(41, -184, 13, FUR, stroke(EYE, 3)), circle(43, -182, 5, EYE),
              ellipse(58, -152, 12, 16, "#d9485f")]
    else:
        p += [ellipse(34, -194, 14, 20, EYE), circle(40, -189, 3.5, FUR),
              line([(57, -150), (64, -143), (71, -150)], INK, 3)]
    if arm == "up":
        p += [polygon([(12, -110), (24, -96), (94, -122), (86, -138)], FUR, stroke(INK, 3)),
              circle(94, -131, 13, FUR, stroke(INK, 3))]
    else:
        p += [ellipse(14, -112, 22, 52, FUR, stroke(INK, 3))]
    return p


FOOT = [ellipse(-28, -18, 56, 22, FUR, stroke(INK, 3))]


def figure(torso_symbol):
    return clip(1, [place("RabbitFoot", x=-18), place(torso_symbol), place("RabbitFoot", x=24)])


def walk_cycle(frames):
    return clip(frames, [
        moving("RabbitFoot", spread(frames, 1, [dict(x=-34, y=0), dict(x=0, y=-16), dict(x=34, y=0),
                                                dict(x=-34, y=0)])),
        moving("RabbitTorso", spread(frames, 1, [dict(y=0), dict(y=-14), dict(y=0), dict(y=-14), dict(y=0)])),
        moving("RabbitFoot", spread(frames, 1, [dict(x=34, y=0), dict(x=0, y=0), dict(x=-34, y=0),
                                                dict(x=0, y=-16), dict(x=34, y=0)])),
    ])


def stand_cycle(frames):
    return clip(frames, [
        place("RabbitFoot", x=-18),
        moving("RabbitTorso", spread(frames, 1, [dict(scaleY=1), dict(scaleY=1.035), dict(scaleY=1)])),
        place("RabbitFoot", x=24),
    ])


SPARKLE = [star(0, 0, 22, 8, 4, "#ffe066")]


def rabbit_art():
    s = {}
    s["RabbitTorso"] = clip(1, [drawn(torso())])
    s["RabbitHappyTorso"] = clip(1, [drawn(torso("happy", "up"))])
    s["RabbitAfraidTorso"] = clip(1, [drawn(torso("afraid"))])
    s["RabbitFoot"] = clip(1, [drawn(FOOT)])
    s["RabbitFigure"] = figure("RabbitTorso")
    s["RabbitHappyFigure"] = figure("RabbitHappyTorso")
    s["RabbitAfraidFigure"] = figure("RabbitAfraidTorso")
    s["RabbitSparkle"] = clip(1, [drawn(SPARKLE)])
    s["RabbitWalkCycle"] = walk_cycle(12)
    s["RabbitSlowWalkCycle"] = walk_cycle(24)
    s["RabbitStandCycle"] = stand_cycle(12)
    s["RabbitHappyJump"] = clip(16, [
        moving("RabbitHappyFigure", bob(16, 70)),
        moving("RabbitSparkle", spread(16, 1, [dict(x=-90, y=-250, scale=0.3), dict(x=-110, y=-300, scale=1),
                                                dict(x=-90, y=-250, scale=0.3)])),
        moving("RabbitSparkle", spread(16, 1, [dict(x=100, y=-300, scale=1), dict(x=120, y=-250, scale=0.3),
                                                dict(x=100, y=-300, scale=1)])),
    ])
    s["RabbitHappySpin"] = clip(20, [
        moving("RabbitHappyFigure", spread(20, 1, [dict(scaleX=1, y=0), dict(scaleX=-1, y=-50),
                                                    dict(scaleX=1, y=0)])),
        moving("RabbitSparkle", pulse(20, 0.4, 1.2, x=0, y=-360)),
    ])
    s["RabbitHeart"] = clip(1, [drawn([circle(-10, 0, 12, "#ff5c8a"), circle(10, 0, 12, "#ff5c8a"),
                                         polygon([(-21, 4), (21, 4), (0, 28)], "#ff5c8a")])])
    s["RabbitHappyHearts"] = clip(24, [
        moving("RabbitHappyFigure", bob(24, 50)),
        moving("RabbitHeart", rise(24, 160, x=-70, y=-250)),
        moving("RabbitHeart", rise(24, 200, first=8, x=80, y=-280), span=(8, 24)),
    ])
    s["RabbitDanceCycle"] = clip(24, [moving("RabbitHappyFigure", spread(24, 1, [
        dict(rotation=-12, y=0), dict(rotation=0, y=-40), dict(rotation=12, y=0), dict(rotation=0, y=-40),
        dict(rotation=-12, y=0)]))])
    s["RabbitAfraidShake"] = clip(8, [moving("RabbitAfraidFigure", spread(8, 1, [
        dict(x=-5), dict(x=5), dict(x=-5)])), drawn([ellipse(-60, -250, 12, 20, "#7fc8f8")])])
    s["RabbitNod"] = clip(16, [moving("RabbitHappyFigure", sway(16, 5))])
    s["RabbitBalloon"] = clip(1, [drawn([line([(30, -120), (60, -330)], INK, 2),
                                           ellipse(20, -450, 84, 110, "#e84855", stroke("#b8323f", 3)),
                                           ellipse(38, -430, 16, 26, {"color": "#ffffff", "alpha": 0.5})])])
    s["RabbitBalloonBob"] = clip(24, [moving("RabbitBalloon", spread(24, 1, [
        dict(y=0, rotation=-4), dict(y=-14, rotation=4), dict(y=0, rotation=-4)]))])
    s["RabbitCar"] = clip(1, [drawn([
        rect(-150, -110, 300, 80, "#ff8c42", stroke(INK), 30), rect(-60, -160, 130, 60, "#ffd6a5", stroke(INK), 16),
        circle(-90, -28, 30, "#444444", stroke("#222222", 4)), circle(90, -28, 30, "#444444", stroke("#222222", 4)),
        circle(-90, -28, 10, "#bbbbbb"), circle(90, -28, 10, "#bbbbbb")])])
    s["RabbitPuff"] = clip(1, [drawn([circle(0, 0, 22, {"color": "#dddddd", "alpha": 0.8}),
                                        circle(20, -8, 16, {"color": "#dddddd", "alpha": 0.8})])])
    # The rabbit's happy turn that settles into the standing pose.
    s["RabbitSwitchAnim"] = clip(90, [
        moving("RabbitHappyFigure", bob(40, 60), span=(1, 40)),
        moving("RabbitFigure", spread(90, 41, [dict(y=-20, rotation=-6), dict(y=0, rotation=0)]), span=(41, 90)),
    ])
    return s


# Rabbit states: label (None for a numbered frame), then its children.
def rabbit_states():
    walk = [place("RabbitWalkCycle", "walkMc")]
    stand = [place("RabbitStandCycle", "walkMc")]
    return [
        (None, walk),                                                      # 1: the start, walking
        ("walk", walk),                                                    # 2
        (None, [place("OneShotOver41Anim", "happyMov")]),                  # 3: after the first event
        ("hold", stand),                                                   # 4
        ("walk1", walk),                                                   # 5
        ("hold1", stand),                                                  # 6
        ("hold2", stand),                                                  # 7
        ("walk2", walk),                                                   # 8: land: hop effect
        ("walk3", walk),                                                   # 9
        ("hold3", stand),                                                  # 10
        ("qiqiu1", [place("OneShotRengAnim", "qiqiuMov")]),                # 11
        ("qiqiu2", [place("RabbitWalkCycle", "walkMc"), place("RabbitBalloonBob", "balloon")]),  # 12: land: flight
        ("qiqiu3", [place("RabbitStandCycle", "walkMc"), place("RabbitBalloonBob", "balloon")]),
        ("happy_keng", [place("RabbitHappyJump")]),
        ("car", [place("OneShotQm6Anim", "carMov"), place("RabbitCar", "car", visible=False)]),
        ("wu1", [place("ReplaySm4Anim", "mov")]),
        ("mao", [place("RabbitHatAnim", "maoMov")]),
        ("happy1", [place("RabbitHappyJump")]),
        ("happy2", [place("RabbitHappySpin")]),
        ("happy3", [place("RabbitHappyHearts")]),
        ("happy8", [place("RabbitSwitchAnim", "switchMc")]),
        ("dance1", [place("RabbitDanceCycle")]),
        ("afraid", [place("RabbitAfraidShake")]),
        ("okok", [place("RabbitNod")]),
        ("train", [place("OneShotOver61Anim", "mv"), place("TrainLoopAnim", "trainLoop", x=-120, y=-240)]),
        ("offtrain", stand),
        ("normal", stand),
        ("walk4", walk),
        ("hold4", stand),
        ("slowwalk", [place("RabbitSlowWalkCycle", "walkMc")]),
        ("mv1", [place("OneShotLuoxia15Anim", "mv")]),
        ("mv2", [place("OneShotLuoxia12Anim", "mv2")]),
    ]


def park_rabbit_states():
    """The park rabbit rides its train on "walk2"/"hold2" and hangs from a
    bunch of balloons on "walk3"/"hold3", its stretches of the road."""
    states = rabbit_states()
    on_train = [place("ArtTrain", x=-30, y=0, scale=0.8)]
    balloons = [place("RabbitBalloonBob", "balloon")]
    out = []
    for label, kids in states:
        if label in ("walk2", "hold2"):
            kids = kids + on_train
        elif label in ("walk3", "hold3"):
            kids = kids + balloons
        out.append((label, kids))
    return out


def rabbit_symbol(states=None):
    states = states or rabbit_states()
    labels, children = {}, []
    for frame, (label, kids) in enumerate(states, start=1):
        if label:
            labels[label] = frame
        for k in kids:
            children.append(dict(k, frame=frame))
    return clip(len(states), children, labels)


# ---------------------------------------------------------------- shared art

def art():
    a = {}
    a["CueRect"] = [rect(-60, -60, 120, 120, {"alpha": 0})]
    a["ArtStar"] = [star(0, 0, 60, 26, 5, "#ffd23f", stroke("#f4a300", 3))]
    a["ArtHeart"] = [circle(-18, 0, 22, "#ff5c8a"), circle(18, 0, 22, "#ff5c8a"),
                     polygon([(-39, 8), (39, 8), (0, 52)], "#ff5c8a")]
    a["ArtNote"] = [ellipse(-20, 10, 28, 20, "#3d348b"), rect(4, -50, 6, 66, "#3d348b"),
                    polygon([(10, -50), (34, -36), (10, -30)], "#3d348b")]
    a["ArtBubble"] = [circle(0, 0, 18, {"color": "#bde0fe", "alpha": 0.6}, stroke("#74b3f2", 2)),
                      circle(26, -30, 10, {"color": "#bde0fe", "alpha": 0.6}, stroke("#74b3f2", 2))]
    a["ArtCloud"] = [ellipse(-90, -40, 120, 70, "#ffffff"), ellipse(-30, -60, 120, 90, "#ffffff"),
                     ellipse(40, -40, 100, 64, "#ffffff")]
    a["ArtLaughFace"] = [circle(0, 0, 50, "#ffe066", stroke("#e0a800", 4)), arc(-18, -10, 9, 200, 340, EYE),
                         arc(18, -10, 9, 200, 340, EYE), ellipse(-20, 6, 40, 28, "#d9485f")]
    a["ArtShip"] = [polygon([(-160, 0), (160, 0), (120, 60), (-120, 60)], "#a0522d", stroke(INK)),
                    rect(-6, -200, 12, 200, "#6b3e1f"), polygon([(6, -190), (120, -40), (6, -40)], "#f1faee", stroke(INK))]
    a["ArtBear"] = [circle(-60, -150, 30, "#a66a3f"), circle(60, -150, 30, "#a66a3f"),
                    ellipse(-110, -140, 220, 200, "#b5793f", stroke(INK)), ellipse(-100, 40, 200, 160, "#b5793f", stroke(INK))]
    a["ArtBearEye"] = [ellipse(-8, -12, 16, 24, EYE), circle(-2, -6, 3, "#ffffff")]
    a["ArtBearMouth"] = [ellipse(-30, -20, 60, 44, "#f3d2b3"), ellipse(-10, -18, 20, 14, EYE),
                         arc(0, 2, 14, 20, 160, INK)]
    a["ArtMural"] = [rect(-160, -110, 320, 220, "#f6e7c1", stroke("#8d6e63", 10)),
                     circle(-60, -20, 36, "#e76f51"), polygon([(0, 60), (80, -50), (140, 60)], "#2a9d8f")]
    a["ArtDoorLeaf"] = [rect(0, -300, 160, 300, "#8d99ae", stroke("#2b2d42", 6)), circle(130, -150, 10, "#edf2f4")]
    a["ArtCurtain"] = [rect(-400, -420, 800, 40, "#9d0208"), rect(-400, -380, 120, 380, "#d00000"),
                       rect(280, -380, 120, 380, "#d00000")]
    a["ArtParachute"] = [polygon([(-130, -380), (0, -470), (130, -380)], "#ff9f1c", stroke(INK)),
                         line([(-130, -380), (-20, -230)], INK, 2), line([(130, -380), (20, -230)], INK, 2)]
    a["ArtMarker"] = [circle(0, 0, 14, {"color": "#ffffff", "alpha": 0.3})]
    a["ArtSubmarine"] = [ellipse(-170, -70, 340, 140, "#ffd60a", stroke(INK)), rect(-40, -120, 80, 60, "#ffc300", stroke(INK)),
                         circle(-70, 0, 22, "#90e0ef", stroke(INK)), circle(0, 0, 22, "#90e0ef", stroke(INK)),
                         circle(70, 0, 22, "#90e0ef", stroke(INK))]
    a["ArtSmoke"] = [circle(0, 0, 24, {"color": "#cccccc", "alpha": 0.8}), circle(24, -12, 18, {"color": "#cccccc", "alpha": 0.8})]
    a["ArtOctopus"] = [ellipse(-90, -180, 180, 160, "#9b5de5", stroke(INK))] + \
        [ellipse(-95 + 38 * i, -40, 30, 110, "#9b5de5", stroke(INK, 3)) for i in range(5)] + \
        [circle(-30, -110, 14, "#ffffff"), circle(30, -110, 14, "#ffffff"), circle(-28, -108, 6, EYE),
         circle(32, -108, 6, EYE)]
    a["ArtCarouselTop"] = [polygon([(-420, -520), (0, -700), (420, -520)], "#f15bb5", stroke(INK)),
                           rect(-420, -520, 840, 40, "#fee440", stroke(INK)), rect(-14, -480, 28, 480, "#c77dff"),
                           ellipse(-440, -20, 880, 60, "#00bbf9", stroke(INK))]
    a["ArtHorse"] = [rect(-4, -300, 8, 300, "#ffd166"), ellipse(-80, -160, 160, 80, "#ffffff", stroke(INK)),
                     polygon([(50, -150), (110, -230), (130, -200), (80, -130)], "#ffffff", stroke(INK)),
                     rect(-70, -90, 14, 60, "#ffffff", stroke(INK, 3)), rect(50, -90, 14, 60, "#ffffff", stroke(INK, 3)),
                     polygon([(-80, -150), (-130, -110), (-78, -120)], "#f15bb5")]
    a["ArtTargetEmpty"] = [rect(-40, -40, 80, 80, None, stroke("#888888", 4))]
    a["ArtTargetFilled"] = [rect(-40, -40, 80, 80, "#06d6a0", stroke("#118ab2", 4))]
    a["ArtDino"] = [ellipse(-150, -200, 260, 170, "#70c05a", stroke(INK)),
                    polygon([(-140, -120), (-300, -60), (-130, -80)], "#70c05a", stroke(INK)),
                    ellipse(60, -330, 130, 100, "#70c05a", stroke(INK)), rect(60, -250, 60, 90, "#70c05a"),
                    circle(150, -300, 10, EYE), rect(-100, -50, 40, 50, "#5aa348"), rect(30, -50, 40, 50, "#5aa348")] + \
        [polygon([(-100 + 50 * i, -195), (-80 + 50 * i, -235), (-60 + 50 * i, -195)], "#f4a261") for i in range(4)]
    a["ArtDinoBaby"] = [ellipse(-40, -70, 80, 60, "#8ed081", stroke(INK, 3)), circle(30, -80, 24, "#8ed081", stroke(INK, 3)),
                        circle(38, -84, 5, EYE)]
    a["ArtStatue"] = [rect(-90, -60, 180, 60, "#9e9e9e", stroke(INK)), rect(-60, -330, 120, 270, "#bdbdbd", stroke(INK)),
                      rect(-40, -300, 24, 30, "#757575"), rect(16, -300, 24, 30, "#757575"),
                      rect(-30, -220, 60, 14, "#757575")]
    a["ArtEgg"] = [ellipse(-80, -220, 160, 220, "#fff3c4", stroke(INK)), circle(-30, -140, 14, "#9bd17d"),
                   circle(30, -80, 18, "#9bd17d"), circle(20, -180, 10, "#9bd17d")]
    a["ArtFlame"] = [polygon([(0, -120), (40, -20), (0, 0), (-40, -20)], "#ff7b00"),
                     polygon([(0, -70), (18, -14), (0, 0), (-18, -14)], "#ffd000")]
    a["ArtTent"] = [polygon([(-260, 0), (0, -320), (260, 0)], "#ef476f", stroke(INK)),
                    polygon([(-80, 0), (0, -320), (80, 0)], "#ffffff"), rect(-3, -380, 6, 70, INK),
                    polygon([(3, -380), (60, -360), (3, -340)], "#ffd166")]
    a["ArtShell"] = [polygon([(0, 0), (-120, -80), (-90, -150), (-40, -180), (0, -190), (40, -180), (90, -150),
                              (120, -80)], "#ffafcc", stroke(INK))] + \
        [line([(0, 0), (x, -170 + abs(x) // 2)], "#cd8fa7", 3) for x in (-90, -45, 0, 45, 90)]
    a["ArtPearl"] = [circle(0, 0, 22, "#fdfcdc", stroke("#c9c7a6", 3)), circle(-6, -6, 6, "#ffffff")]
    a["ArtPlank"] = [rect(0, -18, 260, 36, "#bc6c25", stroke(INK)), line([(40, -18), (40, 18)], INK, 3),
                     line([(130, -18), (130, 18)], INK, 3), line([(220, -18), (220, 18)], INK, 3)]
    a["ArtAnemone"] = [ellipse(-70, -40, 140, 50, "#ff6f91", stroke(INK))] + \
        [ellipse(-70 + 28 * i, -150, 20, 120, "#ff9671", stroke(INK, 2)) for i in range(6)]
    a["ArtFish"] = [ellipse(-70, -40, 130, 80, "#ff9f1c", stroke(INK)), polygon([(-60, 0), (-120, -40), (-120, 40)],
                                                                            "#ff9f1c", stroke(INK)),
                    circle(30, -10, 8, EYE)]
    a["ArtRock"] = [polygon([(-90, 0), (-70, -90), (10, -130), (90, -70), (80, 0)], "#8d6e63", stroke(INK)),
                    line([(-30, -60), (10, -90), (40, -40)], "#5d4037", 3)]
    a["ArtRocket"] = [polygon([(0, -360), (70, -220), (70, 0), (-70, 0), (-70, -220)], "#e5e5e5", stroke(INK)),
                      circle(0, -200, 34, "#90e0ef", stroke(INK)), polygon([(-70, -80), (-130, 20), (-70, 0)], "#e63946"),
                      polygon([(70, -80), (130, 20), (70, 0)], "#e63946")]
    a["ArtIceCream"] = [polygon([(-50, -120), (50, -120), (0, 40)], "#e9c46a", stroke(INK)),
                        circle(0, -150, 50, "#ffafcc", stroke(INK)), circle(-26, -200, 36, "#bde0fe", stroke(INK)),
                        circle(26, -200, 36, "#caffbf", stroke(INK)), circle(0, -250, 14, "#e63946")]
    a["ArtHat"] = [rect(-60, -110, 120, 100, "#22223b", stroke(INK)), ellipse(-90, -24, 180, 30, "#22223b", stroke(INK)),
                   rect(-60, -50, 120, 16, "#e63946")]
    a["ArtWand"] = [rect(-4, -100, 8, 100, "#22223b"), rect(-4, -100, 8, 18, "#ffffff"), star(0, -112, 22, 9, 5, "#ffd23f")]
    a["ArtWaterJet"] = [ellipse(-40, -420, 80, 420, {"color": "#48cae4", "alpha": 0.7}),
                        circle(-50, -420, 30, {"color": "#90e0ef", "alpha": 0.8}),
                        circle(50, -420, 30, {"color": "#90e0ef", "alpha": 0.8})]
    a["ArtBasin"] = [ellipse(-200, -60, 400, 90, "#adb5bd", stroke(INK)), ellipse(-170, -50, 340, 50, "#48cae4")]
    a["ArtGiftBox"] = [rect(-110, -160, 220, 160, "#ef476f", stroke(INK)), rect(-16, -160, 32, 160, "#ffd166")]
    a["ArtGiftLid"] = [rect(-125, -40, 250, 40, "#d62839", stroke(INK)), rect(-16, -40, 32, 40, "#ffd166"),
                       ellipse(-60, -80, 56, 44, "#ffd166", stroke(INK, 3)), ellipse(4, -80, 56, 44, "#ffd166", stroke(INK, 3))]
    a["ArtStep"] = [rect(0, -80, 220, 80, "#b08968", stroke(INK)), line([(0, -76), (220, -76)], "#7f5539", 4)]
    a["ArtTrain"] = [rect(-220, -170, 300, 130, "#2a9d8f", stroke(INK)), rect(80, -230, 140, 190, "#e76f51", stroke(INK)),
                     rect(-170, -270, 50, 100, INK), circle(-150, -30, 34, "#333333"), circle(-30, -30, 34, "#333333"),
                     circle(150, -30, 34, "#333333")]
    a["ArtWagon"] = [rect(-160, -130, 320, 90, "#f4a261", stroke(INK)), circle(-100, -30, 30, "#333333"),
                     circle(100, -30, 30, "#333333")]
    a["ArtVolcano"] = [polygon([(-320, 0), (-80, -360), (80, -360), (320, 0)], "#7f5539", stroke(INK)),
                       polygon([(-80, -360), (0, -330), (80, -360), (40, -300), (-40, -300)], "#e63946")]
    a["ArtLava"] = [circle(0, 0, 36, "#ff5400"), circle(-30, 20, 20, "#ff8500"), circle(34, 14, 24, "#ffbd00")]
    a["ArtCastle"] = [rect(-200, -260, 400, 260, "#e0c3fc", stroke(INK)), rect(-240, -380, 100, 380, "#c8b6ff", stroke(INK)),
                      rect(140, -380, 100, 380, "#c8b6ff", stroke(INK)),
                      polygon([(-250, -380), (-190, -480), (-130, -380)], "#7b2cbf"),
                      polygon([(130, -380), (190, -480), (250, -380)], "#7b2cbf"),
                      rect(-50, -140, 100, 140, "#5a189a", None, 40)]
    a["ArtRose"] = [circle(0, 0, 30, "#e5383b", stroke("#a4161a", 3)), arc(0, 0, 16, 0, 300, "#a4161a", 3),
                    rect(-3, 28, 6, 80, "#2d6a4f")]
    a["ArtHotAirBalloon"] = [ellipse(-150, -520, 300, 340, "#f94144", stroke(INK)),
                             polygon([(-40, -520), (40, -520), (30, -190), (-30, -190)], "#f9c74f"),
                             line([(-100, -240), (-50, -90)], INK, 3), line([(100, -240), (50, -90)], INK, 3),
                             rect(-60, -90, 120, 90, "#a0522d", stroke(INK))]
    a["ArtWheel"] = [circle(0, 0, 300, None, stroke("#4361ee", 14))] + \
        [line([(0, 0), (round(300 * math.cos(math.radians(a_)), 1), round(300 * math.sin(math.radians(a_)), 1))],
              "#4cc9f0", 6) for a_ in range(0, 360, 45)] + [circle(0, 0, 30, "#f72585", stroke(INK))]
    a["ArtWheelStand"] = [polygon([(-20, 0), (-200, 420), (-160, 420), (0, 40)], "#adb5bd"),
                          polygon([(20, 0), (200, 420), (160, 420), (0, 40)], "#adb5bd")]
    a["ArtGondola"] = [line([(0, -120), (0, -60)], INK, 4), rect(-60, -60, 120, 60, "#f72585", stroke(INK), 12)]
    a["ArtCottonCandy"] = [rect(-5, -60, 10, 160, "#f1faee", stroke(INK, 2)),
                           circle(0, -110, 70, "#ffc8dd"), circle(-40, -140, 46, "#ffafcc"), circle(40, -140, 46, "#cdb4db")]
    a["ArtSeaweed"] = [polygon([(-10, 0), (-30, -120), (0, -240), (-20, -360), (10, -360), (30, -240), (0, -120),
                                (20, 0)], "#2d6a4f", stroke("#1b4332", 3))]
    a["ArtCamera"] = [rect(-90, -60, 180, 120, "#343a40", stroke(INK)), circle(0, 0, 40, "#6c757d", stroke("#f8f9fa", 4)),
                      rect(40, -84, 40, 24, "#343a40")]
    a["ArtFlash"] = [star(0, 0, 120, 40, 8, "#ffffff")]
    a["ArtHoney"] = [ellipse(-70, -130, 140, 130, "#e9a23b", stroke(INK)), rect(-60, -150, 120, 30, "#c77d1a", stroke(INK)),
                     polygon([(-40, -120), (-20, -70), (0, -120)], "#ffd166")]
    a["ArtBee"] = [ellipse(-18, -12, 36, 24, "#ffd60a", stroke(EYE, 3)), line([(-4, -12), (-4, 12)], EYE, 4),
                   ellipse(-10, -30, 16, 20, {"color": "#ffffff", "alpha": 0.8})]
    a["ArtThink"] = [circle(0, 0, 80, "#ffffff", stroke("#adb5bd", 4)), circle(-70, 100, 16, "#ffffff", stroke("#adb5bd", 3)),
                     circle(-100, 140, 9, "#ffffff", stroke("#adb5bd", 3))]
    a["ArtBulb"] = [circle(0, -10, 36, "#ffe066", stroke("#f4a300", 4)), rect(-16, 24, 32, 22, "#adb5bd")]
    a["ArtSlope"] = [polygon([(-200, 0), (200, -160), (200, 0)], "#95d5b2", stroke("#2d6a4f", 4))]
    return a


def art_symbols():
    return {name: clip(1, [drawn(prims)]) for name, prims in art().items()}


# ---------------------------------------------------------------- helper clips

def helper_symbols():
    s = {}
    s["BlinkEye"] = clip(24, [moving("ArtBearEye", [(1, dict(scaleY=1)), (19, dict(scaleY=1)), (21, dict(scaleY=0.1)),
                                                    (24, dict(scaleY=1))])])
    s["BearFace"] = clip(1, [place("BlinkEye", "eyeL", x=-40, y=-60), place("BlinkEye", "eyeR", x=40, y=-60),
                             place("ArtBearMouth", "mouth", y=-10)])
    s["HorseTarget"] = clip(2, [place("ArtTargetEmpty", frame=1), place("ArtTargetFilled", frame=2)])
    s["CarouselHorse"] = clip(1, [place("ArtHorse"), place("HorseTarget", "recMc", x=0, y=-200)])
    s["HatWobble"] = clip(12, [moving("ArtHat", sway(12, 8, y=-300))])
    s["DinoBabyWiggle"] = clip(24, [moving("ArtDinoBaby", sway(24, 10))])
    return s


# ---------------------------------------------------------------- cue animations

def rabbit_from(start, end, path, symbol="RabbitHappyFigure", name=None):
    """The animation's own drawing of the rabbit, shown from `start`."""
    return moving(symbol, path, name, span=(start, end))


def marker(path, span=None):
    return moving("CueRect", path, "rect", span, mouseEnabled=False)


def arc_path(first, last, x0, x1, height, steps=4, y0=0):
    out = []
    for i in range(steps + 1):
        t = i / steps
        out.append((first + round((last - first) * t), dict(x=round(x0 + (x1 - x0) * t, 1),
                                                             y=round(y0 - height * 4 * t * (1 - t), 1))))
    return out


def hop(start, a, b, frames=16, height=110):
    """Keyframes of a hop from a to b that starts on frame `start`."""
    apex = (round((a[0] + b[0]) / 2, 1), min(a[1], b[1]) - height)
    return [(start, dict(x=a[0], y=a[1])), (start + frames // 2, dict(x=apex[0], y=apex[1])),
            (start + frames, dict(x=b[0], y=b[1]))]


def wheel_path(first, last, r=300, steps=8):
    out = []
    for i in range(steps + 1):
        a = math.radians(90 + 360 * i / steps)
        out.append((first + round((last - first) * i / steps), dict(x=round(r * math.cos(a), 1),
                                                                     y=round(r * math.sin(a) + 60, 1))))
    return out


def cue_anims():
    m = {}
    m["PerformanceAnim"] = clip(275, [
        place("ArtCurtain"),
        moving("RabbitDanceCycle", slide(275, 120)),
        moving("ArtStar", pulse(275, 0.3, 1.4, first=167, x=0, y=-450), span=(167, 275)),
    ])
    m["TimeShipLaugh15Anim"] = clip(24, [moving("ArtLaughFace", bob(24, 20))])
    m["TimeShipLaugh18Anim"] = clip(30, [moving("ArtLaughFace", pulse(30, 0.85, 1.15))])
    m["ShipwreckShipAnim"] = clip(75, [moving("ArtShip", spread(75, 1, [dict(y=120, rotation=-25), dict(y=0, rotation=0)]))])
    m["BearHappyAnim"] = clip(77, [moving("ArtBear", bob(77, 30)), place("BearFace", "faceMc", y=-40)])
    m["MuralDoneAnim"] = clip(50, [moving("ArtMural", pulse(50, 0.9, 1.05)),
                                   moving("ArtStar", spin(50, 1, x=150, y=-120, scale=0.5))])
    m["BearReactionAnim"] = clip(30, [moving("ArtHeart", rise(30, 200, y=-200))])
    m["ReplaySm4Anim"] = clip(40, [moving("RabbitHappyFigure", spread(40, 1, [
        dict(rotation=0), dict(rotation=18), dict(rotation=0)])), moving("ArtNote", rise(40, 160, x=90, y=-280))])
    m["StageDoorAnim"] = clip(55, [
        moving("ArtDoorLeaf", [(1, dict(x=-160)), (20, dict(x=-320)), (55, dict(x=-160))]),
        moving("ArtDoorLeaf", [(1, dict(x=160, scaleX=-1)), (20, dict(x=320, scaleX=-1)), (55, dict(x=160, scaleX=-1))]),
    ])
    m["OneShotLuoxia12Anim"] = clip(288, [
        moving("RabbitFigure", [(1, dict(y=-700)), (12, dict(y=-650)), (250, dict(y=0)), (288, dict(y=0))]),
        moving("ArtParachute", [(1, dict(y=-700)), (12, dict(y=-650)), (250, dict(y=0, alpha=1)),
                                (288, dict(y=0, alpha=0))]),
    ])
    m["OneShotOver41Anim"] = clip(93, [place("RabbitHappyJump"),
                                       moving("ArtStar", spin(93, 2, x=0, y=-380, scale=0.5))])
    m["StatueStarAnim"] = clip(40, [moving("ArtStar", spread(40, 1, [dict(scale=0.2, rotation=0),
                                                                       dict(scale=1.3, rotation=180),
                                                                       dict(scale=0.2, rotation=360)]))])
    m["PositionMarker"] = clip(1, [place("ArtMarker")])
    m["SubmarineAnim"] = clip(164, [moving("ArtSubmarine", slide(164, 200)),
                                    moving("ArtBubble", rise(164, 300, first=90, x=120, y=-80), span=(90, 164))])
    m["TrainLoopAnim"] = clip(48, [moving("ArtSmoke", rise(48, 140)),
                                   moving("ArtSmoke", rise(48, 140, first=24, x=20), span=(24, 48))])
    m["OctopusAnim"] = clip(207, [moving("ArtOctopus", spread(207, 1, [dict(y=0, scaleY=1), dict(y=-60, scaleY=0.9),
                                                                        dict(y=0, scaleY=1), dict(y=-60, scaleY=0.9),
                                                                        dict(y=0, scaleY=1)])),
                                  moving("ArtBubble", rise(207, 260, first=74, x=-40, y=-200), span=(74, 207))])
    horses = []
    for i, phase in enumerate((0, 1, 2), start=1):
        xs = [-300, 0, 300]
        path = [(1, dict(x=xs[phase], y=0))]
        for f, shift in ((32, 1), (67, 2), (135, 3), (400, 4), (810, 5)):
            path.append((f, dict(x=xs[(phase + shift) % 3], y=-40 if shift % 2 else 0)))
        horses.append(moving("CarouselHorse", path, "horse%d" % i))
    m["CarouselRideAnim"] = clip(810, [place("ArtCarouselTop")] + horses + [
        rabbit_from(216, 806, spread(806, 216, [dict(x=-300, y=-260), dict(x=300, y=-300), dict(x=-300, y=-260),
                                                 dict(x=300, y=-300)])),
    ])
    m["DinoThrowAnim"] = clip(400, [
        moving("ArtDino", sway(400, 6)),
        rabbit_from(230, 400, arc_path(230, 399, 100, 1100, 500)),
        marker([(1, dict(x=100, y=-200))] + [(f, dict(t, y=t["y"] - 200)) for f, t in arc_path(230, 399, 100, 1100, 500)]),
    ])
    m["StatueDoneAnim"] = clip(342, [
        place("ArtStatue"),
        rabbit_from(1, 342, arc_path(1, 341, -260, 260, 420, steps=6, y0=-330), symbol="RabbitHappyJump"),
    ])
    m["EggADoneAnim"] = clip(222, [
        moving("ArtEgg", sway(21, 10), span=(1, 21)),
        moving("ArtDinoBaby", pulse(222, 1, 2.2, first=21, x=-140), span=(21, 222)),
        moving("ArtFlame", pulse(140, 0.6, 1.6, first=82, x=-40, y=-160, rotation=60), span=(82, 140)),
        rabbit_from(21, 222, slide(222, 60, first=21, x=120)),
    ])
    m["LuoEventAnim"] = clip(327, [
        place("ArtCloud", y=-420),
        rabbit_from(1, 327, arc_path(1, 327, -500, 700, 260, steps=6)),
        moving("HatWobble", arc_path(1, 327, -500, 700, 260, steps=6), "maoMov"),
        marker(arc_path(1, 327, -500, 700, 260, steps=6)),
    ])
    m["CircusTentDoneAnim"] = clip(95, [
        moving("ArtTent", spread(95, 1, [dict(scale=0.3), dict(scale=1)])),
        moving("RabbitWalkCycle", [(1, dict(x=-500, visible=False)), (41, dict(x=-500, visible=True)),
                                   (95, dict(x=-40, visible=True))], "walkMc"),
    ])
    m["OneShotQm15Anim"] = clip(87, [moving("ArtHotAirBalloon", rise(87, 260, y=100)),
                                     moving("ArtStar", pulse(87, 0.3, 1.4, first=39, x=-300, y=-400), span=(39, 87)),
                                     moving("ArtStar", pulse(87, 0.3, 1.4, first=39, x=300, y=-460), span=(39, 87))])
    m["ConchRewardAnim"] = clip(450, [
        moving("ArtShell", spread(450, 1, [dict(scale=1), dict(scale=1.2), dict(scale=1), dict(scale=1.2),
                                           dict(scale=1), dict(scale=1.2), dict(scale=1)])),
        moving("ArtPearl", rise(180, 200, y=-100), span=(1, 180)),
        moving("ArtPearl", rise(350, 200, first=181, y=-100), span=(181, 350)),
        moving("ArtPearl", rise(450, 200, first=351, y=-100), span=(351, 450)),
    ])
    m["OneShotQm6Anim"] = clip(139, [
        moving("RabbitCar", spread(139, 1, [dict(y=0), dict(y=-8), dict(y=0), dict(y=-8), dict(y=0), dict(y=-8),
                                            dict(y=0)])),
        place("RabbitHappyTorso", x=-10, y=-110, scale=0.6),
        moving("RabbitPuff", [(61, dict(x=-170, y=-50, alpha=1)), (139, dict(x=-420, y=-90, alpha=0))], span=(61, 139)),
    ])
    m["ShipwreckClosingAnim"] = clip(142, [moving("ArtFish", slide(142, 240, y=-120)),
                                           moving("ArtBubble", rise(142, 320, x=-80))])
    for name, frames in (("Uphill1Anim", 42), ("Uphill2Anim", 32), ("Uphill3Anim", 30)):
        m[name] = clip(frames, [moving("ArtPlank", spread(frames, 1, [dict(rotation=-70), dict(rotation=0)]))])
    m["AnemoneDoneAnim"] = clip(272, [moving("ArtAnemone", pulse(272, 0.9, 1.15)), moving("ArtFish", slide(272, 260, y=-220))])
    m["LuoIntroAnim"] = clip(60, [moving("ArtRock", [(1, dict(y=-600, rotation=0)), (36, dict(y=0, rotation=200)),
                                                     (60, dict(y=0, rotation=200))])])
    m["IslandBDoneAnim"] = clip(360, [
        moving("ArtRocket", [(1, dict(y=0)), (146, dict(y=0)), (360, dict(y=-900))]),
        moving("ArtFlame", [(146, dict(y=0, scale=0.5, rotation=180)), (360, dict(y=-900, scale=1.5, rotation=180))],
               span=(146, 360)),
    ])
    m["IceCreamADoneAnim"] = clip(137, [
        moving("ArtIceCream", pulse(137, 0.9, 1.1, x=160)),
        rabbit_from(31, 137, bob(137, 30, first=31, x=-60)),
        moving("HatWobble", [(1, dict(x=-60, visible=False)), (31, dict(x=-60, visible=True)), (137, dict(x=-60))],
               "maoMov"),
    ])
    m["ShellDanceAnim"] = clip(355, [
        moving("ArtShell", sway(355, 20, x=-160)),
        moving("ArtShell", sway(355, 20, x=160, scaleX=-1)),
        moving("ArtNote", rise(355, 300, first=4, y=-200), span=(4, 355)),
    ])
    m["FountainAnim"] = clip(258, [
        place("ArtBasin"),
        moving("ArtWaterJet", [(1, dict(scaleY=0.2)), (114, dict(scaleY=1)), (119, dict(scaleY=0.4)),
                               (200, dict(scaleY=1.4)), (258, dict(scaleY=1))]),
        rabbit_from(121, 258, [(121, dict(y=-100)), (200, dict(y=-600)), (258, dict(x=300, y=0))]),
        marker([(1, dict(y=-100)), (121, dict(y=-100)), (200, dict(y=-600)), (258, dict(x=300, y=0))]),
    ])
    m["GiftAnim"] = clip(245, [
        moving("ArtGiftBox", sway(75, 6)),
        moving("ArtGiftLid", [(1, dict(y=-160)), (75, dict(y=-160)), (132, dict(y=-320, rotation=-30)),
                              (245, dict(y=-320, rotation=-30))]),
        rabbit_from(133, 245, arc_path(133, 244, 0, 260, 380, y0=-100)),
        moving("ArtStar", pulse(245, 0.3, 1.3, first=142, x=-160, y=-380), span=(142, 245)),
    ])
    m["DinoEggAnim"] = clip(387, [
        moving("ArtEgg", spread(146, 1, [dict(rotation=-8), dict(rotation=8), dict(rotation=-8), dict(rotation=8)]),
               span=(1, 146)),
        moving("DinoBabyWiggle", [(1, dict(y=-90, scale=0.6)), (146, dict(y=-90, scale=1)), (387, dict(x=200, scale=1.6))],
               "mv"),
        rabbit_from(245, 387, arc_path(245, 386, -200, 200, 200)),
    ])
    # The steps are StepsPuzzle's filled boards: the rabbit hops from the
    # foot onto each in turn, then up to the top.
    foot, tops, top = island_steps.FOOT, [island_steps.step_top(k) for k in (1, 2, 3)], island_steps.TOP
    ground_hop = ((foot[0] + tops[0][0]) / 2, foot[1])
    step_hop = (tops[0][0] + 150, tops[0][1])
    climb = [(1, dict(x=foot[0], y=foot[1]))]
    for start, a, b in ((19, foot, ground_hop), (51, ground_hop, tops[0]), (92, tops[0], step_hop),
                        (142, step_hop, tops[1]), (192, tops[1], tops[2]), (242, tops[2], top)):
        climb += hop(start, a, b)
    climb.append((334, dict(x=top[0], y=top[1])))
    m["StepJumpAnim"] = clip(334, [moving("RabbitWalkCycle", climb, "walkMc")])
    m["OneShotLuoxia15Anim"] = clip(43, [moving("RabbitFigure", [(1, dict(y=-600)), (15, dict(y=-500)),
                                                                 (35, dict(y=0, scaleY=0.8)), (43, dict(y=0, scaleY=1))])])
    m["ParkOpeningAnim"] = clip(117, [
        moving("ArtTrain", [(1, dict(x=-1400)), (116, dict(x=0)), (117, dict(x=0))]),
        moving("RabbitFigure", [(1, dict(x=-1300, y=-170)), (116, dict(x=100, y=-170)), (117, dict(x=100, y=-170))]),
        marker([(1, dict(x=-1400, y=-150)), (116, dict(x=0, y=-150)), (117, dict(x=0, y=-150))]),
    ])
    m["IslandADoneAnim"] = clip(199, [place("ArtVolcano"),
                                      moving("ArtLava", rise(199, 300, first=22, y=-360), span=(22, 199)),
                                      moving("ArtLava", rise(199, 240, first=60, x=-60, y=-360), span=(60, 199))])
    m["CastleDoneAnim"] = clip(106, [moving("ArtCastle", spread(106, 1, [dict(scale=0.4), dict(scale=1)])),
                                     moving("ArtRose", pulse(106, 0.5, 1.2, first=8, x=-300, y=-60), span=(8, 106))])
    m["ParkBalloonDoneAnim"] = clip(51, [moving("ArtHotAirBalloon", rise(51, 300)),
                                         moving("RabbitHappyTorso", rise(51, 300, y=-60, scale=0.5))])
    m["OneShotSm3Anim"] = clip(291, [moving("ArtDino", slide(291, 300)),
                                     moving("ArtStar", spin(291, 2, first=154, x=0, y=-500), span=(154, 291))])
    m["OneShotOver61Anim"] = clip(61, [
        moving("ArtWagon", [(1, dict(x=0)), (61, dict(x=240))]),
        moving("RabbitHappyTorso", [(1, dict(x=0, y=-100, scale=0.7)), (61, dict(x=240, y=-100, scale=0.7))]),
        moving("ArtSmoke", rise(61, 160, x=-200, y=-200)),
    ])
    m["OneShotRengAnim"] = clip(123, [
        moving("RabbitHappyFigure", [(1, dict(y=0)), (86, dict(y=0)), (123, dict(y=-120))]),
        moving("RabbitBalloon", [(4, dict(scale=0.1, y=0)), (60, dict(scale=1, y=0)), (123, dict(scale=1, y=-120))],
               span=(4, 123)),
    ])
    m["FishTailAnim"] = clip(139, [moving("ArtFish", [(1, dict(y=0, rotation=0)), (60, dict(y=0, rotation=15)),
                                                      (106, dict(y=0, rotation=-15)), (120, dict(y=-300, rotation=30)),
                                                      (139, dict(y=0, rotation=0))])])
    m["HoneyLoopAnim"] = clip(129, [
        place("ArtBear", y=60, scale=0.6),
        moving("ArtHoney", sway(129, 6, x=90, y=60)),
        moving("ArtBee", [(1, dict(x=-200, y=-200)), (40, dict(x=150, y=-260)), (85, dict(x=-150, y=-300)),
                          (129, dict(x=-200, y=-200))]),
    ])
    m["ThinkAhaAnim"] = clip(80, [moving("ArtThink", pulse(80, 0.95, 1.05)),
                                  moving("ArtBulb", pulse(80, 0.4, 1.3, first=47), span=(47, 80))])
    m["WheelTurnAnim"] = clip(670, [moving("ArtWheel", spin(670, 2))])
    m["FerrisWheelAnim"] = clip(480, [
        place("ArtWheelStand"),
        place("WheelTurnAnim", "con"),
        moving("ArtGondola", wheel_path(2, 479)),
        rabbit_from(2, 479, [(f, dict(t, y=t["y"] - 40, scale=0.4)) for f, t in wheel_path(2, 479)],
                    symbol="RabbitHappyTorso"),
        marker([(1, dict(x=0, y=360))] + wheel_path(2, 479)),
    ])
    m["CottonCandyAnim"] = clip(160, [
        moving("ArtCottonCandy", [(1, dict(x=160, scale=0.2)), (44, dict(x=160, scale=1)), (160, dict(x=160, scale=1))]),
        rabbit_from(31, 160, bob(160, 40, first=31, x=-60)),
        moving("HatWobble", [(1, dict(x=-60, visible=False)), (31, dict(x=-60, visible=True)), (160, dict(x=-60))],
               "maoMov"),
    ])
    m["SeaweedAnim"] = clip(230, [moving("ArtSeaweed", sway(230, 10, x=-120)),
                                  moving("ArtSeaweed", sway(230, 14, x=0, scale=1.2)),
                                  moving("ArtSeaweed", sway(230, 10, x=120))])
    m["PhotoAnim"] = clip(325, [
        place("ArtCamera", x=-300, y=-200),
        rabbit_from(66, 325, spread(325, 66, [dict(x=300, y=0, rotation=0), dict(x=200, y=0, rotation=-8),
                                              dict(x=200, y=0, rotation=0)])),
        moving("ArtFlash", [(147, dict(x=-300, y=-200, alpha=1, scale=0.5)), (170, dict(x=-300, y=-200, alpha=0, scale=2))],
               span=(147, 170)),
    ])
    m["LandMagicAnim"] = clip(363, [
        moving("ArtHat", bob(363, 40)),
        moving("ArtWand", sway(363, 25, x=120)),
        moving("ArtStar", rise(363, 400, first=106, y=-120), span=(106, 363)),
        moving("ArtHeart", rise(363, 420, first=225, x=-80, y=-120), span=(225, 363)),
    ])
    m["RabbitHatAnim"] = clip(270, [
        place("RabbitFigure"),
        moving("ArtHat", [(1, dict(y=-300)), (60, dict(y=-300)), (128, dict(y=-420)), (129, dict(y=-300)),
                          (198, dict(y=-460, rotation=20)), (199, dict(y=-300)), (268, dict(y=-500, rotation=-20)),
                          (270, dict(y=-300))]),
        moving("ArtStar", spin(270, 3, x=120, y=-420, scale=0.4)),
    ])
    return m


# ---------------------------------------------------------------- output

def main():
    rabbits = rabbit_art()
    for name in ("LandRabbit", "OceanRabbit", "IslandRabbit"):
        rabbits[name] = rabbit_symbol()
    rabbits["ParkRabbit"] = rabbit_symbol(park_rabbit_states())
    write_symbols(library_path("rabbits.json"), rabbits)
    shared = art_symbols()
    shared.update(helper_symbols())
    write_symbols(library_path("cue_anims_art.json"), shared)
    write_symbols(library_path("cue_anims.json"), cue_anims())


if __name__ == "__main__":
    main()
