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
# The media engine alone then plays the same change on files of other formats
# (FLAC, Opus; MP3 beside them as the reference): a file into its follower at
# its end, and a file started while another plays, as Next and Prev do
# (track_gap_<format>_end_silence_ms, _next_ms, _prev_ms).
#
# A second collection is a run of short tracks (0.4 s, each shorter than what
# the player reads ahead) after a longer one, played through and into the first
# again: the mean and the worst silence at its joins, and what the files hold of
# it themselves (track_gap_run_*).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/driver-env.sh" track_gap "${1:-$here/../build}"

make_tone_disc "$work/changes" Gap 'Tone {hz} Hz' "400 800 1600" "3 8 8"
MP3PLAYER_CONFIG_DIR="$work/changes/config" MP3PLAYER_DRIVES="d=$work/changes/disc" \
  "$here/pulse-env.sh" "$driver" 0 "$work"/changes/disc/MP3/Gap/0{1,2,3}.mp3

make_tone_disc "$work/run" Gap 'Tone {hz} Hz' "400 800 1600 600 1200" "1 0.4 0.4 0.4 0.4"
MP3PLAYER_CONFIG_DIR="$work/run/config" MP3PLAYER_DRIVES="d=$work/run/disc" \
  "$here/pulse-env.sh" "$driver" run 0 "$work"/run/disc/MP3/Gap/0{1,2,3,4,5}.mp3

# The engine alone, format by format: the same tones encoded as each.
encode_tone() { # FILE HZ SECONDS ENCODER...
  local file=$1 hz=$2 seconds=$3
  shift 3
  gst-launch-1.0 -q audiotestsrc wave=sine freq="$hz" volume=0.5 samplesperbuffer=441 \
    num-buffers="$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 100 }')" \
    ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! "$@" ! filesink location="$file"
}
for format in mp3 flac opus; do
  case $format in
    mp3) encoder=(lamemp3enc target=quality quality=4) ;;
    flac) encoder=(flacenc) ;;
    opus) encoder=(audioresample ! opusenc ! oggmux) ;;
  esac
  mkdir -p "$work/engine"
  encode_tone "$work/engine/1.$format" 400 3 "${encoder[@]}"
  encode_tone "$work/engine/2.$format" 800 8 "${encoder[@]}"
  encode_tone "$work/engine/3.$format" 1600 8 "${encoder[@]}"
  "$here/pulse-env.sh" "$driver" engine "$format" "$work"/engine/{1,2,3}."$format"
done
