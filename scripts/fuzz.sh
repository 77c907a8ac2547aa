#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzzing build (README, "Fuzzing") for a
# while, several at once, each on a copy of its corpus, and fails when any of
# them finds an input that crashes or fails a check.
#
#   scripts/fuzz.sh [fuzz build dir] [seconds per harness] [harness...]
#
# The build folder defaults to build-fuzz, the time to 45 s, the harnesses to
# every folder of fuzz/corpus/. MP3PLAYER_FUZZ_JOBS sets how many run at once
# (one per core otherwise); MP3PLAYER_FUZZ_FLAGS adds libFuzzer options.
# Each finding is kept as a reproducer in <build dir>/fuzz-findings/<harness>/
# (crash-*, timeout-*, oom-*, with the harness's log beside it) and is named
# on the output with the command that replays it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$here/build-fuzz}" && pwd)
seconds=${2:-45}
shift $(($# > 2 ? 2 : $#))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for dir in "$here"/fuzz/corpus/*/; do
    harnesses+=("$(basename "$dir")")
  done
fi
jobs=${MP3PLAYER_FUZZ_JOBS:-$(nproc)}
findings=$build_dir/fuzz-findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"
mkdir -p "$findings"

for name in "${harnesses[@]}"; do
  if [ ! -x "$build_dir/fuzz/fuzz_$name" ]; then
    echo "fuzz: $build_dir/fuzz/fuzz_$name is not built (cmake -DPLAYER_FUZZ=ON)" >&2
    exit 2
  fi
done

has_reproducer() {
  local file
  for file in "$1"/crash-* "$1"/timeout-* "$1"/oom-*; do
    [ -e "$file" ] && return 0
  done
  return 1
}

# One harness: its corpus is copied, so the run's new inputs stay out of the
# repository; a finding stops only that harness. Leaks are not findings, as
# in the sanitize run: the libraries below keep memory until the end.
run_one() {
  local name=$1
  local out=$findings/$name
  mkdir -p "$out" "$work/$name"
  cp "$here/fuzz/corpus/$name/"* "$work/$name/"
  local start=$SECONDS status=0 extra=()
  read -r -a extra <<<"${MP3PLAYER_FUZZ_FLAGS:-}"
  # The outer limit catches a harness that would not stop by itself.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 QT_QPA_PLATFORM=offscreen \
    timeout --kill-after=30 $((seconds + 300)) \
    "$build_dir/fuzz/fuzz_$name" "$work/$name" -max_total_time="$seconds" -timeout=60 \
    -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$out/" "${extra[@]}" \
    >"$out/log.txt" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log.txt" | tail -1)
  echo "fuzz $name: ${runs:-?} inputs in $((SECONDS - start)) s, exit $status"
  if [ "$status" -ne 0 ] && ! has_reproducer "$out"; then
    # Stopped without a reproducer (killed, or it could not start): the log says why.
    tail -n 20 "$out/log.txt"
    touch "$out/failed-without-reproducer"
  fi
  return 0
}

running=0
for name in "${harnesses[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

found=0
for name in "${harnesses[@]}"; do
  for file in "$findings/$name"/crash-* "$findings/$name"/timeout-* "$findings/$name"/oom-* \
    "$findings/$name"/failed-without-reproducer; do
    [ -e "$file" ] || continue
    found=$((found + 1))
    echo "fuzz $name: FINDING $file"
    grep -m 3 -E 'check failed|ERROR: (AddressSanitizer|libFuzzer)|runtime error' \
      "$findings/$name/log.txt" || true
    [ "${file##*/}" = failed-without-reproducer ] && continue
    echo "  replay: $build_dir/fuzz/fuzz_$name $file"
    od -A d -c "$file" | head -n 8
  done
done
if [ "$found" -ne 0 ]; then
  echo "fuzz: $found finding(s); the reproducers are in $findings/" >&2
  exit 1
fi
echo "fuzz: nothing found in ${#harnesses[@]} harnesses of ${seconds} s each"
