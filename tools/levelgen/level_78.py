"""Level 78: the swimming pool. A doughnut seems a swim ring and a shower cap a swim cap."""
import sys

from levelgen import *

SKIN, SKIN2, SKIN3 = "#f2bf8f", "#c98f5f", "#ffd9b8"
WATER = "#7fd0f0"

SWIMCAP = (path("M-50 20 Q-50 -46 0 -46 Q50 -46 50 20 Z", "#ff6b8b", 7) + path("M-30 -20 Q0 -34 30 -20", sw=5, stroke="#ffffff")
           + path("M-40 4 Q0 -8 40 4", sw=5, stroke="#ffffff"))
ARMBANDS = (rect(-54, -26, 44, 52, "#ff9f43", 20, 7) + rect(10, -26, 44, 52, "#ff9f43", 20, 7)
            + ellipse(-32, 0, 10, 14, WATER, 5) + ellipse(32, 0, 10, 14, WATER, 5))
SWIMRING = (circle(0, 0, 50, "#ffffff", 7) + path("M0 -50 A50 50 0 0 1 50 0 L28 0 A28 28 0 0 0 0 -28 Z", "#e84a4a", 0)
            + path("M0 50 A50 50 0 0 1 -50 0 L-28 0 A28 28 0 0 0 0 28 Z", "#e84a4a", 0)
            + circle(0, 0, 50, "none", 7) + circle(0, 0, 24, WATER, 7))
LEMONADE = (path("M-26 -40 L26 -40 L20 44 Q18 52 10 52 L-10 52 Q-18 52 -20 44 Z", "#fff6a0", 7)
            + path("M-24 -20 L24 -20", sw=4, stroke="#ffffff") + circle(22, -42, 16, "#ffe24a", 6)
            + path("M-6 -40 L8 -66 L22 -66", sw=6, stroke="#5fb04a"))
DONUT = (circle(0, 0, 48, "#d8965a", 7) + path("M-40 -10 Q-30 -44 0 -44 Q36 -44 42 -8 Q30 4 20 -6 Q0 10 -20 -4 Q-32 4 -40 -10 Z", "#ff8fc0", 5)
         + circle(0, 0, 16, "#fff8ee", 7) + line(-20, -30, -14, -26, 5, "#ffe24a") + line(18, -30, 24, -24, 5, "#5fb0e0")
         + line(0, -38, 6, -34, 5, "#7fc95a"))
SHOWERCAP = (path("M-54 12 Q-50 -44 0 -44 Q50 -44 54 12 Q40 22 27 12 Q13 22 0 12 Q-13 22 -27 12 Q-40 22 -54 12 Z", "#c8ecff", 7)
             + dot(-20, -16, 7, "#ff9aa8") + dot(14, -26, 6, "#ff9aa8") + dot(28, -4, 6, "#ff9aa8") + dot(-34, 2, 5, "#ff9aa8"))

items = [Item("SwimCap", SWIMCAP), Item("Armbands", ARMBANDS), Item("SwimRing", SWIMRING),
         Item("Lemonade", LEMONADE), Item("Donut", DONUT, decoy=True), Item("ShowerCap", SHOWERCAP, decoy=True)]

bg = (flat("M14 54 A46 46 0 0 1 60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 520 L14 520 Z", "#bfe6ff")
      + circle(920, 130, 56, "#ffe27a", 7)
      + path("M140 170 Q170 130 210 160 Q250 130 280 170 Z", "#ffffff", 6)
      + flat("M14 520 L1066 520 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 Z", "#f4e2c0")
      + path("M14 520 L1066 520", sw=6)
      # the pool with its tiled rim and ladder
      + rect(80, 760, 920, 330, WATER, 30, 8) + path("M110 850 Q180 830 250 850 M560 980 Q640 960 720 980 M820 880 Q880 860 940 880",
                                                      sw=6, stroke="#ffffff")
      + rect(930, 690, 12, 110, "#dfe7ee", 4, 5) + rect(970, 690, 12, 110, "#dfe7ee", 4, 5)
      + line(936, 720, 976, 720, 5) + line(936, 750, 976, 750, 5)
      # palm tree and the lounger
      + rect(90, 260, 26, 260, "#b07a4a", 10, 6) + path("M103 270 Q60 230 30 290 Q60 250 103 270 Q160 220 210 270 Q150 250 103 270 Z", "#5fb04a", 6)
      + rect(690, 650, 300, 26, "#5fb0e0", 10, 6) + line(720, 676, 710, 720, 6) + line(960, 676, 970, 720, 6))


def girl(mood):  # on the pool's edge, ready to dive
    return person(200, 740, 300, SKIN, "#e0a040", "#e84a4a", "#e84a4a", mood, arms=("up", "up"), hair_style="bun")


def boy(mood):
    return person(480, 740, 280, SKIN2, "#2e2e3a", "#5fb04a", "#3f5a8a", mood, arms=("out", "out"), hair_style="short")


def toddler(mood):  # standing in the shallow water, only the top half shows
    body, anc = person(310, 1080, 210, SKIN3, "#8a5a3b", "#ffd84d", "#ffd84d", mood, arms=("out", "out"))
    water = path("M220 1010 Q260 995 300 1010 Q340 1025 380 1010 Q400 1003 410 1010 L410 1086 L220 1086 Z", WATER, 0)
    return body + water + path("M220 1010 Q260 995 300 1010 Q340 1025 380 1010 Q400 1003 410 1010", sw=6, stroke="#ffffff"), anc


def grandma(mood):
    body, anc = person(820, 680, 250, SKIN, "#dfe7ee", "#b07acb", "#7a5a9a", mood, arms=("down", "out"), hair_style="bun", sit=True)
    return body, anc


def kid_dip(mood):  # a boy afloat in deep water
    body, anc = person(700, 1060, 220, SKIN2, "#6b3f22", "#5fb0e0", "#3f5a8a", mood, arms=("up", "up"))
    water = path("M600 990 Q640 975 680 990 Q720 1005 760 990 Q790 980 810 990 L810 1070 L600 1070 Z", WATER, 0)
    return body + water + path("M600 990 Q640 975 680 990 Q720 1005 760 990 Q790 980 810 990", sw=6, stroke="#ffffff"), anc


spots = [
    Spot("Girl", "SwimCap", (100, 370, 210, 380), (200, 330), spot_drawer(girl, {"at": "head", "dy": 4, "s": 0.72},
         empty_marks=[("question", "side", 10, 0)]), jokes={
        "Armbands": {"at": "head", "dy": 10, "s": 0.7, "mood": "surprised", "marks": [("sweat", "side", 0, 20)]},
        "SwimRing": {"at": "neck", "dy": 6, "s": 0.8, "mood": "dizzy", "marks": [("stars", "face", 0, -70, 0.8)]},
        "Lemonade": {"at": "head", "dy": -10, "s": 0.6, "r": 160, "mood": "cry", "marks": [("splash", "head", 0, -20)]},
        "Donut": {"at": "head", "dy": 4, "s": 0.62, "mood": "disgust", "marks": [("question", "side", 10, 0)]},
        "ShowerCap": {"at": "head", "dy": 4, "s": 0.72, "mood": "cross", "marks": [("bubbles", "side", 0, 20)]}}),
    Spot("Boy", "Armbands", (380, 440, 210, 310), (330, 560), spot_drawer(boy, {"at": "neck", "dy": 30, "s": 1.1},
         empty_marks=[("shiver", "body", 0, 0, 2.0)]), turn=90, jokes={
        "SwimCap": {"at": "body", "s": 0.7, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "SwimRing": {"at": "head", "dy": 6, "s": 0.8, "mood": "dizzy", "marks": [("stars", "face", 0, -74, 0.8)]},
        "Lemonade": {"at": "hand", "dy": -10, "s": 0.55, "mood": "smile", "marks": [("question", "side", 0, 0)]},
        "Donut": {"at": "mouth", "dy": 6, "s": 0.6, "mood": "surprised", "marks": [("shiver", "body", 0, 0, 2.0)]},
        "ShowerCap": {"at": "head", "dy": 2, "s": 0.7, "mood": "cross", "marks": [("shiver", "body", 0, 0, 2.0)]}}),
    Spot("Toddler", "SwimRing", (222, 790, 188, 296), (470, 960), spot_drawer(toddler, {"at": "waist", "dy": -32, "s": 1.0},
         empty_marks=[("tears", "eyes", 0, 10, 0.8)], sad="cry"), turn=-90, jokes={
        "SwimCap": {"at": "head", "dy": 4, "s": 0.55, "mood": "cry", "marks": []},
        "Armbands": {"at": "mouth", "s": 0.6, "mood": "surprised", "marks": [("splash", "hand", 0, 10, 0.8)]},
        "Lemonade": {"at": "hand", "dy": -6, "s": 0.5, "mood": "cry", "marks": [("splash", "hand", 0, 10, 0.8)]},
        "Donut": {"at": "waist", "dy": -32, "s": 0.95, "mood": "scared", "marks": [("bubbles", "hand", -60, 0)]},
        "ShowerCap": {"at": "head", "dy": 4, "s": 0.55, "mood": "cry", "marks": [("bubbles", "hand", -60, 0)]}}),
    Spot("Grandma", "Lemonade", (700, 360, 300, 300), (660, 470), spot_drawer(grandma, {"at": "hand", "dy": -20, "s": 0.6},
         empty_marks=[("sweat", "side", 0, 10)]), turn=90, jokes={
        "SwimCap": {"at": "head", "dy": 4, "s": 0.62, "mood": "cross", "marks": [("sweat", "side", 0, 10)]},
        "Armbands": {"at": "hand", "dy": -10, "s": 0.6, "mood": "surprised", "marks": [("sweat", "side", 0, 10)]},
        "SwimRing": {"at": "head", "dy": 10, "s": 0.75, "mood": "dizzy", "marks": [("stars", "face", 0, -70, 0.8)]},
        "Donut": {"at": "hand", "dy": -14, "s": 0.55, "mood": "surprised", "marks": [("sweat", "side", 0, 10)]},
        "ShowerCap": {"at": "head", "dy": 4, "s": 0.66, "mood": "sleep", "marks": [("zzz", "side", 0, 0)]}}),
    Spot("Swimmer", "Donut", (0, 0, 1, 1), (0, 0), None),  # placeholder, replaced below
]
# The boy in the deep end wants nothing: the fifth slot is the deep-end boy and his swim noodle below.
NOODLE = (path("M-56 30 Q0 -60 56 30", sw=30) + path("M-56 30 Q0 -60 56 30", sw=22, stroke="#7fe07a")
          + path("M-56 30 Q0 -60 56 30", sw=2, stroke="#5fb04a"))
items.insert(4, Item("Noodle", NOODLE))
spots[4] = Spot("Swimmer", "Noodle", (590, 780, 240, 292), (860, 930), spot_drawer(kid_dip, {"at": "waist", "dy": -44, "s": 1.0, "r": 180},
                empty_marks=[("bubbles", "lhand", -20, 20), ("sweat", "side", 0, 0)], sad="scared"), turn=-90, jokes={
    "SwimCap": {"at": "head", "dy": 4, "s": 0.55, "mood": "scared", "marks": [("bubbles", "lhand", -20, 20)]},
    "Armbands": {"at": "hand", "s": 0.55, "mood": "scared", "marks": [("bubbles", "lhand", -20, 20)]},
    "SwimRing": {"at": "top", "dy": 4, "s": 0.6, "mood": "dizzy", "marks": [("bubbles", "lhand", -20, 20)]},
    "Lemonade": {"at": "hand", "dy": -6, "s": 0.5, "mood": "scared", "marks": [("splash", "lhand", 0, 0, 0.8)]},
    "Donut": {"at": "hand", "dy": -4, "s": 0.6, "mood": "scared", "marks": [("bubbles", "lhand", -20, 20)]},
    "ShowerCap": {"at": "head", "dy": 4, "s": 0.6, "mood": "scared", "marks": [("bubbles", "lhand", -20, 20)]}})
for sp in spots[:4]:
    sp.jokes["Noodle"] = {}
spots[0].jokes["Noodle"] = {"at": "hand", "dx": -60, "dy": -10, "s": 0.8, "mood": "surprised", "marks": [("question", "side", 10, 0)]}
spots[1].jokes["Noodle"] = {"at": "neck", "dy": 10, "s": 0.9, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]}
spots[2].jokes["Noodle"] = {"at": "head", "dy": -10, "s": 0.6, "mood": "cry", "marks": []}
spots[3].jokes["Noodle"] = {"at": "head", "dy": 0, "s": 0.6, "mood": "surprised", "marks": [("sweat", "side", 0, 10)]}

win_front = (heart(300, 330, 1.2) + heart(620, 360, 1.0) + heart(880, 320, 1.1) + mark("splash", 560, 800, 1.2)
             + star(420, 280, 14) + star(760, 250, 12) + rect(520, 230, 18, 10, "#ff6b8b", 3, 3)
             + rect(240, 260, 18, 10, "#7fc95a", 3, 3) + rect(980, 420, 18, 10, "#ffd84d", 3, 3))

ball = ((0, 0, 90, 90), circle(45, 45, 38, "#ffffff", 6) + path("M45 7 A38 38 0 0 1 83 45 L45 45 Z", "#e84a4a", 0)
        + path("M45 83 A38 38 0 0 1 7 45 L45 45 Z", "#5fb0e0", 0) + circle(45, 45, 38, "none", 6) + circle(45, 45, 8, "#ffe24a", 4))
props = [mover("Ball", (-0.3, -2.3), "Sprites/Level_78/ball.svg", (0.0, 0.18), 0.3, 0.1)]

Level(78, bg, spots, items, ["Girl", "Boy", "Toddler", "Swimmer", "Grandma"], win_front=win_front, props=props,
      props_art={"ball.svg": ball}).write(sys.argv[1] if len(sys.argv) > 1 else ".")
