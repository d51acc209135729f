#!/usr/bin/env bash
# Configures build/ and builds into it (programs, pictures and sounds in build/bin).
#   scripts/build.sh             everything with the tests and benchmarks; warnings are errors
#   scripts/build.sh --programs  only Marvane, MarvaneServer and MarvaneStart with their pictures
#                                and sounds, and race_frames (the stand-in world's race engine);
#                                a fresh build/ is configured without the tests
set -euo pipefail
cd "$(dirname "$0")/.."
configure=(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--programs" ]; then
  # An existing build/ keeps its settings, so switching between this and the test command rebuilds nothing.
  [ -f build/CMakeCache.txt ] || configure+=(-DBUILD_TESTING=OFF)
  "${configure[@]}" >/dev/null
  cmake --build build -j"$(nproc)" --target Marvane MarvaneServer MarvaneStart marvane_assets race_frames
else
  "${configure[@]}" -DBUILD_TESTING=ON -DMARVANE_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)"
fi
