#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh             the build in build/ and its tests
#   scripts/test.sh --sanitize  the same tests built with clang's address and undefined-behaviour
#                               checks in build-asan/; the first fault or leak fails its test
#                               (the benchmarks and MarvaneStart, which no test starts, are not
#                               built there)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# Twice as many tests side by side as there are cores: many wait more than they compute (on their
# fake servers, on the programs they start, on a race ridden in real time), and their waits are
# generous.
test_jobs=$((2 * $(nproc)))
if [ "${1:-}" = "--sanitize" ]; then
  # Line tables are all the checks' reports need to name files and lines, at two thirds of the compile time.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DBUILD_TESTING=ON -DMARVANE_WERROR=ON -DMARVANE_SANITIZE=ON -DMARVANE_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j"$(nproc)"
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  ctest --test-dir build-asan --output-on-failure -j"$test_jobs" --timeout 600
else
  scripts/build.sh
  ctest --test-dir build --output-on-failure -j"$test_jobs" --timeout 600
fi
