#!/usr/bin/env bash
# How long until a listener hears Pause, a mute, a seek (also one in the
# file's last seconds, its follower taken already) and an equalizer slider's
# move (the tone taken down by 48 dB): the media engine
# plays to the null sink of a private PulseAudio daemon on the output the
# player picks itself (as on a desktop), and the sink's monitor is recorded
# (bench/control_latency.cpp). Three rounds; the figures end the output, one a
# line as "name value" (milliseconds, the median of the rounds).
#
#   bench/control_latency.sh [BUILD_DIR]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(realpath -m "${1:-$here/../build}")
driver="$build_dir/bench/control_latency"
[ -x "$driver" ] || { echo "build the target control_latency first ($driver)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten seconds of a steady tone, then ten of silence, as MP3 (the figures
# control_latency_*_ms) and as FLAC and Opus (control_latency_flac_*_ms,
# control_latency_opus_*_ms).
caps=audio/x-raw,format=S16LE,rate=44100,channels=2
gst-launch-1.0 -q concat name=c ! audioconvert ! wavenc ! filesink location="$work/tone.wav" \
  audiotestsrc wave=sine freq=440 samplesperbuffer=441 num-buffers=1000 ! "$caps" ! c. \
  audiotestsrc wave=silence samplesperbuffer=441 num-buffers=1000 ! "$caps" ! c.
encode() { # FILE ENCODER...
  local file=$1
  shift
  gst-launch-1.0 -q filesrc location="$work/tone.wav" ! wavparse ! audioconvert ! "$@" \
    ! filesink location="$file"
}
encode "$work/tone.mp3" lamemp3enc target=bitrate bitrate=128 cbr=true ! id3v2mux
encode "$work/tone.flac" flacenc
encode "$work/tone.opus" audioresample ! opusenc ! oggmux

unset MP3PLAYER_AUDIO_SINK
for format in mp3 flac opus; do
  prefix=control_latency_
  [ "$format" = mp3 ] || prefix=control_latency_${format}_
  for round in 1 2 3; do
    QT_QPA_PLATFORM=offscreen "$here/pulse-env.sh" "$driver" "$work/tone.$format" |
      sed "s/^control_latency_/$prefix/" > "$work/$format.round.$round"
    echo "$format round $round: $(grep -v '^output' "$work/$format.round.$round" | paste -s -d ' ')"
  done
  [ "$format" = mp3 ] && grep -h '^output' "$work/mp3.round.1"
  for name in mute pause seek late_seek equalizer; do
    awk -v n="${prefix}${name}_ms" '$1 == n { print $2 }' "$work/$format".round.* | sort -n |
      awk -v n="${prefix}${name}_ms" 'NR { v[NR] = $1 } END { if (NR) print n, v[int((NR + 1) / 2)] }'
  done
done
