#!/usr/bin/env bash
# Installs what is missing, builds and runs the game headless and offline on
# the shipped resources. Arguments go to `ardelane` (see `ardelane --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target ardelane
exec ./build/ardelane "$@"
