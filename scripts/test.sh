#!/usr/bin/env bash
# Builds and runs every test on both targets: Linux (ASan/UBSan/LSan) and Windows (mingw-w64, under Wine).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1
jobs=$(nproc)
status=0

run_target() {
  local preset=$1
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" -j "$jobs" || return 1
  echo "=== $preset: tests"
  ctest --preset "$preset" -j "$jobs" || return 1
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_target linux-asan || { echo "linux-asan: FAILED"; status=1; }
run_target windows || { echo "windows: FAILED"; status=1; }
[ $status -eq 0 ] && echo "All tests passed on linux-asan and windows."
exit $status
