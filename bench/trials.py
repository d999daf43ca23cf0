#!/usr/bin/env python3
"""Breeding variants tried side by side, judged on warriors no run ever saw.

Runs K seeded headless runs of each variant (one core each, at most --cores
at once), every run in its own folder under --out with the default settings
(changed only by the variants that are settings) and --no-hall (kept by the
variants that cross the hall's warriors), for equal
fights per run (--fights: a quarter, a half and all of them are the table's
moments) or equal time (--minutes 10,20,40: the
moments; each run ends its segments by deleting its stop file, as a user
does). Equal time is what a user gets, but it is fair only when every
variant's runs share the machine at once (run them in one invocation with
cores for all); equal fights is fair on a machine loaded by others. Each run
is fought in segments that end at the moments; segment i of run k (counting
from 0 in the order they were run, so that a later invocation with more
fights or minutes goes on from the soup and the next seeds) has the seed
--seed-base + 100 k + i, the same for every variant, so a run is repeatable
from its seeds (the fights of a timed run are as many as its time allowed)
and the variants start from the same draws. After each segment the soup is
kept as it is.

Then each kept soup's strongest warriors are scored against the held-out set
(bench/heldout: warriors bred by other runs and hand-written ones; --heldout
chooses another, e.g. a screening set kept apart from the one that judges). The
strongest are the --top cells with the highest wins x score, the soup's own
record: nothing about the held-out set takes part in the choice. A run's
figure at a moment is the mean held-out score of those cells, in points per
100 rounds (pmars -P, every starting position, 300 at most). The table gives
per variant and moment the mean over runs, their spread (the sample
standard deviation, and the worst and the best run), and the variant's
fights per second.

The runs and scores are kept in --out, so a second invocation only does what
is missing: it can be stopped and started again.

A variant may join others with "+" (cross-any+rounds-150): its runs have
the options and settings of each.

Usage: bench/trials.py [--variants baseline,close-rounds,...] [--runs 4]
                       [--fights 300000 | --minutes 10,20,40] [--cores 8]
                       [--out DIR] [--top 10] [--run-list 1,3] [--no-runs]
                       [--seed-base 26000] [--heldout DIR]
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

# The variants that are the program's own (--variant NAME, listed by
# quillora --variant help); "baseline" is the run with none.
PROGRAM_VARIANTS = ["close-rounds", "archive-opponents", "tournament",
                    "adaptive-mutation", "yardstick-opponents",
                    "yardstick-judge", "elite-grid", "hall-crossover",
                    "bench-pool", "strong-tables"]
# The program's variants that draw on the hall's set, which a trial's run
# folder does not hold (nor, in a build tree, the program's data): their
# run folders get a link to the checkout's, found as the working folder's
# own (--hall-bench would not go with --no-hall).
HALL_SET = os.path.join(soup_runs.ROOT, "nanozoo")
NEEDS_HALL_SET = {"bench-pool", "hall-crossover", "yardstick-opponents",
                  "yardstick-judge"}
# The program's variants that cross the hall's warriors: their runs keep the
# hall, which measures on a thread of its own beside the run's core.
NEEDS_HALL = {"hall-crossover"}
# The default chances of the mutations that change a line, which the
# mutation variants scale together.
MUTATION_CHANCES = {
    "deletechance": .02, "insertchance": .02, "instchance": .02,
    "modchance": .03, "modeAchance": .03, "dataAchance": .05,
    "modeBchance": .03, "dataBchance": .05, "endchance": .05,
}
# Variants that are settings rather than options: the keys their runs'
# quillora.ini changes.
SETTINGS = {
    "rounds-150": {"rounds": 150},
    "rounds-200": {"rounds": 200},
    "half-soup": {"xsize": 39},
    "double-soup": {"xsize": 154},
    "cross-any": {"crossmode": 4},
    "mutation-half": {k: v / 2 for k, v in MUTATION_CHANCES.items()},
    "mutation-double": {k: v * 2 for k, v in MUTATION_CHANCES.items()},
    # Crossover that switches parent only between lines, so that a line's
    # opcode, modes and fields come from one parent.
    "line-crossover": {"flipitemchance": 0},
}
SEED_BASE = 26000
HELDOUT = os.path.join(soup_runs.ROOT, "bench", "heldout")


def parts(variant):
    """The variants a name joins with "+", e.g. cross-any+rounds-150."""
    return variant.split("+")


def variant_options(variant):
    """The options of a variant's runs: one --variant with the program's
    variants it joins, or none."""
    names = [p for p in parts(variant) if p in PROGRAM_VARIANTS]
    options = [] if NEEDS_HALL & set(names) else ["--no-hall"]
    return options + (["--variant", ",".join(names)] if names else [])


def link_hall_set(folder, variant):
    """Gives the run folder of a variant that draws on the hall's set the
    checkout's broad set."""
    link = os.path.join(folder, os.path.basename(HALL_SET))
    if NEEDS_HALL_SET & set(parts(variant)) and not os.path.lexists(link):
        os.symlink(HALL_SET, link)


def variant_settings(variant):
    settings = {}
    for p in parts(variant):
        settings.update(SETTINGS.get(p, {}))
    return settings


class Schedule:
    """The table's moments: fights, or minutes of wall time."""

    def __init__(self, fights=None, minutes=None):
        self.timed = minutes is not None
        self.moments = (sorted(minutes) if self.timed else
                        [fights // 4, fights // 2, fights])
        self.unit = "min" if self.timed else "fights"

    def label(self, moment):
        return "%d min" % moment if self.timed else "%d" % moment

    def mark(self, moment):
        """The name a moment's files carry in a run's folder."""
        return "%dmin" % moment if self.timed else "%d" % moment


def run_folder(out, variant, k):
    return os.path.join(out, variant, "run%d" % k)


def do_run(binary, out, variant, k, schedule, seed_base, print_lock):
    folder = run_folder(out, variant, k)
    soup_runs.make_run_folder(binary, folder, variant_settings(variant))
    link_hall_set(folder, variant)
    options = variant_options(variant)
    log = os.path.join(folder, "stderr.txt")
    done = 0
    for moment in schedule.moments:
        mark = os.path.join(folder, "segment%s.json" % schedule.mark(moment))
        if os.path.exists(mark):
            done = moment
            continue
        # Segments count from 0 in the order they were run: a second
        # invocation with more fights goes on with the next seeds.
        segment = len([n for n in os.listdir(folder)
                       if n.startswith("segment")])
        seed = seed_base + 100 * k + segment
        if schedule.timed:
            seconds = 60.0 * (moment - done)
            fights = soup_runs.run_quillora_for(binary, folder, seed, seconds,
                                                options, log)
        else:
            fights = moment - done
            seconds = soup_runs.run_quillora(binary, folder, seed, fights,
                                             options, log)
        soup_runs.snapshot_soup(os.path.join(folder, "soup"),
                                os.path.join(folder,
                                             "at" + schedule.mark(moment)))
        with open(mark, "w") as f:
            json.dump({"seed": seed, "fights": fights, "seconds": seconds}, f)
        with print_lock:
            print("%s run %d: %s, %d fights at %.0f/s" %
                  (variant, k, schedule.label(moment), fights,
                   fights / seconds), flush=True)
        done = moment


def run_score(folder, mark, top, heldout, cores):
    """The run's figure at the moment of mark, against the held-out set
    heldout (a folder and its warriors), kept in its folder once worked
    out."""
    heldout_dir, heldout = heldout
    name = "score%s-top%d" % (mark, top)
    if os.path.abspath(heldout_dir) != os.path.abspath(HELDOUT):
        name += "-" + os.path.basename(os.path.normpath(heldout_dir))
    path = os.path.join(folder, name + ".json")
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)["mean"]
    snap = os.path.join(folder, "at" + mark)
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


def hall_note(variants):
    """What the table says of the runs' halls."""
    kept = [v for v in variants if NEEDS_HALL & set(parts(v))]
    if not kept:
        return "--no-hall"
    return "--no-hall but for %s (its hall measures on a core beside the run)" % (
        ", ".join(kept))


def table(args, schedule, variants, heldout):
    lines = []
    if schedule.timed:
        lines.append("Equal time per run, the runs of every variant side by "
                     "side. One core per run (-j 1), nice 10, %s, "
                     "default settings, seeds from %d." %
                     (hall_note(variants), args.seed_base))
    else:
        lines.append("Equal fights per run: %d (not equal time: on a machine "
                     "shared and loaded, time would favour the runs that met "
                     "less load). One core per run (-j 1), nice 10, "
                     "%s, default settings, seeds from %d." %
                     (args.fights, hall_note(variants), args.seed_base))
    lines.append("Held-out set: %d warriors (%s). A run's figure: "
                 "the mean score, in points per 100 rounds of pmars -P "
                 "against the held-out set, of its %d cells with the highest "
                 "wins x score." % (len(heldout[1]),
                                    os.path.relpath(heldout[0],
                                                    soup_runs.ROOT),
                                    args.top))
    lines.append("")
    head = "| variant | fights/s |"
    rule = "|---|---|"
    for moment in schedule.moments:
        head += " %s: runs | mean | sd | worst | best |" % schedule.label(
            moment)
        rule += "---|---|---|---|---|"
    lines += [head, rule]
    for variant in variants:
        row = "| %s |" % variant
        rates = []
        cols = []
        for moment in schedule.moments:
            figures = []
            for k in range(1, args.runs + 1):
                folder = run_folder(args.out, variant, k)
                if not os.path.isdir(folder):
                    continue
                figure = run_score(folder, schedule.mark(moment), args.top,
                                   heldout, args.cores)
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
    parser.add_argument("--minutes", default="",
                        help="equal time instead: the moments in minutes, "
                        "e.g. 10,20,40")
    parser.add_argument("--seed-base", type=int, default=SEED_BASE)
    parser.add_argument("--heldout", default=HELDOUT,
                        help="the folder of warriors that judges")
    parser.add_argument("--cores", type=int, default=8)
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--out", default=os.path.join(soup_runs.ROOT, "build",
                                                      "trials"))
    parser.add_argument("--binary", default=soup_runs.DEFAULT_BINARY)
    parser.add_argument("--no-runs", action="store_true",
                        help="only score and tabulate what has been run")
    args = parser.parse_args()
    variants = args.variants.split(",")
    known = ["baseline"] + PROGRAM_VARIANTS + list(SETTINGS)
    for v in variants:
        for p in parts(v):
            if p not in known:
                parser.error("unknown variant %s (known: %s, and any of "
                             "them joined with +)" % (p, ", ".join(known)))

    schedule = (Schedule(minutes=[int(m) for m in args.minutes.split(",")])
                if args.minutes else Schedule(fights=args.fights))
    if not args.no_runs:
        lock = threading.Lock()
        numbers = ([int(k) for k in args.run_list.split(",")]
                   if args.run_list else range(1, args.runs + 1))
        jobs = [(v, k) for k in numbers for v in variants]
        with concurrent.futures.ThreadPoolExecutor(args.cores) as pool:
            futures = [pool.submit(do_run, args.binary, args.out, v, k,
                                   schedule, args.seed_base, lock)
                       for v, k in jobs]
            for f in futures:
                f.result()

    heldout = (args.heldout, soup_runs.red_files(args.heldout))
    text = table(args, schedule, variants, heldout)
    print(text)
    with open(os.path.join(args.out, "table.md"), "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    main()
