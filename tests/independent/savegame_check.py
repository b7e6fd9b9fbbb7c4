#!/usr/bin/env python3
"""Reads a savegame.dat of a game that was saved right after it began, and holds every byte of
it against what such a game must contain.

This reader is written from the file layout and the world's rules alone, never from the game's
own reading and writing code, so the two can only agree by both being right. It checks:
  * the layout: the 1050-byte header field by field, then for each of the 100 levels its
    6016-byte block, its 113-byte monster records and its 449-byte pile records; the file must
    end exactly where the counts say;
  * the character: every field in the range its roll allows, its starting kit, the map cells it
    has seen from its starting cell;
  * the seven fixed levels: every cell, flags and stairs, every named inhabitant field by field,
    the unique items, the shop goods, the crowds (sizes and cells), and that all other levels
    are empty;
  * that bytes which carry no value (name tails, unnamed names, unused item numbers, empty
    item slots) are zero.

Usage: savegame_check.py FILE [FILE...]; prints every fault found and exits 1 if there is any.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_tables as T  # noqa: E402

HEADER_SIZE = 1050
LEVEL_BLOCK_SIZE = 6016
MONSTER_SIZE = 113
PILE_SIZE = 449
ITEM_SIZE = 44
LEVEL_COUNT = 100

WEAPON, ARMOUR, POTION, WAND, SPECIAL = range(5)
IRON, MITHRIL, ADAMANTIUM, ETHERNIUM, NO_MATERIAL = range(5)
HOSTILE, NEUTRAL, FRIENDLY = range(3)
FEMALE, MALE = 0, 1  # as monsters store it

HUMAN, ELF, ORC, TROLL = range(4)
FIGHTER, MAGE, MINDCRAFTER, BARBARIAN = range(4)

BLOCKING = set(" #+=T^")
OPAQUE = set("#+T^")
START_COLUMN, START_ROW = 78, 21


class Faults:
    def __init__(self):
        self.items = []
        self.where = []

    def at(self, label):
        outer = self

        class Scope:
            def __enter__(self):
                outer.where.append(label)

            def __exit__(self, *exc):
                outer.where.pop()

        return Scope()

    def add(self, text):
        self.items.append(" / ".join(self.where + [text]))

    def expect(self, name, got, want):
        """want: an int/str (exact), a range, a set or a tuple (allowed values)."""
        if isinstance(want, (range, set, frozenset, tuple, list)):
            ok = got in want
        else:
            ok = got == want
        if not ok:
            shown = want
            if isinstance(want, (tuple, list)) and len(want) == 1:
                shown = want[0]
            if isinstance(want, range):
                shown = f"{want.start}..{want.stop - 1}"
            self.add(f"{name} = {got!r}, expected {shown}")
        return ok


F = Faults()


def u8(b, o):
    return b[o]


def i32(b, o):
    return struct.unpack_from("<i", b, o)[0]


def f64(b, o):
    return struct.unpack_from("<d", b, o)[0]


def short_string(b, o, name):
    """A length byte and 20 characters; the characters beyond the length must be zero."""
    n = b[o]
    F.expect(f"{name} length", n, range(0, 21))
    n = min(n, 20)
    text = bytes(b[o + 1:o + 1 + n]).decode("latin-1")
    tail = b[o + 1 + n:o + 21]
    if any(tail):
        F.add(f"{name}: bytes after the {n} characters are not zero: {bytes(tail)!r}")
    return text


def zero(b, name):
    nonzero = [i for i, v in enumerate(b) if v]
    if nonzero:
        shown = ", ".join(f"{i}: {b[i]}" for i in nonzero[:6])
        F.add(f"{name}: expected all zero; {len(nonzero)} byte(s) are not (offset: value "
              f"{shown})")


# ---------------------------------------------------------------------------------------------
# Records


def parse_item(b, o):
    r = b[o:o + ITEM_SIZE]
    return {
        "raw": r,
        "equipped": r[0], "present": r[1], "named": r[2], "unpaid": r[3],
        "name_raw": r[4:25],
        "sort": r[25], "type": r[26], "material": r[27],
        "value": i32(r, 28), "mod2": i32(r, 32), "dice1": i32(r, 36), "dice2": i32(r, 40),
    }


def parse_monster(b, o):
    r = b[o:o + MONSTER_SIZE]
    return {
        "raw": r,
        "alive": r[0], "attitude": r[1], "mode": r[2], "level": i32(r, 3), "kind": r[7],
        "item": parse_item(r, 8), "named": r[52], "name_raw": r[53:74],
        "counter": i32(r, 74), "delay": i32(r, 78), "ac": i32(r, 82),
        "dice": i32(r, 86), "sides": i32(r, 90), "bonus": i32(r, 94), "hp": i32(r, 98),
        "damage": i32(r, 102), "sex": r[106], "glyph": chr(r[107]), "colour": r[108],
        "reserved": r[109:111], "x": r[111], "y": r[112],
    }


def parse_pile(b, o):
    r = b[o:o + PILE_SIZE]
    return {
        "raw": r, "alive": r[0], "x": i32(r, 1), "y": i32(r, 5),
        "slots": [parse_item(r, 9 + ITEM_SIZE * i) for i in range(10)],
    }


def parse_file(data):
    """Splits the file into header and levels; checks that the counts account for every byte."""
    if len(data) < HEADER_SIZE:
        F.add(f"file of {len(data)} bytes is shorter than the header")
        return None, []
    levels = []
    pos = HEADER_SIZE
    total_monsters = total_piles = 0
    for n in range(LEVEL_COUNT):
        if pos + LEVEL_BLOCK_SIZE > len(data):
            F.add(f"file ends inside the block of level {n} (at {pos}, size {len(data)})")
            return data[:HEADER_SIZE], levels
        block = data[pos:pos + LEVEL_BLOCK_SIZE]
        pos += LEVEL_BLOCK_SIZE
        mc, pc = i32(block, 0), i32(block, 4)
        if mc < 0 or pc < 0:
            F.add(f"level {n}: negative counts {mc}, {pc}")
            return data[:HEADER_SIZE], levels
        if pos + mc * MONSTER_SIZE + pc * PILE_SIZE > len(data):
            F.add(f"level {n}: {mc} monsters and {pc} piles run past the end of the file")
            return data[:HEADER_SIZE], levels
        monsters = [parse_monster(data, pos + MONSTER_SIZE * i) for i in range(mc)]
        pos += mc * MONSTER_SIZE
        piles = [parse_pile(data, pos + PILE_SIZE * i) for i in range(pc)]
        pos += pc * PILE_SIZE
        total_monsters += mc
        total_piles += pc
        levels.append({
            "index": n, "block": block, "monsters": monsters, "piles": piles,
            "no_spawn": block[6008], "built": block[6009], "fixed": block[6010],
            "diggable": block[6011],
            "up": (block[6012], block[6013]), "down": (block[6014], block[6015]),
        })
    if pos != len(data):
        F.add(f"{len(data) - pos} bytes follow the last level")
    want = (HEADER_SIZE + LEVEL_COUNT * LEVEL_BLOCK_SIZE + MONSTER_SIZE * total_monsters
            + PILE_SIZE * total_piles)
    F.expect("file size by the counts", len(data), want)
    return data[:HEADER_SIZE], levels


def tile(level, x, y):
    o = 8 + x * 75 + y * 3
    b = level["block"]
    return chr(b[o]), b[o + 1], b[o + 2]


# ---------------------------------------------------------------------------------------------
# Names


def check_made_up_name(name, lengths, what):
    """A name from the letter-pair generator: the given lengths, a capital then small letters,
    every letter one that may follow the one before (or the same letter again)."""
    if not F.expect(f"{what} length", len(name), lengths):
        return
    if not (name[:1].isupper() and name[1:].islower() and name.isalpha() and name.isascii()):
        F.add(f"{what} {name!r} is not a capital followed by small letters")
        return
    low = name.lower()
    for a, c in zip(low, low[1:]):
        if a != c and T.LETTER_PAIRS[a][ord(c) - ord("a")] == 0:
            F.add(f"{what} {name!r}: {c!r} never follows {a!r}")


# ---------------------------------------------------------------------------------------------
# Items


def check_unused_zero(item, what):
    sort = item["sort"]
    if sort in (POTION, WAND, SPECIAL):
        if item["value"] & ~0xFF:
            F.add(f"{what}: count's upper bytes are not zero (value {item['value']})")
    if sort != WEAPON:
        for f in ("mod2", "dice1", "dice2"):
            F.expect(f"{what} {f} (unused by its sort)", item[f], 0)


def check_item_name(item, what, made_up):
    if item["named"]:
        name = short_string(item["name_raw"], 0, f"{what} name")
        if made_up:
            check_made_up_name(name, (5, 6), f"{what} name")
        return name
    zero(item["name_raw"], f"{what} name of an unnamed item")
    return None


def check_made_item(item, what, name, sort, material, type_, value=0, mod2=0, dice1=0,
                    dice2=0, count=None, unpaid=0):
    """An item made from given values (unique items, the fixed level's own things)."""
    with F.at(what):
        F.expect("equipped", item["equipped"], 0)
        F.expect("present", item["present"], 1)
        F.expect("unpaid", item["unpaid"], unpaid)
        F.expect("named", item["named"], 1 if name else 0)
        got = check_item_name(item, what, made_up=False)
        if name:
            F.expect("name", got, name)
        F.expect("sort", item["sort"], sort)
        F.expect("material", item["material"], NO_MATERIAL if sort == POTION else material)
        F.expect("type", item["type"], type_)
        if sort in (POTION, WAND, SPECIAL):
            F.expect("count", item["value"] & 0xFF, count)
        else:
            F.expect("value", item["value"], value)
        if sort == WEAPON:
            F.expect("Mod2", item["mod2"], mod2)
            F.expect("Dice1", item["dice1"], dice1)
            F.expect("Dice2", item["dice2"], dice2)
        check_unused_zero(item, "item")


def check_random_item(item, what, sorts, band_in_use, unpaid):
    """An item from the random generator. band_in_use is False for a band outside 0..8, which
    always gives quality tier 0 (so quality 0 and iron)."""
    with F.at(what):
        F.expect("equipped", item["equipped"], 0)
        F.expect("present", item["present"], 1)
        F.expect("unpaid", item["unpaid"], unpaid)
        F.expect("named", item["named"], (0, 1))
        named = item["named"] == 1
        check_item_name(item, what, made_up=True)
        sort = item["sort"]
        if not F.expect("sort", sort, sorts):
            return
        mat, typ, val = item["material"], item["type"], item["value"]
        if sort == POTION:
            F.expect("material", mat, NO_MATERIAL)
        else:
            F.expect("material", mat, range(0, 3) if band_in_use else (IRON,))
        if sort == WEAPON:
            q = typ
            F.expect("type (its quality)", q, range(0, 9) if band_in_use else (0,))
            top = (3 + max(q - 1, 0)) * (3 if named else 1)
            F.expect("Mod1", val, range(0, top + 1))
            F.expect("Mod2", item["mod2"], range(0, top + 1))
            F.expect("Dice1", item["dice1"], (1, 2) if named else (1,))
            F.expect("Dice2", item["dice2"], (q + 3, 2 * (q + 3)) if named else (q + 3,))
        elif sort == ARMOUR:
            F.expect("type", typ, range(0, 3))
            base = val // 3 if named and val % 3 == 0 else val
            if named and val % 3:
                F.add(f"AC {val} of a named armour is not a multiple of 3")
            step = base - typ
            if step % (mat + 1) or step // (mat + 1) not in (1, 2, 3):
                F.add(f"AC {val} is not (1..3) x (material {mat} + 1) + type {typ}"
                      + (" (x3 named)" if named else ""))
        elif sort == POTION:
            F.expect("type", typ, range(0, 9))
            F.expect("drinks", val & 0xFF, (3, 6, 9, 12) if named else range(1, 5))
        elif sort == WAND:
            F.expect("type", typ, range(0, 3))
            charges = val & 0xFF
            if named:
                F.expect("charges", charges, tuple(3 * (mat + k) for k in range(5)))
            else:
                F.expect("charges", charges, range(mat + 1, mat + 5))
        check_unused_zero(item, "item")


# ---------------------------------------------------------------------------------------------
# The character

RACE_ADJUST = {HUMAN: (0, 0, 0, 0), ELF: (-3, 1, 2, 2), ORC: (2, 0, -2, -1), TROLL: (4, -1, -2, 0)}
CLASS_ADJUST = {FIGHTER: (2, 1, -3, 0), MAGE: (-2, 0, 0, 2), MINDCRAFTER: (-2, -2, 3, 3),
                BARBARIAN: (4, 1, -6, 1)}
SEX_ADJUST = {0: (1, -1, 1, 0), 1: (0, 1, 0, 0)}  # the character's sex: 0 male, 1 female
REGEN = {HUMAN: (0.03, 0.02), ELF: (0.02, 0.05), ORC: (0.04, 0.01), TROLL: (0.1, 0.005)}


def possible_points(race, cls, st, dx, in_, wl):
    """Every hit point and mind point total the roll can give these attributes."""
    hps, mps = set(), set()
    for h0 in range(35, 51):
        if race == ELF:
            hs = {max(20, h0 - r) for r in range(20)}
        elif race == ORC:
            hs = {h0 + r for r in range(20)}
        elif race == TROLL:
            hs = {h0 + 50}
        else:
            hs = {h0}
        for h in hs:
            if cls == FIGHTER:
                h += 5 * (st - 8) + 2 * (dx - 8)
            elif cls == BARBARIAN:
                h += 8 * (st - 8) + 3 * (dx - 8)
            else:
                h -= 2 * (wl - 8) + (in_ - 8)
            hps.add(h)
    for m0 in range(35, 51):
        if race == ELF:
            ms = {m0 + r + 50 for r in range(20)}
        elif race == TROLL:
            ms = {max(0, m0 - r) for r in range(50)}
        else:
            ms = {m0}
        for m in ms:
            if cls == FIGHTER:
                m = max(0, m - 2 * (st - 8) - (dx - 8))
            elif cls == BARBARIAN:
                m = max(0, m - 4 * (st - 8) - 2 * (dx - 8))
            elif cls == MAGE:
                m += 5 * (wl - 8) + 2 * (in_ - 8)
            else:
                m += 10 * (wl - 8) + 4 * (in_ - 8)
            mps.add(m)
    return hps, mps


def sight_radius(race, cls, intelligence, fixed_map):
    r = (1 if race == ELF else 0) + {MAGE: 1, MINDCRAFTER: 2}.get(cls, 0)
    r += int(intelligence / 5) + (3 if fixed_map else 2)
    return r & 0xFF


def check_header(h):
    pc = {}
    with F.at("header"):
        F.expect("format byte 1", h[0], 0x30)
        F.expect("format byte 2", h[1], 0x34)
        name = short_string(h, 2, "character name")
        check_made_up_name(name, range(4, 9), "character name")
        race, cls, sex = h[23], h[24], h[25]
        F.expect("race", race, range(4))
        F.expect("class", cls, range(4))
        F.expect("sex", sex, range(2))
        q = [i32(h, 26 + 4 * i) for i in range(12)]
        if race in RACE_ADJUST and cls in CLASS_ADJUST and sex in SEX_ADJUST:
            adj = [RACE_ADJUST[race][i] + CLASS_ADJUST[cls][i] + SEX_ADJUST[sex][i]
                   for i in range(4)]
            for i, word in enumerate(("strength", "dexterity", "intelligence")):
                F.expect(f"{word} less its adjustments", q[i] - adj[i], range(9, 14))
            if race == TROLL:
                # A troll's will is its intelligence after the race's -2, less 1.
                in_after_race = q[2] - CLASS_ADJUST[cls][2] - SEX_ADJUST[sex][2]
                F.expect("troll's will less class and sex adjustments",
                         q[3] - CLASS_ADJUST[cls][3] - SEX_ADJUST[sex][3], in_after_race - 1)
            else:
                F.expect("will less its adjustments", q[3] - adj[3], range(9, 14))
            st, dx, in_, wl = q[:4]
            hps, mps = possible_points(race, cls, st, dx, in_, wl)
            if q[4] not in hps:
                F.add(f"hit points {q[4]} cannot come from this roll "
                      f"({min(hps)}..{max(hps)})")
            if q[5] not in mps:
                F.add(f"mind points {q[5]} cannot come from this roll "
                      f"({min(mps)}..{max(mps)})")
            F.expect("maximum hit points", q[6], q[4])
            F.expect("maximum mind points", q[7], q[5])
            skills = {
                FIGHTER: (range(10, 20), range(5, 10), (0,), (0,)),
                MAGE: (range(0, 5), range(0, 20), range(15, 35), range(5, 15)),
                MINDCRAFTER: (range(0, 5), range(0, 10), range(10, 20),
                              range(10, 30) if wl > 14 else range(10, 20)),
                BARBARIAN: (range(5, 15), range(0, 5), (0,),
                            range(0, 10) if wl > 10 else range(0, 5)),
            }[cls]
            for i, word in enumerate(("close combat", "range combat", "sorcery", "mindcraft")):
                F.expect(word, q[8 + i], skills[i])
            ac = {ORC: 2, TROLL: 5}.get(race, 0) + {FIGHTER: 3, BARBARIAN: 1}.get(cls, 0)
            F.expect("armour class (nothing worn)", i32(h, 98), ac)
            rates = (f64(h, 114), f64(h, 122))
            F.expect("regeneration rates", rates, (REGEN[race],))
        F.expect("column", i32(h, 74), START_COLUMN)
        F.expect("row", i32(h, 78), START_ROW)
        F.expect("last melee damage", i32(h, 82), 0)
        F.expect("glyph colour", i32(h, 86), range(1, 17))
        F.expect("energy", i32(h, 90), 1000)
        F.expect("base action delay", i32(h, 94), 1000)
        F.expect("experience level", i32(h, 102), 0)
        F.expect("experience", i32(h, 106), 0)
        F.expect("gold", i32(h, 110), range(150, 500))
        F.expect("hit point accumulator", f64(h, 130), 0.0)
        F.expect("mind point accumulator", f64(h, 138), 0.0)
        F.expect("glyph", chr(h[146]), "@")
        for i in range(10):
            F.expect(f"quest {i} status", h[147 + i], 0)
        pack = [parse_item(h, 157 + ITEM_SIZE * i) for i in range(20)]
        kit = sum(1 for it in pack if it["present"])
        F.expect("items in the starting kit", kit, (1, 2))
        for i, it in enumerate(pack):
            if i < kit:
                check_random_item(it, f"backpack slot {i}", range(0, 4), True, 0)
            else:
                zero(it["raw"], f"empty backpack slot {i}")
        F.expect("equipment", tuple(h[1037:1041]), ((0, 0, 0, 0),))
        F.expect("build mark", i32(h, 1041), 9)
        F.expect("current level", i32(h, 1045), 0)
        F.expect("cheater flag", h[1049], 0)
        pc.update(race=race, cls=cls, intelligence=q[2])
    return pc


# ---------------------------------------------------------------------------------------------
# Maps


def adjusted(glyph, colour):
    if glyph == "#" and colour == 7:
        return 8
    if glyph == "^" and colour == 0:
        return 15
    return colour


def drawn_map(glyph_rows, colour_of):
    cells = {}
    for r, row in enumerate(glyph_rows):
        for x, g in enumerate(row):
            cells[(x, r + 2)] = (g, adjusted(g, colour_of(x, r, g)))
    return cells


def expected_map(n):
    if n == 0:
        return drawn_map(T.VILLAGE_GLYPHS, lambda x, r, g: int(T.VILLAGE_COLOURS[r][x], 16))
    if n == 24:
        return drawn_map(T.CHAOS_PLANE_GLYPHS,
                         lambda x, r, g: int(T.CHAOS_PLANE_COLOURS[r][x], 16) if r < 5 else 8)
    if n == 12:
        cells = {(x, y): ("#", 8) for x in range(80) for y in range(2, 23)}
        cells.update({(x, y): (".", 8) for x in range(1, 79) for y in range(3, 22)})
        cells[(2, 4)] = ("<", 7)
        cells[(77, 20)] = (">", 7)
        return cells
    name = {3: "RUINS", 7: "WIZARD", 17: "DWARF_TOWN", 21: "SPIRAL"}[n]
    table = T.GLYPH_COLOURS[name]
    return drawn_map(getattr(T, name + "_GLYPHS"), lambda x, r, g: table[g])


def line_of_sight(level, px, py, x0, y0):
    ax, ay = 2 * abs(px - x0), 2 * abs(py - y0)
    sx = (px > x0) - (px < x0)
    sy = (py > y0) - (py < y0)
    x, y = x0, y0
    if (x, y) == (px, py):
        return True
    if ax > ay:
        d = ay - ax // 2
        while True:
            if d >= 0:
                y += sy
                d -= ax
            x += sx
            d += ay
            if (x, y) == (px, py):
                return True
            if tile(level, x, y)[0] in OPAQUE:
                return False
    d = ax - ay // 2
    while True:
        if d >= 0:
            x += sx
            d -= ay
        y += sy
        d += ax
        if (x, y) == (px, py):
            return True
        if tile(level, x, y)[0] in OPAQUE:
            return False


def in_radius(r, x, y):
    if x < 0 or x > 79 or y < 2 or y > 22:
        return False
    return (START_COLUMN - x) ** 2 + (START_ROW - y) ** 2 <= r * r


def seen_from_start(level, r):
    seen = set()
    for i in range(2 * r + 1):
        for j in range(2 * r + 1):
            x, y = START_COLUMN + i - r, START_ROW + j - r
            if in_radius(r, x, y) and line_of_sight(level, START_COLUMN, START_ROW, x, y):
                seen.add((x, y))
    return seen


def check_tiles(level, want_cells, known):
    bad = 0
    for x in range(80):
        for y in range(25):
            g, c, k = tile(level, x, y)
            wg, wc = want_cells.get((x, y), ("\0", 0))
            wk = 1 if (x, y) in known else 0
            if (g, c, k) != (wg, wc, wk):
                bad += 1
                if bad <= 8:
                    F.add(f"cell ({x}, {y}) = ({g!r}, {c}, known {k}), "
                          f"expected ({wg!r}, {wc}, known {wk})")
    if bad > 8:
        F.add(f"... {bad} cells differ in all")


# ---------------------------------------------------------------------------------------------
# Monsters

KIND = {"goblin": 0, "dwarf renegade": 7, "chaos warlord": 10, "farmer": 11, "shopkeeper": 12,
        "wondergirl": 13, "village elder": 14, "half-elven healer": 15, "goblin chief": 16,
        "dancing hippie": 17, "leprechaun": 18, "great wizard": 19}


def check_monster(m, what, kind, name, sex, glyph, colour, ac, hp, level, delay, mode, attitude,
                  cell=None, carries=None):
    """Every field of a monster record; a value may be a range or a set of allowed values.
    carries: None (nothing) or a function that checks the carried item."""
    with F.at(what):
        F.expect("alive", m["alive"], 1)
        F.expect("kind", m["kind"], kind)
        F.expect("attitude", m["attitude"], attitude)
        F.expect("movement mode", m["mode"], mode)
        F.expect("level", m["level"], level)
        F.expect("named", m["named"], 1 if name else 0)
        if name:
            F.expect("name", short_string(m["name_raw"], 0, "name"), name)
        else:
            zero(m["name_raw"], "name of an unnamed monster")
        F.expect("action delay", m["delay"], delay)
        F.expect("action counter (starts at the delay)", m["counter"], m["delay"])
        F.expect("armour class", m["ac"], ac)
        F.expect("hit points", m["hp"], hp)
        F.expect("sex", m["sex"], sex)
        F.expect("glyph", m["glyph"], glyph)
        F.expect("colour", m["colour"], colour)
        zero(m["reserved"], "reserved bytes")
        if cell is not None:
            F.expect("cell", (m["x"], m["y"]), (cell,))
        # The damage numbers are rolled from kind and level.
        k, lv = m["kind"], m["level"]
        dice = 1 if k <= 4 else 2 if k <= 7 else 3
        F.expect("damage dice", m["dice"], dice)
        F.expect("damage sides", m["sides"], range(4, max(k, 1) + 4))
        F.expect("damage bonus", m["bonus"], range(4, 3 * lv + 6))
        F.expect("rolled damage", m["damage"],
                 range(m["dice"] + m["bonus"], m["dice"] * m["sides"] + m["bonus"] + 1))
        if carries is None:
            zero(m["item"]["raw"], "carried item of a monster that carries nothing")
        else:
            carries(m["item"])


def random_potion(band_in_use=True):
    return lambda it: check_random_item(it, "carried item", (POTION,), band_in_use, 0)


def random_weapon(band_in_use=True):
    return lambda it: check_random_item(it, "carried item", (WEAPON,), band_in_use, 0)


def made(**fields):
    return lambda it: check_made_item(it, "carried item", **fields)


# (name, kind, cell, sex, glyph, colour, armour class, hit points, level, delay, mode, attitude,
#  carried item)
VILLAGE_PEOPLE = [
    ("Halenger", "village elder", (2, 4), MALE, "h", 2, 0, 20, 6, 1600, 0, FRIENDLY, None),
    ("Lyra Fylan Noble", "half-elven healer", (63, 5), FEMALE, "f", 15, 90, 60, 90, 900, 4,
     FRIENDLY, random_potion()),
    ("Paulina", "wondergirl", (55, 20), FEMALE, "p", 7, 25, 120, 19, 1000, 1, FRIENDLY,
     random_weapon()),
    ("Zort", "shopkeeper", (41, 14), MALE, "@", 7, 15, 320, 39, 1100, 4, FRIENDLY,
     made(name="Zort's Blade", sort=WEAPON, material=ETHERNIUM, type_=7, value=10, mod2=10,
          dice1=2, dice2=10)),
]
LEPRECHAUN = (None, "leprechaun", (13, 20), MALE, "p", 4, 7, 50, 13, 800, 1, NEUTRAL,
              random_potion())
GOGOBLIN = ("GOGOblin", "goblin chief", (12, 18), MALE, "g", 4, 15, 120, 30, 800, 0, NEUTRAL,
            made(name="GOGOblin's Buskins", sort=ARMOUR, material=ETHERNIUM, type_=0, value=4))
WIZARD_LEVEL_PEOPLE = [
    ("Torumak", "great wizard", (3, 20), MALE, "h", 1, 20, 100, 50, 1000, 0, NEUTRAL,
     made(name=None, sort=SPECIAL, material=NO_MATERIAL, type_=0, count=10)),
    ("Jespila", "chaos warlord", (2, 20), FEMALE, "C", 3, 20, 650, 20, 900, 0, NEUTRAL,
     made(name="G-AX", sort=WEAPON, material=IRON, type_=5, value=9, mod2=9, dice1=1,
          dice2=9)),
    (None, "dwarf renegade", (2, 21), MALE, "h", 2, 5, 200, 5, 1000, 0, NEUTRAL, None),
    (None, "dwarf renegade", (3, 21), MALE, "h", 2, 10, 200, 5, 1000, 0, NEUTRAL, None),
    (None, "dwarf renegade", (2, 19), MALE, "h", 2, 10, 200, 5, 1000, 0, NEUTRAL, None),
    ("Durm", "dwarf renegade", (3, 19), MALE, "h", 2, 20, 400, 10, 800, 0, NEUTRAL, None),
    ("Erik Deerhorn", "dwarf renegade", (78, 11), MALE, "h", 6, 25, 600, 45, 1400, 2, HOSTILE,
     random_weapon(band_in_use=False)),
]
KING = ("K.I.N.G.", "dancing hippie", (12, 18), MALE, "h", range(2, 7), 15, 120, 30, 700, 1,
        FRIENDLY, made(name=None, sort=SPECIAL, material=NO_MATERIAL, type_=3, count=100))


def check_person(m, row):
    name, kind, cell, sex, glyph, colour, ac, hp, lv, delay, mode, att, carries = row
    check_monster(m, name or f"{kind} at {cell}", KIND[kind], name, sex, glyph, colour, ac, hp,
                  lv, delay, mode, att, cell, carries)


# A crowd: kind, size, then the ranges of its fields.
CROWDS = {
    0: ("farmer", range(16, 26), dict(glyph="t", colour=range(2, 7), ac=range(0, 6),
                                       hp=range(10, 30), level=range(0, 2),
                                       delay=range(1000, 1291, 10))),
    3: ("goblin", range(11, 21), dict(glyph="g", colour=1, ac=range(10, 16),
                                       hp=range(100, 160), level=range(5, 10),
                                       delay=range(900, 1091, 10))),
    12: ("dancing hippie", range(99, 100), dict(glyph="h", colour=range(2, 7),
                                                 ac=range(10, 16), hp=range(100, 160),
                                                 level=range(5, 10),
                                                 delay=range(700, 991, 10))),
}


def check_crowd(level, members, n, radius):
    kind, sizes, f = CROWDS[n]
    with F.at(f"crowd of {kind}s"):
        F.expect("size", len(members), sizes)
        for i, m in enumerate(members):
            check_monster(m, f"#{i}", KIND[kind], None, (0, 1), f["glyph"], f["colour"],
                          f["ac"], f["hp"], f["level"], f["delay"], 1, FRIENDLY)
            x, y = m["x"], m["y"]
            with F.at(f"#{i} at ({x}, {y})"):
                F.expect("column", x, range(1, 79))
                F.expect("row", y, range(3, 23))
                if tile(level, x, y)[0] in BLOCKING:
                    F.add(f"placed on blocking glyph {tile(level, x, y)[0]!r}")
                if x == START_COLUMN or y == START_ROW:
                    F.add("placed in the character's column or row")
                if in_radius(radius, x, y):
                    F.add(f"placed within the character's sight (radius {radius})")


# ---------------------------------------------------------------------------------------------
# Piles


def check_pile(p, what, cell, item_checks):
    """item_checks: one function per item, in slot order; the other slots must be empty."""
    with F.at(f"{what} at {cell}"):
        F.expect("alive", p["alive"], 1)
        F.expect("cell", (p["x"], p["y"]), (cell,))
        F.expect("items", sum(1 for s in p["slots"] if s["present"]), len(item_checks))
        for i, s in enumerate(p["slots"]):
            if i < len(item_checks):
                with F.at(f"slot {i}"):
                    item_checks[i](s)
            else:
                zero(s["raw"], f"empty slot {i}")


def shop_piles(piles, columns, rows, sizes, first_check, second_check, what):
    """Shop goods: per column, a pile on each of two rows, both with the same number of items.
    Returns the piles that follow."""
    for x in columns:
        if len(piles) < 2:
            F.add(f"{what}: the piles of column {x} are missing")
            return []
        a, b = piles[0], piles[1]
        n = sum(1 for s in a["slots"] if s["present"])
        with F.at(what):
            F.expect(f"items at ({x}, {rows[0]})", n, sizes)
        check_pile(a, what, (x, rows[0]), [first_check] * n)
        check_pile(b, what, (x, rows[1]), [second_check] * n)
        piles = piles[2:]
    return piles


def check_village_piles(piles):
    def it(**kw):
        return lambda s: check_made_item(s, "item", **kw)

    expected = [
        ((2, 4), [it(name="Sting'o'Needle", sort=WEAPON, material=MITHRIL, type_=1, value=4,
                     mod2=4, dice1=1, dice2=4)]),
        ((55, 20), [it(name="Tarnished Mail", sort=ARMOUR, material=IRON, type_=2, value=4),
                    it(name="Erik's Choice", sort=WEAPON, material=IRON, type_=2, value=1,
                       mod2=1, dice1=1, dice2=8),
                    it(name=None, sort=POTION, material=NO_MATERIAL, type_=0,
                       count=range(2, 7))]),
    ]
    for cell, checks in expected:
        if not piles:
            F.add(f"village: the pile at {cell} is missing")
            return
        check_pile(piles[0], "village pile", cell, checks)
        piles = piles[1:]
    if piles and (piles[0]["x"], piles[0]["y"]) == (52, 4):
        check_pile(piles[0], "village pile", (52, 4),
                   [it(name=None, sort=POTION, material=NO_MATERIAL, type_=range(0, 8),
                       count=range(1, 4))])
        piles = piles[1:]

    def shop_potion(s):
        check_random_item(s, "potion shop goods", (POTION,), True, 1)

    def armoury(s):
        check_random_item(s, "armoury goods", range(0, 4), True, 1)

    piles = shop_piles(piles, range(60, 64), (4, 5), range(2, 5), shop_potion, shop_potion,
                       "potion shop")
    piles = shop_piles(piles, range(38, 44), (14, 15), range(2, 4), armoury, armoury,
                       "armoury")
    for p in piles:
        F.add(f"village: an unexpected pile at ({p['x']}, {p['y']})")


def check_ruins_piles(piles):
    def armour(s):
        check_random_item(s, "goblin armoury", (ARMOUR,), True, 0)

    cells = [(x, y) for y in range(15, 19) for x in (13, 14, 15)]
    F.expect("ruins pile count", len(piles), len(cells))
    for p, cell in zip(piles, cells):
        check_pile(p, "goblin armoury", cell, [armour])


def check_wizard_piles(piles):
    def it(**kw):
        return lambda s: check_made_item(s, "item", **kw)

    F.expect("wizard level pile count", len(piles), 1)
    if piles:
        check_pile(piles[0], "wizard's hoard", (16, 8), [
            it(name="Tanaka", sort=WEAPON, material=ETHERNIUM, type_=8, value=16, mod2=8,
               dice1=4, dice2=10),
            it(name="Exoblast", sort=ARMOUR, material=ETHERNIUM, type_=2, value=30),
            it(name="Metal Face", sort=ARMOUR, material=ETHERNIUM, type_=1, value=16),
            it(name="Crusader's", sort=ARMOUR, material=ETHERNIUM, type_=0, value=12),
            it(name=None, sort=SPECIAL, material=NO_MATERIAL, type_=1, count=0),
        ])


# ---------------------------------------------------------------------------------------------
# Levels

# level: (NoSpawn, Built, FixedMap, up stair, down stair)
FIXED_LEVELS = {
    0: (1, 1, 1, (0, 0), (13, 20)),
    3: (0, 1, 1, (74, 8), (6, 8)),
    7: (1, 1, 1, (74, 9), (0, 0)),
    12: (0, 1, 1, (2, 4), (77, 20)),
    17: (1, 1, 1, (3, 20), (76, 20)),
    21: (0, 1, 0, (75, 19), (63, 13)),
    24: (1, 1, 1, (4, 5), (0, 0)),
}


def check_level(level, pc):
    n = level["index"]
    with F.at(f"level {n}"):
        if n not in FIXED_LEVELS:
            zero(level["block"], "block of an unbuilt level")
            F.expect("monster count", len(level["monsters"]), 0)
            F.expect("pile count", len(level["piles"]), 0)
            return
        no_spawn, built, fixed, up, down = FIXED_LEVELS[n]
        F.expect("NoSpawn", level["no_spawn"], no_spawn)
        F.expect("Built", level["built"], built)
        F.expect("FixedMap", level["fixed"], fixed)
        F.expect("Diggable", level["diggable"], 0)
        F.expect("up stair", level["up"], (up,))
        F.expect("down stair", level["down"], (down,))
        # The crowds keep out of the character's sight as it is while the levels are built: in
        # the village (current, with its fixed-map flag set) at the starting cell.
        radius = sight_radius(pc["race"], pc["cls"], pc["intelligence"], True)
        known = seen_from_start(level, radius) if n == 0 else set()
        check_tiles(level, expected_map(n), known)
        monsters, piles = level["monsters"], level["piles"]
        if n == 0:
            if monsters and monsters[0]["kind"] == KIND["leprechaun"]:
                check_person(monsters[0], LEPRECHAUN)
                monsters = monsters[1:]
            for m, row in zip(monsters, VILLAGE_PEOPLE):
                check_person(m, row)
            F.expect("village people", min(len(monsters), 4), 4)
            check_crowd(level, monsters[4:], 0, radius)
            check_village_piles(piles)
        elif n == 3:
            if monsters:
                check_person(monsters[0], GOGOBLIN)
            check_crowd(level, monsters[1:], 3, radius)
            check_ruins_piles(piles)
        elif n == 7:
            F.expect("monster count", len(monsters), len(WIZARD_LEVEL_PEOPLE))
            for m, row in zip(monsters, WIZARD_LEVEL_PEOPLE):
                check_person(m, row)
            check_wizard_piles(piles)
        elif n == 12:
            if monsters:
                check_person(monsters[0], KING)
            check_crowd(level, monsters[1:], 12, radius)
            F.expect("pile count", len(piles), 0)
        else:
            F.expect("monster count", len(monsters), 0)
            F.expect("pile count", len(piles), 0)


def check_file(path):
    with open(path, "rb") as f:
        data = f.read()
    with F.at(os.path.basename(os.path.dirname(os.path.abspath(path))) or path):
        header, levels = parse_file(data)
        if header is None:
            return
        pc = check_header(header)
        if len(levels) == LEVEL_COUNT:
            for level in levels:
                check_level(level, pc)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    for path in argv[1:]:
        check_file(path)
    for fault in F.items:
        print(fault)
    if F.items:
        print(f"{len(F.items)} fault(s)")
        return 1
    print(f"{len(argv) - 1} saved game(s) agree with the layout and the begun world")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
