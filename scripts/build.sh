#!/usr/bin/env bash
# Runs `cmake --build ARGUMENTS...` quietly: on a terminal Ninja keeps its progress on one line that
# it rewrites; anywhere else (a log, CI) its progress lines are left out. A failure shows the
# compiler's whole message and Ninja's FAILED line either way. CMake's own lines when a build
# configures itself again (a new commit gives its binaries a new time) are left out as well.
set -euo pipefail
if [ -t 1 ]; then
  exec cmake --build "$@"
fi
cmake --build "$@" | { grep -v -E '^(\[[0-9]+/[0-9]+\] |ninja: no work to do\.$|-- (Configuring done|Generating done|Build files have been written to: ))' || true; }
