#!/usr/bin/env bash
# Thumbnails and folder listing, measured beside their peers in one run.
# Targets (ratios of figures taken side by side):
#   cold run, 200 camera-like 4000 x 3000 JPEGs, 96 x 72, two threads:
#     <= 1.2 x decoding every file at 1/8 with djpeg in two processes,
#     and at least 1.8 x faster than vipsthumbnail -s 96x72 one file at a time
#   warm run of 10,000 files: first screenful < 50 ms, all thumbnails < 0.5 s
#   listing 100,000 files (size, time, name sort) <= 0.6 x Python os.scandir + stat + sort
#   peak memory of a cold 10,000-file run < 300 MB
# Each figure is the best of REPEATS runs (default 3), so other load on the
# machine counts as little as possible. Test data is made once under
# $BROWSING_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${BROWSING_BENCH_DATA:-$ORVANE_BUILD_DIR/browsing-data}
repeats=${REPEATS:-3}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/timing.sh"

# --- test data ---------------------------------------------------------------
camera=$data/camera200
make_camera_folder "$camera" 200 "$work"
small=$data/small10000
if [ ! -f "$small/.done" ]; then
  echo "making a folder of 10,000 JPEGs in $small ..."
  rm -rf "$small" && mkdir -p "$small"
  vips resize "$camera/DSC_0001.JPG" "$work/small.jpg[Q=90]" 0.16
  for i in $(seq 1 10000); do cp "$work/small.jpg" "$small/IMG_$(printf %05d "$i").jpg"; done
  touch "$small/.done"
fi
many=$data/files100000
if [ ! -f "$many/.done" ]; then
  echo "making a folder of 100,000 files in $many ..."
  rm -rf "$many" && mkdir -p "$many"
  (cd "$many" && seq -f 'P%06g.jpg' 1 100000 | xargs touch)
  touch "$many/.done"
fi
cat "$camera"/*.JPG "$small"/*.jpg > /dev/null  # everyone reads from the page cache

files=("$camera"/*.JPG)
half=$(( ${#files[@]} / 2 ))
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# --- cold run against djpeg and vipsthumbnail --------------------------------
ours=() djpeg2=() vipst=()
for r in $(seq 1 "$repeats"); do
  rm -rf "$work/cache"
  t0=$(now)
  /usr/bin/time -f %M -o "$work/rss" "$bin/orvane-cli" thumbs "$camera" --size 96x72 --jobs 2 --cache-dir "$work/cache" > "$work/out"
  t1=$(now)
  grep -q "200 made" "$work/out" || { echo "cold run did not make 200 thumbnails: $(cat "$work/out")"; exit 1; }
  ours+=("$(elapsed "$t0" "$t1")")

  t0=$(now)
  (for f in "${files[@]:0:half}"; do djpeg -scale 1/8 -outfile /dev/null "$f"; done) &
  (for f in "${files[@]:half}"; do djpeg -scale 1/8 -outfile /dev/null "$f"; done) &
  wait
  t1=$(now); djpeg2+=("$(elapsed "$t0" "$t1")")

  mkdir -p "$work/vips"
  t0=$(now); for f in "${files[@]}"; do vipsthumbnail -s 96x72 -o "$work/vips/%s.jpg" "$f"; done; t1=$(now)
  vipst+=("$(elapsed "$t0" "$t1")")
done
o=$(best "${ours[@]}") d=$(best "${djpeg2[@]}") v=$(best "${vipst[@]}")
echo "cold 200 x 4000x3000: ours $o s, djpeg -scale 1/8 (2 processes) $d s, vipsthumbnail $v s"
echo "  ours / djpeg = $(ratio "$o" "$d") (target <= 1.2); vipsthumbnail / ours = $(ratio "$v" "$o") (target >= 1.8)"
echo "  peak memory of our cold run: $(( $(tail -1 "$work/rss") / 1024 )) MB"

# --- warm run of 10,000 files -------------------------------------------------
rm -rf "$work/cache10k"
"$bin/orvane-cli" thumbs "$small" --jobs 2 --cache-dir "$work/cache10k" > /dev/null
for r in $(seq 1 "$repeats"); do "$bin/browsing_bench" warm "$small" "$work/cache10k"; done

# --- listing 100,000 files ----------------------------------------------------
py=()
for r in $(seq 1 "$repeats"); do
  py+=("$("$python" - "$many" <<'PY'
import os, sys, time
t = time.perf_counter()
entries = [(e.name, e.stat()) for e in os.scandir(sys.argv[1])]
entries.sort(key=lambda item: item[0])
print("%.4f" % (time.perf_counter() - t))
PY
)")
done
p=$(best "${py[@]}")
scan=$("$bin/browsing_bench" scan "$many" "$((repeats * 2))")
s=$(echo "$scan" | sed -E 's/.*min ([0-9.]+) ms.*/\1/')
s=$(awk -v m="$s" 'BEGIN { printf "%.4f", m / 1000 }')
echo "listing 100,000 files: ours $s s, Python scandir+stat+sort $p s; ours / Python = $(ratio "$s" "$p") (target <= 0.6)"

# --- peak memory of a cold 10,000-file run ------------------------------------
rm -rf "$work/cachemem"
kb=$(/usr/bin/time -f %M "$bin/orvane-cli" thumbs "$small" --jobs 2 --cache-dir "$work/cachemem" 2>&1 >/dev/null | tail -1)
echo "peak memory, cold run of 10,000 files: $((kb / 1024)) MB (target < 300 MB)"
