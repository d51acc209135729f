#!/usr/bin/env bash
# Plays the whole game on this machine: builds what is missing, starts the
# stand-in game world (tools/fake_login) with every game service and the
# practice-course directory on 127.0.0.1, starts the client pointed at it, and
# stops the world when the client ends. The client needs a graphical display.
#   scripts/play.sh                     the world as it is
#   scripts/play.sh --fault bet=late    a service that answers late (also refuse or drop;
#                                       services: login info lobby horse group prerun auction
#                                       cup card viewer racing bet other)
#   scripts/play.sh --race-lead 300     each race of the day starts 300 s after it is first shown
#                                       (default 120)
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a display the client would stop at once with Qt's platform error, after the whole build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "scripts/play.sh needs a graphical display: run it in an X11 or Wayland session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
scripts/setup.sh
scripts/build.sh --programs

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# The client lists practice racecourses from the directory and starts MarvaneServer,
# which announces its course there; both find it through these.
export MARVANE_DIRECTORY_HOST=127.0.0.1
MARVANE_DIRECTORY_PORT="$(free_port)"
export MARVANE_DIRECTORY_PORT

exec {world_out}< <(exec python3 -u tools/fake_login/fake_login_server.py \
  --race-frames "$PWD/build/bin/race_frames" "$@")
world=$!
trap 'kill "$world" 2>/dev/null || true' EXIT
# The world prints its login port, then the member's ID and password (on the standard error).
read -r port <&"$world_out" || true
if [ -z "$port" ]; then
  echo "The stand-in world did not start." >&2
  exit 1
fi
echo "The stand-in world listens on 127.0.0.1:$port."

cd build/bin
MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT="$port" ./Marvane
