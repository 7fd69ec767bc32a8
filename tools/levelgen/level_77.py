"""Level 77: the school science lab. The flask must be heated at the burner before it makes the paper
volcano erupt; sunglasses seem goggles and a juice box seems a liquid for the experiment."""
import sys

from levelgen import *

SKIN, SKIN2 = "#f2bf8f", "#c98f5f"

GOGGLES = (path("M-52 0 Q0 -16 52 0", sw=8, stroke="#3f7a4a") + circle(-22, 0, 22, "#bfefff", 7)
           + circle(22, 0, 22, "#bfefff", 7) + path("M-30 -8 Q-24 -14 -16 -12", sw=4, stroke="#ffffff")
           + path("M14 -8 Q20 -14 28 -12", sw=4, stroke="#ffffff"))
FLASK_SHAPE = "M-12 -50 L12 -50 L12 -18 L40 38 Q44 50 30 50 L-30 50 Q-44 50 -40 38 L-12 -18 Z"
FLASK = (path(FLASK_SHAPE, "#eef8ff", 7) + path("M-28 22 L28 22 L38 40 Q40 46 30 46 L-30 46 Q-40 46 -38 40 Z", "#5fa8e8", 0)
         + rect(-16, -58, 32, 12, "#d8e4ee", 4, 5))
HOTFLASK = (path(FLASK_SHAPE, "#eef8ff", 7) + path("M-22 8 L22 8 L38 40 Q40 46 30 46 L-30 46 Q-40 46 -38 40 Z", "#ff7a3c", 0)
            + circle(-8, 26, 6, "#ffd0a0", 3) + circle(12, 34, 5, "#ffd0a0", 3) + circle(0, -30, 8, "#ffd0a0", 4)
            + circle(10, -52, 6, "#ffd0a0", 4) + circle(-8, -64, 5, "#ffd0a0", 4))
MICROSCOPE = (rect(-40, 36, 80, 16, "#6b7a8a", 6, 6) + path("M10 36 L10 -10 Q10 -30 -6 -34", sw=22)
              + path("M10 36 L10 -10 Q10 -30 -6 -34", sw=12, stroke="#9aa8b8")
              + rect(-34, 6, 40, 10, "#9aa8b8", 3, 5)
              + path("M-30 -50 L-8 -56 L4 -10 L-14 -6 Z", "#dfe7ee", 6) + rect(-36, -62, 28, 12, "#3b3a48", 4, 5))
MAGNET = (path("M-34 -40 L-34 6 Q-34 40 0 40 Q34 40 34 6 L34 -40 L14 -40 L14 6 Q14 20 0 20 Q-14 20 -14 6 L-14 -40 Z", "#e84a4a", 7)
          + rect(-36, -52, 24, 16, "#dfe7ee", 3, 6) + rect(12, -52, 24, 16, "#dfe7ee", 3, 6))
SUNGLASSES = (path("M-54 -6 L54 -6", sw=8) + path("M-46 -8 L-6 -8 L-10 14 Q-14 24 -28 24 Q-44 22 -46 8 Z", "#2e2e3a", 6)
              + path("M46 -8 L6 -8 L10 14 Q14 24 28 24 Q44 22 46 8 Z", "#2e2e3a", 6)
              + path("M-36 0 L-24 -4", sw=4, stroke="#8a8aa0") + path("M16 0 L28 -4", sw=4, stroke="#8a8aa0"))
JUICE = (rect(-28, -34, 56, 84, "#ffa53c", 8, 7) + path("M-28 -34 L-16 -48 L16 -48 L28 -34", "#ffd27a", 6)
         + circle(0, 10, 16, "#ffe27a", 5) + path("M10 -48 L18 -70 L30 -70", sw=6, stroke="#ff6b8b"))

items = [Item("Goggles", GOGGLES), Item("Flask", FLASK, swap_to="HotFlask"),
         Item("HotFlask", HOTFLASK, in_bar=False), Item("Microscope", MICROSCOPE), Item("Magnet", MAGNET),
         Item("Sunglasses", SUNGLASSES, decoy=True), Item("Juice", JUICE, decoy=True)]

BENCH_Y = 780
bg = (flat("M14 54 A46 46 0 0 1 60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 700 L14 700 Z", "#e8e0f4")
      + flat("M14 700 L1066 700 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 Z", "#cfd8e0")
      + path("M14 700 L1066 700", sw=6)
      # a blackboard with a drawn atom, a window and a shelf of jars
      + rect(90, 230, 300, 190, "#3f6a5a", 14, 8) + circle(240, 325, 16, "#ffffff", 0)
      + ellipse(240, 325, 80, 26, "none", 0).replace('stroke-width="0"', 'stroke="#ffffff" stroke-width="4"')
      + rect(620, 200, 180, 150, "#bfe6ff", 10, 8) + line(710, 200, 710, 350, 6) + line(620, 275, 800, 275, 6)
      + rect(860, 380, 180, 16, "#b07a4a", 4, 6)
      + rect(880, 320, 36, 60, "#b0e07a", 8, 5) + rect(930, 330, 36, 50, "#ffb0c8", 8, 5) + rect(980, 310, 36, 70, "#ffe27a", 8, 5)
      # the bench
      + rect(300, BENCH_Y, 760, 34, "#b07a4a", 8, 7) + rect(330, BENCH_Y + 34, 26, 250, "#8a5a3b", 6, 6)
      + rect(1000, BENCH_Y + 34, 26, 250, "#8a5a3b", 6, 6))


def girl(mood):
    return person(175, 1115, 390, SKIN, "#6b3f22", "#ffffff", "#3f5a8a", mood, arms=("down", "out"), hair_style="long")


def boy(mood):
    return person(905, 1120, 300, SKIN2, "#2e2e3a", "#5fb04a", "#3f5a8a", mood, arms=("down", "out"))


def burner_fig(mood, after=False):
    o = rect(365, 745, 60, 36, "#6b7a8a", 8, 6) + rect(385, 715, 20, 32, "#9aa8b8", 4, 5)
    o += path("M395 712 Q380 690 395 660 Q410 690 395 712 Z", "#5fa8e8", 5)
    o += line(350, 650, 335, 760, 7) + line(440, 650, 455, 760, 7) + line(340, 650, 450, 650, 8)
    if after:
        o += mark("steam", 395, 610) + mark("sparkle", 440, 600, 0.8)
    return o, {"hand": (395, 614), "top": (395, 600), "side": (470, 600), "face": (395, 690)}


def volcano_fig(mood):
    o = path("M530 780 L600 560 Q625 545 650 560 L720 780 Z", "#b0784a", 7)
    o += path("M600 560 Q625 575 650 560", sw=6)
    o += face(625, 680, 50, mood)
    return o, {"top": (625, 530), "crater": (625, 556), "face": (625, 680), "side": (700, 560), "hand": (625, 560)}


def bug_fig(mood):
    o = ellipse(870, 770, 70, 14, "#eef8ff", 6)
    o += ellipse(870, 752, 36, 22, "#e84a4a", 5) + line(870, 732, 870, 772, 4)
    o += dot(852, 748, 6) + dot(886, 756, 6)
    o += circle(830, 738, 22, "#3b3a48", 5) + ellipse(830, 740, 17, 15, "#f2d6b0", 0)
    o += face(830, 740, 18, mood)
    return o, {"top": (870, 640), "hand": (870, 690), "face": (830, 740), "side": (925, 690)}


CLIPS = "".join(path(f"M{x} {y} l16 0 q6 0 6 6 q0 6 -6 6 l-12 0", sw=4, stroke="#9aa8b8") for x, y in
                ((800, 1120), (840, 1112), (1000, 1118)))
CLIPS_UP = "".join(path(f"M{x} {y} l16 0 q6 0 6 6 q0 6 -6 6 l-12 0", sw=4, stroke="#9aa8b8") for x, y in
                   ((996, 1000), (1008, 1018), (990, 1034)))


def boy_fig(mood):
    body, anc = boy(mood)
    return body + (CLIPS_UP if mood == "happy" else CLIPS), anc


ERUPTION = (path("M600 560 Q560 480 600 440 Q625 400 650 440 Q690 480 650 560 Z", "#ff7a3c", 6)
            + path("M600 560 Q590 620 575 640 M650 560 Q660 620 676 650", sw=18, stroke="#ff7a3c")
            + circle(610, 420, 16, "#ffd0a0", 4) + circle(650, 400, 12, "#ffd0a0", 4))

spots = [
    Spot("Girl", "Goggles", (52, 660, 262, 466), (175, 625), spot_drawer(girl, {"at": "eyes", "s": 0.78},
         empty_marks=[("question", "side", -10, 20)]), jokes={
        "Flask": {"at": "top", "dy": 10, "s": 0.7, "mood": "surprised", "marks": [("sweat", "side", 0, 40)]},
        "HotFlask": {"at": "hand", "dy": -30, "s": 0.7, "mood": "scared", "marks": [("sweat", "side", 0, 40)]},
        "Microscope": {"at": "top", "dy": 0, "s": 0.8, "mood": "dizzy", "marks": [("stars", "face", 0, -80)]},
        "Magnet": {"at": "hand", "dy": -20, "s": 0.65, "r": 90, "mood": "surprised", "marks": [("sparks", "top", 0, 24, 0.8)]},
        "Sunglasses": {"at": "eyes", "s": 0.72, "mood": "cross", "marks": [("question", "side", -10, 20)]},
        "Juice": {"at": "mouth", "dx": 30, "s": 0.55, "r": -30, "mood": "surprised", "marks": [("bang", "side", -6, 10)]}}),
    Spot("Burner", "Flask", (318, 546, 176, 232), (395, 500), spot_drawer(burner_fig, {"at": "hand", "s": 0.75}),
         after=lambda: burner_fig("happy", after=True)[0], jokes={
        "Goggles": {"at": "hand", "dy": 26, "s": 0.7, "marks": [("smoke", "top", 0, -20)]},
        "HotFlask": {"at": "hand", "s": 0.7, "marks": [("steam", "top", 0, -30), ("sweat", "side", 0, 0)]},
        "Microscope": {"at": "hand", "dy": -10, "s": 0.7, "r": 14, "marks": [("burst", "side", -10, 30, 0.8)]},
        "Magnet": {"at": "hand", "s": 0.7, "marks": [("sparks", "top", 0, -10)]},
        "Sunglasses": {"at": "hand", "dy": 26, "s": 0.7, "marks": [("smoke", "top", 0, -20)]},
        "Juice": {"at": "hand", "s": 0.7, "marks": [("steam", "top", 0, -40), ("splash", "side", -30, 20, 0.8)]}}),
    Spot("Volcano", "HotFlask", (520, 366, 212, 414), (625, 330), spot_drawer(volcano_fig,
         {"at": "crater", "dx": 44, "dy": -40, "s": 0.6, "r": -120, "extra": ERUPTION}), jokes={
        "Goggles": {"at": "face", "dy": -8, "s": 0.62, "mood": "surprised", "marks": [("question", "side", 0, -40)]},
        "Flask": {"at": "crater", "dx": 44, "dy": -40, "s": 0.6, "r": -120, "mood": "wait", "marks": [("question", "side", 0, -60)]},
        "Microscope": {"at": "crater", "dy": -30, "s": 0.7, "mood": "dizzy", "marks": [("stars", "face", 0, -50, 0.8)]},
        "Magnet": {"at": "crater", "dy": -24, "s": 0.6, "mood": "cross", "marks": [("question", "side", 0, -60)]},
        "Sunglasses": {"at": "face", "s": 0.62, "mood": "sleep", "marks": [("zzz", "side", 0, -40)]},
        "Juice": {"at": "crater", "dx": 40, "dy": -40, "s": 0.55, "r": -120, "mood": "disgust",
                  "marks": [("splash", "crater", 0, -10)]}}),
    Spot("Bench", "Microscope", (780, 560, 180, 230), (870, 510), spot_drawer(bug_fig, {"at": "hand", "dy": -14, "s": 0.9},
         empty_marks=[("question", "side", 0, 0, 0.8)]), jokes={
        "Goggles": {"at": "face", "dy": -4, "s": 0.5, "mood": "surprised", "marks": [("question", "side", 0, 0, 0.8)]},
        "Flask": {"at": "face", "dy": 10, "s": 0.7, "mood": "scared", "marks": [("shiver", "face", 0, 0, 1.6)]},
        "HotFlask": {"at": "face", "dy": -20, "s": 0.7, "mood": "scared", "marks": [("sweat", "side", 0, 0)]},
        "Magnet": {"at": "hand", "s": 0.7, "mood": "dizzy", "marks": [("stars", "face", 0, -30, 0.7)]},
        "Sunglasses": {"at": "face", "dy": 2, "s": 0.42, "mood": "smile", "marks": [("question", "side", 0, 0, 0.8)]},
        "Juice": {"at": "hand", "dx": -20, "s": 0.7, "r": -100, "mood": "cry", "marks": [("splash", "face", 0, -14, 0.9)]}}),
    Spot("Boy", "Magnet", (780, 790, 270, 346), (730, 930), spot_drawer(boy_fig, {"at": "hand", "dy": -6, "s": 0.6, "r": 180}),
         turn=90, jokes={
        "Goggles": {"at": "mouth", "s": 0.6, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "Flask": {"at": "feet", "dx": 70, "s": 0.6, "r": 100, "mood": "scared", "marks": [("splash", "feet", 70, -10)]},
        "HotFlask": {"at": "hand", "dy": -10, "s": 0.6, "mood": "scared", "marks": [("sweat", "side", 0, 10), ("burst", "hand", 0, -60, 0.7)]},
        "Microscope": {"at": "top", "dy": 10, "s": 0.7, "mood": "dizzy", "marks": [("stars", "face", 0, -70, 0.8)]},
        "Sunglasses": {"at": "eyes", "s": 0.6, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Juice": {"at": "mouth", "dx": 24, "s": 0.5, "r": -30, "mood": "surprised", "marks": [("bang", "side", 0, 0)]}}),
]

win_front = (heart(250, 560, 1.3) + heart(820, 420, 1.1) + heart(480, 460, 1.0)
             + star(140, 520, 16) + star(960, 560, 14) + star(420, 380, 12)
             + rect(300, 300, 18, 10, "#ff6b8b", 3, 3) + rect(760, 330, 18, 10, "#5fb0e0", 3, 3)
             + rect(560, 260, 18, 10, "#7fc95a", 3, 3) + rect(180, 440, 18, 10, "#ffd84d", 3, 3))

bubble = ((0, 0, 40, 40), circle(20, 20, 14, "#d8f3ff", 4) + path("M12 14 Q16 9 22 10", sw=3, stroke="#ffffff"))
props = [mover("Bubble1", (4.1, 2.9), f"Sprites/Level_77/bubble.svg", (0, 0.9), 0.5, 0.2, 0.0),
         mover("Bubble2", (4.5, 2.8), f"Sprites/Level_77/bubble.svg", (0, 1.1), 0.6, 0.1, 0.6)]

Level(77, bg, spots, items, ["Girl", "Burner", "Volcano", "Bench", "Boy"], win_front=win_front, props=props,
      props_art={"bubble.svg": bubble}).write(sys.argv[1] if len(sys.argv) > 1 else ".")
