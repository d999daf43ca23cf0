#!/usr/bin/env python3
"""A screening set: warriors to choose among variants with, kept apart from
the held-out set that judges the choice (bench/heldout).

Takes the final soups of an earlier trial invocation (bench/trials.py --out
FROM, its runs' last kept moment) and copies into DEST, from each run, the
--top distinct programs with the highest wins x score and --random more
drawn at random (seeded), a program already taken being passed over. The
runs of FROM must use seeds that the trials to be screened never use.

Usage: bench/screen_set.py FROM DEST [--top 3] [--random 1] [--seed 1]
"""

import argparse
import os
import random
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soup_runs  # noqa: E402


def last_moment(run):
    """The run's snapshot of the most fights or minutes, or None."""
    snaps = [n for n in os.listdir(run) if re.fullmatch(r"at\d+(min)?", n)]
    if not snaps:
        return None
    return os.path.join(run, max(snaps, key=lambda n: int(re.sub(r"\D", "",
                                                                  n))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("dest")
    parser.add_argument("--top", type=int, default=3)
    parser.add_argument("--random", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    draw = random.Random(args.seed)
    os.makedirs(args.dest, exist_ok=True)
    seen = set()
    taken = 0
    for variant in sorted(os.listdir(args.source)):
        vdir = os.path.join(args.source, variant)
        if not os.path.isdir(vdir):
            continue
        for run in sorted(os.listdir(vdir)):
            snap = last_moment(os.path.join(vdir, run))
            if snap is None:
                continue
            cells = soup_runs.strongest_cells(snap, len(os.listdir(snap)))
            chosen = []
            for name, text in cells:
                if len(chosen) == args.top:
                    break
                if soup_runs.program_of(text) not in seen:
                    seen.add(soup_runs.program_of(text))
                    chosen.append((name, text))
            rest = [c for c in cells if soup_runs.program_of(c[1]) not in seen]
            for name, text in draw.sample(rest, min(args.random, len(rest))):
                seen.add(soup_runs.program_of(text))
                chosen.append((name, text))
            for name, _ in chosen:
                shutil.copyfile(os.path.join(snap, name),
                                os.path.join(args.dest, "%s-%s-%s" %
                                             (variant, run, name)))
                taken += 1
    print("%d warriors in %s" % (taken, args.dest))


if __name__ == "__main__":
    main()
