#!/usr/bin/env python3
"""A reference model of the game's music player, written apart from the C++ engine.

It reads the five kinds of YM song (register dumps "YM2!"/"YM3!", "YM3b" with its loop frame,
"YM5!" and "YM6!" with their header, digidrums and effect slots), decodes frames into register
writes, runs the sound chip tick by tick (three tone generators, the noise generator, the
32-step envelope with its 16 shapes, the six panned amplitude tables) and paces it the way the
engine does: 5,000 chip ticks per 50 Hz frame at 2 MHz, the 16.16 sampling accumulator, the
32.32 slice target, buffers of 16,320 stereo samples with frames carried across buffer ends.

It is kept plain and literal on purpose: speed is no goal, and every step is written so it can
be read against the rules of the player. ym_render_check.py uses it to judge `ymtool render`.
"""

import random

# Output amplitude of each of the 32 chip levels.
BASE_TABLE = [
    0, 0, 248, 450, 670, 826, 1010, 1239, 1552, 1919, 2314, 2626, 3131, 3778, 4407, 5031,
    5968, 7161, 8415, 9622, 11421, 13689, 15957, 18280, 21759, 26148, 30523, 34879, 41434,
    49404, 57492, 65535,
]

PANNING = [(255, 13), (170, 170), (13, 255)]  # (left, right) of channels A, B, C
CLOCK = 2_000_000                             # the clock every loaded song plays at
SAMPLE_RATE = 44_100
BUFFER_VALUES = 32_640                        # 16,320 stereo samples per buffer
PRESCALERS = [0, 4, 10, 16, 50, 64, 100, 200]
VOICE_MASK = [0, 0x09, 0x12, 0x24]            # tone and noise disable bits of voice 1..3

KIND_PLAIN, KIND_PLAIN_LOOP, KIND_YM5, KIND_YM6, KIND_UNSUPPORTED = range(5)

FX_SID, FX_DIGIDRUM, FX_SINUS_SID, FX_SYNC_BUZZER = range(4)


def round_even(x):
    """Round to nearest, ties to even (Python's round on a float does exactly this)."""
    return int(round(x))


def build_volume_tables(volume, max_volume=255):
    """Six tables of 32 entries: [left A, right A, left B, right B, left C, right C]."""
    sum_left = sum(p[0] for p in PANNING)
    sum_right = sum(p[1] for p in PANNING)
    divisor = max(sum_left, sum_right) or 1
    scale = (32767 * 255) // divisor
    factor = 2.0 ** (volume / max_volume) - 1.0
    tables = []
    for left, right in PANNING:
        for p in (left, right):
            table = []
            for t in BASE_TABLE:
                entry = round_even(round_even(p / 255 * t) / 65535 * scale)
                table.append(round_even(entry * factor))
            tables.append(table)
    return tables


# ----------------------------------------------------------------------------------------------
# Song files


def be(data, offset, size):
    return int.from_bytes(data[offset:offset + size], "big")


def signed32(value):
    return value - (1 << 32) if value & 0x80000000 else value


def drum_level(x):
    """The 4-bit level whose amplitude is nearest to an 8-bit sample x (ties to the higher)."""
    v = x * 257
    j = 1
    while BASE_TABLE[j] < v:
        j += 2
    if j > 1 and (v - BASE_TABLE[j - 2]) < (BASE_TABLE[j] - v):
        j -= 2
    return (j - 1) // 2


class Song:
    """What the player takes from a song file."""

    def __init__(self, data):
        self.data = bytes(data)
        tag = self.data[:4]
        self.kind = {b"YM2!": KIND_PLAIN, b"YM3!": KIND_PLAIN, b"YM3b": KIND_PLAIN_LOOP,
                     b"YM5!": KIND_YM5, b"YM6!": KIND_YM6}.get(tag, KIND_UNSUPPORTED)
        self.interleaved = True
        self.drums = []
        self.title = self.author = self.comment = ""
        loop = -1
        if self.kind == KIND_PLAIN:
            self.frames = (len(self.data) - 4) // 14
            self.offset = 4
        elif self.kind == KIND_PLAIN_LOOP:
            self.frames = (len(self.data) - 8) // 14
            self.offset = 4
            loop = signed32(int.from_bytes(self.data[-4:], "little"))
        elif self.kind in (KIND_YM5, KIND_YM6):
            d = self.data
            self.frames = be(d, 12, 4)
            attributes = be(d, 16, 4)
            self.interleaved = bool(attributes & 1)
            drum_count = be(d, 20, 2)
            self.header_clock = be(d, 22, 4)
            self.header_rate = be(d, 26, 2)
            loop = signed32(be(d, 28, 4))
            pos = 34 + be(d, 32, 2)
            for _ in range(drum_count):
                size = be(d, pos, 4)
                raw = d[pos + 4:pos + 4 + size]
                pos += 4 + size
                if attributes & 4:
                    levels = list(raw)
                elif attributes & 2:
                    levels = [drum_level(b ^ 0x80) for b in raw]  # signed s becomes s + 128
                else:
                    levels = [drum_level(b) for b in raw]
                self.drums.append(levels)
            strings = []
            for _ in range(3):
                end = d.index(0, pos)
                strings.append(d[pos:end].decode("latin-1"))
                pos = end + 1
            self.title, self.author, self.comment = strings[0], strings[1], strings[2].strip(
                "".join(chr(c) for c in range(33)))
            self.offset = pos
        if loop < 0:
            loop = 0
        self.loop = loop
        self.end_frame = getattr(self, "frames", 0)
        self.frame_size = 16 if self.kind in (KIND_YM5, KIND_YM6) else 14

    def frame(self, f):
        """The register bytes of frame f."""
        if self.interleaved:
            return [self.data[self.offset + r * self.frames + f] for r in range(self.frame_size)]
        base = self.offset + 16 * f
        return list(self.data[base:base + 16])


# ----------------------------------------------------------------------------------------------
# The sound chip


class Chip:
    def __init__(self, volume, noise_bits=None, expected=None):
        self.tables = build_volume_tables(volume)
        self.regs = [0] * 14
        self.tone_on = [False] * 3
        self.noise_on = [False] * 3
        self.fixed = [True] * 3
        self.env_level = 0
        self.env_running = False
        self.env_count = 0
        self.step = round_even(8192 / SAMPLE_RATE * CLOCK)
        # Noise: either bits from a seeded source, or (when the engine's output is known) every
        # possible bit kept open and narrowed down by the samples the engine produced.
        self.rng = noise_bits
        self.expected = expected
        self.mismatches = []
        self.out = []
        self.samples_written = 0
        self.reset_generator()

    # Register writes --------------------------------------------------------------------------
    def set_mixer(self, value):
        self.regs[7] = value
        for c in range(3):
            self.tone_on[c] = not (value >> c) & 1
            self.noise_on[c] = not (value >> (c + 3)) & 1

    def set_volume(self, channel, value):
        self.regs[8 + channel] = value
        self.fixed[channel] = (value & 0x10) == 0

    def set_envelope_shape(self, shape):
        self.regs[13] = shape
        self.env_count = 0
        self.env_running = True
        self.env_level = 32 if not shape & 4 else -1

    def envelope_step(self):
        shape = self.regs[13]
        L, R = self.env_level, self.env_running
        if shape in (0, 1, 2, 3, 9):
            if R:
                L -= 1
                if L == 0:
                    R = False
        elif shape in (4, 5, 6, 7, 15):
            if R:
                L += 1
                if L == 32:
                    R, L = False, 0
        elif shape == 8:
            L = (L - 1) & 31
        elif shape == 10:
            if R:
                L -= 1
                if L == -1:
                    R, L = False, 0
            else:
                L += 1
                if L == 32:
                    R, L = True, 31
        elif shape == 11:
            if R:
                L -= 1
                if L == -1:
                    R, L = False, 31
        elif shape == 12:
            L = (L + 1) & 31
        elif shape == 13:
            if R:
                L += 1
                if L == 32:
                    R, L = False, 31
        elif shape == 14:
            if R:
                L += 1
                if L == 32:
                    R, L = False, 31
            else:
                L -= 1
                if L == -1:
                    R, L = True, 0
        self.env_level, self.env_running = L, R

    # Generator ---------------------------------------------------------------------------------
    def reset_generator(self):
        self.pending = False
        self.target = 0           # 32.32 fixed point
        self.ticks_done = 0
        self.tone_count = [0, 0, 0]
        self.tone_out = [0, 0, 0]
        self.noise_count = 0
        self.env_count = 0
        self.states = {(0, 0, 0)}  # (noise output, left sum, right sum) still possible
        self.n = 0
        self.acc = self.step

    def tick_and_mix(self):
        for c in range(3):
            period = self.regs[2 * c] | (self.regs[2 * c + 1] << 8)
            self.tone_count[c] += 1
            if self.tone_count[c] >= period:
                self.tone_count[c] = 0
                self.tone_out[c] ^= 1
        drew = False
        self.noise_count = (self.noise_count + 1) & 0xFFFF
        if self.noise_count % 2 == 0 and self.noise_count >= 2 * self.regs[6]:
            self.noise_count = 0
            drew = True
        if self.env_count == 0:
            self.envelope_step()
        self.env_count += 1
        if self.env_count >= (self.regs[11] | (self.regs[12] << 8)):
            self.env_count = 0

        # What this tick adds to the sums with the noise output at 0 and at 1.
        adds = []
        for noise in (0, 1):
            left = right = 0
            for c in range(3):
                gate = (self.tone_out[c] if self.tone_on[c] else 1) & (noise if self.noise_on[c] else 1)
                if gate:
                    index = 2 * self.regs[8 + c] + 1 if self.fixed[c] else self.env_level
                    left += self.tables[2 * c][index]
                    right += self.tables[2 * c + 1][index]
            adds.append((left, right))
        if drew:
            if self.expected is None:
                self.states = {(self.rng.getrandbits(1), l, r) for (_, l, r) in self.states}
            else:
                self.states = {(b, l, r) for (_, l, r) in self.states for b in (0, 1)}
        self.states = {(b, l + adds[b][0], r + adds[b][1]) for (b, l, r) in self.states}

    def emit(self):
        n = self.n
        options = {}
        for (b, l, r) in self.states:
            options.setdefault((int(l / n), int(r / n)), set()).add(b)
        index = self.samples_written
        chosen = None
        if self.expected is not None and index < len(self.expected):
            want = self.expected[index]
            if want in options:
                chosen = want
        if chosen is None:
            chosen = min(options)
            if self.expected is not None:
                want = self.expected[index] if index < len(self.expected) else None
                self.mismatches.append((index, want, sorted(options)))
        self.out.extend(chosen)
        self.samples_written += 1
        self.states = {(b, 0, 0) for b in options[chosen]}
        self.n = 0

    def render_ticks(self):
        """Runs ticks until the slice target is reached or the buffer is full."""
        self.pending = False
        while True:
            self.tick_and_mix()
            self.ticks_done += 1
            self.n += 1
            if self.n >= (self.acc >> 16):
                self.acc += self.step
                self.acc -= self.n << 16
                self.emit()
                if len(self.out) >= BUFFER_VALUES:
                    if self.ticks_done < (self.target >> 32):
                        self.pending = True
                    return
            if not self.ticks_done < (self.target >> 32):
                break
        self.ticks_done = 0
        self.target &= 0xFFFFFFFF

    def full(self):
        return len(self.out) >= BUFFER_VALUES


# ----------------------------------------------------------------------------------------------
# The playback engine


class Slot:
    def __init__(self):
        self.voice = 0
        self.type = FX_SID
        self.prescaler = 0
        self.param = 0
        self.period = 0.0
        self.position = 0.0
        self.sid = 0
        self.sample = 0
        self.sinus = 0


class Engine:
    def __init__(self, song, volume=255, loop=False, noise_seed=1, expected=None):
        self.song = song
        self.chip = Chip(volume, random.Random(noise_seed), expected)
        self.loop = loop
        self.frame_period = CLOCK / (50 * 8)
        self.ticks_per_frame = round_even(self.frame_period)
        self.timer_clock = round_even(1.25 * CLOCK)
        self.slots = [Slot(), Slot()]
        self.sinus_table = [0] * 128
        self.slice_length = 0
        self.reset_playback()

    def reset_playback(self):
        self.frame_pos = 0
        if self.song.kind in (KIND_YM5, KIND_YM6):
            for s in self.slots:
                s.voice = 0
                s.position = 0.0
                s.sid = 0
                s.sinus = 0
            self.frame_time = self.frame_period
        chip = self.chip
        for r in range(13):
            chip.regs[r] = 0
        chip.set_envelope_shape(0)
        chip.set_mixer(0)
        for c in range(3):
            chip.set_volume(c, 0)
        chip.env_level = 0
        chip.env_running = False
        chip.reset_generator()
        self.frames_played = 0
        self.ended = False

    # Frame decoding -----------------------------------------------------------------------------
    def next_frame(self):
        R = self.song.frame(self.frame_pos)
        if self.song.kind in (KIND_PLAIN, KIND_PLAIN_LOOP):
            self.decode_plain(R)
        elif self.song.kind == KIND_YM6:
            self.decode_ym6(R)
        else:
            self.decode_ym5(R)
        self.frame_pos += 1
        self.frames_played += 1

    def tone_noise_regs(self, R):
        regs = self.chip.regs
        regs[0], regs[1] = R[0], R[1] & 0x0F
        regs[2], regs[3] = R[2], R[3] & 0x0F
        regs[4], regs[5] = R[4], R[5] & 0x0F
        regs[6] = R[6] & 0x1F

    def envelope_regs(self, R):
        self.chip.regs[11], self.chip.regs[12] = R[11], R[12]
        if R[13] != 0xFF:
            self.chip.set_envelope_shape(R[13] & 0x0F)

    def decode_plain(self, R):
        self.tone_noise_regs(R)
        self.chip.set_mixer(R[7] & 0x3F)
        for c in range(3):
            self.chip.set_volume(c, R[8 + c] & 0x1F)
        self.envelope_regs(R)

    def timer_period(self, slot, count):
        """Sets the slot's timer from a count; the slot goes idle without count or prescaler."""
        if count == 0 or slot.prescaler == 0:
            slot.voice = 0
            return
        slot.period = count * PRESCALERS[slot.prescaler] * (CLOCK / 8) / self.timer_clock
        if slot.position >= slot.period:
            slot.position = 0.0

    def drum_on(self, voice):
        return any(s.voice == voice and s.type == FX_DIGIDRUM for s in self.slots)

    def decode_ym6(self, R):
        chip = self.chip
        s1, s2 = self.slots
        e1, e2 = (R[1] >> 4) & 3, (R[3] >> 4) & 3
        t1, t2 = R[1] >> 6, R[3] >> 6
        self.tone_noise_regs(R)
        if e1:
            s1.prescaler = R[6] >> 5
        mixer = R[7] & 0x3F
        if t1 == FX_DIGIDRUM and e1:
            mixer |= VOICE_MASK[e1]
        if t2 == FX_DIGIDRUM and e2:
            mixer |= VOICE_MASK[e2]
        for s in self.slots:
            if s.type == FX_DIGIDRUM and s.voice:
                mask = VOICE_MASK[s.voice]
                if mixer & mask != mask:
                    s.voice = 0
        chip.set_mixer(mixer)
        if e2:
            s2.prescaler = R[8] >> 5
        for c in range(3):
            voice, byte = c + 1, R[8 + c]
            if e1 == voice or e2 == voice:
                slot, kind = (s1, t1) if e1 == voice else (s2, t2)
                if kind == FX_DIGIDRUM:
                    slot.param = byte & 0x1F
                    chip.fixed[c] = True
                elif kind == FX_SYNC_BUZZER:
                    slot.param = byte & 0x0F
                    chip.set_volume(c, byte & 0x10)
                else:
                    slot.param = byte & 0x0F
                    chip.fixed[c] = True
            elif not self.drum_on(voice):
                chip.set_volume(c, byte & 0x1F)
        self.envelope_regs(R)
        for slot, e, kind, count in ((s1, e1, t1, R[14]), (s2, e2, t2, R[15])):
            if e:
                slot.type, slot.voice, slot.sample = kind, e, 0
                self.timer_period(slot, count)
            else:
                if slot.type != FX_DIGIDRUM:
                    slot.voice = 0
                slot.position = 0.0
                slot.sid = 0

    def decode_ym5(self, R):
        chip = self.chip
        s1, s2 = self.slots
        regs = chip.regs
        regs[0], regs[1] = R[0], R[1] & 0x0F
        s1.voice, s1.type = (R[1] >> 4) & 3, FX_SID
        if s1.voice and R[1] & 0x40:
            s1.position = 0.0
        regs[2], regs[3] = R[2], R[3] & 0x0F
        s2.type = FX_DIGIDRUM
        regs[4], regs[5], regs[6] = R[4], R[5] & 0x0F, R[6] & 0x1F
        if s1.voice:
            s1.prescaler = R[6] >> 5
        d = (R[3] >> 4) & 3
        mixer = R[7] & 0x3F
        if d == 0:
            if s2.voice:
                mask = VOICE_MASK[s2.voice]
                if mixer & mask != mask:
                    s2.voice = 0
        else:
            mixer |= VOICE_MASK[d]
        chip.set_mixer(mixer)
        if d:
            s2.prescaler = R[8] >> 5
        for c in range(3):
            voice, byte = c + 1, R[8 + c]
            if s1.voice == voice:
                s1.param = byte & 0x0F
                chip.fixed[c] = True
            elif d == voice:
                s2.param = byte & 0x1F
                chip.fixed[c] = True
            elif s2.voice != voice:
                chip.set_volume(c, byte & 0x1F)
        self.envelope_regs(R)
        if s1.voice:
            self.timer_period(s1, R[14])
        else:
            s1.position = 0.0
            s1.sid = 0
        if d:
            s2.voice, s2.sample = d, 0
            self.timer_period(s2, R[15])
        else:
            s2.position = 0.0

    # Effects -------------------------------------------------------------------------------------
    def effect_slice(self):
        remaining = self.frame_period - self.frame_time
        chip = self.chip
        for s in self.slots:
            if s.voice and s.position == 0.0:
                reg = 7 + s.voice
                if s.type == FX_SID:
                    s.sid = 0 if s.sid else s.param
                    chip.regs[reg] = s.sid
                elif s.type == FX_DIGIDRUM:
                    drum = self.song.drums[s.param]
                    chip.regs[reg] = drum[s.sample] & 0x0F
                    s.sample += 1
                    if s.sample >= len(drum):
                        s.voice = 0
                elif s.type == FX_SINUS_SID:
                    chip.regs[reg] = self.sinus_table[8 * s.param + s.sinus]
                    s.sinus = (s.sinus + 1) % 8
                else:
                    chip.set_envelope_shape(s.param)
        slice_ = remaining
        for s in self.slots:
            if s.voice:
                slice_ = min(slice_, s.period - s.position)
        self.slice_length = round_even(slice_ * 2.0 ** 32)
        for s in self.slots:
            if s.voice:
                s.position += slice_
                if s.period <= s.position:
                    s.position = 0.0
        self.frame_time += slice_

    # Rendering ------------------------------------------------------------------------------------
    def end_check(self):
        """True when a song that does not loop has just ended."""
        if self.frames_played >= self.song.end_frame:
            if not self.loop:
                self.ended = True
                return True
            self.frames_played = self.song.end_frame
        return False

    def wrap(self):
        if self.frame_pos == self.song.frames:
            self.frame_pos = self.song.loop

    def render_buffer(self):
        chip = self.chip
        chip.out = []
        if chip.pending:
            chip.render_ticks()
            if chip.full():
                return chip.out
        if self.end_check():
            return chip.out
        if self.song.kind in (KIND_PLAIN, KIND_PLAIN_LOOP):
            while True:
                self.next_frame()
                chip.target = (self.ticks_per_frame << 32) | (chip.target & 0xFFFFFFFF)
                chip.render_ticks()
                if not chip.pending and self.end_check():
                    break
                self.wrap()
                if chip.full():
                    break
            return chip.out
        self.wrap()
        while True:
            if self.frame_time >= self.frame_period:
                self.frame_time -= self.frame_period
                self.next_frame()
            self.effect_slice()
            chip.target += self.slice_length
            if chip.target >> 32:
                chip.render_ticks()
            if not chip.pending and self.end_check():
                return chip.out
            self.wrap()
            if chip.full():
                return chip.out


def render(data, volume=255, loop=False, limit_values=None, expected=None):
    """The interleaved 16-bit values ymtool render should write: the song once, or (with loop)
    until limit_values values have been produced. Returns (values, mismatches), the mismatches
    being those samples no choice of noise bits could match."""
    song = Song(data)
    if song.kind == KIND_UNSUPPORTED:
        return [], []
    engine = Engine(song, volume, loop, expected=expected)
    values = []
    while True:
        buffer = engine.render_buffer()
        if not buffer:
            break
        values.extend(buffer)
        if limit_values is not None and len(values) >= limit_values:
            break
        if engine.ended:
            break
    if limit_values is not None:
        values = values[:limit_values]
    return values, engine.chip.mismatches
