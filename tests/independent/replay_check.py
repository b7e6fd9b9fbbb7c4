#!/usr/bin/env python3
"""Reads replay files by docs/replay-format.md alone, apart from the game's own reader: the
header, every record with its arguments, the recent keys, packed contents, the carried-over world
and the checksum. For each file it prints the inputs it counted; the game's player must count the
same (run by the test with `autoplay --replay`).

    replay_check.py AUTOPLAY FILE...
"""
import re
import subprocess
import sys
import zlib


class Damage(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data, self.pos, self.unpacked = data, 0, 0

    def u8(self):
        if self.pos >= len(self.data):
            raise Damage("ends inside a record")
        self.pos += 1
        return self.data[self.pos - 1]

    def fixed(self, size):
        if self.pos + size > len(self.data):
            raise Damage("ends inside a record")
        self.pos += size
        return int.from_bytes(self.data[self.pos - size:self.pos], "little")

    def varint(self):
        value = 0
        for shift in range(0, 70, 7):
            byte = self.u8()
            value |= (byte & 0x7F) << shift
            if byte < 0x80:
                return value
        raise Damage("a number too long")

    def zz(self):
        v = self.varint()
        return (v >> 1) ^ -(v & 1)

    def string(self):
        size = self.varint()
        if size > 1 << 20 or self.pos + size > len(self.data):
            raise Damage("a text too long")
        self.pos += size
        return self.data[self.pos - size:self.pos]

    def packed(self):
        total = self.varint()
        self.unpacked += total
        if total > 64 << 20 or self.unpacked > 256 << 20:
            raise Damage("stored files too large")
        out = bytearray()
        while len(out) < total:
            h = self.varint()
            count = h >> 1
            if count == 0 or len(out) + count > total:
                raise Damage("a stored file does not add up")
            if h & 1:
                out += bytes([self.u8()]) * count
            else:
                if self.pos + count > len(self.data):
                    raise Damage("ends inside a stored file")
                out += self.data[self.pos:self.pos + count]
                self.pos += count
        return bytes(out)


# Arguments by tag: u = u8, v = varint, z = zz, s = string, 8 = u64; others below.
ARGS = {0x41: "v", 0x42: "u", 0x43: "u", 0x44: "", 0x45: "", 0x48: "", 0x49: "", 0x4A: "", 0x4B: "",
        0x4C: "", 0x4D: "", 0x4E: "s", 0x51: "zzz", 0x52: "z", 0x53: "zz", 0x54: "zzzu", 0x55: "",
        0x56: "", 0x57: "z", 0x58: "v", 0x59: "", 0x5A: "v", 0x5B: "z", 0x5C: "", 0x5D: "", 0x5E: "z",
        0x5F: "s", 0x60: "", 0x62: "zs", 0x63: "ss", 0x64: "z", 0x65: "szzz", 0x66: "zs", 0x67: "zs",
        0x68: "zs", 0x69: "zs", 0x6A: "s" * 10, 0x6B: "", 0x6C: "", 0x6D: "", 0x70: "su", 0x73: "8",
        0x74: "sv"}


def read_replay(data):
    """The number of inputs; raises Damage."""
    if data[:8] != b"VMREPLAY":
        raise Damage("not a replay file")
    r = Reader(data)
    r.pos = 8
    if r.fixed(2) != 2 or r.fixed(2) != 2:
        raise Damage("another format or other rules")
    r.string()
    r.fixed(4)
    volume, gamma, layout, screenshot, checked = (r.u8() for _ in range(5))
    if gamma > 128 or layout > 1 or screenshot > 3 or checked > 1:
        raise Damage("a setting out of range")
    r.packed()  # the carried-over world
    recent, inputs = [], 0
    while True:
        tag = r.u8()
        if tag < 0x40 or tag == 0x40:
            if tag < 0x40:
                if tag >= len(recent):
                    raise Damage("no such recent key")
                key = recent.pop(tag)
            else:
                key = (r.varint() & 0x7FFFFFFF, r.u8(), r.u8())
                if len(recent) == 64:
                    recent.pop()
            recent.insert(0, key)
            inputs += 1
            continue
        if tag == 0x7F:
            r.fixed(8), r.fixed(8)
            crc_at = r.pos
            if r.fixed(4) != zlib.crc32(data[:crc_at]) or r.pos != len(data):
                raise Damage("the checksum or the end")
            return inputs
        if tag == 0x50:
            count = r.u8()
            if count == 0:
                raise Damage("no ticks")
            inputs += count
            continue
        if tag == 0x43 and data[r.pos] > 19:
            raise Damage("no such menu entry")
        if tag in ARGS:
            for kind in ARGS[tag]:
                {"u": r.u8, "v": r.varint, "z": r.zz, "s": r.string, "8": lambda: r.fixed(8)}[kind]()
        elif tag == 0x61:
            r.zz()
            for _ in range(r.varint()):
                r.zz()
        elif tag == 0x71:
            r.string()
            status = r.u8()
            if status > 3:
                raise Damage("no such file status")
            r.packed() if status == 0 else r.string()
        elif tag == 0x72:
            r.string()
            r.fixed(8)
            if r.u8() == 0:
                r.string()
        else:
            raise Damage("unknown record 0x%02x" % tag)
        inputs += 1


def main():
    autoplay, files = sys.argv[1], sys.argv[2:]
    for path in files:
        with open(path, "rb") as f:
            inputs = read_replay(f.read())
        played = subprocess.run([autoplay, "--replay", path], capture_output=True, text=True)
        match = re.search(r": (\d+) actions, ", played.stdout)
        if played.returncode != 0 or not match or int(match.group(1)) != inputs:
            sys.exit("%s: read %d inputs; autoplay: %s%s" % (path, inputs, played.stdout, played.stderr))
        print("%s: %d inputs" % (path, inputs))


if __name__ == "__main__":
    main()
