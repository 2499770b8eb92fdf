#!/usr/bin/env bash
# First visit of a folder of camera photos: thumbnails from the EXIF
# thumbnails cameras store (160 x 120) against decoding every photo at 1/8.
# Target: cold run, 200 camera-like 4000 x 3000 JPEGs carrying 160 x 120 EXIF
# thumbnails, 96 x 72, two threads: at least 5 x faster with the EXIF
# thumbnails than with them off (orvane-cli thumbs --no-exif-thumbs).
# Each figure is the best of REPEATS runs (default 3). Test data is made once
# under $EXIF_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${EXIF_BENCH_DATA:-$ORVANE_BUILD_DIR/exifthumbs-data}
repeats=${REPEATS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/timing.sh"

camera=$data/camera200exif
if [ ! -f "$camera/.done" ]; then
  echo "making 200 camera-like 4000 x 3000 JPEGs with 160 x 120 EXIF thumbnails in $camera ..."
  rm -rf "$camera" && mkdir -p "$camera"
  for k in 1 2 3 4; do
    make_camera_photo "$work/base$k.jpg" 4000 3000 "$work"
    vips thumbnail "$work/base$k.jpg" "$work/thumb$k.jpg[Q=80,strip]" 160 --height 120
    exiftool -q -overwrite_original -Make=Orvane -Model=Bench "-ThumbnailImage<=$work/thumb$k.jpg" "$work/base$k.jpg"
  done
  for i in $(seq 1 200); do cp "$work/base$(( (i - 1) % 4 + 1 )).jpg" "$camera/DSC_$(printf %04d "$i").JPG"; done
  touch "$camera/.done"
fi
cat "$camera"/*.JPG > /dev/null  # both runs read from the page cache
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

with=() without=()
for r in $(seq 1 "$repeats"); do
  for mode in with without; do
    rm -rf "$work/cache"
    flag=()
    [ "$mode" = without ] && flag=(--no-exif-thumbs)
    t0=$(now)
    "$bin/orvane-cli" thumbs "$camera" --size 96x72 --jobs 2 --cache-dir "$work/cache" "${flag[@]}" > "$work/out"
    t1=$(now)
    grep -q "200 made" "$work/out" || { echo "cold run did not make 200 thumbnails: $(cat "$work/out")"; exit 1; }
    if [ "$mode" = with ]; then with+=("$(elapsed "$t0" "$t1")"); else without+=("$(elapsed "$t0" "$t1")"); fi
  done
done
w=$(best "${with[@]}") n=$(best "${without[@]}")
echo "cold 200 x 4000x3000 with 160x120 EXIF thumbnails, 96x72: EXIF thumbnails $w s, decoding at 1/8 $n s"
echo "  speed-up = $(ratio "$n" "$w") (target >= 5)"
