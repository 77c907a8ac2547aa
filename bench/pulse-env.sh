#!/usr/bin/env bash
# A private PulseAudio daemon with one real-time null sink, for benchmarks that
# play to a sound server and listen on its monitor. Everything lives in a fresh
# temporary folder: the daemon's runtime, state and cookie, its socket and log.
# Neither the daemon nor its clients reach the listener's own sound server,
# settings or session bus.
#
# Two ways to use it:
#
#   bench/pulse-env.sh COMMAND [ARGS...]
#       runs COMMAND inside the environment and stops the daemon afterwards;
#       the exit status is COMMAND's.
#
#   source bench/pulse-env.sh         (from another bash script)
#       starts the daemon and exports the variables below into the caller;
#       call pulse_env_stop when done (e.g. trap 'pulse_env_stop' EXIT).
#
# Exported: PULSE_SERVER (the private socket), PULSE_RUNTIME_PATH,
# PULSE_STATE_PATH, PULSE_COOKIE, PULSE_CLIENTCONFIG (no autospawn), PULSE_SINK
# (the null sink, default for every client), PULSE_ENV_MONITOR (its monitor
# source, to record what reached the sink), PULSE_ENV_DIR and PULSE_ENV_PID.
# PULSE_ENV_RATE (default 44100) sets the sink's sample rate.

pulse_env_start() {
  command -v pulseaudio >/dev/null || { echo "pulseaudio is missing (apt-get install pulseaudio)" >&2; return 2; }
  command -v pactl >/dev/null || { echo "pactl is missing (apt-get install pulseaudio-utils)" >&2; return 2; }
  local dir rate=${PULSE_ENV_RATE:-44100}
  dir=$(mktemp -d "${TMPDIR:-/tmp}/pulse-env.XXXXXX") || return 2
  mkdir -p "$dir/run" "$dir/state" "$dir/home" "$dir/config"
  printf 'autospawn = no\n' >"$dir/client.conf"

  # The daemon gets its own home, config and an unreachable session bus, so it
  # reads no listener's configuration and claims no name on the listener's bus.
  env -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" \
    PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state" PULSE_COOKIE="$dir/cookie" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
    --high-priority=no --log-target="file:$dir/daemon.log" \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=bench rate=$rate channels=2 sink_properties=device.description=bench" </dev/null >/dev/null 2>&1 &
  local pid=$!

  export PULSE_ENV_DIR="$dir" PULSE_ENV_PID="$pid"
  export PULSE_SERVER="unix:$dir/native"
  export PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state" PULSE_COOKIE="$dir/cookie"
  export PULSE_CLIENTCONFIG="$dir/client.conf"
  export PULSE_SINK=bench PULSE_ENV_MONITOR=bench.monitor

  local i
  for i in $(seq 100); do
    if pactl info >/dev/null 2>&1; then
      pactl set-default-sink bench >/dev/null 2>&1
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "the private PulseAudio daemon did not start; its log:" >&2
  cat "$dir/daemon.log" >&2 2>/dev/null
  pulse_env_stop
  return 2
}

pulse_env_stop() {
  [ -n "${PULSE_ENV_PID:-}" ] && kill "$PULSE_ENV_PID" 2>/dev/null && wait "$PULSE_ENV_PID" 2>/dev/null
  [ -n "${PULSE_ENV_DIR:-}" ] && rm -rf "$PULSE_ENV_DIR"
  unset PULSE_ENV_PID PULSE_ENV_DIR PULSE_SERVER PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_COOKIE
  unset PULSE_CLIENTCONFIG PULSE_SINK PULSE_ENV_MONITOR
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  [ $# -gt 0 ] || { sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
  pulse_env_start || exit $?
  trap 'pulse_env_stop' EXIT
  trap 'exit 130' INT TERM
  "$@"
  exit $?
else
  pulse_env_start
fi
