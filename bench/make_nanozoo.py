#!/usr/bin/env python3
"""Breeds the nanozoo benchmark set from scratch and chooses its members.

    bench/make_nanozoo.py breed  [--work DIR] [--binary PATH] [--scale X]
    bench/make_nanozoo.py choose [--work DIR] [--out DIR]
    bench/make_nanozoo.py all    [--work DIR] [--out DIR] [--binary PATH]

breed: the independent runs of RUNS below, each in a folder of its own under
the work folder (default build/nanozoo-work), headless, with its seed, its
settings and its number of fights written here; at most CORES cores at once,
at a low priority. --scale multiplies every run's fights (0.01 for a quick
try of the whole road).

choose: reads every run's final soup and writes the set into --out (default
nanozoo/ of the repository): the 13 warriors of nanotest/ and BRED warriors
of the runs, chosen for strength against a panel and for variety (the rules
are in choose_members below), then every member's score against the whole
set (as the benchmark key B measures with benchdir set to the set), the
file bred-for.txt with the settings the members were bred for, scores.txt
and the set's README.md.

How a warrior's strategy is told (from pmars's own listing of the loaded
program, so that labels and number forms do not matter):
  imp      a MOV.I that copies itself ("#x" or "$0" as source) to "$n" where
           k * n = 1 modulo the core for some k up to 9 (an imp, or a spiral
           of k points)
  scanner  SEQ, SNE or CMP, or JMZ or JMN: it looks at the core and acts on
           what it sees (the bombs a scanner drops do not make it a stone)
  paper    SPL and a MOV from a pointer to a pointer (both operands indirect):
           it copies itself and starts the copy
  stone    a MOV of a fixed bomb through a pointer (source "$" or "#", not an
           imp; target indirect) with ADD, SUB or MUL stepping the pointer
  clear    such a bombing MOV through an incremented or decremented pointer
           ("<", ">", "{", "}") without ADD, SUB or MUL: it walks the core
  mixes    a warrior may have several of these: "paper+imp", "clear+imp", ...
  other    none of them (dat-only, spl-only and other oddities)
"""

import argparse
import collections
import concurrent.futures
import math
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# What the set is bred for and measured with: the default settings of
# quillora.ini and its benchmark (benchrounds 250, benchfixed yes).
CORESIZE = 80
MAXLEN = 5
PROCESSES = 80
CYCLES = 800
MINDISTANCE = 5
BENCHROUNDS = 250

CORES = 8  # at most this many cores busy at once
NICE = 10

# The independent runs: seed, settings written into the run's quillora.ini
# over the defaults, fights (of each island for an island run), and for an
# island run the number of islands and fights between migrants.
RUNS = [
    dict(id=1, seed=1101, fights=400000,
         ini=dict(crossmode=0, xsize=77, ysize=21, rounds=100)),
    dict(id=2, seed=2202, fights=400000,
         ini=dict(crossmode=1, xsize=77, ysize=21, rounds=100)),
    dict(id=3, seed=3303, fights=300000,
         ini=dict(crossmode=2, xsize=40, ysize=20, rounds=50)),
    dict(id=4, seed=4404, fights=300000,
         ini=dict(crossmode=3, xsize=77, ysize=21, rounds=200)),
    dict(id=5, seed=5505, fights=250000,
         ini=dict(crossmode=4, xsize=30, ysize=15, rounds=100)),
    dict(id=6, seed=6606, fights=500000,
         ini=dict(crossmode=1, xsize=120, ysize=40, rounds=100,
                  attraction="no")),
    dict(id=7, seed=7707, fights=400000,
         ini=dict(crossmode=4, xsize=77, ysize=21, rounds=100,
                  insertchance=.05, deletechance=.05, dataAchance=.1,
                  dataBchance=.1)),
    dict(id=8, seed=8808, fights=400000,
         ini=dict(crossmode=2, xsize=60, ysize=30, rounds=150,
                  randomspecies="yes")),
    dict(id=9, seed=9909, fights=200000, islands=4, migrate=2000,
         ini=dict(crossmode=1, xsize=40, ysize=20, rounds=100)),
    dict(id=10, seed=10010, fights=250000,
         ini=dict(crossmode=0, xsize=25, ysize=10, rounds=100,
                  specieschanges=20, minstartsize=3)),
]

# The choice (choose_members).
BRED = 150            # bred members, beside the 13 of nanotest
BY_STRENGTH = 100     # of them the strongest that the limits let in
PER_CLASS = 6         # at least this many of each common strategy, if bred
PER_PATTERN = 2       # members with the same instructions but for numbers
PER_SPECIES = 3       # members of one species of one run
PER_RUN = 30          # members from one run
PER_STRATEGY = 60     # members of one strategy (or one mix)
TOP_PER_RUN = 70      # pool: each run's best cells by wins x score ...
TOP_PER_CLASS = 10    # ... the best of each strategy and mix in the run ...
RANDOM_PER_RUN = 20   # ... and this many other cells drawn at random
PANEL = 50            # panel: nanotest and this many warriors of the pool
CHOICE_SEED = 24

COMMON = ["paper", "stone", "scanner", "clear", "imp"]


def bench_args(first, second, rounds=BENCHROUNDS):
    return ["pmars", "-b", "-f", "-s", str(CORESIZE), "-c", str(CYCLES),
            "-p", str(PROCESSES), "-r", str(rounds), "-l", str(MAXLEN),
            "-d", str(MINDISTANCE), str(first), str(second)]


# ---------------------------------------------------------------- breed

def ini_text(settings):
    lines = ["displaysoup no"]
    for key, value in settings.items():
        lines.append(f"{key} {value}")
    return "".join(line + "\r\n" for line in lines)


def run_command(run, binary, scale):
    fights = max(200, int(run["fights"] * scale))
    quillora = [str(binary), "--seed", str(run["seed"]), "--fights",
                str(fights), "--no-hall"]
    if "islands" in run:
        as_root = ["--allow-run-as-root"] if os.geteuid() == 0 else []
        return (["mpirun", *as_root, "--bind-to", "none", "-np",
                 str(run["islands"]), *quillora, "--islands",
                 "--migrate-every", str(run["migrate"])],
                run["islands"])
    return quillora, 1


def breed(work, binary, scale):
    work.mkdir(parents=True, exist_ok=True)
    waiting = list(RUNS)
    running = []  # (run, process, cores, started)
    busy = 0
    while waiting or running:
        while waiting:
            command, cores = run_command(waiting[0], binary, scale)
            if busy + cores > CORES:
                break
            run = waiting.pop(0)
            folder = work / f"run-{run['id']:02d}"
            if folder.exists():
                shutil.rmtree(folder)
            folder.mkdir()
            (folder / "quillora.ini").write_text(ini_text(run["ini"]))
            (folder / "command").write_text(" ".join(command) + "\n")
            with open(folder / "run.log", "w") as out, \
                    open(folder / "run.err", "w") as err:
                process = subprocess.Popen(
                    command, cwd=folder, stdout=out, stderr=err,
                    stdin=subprocess.DEVNULL)
            running.append((run, process, cores, time.time()))
            busy += cores
            print(f"run {run['id']} started: {' '.join(command)}", flush=True)
        time.sleep(2)
        for entry in list(running):
            run, process, cores, started = entry
            if process.poll() is None:
                continue
            running.remove(entry)
            busy -= cores
            print(f"run {run['id']} ended with status {process.returncode} "
                  f"after {time.time() - started:.0f} s", flush=True)
            if process.returncode != 0:
                sys.exit(f"run {run['id']} failed: see "
                         f"{work}/run-{run['id']:02d}/run.err")


# ---------------------------------------------------------------- programs

LISTING_LINE = re.compile(
    r"^(\w+)?\s+([A-Z]{3})\.([A-Z]{1,2})\s+([#$@*<>{}])\s*(-?\d+),"
    r"\s*([#$@*<>{}])\s*(-?\d+)\s*$")


def assembled(path):
    """The program as pmars loads it: (instructions, start), or None when
    pmars does not accept it. Each instruction is (opcode, modifier, A mode,
    A value, B mode, B value), values reduced modulo the core."""
    result = subprocess.run(
        ["pmars", "-r", "0", "-s", str(CORESIZE), "-p", str(PROCESSES),
         "-c", str(CYCLES), "-l", str(MAXLEN), "-d", str(MINDISTANCE),
         str(path)], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    instructions = []
    start = 0
    for line in result.stdout.splitlines():
        match = LISTING_LINE.match(line)
        if not match:
            continue
        label, op, mod, am, av, bm, bv = match.groups()
        if label == "START":
            start = len(instructions)
        instructions.append((op, mod, am, int(av) % CORESIZE, bm,
                             int(bv) % CORESIZE))
    if not instructions or len(instructions) > MAXLEN:
        return None
    return tuple(instructions), start


def program_key(program):
    instructions, start = program
    return " ".join(f"{op}.{mod} {am}{av},{bm}{bv}"
                    for op, mod, am, av, bm, bv in instructions) + f" @{start}"


def pattern_of(program):
    """The instructions without their numbers."""
    return " ".join(f"{op}.{mod} {am}{bm}" for op, mod, am, _, bm, _ in
                    program[0])


def strategy_of(program):
    instructions = program[0]
    ops = {op for op, *_ in instructions}
    labels = set()
    for op, mod, am, av, bm, bv in instructions:
        if (op == "MOV" and mod == "I" and (am == "#" or (am == "$" and av == 0))
                and bm == "$" and bv != 0
                and any(k * bv % CORESIZE == 1 for k in range(1, 10))):
            labels.add("imp")
    if ops & {"SEQ", "SNE", "CMP", "JMZ", "JMN"}:
        labels.add("scanner")
    indirect = set("@*<>{}")
    walking = set("<>{}")
    for op, mod, am, av, bm, bv in instructions:
        if op != "MOV":
            continue
        if "SPL" in ops and am in indirect and bm in indirect:
            labels.add("paper")
        self_copy = mod == "I" and (am == "#" or (am == "$" and av == 0))
        if am in "$#" and not self_copy and bm in indirect:
            if ops & {"ADD", "SUB", "MUL"}:
                labels.add("stone")
            elif bm in walking:
                labels.add("clear")
    if "scanner" in labels:
        labels -= {"stone", "clear"}
    order = ["paper", "stone", "scanner", "clear", "imp"]
    return "+".join(l for l in order if l in labels) or "other"


# ---------------------------------------------------------------- battles

def score_of(first, second, rounds=BENCHROUNDS):
    """The raw score of first against second, as the benchmark fights."""
    out = subprocess.run(bench_args(first, second, rounds),
                         capture_output=True, text=True).stdout
    match = re.search(r"scores (-?\d+)", out)
    if not match:
        raise RuntimeError(f"no score: {first} vs {second}: {out!r}")
    return int(match.group(1))


def adjusted(raw_scores, rounds=BENCHROUNDS):
    """The benchmark's adjusted score: mean points per 100 rounds, cut to
    one decimal place."""
    mean = sum(raw_scores) / len(raw_scores)
    return math.floor(10 * (mean / (rounds / 100)) + 1e-9) / 10


def scores_against(warriors, opponents, rounds=BENCHROUNDS):
    """Each warrior's adjusted score against all opponents."""
    with concurrent.futures.ThreadPoolExecutor(CORES) as pool:
        rows = {w: pool.map(lambda o, w=w: score_of(w, o, rounds), opponents)
                for w in warriors}
        return {w: adjusted(list(raws), rounds) for w, raws in rows.items()}


# ---------------------------------------------------------------- choose

def header_number(text, key):
    match = re.search(rf"^;{key}\s+(-?[\d.]+)", text, re.M)
    return float(match.group(1)) if match else 0.0


def header_word(text, key):
    match = re.search(rf"^;{key}\s+(\S+)", text, re.M)
    return match.group(1) if match else ""


class Candidate:
    def __init__(self, path, run, island, text, program):
        self.path = path
        self.run = run
        self.island = island
        self.text = text
        self.program = program
        self.key = program_key(program)
        self.pattern = pattern_of(program)
        self.strategy = strategy_of(program)
        self.species = (run["id"],
                        header_word(text, "species").removesuffix(".red"))
        self.attraction = (header_number(text, "wins") *
                           header_number(text, "score"))
        self.score = None

    @property
    def stem(self):
        where = f"r{self.run['id']:02d}"
        if self.island is not None:
            where += f"i{self.island}"
        return f"{where}-{self.path.stem}"


def soups_of(work, run):
    folder = work / f"run-{run['id']:02d}"
    if "islands" in run:
        return [(i, folder / f"island-{i}" / "soup")
                for i in range(run["islands"])]
    return [(None, folder / "soup")]


def pool_of(work, rng):
    """Each run's distinct programs: its best cells by wins x score, the
    best of each strategy by the same, and some drawn at random."""
    pool = []
    seen = set()
    for run in RUNS:
        cells = []
        for island, soup in soups_of(work, run):
            paths = sorted(soup.glob("*.red"))
            with concurrent.futures.ThreadPoolExecutor(CORES) as workers:
                programs = list(workers.map(assembled, paths))
            for path, program in zip(paths, programs):
                if program is None:
                    continue
                cell = Candidate(path, run, island, path.read_text(), program)
                if cell.key in seen:
                    continue
                seen.add(cell.key)
                cells.append(cell)
        cells.sort(key=lambda c: -c.attraction)
        best = cells[:TOP_PER_RUN]
        per_class = collections.Counter()
        for c in cells[TOP_PER_RUN:]:
            if per_class[c.strategy] < TOP_PER_CLASS:
                per_class[c.strategy] += 1
                best.append(c)
        rest = [c for c in cells if c not in best]
        pool += best + rng.sample(rest, min(RANDOM_PER_RUN, len(rest)))
        print(f"run {run['id']}: {len(cells)} distinct programs", flush=True)
    return pool


class Limits:
    def __init__(self, taken_keys):
        self.keys = set(taken_keys)
        self.patterns = collections.Counter()
        self.species = collections.Counter()
        self.runs = collections.Counter()
        self.strategies = collections.Counter()

    def admits(self, c):
        return (c.key not in self.keys
                and self.patterns[c.pattern] < PER_PATTERN
                and self.species[c.species] < PER_SPECIES
                and self.runs[c.run["id"]] < PER_RUN
                and self.strategies[c.strategy] < PER_STRATEGY)

    def take(self, c):
        self.keys.add(c.key)
        self.patterns[c.pattern] += 1
        self.species[c.species] += 1
        self.runs[c.run["id"]] += 1
        self.strategies[c.strategy] += 1


def choose_members(pool, nanotest_keys, rng):
    """BRED members: first the strongest few of every common strategy and
    of the mixes, then the strongest that the limits let in up to
    BY_STRENGTH, then, for variety, members drawn at random from the rest of
    the pool's stronger half. Every member passes the limits: a program
    once, PER_PATTERN of one pattern, PER_SPECIES of one run's species,
    PER_RUN of one run, PER_STRATEGY of one strategy or mix."""
    ranked = sorted(pool, key=lambda c: (-c.score, c.key))
    limits = Limits(nanotest_keys)
    chosen = []

    def take(c):
        limits.take(c)
        chosen.append(c)

    for strategy in COMMON + ["mix"]:
        n = 0
        for c in ranked:
            is_mix = "+" in c.strategy
            if (strategy == "mix" and not is_mix) or \
                    (strategy != "mix" and c.strategy != strategy):
                continue
            if n >= PER_CLASS:
                break
            if limits.admits(c):
                take(c)
                n += 1
    for c in ranked:
        if len(chosen) >= BY_STRENGTH:
            break
        if limits.admits(c):
            take(c)
    median = statistics.median(c.score for c in ranked)
    rest = [c for c in ranked if c.score >= median]
    rng.shuffle(rest)
    for c in rest + ranked:
        if len(chosen) >= BRED:
            break
        if limits.admits(c):
            take(c)
    return chosen


def member_text(c):
    run = c.run
    settings = ", ".join(f"{k} {v}" for k, v in run["ini"].items())
    where = f"run {run['id']}"
    if c.island is not None:
        where += f" island {c.island}"
    code = []
    for line in c.text.splitlines():
        if line.startswith(";") or not line.strip():
            continue
        code.append(line.rstrip())
    header = [
        ";redcode-94",
        f";name nanozoo {c.stem}",
        ";author Quillora",
        f";strategy {c.strategy}: bred by Quillora, {where} (seed "
        f"{run['seed']}; {settings}), cell {c.path.stem}, generation "
        f"{header_number(c.text, 'generation'):g}",
        f";zoo run {run['id']} species {c.species[1] or '-'} "
        f"pattern {c.pattern.replace(' ', '_')}",
        ";assert 1",
    ]
    return "\n".join(header + code) + "\n"


def write_set(out, members, nanotest):
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("*.red"):
        old.unlink()
    for path in nanotest:
        shutil.copyfile(path, out / path.name)
    for c in members:
        (out / f"{c.stem}.red").write_text(member_text(c))
    (out / "bred-for.txt").write_text(
        "# The settings the warriors of this set were bred for and are "
        "measured with.\n"
        f"coresize {CORESIZE}\nmaxlen {MAXLEN}\nprocesses {PROCESSES}\n"
        f"cycles {CYCLES}\nmindistance {MINDISTANCE}\n")


def write_scores(out):
    files = sorted(out.glob("*.red"))
    scores = scores_against(files, files)
    lines = [f"# Each member's score against the whole set ({len(files)} "
             f"warriors), {BENCHROUNDS} rounds, fixed positions, as the "
             "benchmark measures it.\n", f"rounds {BENCHROUNDS}\n"]
    for f in files:
        lines.append(f"{f.name} {scores[f]:.1f}\n")
    (out / "scores.txt").write_text("".join(lines))
    return files, scores


def write_readme(out, files, scores, nanotest_names):
    values = sorted(scores.values())
    strategies = collections.Counter()
    for f in files:
        strategies[strategy_of(assembled(f))] += 1
    runs = []
    for run in RUNS:
        settings = ", ".join(f"`{k} {v}`" for k, v in run["ini"].items())
        kind = (f"{run['islands']} islands under `mpirun`, a migrant every "
                f"{run['migrate']} fights, {run['fights']} fights each"
                if "islands" in run else f"{run['fights']} fights")
        count = sum(1 for f in files if f.name.startswith(
            f"r{run['id']:02d}"))
        runs.append(f"| {run['id']} | {run['seed']} | {settings} | {kind} | "
                    f"{count} |")
    rows = []
    for rank, f in enumerate(sorted(files, key=lambda f: (-scores[f],
                                                          f.name)), 1):
        origin = "nanotest" if f.name in nanotest_names else "bred"
        rows.append(f"| {rank} | `{f.name}` | {strategy_of(assembled(f))} | "
                    f"{origin} | {scores[f]:.1f} |")
    text = f"""# nanozoo

A broad benchmark set for Quillora's default core (coresize {CORESIZE}, at
most {MAXLEN} instructions, {PROCESSES} processes, {CYCLES} cycles, minimum
distance {MINDISTANCE}; `bred-for.txt` says so for the program): the
{len(nanotest_names)} hand-written warriors of `nanotest/` and {len(files) -
len(nanotest_names)} warriors bred by Quillora itself, {len(files)} in all. The
hall of fame measures against it by default, so that its ranking rewards
warriors that are strong against many kinds of opponent, not the ones that
beat thirteen.

## How it was made

`bench/make_nanozoo.py all` makes it from scratch (35 minutes of breeding
on {CORES} cores of a busy machine, then about 5 of choosing). The program's
own draws repeat from the seeds; pmars draws the warriors' start positions
itself (`doublefixed no`), so the soups, and with them the set, repeat
exactly only where those do. It breeds {len(RUNS)} independent headless runs, each with its
own seed and settings over the defaults (`--seed`, `--fights`, `--no-hall`),
at most {CORES} cores at once:

| Run | Seed | Settings | Length | Members |
|---|---|---|---|---|
{chr(10).join(runs)}

Then it chooses the members from the final soups:

- The pool: each run's {TOP_PER_RUN} best distinct programs by wins x score
  (the `;wins` and `;score` lines the run keeps), the {TOP_PER_CLASS} best of
  each strategy and mix among the rest, and {RANDOM_PER_RUN} of its other
  cells drawn at random. Two files are the same program when pmars
  loads the same instructions (values taken modulo the core) and the same
  start.
- Strength: each pool warrior's benchmark score against a panel, the
  {len(nanotest_names)} of `nanotest/` and {PANEL} pool warriors drawn at random.
- The choice: first the {PER_CLASS} strongest of each common strategy (paper,
  stone, scanner, clear, imp) and of the mixes, then the strongest up to
  {BY_STRENGTH}, then warriors drawn at random from the pool's stronger half
  up to {BRED}. Every member is a program of its own, at most {PER_PATTERN}
  share one instruction pattern (opcodes, modifiers and modes without the
  numbers), at most {PER_SPECIES} one species of one run (the `;zoo` line
  names both), at most {PER_RUN} come from one run and at most
  {PER_STRATEGY} share one strategy (evolution in this core breeds papers
  above all).

A member's strategy is told from its loaded program (`;strategy` and the
table below): *imp* a `MOV.I` that copies itself to a step k x step = 1
modulo the core (k up to 9, spirals too); *scanner* `SEQ`, `SNE`, `CMP`,
`JMZ` or `JMN`; *paper* `SPL` with a `MOV` from a pointer to a pointer;
*stone* a `MOV` of a fixed bomb through a pointer with `ADD`, `SUB` or `MUL`
stepping it; *clear* such a `MOV` through an incremented or decremented
pointer without them; several of these make a mix; *other* none.

| Strategy | Members |
|---|---|
{chr(10).join(f"| {s} | {n} |" for s, n in sorted(strategies.items()))}

## How strong its members are

Each member's score against the whole set, itself included ({BENCHROUNDS}
rounds, fixed positions: what key B shows with `benchdir` set to this
folder), is in `scores.txt`: minimum {values[0]:.1f}, median
{statistics.median(values):.1f}, maximum {values[-1]:.1f}. The hall of fame
tells where its best stands among them, as "better than N of {len(files)} set
members".

| Rank | Member | Strategy | From | Score |
|---|---|---|---|---|
{chr(10).join(rows)}
"""
    (out / "README.md").write_text(text)


def choose(work, out):
    rng = random.Random(CHOICE_SEED)
    nanotest = sorted((ROOT / "nanotest").glob("*.red"))
    nanotest_keys = {program_key(assembled(p)) for p in nanotest}
    pool = [c for c in pool_of(work, rng) if c.key not in nanotest_keys]
    panel = nanotest + [c.path for c in
                        rng.sample(pool, min(PANEL, len(pool)))]
    print(f"pool {len(pool)}, panel {len(panel)}", flush=True)
    scores = scores_against([c.path for c in pool], panel)
    for c in pool:
        c.score = scores[c.path]
    members = choose_members(pool, nanotest_keys, rng)
    print(f"chosen {len(members)}: " + ", ".join(
        f"{s} {n}" for s, n in sorted(collections.Counter(
            c.strategy for c in members).items())), flush=True)
    write_set(out, members, nanotest)
    files, member_scores = write_scores(out)
    write_readme(out, files, member_scores, {p.name for p in nanotest})
    print(f"wrote {len(files)} warriors into {out}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("stage", choices=["breed", "choose", "all"])
    parser.add_argument("--work", type=Path,
                        default=ROOT / "build" / "nanozoo-work")
    parser.add_argument("--out", type=Path, default=ROOT / "nanozoo")
    parser.add_argument("--binary", type=Path,
                        default=ROOT / "build" / "release" / "quillora")
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    os.nice(NICE)
    if args.stage in ("breed", "all"):
        breed(args.work, args.binary.resolve(), args.scale)
    if args.stage in ("choose", "all"):
        choose(args.work, args.out)


if __name__ == "__main__":
    main()
