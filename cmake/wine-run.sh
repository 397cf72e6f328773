#!/usr/bin/env bash
# Runs a Windows executable under Wine with a prefix inside the build folder.
# The prefix is initialised once, under a lock, before any parallel test uses it.
#   wine-run.sh EXE [ARGS...]     runs EXE (its build folder is the one above bin/)
#   wine-run.sh --init BUILD      only initialises BUILD's prefix
set -u
if [ "$1" = "--init" ]; then
  build=$(cd "$2" && pwd)
else
  exe="$1"; shift
  bindir=$(cd "$(dirname "$exe")" && pwd)
  build=$(dirname "$bindir")
fi
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.vestrol-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.vestrol-ready" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver -w
      # Wine's null graphics driver makes windows without a display. Written
      # through the prefix's own registry tool once the prefix has settled (an
      # edit of its files before then is overwritten), and checked.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      wineserver -w
      if ! grep -q '^"Graphics"="null"' "$WINEPREFIX/user.reg"; then
        echo "wine-run.sh: the prefix did not take the null graphics driver" >&2
        exit 1
      fi
      touch "$WINEPREFIX/.vestrol-ready"
    fi
  ) 9>"$build/.wineprefix.lock" || exit 1
fi
[ -n "${exe:-}" ] || exit 0
exec wine "$exe" "$@"
