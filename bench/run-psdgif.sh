#!/usr/bin/env bash
# Own PSD and GIF decoders on 4000 x 3000 pictures; items_per_second is pixels per second
# (target: at least 100 megapixels per second for each decoder).
set -euo pipefail
dir=${ORVANE_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build/bench}
exec "$dir/bin/psdgif_bench" --benchmark_min_time=2 "$@"
