#!/usr/bin/env bash
# Instruction counts of the benchmarks' operations, which unlike times do not depend on the load
# of the machine or on the cache: each operation runs in its own process under callgrind
# (valgrind), and the instructions of that operation alone are divided by what it works on.
#
#   bash tools/run-counts.sh [--kinds "Test Length"] [OPERATION...]
#   bash tools/run-counts.sh --heap [TOP]
#
# Whole-document operations (warm, cold, view, invalidate, first, delete, destroy) run at 1,000
# and 100,000 dimensions, printed per element (the move cycles: per cycle) with their ratio, and
# so does the cold walk of one-dimension steps (updatecold, per step) on a kind with an
# arithmetic; the one-dimension operations (update, shape, arithmetic) run 1,000 times on a kind
# with an arithmetic, printed per operation beside the arithmetic; the clone of a direction reference and
# a plain heap copy of the same fields (clone, plaincopy) 1,000 times each, once whatever the
# kinds. Default: every kind, every operation.
# Up to four processes run at once. KIV_BENCH_BIN=DIR counts the program and libraries in DIR,
# unbuilt, as tools/run-bench.sh does.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
KIV_PACKAGES+=(valgrind python3)
kiv_install_packages
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh"
kiv_bench_bin KivRegenerationCounts
PROGRAM="$BIN/KivRegenerationCounts"

# --heap: what one settled dimension of each kind holds, by allocation site (massif, on a build
# whose host storage hands every block to the general heap, so that each object is named).
if [ "${1:-}" = "--heap" ]; then
  HEAP_BUILD="${KIV_HEAP_BUILD:-$KIV_ROOT/build/heap-sites}"
  kiv_configure "$HEAP_BUILD" -DORRA_HOST_STORAGE_FROM_HEAP=ON
  cmake --build "$HEAP_BUILD" -j 4 --target KivRegenerationCounts >/dev/null
  SCRATCH="$(mktemp -d)"
  trap 'rm -rf "$SCRATCH"' EXIT
  mapfile -t HEAP_KINDS < <("$HEAP_BUILD/bin/KivRegenerationCounts" --kinds | cut -d' ' -f1)
  for kind in "${HEAP_KINDS[@]}"; do
    valgrind --tool=massif --time-unit=B --detailed-freq=1 --threshold=0.01 --massif-out-file="$SCRATCH/$kind.ms" \
      "$HEAP_BUILD/bin/KivRegenerationCounts" "$kind" hold 1000 >/dev/null 2>&1
    printf '\n%s dimension, settled, among 1,000:\n' "$kind"
    python3 "$KIV_ROOT/bench/counts/heap-sites.py" "$SCRATCH/$kind.ms" 1000 "${2:-16}"
  done
  exit
fi

KINDS=()
if [ "${1:-}" = "--kinds" ]; then
  read -r -a KINDS <<<"$2"
  shift 2
fi
[ ${#KINDS[@]} -eq 0 ] && mapfile -t KINDS < <("$PROGRAM" --kinds | cut -d' ' -f1)
OPERATIONS=("$@")
[ ${#OPERATIONS[@]} -eq 0 ] && OPERATIONS=(warm cold updatecold view invalidate first delete destroy update shape arithmetic clone plaincopy)
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

one_dimension() { case "$1" in update | shape | arithmetic) return 0 ;; *) return 1 ;; esac }
copies() { case "$1" in clone | plaincopy) return 0 ;; *) return 1 ;; esac }
has_arithmetic() { "$PROGRAM" --kinds | grep -qx "$1 arithmetic"; }

# Every run: kind operation scale, its output in $SCRATCH/kind.operation.scale.
runs=()
for operation in "${OPERATIONS[@]}"; do
  copies "$operation" && runs+=("${KINDS[0]} $operation 1000")
done
for kind in "${KINDS[@]}"; do
  for operation in "${OPERATIONS[@]}"; do
    copies "$operation" && continue
    if one_dimension "$operation"; then
      has_arithmetic "$kind" && runs+=("$kind $operation 1000")
    elif [ "$operation" = updatecold ]; then
      has_arithmetic "$kind" && runs+=("$kind $operation 1000" "$kind $operation 100000")
    else
      runs+=("$kind $operation 1000" "$kind $operation 100000")
    fi
  done
done

count_one() { # kind operation scale
  local out="$SCRATCH/$1.$2.$3"
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*' \
    --callgrind-out-file="$out.cg" "$PROGRAM" "$1" "$2" "$3" >/dev/null 2>"$out.log" ||
    { cat "$out.log" >&2; return 1; }
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out.cg" >"$out"
}
export -f count_one
export PROGRAM SCRATCH
printf '%s\n' "${runs[@]}" | xargs -P 4 -L 1 bash -c 'count_one $0 $1 $2' || exit 1

figure() { cat "$SCRATCH/$1.$2.$3"; }
for kind in "${KINDS[@]}"; do
  headed=
  for operation in "${OPERATIONS[@]}"; do
    { one_dimension "$operation" || copies "$operation"; } && continue
    [ -f "$SCRATCH/$kind.$operation.1000" ] || continue
    [ -n "$headed" ] || printf '\n%-22s %16s %16s %10s\n' "$kind instructions" "per elem 1k" "per elem 100k" "100k/1k"
    headed=1
    divisor_small=1000 divisor_large=100000
    note=
    case "$operation" in
      warm | cold) divisor_small=100 divisor_large=100 note="  (per cycle)" ;;
      updatecold) divisor_small=1000 divisor_large=1000 note="  (per step)" ;;
    esac
    awk -v op="$operation" -v a="$(figure "$kind" "$operation" 1000)" -v b="$(figure "$kind" "$operation" 100000)" \
      -v da="$divisor_small" -v db="$divisor_large" -v note="$note" 'BEGIN {
      p = a / da; r = b / db;
      printf "%-22s %16.0f %16.0f %10.2f%s\n", op, p, r, r / p, note }'
  done
  has_arithmetic "$kind" || continue
  arithmetic=
  [ -f "$SCRATCH/$kind.arithmetic.1000" ] && arithmetic="$(figure "$kind" arithmetic 1000)"
  headed=
  for operation in update shape arithmetic; do
    [ -f "$SCRATCH/$kind.$operation.1000" ] || continue
    [ -n "$headed" ] || printf '\n%-22s %16s %16s\n' "$kind one dimension" "instructions" "x arithmetic"
    headed=1
    awk -v op="$operation" -v a="$(figure "$kind" "$operation" 1000)" -v r="$arithmetic" 'BEGIN {
      printf "%-22s %16.0f %16s\n", op, a / 1000, (r == "" ? "-" : sprintf("%.1f", a / r)) }'
  done
done
plain=
[ -f "$SCRATCH/${KINDS[0]}.plaincopy.1000" ] && plain="$(figure "${KINDS[0]}" plaincopy 1000)"
headed=
for operation in clone plaincopy; do
  [ -f "$SCRATCH/${KINDS[0]}.$operation.1000" ] || continue
  [ -n "$headed" ] || printf '\n%-22s %16s %16s\n' "reference copies" "instructions" "x plain copy"
  headed=1
  awk -v op="$operation" -v a="$(figure "${KINDS[0]}" "$operation" 1000)" -v r="$plain" 'BEGIN {
    printf "%-22s %16.0f %16s\n", op, a / 1000, (r == "" ? "-" : sprintf("%.2f", a / r)) }'
done
