#!/usr/bin/env python3
"""Does the hall's best generalise? A trial on a held-out set.

    bench/heldout_trial.py run --work DIR [--hall-bench DIR] [--minutes 20]
                           [--jobs 8] [--seed N]
    bench/heldout_trial.py score --work DIR --heldout DIR

run: one headless run of the default settings in the work folder with its
hall of fame measuring against --hall-bench (default nanozoo/ of the
repository; nanotest/ for today's yardstick), ended after --minutes by
deleting the stop file, at a low priority.

score: the hall's best five and 60 cells of the final soup drawn at random,
each scored against the held-out set (the warriors of its folder and its
subfolders, a set the hall never measured with, such as the trials'
bench/heldout/) and against both yardsticks (nanotest/ and nanozoo/) as key
B scores them; prints one table.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_nanozoo as zoo  # noqa: E402

ROOT = zoo.ROOT
SAMPLE = 60
SAMPLE_SEED = 60

def run(work, binary, hall_bench, minutes, jobs, seed):
    work.mkdir(parents=True, exist_ok=True)
    (work / "quillora.ini").write_text("displaysoup no\r\n")
    command = [str(binary), "-j", str(jobs), "--seed", str(seed),
               "--hall-bench", str(hall_bench)]
    (work / "command").write_text(" ".join(command) + "\n")
    with open(work / "run.log", "w") as out, open(work / "run.err", "w") as err:
        process = subprocess.Popen(command, cwd=work, stdout=out, stderr=err,
                                   stdin=subprocess.DEVNULL,
                                   preexec_fn=lambda: os.nice(zoo.NICE))
        stop = work / "DeleteMe"
        end = time.time() + 60 * minutes
        while time.time() < end and process.poll() is None:
            time.sleep(5)
        if stop.exists():
            stop.unlink()
        process.wait()
    print(f"run ended with status {process.returncode}: {work}")


def renamed(path, folder, name):
    """A copy of the warrior under a name of its own, as the benchmark
    needs the warrior's name in its score line."""
    text = path.read_text()
    lines = [line for line in text.splitlines()
             if not line.startswith(";name")]
    copy = folder / f"{name}.red"
    copy.write_text("\n".join([f";name {name}"] + lines) + "\n")
    return copy


def score(work, heldout_dir):
    hall = sorted((work / "hall").glob("[0-9]*.red"))[:5]
    cells = sorted((work / "soup").glob("*.red"))
    sample = random.Random(SAMPLE_SEED).sample(cells, min(SAMPLE, len(cells)))
    folder = work / "scored"
    folder.mkdir(exist_ok=True)
    warriors = {}
    for i, path in enumerate(hall):
        warriors[renamed(path, folder, f"hall{i + 1}")] = ("hall", path.name)
    for path in sample:
        warriors[renamed(path, folder, f"cell{path.stem}")] = ("cell",
                                                               path.name)
    sets = {"held-out": sorted(Path(heldout_dir).rglob("*.red")),
            "nanotest": sorted((ROOT / "nanotest").glob("*.red")),
            "nanozoo": sorted((ROOT / "nanozoo").glob("*.red"))}
    scores = {name: zoo.scores_against(list(warriors), opponents)
              for name, opponents in sets.items()}
    against = ""
    if hall:
        line = [l for l in hall[0].read_text().splitlines()
                if l.startswith(";hall ")]
        against = line[0].split(" against ", 1)[1] if line else ""
    print(f"work {work}; hall against {against}; held-out "
          f"{len(sets['held-out'])} warriors ({heldout_dir})")
    print("| warrior | " + " | ".join(f"vs {n} ({len(o)})"
                                       for n, o in sets.items()) + " |")
    print("|---|" + "---|" * len(sets))
    for w, (kind, name) in warriors.items():
        if kind == "hall":
            print(f"| hall {name} | " + " | ".join(
                f"{scores[n][w]:.1f}" for n in sets) + " |")
    cell_ws = [w for w, (kind, _) in warriors.items() if kind == "cell"]
    for n in sets:
        best = max(cell_ws, key=lambda w: scores[n][w])
        print(f"| best of {len(cell_ws)} cells by {n} ({warriors[best][1]}) | "
              + " | ".join(f"{scores[m][best]:.1f}" for m in sets) + " |")
    print("| mean of the cells | " + " | ".join(
        f"{statistics.mean(scores[n][w] for w in cell_ws):.1f}"
        for n in sets) + " |")
    best_cell = max(scores["held-out"][w] for w in cell_ws)
    hall_best = scores["held-out"][next(iter(warriors))] if hall else 0
    print(f"hall's best vs held-out {hall_best:.1f}; best of the cells "
          f"{best_cell:.1f}: {'met' if hall_best >= best_cell else 'not met'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("stage", choices=["run", "score"])
    parser.add_argument("--work", type=Path)
    parser.add_argument("--heldout", type=Path)
    parser.add_argument("--hall-bench", type=Path, default=ROOT / "nanozoo")
    parser.add_argument("--minutes", type=float, default=20)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--seed", type=int, default=8080)
    parser.add_argument("--binary", type=Path,
                        default=ROOT / "build" / "release" / "quillora")
    args = parser.parse_args()
    if args.stage == "run":
        run(args.work.resolve(), args.binary.resolve(),
            args.hall_bench.resolve(), args.minutes, args.jobs, args.seed)
    else:
        os.nice(zoo.NICE)
        score(args.work.resolve(), args.heldout.resolve())


if __name__ == "__main__":
    main()
