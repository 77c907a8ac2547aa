#!/bin/sh
# Pictures of the information, notes browser and books windows under Xvfb.
# Usage: scripts/screenshot-info.sh [output folder]   (default /tmp/info-screenshots)
# Builds in $BUILD_DIR, else $MP3PLAYER_BUILD_DIR, else build/ as bootstrap.sh does.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-${MP3PLAYER_BUILD_DIR:-$here/build}}
out=${1:-/tmp/info-screenshots}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target info_screenshots
mkdir -p "$out"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
MP3PLAYER_CONFIG_DIR=$settings QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/info/info_screenshots" "$out"
