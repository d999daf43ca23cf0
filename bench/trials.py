#!/usr/bin/env python3
"""Breeding variants tried side by side, judged on warriors no run ever saw.

Runs K seeded headless runs of each variant (one core each, at most --cores
at once), every run in its own folder under --out with the default settings
and --no-hall, and equal fights per run: equal time would favour whichever
run shares the loaded machine with less. Each run is fought in segments
that end at the moments of the table (a quarter, a half and all of its
fights); segment i of run k (counting from 0 in the order they were run, so
that a later invocation with more fights goes on from the soup and the next
seeds) has the seed 26000 + 100 k + i, the same for every variant, so a run is repeatable from its seeds and the variants start
from the same draws. After each segment the soup is kept as it is.

Then each kept soup's strongest warriors are scored against the held-out set
(bench/heldout: warriors bred by other runs and hand-written ones). The
strongest are the --top cells with the highest wins x score, the soup's own
record: nothing about the held-out set takes part in the choice. A run's
figure at a moment is the mean held-out score of those cells, in points per
100 rounds (pmars -P, every starting position, 300 at most). The table gives
per variant and moment the mean over runs, their spread (the sample
standard deviation, and the worst and the best run), and the variant's
fights per second.

The runs and scores are kept in --out, so a second invocation only does what
is missing: it can be stopped and started again.

Usage: bench/trials.py [--variants baseline,close-rounds,...] [--runs 4]
                       [--fights 300000] [--cores 8] [--out DIR] [--top 10]
                       [--run-list 1,3] [--no-runs]
"""

import argparse
import concurrent.futures
import json
import os
import statistics
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soup_runs  # noqa: E402

# The variants: the options a run of each is given, beside --no-hall.
VARIANTS = {
    "baseline": [],
    "close-rounds": ["--close-rounds"],
    "archive-opponents": ["--archive-opponents"],
    "tournament": ["--tournament"],
    "adaptive-mutation": ["--adaptive-mutation"],
    "strong": ["--strong"],
}
MOMENTS = (4, 2, 1)  # a quarter, a half and all of the fights
SEED_BASE = 26000
HELDOUT = os.path.join(soup_runs.ROOT, "bench", "heldout")


def moments(fights):
    return [fights // d for d in MOMENTS]


def run_folder(out, variant, k):
    return os.path.join(out, variant, "run%d" % k)


def do_run(binary, out, variant, k, fights, print_lock):
    folder = run_folder(out, variant, k)
    soup_runs.make_run_folder(binary, folder, {})
    done = 0
    for moment in moments(fights):
        mark = os.path.join(folder, "segment%d.json" % moment)
        if os.path.exists(mark):
            done = moment
            continue
        # Segments count from 0 in the order they were run: a second
        # invocation with more fights goes on with the next seeds.
        segment = len([n for n in os.listdir(folder)
                       if n.startswith("segment")])
        seed = SEED_BASE + 100 * k + segment
        seconds = soup_runs.run_quillora(
            binary, folder, seed, moment - done,
            ["--no-hall"] + VARIANTS[variant],
            os.path.join(folder, "stderr.txt"))
        soup_runs.snapshot_soup(os.path.join(folder, "soup"),
                                os.path.join(folder, "at%d" % moment))
        with open(mark, "w") as f:
            json.dump({"seed": seed, "fights": moment - done,
                       "seconds": seconds}, f)
        with print_lock:
            print("%s run %d: %d fights at %.0f/s" %
                  (variant, k, moment, (moment - done) / seconds), flush=True)
        done = moment


def run_score(folder, moment, top, heldout, cores):
    """The run's figure at moment, kept in its folder once worked out."""
    path = os.path.join(folder, "score%d-top%d.json" % (moment, top))
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)["mean"]
    snap = os.path.join(folder, "at%d" % moment)
    if not os.path.isdir(snap):
        return None
    cells = soup_runs.strongest_cells(snap, top)
    scores = soup_runs.mean_points(
        [(os.path.join(snap, name), heldout) for name, _ in cells], cores)
    mean = sum(scores) / len(scores)
    with open(path, "w") as f:
        json.dump({"mean": mean, "cells": [c[0] for c in cells],
                   "scores": scores}, f)
    return mean


def fights_per_second(folder):
    fights = seconds = 0
    for name in os.listdir(folder):
        if name.startswith("segment") and name.endswith(".json"):
            with open(os.path.join(folder, name)) as f:
                mark = json.load(f)
            fights += mark["fights"]
            seconds += mark["seconds"]
    return fights / seconds if seconds else None


def table(args, variants, heldout):
    lines = []
    lines.append("Equal fights per run: %d (not equal time: the machine is "
                 "shared and loaded, so time would favour the runs that met "
                 "less load). One core per run (-j 1), nice 10, --no-hall, "
                 "default settings." % args.fights)
    lines.append("Held-out set: %d warriors (bench/heldout). A run's figure: "
                 "the mean score, in points per 100 rounds of pmars -P "
                 "against the held-out set, of its %d cells with the highest "
                 "wins x score." % (len(heldout), args.top))
    lines.append("")
    head = "| variant | fights/s |"
    rule = "|---|---|"
    for moment in moments(args.fights):
        head += " %d: runs | mean | sd | worst | best |" % moment
        rule += "---|---|---|---|---|"
    lines += [head, rule]
    for variant in variants:
        row = "| %s |" % variant
        rates = []
        cols = []
        for moment in moments(args.fights):
            figures = []
            for k in range(1, args.runs + 1):
                folder = run_folder(args.out, variant, k)
                if not os.path.isdir(folder):
                    continue
                figure = run_score(folder, moment, args.top, heldout,
                                   args.cores)
                if figure is not None:
                    figures.append(figure)
            if figures:
                spread = (statistics.stdev(figures) if len(figures) > 1
                          else float("nan"))
                cols.append(" %d | %.1f | %.1f | %.1f | %.1f |" %
                            (len(figures), statistics.mean(figures), spread,
                             min(figures), max(figures)))
            else:
                cols.append(" 0 | - | - | - | - |")
        for k in range(1, args.runs + 1):
            folder = run_folder(args.out, variant, k)
            if os.path.isdir(folder):
                rate = fights_per_second(folder)
                if rate:
                    rates.append(rate)
        row += " %s |" % ("%.0f" % statistics.mean(rates) if rates else "-")
        lines.append(row + "".join(cols))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--variants", default="baseline,close-rounds,"
                        "archive-opponents,tournament,adaptive-mutation")
    parser.add_argument("--runs", type=int, default=4)
    parser.add_argument("--run-list", default="",
                        help="run only these runs, e.g. 1,3 (default all)")
    parser.add_argument("--fights", type=int, default=300000)
    parser.add_argument("--cores", type=int, default=8)
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--out", default=os.path.join(soup_runs.ROOT, "build",
                                                      "trials"))
    parser.add_argument("--binary", default=soup_runs.DEFAULT_BINARY)
    parser.add_argument("--no-runs", action="store_true",
                        help="only score and tabulate what has been run")
    args = parser.parse_args()
    variants = args.variants.split(",")
    for v in variants:
        if v not in VARIANTS:
            parser.error("unknown variant %s (known: %s)" %
                         (v, ", ".join(VARIANTS)))

    if not args.no_runs:
        lock = threading.Lock()
        numbers = ([int(k) for k in args.run_list.split(",")]
                   if args.run_list else range(1, args.runs + 1))
        jobs = [(v, k) for k in numbers for v in variants]
        with concurrent.futures.ThreadPoolExecutor(args.cores) as pool:
            futures = [pool.submit(do_run, args.binary, args.out, v, k,
                                   args.fights, lock) for v, k in jobs]
            for f in futures:
                f.result()

    heldout = soup_runs.red_files(HELDOUT)
    text = table(args, variants, heldout)
    print(text)
    with open(os.path.join(args.out, "table.md"), "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    main()
