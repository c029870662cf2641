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
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    mkdir -p "$WINEPREFIX"
    [ -f "$WINEPREFIX/system.reg" ] || export WINEARCH=$arch
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >/dev/null 2>&1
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
