#!/usr/bin/env bash
# Instruction counts of the grip point benchmarks' steps, which unlike times do not depend on the
# load of the machine: each batch of drag steps (or of the drag rule's bare arithmetic) runs in a
# process of its own under callgrind, and its instructions are divided by the number of steps.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
KIV_PACKAGES+=(valgrind)
kiv_install_packages
BUILD="$KIV_ROOT/build"
kiv_configure "$BUILD" -DKIV_WERROR=ON
cmake --build "$BUILD" -j "$(kiv_jobs)" --target KivGripPointCounts >/dev/null
PROGRAM="$BUILD/bin/KivGripPointCounts"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

per_step() { # operation [N]
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*' \
    --callgrind-out-file="$SCRATCH/out" "$PROGRAM" "$@" >"$SCRATCH/steps" 2>"$SCRATCH/log" ||
    { cat "$SCRATCH/log" >&2; exit 1; }
  local total steps
  total="$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$SCRATCH/out")"
  steps="$(awk '{print $2}' "$SCRATCH/steps")"
  awk -v t="$total" -v s="$steps" 'BEGIN { printf "%.0f", t / s }'
}

drag="$(per_step drag)"
across1k="$(per_step across 1000)"
across10k="$(per_step across 10000)"
arithmetic="$(per_step arithmetic)"
printf '%-40s %14s %10s\n' "grip point (instructions per step)" "instructions" "ratio"
printf '%-40s %14s %10s\n' "drag step, one grip" "$drag" "$(awk -v a="$drag" -v b="$arithmetic" 'BEGIN { printf "%.1f", a / b }')"
printf '%-40s %14s %10s\n' "drag step, across 1000 dimensions" "$across1k" "$(awk -v a="$across1k" -v b="$arithmetic" 'BEGIN { printf "%.1f", a / b }')"
printf '%-40s %14s %10s\n' "drag step, across 10000 dimensions" "$across10k" "$(awk -v a="$across10k" -v b="$arithmetic" 'BEGIN { printf "%.1f", a / b }')"
printf '%-40s %14s %10s\n' "bare arithmetic of the drag rule" "$arithmetic" "1.0"
