#!/usr/bin/env bash
# Today's formats, each measured beside its own library's command-line decoder
# on the same 12-megapixel files, process start included for both:
#   full load (orvane-cli decode X out.bmp) <= 1.15 x heif-convert, avifdec,
#   dwebp, djxl (dwebp also reduced, against its own -scale);
#   thumbnails of 100 HEIC photos from their stored thumbnails at least 5 x
#   faster than the same photos without one (decoded whole).
# Each figure is the best of REPEATS runs (default 3). Test data is made once
# under $FORMATS_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${FORMATS_BENCH_DATA:-$ORVANE_BUILD_DIR/formats-data}
repeats=${REPEATS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"
. "$(dirname "$0")/timing.sh"
# timed NAME COMMAND...: best of the repeats, in seconds
timed() {
  local runs=() r t0 t1
  for r in $(seq 1 "$repeats"); do
    t0=$(now); "$@" > /dev/null 2>&1; t1=$(now)
    runs+=("$(elapsed "$t0" "$t1")")
  done
  best "${runs[@]}"
}

mkdir -p "$data"
if [ ! -f "$data/.done" ]; then
  echo "making 12-megapixel test files in $data ..."
  make_camera_photo "$data/photo.jpg" 4000 3000 "$work"
  vips copy "$data/photo.jpg" "$work/photo.png"
  heif-enc -q 80 -p preset=ultrafast -o "$data/photo.heic" "$work/photo.png" > /dev/null
  heif-enc -q 80 -p preset=ultrafast -t 320 -o "$data/thumbed.heic" "$work/photo.png" > /dev/null
  avifenc -s 10 "$work/photo.png" "$data/photo.avif" > /dev/null
  cwebp -quiet -q 85 "$work/photo.png" -o "$data/photo.webp"
  cjxl -d 1.5 "$work/photo.png" "$data/photo.jxl" > /dev/null 2>&1
  touch "$data/.done"
fi
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

line() {  # line NAME OURS THEIRS THEIR-NAME
  echo "$1: ours $2 s, $4 $3 s; ours / theirs = $(ratio "$2" "$3") (target <= 1.15)"
}
o=$(timed "$bin/orvane-cli" decode "$data/photo.heic" "$work/o.bmp")
t=$(timed heif-convert "$data/photo.heic" "$work/t.png")
line "HEIC full" "$o" "$t" heif-convert
o=$(timed "$bin/orvane-cli" decode "$data/photo.avif" "$work/o.bmp")
t=$(timed avifdec "$data/photo.avif" "$work/t.png")
line "AVIF full" "$o" "$t" avifdec
o=$(timed "$bin/orvane-cli" decode "$data/photo.webp" "$work/o.bmp")
t=$(timed dwebp "$data/photo.webp" -bmp -o "$work/t.bmp")
line "WebP full" "$o" "$t" "dwebp -bmp"
o=$(timed "$bin/orvane-cli" decode "$data/photo.webp" "$work/o.bmp" --thumb 96x72)
t=$(timed dwebp "$data/photo.webp" -scale 500 375 -bmp -o "$work/t.bmp")
line "WebP reduced" "$o" "$t" "dwebp -scale -bmp"
o=$(timed "$bin/orvane-cli" decode "$data/photo.jxl" "$work/o.bmp")
t=$(timed djxl "$data/photo.jxl" "$work/t.ppm")
line "JXL full" "$o" "$t" djxl

heic=$data/heic100
if [ ! -f "$heic/.done" ]; then
  rm -rf "$heic" && mkdir -p "$heic/thumbed" "$heic/plain"
  for i in $(seq 1 100); do
    cp "$data/thumbed.heic" "$heic/thumbed/IMG_$(printf %04d "$i").HEIC"
    cp "$data/photo.heic" "$heic/plain/IMG_$(printf %04d "$i").HEIC"
  done
  touch "$heic/.done"
fi
cat "$heic"/*/*.HEIC > /dev/null
thumbs() { rm -rf "$work/cache"; "$bin/orvane-cli" thumbs "$1" --size 96x72 --jobs 2 --cache-dir "$work/cache"; }
with=$(timed thumbs "$heic/thumbed")
without=$(timed thumbs "$heic/plain")
echo "100 HEIC 4000x3000, 96x72 thumbnails: from stored thumbnails $with s, decoded whole $without s"
echo "  speed-up = $(ratio "$without" "$with") (target >= 5)"
