#!/usr/bin/env python3
"""Checks `ymtool render` sample for sample against ym_reference.py, on YM files made here.

The songs are crafted at run time, one short file per behaviour: constant levels per channel,
tones of several periods, noise, every envelope shape, the five file kinds (register dumps with
and without a loop frame, "YM5!" and "YM6!" interleaved and frame by frame, with additional data,
digidrums and strings), the effect slots, and volumes other than full. Each is rendered by ymtool
and compared with the model; noise, whose bits come from the game's own random source, is
compared exactly except for the bits themselves, which are then judged statistically.

Usage: ym_render_check.py YMTOOL WORKDIR [GROUP...]   (no group: every group)
"""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ym_reference as ym  # noqa: E402


# ----------------------------------------------------------------------------------------------
# Making song files


def regs14(tone=(0, 0, 0), noise=0, mixer=0x3F, vol=(0, 0, 0), env=0, shape=0xFF):
    r = [0] * 14
    for c in range(3):
        r[2 * c], r[2 * c + 1] = tone[c] & 0xFF, tone[c] >> 8
    r[6], r[7] = noise, mixer
    r[8], r[9], r[10] = vol
    r[11], r[12], r[13] = env & 0xFF, env >> 8, shape
    return r


def regs16(r14_15=(0, 0), **kw):
    return regs14(**kw) + list(r14_15)


def interleave(frames, size):
    return bytes(frames[f][r] for r in range(size) for f in range(len(frames)))


def ym_plain(tag, frames, loop=None):
    data = tag + interleave(frames, 14)
    if loop is not None:
        data += struct.pack("<I", loop)
    return data


def ym_full(tag, frames, interleaved=True, loop=0, extra=b"", drums=(), attributes=0,
            strings=("", "", ""), clock=2_000_000, rate=50):
    attributes |= 1 if interleaved else 0
    head = tag + b"LeOnArD!" + struct.pack(">IIHIHIH", len(frames), attributes, len(drums),
                                          clock, rate, loop, len(extra))
    body = extra
    for d in drums:
        body += struct.pack(">I", len(d)) + bytes(d)
    for s in strings:
        body += s.encode("latin-1") + b"\0"
    data = interleave(frames, 16) if interleaved else b"".join(bytes(f) for f in frames)
    return head + body + data + b"End!"


# ----------------------------------------------------------------------------------------------
# The songs


def levels_a():
    return ym_plain(b"YM3!", [regs14(vol=(15, 0, 0))] * 25)


def levels_each():
    frames = [regs14(vol=(15, 0, 0))] * 8 + [regs14(vol=(0, 9, 0))] * 8 + [regs14(vol=(0, 0, 4))] * 8
    return ym_plain(b"YM3!", frames)


def levels_ramp():
    return ym_plain(b"YM3!", [regs14(vol=(f % 16, (7 * f) % 16, 15 - f % 16)) for f in range(40)])


def tones():
    # Periods 0 and 1 both flip every tick; 284 and 4095 are ordinary and the lowest pitch.
    frames = [regs14(tone=(0, 1, 284), mixer=0x38, vol=(15, 12, 10))] * 20
    frames += [regs14(tone=(4095, 1000, 37), mixer=0x38, vol=(11, 15, 13))] * 20
    return ym_plain(b"YM3!", frames)


def tone_sweep():
    # A period that changes every frame, with the channel's count carried over.
    frames = [regs14(tone=(50 + 23 * f, 3000 - 70 * f, 7 + f), mixer=0x3A if f % 3 else 0x38,
                     vol=(14, 9, 12)) for f in range(40)]
    return ym_plain(b"YM2!", frames)


def noise_a():
    return ym_plain(b"YM3!", [regs14(noise=31, mixer=0x37, vol=(15, 0, 0))] * 50)


def noise_fast():
    # The fastest noise: periods 0 and 1 both draw a new bit every second tick.
    frames = [regs14(noise=f // 25, mixer=0x37, vol=(15, 0, 0)) for f in range(50)]
    return ym_plain(b"YM3!", frames)


def noise_mix():
    frames = [regs14(tone=(0, 50, 200), noise=f % 7, mixer=0x28, vol=(8, 15, 11)) for f in range(50)]
    return ym_plain(b"YM3!", frames)


def env_shapes():
    # Every shape, written once and then left running for two more frames (R13 = 0xFF).
    frames = []
    for shape in range(16):
        for k in range(3):
            frames.append(regs14(tone=(0, 0, 30), mixer=0x3B, vol=(0x10, 8, 0x1F), env=10,
                                 shape=shape if k == 0 else 0xFF))
    return ym_plain(b"YM2!", frames)


def env_periods():
    frames = [regs14(vol=(0x10, 0, 0), env=0, shape=13)] + [regs14(vol=(0x10, 0, 0), env=0)] * 2
    frames += [regs14(vol=(0x10, 0x10, 0), env=1, shape=8)] + [regs14(vol=(0x10, 0x10, 0), env=1)] * 2
    # A slow triangle that runs on across frames.
    frames += [regs14(vol=(0x10, 3, 0x10), env=300, shape=14)] + [regs14(vol=(0x10, 3, 0x10), env=300)] * 12
    # The same shape written in consecutive frames restarts it each time.
    frames += [regs14(vol=(0x10, 0, 0), env=97, shape=10)] * 5
    # An envelope period that changes while the envelope runs, and the longest period.
    frames += [regs14(vol=(0, 0x10, 0), env=40 + 9 * f) for f in range(6)]
    frames += [regs14(vol=(0, 0x10, 0), env=0xFFFF, shape=12)] + [regs14(vol=(0, 0x10, 0), env=0xFFFF)] * 4
    return ym_plain(b"YM3!", frames)


def loop_song(size):
    return [regs14(tone=(100 + 37 * f, 0, 0), mixer=0x3E, vol=(15 - f % 8, 0, f % 16)) for f in range(size)]


def ym3b_loop():
    return ym_plain(b"YM3b", loop_song(20), loop=7)


def ym3_loop():
    return ym_plain(b"YM3!", loop_song(9))


def ym3_straddle():
    # Played once, the last of 19 frames is cut by the end of the first buffer and finished in
    # the second.
    return ym_plain(b"YM3!", loop_song(19))


def full_frames(size, fx=None):
    frames = []
    for f in range(size):
        frames.append(regs16(tone=(40 + 11 * f, 500 - 7 * f, 2000), noise=0, mixer=0x38,
                             vol=(12, 0x10 if f < size // 2 else 9, 7), env=20 + f,
                             shape=(f // 4) % 16 if f % 4 == 0 else 0xFF))
    return frames


def ym5_interleaved():
    return ym_full(b"YM5!", full_frames(30), loop=3, extra=b"1234567",
                   strings=("A title", "An author", "  a comment \t"), clock=1_773_400)


def ym5_flat():
    return ym_full(b"YM5!", full_frames(30), interleaved=False, clock=1_000_000, rate=60)


def ym6_interleaved():
    return ym_full(b"YM6!", full_frames(30), loop=10, extra=b"xyz",
                   strings=("Song", "Somebody", "words"), clock=1_773_400)


def ym6_negative_loop():
    # A loop frame field of -1 loops to the start.
    return ym_full(b"YM6!", full_frames(12), loop=0xFFFFFFFF, strings=("", "b", ""))


def ym6_flat():
    frames = full_frames(30)
    for f in frames[5:]:
        f[10] = 0xE5  # channel C's volume byte with its top bits set: only the low five count
    return ym_full(b"YM6!", frames, interleaved=False, extra=b"ab", drums=[[1, 2, 3, 4]],
                   strings=("", "", ""), clock=1_773_400)


def ym6_straddle():
    return ym_full(b"YM6!", full_frames(19), strings=("t", "", "c"))


def ym6_exact_fill():
    # A SID of exactly 68 ticks (count 170, prescaler 4) started in frame 18: its 37th slice
    # ends at tick 92,516, the very tick that fills the first buffer.
    frames = []
    for f in range(30):
        r = regs16(tone=(0, 0, 0), mixer=0x3F, vol=(15, 0, 5), r14_15=(170, 0),
                   noise=(1 << 5) if f >= 18 else 0)
        if f >= 18:
            r[1] |= 0x10            # slot 1: SID on voice 1
        frames.append(r)
    return ym_full(b"YM6!", frames)


def ym6_sid():
    # SID on A from slot 1 (count 37, prescaler 4: a period of 14.8 ticks), SID on C from slot 2
    # (count 201, prescaler 10), both running on for several frames, then both stop.
    frames = []
    for f in range(30):
        on = f < 24
        r = regs16(tone=(0, 300, 0), mixer=0x3D, vol=(0x20 | 13, 6, 11), r14_15=(37, 201),
                   noise=(1 << 5) if on else 0)
        if on:
            r[1] |= 0x10            # slot 1: SID on voice 1
            r[3] |= 0x30            # slot 2: SID on voice 3; its prescaler from R8 >> 5 (1)
        frames.append(r)
    return ym_full(b"YM6!", frames)


def drum_samples():
    return [(i * 37) % 256 for i in range(900)]


def ym6_drum():
    # A digidrum on B started in frame 2, playing on while no slot names it, restarted in
    # frame 12 and silenced by the mixer in frame 20.
    frames = []
    for f in range(30):
        r = regs16(tone=(120, 0, 80), mixer=0x3C if f < 20 else 0x38, vol=(9, 1, 5),
                   r14_15=(25, 0), noise=3 << 5)
        if f in (2, 12):
            r[1] |= 0x60            # slot 1: digidrum on voice 2, drum number from R9
        frames.append(r)
    return ym_full(b"YM6!", frames, drums=[[0, 255, 128], drum_samples()])


def ym6_drum_signed():
    frames = []
    for f in range(20):
        r = regs16(mixer=0x3F, vol=(4, 0, 0), r14_15=(0, 13), noise=0)
        if f == 1:
            r[3] |= 0x70            # slot 2: digidrum on voice 3
            r[8] |= 2 << 5          # slot 2 prescaler index 2 (10)
        frames.append(r)
    return ym_full(b"YM6!", frames, drums=[drum_samples()], attributes=2)


def ym6_buzzer():
    # The sync-buzzer restarts the envelope of its shape at every timer event.
    frames = []
    for f in range(30):
        r = regs16(tone=(0, 0, 90), mixer=0x3B, vol=(5, 0, 0x10 | 10), env=3,
                   r14_15=(0, 0), shape=0xFF)
        r[3] |= 0xF0                # slot 2: sync-buzzer on voice 3
        r[8] |= 3 << 5              # prescaler index 3 (16)
        r[15] = 90 + f
        frames.append(r)
    frames[0][13] = 8
    return ym_full(b"YM6!", frames)


def ym6_sinus():
    frames = []
    for f in range(20):
        r = regs16(mixer=0x3F, vol=(12, 7, 0), r14_15=(50, 0), noise=2 << 5)
        if f < 10:
            r[1] |= 0x90            # slot 1: sinus-SID on voice 1
        frames.append(r)
    return ym_full(b"YM6!", frames)


def ym5_fx():
    # YM5: slot 1 is a SID (voice from R1), slot 2 a digidrum (voice from R3).
    frames = []
    for f in range(30):
        r = regs16(tone=(0, 60, 0), mixer=0x3F, vol=(11, 8, 3), r14_15=(61, 40),
                   noise=(2 << 5) if f < 15 else 0)
        if f < 15:
            r[1] |= 0x10 | (0x40 if f == 8 else 0)
        if f in (3, 17):
            r[3] |= 0x30
            r[8] |= 4 << 5          # slot 2 prescaler index 4 (50)
            r[10] = 0               # drum number 0
        frames.append(r)
    return ym_full(b"YM5!", frames, drums=[[(i * 91) % 256 for i in range(400)]], attributes=2)


# ----------------------------------------------------------------------------------------------
# The cases: (group, name, song, options); options: volume, seconds, no_loop, noise


CASES = [
    ("plain", "levels_a", levels_a, {}),
    ("plain", "levels_each", levels_each, {}),
    ("plain", "levels_ramp", levels_ramp, {}),
    ("plain", "tones", tones, {}),
    ("plain", "tone_sweep", tone_sweep, {}),
    ("volume", "levels_ramp_v128", levels_ramp, {"volume": 128}),
    ("volume", "levels_ramp_v1", levels_ramp, {"volume": 1}),
    ("volume", "levels_ramp_v0", levels_ramp, {"volume": 0}),
    ("volume", "tones_v200", tones, {"volume": 200}),
    ("noise", "noise_a", noise_a, {"noise": True}),
    ("noise", "noise_fast", noise_fast, {"noise": True}),
    ("noise", "noise_mix", noise_mix, {"noise": True}),
    ("envelope", "env_shapes", env_shapes, {}),
    ("envelope", "env_periods", env_periods, {}),
    ("loop", "ym3b_once", ym3b_loop, {}),
    ("loop", "ym3b_loop", ym3b_loop, {"seconds": 1.3}),
    ("loop", "ym3b_no_loop", ym3b_loop, {"seconds": 1.3, "no_loop": True}),
    ("loop", "ym3_loop", ym3_loop, {"seconds": 0.9, "volume": 99}),
    ("loop", "ym3_straddle", ym3_straddle, {}),
    ("full", "ym6_straddle", ym6_straddle, {}),
    ("full", "ym5_interleaved", ym5_interleaved, {"seconds": 1.1}),
    ("full", "ym5_flat", ym5_flat, {}),
    ("full", "ym6_interleaved", ym6_interleaved, {"seconds": 1.1}),
    ("full", "ym6_flat", ym6_flat, {"volume": 180}),
    ("full", "ym6_negative_loop", ym6_negative_loop, {"seconds": 0.7}),
    ("full", "ym4_unsupported", lambda: b"YM4!" + bytes(14 * 10), {}),
    ("effects", "ym6_sid", ym6_sid, {}),
    ("effects", "ym6_exact_fill", ym6_exact_fill, {}),
    ("effects", "ym6_drum", ym6_drum, {}),
    ("effects", "ym6_drum_signed", ym6_drum_signed, {}),
    ("effects", "ym6_buzzer", ym6_buzzer, {}),
    ("effects", "ym6_sinus", ym6_sinus, {}),
    ("effects", "ym5_fx", ym5_fx, {"seconds": 0.9}),
]


# ----------------------------------------------------------------------------------------------
# Running and comparing


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    riff, _, wave, fmt, fmt_size = struct.unpack("<4sI4s4sI", data[:20])
    audio, channels, rate, byte_rate, align, bits = struct.unpack("<HHIIHH", data[20:36])
    assert (riff, wave, fmt, fmt_size) == (b"RIFF", b"WAVE", b"fmt ", 16), "not a plain WAV file"
    assert (audio, channels, rate, byte_rate, align, bits) == (1, 2, 44100, 176400, 4, 16), \
        "not 16-bit stereo PCM at 44,100 Hz"
    tag, size = struct.unpack("<4sI", data[36:44])
    assert tag == b"data" and size == len(data) - 44, "bad data chunk"
    return list(struct.unpack("<%dh" % (size // 2), data[44:]))


def pairs(values):
    return [(values[i], values[i + 1]) for i in range(0, len(values), 2)]


def mean_and_variance(values):
    mean = sum(values) / len(values)
    return mean, sum((v - mean) ** 2 for v in values) / len(values)


def check_noise_statistics(got, model_with_random_bits):
    """The engine's noise bits come from its own random source, so beyond the exact check
    (some choice of bits must give every sample) its output is compared in distribution with
    the model fed by a seeded source: the mean and the spread of each side must agree. Drawing
    bits too often or too rarely changes the spread."""
    problems = []
    for side, label in ((0, "left"), (1, "right")):
        m1, v1 = mean_and_variance(got[side::2])
        m2, v2 = mean_and_variance(model_with_random_bits[side::2])
        if abs(m1 - m2) > 0.10 * max(m2, 1):
            problems.append("%s mean %.1f, the model's %.1f" % (label, m1, m2))
        if not 0.85 * v2 <= v1 <= 1.15 * v2:
            problems.append("%s variance %.0f, the model's %.0f" % (label, v1, v2))
    return problems


def run_case(ymtool, work, name, song, options):
    data = song()
    ym_path = os.path.join(work, name + ".ym")
    wav_path = os.path.join(work, name + ".wav")
    with open(ym_path, "wb") as f:
        f.write(data)
    args = [ymtool, "render", ym_path, wav_path]
    volume = options.get("volume", 255)
    if volume != 255:
        args += ["--volume", str(volume)]
    seconds = options.get("seconds")
    if seconds:
        args += ["--seconds", str(seconds)]
    if options.get("no_loop"):
        args.append("--no-loop")
    done = subprocess.run(args, capture_output=True, text=True)
    if ym.Song(data).kind == ym.KIND_UNSUPPORTED:
        # Such a song cannot be played: ymtool refuses it, or at most writes no samples.
        if done.returncode == 0 and read_wav(wav_path):
            return ["an unsupported kind was rendered"]
        return []
    if done.returncode != 0:
        return ["ymtool failed (%d): %s" % (done.returncode, done.stderr.strip())]
    got = read_wav(wav_path)

    loop = bool(seconds) and not options.get("no_loop")
    limit = 2 * round(seconds * 44100) if seconds else None
    expected_pairs = pairs(got) if options.get("noise") else None
    want, noise_misses = ym.render(data, volume, loop, limit, expected_pairs)

    problems = []
    if len(got) != len(want):
        problems.append("%d stereo samples, the model makes %d" % (len(got) // 2, len(want) // 2))
    if options.get("noise"):
        for index, engine, model in noise_misses[:5]:
            problems.append("sample %d: engine %s, no choice of noise bits gives it (model: %s)"
                            % (index, engine, model[:4]))
        if len(noise_misses) > 5:
            problems.append("... %d samples differ in all" % len(noise_misses))
        random_bits, _ = ym.render(data, volume, loop, limit)
        problems += check_noise_statistics(got, random_bits)
    else:
        diffs = [i for i in range(min(len(got), len(want)) // 2)
                 if got[2 * i:2 * i + 2] != want[2 * i:2 * i + 2]]
        for i in diffs[:5]:
            problems.append("sample %d (tick ~%d, frame ~%d): engine %s, model %s"
                            % (i, i * 250000 // 44100, i * 50 // 44100,
                               tuple(got[2 * i:2 * i + 2]), tuple(want[2 * i:2 * i + 2])))
        if len(diffs) > 5:
            problems.append("... %d samples differ in all, the first at %d" % (len(diffs), diffs[0]))
    return problems


def anchor_checks(work):
    """Values fixed by the chip rules themselves, not by the model: channel A alone at level 15
    gives 19,076 left and 973 right; at volume 0 everything is silent."""
    problems = []
    got = read_wav(os.path.join(work, "levels_a.wav")) if os.path.exists(
        os.path.join(work, "levels_a.wav")) else None
    if got is not None and set(pairs(got)) != {(19076, 973)}:
        problems.append("levels_a: not every sample is (19076, 973)")
    path = os.path.join(work, "levels_ramp_v0.wav")
    if os.path.exists(path) and any(read_wav(path)):
        problems.append("levels_ramp_v0: volume 0 is not silent")
    return problems


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    ymtool, work, groups = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    os.makedirs(work, exist_ok=True)
    failed = 0
    for group, name, song, options in CASES:
        if groups and group not in groups:
            continue
        problems = run_case(ymtool, work, name, song, options)
        print("%-18s %s" % (name, "ok" if not problems else "MISMATCH"))
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    for p in anchor_checks(work) if not groups or groups & {"plain", "volume"} else []:
        print("anchor: " + p)
        failed += 1
    print("%d case(s) failed" % failed if failed else "all cases match")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
