#!/usr/bin/env bash
# The preview pane on two 24-megapixel (6000 x 4000) camera-like JPEGs,
# measured beside djpeg's full-size decode of the same files in one run.
# Targets: panning at zoom 1/4 (Arg 250) repaints in < 16 ms; showing the
# next picture takes <= 1.3 x djpeg's full decode.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${PREVIEW_BENCH_DATA:-$ORVANE_BUILD_DIR/preview-data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"

if [ ! -f "$data/.done" ]; then
  echo "making two 6000 x 4000 camera-like JPEGs in $data ..."
  rm -rf "$data" && mkdir -p "$data"
  for k in 1 2; do
    make_camera_photo "$data/photo$k.jpg" 6000 4000 "$work"
  done
  touch "$data/.done"
fi

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
best=""
for i in 1 2 3 4 5; do
  for k in 1 2; do
    start=$(date +%s.%N)
    djpeg -bmp -outfile /dev/null "$data/photo$k.jpg"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    best=$(printf '%s\n%s\n' "$best" "$t" | grep . | sort -g | head -1)
  done
done
echo "djpeg full decode, best of 10: $best ms (process start included)"
ORVANE_BENCH_JPEGS="$data/photo1.jpg:$data/photo2.jpg" QT_QPA_PLATFORM=offscreen \
  "$bin/preview_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "targets: BM_PanRepaint/250 < 16 ms; BM_ShowNextPhoto <= 1.3 x djpeg"
