#!/usr/bin/env bash
# Plays the same MP3 with the player's media engine and with gst-play-1.0 side
# by side, both at once in real time to the same output, and prints the CPU
# time (user + system) of each (the median of three rounds) and their ratio.
# Inside bench/pulse-env.sh both play to its private null sink through
# PulseAudio, as the player does on a desktop; elsewhere both play to a
# real-time fakesink.
#
#   bench/playback_cpu.sh [BUILD_DIR] [SECONDS]
#   bench/pulse-env.sh bench/playback_cpu.sh build 20
#
# The lines "media engine : CPU s ...", "gst-play-1.0 : CPU s ..." and the
# last one, "ratio : R", are what the benchmark table reads.
set -euo pipefail

build_dir=${1:-build}
seconds=${2:-20}
rounds=3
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

if [ -n "${PULSE_SERVER:-}" ]; then
  sink="pulsesink"
else
  sink="fakesink sync=true"
fi

# Runs a command in the background; its CPU seconds (user + system) and wall
# seconds go to the file named first, from bash's own accounting.
timed() {
  local into=$1
  shift
  (
    TIMEFORMAT='%U %S %R'
    { time "$@" >/dev/null 2>&1; } 2>"$into.raw"
    awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' "$into.raw" >"$into"
  ) &
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/engine" && : >"$work/play"
for round in $(seq "$rounds"); do
  # Side by side: both start together and play the whole file in real time.
  MP3PLAYER_AUDIO_SINK="$sink" timed "$work/engine.$round" "$bench" "$file" "$seconds"
  timed "$work/play.$round" gst-play-1.0 --no-interactive -q --audiosink="$sink" "$file"
  wait
  read -r cpu wall <"$work/engine.$round" && echo "$cpu $wall" >>"$work/engine"
  read -r cpu wall <"$work/play.$round" && echo "$cpu $wall" >>"$work/play"
  printf 'round %d: media engine %s s CPU, gst-play-1.0 %s s CPU\n' "$round" \
    "$(cut -d' ' -f1 "$work/engine.$round")" "$(cut -d' ' -f1 "$work/play.$round")"
done

engine_cpu=$(cut -d' ' -f1 "$work/engine" | median)
engine_wall=$(cut -d' ' -f2 "$work/engine" | median)
play_cpu=$(cut -d' ' -f1 "$work/play" | median)
play_wall=$(cut -d' ' -f2 "$work/play" | median)

printf 'file: %s s MP3, sink: %s, median of %d side-by-side rounds\n' "$seconds" "$sink" "$rounds"
printf 'media engine : %6.3f s CPU in %6.2f s\n' "$engine_cpu" "$engine_wall"
printf 'gst-play-1.0 : %6.3f s CPU in %6.2f s\n' "$play_cpu" "$play_wall"
awk -v a="$engine_cpu" -v b="$play_cpu" \
  'BEGIN { if (b > 0) printf "ratio        : %.2f (goal: at most 1.00)\n", a / b; else print "ratio        : n/a" }'
