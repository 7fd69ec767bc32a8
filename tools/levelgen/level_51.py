"""Level 51: bedtime. A trumpet and a cup of coffee seem things to give, but they keep everyone awake."""
import sys

from levelgen import *

SKIN, SKIN2 = "#f2bf8f", "#c98f5f"

TEDDY = (circle(-26, -34, 14, "#c08a5a", 6) + circle(26, -34, 14, "#c08a5a", 6) + ellipse(0, 24, 34, 30, "#c08a5a", 7)
         + circle(0, -14, 30, "#c08a5a", 7) + ellipse(0, -4, 12, 9, "#f0d0a0", 4) + dot(-10, -20, 4) + dot(10, -20, 4)
         + dot(0, -8, 4))
NIGHTCAP = (path("M-50 30 Q-40 -40 30 -44 Q50 -30 44 10 L40 30 Z", "#5fb0e0", 7) + circle(40, 14, 12, "#ffffff", 5)
            + rect(-54, 22, 100, 22, "#ffffff", 10, 6) + star(-10, -6, 9, "#ffe27a", 3))
TOOTHBRUSH = (rect(-52, 4, 80, 14, "#7fc95a", 6, 6) + rect(24, -20, 26, 26, "#ffffff", 4, 5)
              + line(30, -20, 30, -4, 3) + line(38, -20, 38, -4, 3) + line(46, -20, 46, -4, 3))
NIGHTLIGHT = (path("M10 -46 A40 40 0 1 0 36 24 A32 32 0 1 1 10 -46 Z", "#ffe27a", 7) + rect(-22, 38, 44, 14, "#b07acb", 4, 6))
BASKET = (path("M-52 -6 L52 -6 L42 40 L-42 40 Z", "#d8a060", 7) + path("M-46 10 L46 10 M-44 24 L44 24", sw=4)
          + ellipse(0, -8, 44, 12, "#ff9aa8", 6))
TRUMPET = (path("M-54 -8 L10 -8 L44 -30 L44 30 L10 8 L-54 8 Z", "#ffd24a", 7) + rect(-20, -22, 8, 14, "#ffd24a", 2, 4)
           + rect(-4, -22, 8, 14, "#ffd24a", 2, 4))
COFFEE = (path("M-34 -30 L34 -30 L28 40 L-28 40 Z", "#e84a4a", 7) + path("M32 -14 Q56 -12 52 8 Q48 24 30 20", sw=7)
          + ellipse(0, -30, 34, 8, "#6b3f22", 5) + path("M-10 -42 Q-18 -54 -10 -66 M10 -42 Q2 -54 10 -66", sw=6, stroke="#b0a8a0"))

items = [Item("Teddy", TEDDY), Item("Nightcap", NIGHTCAP), Item("Toothbrush", TOOTHBRUSH), Item("NightLight", NIGHTLIGHT),
         Item("Basket", BASKET), Item("Trumpet", TRUMPET, decoy=True), Item("Coffee", COFFEE, decoy=True)]

bg = (flat("M14 54 A46 46 0 0 1 60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 700 L14 700 Z", "#5a5a9a")
      + flat("M14 700 L1066 700 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 Z", "#a07a9a")
      + path("M14 700 L1066 700", sw=6)
      + rect(420, 170, 240, 200, "#1f2a5a", 12, 8) + circle(600, 230, 26, "#fff3a0", 5) + line(540, 170, 540, 370, 6)
      + star(460, 220, 8, "#ffffff", 3) + star(500, 320, 7, "#ffffff", 3) + star(620, 320, 6, "#ffffff", 3)
      # the girl's bed, grandpa's armchair, the night table and the bathroom sink
      + rect(60, 620, 330, 170, "#ff9aa8", 20, 7) + rect(50, 540, 40, 280, "#b07a4a", 10, 7) + rect(60, 600, 90, 50, "#ffffff", 20, 6)
      + rect(700, 560, 300, 230, "#5fb04a", 40, 7) + rect(680, 680, 60, 140, "#4a9a3a", 20, 7) + rect(960, 680, 60, 140, "#4a9a3a", 20, 7)
      + rect(440, 560, 140, 20, "#b07a4a", 6, 6) + rect(455, 580, 110, 120, "#b07a4a", 6, 6)
      + rect(120, 900, 200, 40, "#ffffff", 12, 7) + rect(190, 940, 60, 150, "#dfe7ee", 8, 6) + path("M220 900 L220 870 L250 870", sw=8))


def girl(mood):  # in bed, sitting up
    body, anc = person(200, 700, 240, SKIN2, "#2e2e3a", "#ffe27a", "#ffe27a", mood, arms=("down", "out"), hair_style="long", sit=True)
    blanket = rect(100, 660, 290, 110, "#ffb0c8", 20, 7) + path("M120 700 Q240 690 370 700", sw=4, stroke="#ffffff")
    return body + blanket, anc


def grandpa(mood):
    return person(850, 760, 280, SKIN, "#dfe7ee", "#7a5a9a", "#4a4a5a", mood, arms=("down", "out"), hair_style="bald", sit=True)


def boy(mood):
    return person(380, 1120, 280, SKIN, "#e0a040", "#5fb0e0", "#5fb0e0", mood, arms=("down", "out"))


def lamp(mood):
    o = ellipse(510, 548, 40, 8, "#8a6a4a", 5)
    return o, {"hand": (510, 500), "top": (510, 460), "side": (560, 450), "face": (510, 500)}


def cat_fig(mood):
    return cat(820, 1050, 0.8, "#ff9f43", mood)


spots = [
    Spot("Girl", "Teddy", (100, 430, 290, 340), (420, 520), spot_drawer(girl, {"at": "hand", "dy": -20, "s": 0.6},
         empty_marks=[("tears", "eyes", 0, 12, 0.8)], sad="cry"), turn=-90, jokes={
        "Nightcap": {"at": "head", "dy": 4, "s": 0.6, "mood": "cry", "marks": [("tears", "eyes", 0, 12, 0.8)]},
        "Toothbrush": {"at": "hand", "dy": -10, "s": 0.55, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "NightLight": {"at": "hand", "dy": -20, "s": 0.55, "mood": "sad", "marks": [("question", "side", 0, 0)]},
        "Basket": {"at": "head", "dy": 0, "s": 0.6, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Trumpet": {"at": "mouth", "dx": 50, "s": 0.55, "mood": "surprised", "marks": [("burst", "side", 30, 30, 0.8), ("notes", "side", 40, -20)]},
        "Coffee": {"at": "hand", "dy": -20, "s": 0.5, "mood": "dizzy", "marks": [("sparks", "top", 0, 0, 0.8)]}}),
    Spot("Grandpa", "Nightcap", (730, 420, 260, 340), (680, 500), spot_drawer(grandpa, {"at": "head", "dy": 0, "s": 0.7},
         empty_marks=[("shiver", "face", 0, 0, 1.6)]), turn=90, jokes={
        "Teddy": {"at": "head", "dy": 0, "s": 0.6, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "Toothbrush": {"at": "mouth", "dx": 30, "s": 0.55, "mood": "cross", "marks": [("bubbles", "side", 0, 20)]},
        "NightLight": {"at": "head", "dy": -10, "s": 0.6, "mood": "surprised", "marks": [("sparkle", "side", 0, 0)]},
        "Basket": {"at": "head", "dy": 6, "s": 0.7, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Trumpet": {"at": "mouth", "dx": 50, "s": 0.55, "mood": "surprised", "marks": [("burst", "side", 20, 20, 0.8)]},
        "Coffee": {"at": "hand", "dy": -20, "s": 0.5, "mood": "dizzy", "marks": [("sparks", "top", 0, 0, 0.8)]}}),
    Spot("Boy", "Toothbrush", (290, 820, 200, 310), (560, 960), spot_drawer(boy, {"at": "mouth", "dx": 36, "s": 0.5,
         "extra": mark("bubbles", 440, 880, 0.8)}, empty_marks=[("question", "side", 0, 0)]), turn=-90, jokes={
        "Teddy": {"at": "mouth", "dx": 30, "s": 0.45, "mood": "disgust", "marks": [("bubbles", "side", 0, 0)]},
        "Nightcap": {"at": "mouth", "dx": 20, "s": 0.45, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "NightLight": {"at": "mouth", "dx": 30, "s": 0.45, "mood": "surprised", "marks": [("sparkle", "side", 0, 0)]},
        "Basket": {"at": "head", "dy": 6, "s": 0.6, "r": 180, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Trumpet": {"at": "mouth", "dx": 50, "s": 0.5, "mood": "surprised", "marks": [("bubbles", "side", 30, 0), ("notes", "side", 40, -30)]},
        "Coffee": {"at": "mouth", "dx": 30, "s": 0.45, "mood": "dizzy", "marks": [("sparks", "top", 0, 0, 0.8)]}}),
    Spot("Lamp", "NightLight", (444, 400, 150, 156), (510, 360), spot_drawer(lamp, {"at": "hand", "s": 0.8,
         "extra": mark("sparkle", 560, 440, 0.8)}, empty_marks=[("question", "side", 0, 0)]), jokes={
        "Teddy": {"at": "hand", "s": 0.7, "marks": [("question", "side", 0, 0)]},
        "Nightcap": {"at": "hand", "s": 0.7, "marks": [("question", "side", 0, 0)]},
        "Toothbrush": {"at": "hand", "s": 0.7, "marks": [("question", "side", 0, 0)]},
        "Basket": {"at": "hand", "s": 0.7, "marks": [("question", "side", 0, 0)]},
        "Trumpet": {"at": "hand", "s": 0.7, "marks": [("notes", "side", 0, 0)]},
        "Coffee": {"at": "hand", "s": 0.6, "marks": [("steam", "top", 0, 0)]}}),
    Spot("Cat", "Basket", (720, 900, 230, 230), (660, 1040), spot_drawer(cat_fig, {"at": "feet", "dy": -6, "s": 0.9, "under": False},
         empty_marks=[("zzz", "side", 0, 0)], sad="wait"), turn=90, jokes={
        "Teddy": {"at": "hand", "dx": -10, "s": 0.5, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Nightcap": {"at": "head", "dy": 10, "s": 0.5, "mood": "cross", "marks": [("question", "side", 0, 0)]},
        "Toothbrush": {"at": "mouth", "s": 0.45, "mood": "disgust", "marks": [("bubbles", "side", 0, 0)]},
        "NightLight": {"at": "hand", "s": 0.45, "mood": "surprised", "marks": [("sparkle", "side", 0, 0)]},
        "Trumpet": {"at": "hand", "s": 0.45, "mood": "scared", "marks": [("burst", "side", 0, 0, 0.7)]},
        "Coffee": {"at": "hand", "s": 0.45, "mood": "dizzy", "marks": [("stars", "face", 0, -40, 0.6)]}}),
]

win_front = (heart(300, 420, 1.0) + heart(880, 380, 1.0) + mark("zzz", 250, 470) + mark("zzz", 900, 420)
             + mark("zzz", 860, 930, 0.8) + star(160, 200, 12, "#ffffff") + star(900, 180, 12, "#ffffff") + star(760, 300, 9, "#ffffff"))
moth = ((0, 0, 60, 40), ellipse(30, 20, 8, 14, "#dfe7ee", 4) + ellipse(16, 16, 12, 9, "#ffffff", 4) + ellipse(44, 16, 12, 9, "#ffffff", 4))
props = [mover("Moth", (-0.8, 3.0), "Sprites/Level_51/moth.svg", (1.2, 0.4), 0.5, 0.3)]

Level(51, bg, spots, items, ["Girl", "Grandpa", "Boy", "Lamp", "Cat"], win_front=win_front, props=props,
      props_art={"moth.svg": moth}).write(sys.argv[1] if len(sys.argv) > 1 else ".")
