#!/usr/bin/env bash
# Configures build/ and builds into it (programs, pictures and sounds in build/bin).
#   scripts/build.sh             everything: the programs, the tools, the tests and the benchmarks
#   scripts/build.sh --programs  only Marvane, MarvaneServer and MarvaneStart with their pictures and sounds
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--programs" ]; then
  cmake --build build -j"$(nproc)" --target Marvane MarvaneServer MarvaneStart marvane_assets
else
  cmake --build build -j"$(nproc)"
fi
