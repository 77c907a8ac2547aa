#!/usr/bin/env bash
# A folder of 10,000 small recordings (one flat folder, the hardest for the
# order and the tree) opened as the collection, against a copy of the demo
# disc opened the same way: the time to the first sound of each, the longest
# step of the UI thread until every tag is read, inside a private PulseAudio
# daemon (bench/folder_start.cpp).
#
#   bench/folder_start.sh [BUILD_DIR] [FILES]
#
# The figures end the output as "name value" lines (milliseconds).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/driver-env.sh" folder_start "${1:-$here/../build}"
files=${2:-10000}

folder="$work/Many recordings"
mkdir -p "$folder"
gst-launch-1.0 -q audiotestsrc wave=sine freq=440 volume=0.5 samplesperbuffer=441 num-buffers=100 \
  ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! taginject tags=title=Tone \
  ! lamemp3enc target=bitrate bitrate=32 cbr=true ! id3v2mux ! filesink location="$work/tone.mp3"
for i in $(seq "$files"); do cp "$work/tone.mp3" "$folder/Track $i.mp3"; done
export MP3PLAYER_CONFIG_DIR="$work/config"
mkdir -p "$MP3PLAYER_CONFIG_DIR"
"$tool" make-demo "$work/demo" >/dev/null
export MP3PLAYER_DRIVES="d=$work/no-disc"

out=$("$here/pulse-env.sh" ${FOLDER_START_WRAP:-} "$driver" "$folder" "$work/demo" 2>"${FOLDER_START_LOG:-/dev/null}") || { echo "the run failed" >&2; exit 1; }
echo "$out"
