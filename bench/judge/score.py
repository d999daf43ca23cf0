#!/usr/bin/env python3
"""Scores warriors against the judging set and says where each stands
among the set's members (bench/judge/scores.txt).

A score is the mean over the set's members of pmars -b -P -s 80 -p 80
-c 800 -l 5 -d 5 (every start position both ways, 142 rounds), in points
per 100 rounds (300 is the most).

Usage: bench/judge/score.py WARRIOR.red... [--jobs N]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import soup_runs  # noqa: E402


def members():
    return (soup_runs.red_files(os.path.join(HERE, "bred")) +
            soup_runs.red_files(os.path.join(HERE, "hand")))


def member_scores():
    rows = []
    with open(os.path.join(HERE, "scores.txt")) as f:
        for line in f:
            if not line.startswith("#"):
                score, name = line.split()
                rows.append((float(score), name))
    return rows


def standing(score, rows):
    bred = [s for s, n in rows if n.startswith("bred/")]
    return ("better than %d of the judging set's %d members (%d of its %d "
            "bred)" % (sum(s < score for s, _ in rows), len(rows),
                       sum(s < score for s in bred), len(bred)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("warriors", nargs="+")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    opponents = members()
    scores = soup_runs.mean_points([(w, opponents) for w in args.warriors],
                                   args.jobs)
    rows = member_scores()
    for w, s in zip(args.warriors, scores):
        print("%6.1f %s: %s" % (s, w, standing(s, rows)))


if __name__ == "__main__":
    sys.exit(main())
