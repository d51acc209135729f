#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build/bin
exec ./Marvane "$@"
