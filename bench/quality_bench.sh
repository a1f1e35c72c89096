#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quality benchmark: what the export's quality setting costs in bit rate and gives in picture. A
# 20-second show of real photographs (Debian's mate-backgrounds wallpapers) at 1920 x 1080, 30 fps,
# is exported once near-losslessly (80 Mbit/s) and then at quality 0, 50, the default and 100 (rate
# mode "Quality", the other settings the export dialog's defaults), all with the same seed. Each
# export is measured for its average video bit rate and its luma SSIM against the near-lossless one.
# This runs over the built-in background and over a detailed background photo.
#
#   bash scripts/setup.sh --bench && bash bench/quality_bench.sh
#   # BUILD=dir for another build folder; RENDER=path/to/pellora-render to use one built already
#
# Takes about half an hour on two cores (llvmpipe renders every export anew).
set -euo pipefail

BUILD=${BUILD:-build}
PHOTOS=${PHOTOS:-/usr/share/backgrounds/mate/nature}
DETAILED=${DETAILED:-$PHOTOS/RainDrops.jpg}
if [ -z "${RENDER:-}" ]; then
  cmake --build "$BUILD" --target pellora-render >/dev/null
  RENDER="$BUILD/src/app/render/pellora-render"
fi
for tool in ffmpeg ffprobe; do
  command -v "$tool" >/dev/null || { echo "quality_bench: $tool is missing; run bash scripts/setup.sh --bench" >&2; exit 1; }
done
[ -f "$DETAILED" ] || { echo "quality_bench: no photos in $PHOTOS; run bash scripts/setup.sh --bench" >&2; exit 1; }

. "$(dirname "$0")/common.sh" quality

# A project of every photo but the detailed background; "/" in a photo line is written escaped.
write_project() {
  local project=$1 background=$2
  {
    echo "App=vidorra"
    echo "ScreenWidth=1920"
    echo "ScreenHeight=1080"
    echo "FPS=30"
    echo "Duration=20"
    echo "PlainTextTitle=Quality"
    [ -n "$background" ] && echo "OrigBackgroundImage=$background"
    for photo in "$PHOTOS"/*.jpg; do
      [ "$photo" = "$DETAILED" ] && continue
      echo "OrigImage=${photo//\//<comma>}"
    done
  } >"$project"
}

export_at() {
  "$RENDER" --project "$1" --out "$2" -y -q --seed 1 "${@:3}" >/dev/null
}

mbits() {
  ffprobe -v error -select_streams v:0 -show_entries stream=bit_rate -of csv=p=0 "$1" |
    awk '{ printf "%.2f", $1 / 1e6 }'
}

luma_ssim() {
  ffmpeg -nostdin -v info -i "$1" -i "$2" -lavfi '[0:v][1:v]ssim' -f null - 2>&1 |
    sed -n 's/.*SSIM Y:\([0-9.]*\).*/\1/p' | tail -1
}

# The help text may wrap anywhere, so it is read as one line.
default_quality=$("$RENDER" --help | tr -s ' \n' ' ' | sed -n 's/.*--rate-mode quality (default \([0-9]*\)).*/\1/p')
machine
echo "photos: $PHOTOS (without $(basename "$DETAILED")); default quality $default_quality"
printf '\n%-12s %8s %10s %8s\n' background quality mbit_s ssim_y
for background in built-in detailed; do
  project="$WORK/$background.txt"
  write_project "$project" "$([ "$background" = detailed ] && echo "$DETAILED")"
  export_at "$project" "$WORK/reference.mp4" --rate-mode vbr --bitrate 80000000
  printf '%-12s %8s %10s %8s\n' "$background" "80 Mbit/s" "$(mbits "$WORK/reference.mp4")" 1
  for quality in 0 50 default 100; do
    if [ "$quality" = default ]; then
      export_at "$project" "$WORK/test.mp4"
      label="$default_quality"
    else
      export_at "$project" "$WORK/test.mp4" --quality "$quality"
      label=$quality
    fi
    printf '%-12s %8s %10s %8s\n' "$background" "$label" "$(mbits "$WORK/test.mp4")" \
      "$(luma_ssim "$WORK/test.mp4" "$WORK/reference.mp4")"
  done
done
echo
echo "mbit_s: the video stream's average bit rate. ssim_y: luma SSIM against the 80 Mbit/s export of the"
echo "same show (1 = identical). Load at the end: $(load)"
