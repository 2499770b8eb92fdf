#!/usr/bin/env bash
# The thumbnail grid on a folder of 2,000 camera-like JPEGs with a warm cache,
# panel 1600 x 1000 on Qt's offscreen platform. Targets:
#   scrolling by one row (one row of cells rendered, pane repainted) < 4 ms
#   a full repaint of the pane < 16 ms
#   choosing the folder to its first screenful painted < 150 ms
# Test data is made once under $GRID_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/grid_data.sh"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen ORVANE_GRID_FOLDER=$photos ORVANE_GRID_CACHE=$cache \
  "$bin/grid_bench" --benchmark_repetitions="${REPEATS:-3}" --benchmark_report_aggregates_only=true
echo "targets: BM_ScrollOneRow < 4 ms, BM_RepaintPane < 16 ms, BM_ChooseFolderToFirstScreenful < 150 ms"
