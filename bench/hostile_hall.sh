#!/usr/bin/env bash
# Peak memory and run time of a short headless run with the hall of fame on,
# in three working folders: a plain one, one whose hall holds an entry of
# 200 MB (sparse), and one whose hall holds a progress log of 100 MB of real
# rows. Each row: the folder, the exit status, the peak resident memory
# (/usr/bin/time -v) and the wall time of `quillora --fights N`.
#
#   bench/hostile_hall.sh [--fights N] [--repeat R] [program ...]
#
# Each program given (default: build/release/quillora, built when missing)
# runs every folder R times, from a fresh copy each time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fights=400
repeat=3
programs=()
while (($#)); do
  case "$1" in
    --fights) fights="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    -*) echo "usage: $0 [--fights N] [--repeat R] [program ...]" >&2; exit 2 ;;
    *) programs+=("$1"); shift ;;
  esac
done
if ((${#programs[@]} == 0)); then
  if [[ ! -x "$root/build/release/quillora" ]]; then
    (cd "$root" && cmake --preset release >/dev/null)
    cmake --build "$root/build/release" -j6 --target quillora >/dev/null
  fi
  programs=("$root/build/release/quillora")
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for folder in plain entry200MB log100MB; do
  mkdir -p "$work/$folder/hall"
  printf 'xsize 6\r\nysize 5\r\ndisplaysoup no\r\nbenchrounds 20\r\nbenchdir %s\r\n' \
    "$root/nanotest" >"$work/$folder/quillora.ini"
done
printf ';redcode\n' >"$work/entry200MB/hall/0100-aaaaaaaaaaaa.red"
truncate -s 200M "$work/entry200MB/hall/0100-aaaaaaaaaaaa.red"
awk 'BEGIN {
  print "time,elapsed_s,fights,fights_per_s,best_score,sample_best,sample_mean,sample_size,species,mean_length"
  for (i = 0; bytes < 100 * 1024 * 1024; i++) {
    line = sprintf("2026-12-24T%02d:%02d:00,%d,%d,41.20,%.1f,150.0,140.0,5,12,3.20",
                   int(i / 60) % 24, i % 60, i * 60, i * 2400, 100 + i * 1e-5)
    print line; bytes += length(line) + 1
  }
}' >"$work/log100MB/hall/progress.csv"

printf '%-40s %-10s %6s %10s %8s\n' program folder status peak_kB wall_s
for program in "${programs[@]}"; do
  for folder in plain entry200MB log100MB; do
    for ((r = 0; r < repeat; r++)); do
      run="$work/run"
      rm -rf "$run" && cp -a "$work/$folder" "$run"
      status=0
      (cd "$run" && /usr/bin/time -f '%M %e' -o "$work/time" \
        "$program" --fights "$fights" >/dev/null 2>&1) || status=$?
      read -r peak wall <"$work/time"
      printf '%-40s %-10s %6s %10s %8s\n' "$program" "$folder" "$status" \
        "$peak" "$wall"
    done
  done
done
