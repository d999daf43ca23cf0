"""Seeded headless runs of Quillora and the scoring of their warriors with
pmars, shared by the held-out set's maker (bench/heldout/make.py) and the
trial harness (bench/trials.py).

A run lives in a folder of its own: its quillora.ini (the program's default
text with a few keys changed), its soup/ and nothing else. Warriors are
scored as the README's nano settings fight them, with every starting
position (pmars -P, 142 rounds), so a score has no noise of its own.
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BINARY = os.path.join(ROOT, "build", "release", "quillora")
PMARS = "/usr/local/bin/pmars"
# The default settings' core: coresize, processes, cycles, maxlen and the
# minimum distance, which is maxlen.
SCORE_COMMAND = [PMARS, "-b", "-P", "-s", "80", "-p", "80", "-c", "800",
                 "-l", "5", "-d", "5"]


def make_run_folder(binary, folder, settings):
    """Makes folder with the default quillora.ini, the soup not shown and
    the given keys changed (values as the settings file writes them)."""
    os.makedirs(folder, exist_ok=True)
    ini = os.path.join(folder, "quillora.ini")
    if not os.path.exists(ini):
        # The first start writes the default text, then refuses to show the
        # soup without a terminal.
        subprocess.run([binary, "-C", folder], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    changes = dict(settings)
    changes["displaysoup"] = "no"
    with open(ini, newline="") as f:
        lines = f.read().split("\r\n")
    for key, value in changes.items():
        pattern = re.compile(r"^" + re.escape(key) + r"(\s+)(\S+)(\s*)")
        for i, line in enumerate(lines):
            m = pattern.match(line)
            if m:
                field = len(m.group(2)) + len(m.group(3))
                lines[i] = (key + m.group(1) + str(value).ljust(field - 1) +
                            " " + line[m.end():])
                break
        else:
            raise ValueError("no key %s in %s" % (key, ini))
    with open(ini, "w", newline="") as f:
        f.write("\r\n".join(lines))


def run_quillora(binary, folder, seed, fights, options, log):
    """One headless run in folder: seeded, ended after fights fights.
    Returns the wall seconds it took. Raises on a non-zero exit."""
    # A run ended by --fights leaves its stop file, which would keep the
    # next run in the folder from starting.
    stop_file = os.path.join(folder, "DeleteMe")
    if os.path.exists(stop_file):
        os.remove(stop_file)
    command = ["nice", "-n", "10", binary, "-C", folder, "--seed", str(seed),
               "--fights", str(fights)] + list(options)
    started = time.monotonic()
    with open(log, "a") as err:
        err.write(" ".join(command) + "\n")
        err.flush()
        result = subprocess.run(command, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=err)
    seconds = time.monotonic() - started
    if result.returncode != 0:
        raise RuntimeError("%s ended with %d (see %s)" %
                           (" ".join(command), result.returncode, log))
    return seconds


def run_quillora_for(binary, folder, seed, seconds, options, log):
    """One headless run in folder: seeded, ended by deleting its stop file
    after seconds of wall time, as a user ends one. Returns the fights it
    made, from its closing line. Raises on a non-zero exit."""
    stop_file = os.path.join(folder, "DeleteMe")
    if os.path.exists(stop_file):
        os.remove(stop_file)
    command = ["nice", "-n", "10", binary, "-C", folder, "--seed", str(seed),
               "--quiet"] + list(options)
    with open(log, "a") as err:
        err.write(" ".join(command) + "\n")
        err.flush()
        start = err.tell()
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=err)
        deadline = time.monotonic() + seconds
        # The stop file appears once the run has started.
        while time.monotonic() < deadline and process.poll() is None:
            time.sleep(min(1.0, max(0.0, deadline - time.monotonic())))
        if process.poll() is None and os.path.exists(stop_file):
            os.remove(stop_file)
        returncode = process.wait()
    if returncode != 0:
        raise RuntimeError("%s ended with %d (see %s)" %
                           (" ".join(command), returncode, log))
    with open(log) as err:
        err.seek(start)
        ended = re.findall(r"Run ended: (\d+) fights", err.read())
    if not ended:
        raise RuntimeError("no closing line from %s (see %s)" %
                           (" ".join(command), log))
    return int(ended[-1])


def header_number(text, key):
    m = re.search(r"^;" + key + r" +(\S+)", text, re.MULTILINE)
    try:
        return float(m.group(1)) if m else 0.0
    except ValueError:
        return 0.0


def program_of(text):
    """The warrior's instructions and end line, without its header, case
    and spacing: two files with the same program fight the same."""
    body = []
    for line in text.replace("\r", "").split("\n"):
        line = line.strip().lower()
        if not line or line.startswith(";"):
            continue
        body.append(" ".join(line.replace(",", " , ").split()))
    return "\n".join(body)


def soup_cells(soup):
    """Every cell file of a soup folder: (name, text), by name."""
    cells = []
    for name in sorted(os.listdir(soup)):
        if re.fullmatch(r"\d+_\d+\.red", name):
            with open(os.path.join(soup, name), newline="") as f:
                cells.append((name, f.read()))
    return cells


def strongest_cells(soup, count):
    """The count cells with the highest wins x score, as the run recorded
    them; ties go to the first name. Only the soup's own records decide."""
    cells = soup_cells(soup)
    cells.sort(key=lambda c: (-header_number(c[1], "wins") *
                              header_number(c[1], "score"), c[0]))
    return cells[:count]


def snapshot_soup(soup, into):
    """Copies the soup's cell files into the folder into, which appears
    whole: a scoring started meanwhile sees no half-made snapshot."""
    making = into + ".tmp"
    shutil.rmtree(making, ignore_errors=True)
    os.makedirs(making)
    for name, _ in soup_cells(soup):
        shutil.copyfile(os.path.join(soup, name), os.path.join(making, name))
    shutil.rmtree(into, ignore_errors=True)
    os.rename(making, into)


def battle_points(warrior, opponent):
    """warrior's points per 100 rounds against opponent, every position."""
    out = subprocess.run(["nice", "-n", "10"] + SCORE_COMMAND +
                         [warrior, opponent], capture_output=True, text=True)
    scores = [l for l in out.stdout.splitlines() if " scores " in l]
    results = [l for l in out.stdout.splitlines() if l.startswith("Results:")]
    if len(scores) < 2 or not results:
        raise RuntimeError("pmars gave no score for %s against %s: %s" %
                           (warrior, opponent, out.stdout + out.stderr))
    rounds = sum(int(x) for x in results[0].split()[1:4])
    return int(scores[0].split()[-1]) * 100.0 / rounds


def mean_points(pairs, workers):
    """For each (warrior, [opponents]) the mean points per 100 rounds, the
    battles spread over workers processes."""
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        futures = [[pool.submit(battle_points, w, o) for o in opponents]
                   for w, opponents in pairs]
        return [sum(f.result() for f in fs) / len(fs) for fs in futures]


def red_files(folder):
    found = []
    for dirpath, _, names in os.walk(folder):
        found += [os.path.join(dirpath, n) for n in names if n.endswith(".red")]
    return sorted(found)
