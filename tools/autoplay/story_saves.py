#!/usr/bin/env python3
"""Reads the saved games a story campaign leaves (saves/game-NNNN.dat) on its own, from the
file layout alone, and checks them against the campaign's per-walk file: the two quest
statuses, whether level 7's down stair is open, the level the character stands on and its
experience level; and that the quest statuses and the stair agree with the walk's milestones.

usage: story_saves.py OUT_DIR    (the --out folder of `autoplay --story`)
"""
import csv
import os
import struct
import sys

HEADER = 1050          # format bytes, character, quests, backpack, build mark, level, cheater
QUESTS = 147           # ten status bytes
EXP_LEVEL = 102        # the character's experience level, 32-bit
CURRENT_LEVEL = 1045
LEVEL_BLOCK = 8 + 80 * 25 * 3 + 8
MONSTER = 113
PILE = 449


def read_save(path):
    data = open(path, "rb").read()
    if len(data) < HEADER:
        raise ValueError("shorter than the header")
    quests = list(data[QUESTS:QUESTS + 10])
    exp_level = struct.unpack_from("<i", data, EXP_LEVEL)[0]
    current = struct.unpack_from("<i", data, CURRENT_LEVEL)[0]
    at = HEADER
    stairs = []
    for _ in range(100):
        monsters, piles = struct.unpack_from("<ii", data, at)
        flags = data[at + LEVEL_BLOCK - 8:at + LEVEL_BLOCK]
        stairs.append((flags[6], flags[7]))  # the down stair's column and row
        at += LEVEL_BLOCK + monsters * MONSTER + piles * PILE
    if at != len(data):
        raise ValueError("%d bytes left over" % (len(data) - at))
    return {"quest0": quests[0], "quest1": quests[1], "stair_open": int(stairs[7] != (0, 0)),
            "level": current, "exp_level": exp_level}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    faults = 0
    with open(os.path.join(out, "story-walks.csv"), newline="") as f:
        walks = list(csv.DictReader(f))
    for w in walks:
        path = os.path.join(out, "saves", "game-%04d.dat" % int(w["game"]))
        try:
            save = read_save(path)
        except (OSError, ValueError, struct.error) as e:
            print("game %s: %s: %s" % (w["game"], path, e))
            faults += 1
            continue
        for key, value in save.items():
            if int(w[key]) != value:
                print("game %s: %s is %d in the file, %s in the table" % (w["game"], key, value, w[key]))
                faults += 1
        # A quest counts as taken at status 1 or 2; status 3 (its goal met unasked, or met again
        # after it was completed) is the row "done unasked". The file holds the last status only,
        # so a quest completed and then met again shows 3 where its milestone "taken" stands.
        q0, q1 = save["quest0"], save["quest1"]
        checks = [("quest 0 taken", q0 in (1, 2), q0 in (1, 2, 3)),
                  ("quest 1 taken", q1 in (1, 2), q1 in (1, 2, 3)),
                  ("wizard event", q0 in (2, 3), q0 in (2, 3)),
                  ("sword given", q1 in (2, 3), q1 in (2, 3)),
                  ("done unasked", 3 in (q0, q1), 3 in (q0, q1)),
                  ("stair opened", save["stair_open"] == 1, save["stair_open"] == 1)]
        for milestone, surely, maybe in checks:
            reached = int(w[milestone]) >= 0
            if (surely and not reached) or (reached and not maybe):
                print("game %s: the file and the milestone '%s' disagree" % (w["game"], milestone))
                faults += 1
    print("%d walks, %d saved games read, %d disagreements" % (len(walks), len(walks), faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
