"""Builds a level template and its SVG pictures from a short description.

A level is a background, a list of spots (one per slot) and a list of items. A spot knows how to draw
itself with any item in it and with a mood (the character's face), so every pose is the spot's own
picture: the right item makes it happy, a wrong one is drawn where the joke puts it, with a face and
marks (sweat, stars, stink...) that say why it is wrong. The generator writes
assets/Levels/Level_N.json and assets/Sprites/Level_N/*.svg; run the level scripts from the repo root.
"""
import json
import math
import os

INK = "#5a3d2b"
W, H = 1080, 1200  # the before picture, in design pixels (100 a world unit)
FRAME = "M60 8 L1020 8 A46 46 0 0 1 1066 54 L1066 1146 A46 46 0 0 1 1020 1192 L60 1192 A46 46 0 0 1 14 1146 L14 54 A46 46 0 0 1 60 8 Z"


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def wrap(viewbox, body):
    x, y, w, h = viewbox
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}"><g stroke="{INK}" stroke-linejoin="round" '
            f'stroke-linecap="round">{body}\n</g></svg>\n')


def at(body, x, y, s=1.0, r=0.0):
    t = f"translate({f(x)} {f(y)})"
    if r:
        t += f" rotate({f(r)})"
    if s != 1.0:
        t += f" scale({f(s)})"
    return f'\n<g transform="{t}">{body}\n</g>'


def flip(body):
    return f'\n<g transform="scale(1 -1)">{body}\n</g>'


# ---- shapes -------------------------------------------------------------------------------------

def circle(cx, cy, r, fill, sw=6):
    return f'\n<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke-width="{f(sw)}"/>'


def dot(cx, cy, r, fill=INK):
    return f'\n<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="none"/>'


def ellipse(cx, cy, rx, ry, fill, sw=6):
    return f'\n<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" stroke-width="{f(sw)}"/>'


def rect(x, y, w, h, fill, rx=8, sw=6):
    return (f'\n<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'fill="{fill}" stroke-width="{f(sw)}"/>')


def path(d, fill="none", sw=6, stroke=None):
    s = f' stroke="{stroke}"' if stroke else ""
    return f'\n<path d="{d}" fill="{fill}"{s} stroke-width="{f(sw)}"/>'


def flat(d, fill):
    return f'\n<path d="{d}" fill="{fill}" stroke="none"/>'


def line(x1, y1, x2, y2, sw=6, stroke=None):
    return path(f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", sw=sw, stroke=stroke)


def tube(d, fill, w=22):
    """A limb: an outlined thick stroke."""
    return path(d, sw=w + 8) + path(d, sw=w, stroke=fill)


def star(cx, cy, r, fill="#ffd84d", sw=5, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{f(cx + rr * math.cos(a))} {f(cy + rr * math.sin(a))}")
    return path("M" + " L".join(pts) + " Z", fill=fill, sw=sw)


def heart(cx, cy, s, fill="#ff6b8b"):
    d = (f"M{f(cx)} {f(cy + 14 * s)} C{f(cx - 26 * s)} {f(cy - 4 * s)} {f(cx - 14 * s)} {f(cy - 22 * s)} "
         f"{f(cx)} {f(cy - 10 * s)} C{f(cx + 14 * s)} {f(cy - 22 * s)} {f(cx + 26 * s)} {f(cy - 4 * s)} "
         f"{f(cx)} {f(cy + 14 * s)} Z")
    return path(d, fill=fill, sw=4)


# ---- marks: what a pose adds to say how it went --------------------------------------------------

def mark(kind, x, y, s=1.0):
    m = ""
    if kind == "question":
        d = "M-14 -12 Q-14 -32 4 -32 Q22 -32 20 -16 Q18 -4 4 0 L4 10"
        m = path(d, sw=14) + path(d, sw=7, stroke="#ffffff") + circle(4, 26, 7, "#ffffff", 4)
    elif kind == "sweat":
        for dx, dy in ((0, 0), (18, 22)):
            m += path(f"M{dx} {dy - 14} Q{dx + 9} {dy} {dx} {dy + 6} Q{dx - 9} {dy} {dx} {dy - 14} Z", "#8fd3ff", 4)
    elif kind == "tears":
        for dx in (-10, 10):
            m += path(f"M{dx} 0 Q{dx + 8} 14 {dx} 20 Q{dx - 8} 14 {dx} 0 Z", "#8fd3ff", 4)
    elif kind == "stars":
        m = star(-26, 0, 13) + star(0, -14, 13) + star(26, 0, 13)
        m += path("M-40 6 Q0 -30 40 6", sw=4)
    elif kind == "stink":
        for dx in (-18, 0, 18):
            m += path(f"M{dx} 20 Q{dx - 10} 6 {dx} -6 Q{dx + 10} -18 {dx} -30", sw=7, stroke="#7dbb3c")
    elif kind == "burst":
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            rr = 34 if i % 2 == 0 else 18
            pts.append(f"{f(rr * math.cos(a))} {f(rr * math.sin(a))}")
        m = path("M" + " L".join(pts) + " Z", fill="#ffec6b", sw=5)
    elif kind == "zzz":
        for i, (dx, dy, r) in enumerate(((0, 0, 10), (20, -20, 13), (44, -44, 16))):
            m += path(f"M{dx - r} {dy - r} L{dx + r} {dy - r} L{dx - r} {dy + r} L{dx + r} {dy + r}", sw=5)
    elif kind == "shiver":
        for dx in (-34, 34):
            m += path(f"M{dx} -20 L{dx + 8} -10 L{dx} 0 L{dx + 8} 10 L{dx} 20", sw=5, stroke="#5fa8e8")
    elif kind == "hearts":
        m = heart(-24, 0, 1.0) + heart(18, -18, 0.8)
    elif kind == "notes":
        for dx, dy in ((-16, 4), (18, -14)):
            m += ellipse(dx, dy + 14, 9, 7, INK, 2) + line(dx + 8, dy + 14, dx + 8, dy - 14, 4)
            m += path(f"M{dx + 8} {dy - 14} Q{dx + 20} {dy - 8} {dx + 18} {dy + 2}", sw=4)
    elif kind == "sparkle":
        for dx, dy, r in ((-20, 0, 12), (16, -18, 9), (20, 14, 7)):
            m += path(f"M{dx} {dy - r} Q{dx} {dy} {dx + r} {dy} Q{dx} {dy} {dx} {dy + r} Q{dx} {dy} {dx - r} {dy} "
                      f"Q{dx} {dy} {dx} {dy - r} Z", "#fff3a0", 3)
    elif kind == "splash":
        for a in (-60, -30, 0, 30, 60):
            ra = math.radians(a - 90)
            m += path(f"M{f(14 * math.cos(ra))} {f(14 * math.sin(ra))} L{f(36 * math.cos(ra))} {f(36 * math.sin(ra))}",
                      sw=8, stroke="#5fb0e0")
    elif kind == "sparks":
        for a in range(0, 360, 60):
            ra = math.radians(a)
            m += line(10 * math.cos(ra), 10 * math.sin(ra), 28 * math.cos(ra), 28 * math.sin(ra), 6, "#ffb020")
    elif kind == "steam":
        for dx in (-14, 10):
            m += path(f"M{dx} 20 Q{dx - 10} 6 {dx} -6 Q{dx + 10} -18 {dx} -30", sw=7, stroke="#ffffff")
    elif kind == "bubbles":
        m = circle(-12, 10, 9, "#d8f3ff", 4) + circle(8, -8, 12, "#d8f3ff", 4) + circle(-4, -32, 7, "#d8f3ff", 4)
    elif kind == "cross":
        m = path("M-22 -22 L22 22 M22 -22 L-22 22", sw=16, stroke="#e84a4a")
    elif kind == "smoke":
        m = circle(-14, 8, 14, "#c8c8cc", 4) + circle(8, -10, 18, "#d8d8dc", 4) + circle(-6, -34, 12, "#e4e4e8", 4)
    elif kind == "bang":
        m = path("M0 -34 L0 6", sw=16) + path("M0 -34 L0 6", sw=8, stroke="#ffd84d") + circle(0, 22, 8, "#ffd84d", 4)
    else:
        raise ValueError(kind)
    return at(m, x, y, s)


# ---- faces and characters ------------------------------------------------------------------------

def face(hx, hy, r, mood):
    """Eyes, brows and mouth on a round head of radius r centred at (hx, hy)."""
    e = r * 0.36  # eye spacing
    ey = hy - r * 0.02
    my = hy + r * 0.42
    o = ""
    if mood in ("happy", "love"):
        for sx in (-1, 1):
            o += path(f"M{f(hx + sx * e - 8)} {f(ey + 2)} Q{f(hx + sx * e)} {f(ey - 8)} {f(hx + sx * e + 8)} {f(ey + 2)}", sw=5)
        o += path(f"M{f(hx - r * 0.36)} {f(my - 6)} Q{f(hx)} {f(my + r * 0.36)} {f(hx + r * 0.36)} {f(my - 6)} Z", "#c9503c", 5)
        o += dot(hx - r * 0.62, hy + r * 0.22, r * 0.14, "#ff9aa8") + dot(hx + r * 0.62, hy + r * 0.22, r * 0.14, "#ff9aa8")
    elif mood == "sleep":
        for sx in (-1, 1):
            o += path(f"M{f(hx + sx * e - 8)} {f(ey)} Q{f(hx + sx * e)} {f(ey + 6)} {f(hx + sx * e + 8)} {f(ey)}", sw=5)
        o += ellipse(hx, my, 6, 4, "#c9503c", 4)
    elif mood == "cry":
        for sx in (-1, 1):
            o += path(f"M{f(hx + sx * e - 8)} {f(ey)} Q{f(hx + sx * e)} {f(ey + 6)} {f(hx + sx * e + 8)} {f(ey)}", sw=5)
            o += path(f"M{f(hx + sx * e)} {f(ey + 8)} Q{f(hx + sx * e + 6)} {f(ey + 20)} {f(hx + sx * e)} {f(ey + 26)} "
                      f"Q{f(hx + sx * e - 6)} {f(ey + 20)} {f(hx + sx * e)} {f(ey + 8)} Z", "#8fd3ff", 3)
        o += path(f"M{f(hx - r * 0.3)} {f(my + 8)} Q{f(hx)} {f(my - 10)} {f(hx + r * 0.3)} {f(my + 8)}", sw=5)
    elif mood == "dizzy":
        for sx in (-1, 1):
            cx = hx + sx * e
            o += path(f"M{f(cx - 7)} {f(ey - 7)} L{f(cx + 7)} {f(ey + 7)} M{f(cx + 7)} {f(ey - 7)} L{f(cx - 7)} {f(ey + 7)}", sw=5)
        o += path(f"M{f(hx - r * 0.34)} {f(my)} Q{f(hx - r * 0.17)} {f(my - 8)} {f(hx)} {f(my)} "
                  f"Q{f(hx + r * 0.17)} {f(my + 8)} {f(hx + r * 0.34)} {f(my)}", sw=5)
    else:
        big = mood in ("surprised", "scared")
        for sx in (-1, 1):
            cx = hx + sx * e
            if big:
                o += circle(cx, ey, r * 0.15, "#ffffff", 3) + dot(cx, ey + 1, r * 0.07)
            elif mood == "disgust":
                o += path(f"M{f(cx - 8)} {f(ey - 4)} L{f(cx + 8)} {f(ey + 2)}" if sx < 0 else
                          f"M{f(cx - 8)} {f(ey + 2)} L{f(cx + 8)} {f(ey - 4)}", sw=5)
            else:
                o += dot(cx, ey, r * 0.1) + dot(cx + 1.5, ey - 1.8, r * 0.035, "#ffffff")
            if mood in ("cross", "sad", "wait", "scared", "surprised"):
                tilt = {"cross": 1, "sad": -1, "wait": -0.5, "scared": -1, "surprised": 0}[mood]
                by = ey - r * (0.3 if not big else 0.36)
                o += path(f"M{f(cx - sx * 9)} {f(by + tilt * 5)} L{f(cx + sx * 9)} {f(by - tilt * 5)}", sw=4)
        if mood == "surprised":
            o += ellipse(hx, my + 2, r * 0.12, r * 0.16, "#c9503c", 4)
        elif mood == "scared":
            o += path(f"M{f(hx - r * 0.3)} {f(my)} L{f(hx - r * 0.15)} {f(my - 6)} L{f(hx)} {f(my)} "
                      f"L{f(hx + r * 0.15)} {f(my - 6)} L{f(hx + r * 0.3)} {f(my)}", sw=4)
        elif mood == "disgust":
            o += path(f"M{f(hx - r * 0.3)} {f(my)} L{f(hx + r * 0.3)} {f(my)}", sw=5)
            o += path(f"M{f(hx - 6)} {f(my)} Q{f(hx)} {f(my + 18)} {f(hx + 8)} {f(my)} Z", "#ff8fa0", 4)
        elif mood == "wait":
            o += path(f"M{f(hx - r * 0.22)} {f(my)} Q{f(hx)} {f(my - 4)} {f(hx + r * 0.22)} {f(my)}", sw=5)
        elif mood == "smile":
            o += path(f"M{f(hx - r * 0.3)} {f(my - 4)} Q{f(hx)} {f(my + 14)} {f(hx + r * 0.3)} {f(my - 4)}", sw=5)
        else:  # sad, cross
            o += path(f"M{f(hx - r * 0.3)} {f(my + 6)} Q{f(hx)} {f(my - 10)} {f(hx + r * 0.3)} {f(my + 6)}", sw=5)
    return o


def person(x, feet, h, skin, hair, shirt, pants, mood, arms="down", hair_style="short", dress=False,
           shoes="#4a3a30", sit=False):
    """A standing (or seated) person, `h` px tall from feet to head top. Returns (svg, anchors)."""
    k = h / 300.0
    hr = 48 * k
    hy = feet - h + hr
    bt, bb = hy + hr * 0.8, feet - 70 * k  # body top and bottom
    bw = 82 * k
    o = ""
    if not sit:
        for sx in (-1, 1):
            lx = x + sx * 17 * k
            o += rect(lx - 11 * k, bb - 10 * k, 22 * k, feet - bb, pants, 9 * k, 6)
            o += ellipse(lx + sx * 4 * k, feet - 2 * k, 20 * k, 10 * k, shoes, 5)
    else:
        for sx in (-1, 1):
            lx = x + sx * 17 * k
            o += rect(lx - 11 * k, bb - 16 * k, 22 * k, 30 * k, pants, 9 * k, 6)
    hands = {}
    for sx, side in ((-1, "l"), (1, "r")):
        sxp = x + sx * (bw / 2 - 6 * k)
        sy = bt + 22 * k
        mode = arms if isinstance(arms, str) else arms[0 if sx < 0 else 1]
        if mode == "down":
            hx_, hy_ = x + sx * (bw / 2 + 8 * k), bb + 2 * k
            d = f"M{f(sxp)} {f(sy)} Q{f(sxp + sx * 18 * k)} {f((sy + hy_) / 2)} {f(hx_)} {f(hy_)}"
        elif mode == "out":
            hx_, hy_ = x + sx * (bw / 2 + 52 * k), sy + 18 * k
            d = f"M{f(sxp)} {f(sy)} Q{f(sxp + sx * 30 * k)} {f(sy + 24 * k)} {f(hx_)} {f(hy_)}"
        elif mode == "up":
            hx_, hy_ = x + sx * (bw / 2 + 26 * k), bt - 60 * k
            d = f"M{f(sxp)} {f(sy)} Q{f(sxp + sx * 30 * k)} {f(sy - 30 * k)} {f(hx_)} {f(hy_)}"
        else:  # "hip"
            hx_, hy_ = x + sx * (bw / 2 - 2 * k), bb - 18 * k
            d = f"M{f(sxp)} {f(sy)} Q{f(sxp + sx * 34 * k)} {f(sy + 30 * k)} {f(hx_)} {f(hy_)}"
        o += tube(d, shirt, 15 * k)
        o += circle(hx_, hy_, 11 * k, skin, 5)
        hands[side] = (hx_, hy_)
    if dress:
        o += path(f"M{f(x - bw / 2 + 6 * k)} {f(bt)} L{f(x + bw / 2 - 6 * k)} {f(bt)} L{f(x + bw / 2 + 14 * k)} "
                  f"{f(bb + 6 * k)} L{f(x - bw / 2 - 14 * k)} {f(bb + 6 * k)} Z", shirt, 6)
    else:
        o += rect(x - bw / 2, bt, bw, bb - bt + 8 * k, shirt, 24 * k, 6)
    if hair_style == "long":
        o += path(f"M{f(x - hr * 1.05)} {f(hy)} Q{f(x - hr * 1.2)} {f(hy + hr * 1.5)} {f(x - hr * 0.5)} {f(hy + hr * 1.3)} "
                  f"L{f(x + hr * 0.5)} {f(hy + hr * 1.3)} Q{f(x + hr * 1.2)} {f(hy + hr * 1.5)} {f(x + hr * 1.05)} {f(hy)} Z", hair, 6)
    o += circle(x, hy, hr, skin, 6)
    if hair_style in ("short", "long"):
        o += path(f"M{f(x - hr * 0.98)} {f(hy - 2)} Q{f(x - hr)} {f(hy - hr * 1.08)} {f(x)} {f(hy - hr * 1.02)} "
                  f"Q{f(x + hr)} {f(hy - hr * 1.08)} {f(x + hr * 0.98)} {f(hy - 2)} Q{f(x + hr * 0.6)} {f(hy - hr * 0.5)} "
                  f"{f(x)} {f(hy - hr * 0.52)} Q{f(x - hr * 0.6)} {f(hy - hr * 0.5)} {f(x - hr * 0.98)} {f(hy - 2)} Z", hair, 6)
    elif hair_style == "bald":
        for sx in (-1, 1):
            o += path(f"M{f(x + sx * hr * 0.96)} {f(hy + 6)} Q{f(x + sx * hr * 1.14)} {f(hy - hr * 0.3)} "
                      f"{f(x + sx * hr * 0.7)} {f(hy - hr * 0.56)}", hair, 10)
    elif hair_style == "bun":
        o += circle(x, hy - hr * 1.05, hr * 0.36, hair, 6)
        o += path(f"M{f(x - hr * 0.98)} {f(hy - 2)} Q{f(x - hr)} {f(hy - hr * 1.08)} {f(x)} {f(hy - hr * 1.02)} "
                  f"Q{f(x + hr)} {f(hy - hr * 1.08)} {f(x + hr * 0.98)} {f(hy - 2)} Q{f(x)} {f(hy - hr * 0.7)} "
                  f"{f(x - hr * 0.98)} {f(hy - 2)} Z", hair, 6)
    o += face(x, hy, hr, mood)
    a = {"head": (x, hy - hr * 0.7), "top": (x, hy - hr * 1.25), "face": (x, hy), "eyes": (x, hy - hr * 0.05),
         "nose": (x, hy + hr * 0.2), "mouth": (x, hy + hr * 0.45), "neck": (x, bt + 4 * k),
         "body": (x, (bt + bb) / 2), "hand": hands["r"], "lhand": hands["l"], "feet": (x, feet - 6 * k),
         "waist": (x, bb - 10 * k), "side": (x + hr * 1.9, hy - hr * 0.8), "hr": hr, "k": k}
    return o, a


def cat(x, y, s, fur, mood):
    """A sitting cat centred on its body at (x, y); s=1 is about 150 px tall."""
    o = path(f"M{f(x + 40 * s)} {f(y + 40 * s)} Q{f(x + 90 * s)} {f(y + 30 * s)} {f(x + 80 * s)} {f(y - 20 * s)}", sw=20 * s + 8)
    o += path(f"M{f(x + 40 * s)} {f(y + 40 * s)} Q{f(x + 90 * s)} {f(y + 30 * s)} {f(x + 80 * s)} {f(y - 20 * s)}", sw=20 * s, stroke=fur)
    o += ellipse(x, y + 14 * s, 50 * s, 44 * s, fur, 6)
    hy = y - 44 * s
    o += path(f"M{f(x - 40 * s)} {f(hy - 10 * s)} L{f(x - 34 * s)} {f(hy - 52 * s)} L{f(x - 8 * s)} {f(hy - 30 * s)} Z", fur, 6)
    o += path(f"M{f(x + 40 * s)} {f(hy - 10 * s)} L{f(x + 34 * s)} {f(hy - 52 * s)} L{f(x + 8 * s)} {f(hy - 30 * s)} Z", fur, 6)
    o += circle(x, hy, 40 * s, fur, 6)
    o += face(x, hy, 40 * s, mood)
    o += path(f"M{f(x - 4 * s)} {f(hy + 6 * s)} L{f(x + 4 * s)} {f(hy + 6 * s)} L{f(x)} {f(hy + 11 * s)} Z", "#ff8fa0", 3)
    for sx in (-1, 1):
        o += line(x + sx * 20 * s, hy + 12 * s, x + sx * 44 * s, hy + 8 * s, 3)
    o += ellipse(x - 20 * s, y + 56 * s, 16 * s, 9 * s, fur, 5) + ellipse(x + 20 * s, y + 56 * s, 16 * s, 9 * s, fur, 5)
    return o, {"head": (x, hy - 30 * s), "face": (x, hy), "mouth": (x, hy + 18 * s), "body": (x, y + 14 * s),
               "feet": (x, y + 56 * s), "top": (x, hy - 56 * s), "side": (x + 60 * s, hy - 30 * s), "hand": (x - 40 * s, y + 30 * s)}


def dog(x, y, s, fur, ear, mood):
    """A sitting dog centred on its body at (x, y); s=1 is about 160 px tall."""
    o = ellipse(x, y + 16 * s, 48 * s, 46 * s, fur, 6)
    o += path(f"M{f(x + 40 * s)} {f(y + 40 * s)} Q{f(x + 76 * s)} {f(y + 20 * s)} {f(x + 70 * s)} {f(y - 10 * s)}", sw=22 * s)
    o += path(f"M{f(x + 40 * s)} {f(y + 40 * s)} Q{f(x + 76 * s)} {f(y + 20 * s)} {f(x + 70 * s)} {f(y - 10 * s)}", sw=12 * s, stroke=fur)
    hy = y - 46 * s
    o += circle(x, hy, 42 * s, fur, 6)
    for sx in (-1, 1):
        o += path(f"M{f(x + sx * 30 * s)} {f(hy - 30 * s)} Q{f(x + sx * 62 * s)} {f(hy - 20 * s)} {f(x + sx * 52 * s)} {f(hy + 26 * s)} "
                  f"Q{f(x + sx * 36 * s)} {f(hy + 20 * s)} {f(x + sx * 30 * s)} {f(hy - 30 * s)} Z", ear, 5)
    o += ellipse(x, hy + 16 * s, 22 * s, 15 * s, "#fff3e0", 4)
    o += face(x, hy - 4 * s, 40 * s, mood)
    o += ellipse(x, hy + 8 * s, 8 * s, 6 * s, INK, 2)
    o += ellipse(x - 22 * s, y + 58 * s, 16 * s, 9 * s, fur, 5) + ellipse(x + 22 * s, y + 58 * s, 16 * s, 9 * s, fur, 5)
    return o, {"head": (x, hy - 34 * s), "face": (x, hy), "mouth": (x, hy + 22 * s), "neck": (x, y - 12 * s),
               "body": (x, y + 16 * s), "feet": (x, y + 58 * s), "top": (x, hy - 60 * s), "side": (x + 64 * s, hy - 34 * s),
               "hand": (x - 44 * s, y + 34 * s)}


# ---- the level -----------------------------------------------------------------------------------

class Item:
    def __init__(self, name, art, decoy=False, swap_to=None, in_bar=True):
        self.name, self.art, self.decoy, self.swap_to, self.in_bar = name, art, decoy, swap_to, in_bar


class Spot:
    """One slot. `draw(item, mood, joke)` returns the spot's picture in scene pixels; item None is the
    empty spot. `box` crops every pose; `arrow` is where the arrow's centre sits (scene pixels) and
    `turn` its rotation (0 points down)."""

    def __init__(self, name, target, box, arrow, draw, turn=0, after=None, jokes=None):
        self.name, self.target, self.box, self.arrow, self.draw, self.turn = name, target, box, arrow, draw, turn
        self.after = after  # drawing shown once the target item turned into its swap
        self.jokes = jokes or {}


def world(x, y):
    """Scene pixels to the before picture's local units (the picture's centre is 0, 0)."""
    return [round((x - W / 2) / 100, 3), round((H / 2 - y) / 100, 3)]


class Level:
    def __init__(self, n, background, spots, items, hints, win_extra="", win_front="", props=None,
                 props_art=None, before_show_win=None):
        self.n, self.background, self.spots, self.items, self.hints = n, background, spots, items, hints
        self.win_extra, self.win_front = win_extra, win_front
        self.props, self.props_art = props or [], props_art or {}
        self.before_show_win = before_show_win

    # pictures
    def item(self, name):
        return next(i for i in self.items if i.name == name)

    def pose(self, spot, item_name):
        if item_name is None:
            return spot.draw(None, "wait", {})
        if item_name == spot.target:
            return spot.draw(self.item(item_name), "happy", {})
        joke = dict(spot.jokes.get(item_name) or {})
        if not joke:
            raise ValueError(f"level {self.n}: no joke for {item_name} at {spot.name}")
        return spot.draw(self.item(item_name), joke.get("mood", "cross"), joke)

    def write(self, root):
        sprites = os.path.join(root, "assets", "Sprites", f"Level_{self.n}")
        os.makedirs(sprites, exist_ok=True)
        for old in os.listdir(sprites):
            os.remove(os.path.join(sprites, old))
        rel = f"Sprites/Level_{self.n}"
        pics = {}

        def put(name, box, body):
            with open(os.path.join(sprites, name), "w") as fh:
                fh.write(wrap(box, body))
            pics[name] = box

        put("before.svg", (0, 0, W, H), self.background + path(FRAME, sw=10))
        for it in self.items:
            put(f"item_{it.name.lower()}.svg", (0, 0, 136, 128), at(it.art, 68, 64))
        swapped = {i.name for i in self.items if i.swap_to}  # their slot shows `after` once turned
        win = self.background
        for sp in self.spots:
            win += sp.after() if (sp.target in swapped and sp.after) else sp.draw(self.item(sp.target), "happy", {})
        put("win.svg", (0, 0, W, H), win + self.win_extra + path(FRAME, sw=10))
        put("win_front.svg", (0, 0, W, H), self.win_front)
        for name, (box, body) in self.props_art.items():
            put(name, box, body)

        # objects
        def ref(p, comp=None):
            return "@" + p + (("#" + comp) if comp else "")

        def art(name, box, order, active=True):
            x, y, w, h = box
            o = {"name": name, "children": [{"name": "Art", "transform": {"position": world(x + w / 2, y + h / 2) + [0]},
                                              "components": [{"type": "SpriteRenderer", "fields": {
                                                  "sprite": f"{rel}/{pics_name(name)}", "sortingOrder": order}}]}]}
            if not active:
                o["active"] = False
            return o

        pose_groups = []
        for idx, sp in enumerate(self.spots):
            order = 2 + 4 * idx
            kids = []
            for item_name in [None] + [i.name for i in self.items]:
                label = "Default" if item_name is None else item_name
                fname = f"{sp.name.lower()}_{label.lower()}.svg"
                put(fname, sp.box, self.pose(sp, item_name))
                x, y, w, h = sp.box
                kid = {"name": label, "children": [{"name": "Art", "transform": {"position": world(x + w / 2, y + h / 2) + [0]},
                                                    "components": [{"type": "SpriteRenderer", "fields": {
                                                        "sprite": f"{rel}/{fname}", "sortingOrder": order}}]}]}
                if item_name is not None:
                    kid["active"] = False
                kids.append(kid)
            if sp.after:
                fname = f"{sp.name.lower()}_after.svg"
                put(fname, sp.box, sp.after())
                x, y, w, h = sp.box
                kids.append({"name": "After", "children": [{"name": "Art", "transform": {"position": world(x + w / 2, y + h / 2) + [0]},
                                                            "components": [{"type": "SpriteRenderer", "fields": {
                                                                "sprite": f"{rel}/{fname}", "sortingOrder": order}}]}],
                             "active": False})
            pose_groups.append({"name": sp.name, "children": kids})

        items = []
        for it in self.items:
            fields = {"itemSpr": ref(f"Items/{it.name}", "SpriteRenderer")}
            if it.swap_to:
                src = next(s for s in self.spots if s.target == it.name)
                fields["swapTo"] = ref(f"Items/{it.swap_to}", "ItemInGame")
                fields["showOnSwap"] = [ref(f"PoseBe/{src.name}/After")]
                fields["hideOnSwap"] = [ref(f"PoseBe/{src.name}/{it.name}")]
            items.append({"name": it.name, "active": False, "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": f"{rel}/item_{it.name.lower()}.svg", "sortingOrder": 60}},
                {"type": "ItemInGame", "fields": fields}]})

        slots = []
        for sp in self.spots:
            x, y, w, h = sp.box
            ax, ay = sp.arrow
            # the collider: the spot and the arrow, with a margin
            x0, y0 = min(x, ax - 60), min(y, ay - 60)
            x1, y1 = max(x + w, ax + 60), max(y + h, ay + 60)
            m = 14
            x0, y0, x1, y1 = x0 - m, y0 - m, x1 + m, y1 + m
            cx, cy = (x + w / 2), (y + h / 2)
            pos = world(cx, cy)
            pos[1] += 1.0
            size = [round((x1 - x0) / 100, 3), round((y1 - y0) / 100, 3)]
            offset = [round(((x0 + x1) / 2 - cx) / 100, 3), round(-((y0 + y1) / 2 - cy) / 100, 3)]
            arrow_local = [round((ax - cx) / 100, 3), round(-(ay - cy) / 100, 3), 0]
            arrow_tr = {"position": arrow_local}
            if sp.turn:
                arrow_tr["rotation"] = sp.turn
            slots.append({"name": sp.name, "transform": {"position": pos + [0]}, "components": [
                {"type": "BoxCollider2D", "fields": {"size": size, "offset": offset, "isTrigger": True}},
                {"type": "ItemInGameSlot", "fields": {
                    "arrow": ref(f"Slots/{sp.name}/Arrow"),
                    "icon": ref(f"Slots/{sp.name}/Icon", "SpriteRenderer"),
                    "targetItem": ref(f"Items/{sp.target}", "ItemInGame"),
                    "defaultPose": ref(f"PoseBe/{sp.name}/Default"),
                    "poseHandles": [{"item": ref(f"Items/{i.name}", "ItemInGame"), "pose": ref(f"PoseBe/{sp.name}/{i.name}")}
                                    for i in self.items]}}],
                "children": [
                    {"name": "Arrow", "transform": arrow_tr, "components": [
                        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/UI/arrow.svg", "sortingOrder": 45}}]},
                    {"name": "Icon", "active": False, "components": [
                        {"type": "SpriteRenderer", "fields": {"sortingOrder": 40}}]}]})

        hints = [{"name": f"Step{i + 1}", "active": False, "components": [{"type": "Hint", "fields": {
            "objShows": [], "objHides": [], "targetSlot": ref(f"Slots/{h}", "ItemInGameSlot")}}]}
            for i, h in enumerate(self.hints)]

        level_fields = {
            "fewestDrags": len(self.spots),
            "inputManager": "@#InputManager",
            "PoseBe": "@PoseBe",
            "PoseWin": "@PoseWin",
            "itemsShowInUI": [ref(f"Items/{i.name}", "ItemInGame") for i in self.items if i.in_bar],
            "slots": [ref(f"Slots/{s.name}", "ItemInGameSlot") for s in self.spots],
            "hints": [ref(f"Hints/Step{i + 1}", "Hint") for i in range(len(self.hints))],
            "levelSound": "@#LevelSound",
            "winScale": 0.8,
            "winOffset": [0, 1.0, 0],
        }
        if self.before_show_win:
            level_fields["beforeShowWin"] = [{"target": "@Props#DoActions", "method": "DoListActions"}]
        doc = {"name": f"Level_{self.n}", "components": [
            {"type": "Level", "fields": level_fields},
            {"type": "InputManager"}, {"type": "AudioSource"},
            {"type": "LevelSound", "fields": {"audioSource": "@#AudioSource", "winSound": "Sounds/winSound.wav"}}],
            "children": [
                {"name": "PoseBe", "transform": {"position": [0, 1, 0]}, "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": f"{rel}/before.svg", "sortingOrder": 0}}],
                 "children": pose_groups},
                {"name": "PoseWin", "active": False, "transform": {"position": [0, 1, 0]}, "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": f"{rel}/win.svg", "sortingOrder": 30}}],
                 "children": [{"name": "Celebration", "components": [
                     {"type": "SpriteRenderer", "fields": {"sprite": f"{rel}/win_front.svg", "sortingOrder": 32}}]}]},
                {"name": "Items", "children": items},
                {"name": "Slots", "children": slots},
                {"name": "Hints", "children": hints}]}
        props = {"name": "Props", "children": self.props}
        if self.before_show_win:
            props["components"] = [{"type": "DoActions", "fields": {"actions": self.before_show_win}}]
        if self.props or self.before_show_win:
            doc["children"].append(props)
        with open(os.path.join(root, "assets", "Levels", f"Level_{self.n}.json"), "w") as fh:
            json.dump(doc, fh, indent=2)
            fh.write("\n")


def mover(name, pos, sprite, pos2, speed=0.5, sleep=0.3, delay=0.0, order=1):
    """A prop that goes back and forth between its place and `pos2` (relative) until the win."""
    return {"name": name, "transform": {"position": list(pos) + [0]}, "components": [
        {"type": "MoveObjBetween2Point", "fields": {"objToMove": f"@Props/{name}/Body", "pos1": [0, 0, 0],
                                                    "pos2": list(pos2) + [0], "moveSpeed": speed,
                                                    "sleepBetweenMoves": sleep, "DelayStart": delay,
                                                    "stopWhenGameFinish": True}}],
            "children": [{"name": "Body", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}}]}]}


def place(item, x, y, s=0.8, r=0.0):
    """An item's own picture placed in a pose."""
    return at(item.art, x, y, s, r)


def spot_drawer(fig, right, empty_marks=(), sad="sad"):
    """A spot drawn as a figure (`fig(mood)` gives its picture and anchors) with an item placed by a
    joke: `at` an anchor plus `dx`, `dy`, scale `s`, rotation `r`; `under` draws the item behind the
    figure; `marks` are (kind, anchor, dx, dy[, scale]). `right` places the target the same way."""
    def draw(item, mood, joke):
        how = right if mood == "happy" and not joke else joke
        body, anc = fig(sad if item is None else mood)
        out = ""
        marks = list(empty_marks) if item is None else list(how.get("marks", ()))
        if item is not None:
            ax, ay = anc[how.get("at", "hand")]
            pic = place(item, ax + how.get("dx", 0), ay + how.get("dy", 0), how.get("s", 0.8), how.get("r", 0))
            out = (pic + body) if how.get("under") else (body + pic)
            out += how.get("extra", "")
        else:
            out = body
        for m in marks:
            kind, anchor, dx, dy = m[:4]
            ax, ay = anc[anchor]
            out += mark(kind, ax + dx, ay + dy, m[4] if len(m) > 4 else 1.0)
        return out
    return draw
