#!/usr/bin/env bash
# Builds the benchmarks (release-like, into build/) and runs them; arguments go to the benchmark
# program (for example --benchmark_filter=MoveOneTarget). Figures are reported, never checked.
# KIV_BENCH_BIN=DIR runs the programs and libraries in DIR instead, unbuilt (a copy of an earlier
# build/bin, to measure a before and an after the same way).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kiv_install_packages
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh"
kiv_bench_bin KivTemporaryDimensionBench
PROGRAM="$BIN/KivTemporaryDimensionBench"
if [ $# -gt 0 ]; then
  "$PROGRAM" "$@"
  exit
fi
# Without arguments, every family that runs at building scale (up to 100,000 elements) gets a
# process of its own, all its scales in it, and the other benchmarks share one more. A large
# scene leaves the heap scattered when it goes: the small scenes of a family after it would be
# built in that scatter, and their times would tell more about the family before than about
# their own work.
mapfile -t scaled < <("$PROGRAM" --benchmark_list_tests | sed -n 's|^\([A-Za-z0-9_]*\)/100000.*|\1|p' | awk '!seen[$0]++')
for family in "${scaled[@]}"; do
  "$PROGRAM" --benchmark_filter="^${family}/"
done
"$PROGRAM" --benchmark_filter="-^($(IFS='|'; echo "${scaled[*]}"))/"
