#!/usr/bin/env bash
# Builds the benchmark harness in Release into build/bench and runs every
# measurement, printing one table. Options are passed on, e.g. --quick or
# --only=headline,step,draw,scaling.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillora quillora_bench >/dev/null
exec "$build/bench/quillora_bench" "$@"
