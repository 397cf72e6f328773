#!/usr/bin/env bash
# Runs a Windows executable under Wine with a prefix inside the build folder.
# The prefix is initialised once, under a lock, before any parallel test uses it.
set -u
exe="$1"; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
build=$(dirname "$bindir")
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.vestrol-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.vestrol-ready" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.vestrol-ready"
    fi
  ) 9>"$build/.wineprefix.lock"
fi
exec wine "$exe" "$@"
