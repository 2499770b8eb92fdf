#!/usr/bin/env bash
# The fullscreen viewer at 1920 x 1080 (Qt's offscreen platform) on
# camera-like JPEGs, measured beside libjpeg-turbo's djpeg on the same files
# in one run. Targets: the next 24-MP photo at fit <= 0.7 x djpeg's
# streamed full decode without read-ahead, <= 30 ms with it; a 6 x 6 mosaic
# page of 12-MP photos <= 1.2 x djpeg decoding the 36 files at 1/8 in two
# processes; transition frames < 8 ms on average with nothing read; memory
# flat across 500 steps.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${VIEWER_BENCH_DATA:-$ORVANE_BUILD_DIR/viewer-data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"

if [ ! -f "$data/.done" ]; then
  echo "making two 6000 x 4000 and 36 4000 x 3000 camera-like JPEGs in $data ..."
  rm -rf "$data" && mkdir -p "$data/24mp" "$data/12mp"
  for k in 1 2; do make_camera_photo "$data/24mp/photo$k.jpg" 6000 4000 "$work"; done
  for k in $(seq -w 1 36); do make_camera_photo "$data/12mp/photo$k.jpg" 4000 3000 "$work"; done
  touch "$data/.done"
fi

# best_ms COMMAND...: the fastest of five runs in milliseconds, process starts included.
best_ms() {
  local best="" start end t
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    best=$(printf '%s\n%s\n' "$best" "$t" | grep . | sort -g | head -1)
  done
  echo "$best"
}
decode_both() { for f in "$data"/24mp/photo[12].jpg; do djpeg -outfile /dev/null "$f"; done; }
mosaic_peer() { ls "$data"/12mp/*.jpg | xargs -P2 -n1 djpeg -scale 1/8 -outfile /dev/null; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
full=$(best_ms decode_both)
echo "djpeg -outfile /dev/null, both 24-MP photos: $full ms, one: $(awk -v t="$full" 'BEGIN { printf "%.1f", t / 2 }') ms"
echo "djpeg -scale 1/8, 36 12-MP photos in two processes: $(best_ms mosaic_peer) ms"

printf '{"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96}]}\n' >"$work/screen.json"
ORVANE_BENCH_24MP="$data/24mp/photo1.jpg:$data/24mp/photo2.jpg" \
ORVANE_BENCH_12MP=$(ls "$data"/12mp/*.jpg | paste -sd:) \
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
  "$bin/viewer_bench" "$@"
echo "targets: not read ahead <= 0.7 x one djpeg; read ahead <= 30 ms; mosaic <= 1.2 x djpeg 1/8;"
echo "         frames < 8 ms mean, nothing read; resident flat from step 50 to 500"
