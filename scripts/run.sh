#!/usr/bin/env bash
# Installs what is missing, builds the three programs with their pictures and
# sounds (the tests and benchmarks are built by scripts/test.sh), and starts
# the game client, which needs a graphical display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh --programs
cd build/bin
exec ./Marvane "$@"
