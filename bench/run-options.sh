#!/usr/bin/env bash
# The Options dialog, offscreen. Targets: BM_OpenOptionsDialog < 150 ms, and
# BM_ApplyThumbnailSize (the grid of a 2,000-file folder re-laid and painted
# after "&Apply" of a new thumbnail size) < 200 ms. The folder and its cached
# thumbnails are shared with bench/run-grid.sh under $GRID_BENCH_DATA.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/grid_data.sh"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
export QT_QPA_PLATFORM=offscreen HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
"$bin/options_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
ORVANE_GRID_FOLDER=$photos ORVANE_GRID_CACHE=$cache "$bin/options_apply_bench"
echo "targets: BM_OpenOptionsDialog < 150 ms, BM_ApplyThumbnailSize < 200 ms"
