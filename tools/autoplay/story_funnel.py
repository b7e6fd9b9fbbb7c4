#!/usr/bin/env python3
"""The funnel picture of a story campaign: one bar per milestone, the share of walks that
reached it, with the median actions to it.

usage:
  story_funnel.py SUMMARY.csv OUT.png
      draws the summary that `autoplay --story` writes (story-milestones.csv)
  story_funnel.py --merge OUT_DIR WALKS.csv [WALKS.csv ...]
      joins the per-walk files of campaigns run side by side (story-walks.csv) into one
      campaign: OUT_DIR/story-walks.csv, story-milestones.csv and story-funnel.png, and prints
      its milestone table and its deaths by killer and level
"""
import csv
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# The columns of a walk that are not milestones, after game and seed.
WALK_FIELDS = ["deepest", "died", "killer", "death_level", "actions", "character", "exp_level",
               "max_hp", "ac", "weapon", "quest0", "quest1", "stair_open", "level"]


# Milestones that are no step of the story.
APART = {"done unasked"}


def median_low(values):
    return sorted(values)[len(values) // 2] if values else -1


def draw(rows, png):
    names = [r["milestone"] for r in rows]
    games = [int(r["games"]) for r in rows]
    total = max(1, int(rows[0]["of"])) if rows else 1
    shares = [100.0 * g / total for g in games]
    fig, ax = plt.subplots(figsize=(9, 5.5))
    # The rows after the story's steps (a quest done unasked) stand apart in another colour.
    colours = ["#b5584a" if n in APART else "#4a7ab5" for n in names]
    bars = ax.barh(range(len(names)), shares, color=colours)
    ax.set_yticks(range(len(names)))
    ax.set_yticklabels(names)
    ax.invert_yaxis()
    ax.set_xlim(0, 125)
    ax.set_xlabel("share of walks (%)")
    ax.set_title("Story walks: milestones reached (%d walks)" % total)
    for bar, share, g, r in zip(bars, shares, games, rows):
        median = int(r["median_actions"])
        label = "%.0f%% (%d)" % (share, g) + ("" if median < 0 else ", median %d actions" % median)
        ax.text(bar.get_width() + 1, bar.get_y() + bar.get_height() / 2, label, va="center", fontsize=8)
    fig.tight_layout()
    fig.savefig(png, dpi=100)


def merge(out_dir, paths):
    walks, milestones = [], None
    for path in paths:
        with open(path, newline="") as f:
            reader = csv.DictReader(f)
            fields = reader.fieldnames
            milestones = fields[2:fields.index("deepest")]
            walks.extend(reader)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "story-walks.csv"), "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["game", "seed"] + milestones + WALK_FIELDS)
        for i, w in enumerate(walks):
            writer.writerow([i, w["seed"]] + [w[m] for m in milestones] + [w[k] for k in WALK_FIELDS])
    rows = []
    print("%-20s %7s %8s %15s" % ("milestone", "games", "share", "median actions"))
    for m in milestones:
        reached = [int(w[m]) for w in walks if int(w[m]) >= 0]
        rows.append({"milestone": m, "games": len(reached), "of": len(walks),
                     "median_actions": median_low(reached)})
        print("%-20s %7d %7.1f%% %15d" % (m, len(reached), 100.0 * len(reached) / max(1, len(walks)),
                                         median_low(reached)))
    deepest = [int(w["deepest"]) for w in walks]
    print("deepest level: median %d, most %d" % (median_low(deepest), max(deepest) if deepest else 0))
    dead = [w for w in walks if w["died"] == "1"]
    print("died: %d of %d (%.1f%%)" % (len(dead), len(walks), 100.0 * len(dead) / max(1, len(walks))))
    killers = {}
    for w in dead:
        key = (w["killer"], int(w["death_level"]))
        killers[key] = killers.get(key, 0) + 1
    for (killer, level), n in sorted(killers.items(), key=lambda kv: -kv[1])[:15]:
        print("  %4d  %s, level %d" % (n, killer, level))
    if dead:
        print("at death: exp level median %d, max hit points median %d, armour class median %d"
              % (statistics.median_low([int(w["exp_level"]) for w in dead]),
                 statistics.median_low([int(w["max_hp"]) for w in dead]),
                 statistics.median_low([int(w["ac"]) for w in dead])))
    with open(os.path.join(out_dir, "story-milestones.csv"), "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["milestone", "games", "of", "median_actions"])
        for r in rows:
            writer.writerow([r["milestone"], r["games"], r["of"], r["median_actions"]])
    draw(rows, os.path.join(out_dir, "story-funnel.png"))


def main(argv):
    if len(argv) >= 4 and argv[1] == "--merge":
        merge(argv[2], argv[3:])
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], newline="") as f:
        draw(list(csv.DictReader(f)), argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
