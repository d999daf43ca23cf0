#!/usr/bin/env bash
# Total fights per second of 1, 2, 4 and 8 island soups on this machine,
# each island a headless run of the default 77 x 21 soup with the real
# simulator, started by mpirun. Every island count starts from an empty
# working folder, evolves for a warm-up that fills the soups, then the
# report lines of every island are counted over a measuring window.
#
#   bench/islands.sh [--warm-up S] [--window S] [--counts "1 2 4 8"]
#
# Builds the release preset (build/release) unless QUILLORA names the
# program to start with --islands.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
warmUp=20
window=30
counts="1 2 4 8"
while (($#)); do
  case "$1" in
    --warm-up) warmUp="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --counts) counts="$2"; shift 2 ;;
    *) echo "usage: $0 [--warm-up S] [--window S] [--counts \"1 2 4 8\"]" >&2
       exit 2 ;;
  esac
done

program="${QUILLORA:-}"
if [[ -z "$program" ]]; then
  (cd "$root" && cmake --preset release >/dev/null)
  cmake --build "$root/build/release" -j8 --target quillora >/dev/null
  program="$root/build/release/quillora"
fi
asRoot=()
if ((EUID == 0)); then asRoot=(--allow-run-as-root); fi

# The efficiency of k islands is their rate over k times that of the first
# count given (1 by default), and over k times that of one island measured
# right before them.

# Fights reported so far by every island of the folder.
fightsIn() {
  local dir="$1" total=0 n file
  for file in "$dir/rank0.out" "$dir"/island-*/evolve.log; do
    [[ -f "$file" ]] || continue
    n=$(grep -o ' Gen: ' "$file" | wc -l)
    total=$((total + n))
  done
  echo "$total"
}

now() { date +%s.%N; }

# Fights per second of k islands over the measuring window.
rateOf() {
  local k="$1" dir job f0 f1 t0 t1
  dir="$(mktemp -d /tmp/quillora-islands-bench.XXXXXX)"
  (cd "$dir" && exec mpirun "${asRoot[@]}" --bind-to none -np "$k" \
    "$program" --islands > rank0.out 2> rank0.err) &
  job=$!
  sleep "$warmUp"
  f0=$(fightsIn "$dir"); t0=$(now)
  sleep "$window"
  f1=$(fightsIn "$dir"); t1=$(now)
  rm -f "$dir/DeleteMe"
  wait "$job" || true
  rm -rf "$dir"
  awk -v f="$((f1 - f0))" -v a="$t0" -v b="$t1" \
    'BEGIN { printf "%.3f", f / (b - a) }'
}

echo "machine: $(nproc) cores, $(uptime)"
echo "program: $program"
echo "warm-up ${warmUp} s, window ${window} s"
printf '%8s %12s %12s %11s %12s %11s\n' islands "fights/s" "per island" \
  efficiency "1 just before" "efficiency"
single=""
for k in $counts; do
  # The machine is shared: one island is measured again right before every
  # larger count, so that the second efficiency compares like with like.
  before=""
  if [[ -n "$single" ]]; then before=$(rateOf 1); fi
  rate=$(rateOf "$k")
  [[ -n "$single" ]] || single="$rate"
  [[ -n "$before" ]] || before="$single"
  awk -v k="$k" -v r="$rate" -v s="$single" -v b="$before" \
    'BEGIN { printf "%8d %12.1f %12.1f %11.3f %12.1f %11.3f\n",
             k, r, r / k, r / (k * s), b, r / (k * b) }'
done
echo "after: $(uptime)"
