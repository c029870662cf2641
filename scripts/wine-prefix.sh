#!/usr/bin/env bash
# Starts or stops the wine prefix that the 32-bit tests and the demo run in.
#   wine-prefix.sh start PREFIX   creates the prefix once and starts a persistent wineserver
#   wine-prefix.sh stop PREFIX    ends that wineserver (and only that one)
# The server is started with its streams closed: wine's background processes otherwise inherit
# the caller's stderr, and whoever waits for its end (CTest, a pipe) waits forever.
set -euo pipefail
action=${1:?start or stop}
export WINEPREFIX=${2:?prefix folder}
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" DISPLAY=

case "$action" in
  start)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
