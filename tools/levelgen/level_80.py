"""Level 80, the last of the run: the prize-giving of sports day. Gold, silver and bronze go by the
podium's steps; a chocolate coin seems a gold medal and a cookie a bronze one."""
import sys

from levelgen import *

SKIN, SKIN2, SKIN3 = "#f2bf8f", "#c98f5f", "#ffd9b8"


def medal(fill, shine):
    return (path("M-22 -56 L-4 -8 M22 -56 L4 -8", sw=16) + path("M-22 -56 L-4 -8", sw=9, stroke="#e84a4a")
            + path("M22 -56 L4 -8", sw=9, stroke="#5fb0e0") + circle(0, 16, 34, fill, 7) + star(0, 16, 18, shine, 4))


GOLD = medal("#ffd24a", "#fff0a0")
SILVER = medal("#c8d0dc", "#f4f8ff")
BRONZE = medal("#d08a4a", "#f0c090")
MEGAPHONE = (path("M-44 -14 L20 -40 L20 40 L-44 14 Z", "#ff9f43", 7) + ellipse(20, 0, 14, 40, "#ffd27a", 7)
             + rect(-56, -14, 16, 28, "#3b3a48", 4, 6) + path("M-20 14 L-24 46 L-8 46 L-4 8", "#3b3a48", 6))
TROPHY = (path("M-34 -46 L34 -46 L28 -6 Q20 14 0 14 Q-20 14 -28 -6 Z", "#ffd24a", 7)
          + path("M-32 -36 Q-58 -36 -54 -14 Q-50 0 -28 -6 M32 -36 Q58 -36 54 -14 Q50 0 28 -6", sw=7)
          + rect(-8, 14, 16, 18, "#ffd24a", 3, 6) + rect(-28, 32, 56, 20, "#8a5a3b", 5, 6) + star(0, -20, 12, "#fff0a0", 4))
ROSETTE = ("".join(path(f"M{x1} 30 L{x2} 62 L{x3} 50 L{x4} 62 L{x5} 30", "#5fb0e0" if x1 < 0 else "#e84a4a", 5)
                   for x1, x2, x3, x4, x5 in ((-22, -30, -18, -8, -2), (2, 8, 18, 30, 22)))
           + "".join(circle(26 * math.cos(math.radians(a)), -4 + 26 * math.sin(math.radians(a)), 16, "#ff6b8b", 5)
                     for a in range(0, 360, 45))
           + circle(0, -4, 22, "#ffd24a", 6))
PENNANT = (line(-46, -50, -46, 56, 8) + path("M-42 -46 L50 -22 L-42 4 Z", "#7fc95a", 7) + star(-16, -22, 10, "#ffffff", 3))
COIN = (circle(0, 0, 46, "#ffd24a", 7) + circle(0, 0, 34, "#ffe27a", 4) + path("M-40 -22 L40 22", sw=6, stroke="#8a5a3b")
        + path("M-14 -4 Q0 -18 14 -4 L14 12 L-14 12 Z", "#8a5a3b", 4))
COOKIE = (circle(0, 0, 46, "#d8a060", 7) + dot(-18, -14, 7, "#5a3d2b") + dot(14, -20, 6, "#5a3d2b") + dot(20, 10, 7, "#5a3d2b")
          + dot(-10, 18, 6, "#5a3d2b") + dot(0, -2, 5, "#5a3d2b"))

items = [Item("Gold", GOLD), Item("Silver", SILVER), Item("Bronze", BRONZE), Item("Megaphone", MEGAPHONE),
         Item("Trophy", TROPHY), Item("Rosette", ROSETTE), Item("Pennant", PENNANT),
         Item("Coin", COIN, decoy=True), Item("Cookie", COOKIE, decoy=True)]

bg = (flat("M14 54 A46 46 0 0 1 60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 620 L14 620 Z", "#bfe6ff")
      + path("M110 150 Q140 110 180 140 Q220 110 250 150 Z", "#ffffff", 6)
      + flat("M14 620 L1066 620 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 Z", "#8fd06a")
      + path("M14 620 L1066 620", sw=6)
      # the running track behind, bunting, the podium and the pole
      + path("M14 660 L1066 660 L1066 720 L14 720 Z", "#e88a5a", 6) + line(14, 690, 1066, 690, 4, "#ffffff")
      + path("M60 240 Q300 300 540 250 Q780 300 1020 240", sw=5)
      + "".join(path(f"M{x} {y} l40 0 l-20 40 Z", c, 5) for x, y, c in
                ((120, 258, "#ff6b8b"), (240, 280, "#ffd84d"), (360, 280, "#5fb0e0"), (600, 262, "#7fc95a"),
                 (720, 280, "#ff6b8b"), (840, 274, "#ffd84d")))
      + rect(240, 760, 180, 200, "#c8d0dc", 8, 7) + rect(450, 700, 180, 260, "#ffd24a", 8, 7) + rect(660, 800, 180, 160, "#d08a4a", 8, 7)
      + path("M314 812 Q330 794 346 812 Q348 828 316 862 L348 862", sw=9)
      + path("M528 746 L540 736 L540 806", sw=9)
      + path("M738 836 Q750 822 762 836 Q762 848 748 852 Q764 856 762 870 Q750 884 738 870", sw=8)
      + rect(990, 300, 16, 700, "#dfe7ee", 6, 6) + circle(998, 294, 12, "#ffd24a", 5))


def kid(x, top, skin, hair, shirt, style, arms=("down", "up")):
    def fig(mood):
        return person(x, top, 250, skin, hair, shirt, "#3f5a8a", mood, arms=arms, hair_style=style)
    return fig


second = kid(330, 758, SKIN2, "#2e2e3a", "#5fb0e0", "short")
first = kid(540, 698, SKIN, "#e0a040", "#e84a4a", "bun", arms=("up", "up"))
third = kid(750, 798, SKIN3, "#8a5a3b", "#7fc95a", "long")


def announcer(mood):
    return person(130, 1110, 330, SKIN, "#6b3f22", "#ff9f43", "#4a4a5a", mood, arms=("down", "out"), hair_style="short")


def dog_fig(mood):
    return dog(555, 1060, 0.75, "#ffffff", "#8a5a3b", mood)


def table(mood):
    o = rect(860, 930, 170, 22, "#ffffff", 6, 6) + path("M866 952 L876 1070 M1024 952 L1014 1070", sw=7)
    o += path("M860 952 Q945 980 1030 952", "#ff6b8b", 5)
    return o, {"top": (945, 880), "hand": (945, 880), "side": (1000, 860), "face": (945, 900)}


def pole(mood):
    o = line(982, 306, 982, 436, 4) + circle(982, 330, 6, "#dfe7ee", 4)  # the bare rope
    return o, {"hand": (960, 360), "top": (960, 330), "side": (922, 312), "face": (960, 360)}


MEDAL_NECK = {"at": "neck", "dy": 46, "s": 0.62}


def kid_jokes(rank):
    medals = {"Gold": 1, "Silver": 2, "Bronze": 3}
    j = {}
    for name, r in medals.items():
        if r == rank:
            continue
        if r > rank:  # a lower medal than earned
            j[name] = dict(MEDAL_NECK, mood="cry" if rank == 1 else "cross", marks=[("tears", "eyes", 0, 14, 0.8)] if rank == 1 else [("burst", "side", 0, 0, 0.7)])
        else:  # a higher one than earned
            j[name] = dict(MEDAL_NECK, mood="surprised", marks=[("sweat", "side", 0, 10)] if rank == 3 else [("question", "side", 0, 0)])
    j["Megaphone"] = {"at": "mouth", "dx": 40, "s": 0.5, "mood": "surprised", "marks": [("burst", "side", 20, 20, 0.8)]}
    j["Trophy"] = {"at": "top", "dy": 10, "s": 0.6, "mood": "dizzy", "marks": [("stars", "face", 0, -80, 0.8)]}
    j["Rosette"] = {"at": "nose", "s": 0.45, "mood": "cross", "marks": [("sweat", "side", 0, 0)]}
    j["Pennant"] = {"at": "head", "dx": 6, "dy": -10, "s": 0.5, "r": 20, "mood": "wait", "marks": [("bang", "side", 0, 0)]}
    j["Coin"] = dict(MEDAL_NECK, s=0.45, dy=46, mood="disgust", marks=[("sweat", "neck", 40, 40)])
    j["Cookie"] = dict(MEDAL_NECK, s=0.45, dy=46, mood="sad", marks=[("question", "side", 0, 0)])
    return j


def place_jokes(rest):
    """Jokes for the things that are not people: `rest` maps an item to its mark."""
    return {k: {"at": "hand", "s": 0.65, "r": r, "marks": [(m, "side", 0, 0)]} for k, (m, r) in rest.items()}


spots = [
    Spot("First", "Gold", (450, 380, 180, 318), (540, 330), spot_drawer(first, MEDAL_NECK, empty_marks=[("question", "side", 0, 0)]),
         jokes=kid_jokes(1)),
    Spot("Second", "Silver", (240, 440, 180, 318), (330, 380), spot_drawer(second, MEDAL_NECK, empty_marks=[("question", "side", 0, 0)]),
         jokes=kid_jokes(2)),
    Spot("Third", "Bronze", (660, 480, 180, 318), (750, 420), spot_drawer(third, MEDAL_NECK, empty_marks=[("question", "side", 0, 0)]),
         jokes=kid_jokes(3)),
    Spot("Announcer", "Megaphone", (30, 770, 200, 350), (130, 710), spot_drawer(announcer, {"at": "mouth", "dx": 56, "s": 0.6},
         empty_marks=[("question", "side", 0, 0)]), jokes={
        "Gold": {"at": "mouth", "dx": 30, "s": 0.5, "mood": "sad", "marks": [("question", "side", 0, 0)]},
        "Silver": {"at": "hand", "s": 0.5, "mood": "wait", "marks": [("sweat", "side", 0, 0)]},
        "Bronze": {"at": "head", "s": 0.5, "mood": "cross", "marks": [("bang", "side", 0, 0)]},
        "Trophy": {"at": "mouth", "dx": 40, "s": 0.55, "r": -90, "mood": "surprised", "marks": [("question", "side", 0, 0)]},
        "Rosette": {"at": "mouth", "dx": 10, "s": 0.45, "mood": "cross", "marks": [("sweat", "side", 0, 0)]},
        "Pennant": {"at": "hand", "dy": -30, "s": 0.6, "mood": "wait", "marks": [("sweat", "side", 0, 0)]},
        "Coin": {"at": "mouth", "dx": 10, "s": 0.4, "mood": "surprised", "marks": [("sweat", "side", 0, 0)]},
        "Cookie": {"at": "mouth", "dx": 10, "s": 0.4, "mood": "disgust", "marks": [("question", "side", 0, 0)]}}),
    Spot("Table", "Trophy", (850, 800, 186, 280), (780, 930), spot_drawer(table, {"at": "hand", "s": 0.9, "extra": mark("sparkle", 990, 830)},
         empty_marks=[("question", "side", 0, 0)]), turn=90, jokes=place_jokes({
        "Gold": ("cross", 0), "Silver": ("cross", 10), "Bronze": ("cross", -10), "Megaphone": ("burst", 0),
        "Rosette": ("question", 0), "Pennant": ("cross", 30), "Coin": ("splash", 0), "Cookie": ("stink", 0)})),
    Spot("Dog", "Rosette", (470, 975, 170, 175), (700, 1050), spot_drawer(dog_fig, {"at": "neck", "dy": 14, "s": 0.5},
         empty_marks=[("tears", "face", 0, 10, 0.6)]), turn=-90, jokes={
        "Gold": {"at": "neck", "dy": 20, "s": 0.45, "mood": "surprised", "marks": [("sweat", "side", -10, 10)]},
        "Silver": {"at": "head", "dy": 10, "s": 0.45, "mood": "cross", "marks": [("bang", "side", -10, 10)]},
        "Bronze": {"at": "mouth", "s": 0.45, "mood": "wait", "marks": [("question", "side", -10, 10)]},
        "Megaphone": {"at": "hand", "dy": -10, "s": 0.45, "mood": "scared", "marks": [("burst", "side", -10, 10, 0.7)]},
        "Trophy": {"at": "top", "dy": 16, "s": 0.45, "mood": "dizzy", "marks": [("stars", "face", 0, -50, 0.6)]},
        "Pennant": {"at": "mouth", "dx": 14, "s": 0.45, "r": 30, "mood": "smile", "marks": [("bang", "side", -10, 10)]},
        "Coin": {"at": "mouth", "dy": 4, "s": 0.4, "mood": "disgust", "marks": [("stink", "side", -10, 20, 0.8)]},
        "Cookie": {"at": "mouth", "dy": 4, "s": 0.4, "mood": "smile", "marks": [("question", "side", -10, 10)]}}),
    Spot("Pole", "Pennant", (880, 270, 150, 170), (960, 500), spot_drawer(pole, {"at": "hand", "dx": 30, "s": 0.9}),
         turn=180, jokes=place_jokes({
        "Gold": ("cross", 0), "Silver": ("cross", 0), "Bronze": ("cross", 0), "Megaphone": ("burst", 0),
        "Trophy": ("burst", 0), "Rosette": ("question", 0), "Coin": ("splash", 0), "Cookie": ("cross", 0)})),
]
for k, j in spots[6].jokes.items():
    j.update({"dx": 30, "dy": 24})  # things hang on the pole's top

win_front = (heart(240, 560, 1.2) + heart(430, 330, 1.1) + heart(840, 640, 1.1) + heart(700, 380, 1.0)
             + star(150, 520, 16) + star(420, 400, 14) + star(900, 520, 15) + star(640, 320, 12)
             + "".join(rect(x, y, 18, 10, c, 3, 3) for x, y, c in
                       ((200, 380, "#ff6b8b"), (360, 330, "#7fc95a"), (600, 230, "#5fb0e0"), (800, 340, "#ffd84d"),
                        (960, 470, "#ff6b8b"), (100, 640, "#5fb0e0"))))

bird = ((0, 0, 90, 50), path("M6 30 Q24 6 45 26 Q66 6 84 30", sw=7) + path("M6 30 Q24 6 45 26 Q66 6 84 30", sw=3, stroke="#ffffff"))
burst = ((0, 0, 400, 400), "".join(
    line(200 + 40 * math.cos(math.radians(a)), 200 + 40 * math.sin(math.radians(a)),
         200 + 170 * math.cos(math.radians(a)), 200 + 170 * math.sin(math.radians(a)), 12,
         ("#ff6b8b", "#ffd84d", "#5fb0e0", "#7fc95a")[(a // 30) % 4]) for a in range(0, 360, 30))
    + "".join(star(200 + 120 * math.cos(math.radians(a)), 200 + 120 * math.sin(math.radians(a)), 18) for a in range(15, 360, 60)))
props = [mover("Bird", (-2.0, 4.6), "Sprites/Level_80/bird.svg", (3.2, 0.3), 0.6, 0.4),
         {"name": "Burst", "active": False, "transform": {"position": [0.0, 4.4, 0]},
          "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Level_80/burst.svg", "sortingOrder": 33}}]}]
actions = [{"type": "Wait", "actionDuration": 0.6}, {"type": "ShowHide", "shows": ["@Props/Burst"]},
           {"type": "Wait", "actionDuration": 1.2},
           {"type": "Fade", "objsToFade": ["@Props/Burst"], "fadeFrom": 1, "fadeTo": 0, "actionDuration": 0.6}]

Level(80, bg, spots, items, ["First", "Second", "Third", "Announcer", "Table", "Dog", "Pole"], win_front=win_front,
      props=props, props_art={"bird.svg": bird, "burst.svg": burst}, before_show_win=actions).write(
    sys.argv[1] if len(sys.argv) > 1 else ".")
