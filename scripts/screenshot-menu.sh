#!/usr/bin/env bash
# Takes a picture of the player's menu open over the skin (a right-click on
# the main window) under a virtual X server: the main window's screenshot with
# the menu opened first.
#
#   scripts/screenshot-menu.sh [out.png] [build-dir]
#
# MP3PLAYER_SCREENSHOT_DELAY sets the wait in milliseconds.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export MP3PLAYER_SCREENSHOT_MENU=1
exec "$here/scripts/screenshot-main.sh" "${1:-$here/build/screenshot-menu.png}" "${@:2}"
