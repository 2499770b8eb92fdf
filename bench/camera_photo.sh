# Sourced by the benchmark scripts.
# make_camera_photo OUT.jpg WIDTH HEIGHT SCRATCH: a camera-like JPEG (quality
# 92). Each band is broad structure (noise enlarged 8 x) plus sensor-like fine
# noise, so it compresses and decodes like a real photo.
make_camera_photo() {
  local out=$1 width=$2 height=$3 scratch=$4 bands=() b
  for b in r g s; do
    vips gaussnoise "$scratch/s$b.v" $((width / 8)) $((height / 8)) --mean 128 --sigma 60
    vips resize "$scratch/s$b.v" "$scratch/l$b.v" 8 --kernel cubic
    vips gaussnoise "$scratch/f$b.v" "$width" "$height" --mean 0 --sigma 6
    vips add "$scratch/l$b.v" "$scratch/f$b.v" "$scratch/$b.v"
    bands+=("$scratch/$b.v")
  done
  vips bandjoin "${bands[*]}" "$scratch/rgb.v"
  vips cast "$scratch/rgb.v" "$scratch/rgb8.v" uchar
  vips copy "$scratch/rgb8.v" "$out[Q=92]"
}

# make_camera_folder DIR COUNT SCRATCH [links]: COUNT camera-like 4000 x 3000
# JPEGs named DSC_0001.JPG on, copies of four different photos, made once.
# With "links" they are hard links to the four kept in DIR-bases, so that a
# large folder costs no more disk than four photos.
make_camera_folder() {
  local dir=$1 count=$2 scratch=$3 how=${4:-copies} bases=$1-bases k i
  [ -f "$dir/.done" ] && return
  echo "making $count camera-like 4000 x 3000 JPEGs in $dir ..."
  rm -rf "$dir" "$bases" && mkdir -p "$dir" "$bases"
  for k in 1 2 3 4; do
    make_camera_photo "$bases/base$k.jpg" 4000 3000 "$scratch"
  done
  for i in $(seq 1 "$count"); do
    local base=$bases/base$(( (i - 1) % 4 + 1 )).jpg name=$dir/DSC_$(printf %04d "$i").JPG
    if [ "$how" = links ]; then ln "$base" "$name"; else cp "$base" "$name"; fi
  done
  [ "$how" = links ] || rm -rf "$bases"
  touch "$dir/.done"
}

# make_folder_thumbnails DIR CACHE BIN: the thumbnails of DIR in the unified
# cache in CACHE, made once with BIN/orvane-cli.
make_folder_thumbnails() {
  local dir=$1 cache=$2 bin=$3
  [ -f "$cache/.done" ] && return
  echo "making the thumbnails of $dir once ..."
  rm -rf "$cache" && mkdir -p "$cache"
  "$bin/orvane-cli" thumbs "$dir" --jobs 2 --cache-dir "$cache" > /dev/null
  touch "$cache/.done"
}
