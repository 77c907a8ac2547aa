#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the player's own
# sources (every .cpp the build compiles outside the build folder), one
# clang-tidy per core, and fails on any finding.
#
#   scripts/clang-tidy.sh [build folder] [file regex]
#
# The build folder must be configured (it holds compile_commands.json) and
# built, since some sources include what moc generates.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-${MP3PLAYER_BUILD_DIR:-$here/build}}
folders='platform|base|controls|resources|catalog|playback|info|core|app|tools|tests|bench|fuzz'
files=${2:-"^$here/($folders)/.*\.cpp\$"}

if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "$0: $build_dir/compile_commands.json is missing; configure the build first" >&2
  exit 2
fi
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$runner" ]; then
  echo "$0: run-clang-tidy is missing (Debian package clang-tidy)" >&2
  exit 2
fi

# run-clang-tidy prints each file's command and what clang-tidy said; a
# finding makes that file's clang-tidy fail (WarningsAsErrors), and the run
# with it. Only the findings are shown, without colours or clang-tidy's
# counts of what it left out.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$runner" -p "$build_dir" -j "${MP3PLAYER_TIDY_JOBS:-$(nproc)}" -quiet "$files" >"$log" 2>&1 || status=$?
sed -e 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -Ev '^([0-9]+ warnings? generated\.|clang-tidy(-[0-9]+)? .*-p=|Suppressed [0-9]+ warnings|Use -header-filter|$)' || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: the findings above fail the run" >&2
  exit 1
fi
echo "clang-tidy: no findings"
