#!/usr/bin/env bash
# Saves a picture of every window into DIR: the client's windows, logged in
# against the stand-in servers (tools/fake_login), then the practice racecourse
# server's and the launcher's, all on a virtual X display (xvfb-run).
#   scripts/screenshot_all.sh DIR
# The login ID and password come from MARVANE_SHOT_ID and MARVANE_SHOT_PASSWORD
# (the stand-in takes any; "guest" when unset), never from the command line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(realpath -m "${1:?usage: scripts/screenshot_all.sh DIR}")"
mkdir -p "$dir"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --programs

export MARVANE_SHOT_ID="${MARVANE_SHOT_ID:-guest}"
export MARVANE_SHOT_PASSWORD="${MARVANE_SHOT_PASSWORD:-guest}"
# One practice-course directory for the stand-in and the practice racecourse server.
MARVANE_DIRECTORY_PORT="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
export MARVANE_DIRECTORY_PORT MARVANE_DIRECTORY_HOST=127.0.0.1

ports="$(mktemp)"
python3 -u "$root/tools/fake_login/fake_login_server.py" >"$ports" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ports"' EXIT
for _ in $(seq 100); do [ -s "$ports" ] && break; sleep 0.1; done
port="$(head -n1 "$ports")"
export MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT="$port"

cd "$root/build/bin"
timeout 900 xvfb-run -a -s "-screen 0 1600x1200x24" bash -s "$dir" "$port" <<'DISPLAYED'
set -euo pipefail
dir="$1"
port="$2"
./Marvane --all-windows-shot "$dir"
# The practice racecourse server as the client starts it: course, class, metres, surface, address, port,
# directory host and port.
./MarvaneServer "トレセン[^9[^2400[^1[^127.0.0.1[^20200[^127.0.0.1[^$MARVANE_DIRECTORY_PORT[^" \
  --window-shot "$dir/practice_server.png"
# The launcher while it asks for updates: the stand-in login answers no update request.
MARVANE_UPDATE_HOST=127.0.0.1 MARVANE_UPDATE_PORT="$port" ./MarvaneStart --window-shot "$dir/launcher.png"
DISPLAYED
echo "saved the pictures in $dir"
