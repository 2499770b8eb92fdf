#!/usr/bin/env bash
# The print preview on one page of 36 camera-like 24-megapixel (6000 x 4000)
# JPEGs: adding them (read on two threads at the size their print needs),
# laying them out 6 x 6, printing the page to a 600-dpi PDF file printer.
# Beside it, djpeg decodes the same files at the reduction the layout keeps
# (1/4) in two processes. Targets: adding <= 1.3 x djpeg's two processes;
# peak memory < 800 MB; printing < 3 s; the PDF's pictures at about 600 ppi.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${PRINT_BENCH_DATA:-$ORVANE_BUILD_DIR/print-data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/camera_photo.sh"

if [ ! -f "$data/.done" ]; then
  echo "making 36 6000 x 4000 camera-like JPEGs in $data ..."
  rm -rf "$data" && mkdir -p "$data"
  for k in 1 2 3 4; do make_camera_photo "$data/photo$k.jpg" 6000 4000 "$work"; done
  # Copies: every file is read from its own name, as a page of different photos would be.
  for i in $(seq 5 36); do cp "$data/photo$(( (i - 1) % 4 + 1 )).jpg" "$data/photo$i.jpg"; done
  touch "$data/.done"
fi
photos=()
for i in $(seq 1 36); do photos+=("$data/photo$i.jpg"); done

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
best=""
for run in 1 2 3; do
  start=$(date +%s.%N)
  printf '%s\n' "${photos[@]}" | xargs -P 2 -n 1 djpeg -scale 1/4 -bmp -outfile /dev/null
  end=$(date +%s.%N)
  t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
  best=$(printf '%s\n%s\n' "$best" "$t" | grep . | sort -g | head -1)
done
echo "djpeg -scale 1/4 of the 36 files in two processes, best of 3: $best ms"

for run in 1 2 3; do
  /usr/bin/time -f "peak_rss_kb %M" -o "$work/time.txt" env QT_QPA_PLATFORM=offscreen \
    "$bin/print_bench" "$work/page.pdf" "${photos[@]}" > "$work/out.txt"
  echo "run $run: $(tr '\n' ' ' < "$work/out.txt")$(cat "$work/time.txt")"
done
if command -v pdfimages > /dev/null; then
  echo "pictures in the printed PDF (first three):"
  pdfimages -list "$work/page.pdf" | head -5
fi
echo "targets: add_ms <= 1.3 x $best ms; peak_rss_kb < 800000; print_ms < 3000; x-ppi/y-ppi about 600"
