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
# Inside the daemon the engine plays on the output it picks itself, as the
# player on a desktop does (not a sink named by MP3PLAYER_AUDIO_SINK). Then
# each plays the file alone, three rounds more, for what the sound server
# spends on its stream and the wake-ups (context switches a second) of both.
#
# Then three side-by-side rounds more with every sound effect on: the engine
# (playback_bench ... effects) beside gst-launch-1.0 running playbin with the
# same elements as its audio filter (gst-play-1.0 takes no audio filter).
#
# The lines "media engine : CPU s ...", "gst-play-1.0 : CPU s ...",
# "ratio : R" and the "name value" lines at the end are what the benchmark
# table reads.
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
  engine_sink=""
else
  sink="fakesink sync=true"
  engine_sink=$sink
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
  MP3PLAYER_AUDIO_SINK="$engine_sink" timed "$work/engine.$round" "$bench" "$file" "$seconds"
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

# The engine's sound chain with every effect on, element for element: into
# float, ReplayGain, the automatic level, the voice boost, the equalizer, the
# limiter and back (the silence skip is a watch on a pad, no element).
effects_chain="identity ! audioconvert ! audio/x-raw,format=F32LE,layout=interleaved \
  ! rgvolume album-mode=true pre-amp=0 fallback-gain=0 headroom=12 \
  ! audiodynamic characteristics=soft-knee threshold=0.125 ratio=0.5 ! volume volume=1.585 \
  ! audiodynamic characteristics=soft-knee threshold=0.063 ratio=0.33 ! volume volume=2.512 \
  ! equalizer-nbands num-bands=1 band0::freq=3000 band0::bandwidth=2500 band0::gain=4 \
  ! volume ! equalizer-10bands band3=6 ! rglimiter \
  ! audioconvert ! identity"
: >"$work/engine_fx" && : >"$work/launch_fx"
for round in $(seq "$rounds"); do
  MP3PLAYER_AUDIO_SINK="$engine_sink" timed "$work/engine_fx.$round" "$bench" "$file" "$seconds" effects
  timed "$work/launch_fx.$round" gst-launch-1.0 -q playbin uri="file://$file" \
    audio-sink="$sink" audio-filter="$effects_chain"
  wait
  cut -d' ' -f1 "$work/engine_fx.$round" >>"$work/engine_fx"
  cut -d' ' -f1 "$work/launch_fx.$round" >>"$work/launch_fx"
  printf 'effects round %d: media engine %s s CPU, gst-launch-1.0 %s s CPU\n' "$round" \
    "$(cat "$work/engine_fx.$round" | cut -d' ' -f1)" "$(cut -d' ' -f1 "$work/launch_fx.$round")"
done
engine_fx=$(median <"$work/engine_fx")
launch_fx=$(median <"$work/launch_fx")
printf 'every effect on, media engine   : %6.3f s CPU\n' "$engine_fx"
printf 'every effect on, gst-launch-1.0 : %6.3f s CPU\n' "$launch_fx"
echo "playback_effects_engine_cpu_s $engine_fx"
echo "playback_effects_gst_launch_cpu_s $launch_fx"

[ -n "${PULSE_SERVER:-}" ] && [ -n "${PULSE_ENV_PID:-}" ] || exit 0
command -v python3 > /dev/null || { echo "python3 is missing: no figures of the sound server" >&2; exit 0; }

# A command's CPU seconds, wall seconds and context switches (all its threads),
# from the kernel's accounting when it ends.
counted() {
  python3 -c '
import os, sys, time
start = time.monotonic()
pid = os.fork()
if pid == 0:
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    os.dup2(null, 2)
    os.execvp(sys.argv[1], sys.argv[1:])
_, _, use = os.wait4(pid, 0)
print("%.4f %.3f %d" % (use.ru_utime + use.ru_stime, time.monotonic() - start, use.ru_nvcsw + use.ru_nivcsw))
' "$@"
}
# The sound server's CPU nanoseconds and context switches so far, all threads.
server_ns() { cat /proc/"$PULSE_ENV_PID"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
server_switches() { cat /proc/"$PULSE_ENV_PID"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { printf "%.0f", s }'; }
# alone NAME COMMAND...: one round of COMMAND by itself; appends "player% player-switches/s
# server% server-switches/s" to $work/NAME.alone.
alone() {
  local name=$1 ns0 sw0 ns1 sw1 cpu wall switches
  shift
  ns0=$(server_ns) sw0=$(server_switches)
  read -r cpu wall switches < <(counted "$@")
  ns1=$(server_ns) sw1=$(server_switches)
  awk -v c="$cpu" -v w="$wall" -v x="$switches" -v n0="$ns0" -v n1="$ns1" -v s0="$sw0" -v s1="$sw1" \
    'BEGIN { printf "%.3f %.1f %.3f %.1f\n", 100 * c / w, x / w, 100 * (n1 - n0) / 1e9 / w, (s1 - s0) / w }' \
    >> "$work/$name.alone"
}
for round in $(seq "$rounds"); do
  alone engine env -u MP3PLAYER_AUDIO_SINK "$bench" "$file" "$seconds"
  alone play gst-play-1.0 --no-interactive -q --audiosink="$sink" "$file"
done
column_median() { cut -d' ' -f"$2" "$work/$1.alone" | median; }
echo "each alone, median of $rounds rounds (% of a core; wake-ups as context switches a second):"
for name in engine play; do
  label=$([ "$name" = engine ] && echo "media engine" || echo "gst-play-1.0")
  printf 'alone, %s : %.3f %% CPU, %.1f wake-ups/s; sound server for it: %.3f %% CPU, %.1f wake-ups/s\n' \
    "$label" "$(column_median $name 1)" "$(column_median $name 2)" "$(column_median $name 3)" \
    "$(column_median $name 4)"
done
for name in engine play; do
  key=$([ "$name" = engine ] && echo engine || echo gst_play)
  echo "playback_${key}_cpu_pct $(column_median $name 1)"
  echo "playback_${key}_wakeups_per_s $(column_median $name 2)"
  echo "playback_${key}_server_cpu_pct $(column_median $name 3)"
  echo "playback_${key}_server_wakeups_per_s $(column_median $name 4)"
  # Player and server together, round by round, then the median.
  echo "playback_${key}_with_server_cpu_pct $(awk '{ printf "%.3f\n", $1 + $3 }' "$work/$name.alone" | median)"
done
