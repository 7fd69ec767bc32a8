#!/usr/bin/env python3
"""Writes po/slotfit.pot: every text the game shows, from the templates and scenes under assets/
(each Text's "text" that has letters and is not marked "translate": false), the level captions of
Scenes/Main.json and the code's Message declarations. Then merges each po/<code>.po with msgmerge.
Usage: tools/i18n/extract-pot.py [--check]   (--check: exit 1 when the .pot would change)"""
import json, os, re, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = ("Simulation", "AdsSettings", "Skeletons")


def translatable(text):
    letters = "".join(c for c in text if c.isalpha())
    return letters and letters != "x"


def walk(node, found, where):
    if isinstance(node, dict):
        if node.get("type") == "Text":
            f = node.get("fields", {})
            t = f.get("text", "")
            if isinstance(t, str) and f.get("translate", True) and translatable(t):
                found.setdefault(t, set()).add(where)
        if node.get("type") == "GameController":
            for i, c in enumerate(node.get("fields", {}).get("levelCaptions", [])):
                if c:
                    found.setdefault(c, set()).add("level %d caption" % (i + 1))
        for v in node.values():
            walk(v, found, where)
    elif isinstance(node, list):
        for v in node:
            walk(v, found, where)


def code_messages(found):
    pattern = re.compile(r'\bMessage\s+\w+\s*\(\s*"((?:[^"\\]|\\.)*)"')
    for folder in ("platform", "core", "game", "ui", "meta", "services", "app"):
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    for m in pattern.finditer(f.read()):
                        text = m.group(1).encode().decode("unicode_escape").encode("latin-1").decode("utf-8")
                        found.setdefault(text, set()).add(os.path.relpath(path, ROOT))


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"')
    if "\n" in s:
        parts = s.split("\n")
        return '""\n' + "\n".join('"%s\\n"' % p for p in parts[:-1]) + '\n"%s"' % parts[-1]
    return '"%s"' % s


def main():
    found = {}
    assets = os.path.join(ROOT, "assets")
    for base, dirs, files in os.walk(assets):
        dirs.sort()
        rel = os.path.relpath(base, assets)
        if rel.split(os.sep)[0] in SKIP:
            continue
        for name in sorted(files):
            if name.endswith(".json") and name != "manifest.json":
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    walk(json.load(f), found, os.path.join(rel, name[:-5]) if rel != "." else name[:-5])
    code_messages(found)
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text in sorted(found):
        out.append("#: " + " ".join(sorted(w.replace(" ", "_") for w in found[text])[:4]))
        if re.search(r"%[ds]", text):
            out.append("#, c-format")
        out.append("msgid " + po_string(text))
        out.append('msgstr ""')
        out.append("")
    pot = "\n".join(out)
    path = os.path.join(ROOT, "po", "slotfit.pot")
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    if "--check" in sys.argv:
        sys.exit(0 if old == pot else 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(pot)
    for name in sorted(os.listdir(os.path.join(ROOT, "po"))):
        if name.endswith(".po"):
            po = os.path.join(ROOT, "po", name)
            subprocess.run(["msgmerge", "--quiet", "--update", "--no-fuzzy-matching", "--backup=none", po, path],
                           check=True)


if __name__ == "__main__":
    main()
