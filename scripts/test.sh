#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a plain build, then
# AddressSanitizer + UndefinedBehaviorSanitizer, then ThreadSanitizer for the
# threaded tests. Stops at the first failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export TZ=Asia/Tokyo
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"

passed=0
failed=0
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local log="$dir/ctest.log" rc
  set +e
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  local line total fails
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
  fi
  if [ "$rc" -ne 0 ]; then
    echo "tests: $passed passed, $failed failed"
    exit "$rc"
  fi
}

echo "== source checks =="
# The game takes time, randomness and the calendar only from the platform, so
# tests and the runner control them.
banned='\b(time|gettimeofday|localtime(_r)?|mktime|rand|srand|arc4random)\s*\('
hits=$(find Classes -name '*.h' -o -name '*.cpp' | sort | while read -r f; do
  sed -e 's://.*$::' "$f" | grep -nE "$banned" | sed "s|^|$f:|" || true
done)
if [ -n "$hits" ]; then
  echo "$hits"
  echo "error: Classes/ must take time and randomness from the platform (pf::Clock, pf::Calendar, pf::Random)" >&2
  exit 1
fi

# Layering: which folder of Classes/ may include which, as the table in
# Classes/layering.txt says.
bash scripts/check_layers.sh

# Format: every tracked C++ source as clang-format makes it.
bash scripts/check_format.sh

echo "== release variant (game library only, no tests) =="
cmake -S . -B build-release -G Ninja -DARDELANE_RELEASE=ON -DARDELANE_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target game

echo "== plain build =="
run_suite build
echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
run_suite build-asan -DARDELANE_SANITIZE=ON -DARDELANE_BENCH=OFF
echo "== ThreadSanitizer (threaded tests) =="
run_suite build-tsan -DARDELANE_TSAN=ON -DARDELANE_BENCH=OFF

echo "tests: $passed passed, $failed failed"
