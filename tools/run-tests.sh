#!/usr/bin/env bash
# The whole CI sequence, or one half of it:
#   (no argument)  the plain half, then the sanitizer half
#   --plain        build into build/ and run every test; compile each public header alone;
#                  install into a scratch prefix, then build and run the consumer project
#                  examples/consumer against the installed package
#   --sanitize     build into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
#                  and run every test
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kiv_install_packages

run_plain() {
  local build="$KIV_ROOT/build"
  kiv_configure "$build" -DKIV_WERROR=ON
  cmake --build "$build" -j "$(kiv_jobs)"
  ctest --test-dir "$build" --output-on-failure -j "$(kiv_jobs)"

  echo "== every public header compiles alone"
  cmake --build "$build" -j "$(kiv_jobs)" --target KivPublicHeaderCheck

  echo "== install, then build and run the consumer against the installed package"
  local scratch="$build/install-check"
  rm -rf "$scratch"
  cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
  cmake -S "$KIV_ROOT/examples/consumer" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
  cmake --build "$scratch/consumer" -j "$(kiv_jobs)"
  "$scratch/consumer/KivConsumer"
}

run_sanitize() {
  local build="$KIV_ROOT/build-sanitize"
  kiv_configure "$build" -DKIV_WERROR=ON -DKIV_SANITIZE=ON
  cmake --build "$build" -j "$(kiv_jobs)"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$build" --output-on-failure -j "$(kiv_jobs)"
}

case "${1:-}" in
  "") run_plain; run_sanitize ;;
  --plain) run_plain ;;
  --sanitize) run_sanitize ;;
  *) echo "usage: $0 [--plain | --sanitize]" >&2; exit 2 ;;
esac
