#!/usr/bin/env bash
# Logs in to the stand-in login server on a virtual X display and saves a
# picture of the stable with the owned horses and their generated pictures:
# scripts/screenshot_stable.sh [file (default: stable.png)].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file="$(realpath -m "${1:-stable.png}")"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
ports="$(mktemp)"
python3 -u "$root/tools/fake_login/fake_login_server.py" >"$ports" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ports"' EXIT
for _ in $(seq 50); do [ -s "$ports" ] && break; sleep 0.1; done
port="$(head -n1 "$ports")"
cd "$root/build/bin"
MARVANE_LOGIN_HOST=127.0.0.1 MARVANE_LOGIN_PORT="$port" \
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" ./Marvane --stable-shot "$file" --login guest guest
echo "saved $file"
