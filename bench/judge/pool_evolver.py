#!/usr/bin/env python3
"""A benchmark-driven pool evolver for nano warriors, written to breed the
judging set (bench/judge/) outside the soup's basin.

It breeds the way the evolvers that fill the public hills do, not as the
soup does (no grid, no neighbours, no fight between two candidates): a pool
of candidates, every one scored against a fixed benchmark of warriors with
pmars (every start position both ways, -P, so a score has no noise), a
child of a pool member (mutated, sometimes crossed with another member)
replacing the pool's worst when it scores more. When the pool's best has
not improved for a while, or after an epoch's number of evaluations, the
epoch's champion is kept and the pool starts again from random warriors:
every epoch is a family of its own.

The draws come from the seed alone and pmars -P has no draws of its own, so
a run repeats exactly.

With --race a child meets the benchmark in an order drawn from the seed
and is dropped once it falls well behind the pool's worst on the way,
which makes a large benchmark affordable.

Usage: pool_evolver.py --seed N --bench DIR_OR_FILE... --out DIR
                       [--epochs N] [--evaluations N] [--stall N]
                       [--pool N] [--keep N] [--race] [--work DIR]
"""

import argparse
import os
import random
import subprocess
import sys

PMARS = "/usr/local/bin/pmars"
CORE = 80
MAXLEN = 5
NANO = ["-b", "-P", "-s", str(CORE), "-p", "80", "-c", "800",
        "-l", str(MAXLEN), "-d", "5"]

# Opcodes with weights near what small warriors use: moves, splits, adds and
# loops common, the rest rare.
OPCODES = [("mov", 14), ("spl", 7), ("add", 6), ("sub", 3), ("jmp", 5),
           ("djn", 5), ("jmz", 3), ("jmn", 2), ("dat", 4), ("seq", 2),
           ("sne", 2), ("slt", 1), ("mul", 1), ("div", 1), ("mod", 1),
           ("nop", 1)]
MODIFIERS = ["a", "b", "ab", "ba", "f", "x", "i"]
MODES = ["#", "$", "@", "<", ">", "*", "{", "}"]
MODE_WEIGHTS = [4, 6, 2, 2, 3, 1, 1, 3]
# The modifier each opcode takes most often, given a new instruction.
USUAL = {"mov": "i", "spl": "a", "add": "ab", "sub": "ab", "jmp": "a",
         "djn": "b", "jmz": "b", "jmn": "b", "dat": "f", "seq": "i",
         "sne": "i", "slt": "ab", "mul": "ab", "div": "ab", "mod": "ab",
         "nop": "f"}


def signed(v):
    v %= CORE
    return v - CORE if v > CORE // 2 else v


def random_value(draw):
    if draw.random() < 0.5:
        return draw.randint(-8, 8)
    return draw.randint(-CORE // 2 + 1, CORE // 2)


def random_instruction(draw):
    op = draw.choices([o for o, _ in OPCODES], [w for _, w in OPCODES])[0]
    mod = USUAL[op] if draw.random() < 0.6 else draw.choice(MODIFIERS)
    return [op, mod, draw.choices(MODES, MODE_WEIGHTS)[0], random_value(draw),
            draw.choices(MODES, MODE_WEIGHTS)[0], random_value(draw)]


def random_warrior(draw):
    length = draw.randint(2, MAXLEN)
    return {"code": [random_instruction(draw) for _ in range(length)],
            "start": draw.randrange(length)}


def copy_warrior(w):
    return {"code": [list(i) for i in w["code"]], "start": w["start"]}


def mutate(w, draw):
    """One to three changes of one kind each: a field, a line, the start."""
    w = copy_warrior(w)
    for _ in range(draw.choice([1, 1, 1, 2, 2, 3])):
        code = w["code"]
        line = draw.randrange(len(code))
        kind = draw.random()
        if kind < 0.12:
            code[line][0] = draw.choices([o for o, _ in OPCODES],
                                         [x for _, x in OPCODES])[0]
        elif kind < 0.22:
            code[line][1] = draw.choice(MODIFIERS)
        elif kind < 0.32:
            code[line][2 + 2 * draw.randrange(2)] = draw.choices(
                MODES, MODE_WEIGHTS)[0]
        elif kind < 0.62:
            field = 3 + 2 * draw.randrange(2)
            if draw.random() < 0.6:
                code[line][field] = signed(code[line][field] +
                                           draw.choice([-2, -1, 1, 2]))
            else:
                code[line][field] = random_value(draw)
        elif kind < 0.72:
            code[line] = random_instruction(draw)
        elif kind < 0.80 and len(code) < MAXLEN:
            code.insert(draw.randrange(len(code) + 1),
                        random_instruction(draw) if draw.random() < 0.5
                        else list(code[line]))
        elif kind < 0.88 and len(code) > 1:
            del code[line]
        elif kind < 0.94 and len(code) > 1:
            other = draw.randrange(len(code))
            code[line], code[other] = code[other], code[line]
        else:
            w["start"] = draw.randrange(len(code))
        w["start"] = min(w["start"], len(w["code"]) - 1)
    return w


def cross(a, b, draw):
    """The first lines of a and the last of b, at most MAXLEN in all."""
    head = draw.randint(1, len(a["code"]))
    tail = draw.randint(0, len(b["code"]) - 1)
    code = [list(i) for i in a["code"][:head] + b["code"][tail:]][:MAXLEN]
    return {"code": code, "start": min(a["start"], len(code) - 1)}


def program(w):
    lines = []
    for n, (op, mod, am, a, bm, b) in enumerate(w["code"]):
        label = "start" if n == w["start"] else ""
        lines.append("%-8s%s.%-3s %s%d, %s%d" % (label, op, mod, am, a, bm, b))
    lines.append("        end     start")
    return "\n".join(lines) + "\n"


def warrior_text(w, name, strategy):
    return (";redcode-94\n;name %s\n;author Quillora Team\n;strategy %s\n"
            ";assert CORESIZE==%d && MAXLENGTH>=%d\n\n%s"
            % (name, strategy, CORE, len(w["code"]), program(w)))


def points(warrior_file, opponent_file):
    """warrior's points per 100 rounds against the opponent, every position
    both ways (142 rounds)."""
    out = subprocess.run([PMARS] + NANO + [warrior_file, opponent_file],
                         capture_output=True, text=True).stdout.splitlines()
    scores = [l for l in out if " scores " in l]
    results = [l for l in out if l.startswith("Results:")]
    if len(scores) < 2 or not results:
        return None
    rounds = sum(int(x) for x in results[0].split()[1:4])
    return int(scores[0].split()[-1]) * 100.0 / rounds


# With racing: after this many opponents a child whose mean so far is below
# the pool's worst by more than the margin is dropped unscored.
RACE = [(10, 20.0), (20, 12.0), (35, 6.0)]


class Scorer:
    def __init__(self, bench, work, race):
        self.bench = bench
        self.file = os.path.join(work, "candidate.red")
        self.race = race
        self.evaluations = 0

    def score(self, w, bar=None):
        """The mean points against the benchmark; -1 for a warrior that does
        not load or, racing, falls behind bar on the way."""
        with open(self.file, "w") as f:
            f.write(warrior_text(w, "candidate", "candidate"))
        self.evaluations += 1
        total = 0.0
        for n, opponent in enumerate(self.bench, 1):
            p = points(self.file, opponent)
            if p is None:
                return -1.0
            total += p
            if self.race and bar is not None:
                for count, margin in RACE:
                    if n == count and total / n + margin < bar:
                        return -1.0
        return total / len(self.bench)


def tournament(pool, draw, size=3):
    return max(draw.sample(pool, size), key=lambda m: m["score"])


def epoch(scorer, draw, pool_size, evaluations, stall, log):
    """One family: a pool from random warriors, bred until stalled."""
    pool, seen = [], set()
    while len(pool) < pool_size:
        w = random_warrior(draw)
        text = program(w)
        if text in seen:
            continue
        seen.add(text)
        w["score"] = scorer.score(w)
        pool.append(w)
    best = max(m["score"] for m in pool)
    since = 0
    for n in range(evaluations):
        if draw.random() < 0.2:
            child = cross(tournament(pool, draw), tournament(pool, draw), draw)
            if draw.random() < 0.5:
                child = mutate(child, draw)
        else:
            child = mutate(tournament(pool, draw), draw)
        text = program(child)
        since += 1
        if text in seen:
            continue
        seen.add(text)
        worst = min(range(len(pool)), key=lambda i: pool[i]["score"])
        child["score"] = scorer.score(child, pool[worst]["score"])
        if child["score"] > pool[worst]["score"]:
            pool[worst] = child
        if child["score"] > best + 1e-9:
            best, since = child["score"], 0
        if since >= stall:
            break
    pool.sort(key=lambda m: -m["score"])
    log("  epoch ended after %d children, best %.1f" % (n + 1, best))
    return pool


def bench_files(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            files += sorted(os.path.join(p, n) for n in os.listdir(p)
                            if n.endswith(".red"))
        else:
            files.append(p)
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--bench", nargs="+", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--name", default="p")
    ap.add_argument("--epochs", type=int, default=5)
    ap.add_argument("--evaluations", type=int, default=2000)
    ap.add_argument("--stall", type=int, default=600)
    ap.add_argument("--pool", type=int, default=30)
    ap.add_argument("--keep", type=int, default=2,
                    help="best distinct members kept from each epoch")
    ap.add_argument("--race", action="store_true",
                    help="drop a child that falls behind early, the "
                    "benchmark met in an order drawn from the seed")
    ap.add_argument("--work", default=None)
    args = ap.parse_args()

    draw = random.Random(args.seed)
    bench = bench_files(args.bench)
    if args.race and len(bench) > RACE[0][0]:
        random.Random(args.seed + 1).shuffle(bench)
    work = args.work or args.out + ".work"
    os.makedirs(work, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    scorer = Scorer(bench, work, args.race)

    def log(line):
        print(line, flush=True)

    log("run %s seed %d against %d warriors" % (args.name, args.seed,
                                                len(bench)))
    for e in range(1, args.epochs + 1):
        pool = epoch(scorer, draw, args.pool, args.evaluations, args.stall,
                     log)
        for k, m in enumerate(pool[:args.keep], 1):
            name = "%s_e%d_%d" % (args.name, e, k)
            strategy = ("bred by bench/judge/pool_evolver.py, seed %d, epoch "
                        "%d, against %d benchmark warriors: %.1f"
                        % (args.seed, e, len(bench), m["score"]))
            with open(os.path.join(args.out, name + ".red"), "w") as f:
                f.write(warrior_text(m, name, strategy))
    log("%d evaluations" % scorer.evaluations)


if __name__ == "__main__":
    sys.exit(main())
