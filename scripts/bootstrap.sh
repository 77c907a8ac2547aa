#!/usr/bin/env bash
# Sets up a Debian machine for the player, builds it, and then either runs the
# tests or starts the player on the demo collection.
#
#   scripts/bootstrap.sh test    install what is missing, build, run every test
#   scripts/bootstrap.sh run     install what is missing, build, start the player
#   scripts/bootstrap.sh build   install what is missing, build only
#   scripts/bootstrap.sh package install what is missing, build, make the Debian package
#   scripts/bootstrap.sh bench   install what is missing, build, run every benchmark, print a table
#   scripts/bootstrap.sh tidy    install what is missing, build, run clang-tidy over the
#                                player's sources (scripts/clang-tidy.sh); any finding fails
#   scripts/bootstrap.sh sanitize install what is missing, build into build-sanitize with
#                                AddressSanitizer and UndefinedBehaviorSanitizer, run every
#                                test there (the fuzz corpora included)
#   scripts/bootstrap.sh fuzz    install what is missing, build the libFuzzer harnesses with
#                                clang into build-fuzz, run each for a short while
#                                (scripts/fuzz.sh); any finding fails and is kept
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MP3PLAYER_BUILD_DIR:-$here/build}
mode=${1:-build}

# What the run command needs: the compiler and build tools, the libraries the
# player and the collection tool are built with and what they load at run
# time (Qt's platform plugins and translations, GStreamer's decoders and
# outputs, the tag and cue-sheet readers, the skin's fonts).
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav
  gstreamer1.0-alsa gstreamer1.0-pulseaudio
  libmpg123-dev libtag1-dev libcue-dev libavformat-dev
  libjpeg62-turbo-dev
  fonts-liberation fonts-dejavu-core
)
# Everything else adds the test tool chain: GoogleTest and Google Benchmark,
# the virtual X server and its driver, the private buses, sound server and
# disk service, the validators and packaging tools, clang for the sanitizers'
# and the fuzzers' runs.
packages=(
  "${run_packages[@]}"
  git
  gstreamer1.0-tools gstreamer1.0-plugins-base-apps
  pulseaudio pulseaudio-utils
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool jq
  dbus-daemon python3-dbusmock
  udisks2 genisoimage psmisc
  desktop-file-utils appstream dpkg-dev file
  locales # glibc's locale sources: the tests make ru_RU.UTF-8 from them
  clang libclang-rt-14-dev clang-tidy
  lintian
)
# What the run command builds: the player and the collection tool that makes
# the demo; the tests, fuzz harnesses and benchmarks are built by the others.
run_targets=(mp3player mp3collection)
build_targets=()
if [ "$mode" = run ]; then
  packages=("${run_packages[@]}")
  build_targets=(--target "${run_targets[@]}")
fi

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
  configure "$@"
  cmake --build "$1" -j "$(nproc)" "${build_targets[@]}"
}

# configure <folder> [cmake options...]: configures the folder once.
configure() {
  local dir=$1
  shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  elif [ "$mode" != run ] && grep -q '^PLAYER_TESTS_CONFIGURED:INTERNAL=OFF' "$dir/CMakeCache.txt"; then
    # Configured by the run command before GoogleTest was installed: once more, with the tests.
    cmake "$dir"
  fi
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
elif [ "$mode" = fuzz ]; then
  # Only the harnesses: the rest of the player is not needed instrumented.
  fuzz_dir=${MP3PLAYER_FUZZ_BUILD_DIR:-$here/build-fuzz}
  configure "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++ -DPLAYER_FUZZ=ON
  targets=()
  for dir in "$here"/fuzz/corpus/*/; do
    targets+=("fuzz_$(basename "$dir")")
  done
  cmake --build "$fuzz_dir" -j "$(nproc)" --target "${targets[@]}"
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
  fuzz)
    # MP3PLAYER_FUZZ_SECONDS per harness, several harnesses at once.
    exec "$here/scripts/fuzz.sh" "$fuzz_dir" "${MP3PLAYER_FUZZ_SECONDS:-45}"
    ;;
  run)
    exec "$here/scripts/run-demo.sh" "$build_dir"
    ;;
  tidy)
    exec "$here/scripts/clang-tidy.sh" "$build_dir"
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
    echo "usage: $0 [build|test|run|package|bench|tidy|sanitize|fuzz]" >&2
    exit 2
    ;;
esac
