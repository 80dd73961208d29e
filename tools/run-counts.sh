#!/usr/bin/env bash
# Instruction counts of the regeneration benchmarks' operations, which unlike times do not depend
# on the load of the machine: each operation runs once per scale in its own process under
# callgrind, and the instructions of that operation alone are divided by the element count (the
# move cycle: by its number of cycles). Arguments: operations to run (default: all).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
KIV_PACKAGES+=(valgrind)
kiv_install_packages
BUILD="$KIV_ROOT/build"
kiv_configure "$BUILD" -DKIV_WERROR=ON
cmake --build "$BUILD" -j "$(kiv_jobs)" --target KivRegenerationCounts >/dev/null
PROGRAM="$BUILD/bin/KivRegenerationCounts"
OPERATIONS=("$@")
[ ${#OPERATIONS[@]} -eq 0 ] && OPERATIONS=(cycle view invalidate first delete destroy)
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

instructions() { # operation scale
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*' \
    --callgrind-out-file="$SCRATCH/out" "$PROGRAM" "$1" "$2" >/dev/null 2>"$SCRATCH/log" ||
    { cat "$SCRATCH/log" >&2; exit 1; }
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$SCRATCH/out"
}

printf '%-12s %14s %14s %14s %10s\n' "instructions" "per elem 1k" "per elem 10k" "per elem 100k" "100k/1k"
for operation in "${OPERATIONS[@]}"; do
  line=()
  for scale in 1000 10000 100000; do
    divisor=$scale
    [ "$operation" = cycle ] && divisor=100
    line+=("$(instructions "$operation" "$scale") $divisor")
  done
  awk -v op="$operation" -v a="${line[0]}" -v b="${line[1]}" -v c="${line[2]}" 'BEGIN {
    split(a, x, " "); split(b, y, " "); split(c, z, " ");
    p = x[1] / x[2]; q = y[1] / y[2]; r = z[1] / z[2];
    printf "%-12s %14.0f %14.0f %14.0f %10.2f%s\n", op, p, q, r, r / p, (op == "cycle" ? "  (per cycle)" : "") }'
done
