#!/usr/bin/env bash
# Pictures of the main window with a hint, its menu, the catalog window and
# the play list's Save dialog, once under LANG=ru_RU.UTF-8 and once under
# LANG=en_US.UTF-8, under a virtual X server.
#
#   scripts/screenshot-languages.sh [output folder]   (default build/language-screenshots)
#
# The pictures land in <folder>/ru_RU and <folder>/en_US.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MP3PLAYER_BUILD_DIR:-$here/build}
out=$(realpath -m "${1:-$build/language-screenshots}")
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target language_screenshots >/dev/null
unset QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES
export MP3PLAYER_AUDIO_SINK=${MP3PLAYER_AUDIO_SINK:-fakesink sync=true}
for locale in ru_RU en_US; do
  mkdir -p "$out/$locale"
  # The program makes its collection and settings in a temporary folder of its own.
  LANG=$locale.UTF-8 xvfb-run -a -s "-screen 0 1280x900x24" \
    "$build/tests/app/language_screenshots" "$out/$locale"
done
