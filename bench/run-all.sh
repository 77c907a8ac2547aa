#!/usr/bin/env bash
# Runs every benchmark and prints one table: each Google Benchmark program in
# BUILD_DIR/bench, then the scripts that run the built player (playback CPU
# beside gst-play-1.0 with the sound server's share, how soon Pause, a mute and
# a seek are heard, idle CPU and wake-ups, start-up, exit, memory, the
# longest UI step at a track start, and any other bench/*.sh that prints
# "name value" lines). Figures are compared with their references as ratios.
#
#   bench/run-all.sh [BUILD_DIR]
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(realpath -m "${1:-build}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== Google Benchmark programs"
for program in "$build_dir"/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "-- ${program##*/}"
  # JSON, not CSV: Google Benchmark's CSV writer aborts the program when a
  # later benchmark reports counters the first one did not.
  if ! QT_QPA_PLATFORM=offscreen "$program" --benchmark_format=json >"$out/run.json" 2>"$out/run.err"; then
    echo "${program##*/} failed; its last words:" >&2
    tail -3 "$out/run.err" >&2
  fi
  # A counter named *_ms (the longest step the window is held) gets a row too.
  jq -r --arg prog "${program##*/}" '.benchmarks[]? | select(.run_type != "aggregate") | . as $run |
    "\($prog) \($run.name) \($run.real_time) \($run.time_unit)",
    (to_entries[] | select(.key | endswith("_ms")) | "\($prog) \($run.name):\(.key) \(.value) ms")' \
    "$out/run.json" >>"$out/google" 2>/dev/null ||
    echo "${program##*/} wrote no complete report" >&2
done

# Each script's "name value" lines; its report goes to the screen.
run_script() {
  local name=$1
  shift
  echo "== $name"
  "$@" 2>&1 | tee "$out/$name.log"
  grep -E '^[a-z_]+ [-0-9.NaN]+$' "$out/$name.log" >>"$out/values"
}
: >"$out/values"
run_script playback_cpu bash -c "'$here/pulse-env.sh' '$here/playback_cpu.sh' '$build_dir' 20"
run_script idle_paused "$here/idle_paused.sh" "$build_dir" 30
run_script player_runs "$here/player_runs.sh" "$build_dir" 3
for script in "$here"/*.sh; do
  case "${script##*/}" in
    run-all.sh | pulse-env.sh | player-env.sh | driver-env.sh | playback_cpu.sh | idle_paused.sh | player_runs.sh) ;;
    *) run_script "$(basename "$script" .sh)" "$script" "$build_dir" ;;
  esac
done

# The playback CPU comparison prints its own figures.
engine_cpu=$(awk '/^media engine/ { print $4 }' "$out/playback_cpu.log")
gst_cpu=$(awk '/^gst-play-1.0/ { print $3 }' "$out/playback_cpu.log")
value() { awk -v n="$1" '$1 == n { print $2 }' "$out/values" | tail -1; }

row() { # what, figure, unit, reference figure, reference name, goal [, "part" when the reference is a part of the figure]
  awk -v what="$1" -v v="$2" -v unit="$3" -v r="$4" -v ref="$5" -v goal="$6" -v part="${7:-}" 'BEGIN {
    ratio = (r + 0 > 0 && v != "" && part == "") ? sprintf("%.2f", v / r) : "-"
    printf "| %-38s | %10s %-4s | %10s %-4s %-16s | %6s | %-18s |\n", what, v, unit, r, (r == "" ? "" : unit), ref, ratio, goal }'
}

echo
echo "== Table"
printf '| %-38s | %15s | %-32s | %6s | %-18s |\n' "measure" "figure" "reference" "ratio" "goal"
printf '|%s|\n' "----------------------------------------|-----------------|----------------------------------|--------|--------------------"
row "playback CPU (20 s MP3)" "$engine_cpu" "s" "$gst_cpu" "gst-play-1.0" "<= 1.00x"
row "playback CPU, every effect on" "$(value playback_effects_engine_cpu_s)" "s" "$(value playback_effects_gst_launch_cpu_s)" "gst-launch-1.0, same" "<= 1.00x"
# Each alone: the player's own share of a core and what the sound server
# spends on its stream.
row "playback, player + sound server" "$(value playback_engine_with_server_cpu_pct)" "%" "$(value playback_gst_play_with_server_cpu_pct)" "gst-play-1.0" "<= 0.46 %"
row "playback, player alone" "$(value playback_engine_cpu_pct)" "%" "$(value playback_gst_play_cpu_pct)" "gst-play-1.0" "-"
row "playback, sound server for the stream" "$(value playback_engine_server_cpu_pct)" "%" "$(value playback_gst_play_server_cpu_pct)" "gst-play-1.0" "-"
row "playback, player wake-ups" "$(value playback_engine_wakeups_per_s)" "/s" "$(value playback_gst_play_wakeups_per_s)" "gst-play-1.0" "-"
row "playback, sound server wake-ups" "$(value playback_engine_server_wakeups_per_s)" "/s" "$(value playback_gst_play_server_wakeups_per_s)" "gst-play-1.0" "-"
row "Pause -> heard" "$(value control_latency_pause_ms)" "ms" "" "" "<= 30 ms"
row "mute -> heard" "$(value control_latency_mute_ms)" "ms" "" "" "<= 30 ms"
row "seek -> heard" "$(value control_latency_seek_ms)" "ms" "" "" "<= 30 ms"
row "seek, follower taken -> heard" "$(value control_latency_late_seek_ms)" "ms" "" "" "<= 30 ms"
row "equalizer slider -> heard" "$(value control_latency_equalizer_ms)" "ms" "$(value control_latency_mute_ms)" "mute" "<= 30 ms"
# The first-sound times count the new file's own leading silence (encoder
# delay); the reference column gives the part the player itself adds.
part() { row "$1" "$(value "track_gap_$2_ms")" "ms" "$(value "track_gap_$2_net_ms")" "of it the player's" "$3" part; }
part "Next -> first sound" next "<= 50 ms"
part "Prev -> first sound" prev "<= 50 ms"
part "double-click -> first sound" click "<= 50 ms"
part "Next while paused -> first sound" paused_next "<= 50 ms"
part "Next in a track's last second" late_next "<= 50 ms"
row "silence at a natural track end" "$(value track_gap_end_silence_ms)" "ms" "" "" "the files' own only"
# The engine alone on FLAC and Opus files, beside MP3 files the same way.
for format in flac opus; do
  row "engine, $format: end into follower, silence" "$(value track_gap_${format}_end_silence_ms)" "ms" "$(value track_gap_mp3_end_silence_ms)" "MP3 the same way" "the files' own only"
  row "engine, $format: Next -> first sound" "$(value track_gap_${format}_next_ms)" "ms" "$(value track_gap_mp3_next_ms)" "MP3 the same way" "<= 50 ms"
  row "engine, $format: Prev -> first sound" "$(value track_gap_${format}_prev_ms)" "ms" "$(value track_gap_mp3_prev_ms)" "MP3 the same way" "<= 50 ms"
  row "$format: Pause -> heard" "$(value control_latency_${format}_pause_ms)" "ms" "$(value control_latency_pause_ms)" "MP3" "<= 30 ms"
  row "$format: seek -> heard" "$(value control_latency_${format}_seek_ms)" "ms" "$(value control_latency_seek_ms)" "MP3" "<= 30 ms"
done
row "run of short tracks, worst join" "$(value track_gap_run_worst_silence_ms)" "ms" "$(value track_gap_run_files_own_silence_ms)" "files' own, mean" "the files' own only"
row "idle paused, CPU" "$(value idle_paused_cpu_pct)" "%" "$(value idle_nodisc_cpu_pct)" "no disc" "<= 0.05 %"
row "idle paused, wake-ups" "$(value idle_paused_wakeups_per_s)" "/s" "$(value idle_nodisc_wakeups_per_s)" "no disc" "<= 3 /s"
row "idle paused, disk service calls" "$(value idle_paused_disk_service_calls)" "" "" "" "0 while nothing changes"
row "start-up to first sound, 65536 records" "$(value startup_big_ms)" "ms" "$(value startup_demo_ms)" "the demo" "<= demo + 150 ms"
row "first sound, 10,000-file folder" "$(value folder_first_sound_ms)" "ms" "$(value demo_first_sound_ms)" "the demo" "<= demo + 150 ms"
row "longest UI step, 10,000-file folder" "$(value folder_longest_step_ms)" "ms" "" "" "<= 50 ms"
row "exit after the click" "$(value exit_ms)" "ms" "" "" "<= 150 ms"
row "peak memory playing the demo" "$(value peak_playing_kib)" "KiB" "$(value peak_gst_play_kib)" "gst-play-1.0" "<= 39 MiB"
row "peak memory, 65536 records" "$(value peak_big_kib)" "KiB" "$(value peak_playing_kib)" "the demo" "<= 80 MiB"
row "longest UI step, start, damaged notes" "$(value track_start_step_damaged_ms)" "ms" "$(value track_start_step_ordinary_ms)" "ordinary notes" "<= 100 ms"
row "longest UI step, start, large pictures" "$(value track_start_step_pictures_ms)" "ms" "$(value track_start_step_ordinary_ms)" "ordinary notes" "<= 100 ms"
row "end at a start, notes being prepared" "$(value track_start_steps_end_at_a_start_ms)" "ms" "$(value track_start_steps_end_when_quiet_ms)" "a second later" "-"
row "end at a start, pictures being decoded" "$(value track_start_steps_end_at_a_start_pictures_ms)" "ms" "$(value track_start_steps_end_when_quiet_ms)" "a second later" "-"
# Values of other scripts, unpaired.
awk '$1 !~ /^(folder_first|folder_longest|demo_first|idle_|startup_|exit_ms|peak_|track_start_step|track_gap_|playback_|control_latency_)/ { printf "| %-38s | %15s | %-32s | %6s | %-18s |\n", $1, $2, "", "", "" }' "$out/values"
awk '{ printf "| %-38s | %12.2f ms | %-32s | %6s | %-18s |\n", $1 " " $2, $3 / 1e6 * ($4 == "ns" ? 1 : ($4 == "us" ? 1e3 : ($4 == "ms" ? 1e6 : 1e9))) , "", "", "" }' "$out/google"
