#!/usr/bin/env bash
# Sets up a Debian machine for the player, builds it, and then either runs the
# tests or starts the player on the demo collection.
#
#   scripts/bootstrap.sh test    install what is missing, build, run every test
#   scripts/bootstrap.sh run     install what is missing, build, start the player
#   scripts/bootstrap.sh build   install what is missing, build only
#   scripts/bootstrap.sh package install what is missing, build, make the Debian package
#   scripts/bootstrap.sh bench   install what is missing, build, run every benchmark, print a table
#   scripts/bootstrap.sh sanitize install what is missing, build into build-sanitize with
#                                AddressSanitizer and UndefinedBehaviorSanitizer, run every
#                                test there (the fuzz corpora included)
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
  xvfb xauth xdotool jq
  dbus-daemon python3-dbusmock
  udisks2 genisoimage psmisc
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev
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

# build <folder> [cmake options...]: configures the folder once, then builds it.
build() {
  local dir=$1
  shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

# Tests never touch the listener's settings nor need a display or sound card.
run_tests() {
  cd "$1"
  shift
  export QT_QPA_PLATFORM=offscreen
  export MP3PLAYER_AUDIO_SINK="fakesink sync=true"
  ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
}

install_missing
if [ "$mode" = sanitize ]; then
  # A build folder of its own, so the normal build stays as it is.
  sanitize_dir=${MP3PLAYER_SANITIZE_BUILD_DIR:-$here/build-sanitize}
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  build "$sanitize_dir" "-DCMAKE_CXX_FLAGS=$sanitizers"
else
  build "$build_dir"
fi

case "$mode" in
  build) ;;
  test)
    run_tests "$build_dir"
    ;;
  sanitize)
    # Any report stops the program with an error. Leaks are not reported:
    # the libraries below the player (fontconfig, GStreamer's registry)
    # keep memory until the process ends.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Every test runs once, as in the normal run: a test that needs a second
    # run to pass is a fault to be found, not hidden.
    run_tests "$sanitize_dir"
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
    echo "usage: $0 [build|test|run|package|bench|sanitize]" >&2
    exit 2
    ;;
esac
