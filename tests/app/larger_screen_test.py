#!/usr/bin/env python3
"""The real game on an Xvfb screen larger than its layout, whose size it cannot
change (Xvfb has a single mode), played with the X pointer through xdotool:
every click goes where the scaled screens show their elements.

    larger_screen_test.py RUN_DIR WIDTH HEIGHT

With QT_SCALE_FACTOR=2 in the environment the same must hold: the game's
factor then counts in the desktop's pixels, and on the screen's own pixels
the picture is as large as without it.

START, "1024 768" and OK (the change fails: its message, closed with Return),
the battle screen must fill the screen; a new game, the end of the first turn;
a press on the Mongol infantry must show its move markers and nothing else,
and a press on a marker must move it. Exits 77 where Xvfb, xdotool or
ImageMagick is missing."""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

SKIP = 77
DESIGN = (1024, 768)
MONGOL = (240, 270)    # Image14 at the start of a game
MARKER = (330, 225)    # one of its move markers
ELSEWHERE = (420, 90)  # an empty cell no marker of it reaches


class Failure(Exception):
    pass


class Screen:
    def __init__(self, run_dir, width, height, work):
        self.width, self.height = width, height
        # The factor the game must choose: as large as fits, never below 1.
        self.scale = max(Fraction(1), min(Fraction(width, DESIGN[0]), Fraction(height, DESIGN[1])))
        self.work = work
        read, write = os.pipe()
        # -noreset: by default the server starts afresh when its last client
        # leaves, which is just when the game starts, after the probe below;
        # once, under load, the game found no server to talk to at that moment.
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as displayfd:
            display = displayfd.readline().strip()
        if not display:
            self.xvfb.kill()
            raise Failure("Xvfb did not start")
        runtime = os.path.join(work, "xdg")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime, SDL_AUDIODRIVER="dummy",
                        QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.display = display
        self.run_dir = run_dir
        self.game = None

    def start_game(self):
        # The server has named its display; the game starts once it answers.
        for _ in range(50):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.2)
        else:
            raise Failure(f"Xvfb on :{self.display} does not answer")
        self.game = subprocess.Popen(["./kordevan"], cwd=self.run_dir, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def on_screen(self, v):
        """The first screen pixel of design coordinate v."""
        return math.ceil(v * self.scale - Fraction(1, 2))

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def until(self, what, found, seconds=30):
        """Waits for found() to give something, while the game runs."""
        for _ in range(int(seconds * 5)):
            if self.game.poll() is not None:
                raise Failure(f"the game ended ({self.game.returncode}) while waiting for {what}: "
                              + self.game.stderr.read())
            result = found()
            if result:
                return result
            time.sleep(0.2)
        raise Failure(f"no {what} after {seconds} s")

    def window(self, pattern, accept=lambda window: True):
        """A shown window whose title matches the pattern (and accept)."""
        def find():
            for window in reversed(self.xdotool("search", "--onlyvisible", "--name", pattern).split()):
                if accept(window):
                    return window
            return None
        return self.until("window " + pattern, find)

    def geometry(self, window):
        values = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click_in(self, window, x, y, wait):
        """A click at design point (x, y) of a window's client area."""
        self.xdotool("mousemove", "--window", window, self.on_screen(x), self.on_screen(y))
        time.sleep(0.2)
        self.xdotool("click", 1)
        time.sleep(wait)

    def click(self, x, y, wait):
        self.xdotool("mousemove", x, y)
        time.sleep(0.2)
        self.xdotool("click", 1)
        time.sleep(wait)

    def shot(self):
        path = os.path.join(self.work, "shot.rgb")
        subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:" + path], env=self.env,
                       check=True)
        with open(path, "rb") as f:
            return f.read()

    def pixel(self, shot, x, y):
        i = 3 * (y * self.width + x)
        return tuple(shot[i:i + 3])

    def stop(self):
        if self.game:
            self.game.kill()
            self.game.wait()
        # Ended, not killed: the server removes its lock file and socket.
        self.xvfb.terminate()
        self.xvfb.wait()


def forest_top(s, shot, column, top):
    """The first row of the board's forest in a column: where the board
    starts under the menu bar, whose height follows its font."""
    for y in range(top, s.height):
        r, g, b = s.pixel(shot, column, y)
        if g > r + 25 and g > b + 10 and g < 200:
            return y
    return None


def differs(s, before, after, area):
    """Whether the screen area (x0, y0, x1, y1) differs in two screenshots."""
    x0, y0, x1, y1 = area
    return any(s.pixel(before, x, y) != s.pixel(after, x, y) for y in range(y0, y1) for x in range(x0, x1))


def cell_middle(s, left, top):
    """The middle of the board cell at design (left, top), on the screen."""
    return (s.board_left + s.on_screen(left + 20), s.board_top + s.on_screen(top + 20),
            s.board_left + s.on_screen(left + 40), s.board_top + s.on_screen(top + 40))


def around(x, y, r):
    return (x - r, y - r, x + r, y + r)


def until_differs(s, before, area, what):
    """Waits until the area looks different from the screenshot before; the
    screenshot then."""
    def shot_if_changed():
        after = s.shot()
        return after if differs(s, before, after, area) else None
    return s.until(what, shot_if_changed, 10)


def until_same(s, before, area, what):
    """Waits until the area looks as in the screenshot before."""
    s.until(what, lambda: not differs(s, before, s.shot(), area), 10)


def play(s):
    s.start_game()
    title = s.window("^KORDEVAN")
    s.click_in(title, 392 + 60, 383 + 24, 2.5)  # START, after its cue
    dialog = s.window("^Rozdzielczosc")
    s.click_in(dialog, 32 + 8, 72 + 8, 0.3)      # "1024 768"
    s.click_in(dialog, 296 + 37, 168 + 12, 0.5)  # OK: no such mode
    message = s.window("^Kordevan$")
    s.xdotool("windowactivate", "--sync", message)
    s.xdotool("key", "Return")

    # The battle screen, over the whole screen, once the loading screen has
    # gone from over its board.
    s.window("^KORDEVAN", lambda window: s.geometry(window)[2:] == (s.width, s.height))
    # The 1024x768 picture stands centred; the board 8 design pixels in.
    left = (s.width - s.on_screen(DESIGN[0])) // 2
    top = (s.height - s.on_screen(DESIGN[1])) // 2
    s.board_left = left + s.on_screen(8)
    s.board_top = s.until("board", lambda: forest_top(s, s.shot(), s.board_left + s.on_screen(70), top))
    time.sleep(0.5)

    time.sleep(1)

    # Gra, and once its menu is open, Nowa: a new game.
    base = s.shot()
    nowa = (left + s.on_screen(50), top + s.on_screen(29))
    s.click(left + s.on_screen(20), top + s.on_screen(8), 0)
    until_differs(s, base, around(*nowa, 4), "menu Gra")
    s.click(*nowa, 0)
    until_same(s, base, around(*nowa, 4), "menu closed")
    time.sleep(0.5)

    # The end-turn button above the board, then a click on the banner it shows.
    base = s.shot()
    middle = around(s.width // 2, s.height // 2, 4)
    s.click(s.board_left + s.on_screen(8), s.board_top - s.on_screen(41) + s.on_screen(16), 0)
    until_differs(s, base, middle, "turn banner")
    s.click(s.width // 2, s.height // 2, 0)
    until_same(s, base, middle, "banner closed")
    time.sleep(0.5)

    def press(cell):
        s.click(s.board_left + s.on_screen(cell[0] + 30), s.board_top + s.on_screen(cell[1] + 30), 0)

    before = s.shot()
    press(MONGOL)
    selected = until_differs(s, before, cell_middle(s, *MARKER), "move marker of the Mongol infantry")
    if differs(s, before, selected, cell_middle(s, *ELSEWHERE)):
        raise Failure("a cell out of the infantry's reach changed")
    press(MARKER)
    until_differs(s, selected, cell_middle(s, *MONGOL), "move of the Mongol infantry")


def main():
    run_dir, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed")
            return SKIP
    with tempfile.TemporaryDirectory() as work:
        try:
            s = Screen(run_dir, width, height, work)
        except Failure as e:
            print(f"{width}x{height}: {e}")
            return 1
        try:
            play(s)
        except Failure as e:
            # What the screen showed, beside the test's output.
            picture = os.path.abspath(f"larger_screen_{width}x{height}_failure.png")
            subprocess.run(["import", "-silent", "-window", "root", picture], env=s.env)
            print(f"{width}x{height}: {e} (the screen: {picture})")
            return 1
        finally:
            s.stop()
    desktop = os.environ.get("QT_SCALE_FACTOR")
    print(f"{width}x{height}{' at a desktop scale of ' + desktop if desktop else ''}: "
          f"{s.scale} times the layout on the screen, every click landed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
