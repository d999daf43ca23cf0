"""Headless runs of two builds of Quillora on copies of one soup, in
alternating slices (each build first in every other round): fights per
second at each -j, and the run loop's own thread's CPU per fight (utime +
stime of the main thread over the slice).

    python3 bench/loop_ab.py BEFORE AFTER [--jobs 1,14] [--rounds 3]
        [--seconds 5] [--soup DIR]

The soup is the default 77 x 21 one, filled and evolved by 20,000 fights of
AFTER at -j 14 with --no-hall (as the jobs measurement makes its soup),
unless --soup names a folder of cells to start from. Battles are pmars's
(the program's default path).
"""

import argparse
import os
import select
import shutil
import subprocess
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
START_LINES = 20  # report lines that show the run under way
SETTLE_SECONDS = 1.0


def thread_cpu_seconds(pid):
    with open(f"/proc/{pid}/task/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Program:
    def __init__(self, binary, folder, args):
        self.folder = folder
        self.proc = subprocess.Popen(
            [binary, "-C", folder] + args, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        os.set_blocking(self.proc.stdout.fileno(), False)

    def count_lines(self, seconds):
        """Line ends read in the next seconds; -1 at the end of output."""
        until = time.monotonic() + seconds
        lines = 0
        fd = self.proc.stdout.fileno()
        while True:
            left = until - time.monotonic()
            if left <= 0:
                return lines
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                return -1
            lines += chunk.count(b"\n")

    def stop(self):
        try:
            os.unlink(os.path.join(self.folder, "DeleteMe"))
        except FileNotFoundError:
            pass
        while self.count_lines(1) >= 0:
            pass
        self.proc.wait(60)


def make_folder(folder, soup):
    os.makedirs(folder)
    with open(os.path.join(folder, "quillora.ini"), "w", newline="") as f:
        f.write("displaysoup no\r\n")
    if soup:
        shutil.copytree(soup, os.path.join(folder, "soup"))


def measure(binary, folder, jobs, seconds):
    program = Program(binary, folder, ["-j", str(jobs), "--no-hall"])
    seen = 0
    limit = time.monotonic() + 60
    while seen < START_LINES:
        n = program.count_lines(0.05)
        if n < 0 or time.monotonic() > limit:
            raise RuntimeError(f"{binary} did not report fights")
        seen += n
    program.count_lines(SETTLE_SECONDS)
    cpu = thread_cpu_seconds(program.proc.pid)
    start = time.monotonic()
    fights = program.count_lines(seconds)
    wall = time.monotonic() - start
    cpu = thread_cpu_seconds(program.proc.pid) - cpu
    program.stop()
    return fights, wall, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--jobs", default="1,14")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--soup")
    options = parser.parse_args()
    jobs = [int(j) for j in options.jobs.split(",")]
    work = tempfile.mkdtemp(prefix="loop_ab.")
    soup = options.soup
    if not soup:
        evolved = os.path.join(work, "evolved")
        make_folder(evolved, None)
        subprocess.run([options.after, "-C", evolved, "-j", "14", "--no-hall",
                        "-q", "--fights", "20000"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        soup = os.path.join(evolved, "soup")
    totals = {}
    for round_ in range(options.rounds):
        for n in jobs:
            builds = [("before", options.before), ("after", options.after)]
            # Each build goes first in every other round, so that a load
            # that grows within a round weighs on both alike.
            for name, binary in builds[::1 if round_ % 2 == 0 else -1]:
                folder = os.path.join(work, "run")
                shutil.rmtree(folder, ignore_errors=True)
                make_folder(folder, soup)
                fights, wall, cpu = measure(binary, folder, n,
                                            options.seconds)
                t = totals.setdefault((name, n), [0, 0.0, 0.0])
                t[0] += fights
                t[1] += wall
                t[2] += cpu
                print(f"round {round_ + 1}, -j {n}, {name}: "
                      f"{fights / wall:.0f} fights/s, loop thread "
                      f"{1e6 * cpu / max(fights, 1):.0f} us CPU a fight",
                      flush=True)
    print("\n| -j | build | fights/s | loop thread CPU a fight |")
    print("|---|---|---|---|")
    for n in jobs:
        for name in ("before", "after"):
            fights, wall, cpu = totals[(name, n)]
            print(f"| {n} | {name} | {fights / wall:.0f} | "
                  f"{1e6 * cpu / max(fights, 1):.0f} us |")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
