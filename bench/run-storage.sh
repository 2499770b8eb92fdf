#!/usr/bin/env bash
# Compound files on a 10,000-stream thumbnail cache. Targets: open and read
# every stream under 300 ms; change a few streams and commit well under 50 ms.
set -euo pipefail
exec "${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin/storage_bench" "$@"
