#!/usr/bin/env bash
# Starts the built player on the demo collection. The collection is made by
# the collection tool when it is missing (in <build dir>/demo, or in
# $MP3PLAYER_DEMO_DIR), and its folder is mapped as the disc in drive d, so
# half a second after start the catalog loads and a track plays.
#
#   scripts/run-demo.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$here/build}")
demo_dir=$(realpath -m "${MP3PLAYER_DEMO_DIR:-$build_dir/demo}")
config_dir=${MP3PLAYER_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Velmor}

# The demo's settings file gives it a work folder for the favorites; the tool
# writes it into the settings directory alongside the collection.
if [ ! -f "$demo_dir/Data/All.dat" ] || [ ! -f "$config_dir/VelmorDemo.ini" ]; then
  echo "Making the demo collection in $demo_dir"
  "$build_dir/tools/mp3collection" make-demo "$demo_dir"
fi

export MP3PLAYER_DRIVES="d=$demo_dir"
exec "$build_dir/app/mp3player"
