#!/usr/bin/env bash
# The built player from the listener's side, on a private X server and a
# private PulseAudio daemon with a null sink (the medians of RUNS runs, the
# collections interleaved):
#   - start-up to the first sound for the demo collection and for a disc of
#     65536 records (the catalog's maximum) with numbered audio-book chapter
#     titles, each the first run of its volume, so the catalog window is
#     sized to its widest title;
#   - exit: from the click on the Exit button to the end of the process,
#     with the settings the close writes checked;
#   - peak memory (VmHWM) while playing the demo for a few seconds, and that
#     of gst-play-1.0 playing the same file as a reference.
#
#   bench/player_runs.sh [BUILD_DIR] [RUNS]
# Prints a readable report, then "name value" lines.
set -euo pipefail

runs=${2:-3}
source "$(dirname "${BASH_SOURCE[0]}")/player-env.sh" "${1:-build}"

# The big disc: the demo's folders with a catalog of 65536 chapters that
# take turns on the demo's recordings.
big="$work/big"
cp -r "$demo" "$big"
"$collection_tool" dump "$demo/Data/All.dat" | grep -v '^#' | cut -f4 >"$work/media"
awk -F'\t' -v OFS='\t' 'NR == FNR { media[n++] = $1; next } END {
    for (i = 0; i < 65536; ++i)
      print int(i / 256), "Книга " int(i / 256) + 1, "Глава " i + 1 " — длинное название главы",
        media[i % n], 0, 0
  }' "$work/media" /dev/null >"$work/big.txt"
"$collection_tool" write "$work/big.txt" "$big/Data/All.dat" >/dev/null

# Milliseconds from the start to the first sound of one collection.
first_sound_ms() {
  local folder=$1 start pid result
  start=$(now_ms)
  MP3PLAYER_CONFIG_DIR=$(fresh_config) MP3PLAYER_DRIVES="d=$folder" "$player" >/dev/null 2>&1 &
  pid=$!
  if wait_for_sound 20; then result=$(($(now_ms) - start)); else result=NaN; fi
  stop_player "$pid"
  echo "$result"
}

# Milliseconds from the click on Exit to the end of the process; the
# placements the close writes must be in the settings file.
exit_ms() {
  local config pid window start result
  config=$(fresh_config)
  MP3PLAYER_CONFIG_DIR="$config" MP3PLAYER_DRIVES="d=$demo" "$player" >/dev/null 2>&1 &
  pid=$!
  wait_for_sound 20 || { stop_player "$pid"; echo NaN; return; }
  sleep 1
  window=$(main_window "$pid")
  xdotool mousemove --window "$window" 611 11 # the Exit button
  sleep 0.3
  start=$(now_ms)
  xdotool click 1
  wait "$pid" 2>/dev/null || true
  result=$(($(now_ms) - start))
  grep -q '^width=' "$config"/*.ini || { echo "the close wrote no placements" >&2; result=NaN; }
  echo "$result"
}

# Peak resident memory in KiB of a command playing for $2 seconds.
peak_kib() {
  local seconds=$1 pid peak
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds"
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  stop_player "$pid"
  echo "$peak"
}

demo_ms=() big_ms=() quit_ms=()
for _ in $(seq "$runs"); do
  demo_ms+=("$(first_sound_ms "$demo")")
  big_ms+=("$(first_sound_ms "$big")")
  quit_ms+=("$(exit_ms)")
done
demo_start=$(median "${demo_ms[@]}")
big_start=$(median "${big_ms[@]}")
exit_time=$(median "${quit_ms[@]}")

first_file=$(find "$demo/MP3" -name '*.mp3' | sort | head -1)
player_peak=$(MP3PLAYER_CONFIG_DIR=$(fresh_config) MP3PLAYER_DRIVES="d=$demo" peak_kib 8 "$player")
big_peak=$(MP3PLAYER_CONFIG_DIR=$(fresh_config) MP3PLAYER_DRIVES="d=$big" peak_kib 8 "$player")
gst_peak=$(peak_kib 5 gst-play-1.0 --no-interactive -q "$first_file")

printf 'start-up to first sound, demo        %6s ms  (runs: %s)\n' "$demo_start" "${demo_ms[*]}"
printf 'start-up to first sound, 65536 disc  %6s ms  (runs: %s)\n' "$big_start" "${big_ms[*]}"
printf 'exit after the click                 %6s ms  (runs: %s)\n' "$exit_time" "${quit_ms[*]}"
printf 'peak memory playing the demo         %6.1f MiB\n' "$(awk -v k="$player_peak" 'BEGIN { print k / 1024 }')"
printf 'peak memory playing the 65536 disc   %6.1f MiB\n' "$(awk -v k="$big_peak" 'BEGIN { print k / 1024 }')"
printf 'peak memory of gst-play-1.0          %6.1f MiB\n' "$(awk -v k="$gst_peak" 'BEGIN { print k / 1024 }')"
echo "startup_demo_ms $demo_start"
echo "startup_big_ms $big_start"
echo "exit_ms $exit_time"
echo "peak_playing_kib $player_peak"
echo "peak_big_kib $big_peak"
echo "peak_gst_play_kib $gst_peak"
