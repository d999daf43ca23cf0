#!/usr/bin/env python3
"""Remakes the bred part of the judging set, bench/judge/bred/, and the
members' scores, bench/judge/scores.txt, from scratch.

The judging set judges what evolution bred: it plays no part in any run, in
the hall or in any choice of the program. Its bred part comes from
bench/judge/pool_evolver.py (a benchmark-driven pool, not the soup), run
from fixed seeds against several benchmarks, in three stages:
  stage 1: against nanotest/, against the hand-written bench/judge/hand/,
           and against both;
  stage 2: against the champions of two stage-1 runs each (the pools
           fighting one another's families);
  stage 3: against broad benchmarks of what the first two bred, with the
           hand-written ones and nanotest/, children racing.
From every run it keeps each epoch's champion; a program already taken is
passed over. pmars -P has no draws and every evolver draw comes from its
seed, so the set repeats exactly.

Usage: bench/judge/make.py [--work DIR] [--jobs N] [--scores-only]
                           [--from-stage N]
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
import soup_runs  # noqa: E402

NANOTEST = os.path.join(ROOT, "nanotest")
HAND = os.path.join(HERE, "hand")
EVOLVER = os.path.join(HERE, "pool_evolver.py")
POOL = 30
# Epochs, children an epoch at most, children without a new best that end
# an epoch, and whether a child races.
SMALL = ["--epochs", "6", "--evaluations", "2500", "--stall", "800"]
BROAD = ["--epochs", "4", "--evaluations", "4000", "--stall", "1200",
         "--race"]
STAGE_1_2 = ["j1", "j2", "j3", "j4", "j5", "j6", "j7"]
# name, seed, benchmark (folders of this tree or runs of an earlier stage),
# the evolver's options
STAGES = [
    [("j1", 9101, [NANOTEST], SMALL),
     ("j2", 9202, [NANOTEST], SMALL),
     ("j3", 9303, [HAND], SMALL),
     ("j4", 9404, [NANOTEST, HAND], SMALL)],
    [("j5", 9505, ["j1", "j3"], SMALL),
     ("j6", 9606, ["j2", "j4"], SMALL),
     ("j7", 9707, ["j2", "j3"], SMALL)],
    [("j8", 9808, STAGE_1_2 + [HAND, NANOTEST], BROAD),
     ("j9", 9909, STAGE_1_2 + [HAND, NANOTEST], BROAD),
     ("j10", 10010, ["j5", "j6", "j7", HAND], BROAD),
     ("j11", 10111, ["j1", "j2", "j3", "j4", HAND, NANOTEST], BROAD)],
]


def evolve(work, run):
    name, seed, bench, options = run
    out = os.path.join(work, name)
    shutil.rmtree(out, ignore_errors=True)
    bench = [b if os.path.isabs(b) else os.path.join(work, b) for b in bench]
    with open(out + ".log", "w") as log:
        subprocess.run([sys.executable, EVOLVER, "--seed", str(seed),
                        "--name", name, "--out", out, "--bench"] + bench +
                       options + ["--pool", str(POOL), "--keep", "1"],
                       stdout=log, stderr=subprocess.STDOUT, check=True)
    return name


def collect(work):
    """Fills bred/ with every run's champions; the old bred/ stays until the
    new one is whole."""
    bred = os.path.join(HERE, "bred")
    making = bred + ".new"
    shutil.rmtree(making, ignore_errors=True)
    os.makedirs(making)
    taken = set()
    for stage in STAGES:
        for name, _, _, _ in stage:
            if not os.path.isdir(os.path.join(work, name)):
                raise SystemExit("no run %s in %s" % (name, work))
            for f in soup_runs.red_files(os.path.join(work, name)):
                with open(f) as g:
                    text = g.read()
                p = soup_runs.program_of(text)
                if p in taken:
                    continue
                taken.add(p)
                shutil.copyfile(f, os.path.join(making, os.path.basename(f)))
    shutil.rmtree(bred, ignore_errors=True)
    os.rename(making, bred)
    return len(taken)


def check_loads(members):
    """Stops on a member that pmars loads with a warning or an error."""
    for m in members:
        out = subprocess.run(soup_runs.SCORE_COMMAND + ["-r", "1", m, m],
                             capture_output=True, text=True)
        if out.returncode != 0 or out.stderr.strip():
            raise SystemExit("%s does not load cleanly: %s" % (m, out.stderr))


def write_scores(jobs):
    members = soup_runs.red_files(os.path.join(HERE, "bred")) + \
        soup_runs.red_files(HAND)
    check_loads(members)
    scores = soup_runs.mean_points([(m, members) for m in members], jobs)
    rows = sorted(zip(members, scores), key=lambda r: -r[1])
    with open(os.path.join(HERE, "scores.txt"), "w") as f:
        f.write("# points per 100 rounds against the whole judging set "
                "(itself included), pmars -b -P -s 80 -p 80 -c 800 -l 5 -d 5\n")
        for m, s in rows:
            f.write("%6.1f %s\n" % (s, os.path.relpath(m, HERE)))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--work", default="/tmp/judge-make")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--scores-only", action="store_true")
    ap.add_argument("--from-stage", type=int, default=1,
                    help="breed from this stage on, the earlier ones kept "
                    "in the work folder")
    args = ap.parse_args()
    if not args.scores_only:
        os.makedirs(args.work, exist_ok=True)
        for stage in STAGES[args.from_stage - 1:]:
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                for name in pool.map(lambda r: evolve(args.work, r), stage):
                    print("bred", name, flush=True)
        print(collect(args.work), "distinct bred members", flush=True)
    rows = write_scores(args.jobs)
    print("%d members; scores from %.1f to %.1f" % (len(rows), rows[-1][1],
                                                     rows[0][1]))


if __name__ == "__main__":
    sys.exit(main())
