#!/usr/bin/env bash
# Saves a picture of the main window with its betting board filled and the
# lobby window beside it with the members of the lobby it entered:
# scripts/screenshot_main_window.sh [file (default: main_window.png)].
exec "$(dirname "$0")/screenshot_logged_in.sh" --main-window-shot "${1:-main_window.png}"
