#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Scale benchmark: how preparing and exporting a show grows with the number of photos. For 12, 100,
# 300 and 1000 photos of 4000 x 3000 pixels it prints the time and peak memory of
# `pellora-render --timeline` (reading the project and preparing the show), and the wall time, frames
# per second and peak memory of a 60-second export at 1920 x 1080, 30 fps (x264, quality-vs-speed 0).
#
#   bash bench/scale_bench.sh                  # every count; BUILD=dir to use another build folder
#   bash bench/scale_bench.sh 12 300           # only these counts
#   RENDER=old/pellora-render EXPORT_BENCH=old/pellora-export-bench bash bench/scale_bench.sh
#                                              # measure other binaries (built nothing) on the same photos
#
# The photos are made once into CACHE (default ~/.cache/pellora-scale-bench; 12 painted photos, the
# rest hard links to them under their own names, so each is decoded as a photo of its own). A count
# whose run fails (killed for want of memory, say) prints "failed" in its row. About five minutes
# per count on two cores. This machine's speed drifts by some 15 % from minute to minute: REPEAT=2
# exports every count twice, in two rounds over all counts, and keeps the faster export of each.
set -uo pipefail

BUILD=${BUILD:-build}
if [ -z "${RENDER:-}" ] || [ -z "${EXPORT_BENCH:-}" ]; then
  cmake --build "$BUILD" --target pellora-export-bench pellora-render >/dev/null || exit 1
fi
RENDER=${RENDER:-$BUILD/src/app/render/pellora-render}
EXPORT_BENCH=${EXPORT_BENCH:-$BUILD/bench/pellora-export-bench}
CACHE=${CACHE:-$HOME/.cache/pellora-scale-bench}
REPEAT=${REPEAT:-1}
COUNTS=("$@")
[ ${#COUNTS[@]} -gt 0 ] || COUNTS=(12 100 300 1000)

. "$(dirname "$0")/common.sh" scale


machine
echo "render: $RENDER ($("$RENDER" --version 2>/dev/null | grep -m1 -i renderer || echo '?'))"
declare -A project prepare prepare_mb before wall fps peak waited
for count in "${COUNTS[@]}"; do
  project[$count]=$("$EXPORT_BENCH" make-show "$CACHE/$count" "$count") || { echo "cannot make $count photos"; exit 1; }
  before[$count]=$(load)
  prepare[$count]=failed prepare_mb[$count]=- wall[$count]=failed fps[$count]=- peak[$count]=- waited[$count]=-
  if timing=$(/usr/bin/time -f '%e %M' "$RENDER" --project "${project[$count]}" --timeline --seed 1 2>&1 >/dev/null |
      tail -1) && [[ $timing =~ ^[0-9.]+\ [0-9]+$ ]]; then
    prepare[$count]=${timing% *}
    prepare_mb[$count]=$(awk -v kb="${timing#* }" 'BEGIN { printf "%.0f", kb / 1024 }')
  fi
done
# Rounds over every count, so that the machine's drift touches all counts alike.
for _ in $(seq "$REPEAT"); do
  for count in "${COUNTS[@]}"; do
    line=$("$EXPORT_BENCH" export "${project[$count]}" "$WORK/export.mp4" 1920x1080 0 2>/dev/null) || continue
    rm -f "$WORK/export.mp4"
    if [ "${wall[$count]}" = failed ] || awk -v a="$(field wall_s "$line")" -v b="${wall[$count]}" 'BEGIN { exit !(a < b) }'; then
      wall[$count]=$(field wall_s "$line") fps[$count]=$(field fps "$line") peak[$count]=$(field peak_mb "$line")
      waited[$count]=$(field photo_wait_s "$line")
    fi
  done
done
printf '\n%6s | %10s %11s | %8s %6s %8s %11s | %s\n' photos prepare_s prep_peak_mb export_s fps peak_mb photo_wait_s \
  "load before"
for count in "${COUNTS[@]}"; do
  printf '%6s | %10s %11s | %8s %6s %8s %11s | %s\n' "$count" "${prepare[$count]}" "${prepare_mb[$count]}" \
    "${wall[$count]}" "${fps[$count]}" "${peak[$count]}" "${waited[$count]:--}" "${before[$count]}"
done
echo
echo "prepare_s/prep_peak_mb: pellora-render --timeline, start to exit, and its peak resident memory."
echo "export_s/fps/peak_mb: the whole export (project to finished MP4) in the benchmark's own process; with"
echo "REPEAT=n the fastest of n exports, made in rounds over all counts. photo_wait_s: how long its frames"
echo "waited for photos still being decoded. load before: at the start of the count's --timeline run."
echo "Load at the end: $(load)"
