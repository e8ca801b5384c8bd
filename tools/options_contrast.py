#!/usr/bin/env python3
"""Contrast of every caption of the options dialog against what lies under it.

    tools/options_contrast.py SHOT [--backdrop PICTURE]

SHOT is a screenshot of the real dialog cropped to its 657x324 client area
(as tools/screenshots.sh takes docs/options.png). PICTURE is the dialog's
backdrop as built (build/default/screen_pictures/options.bmp); the dialog
paints its green first and the picture over it, so the picture's key colour
(its bottom-left pixel) stands for that green. Without --backdrop the dialog
is taken to be plain green.

For a caption drawn straight on the dialog, its letters are the pixels of the
screenshot that differ from the backdrop inside the caption's search box; the
background is the backdrop under the box those letters span (one pixel wider
all round). For a caption on a fill of its own (a track label, a button face)
the background is the most frequent colour of each row of the box, from the
screenshot. Both the worst pixel and the mean are given: the worst is
WCAG 2 contrast against the background pixel closest in luminance to the text,
the mean is contrast against the mean relative luminance of the background.
The dialog passes when every caption's worst figure is at least 4.5.

Reads pictures through ImageMagick's convert; needs nothing else.
"""

import argparse
import subprocess
import sys
from collections import Counter

GREEN = (0, 128, 64)  # the dialog's own background
BLACK, RED, BLUE = (0, 0, 0), (255, 0, 0), (0, 0, 255)
WHITE, YELLOW, AQUA = (255, 255, 255), (255, 255, 0), (0, 255, 255)

# name, text colour, search box (x0, y0, x1, y1), what lies under it.
# "dialog": the backdrop; "fill": the caption's own fill, from the screenshot.
# Radio buttons are searched right of their round indicator; a fill is
# searched where the caption starts, so no other fill shares its rows.
CAPTIONS = [
    ("Label6 Dlugosc tury:", BLACK, (16, 16, 140, 34), "dialog"),
    ("RadioButton1 Krótka", BLACK, (40, 48, 140, 65), "dialog"),
    ("RadioButton2 Dluga", BLACK, (40, 64, 140, 81), "dialog"),
    ("RadioButton3 Bardzo dluga", BLACK, (40, 80, 140, 97), "dialog"),
    ("RadioButton4 Nieograniczona", BLACK, (40, 96, 140, 113), "dialog"),
    ("Label8 Połączone wojska…", WHITE, (16, 152, 392, 175), "dialog"),
    ("Label9 pod dowodzeniem:", RED, (16, 176, 166, 199), "dialog"),
    ("Label10 Wojska krzyżackie", BLUE, (16, 224, 166, 247), "dialog"),
    ("Label11 pod dowodzeniem:", BLUE, (16, 256, 166, 279), "dialog"),
    ("GroupBox1 Plik midi…", AQUA, (402, 4, 640, 24), "dialog"),
    ("Label1 Dumka na dwa serca", YELLOW, (416, 32, 446, 47), "fill"),
    ("Label2 Titanic", YELLOW, (416, 56, 446, 71), "fill"),
    ("Label3 Velmar- Etiuda…", YELLOW, (416, 80, 446, 95), "fill"),
    ("Label4 Dilast", YELLOW, (416, 104, 446, 119), "fill"),
    ("BitBtn1 Przeglądaj", BLACK, (555, 203, 632, 222), "fill"),
    ("BitBtn2 OK", BLACK, (579, 291, 648, 310), "fill"),
]
WIDTH, HEIGHT = 657, 324
INK_TOLERANCE = 24  # sum of channel differences still taken as the backdrop


def read_picture(path):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each followed by white space
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: unexpected picture format")
    w, h = int(fields[1]), int(fields[2])
    px = data[pos:pos + w * h * 3]
    rows = [[tuple(px[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]
    return w, h, rows


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(l1, l2):
    hi, lo = max(l1, l2), min(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def differs(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) > INK_TOLERANCE


def backdrop_rows(path):
    if path is None:
        return [[GREEN] * WIDTH for _ in range(HEIGHT)]
    w, h, rows = read_picture(path)
    if (w, h) != (WIDTH, HEIGHT):
        sys.exit(f"{path} is {w}x{h}, not {WIDTH}x{HEIGHT}")
    key = rows[h - 1][0]
    return [[GREEN if p == key else p for p in row] for row in rows]


def measure(shot, back, box, under):
    x0, y0, x1, y1 = box
    if under == "fill":
        background = [Counter(shot[y][x0:x1]).most_common(1)[0][0] for y in range(y0, y1)]
        ink = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if differs(shot[y][x], background[y - y0])]
        return background, ink
    ink = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if differs(shot[y][x], back[y][x])]
    if not ink:
        return [], []
    ix0 = max(min(x for x, _ in ink) - 1, 0)
    ix1 = min(max(x for x, _ in ink) + 2, WIDTH)
    iy0 = max(min(y for _, y in ink) - 1, 0)
    iy1 = min(max(y for _, y in ink) + 2, HEIGHT)
    return [back[y][x] for y in range(iy0, iy1) for x in range(ix0, ix1)], ink


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shot")
    parser.add_argument("--backdrop")
    args = parser.parse_args()

    w, h, shot = read_picture(args.shot)
    if (w, h) != (WIDTH, HEIGHT):
        sys.exit(f"{args.shot} is {w}x{h}, not the dialog's {WIDTH}x{HEIGHT}")
    back = backdrop_rows(args.backdrop)
    same = sum(not differs(shot[y][x], back[y][x]) for y in range(HEIGHT) for x in range(WIDTH))
    print(f"backdrop matches the screenshot on {100 * same / (WIDTH * HEIGHT):.1f}% of the dialog")

    print(f"{'caption':30} {'text':8} {'under':6} {'worst':>6} {'mean':>6} {'ink':>5} {'exact':>5}")
    failures = 0
    for name, colour, box, under in CAPTIONS:
        background, ink = measure(shot, back, box, under)
        if not ink:
            print(f"{name:30} no letters found in {box}")
            failures += 1
            continue
        text = luminance(colour)
        lums = [luminance(p) for p in background]
        worst = min(ratio(text, l) for l in lums)
        mean = ratio(text, sum(lums) / len(lums))
        # pixels drawn in exactly the caption's colour: the caption is there, in that colour
        exact = sum(shot[y][x] == colour for x, y in ink)
        hexcolour = "#%02x%02x%02x" % colour
        print(f"{name:30} {hexcolour:8} {under:6} {worst:6.2f} {mean:6.2f} {len(ink):5} {exact:5}")
        if worst < 4.5:
            failures += 1
    print("every caption reaches 4.5:1" if failures == 0 else f"{failures} caption(s) below 4.5:1")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
