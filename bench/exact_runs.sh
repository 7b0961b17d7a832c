#!/bin/sh
# Times whole piped runs of matrix_inversion --exact on 50 x 50 matrices of
# integers -9 .. 9, of decimals with three places in -10 .. 10, and on the
# Hilbert, Lehmer and Cauchy matrices of order 50, the fastest of five runs
# each, beside the plain run of the same input and, where FLINT_PROGRAM names
# one, a program that reads the same input and prints the same exact inverse
# and determinant with FLINT (a yardstick, not a part of the project). Then
# the runs whose exact work is the longest, with the steps and the row
# exchanges too, which the work limit must keep to a second or two.
# Usage: [FLINT_PROGRAM=...] exact_runs.sh [PROGRAM] (default
# build/release/console/matrix_inversion, built with --target matrix_inversion).
set -eu
program=${1:-build/release/console/matrix_inversion}
flint=${FLINT_PROGRAM:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A fixed linear congruential draw, the same on every machine, or one of the
# famous matrices, rows and columns counted from 1; of order $2, 50 unless
# given.
make_input() {
    awk -v kind="$1" -v n="${2:-50}" 'BEGIN {
        seed = 20261220; digit_seed = 20261220; print n
        for (i = 1; i <= n; ++i) {
            line = ""
            for (j = 1; j <= n; ++j) {
                seed = (seed * 1103515245 + 12345) % 2147483648
                if (kind == "integers")
                    line = line sprintf("%d ", seed % 19 - 9)
                else if (kind == "decimals")
                    line = line sprintf("%.3f ", (seed % 20001 - 10000) / 1000)
                else if (kind == "fractions")
                    line = line sprintf("%d/%d ", seed % 19 - 9, seed % 9 + 1)
                else if (kind ~ /^digits/) {
                    # An integer of that many digits, a digit a draw of
                    # the Park-Miller generator, exact in doubles.
                    digits = substr(kind, 7) + 0; number = seed % 2 ? "-" : ""
                    for (d = 0; d < digits; ++d) {
                        digit_seed = (digit_seed * 16807) % 2147483647
                        number = number (d == 0 ? digit_seed % 9 + 1 : digit_seed % 10)
                    }
                    line = line number " "
                } else if (kind == "hilbert")
                    line = line sprintf("1/%d ", i + j - 1)
                else if (kind == "lehmer")
                    line = line sprintf("%d/%d ", i < j ? i : j, i < j ? j : i)
                else
                    line = line sprintf("1/%d ", i + 2 * j + 1)
            }
            print line
        }
    }' >"$scratch/$1"
}

# The fastest of five runs of the command after the input file $1, in
# milliseconds.
fastest() {
    input=$1
    shift
    best=
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" <"$input" >/dev/null || true
        elapsed=$((($(date +%s%N) - start) / 1000000))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    echo "$best"
}

[ -n "$flint" ] || echo "FLINT: no program named in FLINT_PROGRAM, so no yardstick"
for kind in integers decimals hilbert lehmer cauchy; do
    make_input "$kind"
    exact=$(fastest "$scratch/$kind" "$program" --exact)
    plain=$(fastest "$scratch/$kind" "$program")
    line=$(printf '50 x 50 %-8s  --exact %5d ms  plain %5d ms' "$kind" "$exact" "$plain")
    if [ -n "$flint" ]; then
        yardstick=$(fastest "$scratch/$kind" "$flint")
        line=$(printf '%s  FLINT %5d ms  ratio %s' "$line" "$yardstick" \
            "$(awk -v a="$exact" -v b="$yardstick" 'BEGIN { printf "%.2f", a / b }')")
    fi
    echo "$line"
done

# The longest exact work: every run of these must stay within a second or
# two, the steps taken exactly included.
for input in "digits29 50" "decimals 50" "digits10 40" "fractions 50" "hilbert 50"; do
    set -- $input
    make_input "$1" "$2"
    line=$(printf '%2d x %2d %-9s' "$2" "$2" "$1")
    for options in "--exact" "--steps --exact" "--steps --exact --pivoting"; do
        # shellcheck disable=SC2086 # the options are words of their own
        line=$(printf '%s  %s %5d ms' "$line" "$options" \
            "$(fastest "$scratch/$1" "$program" $options)")
    done
    echo "$line"
done
