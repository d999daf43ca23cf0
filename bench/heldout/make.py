#!/usr/bin/env python3
"""Makes the bred part of the held-out set, bench/heldout/bred/, from scratch.

The held-out set judges warriors of trial runs (bench/trials.py): it plays
no part in any run, in any choice of the program, or in the hall. Its bred
part comes from six seeded headless runs whose seeds and settings differ
from everything else (the trials use the default settings and seeds from
26000 on); the core stays the default nano core, coresize 80, maxlen 5,
cycles 800, processes 80. From each run it takes the 10 distinct programs
with the highest wins x score and 3 more distinct programs drawn at random
(seeded); a program already taken from an earlier run is passed over. The
hand-written part, bench/heldout/hand/, is not touched.

Usage: bench/heldout/make.py [--binary PATH] [--work DIR] [--jobs N]
"""

import argparse
import os
import random
import shutil
import sys
import concurrent.futures

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import soup_runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIGHTS = 160000
BEST = 10
RANDOM = 3
# name, seed, settings changed from the defaults
RUNS = [
    ("h1", 7101, {"crossmode": 0, "xsize": 40, "ysize": 12}),
    ("h2", 7202, {"crossmode": 2, "rounds": 50}),
    ("h3", 7303, {"crossmode": 4, "xsize": 30, "ysize": 30, "rounds": 200}),
    ("h4", 7404, {"crossmode": 3, "xsize": 60, "ysize": 16,
                  "instchance": 0.05}),
    ("h5", 7505, {"crossmode": 1, "xsize": 20, "ysize": 10, "rounds": 150,
                  "deletechance": 0.04, "insertchance": 0.04}),
    ("h6", 7606, {"crossmode": 4, "randomspecies": "yes",
                  "flipitemchance": 0.15}),
]


def breed(binary, work, run):
    name, seed, settings = run
    folder = os.path.join(work, name)
    if os.path.exists(folder):
        shutil.rmtree(folder)
    soup_runs.make_run_folder(binary, folder, settings)
    seconds = soup_runs.run_quillora(binary, folder, seed, FIGHTS,
                                     ["--no-hall"],
                                     os.path.join(folder, "stderr.txt"))
    return name, seconds


def choose(work, run, taken):
    name, seed, _ = run
    cells = soup_runs.strongest_cells(os.path.join(work, name, "soup"),
                                      10 ** 9)
    chosen = []

    def take(cell):
        program = soup_runs.program_of(cell[1])
        if program in taken:
            return False
        taken.add(program)
        chosen.append(cell)
        return True

    rest = []
    for cell in cells:
        if len(chosen) < BEST:
            if not take(cell):
                continue
        else:
            rest.append(cell)
    draw = random.Random(seed)
    draw.shuffle(rest)
    for cell in rest:
        if len(chosen) == BEST + RANDOM:
            break
        take(cell)
    return [(name + "_" + cell_name, text) for cell_name, text in chosen]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=soup_runs.DEFAULT_BINARY)
    parser.add_argument("--work", default=os.path.join(soup_runs.ROOT, "build",
                                                       "heldout-runs"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, seconds in pool.map(lambda r: breed(args.binary, args.work,
                                                      r), RUNS):
            print("%s: %d fights in %.0f s" % (name, FIGHTS, seconds))

    taken = {soup_runs.program_of(open(f, newline="").read())
             for f in soup_runs.red_files(os.path.join(HERE, "hand"))}
    bred = os.path.join(HERE, "bred")
    if os.path.exists(bred):
        shutil.rmtree(bred)
    os.makedirs(bred)
    for run in RUNS:
        for file_name, text in choose(args.work, run, taken):
            with open(os.path.join(bred, file_name), "w", newline="") as f:
                f.write(text)
    print("%d bred warriors in %s" % (len(os.listdir(bred)), bred))


if __name__ == "__main__":
    main()
