#!/usr/bin/env bash
# Today's formats, each measured beside its own library's command-line decoder
# on the same 12-megapixel files, process start included for both:
#   full load (orvane-cli decode X out.bmp) <= 1.15 x heif-convert, avifdec,
#   dwebp, djxl (dwebp also reduced, against its own -scale), and a DNG's
#   preview full and reduced against libraw's preview extraction (simple_dcraw
#   -e) followed by djpeg;
#   thumbnails of 100 HEIC photos from their stored thumbnails at least 5 x
#   faster than the same photos without one (decoded whole).
# Each figure is the best of REPEATS runs (default 3). Test data is made once
# under $FORMATS_BENCH_DATA (default: the build folder).
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${FORMATS_BENCH_DATA:-$ORVANE_BUILD_DIR/formats-data}
repeats=${REPEATS:-3}
# Every decoder writes its output into memory: ours syncs the files it
# writes, and a disk's flush would otherwise count for ours alone.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d -p "$shm")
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
# A camera-like DNG: the photo as its full-size JPEG preview over sensor data.
[ -f "$data/photo.dng" ] || "$bin/make_dng_photo" "$data/photo.jpg" "$data/photo.dng"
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
# RAW: libraw's preview extraction writes the preview's JPEG bytes and
# decodes nothing; with djpeg after it, it gives the pixels ours does.
ln -s "$data/photo.dng" "$work/photo.dng"
extract=$(timed simple_dcraw -e "$work/photo.dng")
o=$(timed "$bin/orvane-cli" decode "$work/photo.dng" "$work/o.bmp")
t=$(timed sh -c "simple_dcraw -e '$work/photo.dng' && djpeg -bmp -outfile '$work/t.bmp' '$work/photo.dng.thumb.jpg'")
line "RAW full (DNG preview)" "$o" "$t" "simple_dcraw -e + djpeg -bmp"
echo "  simple_dcraw -e alone (no decode) $extract s; ours / it = $(ratio "$o" "$extract")"
o=$(timed "$bin/orvane-cli" decode "$work/photo.dng" "$work/o.bmp" --thumb 96x72)
t=$(timed sh -c "simple_dcraw -e '$work/photo.dng' && djpeg -scale 1/8 -bmp -outfile '$work/t.bmp' '$work/photo.dng.thumb.jpg'")
line "RAW reduced (DNG preview)" "$o" "$t" "simple_dcraw -e + djpeg -scale 1/8 -bmp"
echo "  simple_dcraw -e alone (no decode) $extract s; ours / it = $(ratio "$o" "$extract")"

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
