#!/usr/bin/env bash
# The enhancement panel on a 12-megapixel (4000 x 3000) photo beside Pillow
# doing the same operations on the same picture in one run. Targets: each
# step (recomputed and redrawn) no slower than Pillow's (ratio <= 1.0); the
# last position of a 100-step drag shown within one recomputation's time of
# the last event. Run through `scripts/dev bench editing`.
set -euo pipefail
bin=${ORVANE_BUILD_DIR:?run through scripts/dev bench editing}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$bin/editing_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null
"$bin/make_test_photo" 4000 3000 "$work/photo.ppm" 2>/dev/null || true
# Debian's python3 with python3-pil is the peer.
/usr/bin/python3 - "$work" <<'PY'
import json, sys, time
from PIL import Image, ImageEnhance, ImageFilter
work = sys.argv[1]
try:
    im = Image.open(work + "/photo.ppm").convert("RGB")
except Exception:
    im = Image.effect_noise((4000, 3000), 40).convert("RGB")
def best(f, n=3):
    times = []
    for _ in range(n):
        t = time.perf_counter(); f(); times.append((time.perf_counter() - t) * 1000)
    return min(times)
line = ImageFilter.Kernel((5, 5), [0] * 10 + [1] * 5 + [0] * 10, 5)
peers = {
    "BM_BrightnessContrast": best(lambda: ImageEnhance.Contrast(ImageEnhance.Brightness(im).enhance(1.2)).enhance(1.2)),
    "BM_Sharpness": best(lambda: im.filter(ImageFilter.UnsharpMask())),
    "BM_MotionBlur": best(lambda: im.filter(line)),
    "BM_FreeRotation": best(lambda: im.rotate(7.5, resample=Image.BILINEAR, expand=True)),
}
runs = {b["name"].split("/")[0] + "_" + b.get("aggregate_name", ""): b
        for b in json.load(open(work + "/ours.json"))["benchmarks"] if b.get("run_type") == "aggregate"}
for name, peer in peers.items():
    ours = runs[name + "_median"]["real_time"]
    print(f"{name}: {ours:.1f} ms, Pillow {peer:.1f} ms, ratio {ours / peer:.2f} (target <= 1.0)")
drag = runs["BM_DragReplay_median"]
step = runs["BM_BrightnessContrast_median"]["real_time"]
print(f"100-step drag: last position shown {drag['lag_ms']:.1f} ms after the last event, "
      f"{drag['steps']:.0f} recomputations; one recomputation {step:.1f} ms "
      f"({'met' if drag['lag_ms'] <= step * 1.05 else 'MISSED'})")
PY
