# Sourced by the benchmark scripts that run a driver program of bench/ (the
# whole player inside one process, offscreen, each run inside its own
# bench/pulse-env.sh) on a collection of tones made for the run. Nothing
# reaches the listener's display, settings or one-copy lock.
#
#   source bench/driver-env.sh DRIVER BUILD_DIR
# Sets: build_dir, driver (BUILD_DIR/bench/DRIVER), tool (the collection
# tool), work (a temporary folder, removed at exit; the runtime folder too).

build_dir=$(realpath -m "$2")
driver="$build_dir/bench/$1"
tool="$build_dir/tools/mp3collection"
[ -x "$driver" ] || { echo "build the target $1 first ($driver)" >&2; exit 2; }
[ -x "$tool" ] || { echo "build the target mp3collection first ($tool)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work"
unset MP3PLAYER_AUDIO_SINK

# make_tone_disc DIR FOLDER TITLE PITCHES LENGTHS: a collection of steady
# tones, one track a pitch (Hz), in DIR/disc/MP3/FOLDER as 01.mp3, 02.mp3...
# at 128 kbit/s constant rate like many discs, with its settings folder
# DIR/config. LENGTHS gives each track's seconds (the last one for the rest);
# in TITLE, {n} stands for the track's number and {hz} for its pitch.
make_tone_disc() {
  local dir=$1 folder=$2 title=$3 disc="$1/disc" config="$1/config" settings="$2Bench"
  local -a pitches=($4) lengths=($5)
  mkdir -p "$disc/Data" "$disc/MP3/$folder" "$config/$settings"
  local i seconds
  for i in "${!pitches[@]}"; do
    seconds=${lengths[$i]:-${lengths[-1]}}
    gst-launch-1.0 -q audiotestsrc wave=sine freq="${pitches[$i]}" volume=0.5 samplesperbuffer=441 \
      num-buffers="$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 100 }')" \
      ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! lamemp3enc target=quality quality=4 \
      ! filesink location="$disc/MP3/$folder/0$((i + 1)).mp3"
  done
  {
    printf '# group\tname\ttitle\tpath\tstart\tend\n'
    for i in "${!pitches[@]}"; do
      local named=${title//\{n\}/$((i + 1))}
      printf '1\t%s\t%s\t%s\\0%s\t0\t0\n' "$folder" "${named//\{hz\}/${pitches[$i]}}" "$folder" $((i + 1))
    done
  } >"$dir/catalog.txt"
  "$tool" write "$dir/catalog.txt" "$disc/Data/All.dat" >/dev/null
  printf '[Main]\r\nVolume=1\r\nIniFileName=%s\r\n' "$settings" >"$disc/setup.inf"
  # The root holds a file named like the program that plays it.
  local name
  for name in mp3player "${driver##*/}"; do printf 'A collection disc of the mp3 player.\n' >"$disc/$name"; done
  printf '[Volume1]\r\nWorkDir=%s\r\n' "$config/$settings" >"$config/$settings.ini"
}
