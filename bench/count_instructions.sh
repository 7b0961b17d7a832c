#!/bin/sh
# Counts the instructions of one whole piped run of matrix_inversion and of
# the plain C stdio floor (stdio_floor.c) on the same input, with
# valgrind's callgrind: at n = 50 (a diagonally dominant matrix whose
# coefficients have up to six digits) and at n = 2. Instruction counts do
# not depend on the machine's load. Usage: count_instructions.sh [BUILD_DIR]
# (default build/release, built with --target matrix_inversion stdio_floor).
set -eu
build=${1:-build/release}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

awk 'BEGIN {
    n = 50; print n
    for (i = 0; i < n; ++i) {
        line = ""
        for (j = 0; j < n; ++j)
            line = line sprintf("%.6g ", ((i * 7 + j * 13) % 17 - 8) / 9.7 + (i == j ? n : 0))
        print line
    }
}' >"$scratch/in50"
printf '2\n1 2\n3 4\n' >"$scratch/in2"

# The instructions of PROGRAM on INPUT, with the ARGUMENTS after them.
count_with() {
    program=$1
    input=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$program" "$@" <"$input" \
        >/dev/null 2>"$scratch/log"
    sed -n 's/.*Collected : //p' "$scratch/log"
}

count() { count_with "$1" "$2"; }

# A whole run with the pivots chosen in their columns, against the same run
# without.
plain=$(count "$build/console/matrix_inversion" "$scratch/in50")
pivoting=$(count_with "$build/console/matrix_inversion" "$scratch/in50" --pivoting)
awk -v plain="$plain" -v pivoting="$pivoting" 'BEGIN {
    printf "n = 50  --pivoting %10d  without %10d  ratio %.3f\n", pivoting, plain, pivoting / plain
}'

for n in 50 2; do
    ours=$(count "$build/console/matrix_inversion" "$scratch/in$n")
    floor=$(count "$build/bench/stdio_floor" "$scratch/in$n")
    awk -v n="$n" -v ours="$ours" -v floor="$floor" 'BEGIN {
        printf "n = %2d  matrix_inversion %10d  stdio floor %10d  ratio %.2f\n", n, ours, floor, ours / floor
    }'
done
