#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# in the dev preset (Debug with AddressSanitizer and UndefinedBehaviorSanitizer)
# and in the release preset; then builds the program once more with clang's
# thread safety analysis (the thread-safety preset, no tests). Exits non-zero
# when a build or any test fails; every preset runs in any case.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

./setup/install.sh
# The tests run pmars and pmarsv from the PATH.
case ":$PATH:" in
  *:/usr/local/bin:*) ;;
  *) export PATH="/usr/local/bin:$PATH" ;;
esac

jobs=$(nproc)
failed=()
for preset in dev release; do
  printf '\n== %s ==\n' "$preset"
  if ! { cmake --preset "$preset" &&
    cmake --build --preset "$preset" -j "$jobs" &&
    ctest --preset "$preset" -j "$jobs"; }; then
    failed+=("$preset")
  fi
done

printf '\n== thread-safety ==\n'
if ! { cmake --preset thread-safety &&
  cmake --build --preset thread-safety -j "$jobs"; }; then
  failed+=("thread-safety")
fi

if ((${#failed[@]} > 0)); then
  printf '\nFAILED in preset(s): %s\n' "${failed[*]}" >&2
  exit 1
fi
