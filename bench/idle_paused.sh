#!/usr/bin/env bash
# CPU and wake-ups per second of the player sitting idle: paused on the demo
# collection, and with no disc at all (the disc watch alone, the reference).
# The player runs under a private X server and a private PulseAudio daemon
# with a null sink, with a private system bus carrying a fake disk service
# (as a desktop has UDisks2); its settings live in a temporary folder.
#
#   bench/idle_paused.sh [BUILD_DIR] [SECONDS]
# Prints "idle_paused_cpu_pct", "idle_paused_wakeups_per_s" and the same for
# "idle_nodisc" as "name value" lines after a readable report, and how many
# calls the disk service answered while the paused player was measured.
set -euo pipefail

seconds=${2:-30}
source "$(dirname "${BASH_SOURCE[0]}")/player-env.sh" "${1:-build}"

# Per thread: id, nanoseconds on a CPU, times put on a CPU.
sched_of() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s\n' "${t##*/}" "$(cut -d' ' -f1,3 "$t/schedstat" 2>/dev/null)"
  done
}

# Measures a running player for $seconds: "cpu_pct wakeups_per_s", over the
# threads that live through the whole time.
measure() {
  local pid=$1
  sched_of "$pid" >"$work/before"
  sleep "$seconds"
  sched_of "$pid" >"$work/after"
  awk -v s="$seconds" 'NR == FNR { ns[$1] = $2; runs[$1] = $3; next }
    ($1 in ns) { dns += $2 - ns[$1]; druns += $3 - runs[$1] }
    END { printf "%.3f %.2f\n", dns / (s * 1e9) * 100, druns / s }' "$work/before" "$work/after"
}
# Calls the disk service answered so far (its log also tells the signals it sent).
disk_calls() {
  [ -f "$work/disk-service.log" ] || { echo 0; return; }
  grep -vc '^[0-9.]* emit ' "$work/disk-service.log" || true
}
start_disk_service "$demo"

# Paused on the demo: started, playing after the disc tick, then Pause.
MP3PLAYER_CONFIG_DIR=$(fresh_config) MP3PLAYER_DRIVES="d=$demo" "$player" >/dev/null 2>&1 &
pid=$!
main_window "$pid" >/dev/null
wait_for_sound 20 || { echo "the demo did not start playing" >&2; exit 1; }
sleep 1
window=$(main_window "$pid") # placed at the bottom of the screen by now
click_main "$window" 543 29 # the Pause button
for _ in $(seq 50); do sink_playing || break; sleep 0.1; done
sink_playing && { echo "the player did not pause" >&2; exit 1; }
sleep 2
calls_before=$(disk_calls)
read -r paused_cpu paused_wakes < <(measure "$pid")
paused_calls=$(($(disk_calls) - calls_before))
stop_player "$pid"

# No disc: the drive map names a folder that holds no collection.
mkdir -p "$work/empty"
MP3PLAYER_CONFIG_DIR=$(fresh_config) MP3PLAYER_DRIVES="d=$work/empty" "$player" >/dev/null 2>&1 &
pid=$!
main_window "$pid" >/dev/null
sleep 2
read -r nodisc_cpu nodisc_wakes < <(measure "$pid")
stop_player "$pid"

printf 'idle over %s s       CPU %%    wake-ups/s\n' "$seconds"
printf 'paused on the demo  %7.3f   %6.2f\n' "$paused_cpu" "$paused_wakes"
printf 'no disc             %7.3f   %6.2f\n' "$nodisc_cpu" "$nodisc_wakes"
printf 'disk service calls while paused: %s\n' "$paused_calls"
echo "idle_paused_cpu_pct $paused_cpu"
echo "idle_paused_wakeups_per_s $paused_wakes"
echo "idle_nodisc_cpu_pct $nodisc_cpu"
echo "idle_nodisc_wakeups_per_s $nodisc_wakes"
echo "idle_paused_disk_service_calls $paused_calls"
