#!/usr/bin/env bash
# Saves a picture of the stable with the owned horses and their generated
# pictures: scripts/screenshot_stable.sh [file (default: stable.png)].
exec "$(dirname "$0")/screenshot_logged_in.sh" --stable-shot "${1:-stable.png}"
