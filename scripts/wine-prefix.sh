#!/usr/bin/env bash
# Starts or stops the wine prefix that the Windows tests and the demo run in.
#   wine-prefix.sh start PREFIX [win32|win64]   creates the prefix once (32-bit unless told) and
#                                               starts a persistent wineserver
#   wine-prefix.sh stop PREFIX                  ends that wineserver (and only that one)
# The server is started with its streams closed: wine's background processes otherwise inherit
# the caller's stderr, and whoever waits for its end (CTest, a pipe) waits forever.
set -euo pipefail
action=${1:?start or stop}
export WINEPREFIX=${2:?prefix folder}
# wine wants an absolute path.
case "$WINEPREFIX" in /*) ;; *) WINEPREFIX=$PWD/$WINEPREFIX ;; esac
arch=${3:-win32}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" DISPLAY=
unset WINEARCH

case "$action" in
  start)
    case "$arch" in
      win32|win64) ;;
      *) echo "$0: the prefix is win32 or win64, not $arch" >&2; exit 2 ;;
    esac
    # A prefix keeps the bitness it was made with; one of the other kind cannot serve this build.
    if [ -f "$WINEPREFIX/system.reg" ] && ! grep -qx "#arch=$arch" "$WINEPREFIX/system.reg"; then
      echo "$0: $WINEPREFIX is not a $arch prefix; remove it to have it made again" >&2
      exit 1
    fi
    # Making a new prefix has failed now and then on a test machine, with nothing to say why:
    # what wine prints goes to a log beside the prefix, a new prefix that failed is removed and
    # made again, and after the last try the log and the free space are shown.
    log=$WINEPREFIX.start.log
    new_prefix=0
    [ -f "$WINEPREFIX/system.reg" ] || new_prefix=1
    for attempt in 1 2 3; do
      wineserver -k </dev/null >/dev/null 2>&1 || true
      wineserver -w </dev/null >/dev/null 2>&1 || true
      if [ "$new_prefix" = 1 ]; then
        # What the failed try left is removed: wine would take a half-made prefix as made.
        [ "$attempt" = 1 ] || rm -rf "$WINEPREFIX"
        export WINEARCH=$arch
      fi
      mkdir -p "$WINEPREFIX"
      # (The registry files appear only when the server writes them out, not when wineboot ends.)
      if wineserver -p </dev/null >"$log" 2>&1 && wine wineboot -i </dev/null >>"$log" 2>&1; then
        exit 0
      fi
      echo "$0: wine could not start in $WINEPREFIX (try $attempt of 3)" >&2
      # A prefix that was there before is the user's to look at, not to remove.
      [ "$new_prefix" = 1 ] || break
    done
    wineserver -k </dev/null >/dev/null 2>&1 || true
    echo "$0: what wine printed (from $log):" >&2
    tail -n 40 "$log" >&2 || true
    df -h "$(dirname "$WINEPREFIX")" >&2 || true
    exit 1
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start PREFIX [win32|win64] | stop PREFIX" >&2
    exit 2
    ;;
esac
