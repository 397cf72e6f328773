#!/usr/bin/env bash
# Builds and runs every test on both targets: Linux (ASan/UBSan/LSan) and Windows (the release build of
# mingw-w64, the one a user installs, under Wine),
# and runs each libFuzzer target (clang, preset linux-fuzz) for a bounded number of inputs.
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

# Under Wine the tests share one wine server. Kept running for the whole run:
# a server that quits between two tests makes the next client fail. A test
# that still fails to start under Wine is run once more (Windows test presets).
windows=windows-release
start_wineserver() {
  export WINEPREFIX="$PWD/build/$windows/wineprefix" WINEDEBUG=-all
  mkdir -p "build/$windows"
  cmake/wine-run.sh --init "build/$windows"
  (wineserver -p </dev/null >/dev/null 2>&1 &)
  # Start the prefix's own services now, away from any test's output: started
  # by a test, they would keep its output pipe open for as long as they run.
  wineboot </dev/null >/dev/null 2>&1
}

# New inputs per fuzz target (each also has a time budget, VSTFUZZ_SECONDS); tools/fuzz.sh runs them for longer.
run_fuzz() {
  tools/fuzz.sh --inputs "${VSTFUZZ_INPUTS:-10000}"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_target linux-asan || { echo "linux-asan: FAILED"; status=1; }
run_fuzz || { echo "linux-fuzz: FAILED"; status=1; }
start_wineserver
run_target $windows || { echo "$windows: FAILED"; status=1; }
wineserver -k 2>/dev/null || true
[ $status -eq 0 ] && echo "All tests passed on linux-asan and $windows; every fuzz target passed."
exit $status
