#!/usr/bin/env python3
"""How the judging set ranks a soup's warriors beside nanozoo/ (the hall's
set) and bench/heldout/, and where the run's hall's best stands in it.

Takes a run folder (its soup/ and hall/), draws distinct programs from the
soup (seeded), scores each against the three sets with pmars -P (every
start position both ways, points per 100 rounds) and prints the Pearson
and Spearman correlations of the judging set's scores with the others',
over all drawn warriors and over the strongest of them by the soup's own
record (wins x score). Then the hall's best (its highest hall score) is
scored against the judging set and set beside the judging set's members'
own scores (bench/judge/scores.txt).

Usage: bench/judge/correlate.py RUN_FOLDER [--count N] [--strong N]
                                [--seed N] [--jobs N]
"""

import argparse
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
import soup_runs  # noqa: E402
from score import member_scores  # noqa: E402

SETS = [("judge", [os.path.join(HERE, "bred"), os.path.join(HERE, "hand")]),
        ("nanozoo", [os.path.join(ROOT, "nanozoo")]),
        ("heldout", [os.path.join(ROOT, "bench", "heldout")])]


def pearson(x, y):
    n = len(x)
    mx, my = sum(x) / n, sum(y) / n
    sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
    sxx = sum((a - mx) ** 2 for a in x)
    syy = sum((b - my) ** 2 for b in y)
    return sxy / (sxx * syy) ** 0.5


def ranks(x):
    """Ranks from 1, ties given their mean rank."""
    order = sorted(range(len(x)), key=lambda i: x[i])
    r = [0.0] * len(x)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and x[order[j + 1]] == x[order[i]]:
            j += 1
        for k in range(i, j + 1):
            r[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return r


def spearman(x, y):
    return pearson(ranks(x), ranks(y))


def set_files(folders):
    files = []
    for f in folders:
        files += soup_runs.red_files(f)
    return files


def hall_best(hall):
    best = None
    for name in sorted(os.listdir(hall)):
        if not name.endswith(".red"):
            continue
        with open(os.path.join(hall, name)) as f:
            m = re.search(r"^;hall score (\S+)", f.read(), re.MULTILINE)
        if m and (best is None or float(m.group(1)) > best[0]):
            best = (float(m.group(1)), os.path.join(hall, name))
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("run")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--strong", type=int, default=100)
    ap.add_argument("--seed", type=int, default=34)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()

    cells = soup_runs.soup_cells(os.path.join(args.run, "soup"))
    seen, distinct = set(), []
    for name, text in cells:
        p = soup_runs.program_of(text)
        if p not in seen:
            seen.add(p)
            distinct.append((name, text))
    draw = random.Random(args.seed)
    drawn = draw.sample(distinct, min(args.count, len(distinct)))
    drawn.sort(key=lambda c: (-soup_runs.header_number(c[1], "wins") *
                              soup_runs.header_number(c[1], "score"), c[0]))
    files = [os.path.join(args.run, "soup", c[0]) for c in drawn]
    print("%d cells, %d distinct programs, %d drawn (seed %d)"
          % (len(cells), len(distinct), len(files), args.seed))

    scores = {}
    for set_name, folders in SETS:
        opponents = set_files(folders)
        scores[set_name] = soup_runs.mean_points(
            [(f, opponents) for f in files], args.jobs)
        print("%s (%d warriors): mean %.1f, best %.1f" % (
            set_name, len(opponents), sum(scores[set_name]) / len(files),
            max(scores[set_name])))

    for label, n in (("all %d drawn" % len(files), len(files)),
                     ("the %d strongest by wins x score" % args.strong,
                      args.strong)):
        j = scores["judge"][:n]
        for other in ("nanozoo", "heldout"):
            o = scores[other][:n]
            print("%s: judge vs %s  Pearson %.3f  Spearman %.3f"
                  % (label, other, pearson(j, o), spearman(j, o)))
        print("%s: nanozoo vs heldout  Pearson %.3f  Spearman %.3f"
              % (label, pearson(scores["nanozoo"][:n], scores["heldout"][:n]),
                 spearman(scores["nanozoo"][:n], scores["heldout"][:n])))

    best = hall_best(os.path.join(args.run, "hall"))
    if best is None:
        return
    judged = soup_runs.mean_points(
        [(best[1], set_files(SETS[0][1]))], args.jobs)[0]
    others = [soup_runs.mean_points([(best[1], set_files(s[1]))],
                                    args.jobs)[0] for s in SETS[1:]]
    members = member_scores()
    bred = [s for s, n in members if n.startswith("bred/")]
    print("hall's best %s (hall score %.1f): judge %.1f, nanozoo %.1f, "
          "heldout %.1f" % (os.path.basename(best[1]), best[0], judged,
                            others[0], others[1]))
    print("  better than %d of the judging set's %d members, of its %d bred "
          "members %d; the members' own scores: best %.1f, bred best %.1f, "
          "median %.1f" % (
              sum(s < judged for s, _ in members), len(members), len(bred),
              sum(s < judged for s in bred), members[0][0], max(bred),
              sorted(s for s, _ in members)[len(members) // 2]))
    top = max(range(len(files)), key=lambda i: scores["judge"][i])
    print("  the drawn soup warriors' best against the judging set: %s, "
          "judge %.1f, nanozoo %.1f, heldout %.1f" % (
              os.path.basename(files[top]), scores["judge"][top],
              scores["nanozoo"][top], scores["heldout"][top]))


if __name__ == "__main__":
    sys.exit(main())
