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
exec wine "$@" </dev/null
