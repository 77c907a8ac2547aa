#!/usr/bin/env bash
# Redraws the player's artwork into resources/ (skin, glyph strips, slider
# thumb, cursors, start picture). Commit the pictures it writes.
#
#   scripts/draw-artwork.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MP3PLAYER_BUILD_DIR:-$here/build}

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S "$here" -B "$build_dir" "${gen[@]}" >/dev/null
cmake --build "$build_dir" --target draw_artwork
QT_QPA_PLATFORM=offscreen "$build_dir/resources/tools/draw_artwork" "$here/resources"
