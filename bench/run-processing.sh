#!/usr/bin/env bash
# Thumbnail scaling + sharpening (ScaleDib + Better, 500 × 375 to 96 × 72;
# target under 1 ms) and ReduceDib to 8 bits of a 1-megapixel picture.
# Run through `scripts/dev bench processing`.
set -euo pipefail
dir=${ORVANE_BUILD_DIR:?run through scripts/dev bench processing}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$dir/bin/processing_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ms(name, key):
    run = runs[name + "_median"]
    return run[key] / {"ns": 1e6, "us": 1e3, "ms": 1.0}[run["time_unit"]]
# The code is single-threaded: on an idle machine wall time equals CPU time;
# on a shared, busy one wall time also counts the waits for a free core.
wall, cpu = ms("BM_ThumbnailScaleAndSharpen", "real_time"), ms("BM_ThumbnailScaleAndSharpen", "cpu_time")
print(f"ScaleDib + Better, 500x375 -> 96x72: {cpu:.3f} ms CPU ({wall:.3f} ms wall), "
      f"target < 1 ms: {'met' if cpu < 1.0 else 'MISSED'}")
print(f"ReduceDib to 8 bits, 1 megapixel: {ms('BM_ReduceDibTo8Bits', 'cpu_time'):.1f} ms CPU "
      f"({ms('BM_ReduceDibTo8Bits', 'real_time'):.1f} ms wall)")
PY
