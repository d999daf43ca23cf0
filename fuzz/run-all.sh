#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and
# runs each one for a bounded time, starting from its seed corpus in
# fuzz/corpus/<target>/. Fails as soon as a target crashes, leaks, hangs or
# breaks one of its properties; the input that did it is kept under
# <build>/artifacts/<target>/.
#
# Usage: fuzz/run-all.sh [seconds per target, default 30]
# Environment: QUILLORA_FUZZ_BUILD overrides the build directory
# (default <repository>/build-fuzz).
set -euo pipefail

seconds="${1:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLORA_FUZZ_BUILD:-$root/build-fuzz}"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLORA_FUZZ=ON -DQUILLORA_BENCH=OFF -DQUILLORA_MPI=OFF >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
cmake --build "$build" --target quillora_fuzzers -j"$(nproc)"

targets=()
for corpus in "$root"/fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  if [ -x "$build/fuzz/fuzz_$name" ]; then
    targets+=("$name")
  else
    echo "no fuzz target built for corpus $name" >&2
    exit 1
  fi
done

failed=0
for name in "${targets[@]}"; do
  work="$build/corpus-work/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz_$name: ${seconds}s"
  # New inputs go to the scratch corpus first in the list; the seed corpus
  # in the repository is only read.
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$name" \
    >"$build/fuzz_$name.log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$build/fuzz_$name.log" || true
    echo "fuzz_$name: passed"
  else
    tail -n 40 "$build/fuzz_$name.log"
    echo "fuzz_$name: FAILED (artifacts in $artifacts)"
    failed=$((failed + 1))
  fi
done

echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
