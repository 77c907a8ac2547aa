#!/usr/bin/env bash
# Times the README's run command on a fresh clone: from the start of
# `scripts/bootstrap.sh run` to the built player (build/app/mp3player exists)
# and to its first sound (a stream plays on the private sound server's null
# sink), under a private X server, session bus, runtime and settings folder.
# The clone and everything started are removed at the end.
#
#   scripts/time-run-command.sh [commit] [cores]
#
# commit: what to clone of this repository (default HEAD); cores: the CPUs the
# build may use (default 8, through taskset, so the bootstrap's nproc says so).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$here" rev-parse "${1:-HEAD}") || exit 2
cores=${2:-8}
for tool in Xvfb dbus-daemon pactl taskset; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/bootstrap.sh installs it)" >&2; exit 2; }
done
work=$(mktemp -d)
xvfb="" bus="" run=""
stop() {
  [ -n "$run" ] && kill "$run" 2>/dev/null && wait "$run" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  pulse_env_stop
  rm -rf "$work"
}
# Sourcing it starts the private sound server.
source "$here/bench/pulse-env.sh" || exit 2
trap stop EXIT

git clone -q "$here" "$work/clone" && git -C "$work/clone" checkout -q "$commit" || exit 2
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb
unset MP3PLAYER_AUDIO_SINK MP3PLAYER_BUILD_DIR MP3PLAYER_DEMO_DIR MP3PLAYER_DRIVES
read -r address bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
export DBUS_SESSION_BUS_ADDRESS="$address"
export XDG_RUNTIME_DIR="$work/runtime" MP3PLAYER_CONFIG_DIR="$work/config"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cd "$work/clone" || exit 2
start=$(now_ms) built="" sound=""
taskset -c "0-$((cores - 1))" scripts/bootstrap.sh run >"$work/log" 2>&1 &
run=$!
while kill -0 "$run" 2>/dev/null && [ $(($(now_ms) - start)) -lt 1800000 ]; do
  [ -z "$built" ] && [ -x build/app/mp3player ] && built=$(now_ms)
  if pactl list sink-inputs 2>/dev/null | grep -q 'Corked: no'; then sound=$(now_ms); break; fi
  sleep 0.05
done
[ -n "$sound" ] || { echo "no sound; the run command said:" >&2; tail -20 "$work/log" >&2; exit 1; }
steps=$(grep -o '\[[0-9]*/[0-9]*\]' "$work/log" | tail -1)
echo "commit $commit, $cores cores, $steps build steps"
seconds() { awk -v ms="$1" 'BEGIN { printf "%6.1f s", ms / 1000 }'; }
echo "run command to built player  $(seconds $((built - start)))"
echo "run command to first sound   $(seconds $((sound - start)))"
