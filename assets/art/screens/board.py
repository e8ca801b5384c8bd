#!/usr/bin/env python3
"""Writes the board artwork (1000x550 SVG): forest over the left third, open
field to the right, no grid. Kept quiet in tone and contrast so the 60x60
units and markers stand out on it. A fixed seed makes every build the same."""
import random
import sys

W, H = 1000, 550
rng = random.Random(1410)


def r(a, b):
    return a + (b - a) * rng.random()


out = []
out.append(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">')
out.append('''<defs>
  <linearGradient id="field" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#8fa255"/><stop offset="0.5" stop-color="#a3ad62"/>
    <stop offset="1" stop-color="#98a65a"/>
  </linearGradient>
  <filter id="grain" x="0" y="0" width="1" height="1">
    <feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="3" seed="7" result="n"/>
    <feColorMatrix in="n" type="matrix"
      values="0 0 0 0 0.25  0 0 0 0 0.3  0 0 0 0 0.1  0 0 0 -1.6 1.0"/>
  </filter>
  <filter id="fine" x="0" y="0" width="1" height="1">
    <feTurbulence type="fractalNoise" baseFrequency="0.35" numOctaves="2" seed="3" result="n"/>
    <feColorMatrix in="n" type="matrix"
      values="0 0 0 0 0.95  0 0 0 0 0.92  0 0 0 0 0.6  0 0 0 -2.2 1.25"/>
  </filter>
  <radialGradient id="crown" cx="0.38" cy="0.32" r="0.7">
    <stop offset="0" stop-color="#4f7a32"/><stop offset="0.6" stop-color="#3e6629"/>
    <stop offset="1" stop-color="#325722"/>
  </radialGradient>
  <radialGradient id="crown2" cx="0.38" cy="0.32" r="0.7">
    <stop offset="0" stop-color="#587f36"/><stop offset="0.6" stop-color="#476c2d"/>
    <stop offset="1" stop-color="#385d26"/>
  </radialGradient>
  <radialGradient id="bush" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#7e9a46"/><stop offset="1" stop-color="#4f6e2c"/>
  </radialGradient>
</defs>''')

# Open field with a soft grain and a few broad patches of lighter and darker grass.
out.append(f'<rect width="{W}" height="{H}" fill="url(#field)"/>')
for _ in range(26):
    cx, cy = r(330, 1000), r(0, 550)
    col = rng.choice(["#b5b470", "#8a9c4e", "#a9b066", "#93a352"])
    out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{r(40, 120):.1f}" ry="{r(25, 70):.1f}" '
               f'fill="{col}" opacity="{r(0.25, 0.5):.2f}"/>')
out.append(f'<rect width="{W}" height="{H}" filter="url(#grain)" opacity="0.55"/>')
out.append(f'<rect width="{W}" height="{H}" filter="url(#fine)" opacity="0.35"/>')

# A worn cart track across the field, pale and faint.
out.append('<path d="M470,-5 C455,90 520,160 500,250 C480,340 540,420 520,555" fill="none" '
           'stroke="#c2b27a" stroke-width="14" stroke-linecap="round" opacity="0.45"/>')
out.append('<path d="M470,-5 C455,90 520,160 500,250 C480,340 540,420 520,555" fill="none" '
           'stroke="#d4c48a" stroke-width="5" stroke-dasharray="30 12" opacity="0.35"/>')

# A few bushes and tufts scattered thinly over the field.
for _ in range(40):
    x, y = r(360, 995), r(5, 545)
    s = r(3, 7)
    out.append(f'<ellipse cx="{x:.1f}" cy="{y + s * 0.6:.1f}" rx="{s * 1.3:.1f}" ry="{s * 0.5:.1f}" '
               f'fill="#5a6a30" opacity="0.35"/>')
    out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{s:.1f}" fill="url(#bush)" opacity="0.8"/>')
for _ in range(160):
    x, y = r(340, 995), r(0, 550)
    out.append(f'<path d="M{x:.1f},{y:.1f} l-1.5,-4 M{x:.1f},{y:.1f} l0.5,-5 M{x:.1f},{y:.1f} l2,-3.5" '
               f'stroke="#6e7f3a" stroke-width="0.8" opacity="0.6"/>')


def edge(y):
    """The forest's ragged eastern edge at height y."""
    import math
    return 330 + 14 * math.sin(y / 37.0) + 9 * math.sin(y / 13.0 + 1.3)


# Forest floor, then the crowns row by row so nearer trees overlap farther ones.
floor = " ".join(f"L{edge(y) + 12:.1f},{y}" for y in range(0, H + 11, 10))
out.append(f'<path d="M0,0 {floor} L0,{H} Z" fill="#2f4a22"/>')
out.append(f'<path d="M0,0 {floor} L0,{H} Z" filter="url(#grain)" opacity="0.4"/>')
trees = []
y = -10
while y < H + 20:
    x = -10 + r(0, 12)
    while x < edge(y) + 4:
        trees.append((x + r(-5, 5), y + r(-5, 5), r(15, 23)))
        x += r(20, 28)
    y += r(16, 21)
for x, y, s in trees:
    out.append(f'<ellipse cx="{x + s * 0.35:.1f}" cy="{y + s * 0.55:.1f}" rx="{s:.1f}" ry="{s * 0.75:.1f}" '
               f'fill="#1c3014" opacity="0.35"/>')
for x, y, s in trees:
    grad = "crown" if rng.random() < 0.6 else "crown2"
    # a crown is a few overlapping lobes
    for _ in range(3):
        ox, oy, os_ = r(-s * 0.35, s * 0.35), r(-s * 0.3, s * 0.3), s * r(0.6, 0.8)
        out.append(f'<circle cx="{x + ox:.1f}" cy="{y + oy:.1f}" r="{os_:.1f}" fill="url(#{grad})"/>')
# Sunlit tops on the trees along the edge.
for x, y, s in trees:
    if x > edge(y) - 40:
        out.append(f'<circle cx="{x - s * 0.2:.1f}" cy="{y - s * 0.25:.1f}" r="{s * 0.45:.1f}" '
                   f'fill="#7a9c48" opacity="0.3"/>')
# A little grain over the canopy so it reads as painted foliage, not discs.
canopy = " ".join(f"L{edge(y) + 30:.1f},{y}" for y in range(0, H + 11, 10))
out.append(f'<path d="M0,0 {canopy} L0,{H} Z" filter="url(#fine)" opacity="0.18"/>')
out.append('</svg>')

with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("\n".join(out) + "\n")
