#!/usr/bin/env bash
# Installs what is missing, builds Quillora (release preset) and starts it in
# the repository root, where the shipped benchmark set nanotest/ lies and where
# Quillora keeps quillora.ini, soup/, the stop file and its temporary files.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

./setup/install.sh
case ":$PATH:" in
  *:/usr/local/bin:*) ;;
  *) export PATH="/usr/local/bin:$PATH" ;;
esac

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quillora
exec "$root/build/release/quillora"
