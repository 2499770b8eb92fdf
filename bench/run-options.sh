#!/usr/bin/env bash
# The Options dialog, offscreen. Target: BM_OpenOptionsDialog < 150 ms.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$bin/options_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "target: BM_OpenOptionsDialog < 150 ms"
