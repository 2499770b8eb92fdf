#!/usr/bin/env bash
# The JPEG layer against libjpeg-turbo's own djpeg on one 4000 x 3000
# quality-90 camera-like photo, in one run: reduced load for a 96 x 72
# thumbnail vs `djpeg -scale 1/8`, full load vs `djpeg`, the encoding of
# a 96 x 72 thumbnail, and the full load of the same photo tagged Adobe RGB
# (converted to sRGB) vs untagged. Run through `scripts/dev bench imaging`.
set -euo pipefail
build=${ORVANE_BUILD_DIR:?run through scripts/dev bench}
work=$build/bench-work
mkdir -p "$work"
photo=$work/photo-4000x3000-q90.jpg
if [ ! -f "$photo" ]; then
  "$build/bin/make_test_photo" 4000 3000 "$work/photo.ppm"
  cjpeg -quality 90 "$work/photo.ppm" > "$photo"
  rm -f "$work/photo.ppm"
fi
echo "photo: $photo ($(stat -c %s "$photo") bytes)"
# The same compressed data with an Adobe RGB profile added (from the tests' fixture).
tagged=$work/photo-4000x3000-q90-adobe-rgb.jpg
if [ ! -f "$tagged" ]; then
  fixture=$(dirname "$0")/../tests/imaging/formats/fixtures/flat-adobe.jpg
  exiftool -q -b -icc_profile "$fixture" > "$work/adobe-rgb.icc"
  exiftool -q "-icc_profile<=$work/adobe-rgb.icc" -o "$tagged" "$photo"
fi

# Best of N runs of a command, in milliseconds (process start included).
best_ms() {
  local runs=$1 best=999999999 start end
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    (( end - start < best )) && best=$(( end - start ))
  done
  awk -v ns="$best" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

djpeg_start=$(best_ms 20 djpeg -version 2>/dev/null)
djpeg_eighth=$(best_ms 30 djpeg -scale 1/8 "$photo")
djpeg_full=$(best_ms 10 djpeg "$photo")

json=$work/imaging-bench.json
ORVANE_BENCH_JPEG=$photo ORVANE_BENCH_JPEG_ADOBE_RGB=$tagged "$build/bin/imaging_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json > /dev/null 2>&1
ours() {  # the median of one benchmark, in its unit; wall time unless a second argument names cpu_time
  python3 -c "import json,sys; d=json.load(open('$json'));
print(next('%.3f' % b['${2:-real_time}'] for b in d['benchmarks']
           if b['name'].startswith('$1') and b.get('aggregate_name') == 'median'))"
}
reduced=$(ours BM_ReducedLoadFor96x72)
full=$(ours BM_FullLoad)
encode=$(ours BM_EncodeThumbnail96x72)
core_eighth=$(ours BM_LibjpegCoreEighth)
core_full=$(ours BM_LibjpegCoreFull)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "djpeg start-up (djpeg -version): $djpeg_start ms"
printf '%-34s %10s %10s %8s %8s\n' "" "ours" "djpeg" "ratio" "target"
printf '%-34s %8s ms %8s ms %8s %8s\n' "reduced load 1/8 (96x72 thumb)" "$reduced" "$djpeg_eighth" \
  "$(ratio "$reduced" "$djpeg_eighth")" "<= 1.15"
printf '%-34s %8s ms %8s ms %8s %8s\n' "full load" "$full" "$djpeg_full" "$(ratio "$full" "$djpeg_full")" "<= 1.10"
printf '%-34s %8s us %11s %8s %8s\n' "EncodeJpegBuffer 96x72" "$encode" "-" "-" "< 300 us"
adobe=$(ours BM_FullLoadAdobeRgb)
printf '%-34s %8s ms %8s ms %8s %8s\n' "full load Adobe RGB vs untagged" "$adobe" "$full" "$(ratio "$adobe" "$full")" \
  "<= 1.10"
# djpeg's numbers include its process start; the same decode inside this
# process (libjpeg with djpeg's settings, output discarded) is the fair peer.
echo "same run, djpeg's decode in-process (libjpeg, stdio source, rows discarded):"
printf '%-34s %8s ms %8s ms %8s %8s\n' "reduced load 1/8 vs libjpeg 1/8" "$reduced" "$core_eighth" \
  "$(ratio "$reduced" "$core_eighth")" "<= 1.15"
printf '%-34s %8s ms %8s ms %8s %8s\n' "full load vs libjpeg full" "$full" "$core_full" \
  "$(ratio "$full" "$core_full")" "<= 1.10"
# On a shared machine wall time also counts the waits for a free core; CPU
# time compares the work alone.
echo "the same, CPU time:"
printf '%-34s %8s ms %8s ms %8s %8s\n' "reduced load 1/8 vs libjpeg 1/8" "$(ours BM_ReducedLoadFor96x72 cpu_time)" \
  "$(ours BM_LibjpegCoreEighth cpu_time)" \
  "$(ratio "$(ours BM_ReducedLoadFor96x72 cpu_time)" "$(ours BM_LibjpegCoreEighth cpu_time)")" "<= 1.15"
printf '%-34s %8s ms %8s ms %8s %8s\n' "full load vs libjpeg full" "$(ours BM_FullLoad cpu_time)" \
  "$(ours BM_LibjpegCoreFull cpu_time)" "$(ratio "$(ours BM_FullLoad cpu_time)" "$(ours BM_LibjpegCoreFull cpu_time)")" "<= 1.10"
printf '%-34s %8s us %11s %8s %8s\n' "EncodeJpegBuffer 96x72" "$(ours BM_EncodeThumbnail96x72 cpu_time)" "-" "-" "< 300 us"
adobe_cpu=$(ours BM_FullLoadAdobeRgb cpu_time)
full_cpu=$(ours BM_FullLoad cpu_time)
printf '%-34s %8s ms %8s ms %8s %8s\n' "full load Adobe RGB vs untagged" "$adobe_cpu" "$full_cpu" \
  "$(ratio "$adobe_cpu" "$full_cpu")" "-"
