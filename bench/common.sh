# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts as `. "$(dirname "$0")/common.sh" NAME`: makes their private work
# folder $WORK (named after NAME, removed when the script ends), points the programs at an
# off-screen display and at data and runtime folders inside it, so that the user's own are never
# touched, and defines the helpers the scripts read their figures with.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pellora-$1-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"

# The machine's load averages over 1, 5 and 15 minutes.
load() { cut -d' ' -f1-3 /proc/loadavg; }
# The value of key=value in a line of figures.
field() { sed -n "s/.*\<$1=\([^ ]*\).*/\1/p" <<<"$2"; }
# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# What machine the figures come from, and how busy it is.
machine() { echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2); load $(load)"; }
