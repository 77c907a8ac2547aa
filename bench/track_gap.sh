#!/usr/bin/env bash
# The silence a listener hears when the track changes: a catalog double-click,
# the natural end of a track into the next one of the play order, Next and
# Prev. The whole player plays a three-track collection (one steady tone per
# track, each of its own pitch) to the null sink of a private PulseAudio
# daemon, and the sink's monitor is recorded and searched for the change of
# pitch and the silence before it.
#
#   bench/track_gap.sh [BUILD_DIR]
#
# The figures end the output, one a line as "name value" (milliseconds): the
# time from the double-click, Prev and Next to the new track's first sound,
# and the silence at a natural end. A track's own encoder delay and padding
# (the report prints how much each file holds, 13-25 ms at its start and 5-20
# ms at its end for these files) is part of what is heard; the *_net_ms lines
# give the first-sound figures without the new file's own leading silence,
# the part the player itself adds.
#
# A second collection is a run of short tracks (0.4 s, each shorter than what
# the player reads ahead) after a longer one, played through and into the first
# again: the mean and the worst silence at its joins, and what the files hold of
# it themselves (track_gap_run_*).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(realpath -m "${1:-$here/../build}")
driver="$build_dir/bench/track_gap"
tool="$build_dir/tools/mp3collection"
[ -x "$driver" ] || { echo "build the target track_gap first ($driver)" >&2; exit 2; }
[ -x "$tool" ] || { echo "build the target mp3collection first ($tool)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_disc NAME PITCHES LENGTHS: a collection of steady tones of distinct
# pitches (Hz) and lengths (s) in $work/NAME, 128 kbit/s constant rate like many
# discs, with its settings folder.
make_disc() {
  local name=$1 disc="$work/$1/disc" config="$work/$1/config"
  local -a pitches=($2) lengths=($3)
  mkdir -p "$disc/Data" "$disc/MP3/Gap" "$config/GapBench"
  local i
  for i in "${!pitches[@]}"; do
    gst-launch-1.0 -q audiotestsrc wave=sine freq="${pitches[$i]}" volume=0.5 samplesperbuffer=441 \
      num-buffers="$(awk -v s="${lengths[$i]}" 'BEGIN { printf "%d", s * 100 }')" \
      ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! lamemp3enc target=quality quality=4 \
      ! filesink location="$disc/MP3/Gap/0$((i + 1)).mp3"
  done
  {
    printf '# group\tname\ttitle\tpath\tstart\tend\n'
    for i in "${!pitches[@]}"; do
      printf '1\tGap\tTone %s Hz\tGap\\0%s\t0\t0\n' "${pitches[$i]}" $((i + 1))
    done
  } >"$work/$name/catalog.txt"
  "$tool" write "$work/$name/catalog.txt" "$disc/Data/All.dat" >/dev/null
  printf '[Main]\r\nVolume=1\r\nIniFileName=GapBench\r\n' >"$disc/setup.inf"
  # The root holds a file named like the program that plays it.
  for file in mp3player track_gap; do printf 'A collection disc of the mp3 player.\n' >"$disc/$file"; done
  printf '[Volume1]\r\nWorkDir=%s\r\n' "$config/GapBench" >"$config/GapBench.ini"
}

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work"
unset MP3PLAYER_AUDIO_SINK

make_disc changes "400 800 1600" "3 8 8"
MP3PLAYER_CONFIG_DIR="$work/changes/config" MP3PLAYER_DRIVES="d=$work/changes/disc" \
  "$here/pulse-env.sh" "$driver" 0 "$work"/changes/disc/MP3/Gap/0{1,2,3}.mp3

make_disc run "400 800 1600 600 1200" "1 0.4 0.4 0.4 0.4"
MP3PLAYER_CONFIG_DIR="$work/run/config" MP3PLAYER_DRIVES="d=$work/run/disc" \
  "$here/pulse-env.sh" "$driver" run 0 "$work"/run/disc/MP3/Gap/0{1,2,3,4,5}.mp3
