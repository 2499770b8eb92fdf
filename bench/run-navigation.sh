#!/usr/bin/env bash
# Opens a folder of 20,000 sub-folders (every other one with a sub-folder of
# its own) in the folder tree and reports how soon the list can be scrolled.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/big" <<'PY'
import os, sys
root = sys.argv[1]
os.mkdir(root)
for i in range(20000):
    path = os.path.join(root, "folder %05d" % i)
    os.mkdir(path)
    if i % 2 == 0:
        os.mkdir(os.path.join(path, "inner"))
PY
ORVANE_BENCH_FOLDER="$work/big" QT_QPA_PLATFORM=offscreen "$ORVANE_BUILD_DIR/bin/navigation_bench"
