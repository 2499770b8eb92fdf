#!/usr/bin/env bash
# The batch dialog's work beside its peers in one run. Targets:
#   convert 40 camera-like 4000 x 3000 JPEGs to JPEG quality 85, two workers:
#     <= 1.15 x djpeg | cjpeg -quality 85 in two processes, and faster than
#     vips copy (Q=85) in two processes
#   export the 200 photos of the bench corpus as 160 x 120 JPEG thumbnails:
#     <= 1.2 x decoding them at 1/8 with djpeg in two processes
#   the dialog on 10,000 selected files: its list painted < 300 ms, and
#     "&Rename" to IMG_ of all of them < 2 s
# Each figure is the best of REPEATS runs (default 3). The photos are made once
# under $BROWSING_BENCH_DATA (default: the build folder), shared with run-browsing.sh.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${BROWSING_BENCH_DATA:-$ORVANE_BUILD_DIR/browsing-data}
repeats=${REPEATS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/timing.sh"

camera=$data/camera200
make_camera_folder "$camera" 200 "$work"
cat "$camera"/*.JPG > /dev/null  # everyone reads from the page cache
all=("$camera"/*.JPG)
forty=("${all[@]:0:40}")
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# two_processes COMMAND FILE...: COMMAND on each file of one half of the list
# in one process and on the other half in another.
two_processes() {
  local cmd=$1; shift
  local files=("$@") half=$(( $# / 2 ))
  (for f in "${files[@]:0:half}"; do "$cmd" "$f"; done) &
  (for f in "${files[@]:half}"; do "$cmd" "$f"; done) &
  wait
}
djpeg_cjpeg() { djpeg "$1" | cjpeg -quality 85 -outfile "$out/$(basename "$1" .JPG).jpg"; }
vips_copy() { vips copy "$1" "$out/$(basename "$1" .JPG).jpg[Q=85]"; }
djpeg_eighth() { djpeg -scale 1/8 -outfile /dev/null "$1"; }
out=$work/out
export out
export -f two_processes djpeg_cjpeg vips_copy djpeg_eighth
# timed NAME COMMAND...: appends the elapsed seconds to the array NAME and the
# CPU seconds (user + system, all processes) to NAME_cpu. On a busy machine
# the CPU figures compare the work itself.
timed() {
  local -n times=$1 cpus=${1}_cpu; shift
  rm -rf "$out" && mkdir -p "$out"
  /usr/bin/time -f '%e %U %S' -o "$work/time" bash -c '"$@"' _ "$@"
  times+=("$(awk '{ print $1 }' "$work/time")")
  cpus+=("$(awk '{ printf "%.2f", $2 + $3 }' "$work/time")")
}
# report LABEL OURS PEER TARGET: the ratio of the best runs, elapsed and CPU.
report() {
  local -n a=$2 b=$3 ac=${2}_cpu bc=${3}_cpu
  echo "  $1: ours $(best "${a[@]}") s, peer $(best "${b[@]}") s, ratio $(ratio "$(best "${a[@]}")" "$(best "${b[@]}")") (target $4);" \
       "CPU ours $(best "${ac[@]}") s, peer $(best "${bc[@]}") s, ratio $(ratio "$(best "${ac[@]}")" "$(best "${bc[@]}")")"
}

# --- convert ----------------------------------------------------------------
ours=() ours_cpu=() peer=() peer_cpu=() vipsc=() vipsc_cpu=()
for r in $(seq 1 "$repeats"); do
  timed ours "$bin/batch_bench" convert "$out" "${forty[@]}"
  [ "$(ls "$out" | wc -l)" -eq 40 ] || { echo "convert wrote $(ls "$out" | wc -l) of 40 files"; exit 1; }
  timed peer two_processes djpeg_cjpeg "${forty[@]}"
  timed vipsc two_processes vips_copy "${forty[@]}"
done
echo "convert 40 x 4000x3000 to JPEG Q85 (peers in 2 processes):"
report "against djpeg | cjpeg -quality 85" ours peer "<= 1.15"
report "against vips copy [Q=85]" ours vipsc "< 1"

# --- export -----------------------------------------------------------------
ours=() ours_cpu=() peer=() peer_cpu=()
for r in $(seq 1 "$repeats"); do
  timed ours "$bin/batch_bench" export "$out" "${all[@]}"
  [ "$(ls "$out" | wc -l)" -eq 200 ] || { echo "export wrote $(ls "$out" | wc -l) of 200 files"; exit 1; }
  timed peer two_processes djpeg_eighth "${all[@]}"
done
echo "export 200 x 4000x3000 as 160x120 JPEG thumbnails (peer in 2 processes):"
report "against djpeg -scale 1/8 -outfile /dev/null" ours peer "<= 1.2"

# --- the dialog on 10,000 files -----------------------------------------------
lists=() renames=()
for r in $(seq 1 "$repeats"); do
  many=$work/many && rm -rf "$many" && mkdir -p "$many"
  (cd "$many" && seq -f 'DSC_%05g.JPG' 1 10000 | xargs touch)
  result=$(QT_QPA_PLATFORM=offscreen "$bin/batch_bench" dialog "$many")
  lists+=("$(echo "$result" | awk '/^list_ms/ { print $2 }')")
  renames+=("$(echo "$result" | awk '/^rename_ms/ { print $2 }')")
  renamed=$(find "$many" -name 'IMG_*.JPG' | wc -l)
  [ "$renamed" -eq 10000 ] || { echo "the dialog renamed $renamed of 10,000 files"; exit 1; }
done
echo "dialog on 10,000 files: list painted $(best "${lists[@]}") ms (target < 300), rename $(best "${renames[@]}") ms (target < 2000)"
