# Sourced by the benchmark scripts that run the built player: a private X
# server, the private PulseAudio daemon of pulse-env.sh, a temporary folder
# with the demo collection and its settings, and helpers to drive the player.
# Nothing reaches the listener's display, sound server or settings.
#
#   source bench/player-env.sh BUILD_DIR
# Sets: player, collection_tool, work, demo (the demo collection),
# demo_config (its settings folder, never written: runs copy it).

player_env_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(realpath -m "${1:-build}")
player="$build_dir/app/mp3player"
collection_tool="$build_dir/tools/mp3collection"
[ -x "$player" ] || { echo "build the player first ($player)" >&2; exit 2; }
for tool in Xvfb xdotool pactl dbus-daemon; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/bootstrap.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
player_env_xvfb=""
player_env_bus=""
player_env_system_bus=""
player_env_disks=""
player_env_stop() {
  [ -n "$player_env_xvfb" ] && kill "$player_env_xvfb" 2>/dev/null
  [ -n "$player_env_bus" ] && kill "$player_env_bus" 2>/dev/null
  [ -n "$player_env_disks" ] && kill "$player_env_disks" 2>/dev/null
  [ -n "$player_env_system_bus" ] && kill "$player_env_system_bus" 2>/dev/null
  pulse_env_stop
  rm -rf "$work"
}
source "$player_env_here/pulse-env.sh" || exit 2
trap player_env_stop EXIT

# A free display picked by the server itself, so two runs at once never share
# one. -noreset keeps the server as it is when the last player closes: with its
# reset, about one start in 60 right after a player ended could not connect
# and ended in Qt's abort (none in 120 with -noreset).
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
player_env_xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
player_env_display=$(head -1 "$work/display")
[ -n "$player_env_display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$player_env_display" QT_QPA_PLATFORM=xcb
unset MP3PLAYER_AUDIO_SINK
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# A session bus of its own, as a desktop has one (the player offers its
# media interface there); without it the bus library would start one for the
# X server that outlives the run.
read -r player_env_bus_address player_env_bus < <(dbus-daemon --session --fork \
  --print-address=1 --print-pid=1 | paste -s -d ' ')
export DBUS_SESSION_BUS_ADDRESS="$player_env_bus_address"

# A system bus of its own with a disk service on it, as a desktop has one: the
# tests' fake of UDisks2 (python3-dbusmock), telling of one optical drive
# whose disc is mounted at $1. Its log of the calls it answered is
# $work/disk-service.log. Without dbusmock the runs go on without it.
start_disk_service() {
  local template="$player_env_here/../tests/app/fake_udisks2.py"
  /usr/bin/python3 -c 'import dbusmock' 2>/dev/null || { echo "no python3-dbusmock: no disk service" >&2; return 0; }
  cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow own="*"/>
<allow send_type="method_call"/><allow send_type="signal"/><allow send_type="method_return"/>
<allow send_type="error"/><allow receive_type="method_call"/><allow receive_type="signal"/>
<allow receive_type="method_return"/><allow receive_type="error"/></policy></busconfig>
CONF
  local address
  read -r address player_env_system_bus < <(dbus-daemon --config-file="$work/system-bus.conf" \
    --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  export DBUS_SYSTEM_BUS_ADDRESS="$address"
  local parameters
  parameters=$(printf '{"calls": "%s", "drives": [{"name": "cdrom0"}], "blocks": [{"name": "sr0", "drive": "cdrom0", "type": "iso9660", "label": "DISC", "mount_point": "%s", "mounted": true}]}' \
    "$work/disk-service-calls" "$1")
  /usr/bin/python3 -m dbusmock --system --template "$template" --logfile "$work/disk-service.log" \
    --parameters "$parameters" >/dev/null 2>&1 &
  player_env_disks=$!
  for _ in $(seq 100); do
    dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.UDisks2 2>/dev/null | grep -q true && return 0
    sleep 0.05
  done
  echo "the disk service did not start" >&2
}

# A runtime folder of its own: the player's one-copy lock lives there, so a
# player the listener runs neither stops these runs nor is stopped by them.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

demo="$work/demo"
demo_config="$work/demo-config"
mkdir -p "$demo_config"
MP3PLAYER_CONFIG_DIR="$demo_config" "$collection_tool" make-demo "$demo" >/dev/null

# A fresh copy of the demo's settings, as before the volume's first run.
fresh_config() {
  local dir="$work/config-$RANDOM$RANDOM"
  cp -r "$demo_config" "$dir"
  # The work folder named in the settings file moves with the copy.
  sed -i "s|$demo_config|$dir|g" "$dir"/*.ini
  echo "$dir"
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether some stream plays to the sink (a paused player leaves none running).
sink_playing() {
  pactl list sink-inputs 2>/dev/null | grep -q 'Corked: no'
}

# Waits (up to $2 seconds) until a stream plays; fails when none does.
wait_for_sound() {
  local limit=$(($(now_ms) + ${1:-10} * 1000))
  while [ "$(now_ms)" -lt "$limit" ]; do
    sink_playing && return 0
    sleep 0.005
  done
  return 1
}

# The player's main window, once it is shown.
main_window() {
  local pid=$1 w
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --pid "$pid" --name '^mp3 player$' 2>/dev/null | head -1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "the player's main window did not show within 30 s" >&2
  return 1
}

# A click at a point of the main window, the pointer coming first as a
# listener's does.
click_main() {
  local window=$1 x=$2 y=$3
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.3
  xdotool click 1
}

stop_player() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The median of numbers given as arguments.
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
