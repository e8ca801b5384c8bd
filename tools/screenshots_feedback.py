#!/usr/bin/env python3
"""Takes the screenshots of the feedback layer from the real game under Xvfb:

    docs/feedback-hint.png      the hint over the board before the first new game
    docs/feedback-halo.png      the strength figures with their halo after a new
                                game (tools/label_contrast.py measures it)
    docs/feedback-results.png   an attack's loss rising over the struck unit, the
                                log in the bottom panel, the badge and a faded unit
    docs/feedback-badge.png     the badge in the last seconds of a short turn
    docs/feedback-800x600.png   the same moment in the 800x600 layout
    docs/feedback-1280x1024.png the same moment drawn 1.25 times larger

Short turns ("Krótka", 30 s) are chosen in the options, a new game is started
and the Mongol infantry crosses the field to strike the Order's cavalry, as in
tools/screenshots.sh.
    tools/screenshots_feedback.py [BUILD_DIR]      (default build/default)
Needs Xvfb, xdotool and ImageMagick."""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenshots_scaled import Session  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(TOP, "docs")


def play(display, width, height, work, small=False, changes=True, shots=None):
    s = Session(display, width, height, work)
    if small:
        s.left, s.top = 0, 0
    try:
        s.click_in("KORDEVAN", 452, 407, 2.5)                       # START
        s.click_in("Rozdzielczosc", 40, 120 if small else 80, 0.3)  # 800x600 or 1024x768
        s.click_in("Rozdzielczosc", 333, 180, 1.5)                  # OK
        if not changes:
            s.xdotool("key", "Return")                              # the message: no such mode
        time.sleep(2.5)
        s.shot(os.path.join(work, "battle.png"))
        board_left = s.left + s.on_screen(8)
        board_top = s.board_top(os.path.join(work, "battle.png"))
        client_top = board_top - s.on_screen(41)
        if shots and "hint" in shots:
            s.shot(shots["hint"])

        def cell(left, top, wait=0.6):
            s.click(board_left + s.on_screen(left + 30), board_top + s.on_screen(top + 30), wait)

        def turn():
            s.click(s.left + s.on_screen(16), client_top + s.on_screen(16), 1)
            s.click(width // 2, height // 2, 1)

        s.click(s.left + s.on_screen(60), s.top + s.on_screen(8), 0.5)   # Opcje
        s.click(s.left + s.on_screen(75), s.top + s.on_screen(29), 1.5)  # Gra
        s.click_in("Opcje", 60, 56, 0.3)                                 # Krótka
        s.click_in("Opcje", 613, 300, 1)                                 # OK
        s.click(s.left + s.on_screen(20), s.top + s.on_screen(8), 0.5)   # Gra
        s.click(s.left + s.on_screen(50), s.top + s.on_screen(29), 1.5)  # Nowa
        if "new" in shots:
            s.shot(shots["new"])
        turn()
        cell(240, 270); cell(330, 225); turn()
        cell(690, 225); cell(630, 225); turn()
        cell(330, 225); cell(420, 270); turn()
        cell(630, 225); cell(570, 225); turn()
        started = time.monotonic()
        cell(420, 270); cell(510, 225)
        # Image14 next to Image20: its press lays the marker, whose click strikes.
        cell(510, 225, 0.2); cell(570, 225, 0.35)
        s.shot(shots["results"])
        if "badge" in shots:
            # The turn began at the banner's click, 30 s in all: 3 s are left.
            time.sleep(max(0.0, 27 - (time.monotonic() - started)))
            s.shot(shots["badge"])
    finally:
        s.stop()


def main():
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        play(":91", 1024, 768, work, shots={"hint": os.path.join(DOCS, "feedback-hint.png"),
                                            "new": os.path.join(DOCS, "feedback-halo.png"),
                                            "results": os.path.join(DOCS, "feedback-results.png"),
                                            "badge": os.path.join(DOCS, "feedback-badge.png")})
        play(":91", 800, 600, work, small=True, shots={"results": os.path.join(DOCS, "feedback-800x600.png")})
        play(":91", 1280, 1024, work, changes=False,
             shots={"results": os.path.join(DOCS, "feedback-1280x1024.png")})
    print("screenshots in", DOCS)


if __name__ == "__main__":
    main()
