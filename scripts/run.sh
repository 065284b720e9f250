#!/usr/bin/env bash
# Installs what is missing, builds and runs the game headless and offline on
# the shipped resources. Without arguments it plays a first run on a fresh
# install (title, loading from the embedded server, the tap to start, the
# skip question) and prints the trace; arguments go to `ardelane` instead
# (see `ardelane --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target ardelane
if [ $# -eq 0 ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  ./build/ardelane --home "$home" --script app/scenarios/first-play.txt
  exit $?
fi
exec ./build/ardelane "$@"
