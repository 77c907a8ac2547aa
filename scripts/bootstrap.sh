#!/usr/bin/env bash
# Sets up a Debian machine for the player, builds it, and then either runs the
# tests or starts the player on the demo collection.
#
#   scripts/bootstrap.sh test    install what is missing, build, run every test
#   scripts/bootstrap.sh run     install what is missing, build, start the player
#   scripts/bootstrap.sh build   install what is missing, build only
#   scripts/bootstrap.sh package install what is missing, build, make the Debian package
#   scripts/bootstrap.sh bench   install what is missing, build, run every benchmark, print a table
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MP3PLAYER_BUILD_DIR:-$here/build}
mode=${1:-build}

packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools gstreamer1.0-plugins-base-apps
  gstreamer1.0-alsa gstreamer1.0-pulseaudio
  pulseaudio pulseaudio-utils
  libmpg123-dev
  libjpeg62-turbo-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool
  dbus-daemon python3-dbusmock
  desktop-file-utils appstream dpkg-dev file
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build_dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build_dir" -j "$(nproc)"
}

install_missing
build

case "$mode" in
  build) ;;
  test)
    cd "$build_dir"
    # Tests never touch the listener's settings nor need a display or sound card.
    export QT_QPA_PLATFORM=offscreen
    export MP3PLAYER_AUDIO_SINK="fakesink sync=true"
    ctest --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  run)
    exec "$here/scripts/run-demo.sh" "$build_dir"
    ;;
  bench)
    # Benchmarks measure, they do not pass or fail; not part of the tests.
    exec "$here/bench/run-all.sh" "$build_dir"
    ;;
  package)
    # The .deb lands in build/package/.
    cd "$build_dir"
    cpack -G DEB
    ;;
  *)
    echo "usage: $0 [build|test|run|package|bench]" >&2
    exit 2
    ;;
esac
