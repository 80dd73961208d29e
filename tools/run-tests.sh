#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   --sanitize   build and test with AddressSanitizer and UndefinedBehaviorSanitizer instead
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kiv_install_packages
BUILD="$KIV_ROOT/build"
OPTIONS=(-DKIV_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  BUILD="$KIV_ROOT/build-sanitize"
  OPTIONS+=(-DKIV_SANITIZE=ON)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
kiv_configure "$BUILD" "${OPTIONS[@]}"
cmake --build "$BUILD" -j "$(kiv_jobs)"
ctest --test-dir "$BUILD" --output-on-failure -j "$(kiv_jobs)"
