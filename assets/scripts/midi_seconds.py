#!/usr/bin/env python3
"""Prints the playing time of a standard MIDI file in seconds (to the last
event of any track, following tempo changes). Fails on a malformed file."""
import struct
import sys


def read_var(data, i):
    value = 0
    while True:
        b = data[i]
        i += 1
        value = (value << 7) | (b & 0x7F)
        if not b & 0x80:
            return value, i


def seconds(path):
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        raise ValueError("not a MIDI file")
    hlen, _fmt, ntracks, division = struct.unpack(">IHHH", data[4:14])
    if division & 0x8000:
        raise ValueError("SMPTE time division not supported")
    pos = 8 + hlen
    tempos = []  # (tick, microseconds per quarter)
    last_tick = 0
    for _ in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError("bad track chunk")
        (length,) = struct.unpack(">I", data[pos + 4:pos + 8])
        i, end = pos + 8, pos + 8 + length
        tick, status = 0, 0
        while i < end:
            delta, i = read_var(data, i)
            tick += delta
            b = data[i]
            if b & 0x80:
                status = b
                i += 1
            if status == 0xFF:
                kind = data[i]
                n, i = read_var(data, i + 1)
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(data[i:i + 3], "big")))
                i += n
            elif status in (0xF0, 0xF7):
                n, i = read_var(data, i)
                i += n
            else:
                i += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        last_tick = max(last_tick, tick)
        pos = end
    tempos.sort()
    total, prev_tick, tempo = 0.0, 0, 500000
    for t, us in tempos:
        if t >= last_tick:
            break
        total += (t - prev_tick) * tempo / division / 1e6
        prev_tick, tempo = t, us
    total += (last_tick - prev_tick) * tempo / division / 1e6
    return total


if __name__ == "__main__":
    print(f"{seconds(sys.argv[1]):.2f}")
