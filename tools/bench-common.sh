# Shared set-up of the benchmark scripts (after common.sh): the programs to run.
# KIV_BENCH_BIN=DIR runs the programs and libraries in DIR instead, unbuilt (a copy of an earlier
# build/bin, to measure a before and an after the same way); otherwise the target is built into
# build/. Sets BIN.
kiv_bench_bin() { # target
  if [ -n "${KIV_BENCH_BIN:-}" ]; then
    BIN="$(cd "$KIV_BENCH_BIN" && pwd)"
    export LD_LIBRARY_PATH="$BIN${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    return
  fi
  local build="$KIV_ROOT/build"
  kiv_configure "$build" -DKIV_WERROR=ON
  cmake --build "$build" -j 4 --target "$1" >/dev/null
  BIN="$build/bin"
}
