#!/usr/bin/env bash
# Runs a Windows program under wine in PREFIX, quietly, without a display or standard input.
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=${1:?prefix folder}
shift
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" DISPLAY=
exec wine "$@" </dev/null
