#!/usr/bin/env bash
# Playback in the browser's window (Qt's offscreen platform) on a 1080p
# H.264 clip with a sound track, beside GStreamer's own playbin on the same
# file in one run. Targets:
#   selecting the clip in the grid to its first frame drawn in the preview
#     < 300 ms and <= 1.5 x playbin's first decoded frame (bench/playbin_peer.c,
#     in-process: neither side pays its start-up; sound to playbin's own sink)
#   CPU time (user+sys) while playing 10 s at normal speed <= 1.3 x playbin
#     with synchronised fakesinks (playbin_peer, and gst-launch-1.0 as a check)
#   resident memory flat across 100 starts and stops of playback
# The clip is made once under $PLAYBACK_BENCH_DATA (default: the build
# folder) with Debian's ffmpeg.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench playback}/bin
data=${PLAYBACK_BENCH_DATA:-$ORVANE_BUILD_DIR/playback-data}
seconds=${SECONDS_PLAYED:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clip=$data/clip1080.mp4
if [ ! -f "$data/.done" ]; then
  echo "making a 12-second 1920 x 1080 H.264 clip with AAC sound in $data ..."
  rm -rf "$data" && mkdir -p "$data"
  ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 \
    -t 12 -c:v libx264 -preset fast -pix_fmt yuv420p -c:a aac -f mp4 -movflags +faststart "$clip"
  ffmpeg -v error -y -f lavfi -i testsrc2=size=640x480 -frames:v 1 "$data/picture.jpg"
  touch "$data/.done"
fi
uri=file://$clip
cat "$clip" > /dev/null  # both read from the page cache

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
# The sound goes to playbin's own audio sink, as ours goes to the sound device;
# the line with a fakesink for the sound is there for comparison.
"$bin/playbin_peer" first-frame "$uri" 7 | tee "$work/peer-first"
"$bin/playbin_peer" first-frame-fake-audio "$uri" 7 | sed 's/^playbin/playbin (sound to a fakesink)/'
"$bin/playbin_peer" play "$uri" "$seconds" | tee "$work/peer-play"
/usr/bin/time -f '%U %S' -o "$work/launch" gst-launch-1.0 -q playbin uri="$uri" \
  video-sink="fakesink sync=true" audio-sink="fakesink sync=true" > /dev/null
read -r user sys < "$work/launch"
echo "gst-launch-1.0 playbin, the whole 12 s clip with process start: cpu $(awk -v u="$user" -v s="$sys" \
  'BEGIN { printf "%.0f ms, %.0f ms per 10 s", (u + s) * 1000, (u + s) * 1000 / 12 * 10 }')"

HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen \
  "$bin/playback_bench" "$data" clip1080.mp4 picture.jpg 7 "$seconds" 100 | tee "$work/ours"

# "... best B ms, median M ms" and "... cpu C ms ..." lines of both sides.
median() { sed -E 's/.*median ([0-9.]+) ms.*/\1/' "$1"; }
cpu() { grep 'cpu' "$1" | head -1 | sed -E 's/.*cpu ([0-9.]+) ms.*/\1/'; }
ours_first=$(grep '^first frame' "$work/ours" | sed -E 's/.*median ([0-9.]+) ms.*/\1/')
peer_first=$(median "$work/peer-first")
ours_cpu=$(cpu "$work/ours") peer_cpu=$(cpu "$work/peer-play")
awk -v of="$ours_first" -v pf="$peer_first" -v oc="$ours_cpu" -v pc="$peer_cpu" 'BEGIN {
  printf "first frame, medians: ours %.1f ms, playbin %.1f ms, ratio %.2f (targets < 300 ms, <= 1.5)\n", of, pf, of / pf
  printf "cpu playing: ours %.0f ms, playbin %.0f ms, ratio %.2f (target <= 1.3)\n", oc, pc, oc / pc
}'
echo "memory: flat across the 100 starts and stops when the mean of the last 25 is within a few MB of the 26th-50th"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
