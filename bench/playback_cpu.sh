#!/usr/bin/env bash
# Plays the same 20-second MP3 with the player's media engine and with
# gst-play-1.0, both to the real-time null sink, and prints the CPU time
# (user + system) of each and their ratio.
#
#   bench/playback_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail

build_dir=${1:-build}
seconds=${2:-20}
bench="$build_dir/bench/playback_bench"
[ -x "$bench" ] || bench="$build_dir/playback_bench"
[ -x "$bench" ] || { echo "build the target playback_bench first ($bench)" >&2; exit 2; }
command -v gst-play-1.0 >/dev/null || { echo "gst-play-1.0 is missing (gstreamer1.0-plugins-base-apps)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/tone.mp3"
gst-launch-1.0 -q audiotestsrc wave=sine samplesperbuffer=441 num-buffers=$((seconds * 100)) \
  ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
  ! lamemp3enc target=bitrate bitrate=128 cbr=true ! id3v2mux ! filesink location="$file"

sink="fakesink sync=true"

# CPU seconds (user + system) of one command, from bash's own accounting.
cpu_of() {
  local TIMEFORMAT='%U %S %R'
  local times
  times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' <<<"$times"
}

read -r engine_cpu engine_wall < <(MP3PLAYER_AUDIO_SINK="$sink" cpu_of "$bench" "$file" "$seconds")
read -r play_cpu play_wall < <(cpu_of gst-play-1.0 --no-interactive -q --audiosink="$sink" "$file")

printf 'file: %s s MP3, sink: %s\n' "$seconds" "$sink"
printf 'media engine : %6.3f s CPU in %6.2f s\n' "$engine_cpu" "$engine_wall"
printf 'gst-play-1.0 : %6.3f s CPU in %6.2f s\n' "$play_cpu" "$play_wall"
awk -v a="$engine_cpu" -v b="$play_cpu" \
  'BEGIN { if (b > 0) printf "ratio        : %.2f (goal: at most 1.20)\n", a / b; else print "ratio        : n/a" }'
