#!/usr/bin/env python3
"""Figures of the built-in songs, to look at what cannot be listened to.

usage: scripts/song_figures.py YMTOOL [NAME.YM ...]

Renders each song with 'ymtool render' once through and 2.5 seconds past its loop point, and
prints: length and loop point, peak and clipped samples, the loudness (AC RMS, dBFS) of every
1-second window (minimum, median, maximum), the longest stretch where the output stands still,
and the loop seam: the loudness of the last second before the jump back, of the first second
after it, and of the first second after the loop point in the first pass.
"""
import array
import math
import os
import subprocess
import sys
import tempfile

SONGS = ["INTRO.YM", "VILLAGE.YM", "INGAME1.YM", "APOLLO.YM", "HIPPIES.YM", "BATTECH.YM",
         "1STOUCH.YM", "CHAOS.YM", "DEATH.YM", "JUMP.YM", "TRAFOFD.YM", "RESUR.YM", "TATOO.YM"]
RATE = 44100


def db(x):
    return 20 * math.log10(x / 32768) if x > 0 else -99.0


def figures(ymtool, name, wav):
    info = subprocess.run([ymtool, "info", "builtin:" + name], check=True, capture_output=True,
                          text=True).stdout
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    frames = int(fields["frames"].split()[0])
    loop = int(fields["loop frame"].split()[0])
    kind = fields["kind"].split("(")[1].rstrip(")")
    song_s, loop_s = frames / 50, loop / 50
    subprocess.run([ymtool, "render", "builtin:" + name, wav, "--seconds", str(song_s + 2.5)],
                   check=True, capture_output=True)
    data = open(wav, "rb").read()
    samples = array.array("h")
    samples.frombytes(data[44:])
    mono = [(a + b) / 2 for a, b in zip(samples[0::2], samples[1::2])]
    peak = max(abs(v) for v in samples)
    clipped = sum(1 for v in samples if v in (32767, -32768))

    def rms(a, b):
        seg = mono[a:b]
        mean = sum(seg) / len(seg)
        return db(math.sqrt(sum((v - mean) ** 2 for v in seg) / len(seg)))

    end = int(song_s * RATE)
    windows = sorted(rms(i * RATE, (i + 1) * RATE) for i in range(end // RATE))
    still = longest = 0
    block = RATE // 100
    for i in range(0, end - block, block):
        seg = mono[i:i + block]
        still = still + 1 if max(seg) - min(seg) < 64 else 0
        longest = max(longest, still)
    lp = int(loop_s * RATE)
    return ("%-10s %s %6.1f s  loop %5.2f s  peak %5d  clipped %d  RMS min/med/max %5.1f %5.1f %5.1f"
            "  still %.2f s  seam %5.1f -> %5.1f (loop start %5.1f)" % (
                name, kind, song_s, loop_s, peak, clipped, windows[0], windows[len(windows) // 2],
                windows[-1], longest / 100, rms(end - RATE, end), rms(end, end + RATE),
                rms(lp, lp + RATE)))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ymtool, names = sys.argv[1], sys.argv[2:] or SONGS
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            print(figures(ymtool, name, os.path.join(tmp, "song.wav")), flush=True)


if __name__ == "__main__":
    main()
