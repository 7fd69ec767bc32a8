"""Level 79: the corner café. The empty cup must go under the coffee machine before grandpa gets his
coffee; a yellow sponge seems a slice of cake and a flower pot seems a cup."""
import sys

from levelgen import *

SKIN, SKIN2 = "#f2bf8f", "#c98f5f"

CUP = (path("M-36 -30 L36 -30 L30 34 Q28 44 18 44 L-18 44 Q-28 44 -30 34 Z", "#ffffff", 7)
       + path("M34 -14 Q58 -14 56 6 Q54 24 30 22", sw=7) + ellipse(0, 50, 50, 8, "#ffffff", 6))
COFFEE = (CUP + ellipse(0, -26, 32, 7, "#8a5a3b", 4)
          + path("M-12 -40 Q-20 -52 -12 -64 M10 -40 Q2 -52 10 -64", sw=6, stroke="#b0a8a0"))
CAKE = (path("M-50 34 L-50 -6 L46 -34 L50 34 Z", "#fff0c8", 7) + path("M-50 -6 L46 -34 L48 -6 L-50 14 Z", "#ff8fc0", 0)
        + path("M-50 -6 L46 -34", sw=7) + circle(20, -40, 12, "#e84a4a", 5) + path("M-50 34 L50 34", sw=7))
BISCUIT = (path("M-50 -20 Q-50 -34 -36 -34 Q-24 -34 -20 -22 L20 -22 Q24 -34 36 -34 Q50 -34 50 -20 Q50 -8 38 -4 L38 4 "
                "Q50 8 50 20 Q50 34 36 34 Q24 34 20 22 L-20 22 Q-24 34 -36 34 Q-50 34 -50 20 Q-50 8 -38 4 L-38 -4 "
                "Q-50 -8 -50 -20 Z", "#e8b060", 7))
SHAKE = (path("M-28 -34 L28 -34 L20 50 L-20 50 Z", "#ffb0d0", 7) + path("M-32 -34 Q-32 -56 0 -56 Q32 -56 32 -34 Z", "#ffffff", 6)
         + circle(0, -60, 10, "#e84a4a", 5) + path("M10 -50 L22 -80", sw=7, stroke="#5fb0e0"))
SPONGE = (rect(-50, -28, 100, 60, "#ffe24a", 10, 7) + rect(-50, 16, 100, 16, "#5fb04a", 6, 6)
          + dot(-26, -10, 6, "#e0b820") + dot(4, -2, 7, "#e0b820") + dot(28, -14, 5, "#e0b820") + dot(-10, -18, 4, "#e0b820"))
POT = (path("M-36 -20 L36 -20 L26 48 L-26 48 Z", "#d07040", 7) + rect(-42, -30, 84, 16, "#d07040", 4, 6)
       + path("M0 -30 L0 -50", sw=6, stroke="#5fb04a") + ellipse(-14, -56, 16, 8, "#7fc95a", 5) + ellipse(14, -50, 16, 8, "#7fc95a", 5))

items = [Item("Cup", CUP, swap_to="Coffee"), Item("Coffee", COFFEE, in_bar=False), Item("Cake", CAKE),
         Item("Biscuit", BISCUIT), Item("Shake", SHAKE), Item("Sponge", SPONGE, decoy=True), Item("Pot", POT, decoy=True)]

bg = (flat("M14 54 A46 46 0 0 1 60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 640 L14 640 Z", "#ffe9c8")
      + "".join(rect(x, 8, 60, 630, "#ffdcae", 0, 0).replace('stroke-width="0"', 'stroke="none"') for x in range(40, 1066, 120))
      + flat("M14 640 L1066 640 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 Z", "#c08a5a")
      + path("M14 640 L1066 640", sw=6)
      # awning window, the counter, and two round tables
      + rect(420, 150, 300, 200, "#bfe6ff", 12, 8) + path("M400 150 L740 150 L720 110 L420 110 Z", "#e84a4a", 7)
      + line(570, 150, 570, 350, 6)
      + rect(40, 560, 330, 34, "#8a5a3b", 8, 7) + rect(60, 594, 290, 200, "#b07a4a", 8, 7)
      + rect(250, 880, 160, 24, "#e84a4a", 8, 6) + rect(252, 760, 24, 130, "#e84a4a", 8, 6) + line(270, 904, 262, 1000, 7)
      + line(390, 904, 398, 1000, 7)
      + path("M300 560 Q296 520 330 518 Q364 520 360 560 Z", "#5fb0e0", 6) + path("M360 536 L384 524", sw=7)
      + ellipse(560, 860, 130, 24, "#ffffff", 7) + rect(548, 884, 24, 150, "#8a5a3b", 6, 6)
      + ellipse(880, 740, 130, 24, "#ffffff", 7) + rect(868, 764, 24, 130, "#8a5a3b", 6, 6))


def machine(mood, after=False):
    o = rect(90, 380, 200, 180, "#6b7a8a", 16, 7) + rect(110, 400, 160, 40, "#3b3a48", 8, 5)
    o += circle(140, 420, 8, "#7fe07a" if after else "#e84a4a", 3) + rect(170, 440, 40, 40, "#9aa8b8", 6, 5)
    o += face(230, 420, 30, mood) if False else ""
    o += rect(120, 540, 140, 20, "#3b3a48", 6, 5)
    if after:
        o += mark("sparkle", 250, 500, 0.9) + mark("steam", 190, 360, 0.8)
    return o, {"hand": (190, 500), "top": (190, 360), "side": (280, 470), "face": (190, 420)}


def grandpa(mood):
    return person(330, 990, 300, SKIN, "#dfe7ee", "#5a7ab0", "#4a4a5a", mood, arms=("down", "out"), hair_style="bald", sit=True)


def girl(mood):
    return person(720, 1010, 270, SKIN2, "#2e2e3a", "#ff9f43", "#3f5a8a", mood, arms=("down", "out"), hair_style="long", dress=True)


def dog_fig(mood):
    return dog(140, 1030, 0.9, "#e8c080", "#a0703a", mood)


def boy(mood):
    return person(900, 700, 250, SKIN, "#e0a040", "#7fc95a", "#3f5a8a", mood, arms=("down", "out"))


spots = [
    Spot("Machine", "Cup", (84, 296, 214, 270), (190, 310), spot_drawer(machine, {"at": "hand", "s": 0.55}),
         after=lambda: machine("happy", after=True)[0], jokes={
        "Coffee": {"at": "hand", "s": 0.55, "marks": [("splash", "hand", 0, -40, 0.8)]},
        "Cake": {"at": "hand", "s": 0.5, "marks": [("splash", "hand", 0, -40, 0.8), ("question", "side", 0, -40)]},
        "Biscuit": {"at": "hand", "s": 0.5, "marks": [("smoke", "top", 0, 0)]},
        "Shake": {"at": "hand", "s": 0.5, "marks": [("sparks", "side", 0, -20)]},
        "Sponge": {"at": "hand", "s": 0.5, "marks": [("bubbles", "top", 0, 10)]},
        "Pot": {"at": "hand", "s": 0.5, "marks": [("splash", "hand", 0, -40, 0.8), ("question", "side", 0, -40)]}}),
    Spot("Grandpa", "Coffee", (240, 630, 250, 370), (500, 800), spot_drawer(grandpa, {"at": "hand", "dy": -20, "s": 0.5},
         empty_marks=[("zzz", "side", 0, 0)], sad="sleep"), turn=-90, jokes={
        "Cup": {"at": "hand", "dy": -20, "s": 0.5, "mood": "sleep", "marks": [("zzz", "side", 0, 0), ("question", "side", 30, 60)]},
        "Cake": {"at": "hand", "dy": -16, "s": 0.45, "mood": "sleep", "marks": [("zzz", "side", 0, 0)]},
        "Biscuit": {"at": "mouth", "s": 0.4, "mood": "sleep", "marks": [("zzz", "side", 0, 0)]},
        "Shake": {"at": "hand", "dy": -20, "s": 0.45, "mood": "surprised", "marks": [("shiver", "face", 0, 0, 1.6)]},
        "Sponge": {"at": "head", "dy": 0, "s": 0.5, "mood": "sleep", "marks": [("bubbles", "side", 0, 0)]},
        "Pot": {"at": "head", "dy": -6, "s": 0.55, "mood": "sleep", "marks": [("zzz", "side", 0, 0)]}}),
    Spot("Girl", "Cake", (610, 680, 250, 340), (720, 690), spot_drawer(girl, {"at": "hand", "dy": -22, "s": 0.5},
         empty_marks=[("question", "side", 0, 10)]), jokes={
        "Cup": {"at": "head", "dy": -4, "s": 0.5, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 10)]},
        "Coffee": {"at": "hand", "dy": -22, "s": 0.45, "mood": "disgust", "marks": [("steam", "hand", 0, -60)]},
        "Biscuit": {"at": "hand", "dy": -20, "s": 0.45, "mood": "wait", "marks": [("question", "side", 0, 10)]},
        "Shake": {"at": "head", "dy": 0, "s": 0.5, "r": 160, "mood": "cry", "marks": [("splash", "top", 0, 0, 0.8)]},
        "Sponge": {"at": "mouth", "s": 0.42, "mood": "disgust", "marks": [("bubbles", "side", 0, 10)]},
        "Pot": {"at": "hand", "dy": -24, "s": 0.45, "mood": "surprised", "marks": [("question", "side", 0, 10)]}}),
    Spot("Dog", "Biscuit", (40, 880, 200, 210), (140, 830), spot_drawer(dog_fig, {"at": "mouth", "dy": 8, "s": 0.45},
         empty_marks=[("tears", "face", 0, 10, 0.7)]), jokes={
        "Cup": {"at": "head", "dy": 10, "s": 0.5, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Coffee": {"at": "hand", "s": 0.45, "mood": "scared", "marks": [("steam", "hand", 0, -50, 0.8)]},
        "Cake": {"at": "head", "dy": 6, "s": 0.45, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "Shake": {"at": "head", "dy": 6, "s": 0.45, "r": 160, "mood": "cry", "marks": [("splash", "top", 0, 20, 0.8)]},
        "Sponge": {"at": "mouth", "dy": 8, "s": 0.45, "mood": "disgust", "marks": [("bubbles", "side", 0, 0)]},
        "Pot": {"at": "head", "dy": 4, "s": 0.5, "mood": "dizzy", "marks": [("stars", "face", 0, -60, 0.7)]}}),
    Spot("Boy", "Shake", (800, 390, 230, 280), (820, 390), spot_drawer(boy, {"at": "hand", "dy": -20, "s": 0.5},
         empty_marks=[("sweat", "side", 0, 0)]), jokes={
        "Cup": {"at": "hand", "dy": -20, "s": 0.5, "mood": "sad", "marks": [("question", "side", 0, 0)]},
        "Coffee": {"at": "hand", "dy": -20, "s": 0.45, "mood": "dizzy", "marks": [("sparks", "top", 0, 10, 0.8)]},
        "Cake": {"at": "head", "dy": 4, "s": 0.45, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "Biscuit": {"at": "eyes", "s": 0.4, "mood": "smile", "marks": [("question", "side", 0, 0)]},
        "Sponge": {"at": "mouth", "s": 0.42, "mood": "disgust", "marks": [("bubbles", "side", 0, 0)]},
        "Pot": {"at": "head", "dy": -4, "s": 0.5, "mood": "cross", "marks": [("question", "side", 0, 0)]}}),
]

win_front = (heart(420, 620, 1.2) + heart(640, 560, 1.0) + heart(300, 420, 1.1) + heart(980, 330, 1.0)
             + star(520, 430, 14) + star(760, 420, 12) + rect(600, 470, 18, 10, "#ff6b8b", 3, 3)
             + rect(360, 540, 18, 10, "#7fc95a", 3, 3) + rect(880, 520, 18, 10, "#5fb0e0", 3, 3))

steam = ((0, 0, 60, 90), path("M22 80 Q8 60 22 44 Q36 28 22 10 M42 80 Q30 62 42 46", sw=7, stroke="#ffffff"))
props = [mover("Steam", (-2.1, 2.3), "Sprites/Level_79/steam.svg", (0, 0.5), 0.4, 0.3)]

Level(79, bg, spots, items, ["Machine", "Grandpa", "Girl", "Dog", "Boy"], win_front=win_front, props=props,
      props_art={"steam.svg": steam}).write(sys.argv[1] if len(sys.argv) > 1 else ".")
