#!/usr/bin/env bash
# Installs a built tree into a temporary prefix (nothing is rebuilt) and checks
# that the desktop finds what it needs there: the programs and their modules
# where the programs look for them, each .desktop entry's program and icon, and
# the metainfo naming an installed entry.
# Usage: check_install_layout.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
expect() { [ -e "$prefix/$1" ] || { echo "missing: $1"; fail=1; }; }

for program in Orvane1000 Orvane1000P; do
  [ -x "$prefix/bin/$program" ] || { echo "missing or not executable: bin/$program"; fail=1; }
done
# bin/../lib/orvane1000 is where the programs look for their modules (imaging/program_module.cpp).
expect lib/orvane1000/orvane_video_module.so
expect lib/orvane1000/orvane_formats_module.so

for entry in "$prefix"/share/applications/*.desktop; do
  id=$(basename "$entry" .desktop)
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$id" ] || { echo "$id: Icon=$icon is not the entry's id"; fail=1; }
  expect "bin/$exec_program"
  for size in 16 24 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/$icon.png"
  done
done
[ -e "$prefix/share/applications/io.github.orvane.Orvane1000.desktop" ] || { echo "missing: browser entry"; fail=1; }
[ -e "$prefix/share/applications/io.github.orvane.Orvane1000P.desktop" ] || { echo "missing: player entry"; fail=1; }

for info in "$prefix"/share/metainfo/*.metainfo.xml; do
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$info")
  expect "share/applications/$launchable"
  [ "$(basename "$info" .metainfo.xml)" = "${launchable%.desktop}" ] || { echo "$info: id differs from $launchable"; fail=1; }
done
expect share/metainfo/io.github.orvane.Orvane1000.metainfo.xml
exit $fail
