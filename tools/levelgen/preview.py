"""Draws a level's start picture (before + every Default pose) and a sheet of its poses to PNG, for
looking at a level while it is made: python3 preview.py N OUTDIR (needs rsvg-convert)."""
import glob
import os
import re
import subprocess
import sys

n, out = sys.argv[1], sys.argv[2]
d = f"assets/Sprites/Level_{n}"


def inner(p):
    s = open(p).read()
    return s[s.index("<g "):s.rindex("</svg>")]


def png(svg, name, w):
    src = os.path.join(out, name + ".svg")
    open(src, "w").write(svg)
    subprocess.run(["rsvg-convert", "-w", str(w), src, "-o", os.path.join(out, name + ".png")], check=True)


head = '<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1200" viewBox="0 0 1080 1200">'
start = inner(f"{d}/before.svg") + "".join(inner(p) for p in sorted(glob.glob(f"{d}/*_default.svg")))
png(head + start + "</svg>", f"L{n}_start", 540)
png(head + inner(f"{d}/win.svg") + inner(f"{d}/win_front.svg") + "</svg>", f"L{n}_win", 540)
spots = sorted({os.path.basename(p).split("_")[0] for p in glob.glob(f"{d}/*_default.svg")})
for sp in spots:
    poses = sorted(glob.glob(f"{d}/{sp}_*.svg"))
    cells = ""
    for i, p in enumerate(poses):
        m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', open(p).read())
        x, y, w, h = map(float, m.groups())
        s = min(300 / w, 300 / h)
        cells += (f'<g transform="translate({(i % 5) * 320} {(i // 5) * 340})"><rect width="310" height="330" fill="#eeeeee"/>'
                  f'<g transform="scale({s}) translate({-x} {-y})">{inner(p)}</g></g>')
    rows = (len(poses) + 4) // 5
    png(f'<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="{rows * 340}">{cells}</svg>', f"L{n}_{sp}", 1200)
