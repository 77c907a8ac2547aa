#!/usr/bin/env bash
# Takes the pictures the README and the metainfo show again, into
# docs/screenshots/, each by the screenshot script of its window under a
# virtual X server: the strip playing the demo's first track
# (screenshot-main.sh), the catalog window on the demo (the player's whole
# screen picture, cut to the window) and the information and books windows
# (screenshot-info.sh).
#
#   scripts/screenshot-docs.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-${MP3PLAYER_BUILD_DIR:-$here/build}}")
out=$here/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export MP3PLAYER_BUILD_DIR="$build" BUILD_DIR="$build"

# The strip two seconds into the demo's first track.
MP3PLAYER_CONFIG_DIR="$work/config" "$build/tools/mp3collection" make-demo "$work/demo" >/dev/null
MP3PLAYER_DRIVES="d=$work/demo" MP3PLAYER_SCREENSHOT_DELAY=${MP3PLAYER_SCREENSHOT_DELAY:-2500} \
  "$here/scripts/screenshot-main.sh" "$out/strip.png" "$build" >/dev/null

# The catalog window as the demo shows it (its cover, the first group open,
# the playing track marked): the player takes the whole screen
# (MP3PLAYER_SCREENSHOT_SCREEN) while xdotool reads where the window is, and
# GStreamer cuts the window out of the picture.
screen_w=1280 screen_h=800
MP3PLAYER_CONFIG_DIR="$work/config" MP3PLAYER_DRIVES="d=$work/demo" \
  MP3PLAYER_AUDIO_SINK="fakesink sync=true" MP3PLAYER_SCREENSHOT="$work/screen.png" \
  MP3PLAYER_SCREENSHOT_SCREEN=1 MP3PLAYER_SCREENSHOT_DELAY=3000 PLAYER="$build/app/mp3player" \
  GEOMETRY="$work/catalog-geometry" \
  xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash -c '
    "$PLAYER" 2>/dev/null & player=$!
    for _ in $(seq 50); do
      window=$(xdotool search --name "^Catalog\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
      sleep 0.1
    done
    sleep 1
    [ -n "$window" ] && xdotool getwindowgeometry --shell "$window" >"$GEOMETRY"
    wait $player'
# shellcheck disable=SC1091
source "$work/catalog-geometry"
gst-launch-1.0 -q filesrc location="$work/screen.png" ! pngdec ! videoconvert ! \
  videocrop left="$X" top="$Y" right=$((screen_w - X - WIDTH)) bottom=$((screen_h - Y - HEIGHT)) ! \
  pngenc ! filesink location="$out/catalog.png"

"$here/scripts/screenshot-info.sh" "$work/info" >/dev/null
cp "$work/info/info-window.png" "$out/information.png"
cp "$work/info/books-window.png" "$out/books.png"
ls -l "$out"
