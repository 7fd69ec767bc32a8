"""Turns a level's puzzled "?" wrong poses into jokes of their own.

A puzzled pose is the spot's default figure with a frown, a "?" beside the head and the item pasted on
the body. A joke line names the slot and the item, where the item goes (`head`, `up` for upside down on
the head, `face`, `mouth`, `hand`, `lhand`, `feet`, `tilt`, `keep`), the face (a mood of levelgen.face,
or `keep`) and the mark that replaces the "?" (a levelgen.mark kind, or `none`). The pose's picture is
re-cropped and its position in the template follows.

    python3 mend_poses.py ROOT LEVEL JOKES_FILE

A pose is mended once: a mended pose has no "?" left and is refused the second time.
"""
import json
import os
import re
import sys

from levelgen import face, mark, wrap

SIG = "M-14 -12 Q-14 -32 4 -32"
NUM = r"(-?[\d.]+)"


def blocks(lines):
    """Top-level elements: single lines, or a <g> with everything up to its closing tag."""
    out, i = [], 0
    while i < len(lines):
        if lines[i].startswith("<g "):
            depth, j = 0, i
            while True:
                depth += lines[j].count("<g ") - lines[j].count("</g>")
                if depth <= 0:
                    break
                j += 1
            out.append(lines[i:j + 1])
            i = j + 1
        else:
            out.append([lines[i]])
            i += 1
    return out


def attr(line, name):
    m = re.search(rf'\b{name}="([^"]*)"', line)
    return m.group(1) if m else None


def mend(root, n, lines):
    lvl_path = os.path.join(root, "assets", "Levels", f"Level_{n}.json")
    raw = open(lvl_path).read()
    indent = len(raw.split("\n")[1]) - len(raw.split("\n")[1].lstrip(" "))  # keep the file's own layout
    doc = json.loads(raw)
    pose_be = next(c for c in doc["children"] if c["name"] == "PoseBe")
    done = []
    for slot, item, place, mood, mk in lines:
        group = next(c for c in pose_be["children"] if c["name"] == slot)
        pose = next(c for c in group["children"] if c["name"] == item)
        art = pose["children"][0]
        sprite = art["components"][0]["fields"]["sprite"]
        fn = os.path.join(root, "assets", sprite)
        text = open(fn).read()
        if SIG not in text:
            raise SystemExit(f"{slot}/{item}: not a puzzled pose")
        head_end = text.index(">", text.index("<g ")) + 1
        vb = [float(v) for v in attr(text[:head_end], "viewBox").split()]
        body = text[head_end:text.rindex("</g></svg>")].strip("\n").split("\n")
        bl = blocks(body)
        marks = [b for b in bl if b[0].startswith("<g ") and len(b) > 1 and SIG in b[1]]
        q = marks[0]  # the "?" beside the head; any other one goes too
        qx, qy = map(float, re.search(rf"translate\({NUM} {NUM}\)", q[0]).groups())
        icon = open(os.path.join(root, "assets", os.path.dirname(sprite),
                                 next(f for f in os.listdir(os.path.join(root, "assets", os.path.dirname(sprite)))
                                      if f.lower() in (item.lower() + ".svg", "item_" + item.lower() + ".svg")))).read()
        icon_lines = [l for l in icon[icon.index(">", icon.index("<g ")) + 1:].split("\n") if l.startswith("<") and "</g>" not in l
                      and not l.startswith("<g ")]
        probe = icon_lines[0] if icon_lines else None
        it = next((b for b in bl if b is not q and b[0].startswith("<g ") and probe and any(probe in l for l in b)), None)
        if it is None:
            raise SystemExit(f"{slot}/{item}: item picture not found")
        # the head: a big circle followed by hair, closest to the "?" that sits beside it
        heads = [(k, b[0]) for k, b in enumerate(bl) if b[0].startswith("<circle") and float(attr(b[0], "r")) >= 20]
        head = None
        if heads:
            k, hl = min(heads, key=lambda h: (float(attr(h[1], "cx")) - qx + 1.07 * float(attr(h[1], "r"))) ** 2
                        + (float(attr(h[1], "cy")) - qy - 1.34 * float(attr(h[1], "r"))) ** 2)
            hx, hy, hr = float(attr(hl, "cx")), float(attr(hl, "cy")), float(attr(hl, "r"))
            if abs(hx + 1.07 * hr - qx) < hr and abs(hy - 1.34 * hr - qy) < hr:
                head = (k, hx, hy, hr, attr(hl, "fill"))
        keep = []
        hands, feet = [], []
        for k, b in enumerate(bl):
            if any(b is m for m in marks) or b is it:
                continue
            l = b[0]
            if head and k > head[0] and len(b) == 1 and mood != "keep" and (
                    ('stroke="none"' in l and l.startswith("<circle")) or
                    (l.startswith("<path") and 'fill="none"' in l and attr(l, "stroke-width") in ("4", "5") and attr(l, "stroke") is None)):
                continue  # the old face
            if head and l.startswith("<circle") and attr(l, "fill") == head[4] and 7 <= float(attr(l, "r")) <= 15:
                hands.append((float(attr(l, "cx")), float(attr(l, "cy"))))
            if l.startswith("<ellipse") and attr(l, "fill") == "#4a3a30":
                feet.append((float(attr(l, "cx")), float(attr(l, "cy"))))
            keep.append(b)
        m = re.search(rf"translate\({NUM} {NUM}\)(?: rotate\({NUM}\))?(?: scale\({NUM}\))?", it[0])
        ix, iy = float(m.group(1)), float(m.group(2))
        ir = float(m.group(3) or 0)
        s = float(m.group(4) or 1)
        if place != "keep" and head is None and place not in ("tilt",):
            print(f"{slot}/{item}: no head, tilted instead of {place}", file=sys.stderr)
            place, mood = "tilt", "keep"
        if head:
            _, hx, hy, hr, _ = head
        if place == "head":
            ix, iy, ir, s = hx, hy - hr * 1.05, 0, min(s, hr * 1.9 / 110)
        elif place == "up":
            ix, iy, ir, s = hx, hy - hr * 1.0, 180, min(s, hr * 1.9 / 110)
        elif place == "face":
            ix, iy, ir, s = hx, hy + hr * 0.05, 0, min(s, hr * 1.7 / 110)
        elif place == "mouth":
            ix, iy, ir, s = hx + hr * 0.5, hy + hr * 0.45, -30, min(s, hr * 1.3 / 110)
        elif place in ("hand", "lhand"):
            pts = sorted(hands) or [(hx + hr * 1.5, hy + hr * 2)]
            ix, iy = pts[-1] if place == "hand" else pts[0]
            iy -= 20
            ir, s = -20, min(s, hr * 1.5 / 110)
        elif place == "feet":
            pts = feet or [(hx, hy + hr * 5)]
            ix, iy = sum(p[0] for p in pts) / len(pts) + hr * 0.3, max(p[1] for p in pts) - 24
            ir, s = 100, min(s, hr * 1.5 / 110)
        elif place == "tilt":
            ir = ir + 150
        new_item = [f'<g transform="translate({ix:.1f} {iy:.1f}) rotate({ir:.0f}) scale({s:.2f})">'] + it[1:]
        out = []
        for b in keep:
            out += b
        face_svg = face(head[1], head[2], head[3], mood).strip("\n").split("\n") if head and mood != "keep" else []
        out += face_svg + new_item
        if mk != "none":
            out += mark(mk, qx, qy + 8, 0.9).strip("\n").split("\n")
        r_item = 72 * s
        x0, y0 = min(vb[0], ix - r_item, qx - 50), min(vb[1], iy - r_item, qy - 50)
        x1, y1 = max(vb[0] + vb[2], ix + r_item, qx + 50), max(vb[1] + vb[3], iy + r_item, qy + 60)
        nb = (round(x0), round(y0), round(x1 - x0), round(y1 - y0))
        open(fn, "w").write(wrap(nb, "\n" + "\n".join(out)))
        art["transform"]["position"] = [round((nb[0] + nb[2] / 2 - 540) / 100, 3), round((600 - (nb[1] + nb[3] / 2)) / 100, 3), 0]
        done.append(f"{slot}/{item}")
    with open(lvl_path, "w") as fh:
        json.dump(doc, fh, indent=indent, ensure_ascii=False)
        fh.write("\n" if raw.endswith("\n") else "")
    return done


if __name__ == "__main__":
    root, n, jokes = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    lines = [l.split() for l in open(jokes) if l.strip() and not l.startswith("#")]
    print("\n".join(mend(root, n, lines)))
