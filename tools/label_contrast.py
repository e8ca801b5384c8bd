#!/usr/bin/env python3
"""Contrast of the red strength figures on the battle board, on the forest
and on the field.

    tools/label_contrast.py SHOT [--board PICTURE]

SHOT is a screenshot of the battle screen in the 1024x768 layout right after
a new game (every unit on its start cell, every figure "10"), as
tools/screenshots.sh takes docs/battle.png. PICTURE is the board picture as
built (build/default/screen_pictures/board.jpg, 1000x550, drawn at board x -8).

Two figures for each label, both WCAG 2 ratios against the figure's red:
- "board": against the board picture's pixels under the span of the figure's
  letters (one pixel wider all round): what the red stands on, with nothing
  between. The worst pixel and the mean (against the mean luminance).
- "ring": against what the screenshot shows right beside the letters: the
  pixels whose nearest letter pixel is one step away (--ring 2: two steps).
  Without a halo that is the letters' smoothed edge over the board; with one,
  the halo.
Labels left of board x 340 stand on the forest, the others on the field; the
summary gives the worst and the mean of each group.

Reads pictures through ImageMagick's convert; needs nothing else.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from options_contrast import luminance, ratio, read_picture  # noqa: E402

RED = (255, 0, 0)
FOREST_EDGE = 340  # board x: the forest lies left of it
BOARD_LEFT = 8     # the board window's left in the client area
# Each unit's start cell and its label's offset (Union lower right, Order lower left).
UNION = [(0, 0), (30, 45), (180, 0), (210, 45), (120, 180), (180, 180), (30, 315), (90, 405), (240, 270),
         (240, 360), (270, 405), (240, 450)]
ORDER = [(750, 45), (780, 0), (750, 135), (720, 180), (720, 360), (690, 225), (690, 405)]
LABELS = [(l + 40, t + 35) for l, t in UNION] + [(l + 5, t + 35) for l, t in ORDER]
BOX = (-2, -2, 26, 20)  # where the letters are looked for, around the label's corner


def find_board(shot, board):
    """The screenshot's row of board y 0: the menu bar's height depends on the font."""
    w, h, rows = shot
    _, _, pic = board
    best = None
    for top in range(20, 90):
        diff = sum(sum(abs(a - b) for a, b in zip(rows[top + y][BOARD_LEFT + x], pic[y][x + 8]))
                   for y in range(400, 420, 4) for x in range(360, 600, 8))
        if best is None or diff < best[0]:
            best = (diff, top)
    return best[1]


def letter(rgb):
    """A pixel of the figure: pure red, or red with at most a trace of its edge."""
    r, g, b = rgb
    return r >= 200 and g <= 70 and b <= 70


def measure(shot, board, top, at, steps):
    _, _, rows = shot
    _, _, pic = board
    lx, ly = at
    x0, y0, x1, y1 = lx + BOX[0], ly + BOX[1], lx + BOX[2], ly + BOX[3]
    ink = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if letter(rows[top + y][BOARD_LEFT + x])}
    if not ink:
        return None
    ix0, ix1 = min(x for x, _ in ink) - 1, max(x for x, _ in ink) + 1
    iy0, iy1 = min(y for _, y in ink) - 1, max(y for _, y in ink) + 1
    under = [luminance(pic[y][x + 8]) for y in range(iy0, iy1 + 1) for x in range(ix0, ix1 + 1)]

    def distance(x, y):
        best = 99
        for dy in range(-3, 4):
            for dx in range(-3, 4):
                if (x + dx, y + dy) in ink:
                    best = min(best, max(abs(dx), abs(dy)))
        return best
    ring = [luminance(rows[top + y][BOARD_LEFT + x]) for y in range(iy0 - 2, iy1 + 3)
            for x in range(ix0 - 2, ix1 + 3) if distance(x, y) == steps]
    red = luminance(RED)
    exact = sum(rows[top + y][BOARD_LEFT + x] == RED for x, y in ink)
    return (min(ratio(red, l) for l in under), ratio(red, sum(under) / len(under)),
            min(ratio(red, l) for l in ring), ratio(red, sum(ring) / len(ring)), exact)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shot")
    parser.add_argument("--board", default="build/default/screen_pictures/board.jpg")
    parser.add_argument("--ring", type=int, default=1, choices=(1, 2))
    args = parser.parse_args()
    shot, board = read_picture(args.shot), read_picture(args.board)
    if shot[:2] != (1024, 768) or board[:2] != (1000, 550):
        sys.exit("needs a 1024x768 screenshot and the 1000x550 board picture")
    top = find_board(shot, board)
    print(f"board at screenshot row {top}")
    print(f"{'label at':12} {'ground':6} {'board worst':>11} {'mean':>6} {'ring worst':>10} {'mean':>6} {'red px':>6}")
    groups = {"forest": [], "field": []}
    for at in LABELS:
        m = measure(shot, board, top, at, args.ring)
        ground = "forest" if at[0] < FOREST_EDGE else "field"
        if m is None:
            print(f"{str(at):12} {ground:6} no pure red found")
            continue
        groups[ground].append(m)
        print(f"{str(at):12} {ground:6} {m[0]:11.2f} {m[1]:6.2f} {m[2]:10.2f} {m[3]:6.2f} {m[4]:6}")
    for ground, ms in groups.items():
        if not ms:
            continue
        print(f"{ground}: board worst {min(m[0] for m in ms):.2f}, mean {sum(m[1] for m in ms) / len(ms):.2f}; "
              f"ring worst {min(m[2] for m in ms):.2f}, mean {sum(m[3] for m in ms) / len(ms):.2f}")


if __name__ == "__main__":
    main()
