#!/usr/bin/env bash
# Builds the benchmarks (release-like, into build/) and runs them; arguments go to the benchmark
# program (for example --benchmark_filter=MoveOneTargetCycle). Figures are reported, never checked.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kiv_install_packages
BUILD="$KIV_ROOT/build"
kiv_configure "$BUILD" -DKIV_WERROR=ON
cmake --build "$BUILD" -j "$(kiv_jobs)" --target KivTemporaryDimensionBench
"$BUILD/bin/KivTemporaryDimensionBench" "$@"
