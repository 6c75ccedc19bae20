#!/usr/bin/env bash
# Builds Tallimer and runs it in this terminal; arguments go to the program
# (the data directory, e.g. ./run.sh ~/money).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tallimer tallimer-dump tallimer-check 2>/dev/null \
  || cmake --build "$root/build" --target tallimer
exec "$root/build/tallimer" "$@"
