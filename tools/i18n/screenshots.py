#!/usr/bin/env python3
"""Remakes the screenshots of each language: the main menu (settings open), the room screen, a level
and its win screen, through the driver; and the contact sheet in German.
Usage: tools/i18n/screenshots.py OUT_DIR [BUILD_DIR] [LANG...]   (not part of the tests)"""
import json, os, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGS = ["en", "de", "fr", "es", "pt_BR", "it"]


class Game:
    def __init__(self, binary, lang, data):
        self.p = subprocess.Popen([binary, "--drive", "--lang", lang, "--data-dir", data, "--seed", "3",
                                   "--clock", "2026-12-30T10:00:00"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **cmd):
        self.p.stdin.write(json.dumps(cmd) + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline() or "null")
        if not answer or not answer.get("ok", False):
            print("  %s: %s" % (cmd.get("cmd"), answer), file=sys.stderr)
        return answer or {}

    def advance(self, seconds):
        self.send(cmd="advance", seconds=seconds)

    def screen_of(self, ref):
        s = self.send(cmd="find", ref=ref).get("screen")
        return [int(s[0]), int(s[1])] if s else None

    def quit(self):
        self.send(cmd="quit")
        self.p.wait()


def shots(binary, out, lang):
    with tempfile.TemporaryDirectory() as data:
        g = Game(binary, lang, data)
        g.advance(7.5)  # the loading screen, then level 1
        g.send(cmd="key", key="back")
        g.advance(1.0)
        g.send(cmd="key", key="back")
        g.advance(1.5)
        g.send(cmd="click", ref="Canvas/MainMenu/Settings/BtnSetting")
        g.advance(0.8)
        g.send(cmd="screenshot", file=os.path.join(out, "%s_menu.png" % lang))
        g.send(cmd="click", ref="Canvas/MainMenu/Settings/BtnSetting")
        g.advance(0.8)
        g.send(cmd="press", handler="MainMenu.OnClickBtnRoom")
        g.advance(1.5)
        g.send(cmd="screenshot", file=os.path.join(out, "%s_rooms.png" % lang))
        g.send(cmd="key", key="back")
        g.advance(1.0)
        g.send(cmd="press", handler="MainMenu.OnClickPlay")
        g.advance(3.0)
        g.send(cmd="screenshot", file=os.path.join(out, "%s_level.png" % lang))
        slots = g.send(cmd="get", ref="GameController.currentLevel", field="slots").get("value") or []
        for i in range(len(slots)):
            slot = "GameController.currentLevel.slots[%d]" % i
            f, t = g.screen_of(slot + ".targetItem.itemInGameUI"), g.screen_of(slot)
            if f and t:
                g.send(cmd="drag", **{"from": f, "to": t, "seconds": 0.3})
            g.advance(0.5)
        g.advance(5.5)
        g.send(cmd="screenshot", file=os.path.join(out, "%s_win.png" % lang))
        g.quit()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build")
    langs = sys.argv[3:] or LANGS
    binary = os.path.join(build, "slotfit")
    os.makedirs(out, exist_ok=True)
    for lang in langs:
        print("screenshots in", lang)
        shots(binary, out, lang)
    if "de" in langs:
        subprocess.run([binary, "--contact-sheet", os.path.join(out, "contact_de"), "--lang", "de"], check=False)


if __name__ == "__main__":
    main()
