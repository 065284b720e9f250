#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format (the tree's
# .clang-format) makes of it, naming each such file. The layering check's fixture
# tree (tests/data/) is test data and keeps the layout its expected report names.
# To reformat: scripts/check_format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- '*.h' '*.cpp' ':!:tests/data/*')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  exit 0
fi

bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" \
  clang-format --dry-run 2>&1 | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "$bad" | sed 's/$/: not in the tree'"'"'s format/'
  echo "error: run scripts/check_format.sh --fix (clang-format with the tree's .clang-format)" >&2
  exit 1
fi
