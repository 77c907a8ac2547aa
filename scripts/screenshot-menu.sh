#!/usr/bin/env bash
# Takes a picture of the player's menu open over the skin (a right-click on
# the main window) under a virtual X server.
#
#   scripts/screenshot-menu.sh [out.png] [build-dir]
#
# MP3PLAYER_SCREENSHOT_DELAY sets the wait in milliseconds.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$here/build/screenshot-menu.png}")
build_dir=${2:-${MP3PLAYER_BUILD_DIR:-$here/build}}
player="$build_dir/app/mp3player"
[ -x "$player" ] || { echo "no player at $player: build it first (scripts/bootstrap.sh build)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"

# A settings directory of its own, so the listener's settings stay untouched.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export MP3PLAYER_CONFIG_DIR="$config"
export MP3PLAYER_SCREENSHOT="$out"
export MP3PLAYER_SCREENSHOT_MENU=1
export MP3PLAYER_AUDIO_SINK=${MP3PLAYER_AUDIO_SINK:-fakesink sync=true}
export MP3PLAYER_DRIVES=${MP3PLAYER_DRIVES:-}
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x800x24" "$player"
echo "$out"
