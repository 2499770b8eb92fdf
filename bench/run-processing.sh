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
thumb = runs["BM_ThumbnailScaleAndSharpen_median"]
ms = thumb["real_time"] / 1000.0 if thumb["time_unit"] == "us" else thumb["real_time"]
print(f"ScaleDib + Better, 500x375 -> 96x72: {ms:.3f} ms (target < 1 ms): {'met' if ms < 1.0 else 'MISSED'}")
PY
