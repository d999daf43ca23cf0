#!/usr/bin/env bash
# Builds the benchmark harness in Release into build/bench and runs the
# measurements asked for (all by default: step, draw, scaling, headline, jobs,
# hall), printing one table and a note on each. Options are passed on, e.g.
# --quick or --only=headline,jobs; --help lists them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillora quillora_bench >/dev/null
exec "$build/bench/quillora_bench" "$@"
