# Sourced by the benchmark scripts after camera_photo.sh, with $bin set: the
# folder of 2,000 camera-like JPEGs in $photos and its thumbnails, all in the
# unified cache in $cache, made once under $GRID_BENCH_DATA (default: the
# build folder) and shared by every bench that browses a large folder.
grid_data=${GRID_BENCH_DATA:-$ORVANE_BUILD_DIR/grid-data}
photos=$grid_data/camera2000
cache=$grid_data/cache2000
grid_scratch=$(mktemp -d)
make_camera_folder "$photos" 2000 "$grid_scratch" links
make_folder_thumbnails "$photos" "$cache" "$bin"
rm -rf "$grid_scratch"
