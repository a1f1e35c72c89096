#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Does the software rasterizer's cheap way of drawing (one sample per pixel, edges smoothed by the
# shaders) look like the full way (four samples per pixel)? Fourteen frames of the export benchmark's
# show, spread over its title, photos, transitions, collages and end, are drawn at 1920x1080 both
# ways; ffmpeg compares each pair's luma (SSIM and PSNR). The bound: SSIM at least 0.995 and PSNR at
# least 45 dB in every frame.
#
#   bash bench/edge_quality_bench.sh      # BUILD=dir (default build)
#
# Needs ffmpeg (scripts/setup.sh --bench); draws the whole show twice (some minutes on two cores).
set -euo pipefail

BUILD=${BUILD:-build}
SIZE=1920x1080
# Frame numbers at 30 fps (0.5 s, 2.5 s, ... 58.7 s; 37.5 s in the four-in-one transition, 44.0 s in
# the colour swipe's sweeps).
FRAMES=(15 75 126 237 345 489 708 936 990 1125 1320 1362 1695 1761)
cmake --build "$BUILD" --target pellora-export-bench >/dev/null
BENCH="$BUILD/bench/pellora-export-bench"
. "$(dirname "$0")/common.sh" edges
export PELLORA_GL_DEVICE=software

"$BENCH" make-show "$WORK/show" >/dev/null
for samples in 4 1; do
  PELLORA_SOFTWARE_SAMPLES=$samples "$BENCH" dump "$WORK/show/project.txt" "$WORK/$samples.raw" "$SIZE" "${FRAMES[@]}" >/dev/null
done
raw() { echo -f rawvideo -pix_fmt bgr0 -s "$SIZE" -i "$WORK/$1.raw"; }
# shellcheck disable=SC2046
ffmpeg -hide_banner -nostats -loglevel error $(raw 4) $(raw 1) -lavfi \
  "[0]format=yuv444p,split[a0][a1];[1]format=yuv444p,split[b0][b1];[a0][b0]ssim=stats_file=$WORK/ssim.txt;[a1][b1]psnr=stats_file=$WORK/psnr.txt" \
  -f null -
value() { sed -n "s/.*\<$1:\([0-9.a-z]*\).*/\1/p" "$2"; }
paste <(printf '%s\n' "${FRAMES[@]}") <(value Y "$WORK/ssim.txt") <(value psnr_y "$WORK/psnr.txt") |
  awk -v bound_ssim=0.995 -v bound_psnr=45 '
    BEGIN { printf "%7s %7s | %8s %8s\n", "frame", "time_s", "ssim_y", "psnr_y"; worst_ssim = 1; worst_psnr = 1e9 }
    { printf "%7d %7.1f | %8.5f %8s\n", $1, $1 / 30, $2, $3
      if ($2 < worst_ssim) worst_ssim = $2
      if ($3 != "inf" && $3 < worst_psnr) worst_psnr = $3 }
    END { printf "\nworst: SSIM %.5f, PSNR %s dB (bound: SSIM >= %s, PSNR >= %s dB; one against four samples per pixel): %s\n",
            worst_ssim, (worst_psnr == 1e9 ? "inf" : sprintf("%.2f", worst_psnr)), bound_ssim, bound_psnr,
            (worst_ssim >= bound_ssim && worst_psnr >= bound_psnr) ? "within" : "OUTSIDE" }'
