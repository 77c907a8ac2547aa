#!/usr/bin/env bash
# Writes a picture of the skin with the player's own buttons, seek bar,
# volume slider and labels laid on it, without a desktop.
#
#   scripts/screenshot-controls.sh [file.png]     (default: skin-preview.png)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MP3PLAYER_BUILD_DIR:-$here/build}
out=${1:-skin-preview.png}

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S "$here" -B "$build_dir" "${gen[@]}" >/dev/null
cmake --build "$build_dir" --target skin_preview
QT_QPA_PLATFORM=offscreen "$build_dir/resources/tools/skin_preview" "$out"
echo "$out"
