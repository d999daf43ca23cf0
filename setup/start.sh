#!/usr/bin/env bash
# Installs what is missing, builds Quillora (release preset), installs it
# into /usr/local (quillora on the PATH, the benchmark set nanotest/ in
# /usr/local/share/quillora) and starts it in the repository root, where
# Quillora keeps quillora.ini, soup/, the stop file and its temporary files.
# Arguments are passed on to quillora (setup/start.sh -C ~/evolve).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

./setup/install.sh
case ":$PATH:" in
  *:/usr/local/bin:*) ;;
  *) export PATH="/usr/local/bin:$PATH" ;;
esac

asRoot() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quillora
asRoot cmake --install build/release --prefix /usr/local >/dev/null
exec /usr/local/bin/quillora "$@"
