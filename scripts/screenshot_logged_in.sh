#!/usr/bin/env bash
# Logs in to the stand-in login server on a virtual X display and has the
# client save a picture of one of its windows:
# scripts/screenshot_logged_in.sh SWITCH FILE, where SWITCH is the client's
# picture switch (--main-window-shot, --stable-shot). The login is the
# stand-in server's guest; its password goes to the client in the environment
# (MARVANE_SHOT_PASSWORD, "guest" unless set), never on its command line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
switch="$1"
file="$(realpath -m "$2")"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
ports="$(mktemp)"
python3 -u "$root/tools/fake_login/fake_login_server.py" >"$ports" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ports"' EXIT
for _ in $(seq 50); do [ -s "$ports" ] && break; sleep 0.1; done
port="$(head -n1 "$ports")"
cd "$root/build/bin"
MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT="$port" MARVANE_SHOT_PASSWORD="${MARVANE_SHOT_PASSWORD:-guest}" \
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" ./Marvane "$switch" "$file" --login guest
echo "saved $file"
