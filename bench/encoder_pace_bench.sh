#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Does the export keep the encoder's pace? The export benchmark's show (60 s, 12 photos of
# 4000 x 3000, music) exported at 1920x1080, 30 fps, with x264 at quality 71 (CRF 23) and
# quality-vs-speed 20 (veryfast) and 50 (medium), each run next to the encoder alone on the very
# same frames (rendered once beforehand and dumped raw). The runs alternate, export and encoder
# alone, RUNS times; the medians and the median of the pairwise ratios are printed.
#
#   bash bench/encoder_pace_bench.sh            # BUILD=dir (default build), RUNS=n (default 3),
#                                               # SPEEDS="20 50" (the quality-vs-speed settings to run)
#
# Needs about 16 GB of free space in TMPDIR for the raw frames; takes about an hour on two cores.
set -euo pipefail

BUILD=${BUILD:-build}
RUNS=${RUNS:-3}
SIZE=1920x1080
cmake --build "$BUILD" --target pellora-export-bench >/dev/null
BENCH="$BUILD/bench/pellora-export-bench"
. "$(dirname "$0")/common.sh" pace

machine
"$BENCH" make-show "$WORK/show" >/dev/null
PROJECT="$WORK/show/project.txt"
"$BENCH" dump "$PROJECT" "$WORK/frames.raw" "$SIZE" >/dev/null

printf '\n%-22s | %8s %8s %7s | %8s | %6s | %s\n' setting export_s fps peak_mb enc_only ratio "load at the end"
for speed in ${SPEEDS:-20 50}; do
  quality=71
  walls=() alones=() ratios=() fps=() peaks=()
  for _ in $(seq "$RUNS"); do
    line=$("$BENCH" export "$PROJECT" "$WORK/export.mp4" "$SIZE" "$speed" "$quality")
    alone=$(field encode_s "$("$BENCH" encode "$PROJECT" "$WORK/frames.raw" "$WORK/alone.mp4" "$SIZE" "$speed" "$quality")")
    walls+=("$(field wall_s "$line")") fps+=("$(field fps "$line")") peaks+=("$(field peak_mb "$line")")
    alones+=("$alone")
    ratios+=("$(awk -v w="$(field wall_s "$line")" -v a="$alone" 'BEGIN { printf "%.2f", w / a }')")
  done
  printf '%-22s | %8s %8s %7s | %8s | %6s | %s\n' "speed $speed, quality $quality" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${fps[@]}" | median)" \
    "$(printf '%s\n' "${peaks[@]}" | median)" "$(printf '%s\n' "${alones[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)" "$(load)"
done
echo
echo "export_s/fps/peak_mb: the whole export (reading the project to the finished file), medians of $RUNS runs."
echo "enc_only: the encoder alone on the same frames, reading the dump not counted. ratio: the median of the"
echo "pairwise ratios export_s / enc_only (the goal: at most 2.0 at speed 20, 1.5 at speed 50)."
