#!/usr/bin/env python3
"""Plays a whole game through kordevan-drive: one side stands, the other
marches on it and attacks until the standing side has no unit left.

    tools/play_to_victory.py [--winner order|union] DRIVER RUN_DIR SCRIPT_OUT CLICKS_OUT

Writes the driver script of the game (its actions only) and the same game as
a list of steps for a replay on a real screen (tools/screenshots.sh): "turn"
(the end-turn button, then the banner), "cell LEFT TOP" (a click on the board
cell at that position), "tick" (a second of the turn clock), "victory".

The plan looks at the game through `dump` after each step, so it follows the
game's own rules; each unit of the winning side attacks a neighbour if it
can, otherwise it steps towards the nearest enemy (one cell) and then attacks
if it now can. The Order wins by default."""
import json, subprocess, sys

args = sys.argv[1:]
winner = 'order'
if args[:1] == ['--winner']:
    winner, args = args[1], args[2:]
if winner not in ('order', 'union') or len(args) != 4:
    raise SystemExit(__doc__)
drive, run, out_script, out_clicks = args
p = subprocess.Popen([drive, '--dir', run], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
script, clicks = [], []

def send(cmd, record=True):
    if record:
        script.append(cmd)
    p.stdin.write(cmd + '\n'); p.stdin.flush()

def dump():
    send('dump', record=False)
    while True:
        line = p.stdout.readline()
        if not line:
            raise SystemExit('driver ended')
        if line.startswith('state '):
            return json.loads(line[6:])

UNION = [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]
ORDER = [15, 16, 17, 18, 19, 20, 21]
# Strength slot of each unit.
SLOT = {14: 0, 20: 1, 3: 2, 4: 3, 8: 4, 9: 5, 5: 6, 10: 7, 7: 8, 11: 9, 6: 10, 12: 11, 13: 12,
        16: 13, 15: 14, 17: 15, 18: 16, 19: 17, 21: 18}
UNION_MARKERS = [47, 48, 49, 50, 51, 22]
ORDER_MARKERS = [52, 53, 54, 55, 56, 57]
NEAR = {35: (30, -45), 36: (60, 0), 37: (30, 45), 38: (-30, -45), 39: (-60, 0), 40: (-30, 45)}

def dist(a, b):
    dc, dr = abs(a[0] - b[0]) // 30, abs(a[1] - b[1]) // 45
    return dr + max(0, (dc - dr) // 2)

def cell_click(name, pos):
    send(f'click {name}')
    clicks.append(f'cell {pos[0]} {pos[1]}')

def end_turn():
    send('click BitBtn1'); send('click Image1')
    clicks.append('turn')

for cmd in ['click Image4', 'select RadioButton1', 'click BitBtn1', 'advance 1000', 'menu &Nowa']:
    send(cmd)
attackers, defenders, markers = (ORDER, UNION, ORDER_MARKERS) if winner == 'order' else (UNION, ORDER, UNION_MARKERS)
end_turn()  # the Union's turn
if winner == 'order':
    end_turn()  # the Union stands
for turn in range(80):  # a game takes some sixteen to thirty turns
    for u in attackers:
        state = dump()
        s, strength = state['sprites'], state['battle']['strength']
        me = s[f'Image{u}']
        if not me[2]:
            continue
        # A unit at 0 men or below only waits for the clock's next tick to be
        # taken off: the plan looks past it, as the game under a running clock
        # may already have removed it.
        enemies = {v: s[f'Image{v}'] for v in defenders if s[f'Image{v}'][2] and strength[SLOT[v]] > 0}
        if not enemies:
            break
        def adjacent():
            return [v for v, q in enemies.items() if (q[0] - me[0], q[1] - me[1]) in NEAR.values()]
        if not adjacent():
            cell_click(f'Image{u}', me)
            s = dump()['sprites']
            occupied = {tuple(q[:2]) for k, q in s.items() if q[2] and 3 <= int(k[5:]) <= 21}
            options = [(min(dist(s[f'Image{m}'], q) for q in enemies.values()), m) for m in NEAR
                       if s[f'Image{m}'][2] and tuple(s[f'Image{m}'][:2]) not in occupied]
            if options:
                m = min(options)[1]
                cell_click(f'Image{m}', s[f'Image{m}'])
                me = dump()['sprites'][f'Image{u}']
        targets = adjacent()
        if targets:
            send(f'press Image{u}'); send('release')
            clicks.append(f'cell {me[0]} {me[1]}')
            s = dump()['sprites']
            alive = {tuple(enemies[v][:2]) for v in targets}
            marks = [m for m in markers if s[f'Image{m}'][2] and tuple(s[f'Image{m}'][:2]) in alive]
            if marks:
                m = marks[0]
                cell_click(f'Image{m}', s[f'Image{m}'])
    send('advance 1000')
    clicks.append('tick')
    st = dump()
    if st['screens'][-1] == 'TForm9':
        send('dump TForm9')
        clicks.append('victory')
        break
    end_turn()  # the standing side's turn
    end_turn()
else:
    raise SystemExit('no victory')
open(out_script, 'w').write('\n'.join(script) + '\n')
open(out_clicks, 'w').write('\n'.join(clicks) + '\n')
p.kill()
print(len(script), 'commands', len(clicks), 'clicks, turns', turn + 1)
