#!/usr/bin/env bash
# Rides a single play on a virtual X display and saves a picture of the race
# window once the race has run for a while: scripts/screenshot_single_play.sh
# [file (default: single_play.png)] [engine ticks after the start (default 60)].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file="$(realpath -m "${1:-single_play.png}")"
frames="${2:-60}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --programs
cd "$root/build/bin"
xvfb-run -a -s "-screen 0 1024x768x24" ./Marvane --single-play-shot "$file" --frames "$frames"
echo "saved $file"
