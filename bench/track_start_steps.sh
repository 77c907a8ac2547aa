#!/usr/bin/env bash
# The longest step of the UI thread at a track start while the whole player
# plays: a catalog double-click and a run of Next presses through a
# collection whose tracks share one folder, with the information window and
# the notes browser open. Run once with ordinary notes (about 100 KB) in the
# folder and once with damaged notes of about 3.3 MB (tens of thousands of
# unclosed nested tags, every track's mark at the very end); then once more
# with ordinary notes and a large photograph as every cover and illustration.
#
#   bench/track_start_steps.sh [BUILD_DIR]
#
# The figures end the output as "name value" lines (milliseconds): the
# longest step over all the track starts of each run, and the time the
# player takes to end (windows and application gone; the median of three)
# right at a track start, while the photographs are still being decoded or
# the damaged notes prepared, and a second after one. Last, the start of a
# disc of 65536 records and a run of actions on it, with the lengths
# measured in the background and without (the medians of three): the start
# to the first sound, the longest step after it, and the longest step of
# each kind of action while the measuring runs (Next, Prev, a double-click
# start, a check box, a play mode, a track's end, a play list saved and
# loaded).
#
# TRACK_START_STEPS_WRAP="perf record -g -o FILE" runs the player under a profiler.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/driver-env.sh" track_start_steps "${1:-$here/../build}"

tracks=6
disc="$work/disc"
config="$work/config"
make_tone_disc "$work" Book 'Chapter {n}' "$(seq 400 100 $((300 + 100 * tracks)))" 4

marks() { for i in $(seq $tracks); do printf '<h3>#%s</h3>' "$i"; done; }
ordinary_notes() {
  printf '<html><head><title>Notes</title></head><body>'
  for i in $(seq 200); do printf '<p>%0480d</p>' 0; done
  marks
  printf '</body></html>'
}
damaged_notes() {
  printf '<html><body><p>opening</p>'
  awk 'BEGIN { for (i = 0; i < 70000; ++i) printf "<table><tr><td><b><i>cell %d</p></font>&amp;", i }'
  marks
}

export MP3PLAYER_CONFIG_DIR="$config"
export MP3PLAYER_DRIVES="d=$disc"
run() {
  local name=$1 out
  "$name"_notes >"$disc/MP3/Book/Comment.htm"
  echo "-- $name notes: $(stat -c %s "$disc/MP3/Book/Comment.htm") bytes"
  out=$("$here/pulse-env.sh" ${TRACK_START_STEPS_WRAP:-} "$driver" $tracks 2>/dev/null) || { echo "the run failed" >&2; echo "track_start_step_${name}_ms NaN"; return; }
  echo "$out" | grep '^actions'
  echo "track_start_step_${name}_ms $(echo "$out" | awk '$1 == "longest_ms" { print $2 }')"
}
run ordinary
run damaged
# Ordinary notes, but every track's cover and the folder's illustrations a
# photograph of 8000 x 6000 pixels (21 MB).
mkdir -p "$disc/Pic/Book"
gst-launch-1.0 -q videotestsrc num-buffers=1 pattern=snow ! video/x-raw,width=8000,height=6000 \
  ! jpegenc quality=60 ! filesink location="$disc/Pic/Book/01.jpg"
for i in $(seq 2 $tracks); do ln "$disc/Pic/Book/01.jpg" "$disc/Pic/Book/0$i.jpg"; done
pictures_notes() { ordinary_notes; }
run pictures
# The median of three ends of the player, as "track_start_steps_NAME_ms".
end_runs() {
  local ending=$1 name=$2 times=() sorted
  for _ in 1 2 3; do
    times+=("$("$here/pulse-env.sh" "$driver" $tracks $ending 2>/dev/null | awk '$1 == "end_ms" { print $2 }')")
  done
  echo "-- $name: ${times[*]} ms"
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "track_start_steps_${name//-/_}_ms ${sorted[1]}"
}
# Ending the player while a track start's photographs are being decoded.
end_runs end-at-a-start end-at-a-start-pictures
rm -r "$disc/Pic"
# Ending the player while a track start's damaged notes are being prepared,
# and a second after a track start (the notes shown).
damaged_notes >"$disc/MP3/Book/Comment.htm"
for ending in end-at-a-start end-when-quiet; do
  end_runs $ending $ending
done

# A disc of 65536 records (256 books of 256 chapters), each chapter a file of
# its own (links to four 20 s tones), once with the lengths measured in the
# background and once without.
big="$work/big"
make_tone_disc "$big" Book 'Chapter {n}' "400 500 600 700" 20
for i in 1 2 3 4; do mv "$big/disc/MP3/Book/0$i.mp3" "$big/disc/MP3/tone$i.mp3"; done
awk -v dir="$big/disc/MP3/Book" 'BEGIN {
  print "# group\tname\ttitle\tpath\tstart\tend"
  for (i = 0; i < 65536; ++i) {
    printf "%d\tBook %d\tChapter %d\tBook\\%05d\t0\t0\n", int(i / 256), int(i / 256) + 1, i % 256 + 1, i
    printf "%s/%05d.mp3\n", dir, i > "/dev/stderr"
  }
}' >"$big/catalog.txt" 2>"$big/links.txt"
perl -ne 'chomp; symlink("../tone" . (($. - 1) % 4 + 1) . ".mp3", $_) or die "$_: $!"' "$big/links.txt"
"$tool" write "$big/catalog.txt" "$big/disc/Data/All.dat" >/dev/null
# The volume's cache of lengths as a finished measuring leaves it: every
# chapter's file with its size and change time.
touch -d @1700000000 "$big/disc/MP3/"tone?.mp3
write_kept_lengths() {
  mkdir -p "$big/config/volumes"
  awk -v s1="$(stat -L -c %s "$big/disc/MP3/tone1.mp3")" -v s2="$(stat -L -c %s "$big/disc/MP3/tone2.mp3")" \
      -v s3="$(stat -L -c %s "$big/disc/MP3/tone3.mp3")" -v s4="$(stat -L -c %s "$big/disc/MP3/tone4.mp3")" 'BEGIN {
    size[0] = s1; size[1] = s2; size[2] = s3; size[3] = s4
    print "mp3player lengths 1"
    for (i = 0; i < 65536; ++i) printf "%s 1700000000000 20.035918 Book%%5C%05d.mp3\n", size[i % 4], i
  }' >"$big/config/volumes/BookBench Volume1.lengths"
}
big_actions=(next prev double_click check mode end play_list_save play_list_load)
big_runs() {
  local measuring=$1 label=$2 kept=$3 start=() after=() out action
  declare -A steps=()
  for _ in 1 2 3; do
    rm -rf "$big/config/volumes"
    [ "$kept" = kept ] && write_kept_lengths
    out=$(MP3PLAYER_CONFIG_DIR="$big/config" MP3PLAYER_DRIVES="d=$big/disc" \
      "$here/pulse-env.sh" "$driver" 65536 big-disc "$measuring" 2>/dev/null) || { echo "the run failed" >&2; continue; }
    start+=("$(echo "$out" | awk '$1 == "start_ms" { print $2 }')")
    after+=("$(echo "$out" | awk '$1 == "after_start_ms" { print $2 }')")
    for action in "${big_actions[@]}"; do
      steps[$action]+=" $(echo "$out" | awk -v n="${action}_ms" '$1 == n { print $2 }')"
    done
    echo "-- lengths $label: $(echo "$out" | tr '\n' ' ')"
  done
  median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "NaN") }'; }
  echo "big_disc_start_lengths_${label}_ms $(median "${start[@]}")"
  echo "big_disc_after_start_step_lengths_${label}_ms $(median "${after[@]}")"
  for action in "${big_actions[@]}"; do
    # shellcheck disable=SC2086 # the figures, one word each
    echo "big_disc_${action}_step_lengths_${label}_ms $(median ${steps[$action]:-})"
  done
}
# Without the measuring; measuring from nothing (a volume's first load);
# measuring with the volume's cache full (each file's stamp checked).
big_runs off off none
big_runs on on none
big_runs on on_kept kept
