#!/usr/bin/env bash
# Runs a Windows program under wine in PREFIX, quietly, without a display or standard input.
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix must exist (wine-prefix.sh start): wine takes its bitness from it, and would
# otherwise make a new one of its own default kind.
set -euo pipefail
export WINEPREFIX=${1:?prefix folder}
# wine wants an absolute path.
case "$WINEPREFIX" in /*) ;; *) WINEPREFIX=$PWD/$WINEPREFIX ;; esac
shift
if [ ! -d "$WINEPREFIX/dosdevices" ]; then
  echo "$0: no wine prefix in $WINEPREFIX: start it first with scripts/wine-prefix.sh" >&2
  exit 1
fi
unset WINEARCH
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" DISPLAY=
# With no display the SDK stand-in's window cannot open, and a process that ends while wine is still
# failing to make it for a window thread now and then dies of a signal at exit: the window stays off
# here unless it is asked for (its own tests run on an X server, without this script).
export KELVIX_STANDIN_WINDOW=${KELVIX_STANDIN_WINDOW-0}
exec wine "$@" </dev/null
