#!/usr/bin/env bash
# Start-up cost, process start included.
#  1. `orvane-cli decode --thumb 96x72` of 40 camera-like 12-megapixel JPEGs
#     (4000 x 3000), one process per file, beside `djpeg -scale 1/8` doing the
#     same. djpeg streams to /dev/null; ours writes its 96 x 72 BMP to a file
#     on a memory file system (/dev/shm), the cheapest place it can write.
#     Target: ours <= 1.15 x djpeg.
#  2. The browser (Orvane1000 on Qt's offscreen platform, empty home folder)
#     from its start to its first painted window: ORVANE_QUIT_AT_FIRST_PAINT
#     makes it print the wall-clock time of that paint and quit.
# The 40 files are hard links to 4 different photos made once under
# $STARTUP_BENCH_DATA (default: the build folder); every run reads them from
# the page cache alike. ROUNDS (default 5) sets the repetitions.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench}/bin
data=${STARTUP_BENCH_DATA:-$ORVANE_BUILD_DIR/startup-data}
rounds=${ROUNDS:-5}
work=$(mktemp -d)
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$scratch"' EXIT
. "$(dirname "$0")/camera_photo.sh"

photos=$data/camera40
make_camera_folder "$photos" 40 "$work" links
files=("$photos"/DSC_*.JPG)

ours() { "$bin/orvane-cli" decode "$1" "$scratch/thumb.bmp" --thumb 96x72; }
peer() { djpeg -scale 1/8 -outfile /dev/null "$1"; }

# batch FUNCTION: runs it once per photo and prints "wall-ms cpu-ms" for the
# whole batch (cpu: user and system time of the processes it started).
# `times` runs in this shell, not in a $(...) copy of it, which would start at zero.
cpu_of() { awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); print (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }' "$1"; }
batch() {
  local start end f
  times > "$work/times0"
  start=$EPOCHREALTIME
  for f in "${files[@]}"; do "$1" "$f"; done
  end=$EPOCHREALTIME
  times > "$work/times1"
  awk -v a="$start" -v b="$end" -v c0="$(cpu_of "$work/times0")" -v c1="$(cpu_of "$work/times1")" \
    'BEGIN { printf "%.1f %d\n", (b - a) * 1000, c1 - c0 }'
}
best() { sort -g | head -1; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "orvane-cli maps $(ldd "$bin/orvane-cli" | wc -l) shared objects (ldd); Orvane1000 $(ldd "$bin/Orvane1000" | wc -l)"
ours "${files[0]}" && peer "${files[0]}"  # warm the page cache
ours_wall=() ours_cpu=() peer_wall=() peer_cpu=()
for ((r = 0; r < rounds; r++)); do
  batch peer > "$work/batch"; read -r w c < "$work/batch"; peer_wall+=("$w"); peer_cpu+=("$c")
  batch ours > "$work/batch"; read -r w c < "$work/batch"; ours_wall+=("$w"); ours_cpu+=("$c")
done
pw=$(printf '%s\n' "${peer_wall[@]}" | best) pc=$(printf '%s\n' "${peer_cpu[@]}" | best)
ow=$(printf '%s\n' "${ours_wall[@]}" | best) oc=$(printf '%s\n' "${ours_cpu[@]}" | best)
n=${#files[@]}
awk -v n="$n" -v r="$rounds" -v pw="$pw" -v pc="$pc" -v ow="$ow" -v oc="$oc" 'BEGIN {
  printf "decode at 1/8, %d files, one process each, best of %d batches:\n", n, r
  printf "  djpeg -scale 1/8:               %7.1f ms wall (%.1f ms a file), %6d ms cpu\n", pw, pw / n, pc
  printf "  orvane-cli decode --thumb 96x72: %7.1f ms wall (%.1f ms a file), %6d ms cpu\n", ow, ow / n, oc
  printf "  ours / djpeg: %.2f x wall, %.2f x cpu   (target <= 1.15 x)\n", ow / pw, oc / pc
}'

# The browser's first paint, from an empty home folder each time.
paints=()
for ((r = 0; r < rounds; r++)); do
  home=$work/home$r
  mkdir -p "$home/run" && chmod 700 "$home/run"
  start=$EPOCHREALTIME
  line=$(env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u ORVANE_CONFIG_HOME HOME="$home" \
    XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen ORVANE_QUIT_AT_FIRST_PAINT=1 "$bin/Orvane1000" 2>&1 >/dev/null |
    grep '^first paint:' || true)
  [ -n "$line" ] || { echo "Orvane1000 printed no first paint" >&2; exit 1; }
  # "first paint: M ms after main, wall clock U us"
  paints+=("$(awk -v s="$start" -v l="$line" 'BEGIN { split(l, f, " "); printf "%.1f %.1f", f[9] / 1000 - s * 1000, f[3] }')")
done
printf '%s\n' "${paints[@]}" | sort -g | awk -v r="$rounds" '
  { total[NR] = $1; main[NR] = $2 }
  END {
    m = int((NR + 1) / 2)
    printf "Orvane1000 start to first painted window (offscreen), %d runs: best %.1f ms, median %.1f ms\n", r, total[1], total[m]
    printf "  of which before main (loading libraries): %.1f ms in the median run\n", total[m] - main[m]
  }'
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
