#!/usr/bin/env bash
# Times the client from its start to the login window on a virtual display.
# The client presses its own exit button as soon as the login window is up, so
# a run is the start, the login window and the exit; the display is started
# once, outside the timing. Prints every run in milliseconds, then the median.
#   bench/startup/start_time.sh [folder of the programs, default build/bin] [runs, default 10]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-10}
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 2; }
runtime=$(mktemp -d)  # a lock of its own: no other running client counts as a second copy
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime BIN=$bin RUNS=$runs
unset QT_QPA_PLATFORM
xvfb-run -a bash -c '
  cd "$BIN"  # the client finds its pictures and sounds beside it
  ./Marvane --press-exit >/dev/null 2>&1  # warm-up: libraries and fonts into the page cache
  for ((i = 0; i < RUNS; i++)); do
    start=$(date +%s%N)
    ./Marvane --press-exit >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  done' | sort -n | awk '{ ms[NR] = $1; print "run ms " $1 } END {
    median = NR % 2 ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2
    print "median ms " median " of " NR " runs" }'
