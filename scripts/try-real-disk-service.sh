#!/usr/bin/env bash
# Runs the built player against the real disk service (udisksd) on a private
# system bus, with the demo collection on loop devices, and checks:
#   1. an ext4 image mounted through the service and mapped as drive d: the
#      collection loads from the service's mount point and plays;
#   2. an iso9660 image attached while the player runs: the player asks the
#      service to mount it (mounted where the kernel reads iso9660; elsewhere
#      the service's refusal is printed on the player's stderr);
#   2b. an iso9660 image another program mounts at once, as a desktop's
#      automounter does (udisksctl mount): its mount succeeds, and the player,
#      which gives the desktop a moment first, leaves it alone;
#   3. Ctrl+E while another program holds a file of the disc open: the
#      service refuses to unmount, the player shows a message, nothing is
#      unmounted or detached;
#   4. Ctrl+E again once the file is closed: paused, no file of the disc held
#      open, the file system unmounted and the loop device detached.
#
#   scripts/try-real-disk-service.sh [build dir]
#   scripts/try-real-disk-service.sh --host PROGRAM [build dir]
#
# With --host, the service is started and the ext4 image mounted as for
# check 1, then PROGRAM runs in place of the player (offscreen) with the loop
# device and its mount point in REAL_DISK_LOOP and REAL_DISK_POINT; the run
# ends with PROGRAM's exit code.
#
# Needs root, /dev/loop-control, udisksd, a udev daemon (one already running,
# or systemd-udevd, which is then started for the run and stopped after),
# losetup, mkfs.ext4, busctl, dbus-monitor, Xvfb and xdotool; genisoimage or
# xorriso for check 2. A missing facility ends the run with exit code 77 and
# the reason.
#
# Every run labels its images anew, so the service mounts them at points of
# the run's own (/media/root/VLMEXT_<tag>): no other run's disc, nor a player
# still pointed at an older mount, can share them. The run waits for the
# service's answers to the player's calls (read from a monitor of the private
# bus), with deadlines only as a bound, and names the processes that hold the
# disc when the service refuses an eject.
# Everything started here (bus, daemons, X server, player, loop devices,
# mounts) is taken down at the end; the machine's own system bus and the
# listener's settings are never touched.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
hosted=""
if [ "${1:-}" = --host ]; then
  hosted=$(realpath -m "${2:?--host needs a program}")
  shift 2
fi
build_dir=$(realpath -m "${1:-$here/build}")
player="$build_dir/app/mp3player"
tool="$build_dir/tools/mp3collection"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
udisksd=""
for candidate in /usr/libexec/udisks2/udisksd /usr/lib/udisks2/udisksd; do
  [ -x "$candidate" ] && udisksd=$candidate && break
done
[ "$(id -u)" = 0 ] || skip "needs root (loop devices and the disk service)"
[ -e /dev/loop-control ] || skip "no /dev/loop-control"
[ -n "$udisksd" ] || skip "udisksd is not installed (Debian package udisks2)"
needed="losetup mkfs.ext4 busctl dbus-daemon dbus-monitor udevadm flock findmnt"
[ -n "$hosted" ] || needed="$needed Xvfb xdotool"
for program in $needed; do
  command -v "$program" > /dev/null || skip "$program is not installed"
done
[ -x "$player" ] && [ -x "$tool" ] || skip "the player is not built in $build_dir"
iso_maker=$(command -v genisoimage || command -v xorriso || true)

# One run at a time on a machine: every udisksd sees every loop device, and a
# udev daemon started by one run must not be taken for the machine's own.
exec 8> /run/lock/mp3player-real-disk-service.lock
# Every program started below is given no copy of the lock (8>&-): a daemon
# that outlived a run would hold it for ever.
flock -w 150 8 || skip "another run has held the lock for more than two minutes"
udevd=""
if ! udevadm control --ping > /dev/null 2>&1; then
  udevd=/lib/systemd/systemd-udevd
  [ -x "$udevd" ] || skip "no udev daemon runs and systemd-udevd is not installed"
fi

work=$(mktemp -d /tmp/mp3player-real-disk.XXXXXX)
loops=()
pids=()
own_udev_dirs=()
own_media_dir=""
[ -e /media/root ] || own_media_dir=/media/root
failures=0
service=org.freedesktop.UDisks2
address=""
call() { busctl --address="$address" "$@"; }
object_of() { echo "/org/freedesktop/UDisks2/block_devices/$(basename "$1")"; }

cleanup() {
  local pid loop point
  [ -n "${player_pid:-}" ] && kill "$player_pid" 2> /dev/null && wait "$player_pid" 2> /dev/null
  # Through the service while it runs, so it removes the mount points it made.
  for loop in "${loops[@]}"; do
    for point in $(findmnt -n -o TARGET --source "$loop" 2> /dev/null); do
      call call "$service" "$(object_of "$loop")" org.freedesktop.UDisks2.Filesystem Unmount \
        'a{sv}' 0 > /dev/null 2>&1 || {
        # Still held by someone: out of sight now, freed when they let go.
        umount "$point" 2> /dev/null || umount -l "$point"
        rmdir "$point" 2> /dev/null
      }
    done
    losetup -d "$loop" 2> /dev/null
  done
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null; done
  # The udev daemon started here (stopped above) leaves its database and links.
  for dir in "${own_udev_dirs[@]}"; do rm -rf "$dir"; done
  # The service's folder for root's mounts, when this run made it.
  [ -n "$own_media_dir" ] && rmdir "$own_media_dir" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A run stopped by a signal (a test's time-out) still takes everything down.
trap 'exit 143' TERM
trap 'exit 130' INT HUP

pass() { echo "ok:   $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The private system bus, the udev daemon if none runs, the disk service.
cat > "$work/system-bus.conf" << CONF
<busconfig><type>system</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow own="*"/>
<allow send_type="method_call"/><allow send_type="signal"/><allow send_type="method_return"/>
<allow send_type="error"/><allow receive_type="method_call"/><allow receive_type="signal"/>
<allow receive_type="method_return"/><allow receive_type="error"/></policy></busconfig>
CONF
read -r address bus_pid < <(dbus-daemon --config-file="$work/system-bus.conf" --fork \
  --print-address=1 --print-pid=1 8>&- | paste -s -d ' ')
pids+=("$bus_pid")
export DBUS_SYSTEM_BUS_ADDRESS="$address"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
if [ -n "$udevd" ]; then
  for dir in /run/udev /dev/disk; do [ -e "$dir" ] || own_udev_dirs+=("$dir"); done
  # In the foreground, as a child of this run, so it is stopped by its id.
  "$udevd" --resolve-names=never > "$work/udevd.log" 2>&1 8>&- &
  pids+=("$!")
  wait_for 30 udevadm control --ping 2> /dev/null || skip "systemd-udevd does not answer"
fi
# Everything said on the private bus, to wait on the service's answers to the
# player and to show them when a check fails.
dbus-monitor --address "$address" --monitor > "$work/bus.log" 2> "$work/bus-monitor.err" 8>&- &
pids+=("$!")
# The monitor is attached once the bus has told it its own name.
wait_for 300 grep -q '^signal .*member=NameAcquired' "$work/bus.log" 2> /dev/null ||
  skip "dbus-monitor cannot watch the private bus"
"$udisksd" --no-sigint > "$work/udisksd.log" 2>&1 8>&- &
pids+=("$!")
# Asked of the bus itself: busctl status would also need a mounted cgroup
# file system and /dev/fd.
has_owner() {
  call call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus NameHasOwner s "$1" \
    2> /dev/null | grep -qx 'b true'
}
wait_for 300 has_owner "$service" || {
  fail "udisksd did not take its name on the private bus"
  exit 1
}

# The demo collection, as an ext4 and an iso9660 image.
export MP3PLAYER_CONFIG_DIR="$work/config"
"$tool" make-demo "$work/demo" > "$work/make-demo.log" || {
  fail "the demo collection was not made"
  exit 1
}
# The labels name the service's mount points; 15 characters fit ext4's 16.
tag=$(od -An -N4 -tx4 /dev/urandom | tr -d ' \n' | tr a-f A-F)
ext_label=VLMEXT_$tag
iso_label=VLMISO_$tag
mkfs.ext4 -q -d "$work/demo" -L "$ext_label" "$work/demo.ext4" 16M
if [ -n "$iso_maker" ]; then
  if [ "$(basename "$iso_maker")" = xorriso ]; then
    xorriso -as mkisofs -quiet -R -J -V "$iso_label" -o "$work/demo.iso" "$work/demo"
  else
    genisoimage -quiet -R -J -V "$iso_label" -o "$work/demo.iso" "$work/demo"
  fi
fi

# Attaches an image to a free loop device, named in $attached.
attach() {
  attached=$(losetup --find --show "$@") || return 1
  loops+=("$attached")
}
has_file_system() {
  call get-property "$service" "$(object_of "$1")" org.freedesktop.UDisks2.Block IdType \
    2> /dev/null | grep -q "\"$2\""
}
is_attached() { [ -e "/sys/block/$(basename "$1")/loop/backing_file" ]; }
holds_file_under() { ls -l "/proc/$1/fd" 2> /dev/null | grep -q -- "-> $2/"; }

attach "$work/demo.ext4" && ext4_loop=$attached || {
  fail "no loop device for the ext4 image"
  exit 1
}
wait_for 300 has_file_system "$ext4_loop" ext4 || {
  fail "the service did not see ext4 on $ext4_loop"
  exit 1
}
point=$(call call "$service" "$(object_of "$ext4_loop")" org.freedesktop.UDisks2.Filesystem \
  Mount 'a{sv}' 1 auth.no_user_interaction b true | sed -n 's/^s "\(.*\)"$/\1/p')
[ -n "$point" ] && [ -f "$point/setup.inf" ] || {
  fail "the service did not mount $ext4_loop"
  exit 1
}
[ "$(basename "$point")" = "$ext_label" ] &&
  [ "$(findmnt -n -o SOURCE --mountpoint "$point" | paste -s -d ' ')" = "$ext4_loop" ] || {
  fail "$point is not this run's own: $(findmnt -n -o SOURCE --mountpoint "$point" | paste -s -d ' ')"
  exit 1
}
echo "The service mounted $ext4_loop at $point"

if [ -n "$hosted" ]; then
  REAL_DISK_LOOP=$ext4_loop REAL_DISK_POINT=$point QT_QPA_PLATFORM=offscreen \
    MP3PLAYER_AUDIO_SINK="fakesink sync=true" XDG_RUNTIME_DIR="$work" "$hosted" 8>&-
  exit $?
fi

# The player, on a virtual X server.
Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7> "$work/display" 2> "$work/xvfb.log" 8>&- &
pids+=("$!")
wait_for 300 test -s "$work/display" || {
  fail "Xvfb did not start"
  exit 1
}
export DISPLAY=":$(cat "$work/display")"
MP3PLAYER_DRIVES="d=$point" MP3PLAYER_AUDIO_SINK="fakesink sync=true" QT_QPA_PLATFORM=xcb \
  XDG_RUNTIME_DIR="$work" "$player" > "$work/player.out" 2> "$work/player.err" 8>&- &
player_pid=$!
pids+=("$player_pid")

# The player's unique name on the private bus, found by its process id.
player_bus_name() {
  local name
  for name in $(call call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
    ListNames 2> /dev/null | grep -o '":[0-9.]*"' | tr -d '"'); do
    if [ "$(call call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
      GetConnectionUnixProcessID s "$name" 2> /dev/null)" = "u $player_pid" ]; then
      echo "$name"
      return 0
    fi
  done
  return 1
}
# The service's answers to the player's calls of method $1, in order, one a
# line: "return", or "error NAME TEXT". Read from the bus monitor's log.
answers_to() {
  awk -v who="$player_name" -v member="$1" '
    /^method call / {
      if (index($0, "sender=" who " ") && $0 ~ ("; member=" member "$") && match($0, / serial=[0-9]+/))
        asked[substr($0, RSTART + 8, RLENGTH - 8)] = 1
      next
    }
    /^(method return|error) / {
      pending = ""
      if (index($0, "destination=" who " ") && match($0, /reply_serial=[0-9]+/) &&
          (substr($0, RSTART + 13, RLENGTH - 13) in asked)) {
        if ($1 == "error") {
          match($0, /error_name=[^ ]+/)
          pending = "error " substr($0, RSTART + 11, RLENGTH - 11)
        } else {
          print "return"
        }
      }
      next
    }
    pending != "" {
      text = $0
      sub(/^ *string "/, "", text)
      sub(/"$/, "", text)
      print pending " " text
      pending = ""
    }' "$work/bus.log"
}
answered() { [ "$(answers_to "$1" | wc -l)" -ge "$2" ]; }
answer_to() { answers_to "$1" | sed -n "${2}p"; }
# Who keeps the file system at $1 busy: every process using it, with the
# files it holds open there, and every mount stacked at that point.
report_holders() {
  local entry target pid
  echo "        who holds $1:"
  # fuser names the processes (on its stderr), with what they hold.
  command -v fuser > /dev/null && fuser -vm "$1" 2>&1 | grep -v '^Cannot stat' | sed 's/^/          /'
  for entry in /proc/[0-9]*/fd/* /proc/[0-9]*/cwd /proc/[0-9]*/root; do
    target=$(readlink "$entry" 2> /dev/null) || continue
    case "$target" in
      "$1" | "$1"/*)
        pid=${entry#/proc/}
        pid=${pid%%/*}
        echo "          pid $pid ($(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null | cut -c1-120)): ${entry##*/} -> $target"
        ;;
    esac
  done
  findmnt -n -o SOURCE --mountpoint "$1" | sed 's/^/          mounted there: /'
}

# 1. The collection loads from the mount point and a track plays.
if wait_for 600 holds_file_under "$player_pid" "$point"; then
  pass "the collection loaded from $point and plays"
else
  fail "the player did not open a recording under $point"
fi
wait_for 300 player_bus_name > /dev/null || {
  fail "the player is not on the private system bus"
  exit 1
}
player_name=$(player_bus_name)

# 2. A disc image nobody mounted, attached while the player runs.
if [ -n "$iso_maker" ]; then
  attach --read-only "$work/demo.iso"
  iso_loop=$attached
  refused() { grep -q "$iso_loop was not mounted: " "$work/player.err"; }
  mounted() { findmnt -n --source "$iso_loop" > /dev/null; }
  if wait_for 600 eval 'mounted || refused' && mounted; then
    pass "the player had the service mount $iso_loop at $(findmnt -n -o TARGET --source "$iso_loop")"
  elif refused; then
    if grep -q -w iso9660 /proc/filesystems; then
      fail "the service refused to mount $iso_loop: $(grep "$iso_loop" "$work/player.err")"
    else
      pass "the player asked to mount $iso_loop; this kernel reads no iso9660, the refusal went to stderr:"
      grep "$iso_loop" "$work/player.err" | sed 's/^/        /'
    fi
  else
    fail "the player did not ask the service to mount $iso_loop"
  fi
else
  echo "skip: check 2 needs genisoimage or xorriso"
fi

# 2b. The desktop's automounter is first: the player does not mount it again.
if [ -n "$iso_maker" ] && grep -q -w iso9660 /proc/filesystems; then
  attach --read-only "$work/demo.iso"
  desktop_loop=$attached
  if wait_for 100 has_file_system "$desktop_loop" iso9660 &&
    call call "$service" "$(object_of "$desktop_loop")" org.freedesktop.UDisks2.Filesystem \
      Mount 'a{sv}' 1 auth.no_user_interaction b true > "$work/desktop-mount.out" 2>&1; then
    pass "a mount made at once, as a desktop's, succeeded: $(cat "$work/desktop-mount.out")"
  else
    fail "a mount made at once, as a desktop's, failed: $(cat "$work/desktop-mount.out")"
  fi
  sleep 3 # past the player's grace
  if grep -q "$desktop_loop was not mounted: " "$work/player.err"; then
    fail "the player mounted $desktop_loop again: $(grep "$desktop_loop" "$work/player.err")"
  else
    pass "the player left $desktop_loop, mounted by another program, alone"
  fi
else
  echo "skip: check 2b needs genisoimage or xorriso and a kernel that reads iso9660"
fi

# The player's windows on the screen, "<id> <title>" a line; a message box is
# titled like the main window.
list_windows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$player_pid" --name '.*' 2> /dev/null); do
    echo "$window $(xdotool getwindowname "$window")"
  done
}
player_windows() { list_windows | grep -c ' mp3 player$'; }
message_shown() { [ "$(player_windows)" -ge 2 ]; }
no_message() { [ "$(player_windows)" -le 1 ]; }
calls_to_service() {
  grep -c "^method call .*sender=$player_name -> destination=$service " "$work/bus.log"
}
# Ctrl+E until the player asks the service: a key that comes just after a
# message box closed, before the main window is active again, is lost. The
# player's first call of an eject comes well within ten seconds.
press_eject() {
  local before
  before=$(calls_to_service)
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$main_window" 2> /dev/null
    xdotool key --window "$main_window" ctrl+e
    wait_for 100 eval '[ "$(calls_to_service)" -gt "$before" ]' && return 0
    echo "        Ctrl+E: no call of the player's to the service in 10 s; again"
  done
  return 1
}
wait_for 300 eval '[ "$(player_windows)" = 1 ]' || fail "the player's main window is not alone on the screen"
main_window=$(list_windows | sed -n 's/ mp3 player$//p' | head -1)

# 3. The disc is busy: the service refuses, the player says so.
exec 9< "$point/setup.inf"
press_eject
if wait_for 600 answered Unmount 1; then
  answer=$(answer_to Unmount 1)
  if [ "${answer%% *}" = error ]; then
    pass "a busy disc: the service refused the player's unmount"
    # The reason the player puts after "The disc cannot be ejected: ".
    reason=${answer#error * }
    name=${answer#error }
    echo "        the service: $reason (${name%% *})"
  else
    fail "a busy disc: the service unmounted it"
  fi
else
  fail "a busy disc: the player's unmount had no answer"
fi
if wait_for 300 message_shown; then
  pass "a busy disc: the player shows a message"
else
  fail "a busy disc: no message"
fi
if findmnt -n --source "$ext4_loop" > /dev/null && is_attached "$ext4_loop"; then
  pass "a busy disc stays mounted and attached"
else
  fail "a busy disc was unmounted or detached"
fi
exec 9<&-
for box in $(list_windows | sed -n 's/ mp3 player$//p'); do
  if [ "$box" != "$main_window" ]; then
    xdotool windowfocus --sync "$box" 2> /dev/null
    xdotool key Return
  fi
done
wait_for 300 no_message || {
  fail "the message did not close"
  list_windows | sed 's/^/        window /'
}

# 4. Eject once nothing holds the disc: the service unmounts it at the
# player's request, and then detaches the loop device.
press_eject
unmounted() { ! findmnt -n --source "$ext4_loop" > /dev/null; }
detached() { ! is_attached "$ext4_loop"; }
if wait_for 600 answered Unmount 2; then
  answer=$(answer_to Unmount 2)
  if [ "$answer" = return ]; then
    if wait_for 600 answered Delete 1 && [ "$(answer_to Delete 1)" = return ] && unmounted &&
      detached; then
      pass "Eject unmounted $point and detached $ext4_loop"
    else
      fail "Eject left $ext4_loop $(unmounted && echo attached || echo mounted)" \
        "(the detach: $(answer_to Delete 1))"
    fi
  else
    fail "Eject left $ext4_loop mounted: the service refused: ${answer#error * }"
    report_holders "$point"
  fi
else
  fail "Eject: the player's unmount had no answer"
fi
ejected=false
unmounted && detached && ejected=true
if holds_file_under "$player_pid" "$point"; then
  fail "the player still holds a file under $point"
else
  pass "the player holds no file of the ejected disc"
fi
# A message would follow the service's last answer at once.
if ! $ejected; then
  :
elif sleep 1 && no_message; then
  pass "no message after a successful eject"
else
  fail "a message after a successful eject"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the service's log:"
  tail -20 "$work/udisksd.log"
  echo "the player's stderr:"
  tail -5 "$work/player.err" | sed 's/^/        /'
  echo "the player's calls and the service's answers on the bus:"
  grep -E "^(method call .*sender=${player_name:-none} |method return .*destination=${player_name:-none} |error .*destination=${player_name:-none} )" \
    "$work/bus.log" | grep -v 'org.freedesktop.DBus' | tail -20 | sed 's/^/        /'
  exit 1
fi
echo "All checks passed."
