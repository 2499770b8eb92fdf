#!/usr/bin/env bash
# The thumbnail grid on a folder of 2,000 camera-like JPEGs with a warm cache,
# panel 1600 x 1000 on Qt's offscreen platform. Targets:
#   scrolling by one row (one row of cells rendered, pane repainted) < 4 ms
#   a full repaint of the pane < 16 ms
#   choosing the folder to its first screenful painted < 150 ms
# Test data is made once under $GRID_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${GRID_BENCH_DATA:-$ORVANE_BUILD_DIR/grid-data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"

photos=$data/camera2000
if [ ! -f "$photos/.done" ]; then
  echo "making 2,000 camera-like 4000 x 3000 JPEGs in $photos ..."
  rm -rf "$photos" && mkdir -p "$photos"
  for k in 1 2 3 4; do
    make_camera_photo "$work/base$k.jpg" 4000 3000 "$work"
  done
  # Hard links: 2,000 listed files without 8 GB of copies.
  bases=$data/camera2000-bases
  rm -rf "$bases" && mkdir -p "$bases"
  for k in 1 2 3 4; do cp "$work/base$k.jpg" "$bases/base$k.jpg"; done
  for i in $(seq 1 2000); do ln "$bases/base$(( (i - 1) % 4 + 1 )).jpg" "$photos/DSC_$(printf %04d "$i").JPG"; done
  touch "$photos/.done"
fi
cache=$data/cache2000
if [ ! -f "$cache/.done" ]; then
  echo "making the thumbnails of $photos once ..."
  rm -rf "$cache" && mkdir -p "$cache"
  "$bin/orvane-cli" thumbs "$photos" --jobs 2 --cache-dir "$cache" > /dev/null
  touch "$cache/.done"
fi

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen ORVANE_GRID_FOLDER=$photos ORVANE_GRID_CACHE=$cache \
  "$bin/grid_bench" --benchmark_repetitions="${REPEATS:-3}" --benchmark_report_aggregates_only=true
echo "targets: BM_ScrollOneRow < 4 ms, BM_RepaintPane < 16 ms, BM_ChooseFolderToFirstScreenful < 150 ms"
