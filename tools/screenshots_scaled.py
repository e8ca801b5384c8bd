#!/usr/bin/env python3
"""Takes docs/battle-1920x1080.png and docs/battle-2560x1440.png from the real
game under Xvfb: a screen larger than the layout, whose size the game cannot
change (Xvfb has one mode), so the battle screen is drawn larger to fill it.
START, "1024 768" and OK (the change fails with its message), a new game and
the same few turns as tools/screenshots.sh, clicked where the screens are
drawn at the scale the game chooses.
    tools/screenshots_scaled.py [BUILD_DIR]      (default build/default)
Needs Xvfb, xdotool and ImageMagick."""

import math
import os
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "default"))
TAN = (249, 189, 108)


class Session:
    def __init__(self, display, width, height, work):
        self.width, self.height = width, height
        # The factor the game chooses for its 1024x768 layout.
        self.scale = max(Fraction(1), min(Fraction(width, 1024), Fraction(height, 768)))
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=work, SDL_AUDIODRIVER="dummy")
        self.xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                                      "-noreset"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        self.game = subprocess.Popen(["./kordevan"], cwd=os.path.join(BUILD, "run"), env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3)
        # The picture of the 1024x768 screen, centred.
        self.left = (width - self.on_screen(1024)) // 2
        self.top = (height - self.on_screen(768)) // 2

    def on_screen(self, v):
        """Where design coordinate v begins on the screen."""
        return math.ceil(v * self.scale - Fraction(1, 2))

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def window(self, title):
        for _ in range(50):
            found = self.xdotool("search", "--onlyvisible", "--name", "^" + title).split()
            if found:
                return found[0]
            time.sleep(0.2)
        raise SystemExit("no window " + title)

    def click_in(self, title, x, y, wait=0.8):
        self.xdotool("mousemove", "--window", self.window(title), self.on_screen(x), self.on_screen(y))
        time.sleep(0.3)
        self.xdotool("click", 1)
        time.sleep(wait)

    def click(self, x, y, wait=0.6):
        self.xdotool("mousemove", x, y)
        time.sleep(0.3)
        self.xdotool("click", 1)
        time.sleep(wait)

    def shot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def board_top(self, path):
        """The first row of the board picture (its forest) in the column of the
        board's left edge: the menu bar's height depends on the font."""
        x = self.left + self.on_screen(70)
        rows = subprocess.run(["convert", path, "-crop", f"1x{self.on_screen(200)}+{x}+{self.top}", "+repage", "txt:-"],
                              capture_output=True, text=True).stdout.splitlines()[1:]
        for row in rows:
            where, colour = row.split(":", 1)
            r, g, b = (int(float(v)) for v in colour.split("(")[1].split(")")[0].split(",")[:3])
            if g > r + 25 and g > b + 10 and g < 200:
                return self.top + int(where.split(",")[1])
        raise SystemExit("the board is not on the screen")

    def stop(self):
        for process in (self.game, self.xvfb):
            process.kill()
            process.wait()


def battle(display, width, height, out, work):
    s = Session(display, width, height, work)
    try:
        s.click_in("KORDEVAN", 452, 407, 2.5)       # START, after its cue
        s.click_in("Rozdzielczosc", 40, 80, 0.3)    # 1024 x 768
        s.click_in("Rozdzielczosc", 333, 180, 1.5)  # OK: no such mode, its message
        s.xdotool("key", "Return")
        time.sleep(2.5)
        s.shot(os.path.join(work, "battle.png"))
        board_left = s.left + s.on_screen(8)
        board_top = s.board_top(os.path.join(work, "battle.png"))

        def cell(left, top, wait=0.6):
            s.click(board_left + s.on_screen(left + 30), board_top + s.on_screen(top + 30), wait)

        def turn():
            # The end-turn button at the top left of the client area, then the banner.
            s.click(s.left + s.on_screen(16), board_top - s.on_screen(41) + s.on_screen(16), 1)
            s.click(width // 2, height // 2, 1)

        s.click(s.left + s.on_screen(20), s.top + s.on_screen(8), 0.5)   # Gra
        s.click(s.left + s.on_screen(50), s.top + s.on_screen(29), 1.5)  # Nowa
        turn()
        cell(240, 270); cell(330, 225); turn()
        cell(690, 225); cell(630, 225); turn()
        cell(330, 225); cell(420, 270); turn()
        cell(630, 225); cell(570, 225); turn()
        cell(420, 270); cell(510, 225)
        cell(510, 225); cell(570, 225)
        turn(); turn()
        cell(510, 225, 1)
        s.shot(out)
    finally:
        s.stop()


def main():
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        for display, (width, height) in ((":94", (1920, 1080)), (":95", (2560, 1440))):
            battle(display, width, height, os.path.join(TOP, "docs", f"battle-{width}x{height}.png"), work)
    print("screenshots in", os.path.join(TOP, "docs"))


if __name__ == "__main__":
    main()
