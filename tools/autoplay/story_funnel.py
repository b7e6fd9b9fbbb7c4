#!/usr/bin/env python3
"""Draws the story campaign's funnel: one bar per milestone, the share of walks that reached it.

usage: story_funnel.py story-milestones.csv story-funnel.png
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], newline="") as f:
        rows = list(csv.DictReader(f))
    names = [r["milestone"] for r in rows]
    games = [int(r["games"]) for r in rows]
    total = max(1, int(rows[0]["of"])) if rows else 1
    shares = [100.0 * g / total for g in games]
    fig, ax = plt.subplots(figsize=(9, 5.5))
    bars = ax.barh(range(len(names)), shares, color="#4a7ab5")
    ax.set_yticks(range(len(names)))
    ax.set_yticklabels(names)
    ax.invert_yaxis()
    ax.set_xlim(0, 110)
    ax.set_xlabel("share of walks (%)")
    ax.set_title("Story walks: milestones reached (%d walks)" % total)
    for bar, share, g, r in zip(bars, shares, games, rows):
        median = int(r["median_actions"])
        label = "%.0f%% (%d)" % (share, g) + ("" if median < 0 else ", median %d actions" % median)
        ax.text(bar.get_width() + 1, bar.get_y() + bar.get_height() / 2, label, va="center", fontsize=8)
    fig.tight_layout()
    fig.savefig(argv[2], dpi=100)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
