#!/usr/bin/env python3
"""The token tables of the strong-tables variant (src/engine/strong_tables.cc),
drawn from what the strongest members of nanozoo/ use.

Every member of nanozoo/ is scored against every member (pmars -P, the
default core, points per 100 rounds); the strongest quarter by mean score
are counted: each opcode, modifier, A-mode and B-mode of their instruction
lines written in the soup's fixed format (the bred members; a hand-written
member with labels is left out and named). A table of N entries gives each
token of the default table one entry and shares the rest out by the counts
(largest remainders, ties by the default table's order), so that mutation
can still reach every token. Prints the four tables as C++ string literals
and the counts behind them.

Usage: bench/strong_tables.py [--cores 4]
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soup_runs  # noqa: E402

DEFAULT = {
    "instructions": ("spl " * 7 + "mov " * 8 + "djn " * 4 +
                     "dat jmp jmn jmz sne seq add sub mul div mod "),
    "modifiers": "i  i  i  f  x  a  b  ab ba ",
    "adrAmodes": "# $ @ * < > { } ",
    "adrBmodes": "# $ @ * < > { } ",
}
WIDTH = {"instructions": 4, "modifiers": 3, "adrAmodes": 2, "adrBmodes": 2}
SIZE = {"instructions": 60, "modifiers": 30, "adrAmodes": 24,
        "adrBmodes": 24}
LINE = re.compile(r"^([a-z]{3})\.([a-z]{1,2})\s+([#$@*<>{}])\s*-?\d+\s*,"
                  r"\s*([#$@*<>{}])\s*-?\d+\s*$")


def tokens(table, width):
    return [table[i:i + width] for i in range(0, len(table), width)]


def program(path):
    """The (opcode, modifier, A-mode, B-mode) of each line, or None when a
    line is not in the fixed format."""
    lines = []
    with open(path) as f:
        for raw in f:
            line = raw.strip().lower()
            if not line or line.startswith(";"):
                continue
            if line.startswith("end"):
                break
            m = LINE.match(line)
            if not m:
                return None
            lines.append(m.groups())
    return lines


def table_of(name, counts):
    width = WIDTH[name]
    order = []
    for t in tokens(DEFAULT[name], width):
        if t not in order:
            order.append(t)
    size = SIZE[name]
    rest = size - len(order)
    total = sum(counts.get(t, 0) for t in order)
    shares = {t: rest * counts.get(t, 0) / total for t in order}
    entries = {t: 1 + int(shares[t]) for t in order}
    left = size - sum(entries.values())
    for t in sorted(order, key=lambda t: (-(shares[t] - int(shares[t])),
                                          order.index(t)))[:left]:
        entries[t] += 1
    return "".join(t * entries[t] for t in order)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cores", type=int, default=4)
    args = parser.parse_args()
    zoo = sorted(p for p in soup_runs.red_files(
        os.path.join(soup_runs.ROOT, "nanozoo")))
    means = soup_runs.mean_points([(w, zoo) for w in zoo], args.cores)
    ranked = sorted(zip(means, zoo), reverse=True)
    strongest = ranked[:len(zoo) // 4]
    counts = {k: {} for k in WIDTH}
    left_out = []
    for score, path in strongest:
        lines = program(path)
        if lines is None:
            left_out.append(os.path.basename(path))
            continue
        for op, mod, a, b in lines:
            for key, tok in (("instructions", op + " "),
                             ("modifiers", (mod + "  ")[:3]),
                             ("adrAmodes", a + " "), ("adrBmodes", b + " ")):
                counts[key][tok] = counts[key].get(tok, 0) + 1
    print("// the strongest %d of %d (mean %.1f to %.1f), %d left out: %s" %
          (len(strongest), len(zoo), strongest[-1][0], strongest[0][0],
           len(left_out), " ".join(left_out)))
    for key in WIDTH:
        print("// %s counts: %s" % (key, " ".join(
            "%s=%d" % (t.strip(), n) for t, n in sorted(
                counts[key].items(), key=lambda kv: -kv[1]))))
        table = table_of(key, counts[key])
        print('%s = "%s";' % (key, table))


if __name__ == "__main__":
    main()
