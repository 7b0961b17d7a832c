#!/bin/sh
# Times whole piped runs of matrix_inversion --exact on the famous matrices
# and on random ones, beside, where FLINT_PROGRAM names one, a program that
# reads the same input and prints the same exact inverse and determinant
# with FLINT (a yardstick, not a part of the project), with the ratio of the
# two. The runs of the program and of the yardstick alternate, and each takes
# the fastest of its runs, so that a change of the machine's load touches
# both alike. Then the border of the work limit: matrices that the program
# must take, each with its time and whether it was taken, and the truly
# huge, which it must refuse at once.
# Usage: [FLINT_PROGRAM=...] [RUNS=7] exact_ratios.sh [PROGRAM] (default
# build/release/console/matrix_inversion, built with --target
# matrix_inversion). Needs awk and bc.
set -eu
program=${1:-build/release/console/matrix_inversion}
flint=${FLINT_PROGRAM:-}
runs=${RUNS:-7}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The matrix of kind $1 and order $2 into the file $3, rows and columns
# counted from 1; the random ones from a fixed linear congruential draw, the
# same on every machine. The powers of the Vandermonde matrices and the long
# numbers are computed by bc, which prints them whole.
make_input() {
    awk -v kind="$1" -v n="$2" 'BEGIN {
        seed = 20261220; digit_seed = 20261220
        print "print \"" n "\\n\""
        for (i = 1; i <= n; ++i) {
            for (j = 1; j <= n; ++j) {
                seed = (seed * 1103515245 + 12345) % 2147483648
                if (kind == "integers")
                    cell = sprintf("%d", seed % 19 - 9)
                else if (kind == "decimals")
                    cell = sprintf("%.3f", (seed % 20001 - 10000) / 1000)
                else if (kind == "fractions")
                    cell = sprintf("%d/%d", seed % 19 - 9, seed % 9 + 1)
                else if (kind ~ /^digits/ || kind ~ /^ratios/ || kind ~ /^diagonal/) {
                    # Integers of that many digits, a digit a draw of the
                    # Park-Miller generator: alone, as p/q, or on the
                    # diagonal with a point after the first digit.
                    digits = kind; sub(/^[a-z]+/, "", digits); digits += 0
                    count = kind ~ /^ratios/ ? 2 : 1
                    cell = seed % 2 ? "-" : ""
                    for (c = 0; c < count; ++c) {
                        if (c == 1) cell = cell "/"
                        for (d = 0; d < digits; ++d) {
                            digit_seed = (digit_seed * 16807) % 2147483647
                            cell = cell (d == 0 ? digit_seed % 9 + 1 : digit_seed % 10)
                            if (kind ~ /^diagonal/ && d == 0) cell = cell "."
                        }
                    }
                    if (kind ~ /^diagonal/ && i != j) cell = "0"
                } else if (kind == "hilbert")
                    cell = sprintf("1/%d", i + j - 1)
                else if (kind == "lehmer")
                    cell = sprintf("%d/%d", i < j ? i : j, i < j ? j : i)
                else if (kind == "cauchy")
                    cell = sprintf("1/%d", i + 2 * j + 1)
                else if (kind == "pascal") {
                    # The binomial coefficient (i + j - 2) choose (i - 1).
                    print "b = 1; for (t = 1; t < " i "; ++t) b = b * (" j " - 1 + t) / t"
                    print "print b, \" \""
                    continue
                } else if (kind == "vandermonde") {
                    print "print " i "^" j - 1 ", \" \""
                    continue
                } else {
                    # The Vandermonde matrix of the nodes i / (n + 1).
                    print "print " i "^" j - 1 ", \"/\", " n + 1 "^" j - 1 ", \" \""
                    continue
                }
                print "print \"" cell " \""
            }
            print "print \"\\n\""
        }
    }' | BC_LINE_LENGTH=0 bc >"$3"
}

# The elapsed milliseconds of one run of the command after the input file $1.
elapsed() {
    input=$1
    shift
    start=$(date +%s%N)
    "$@" <"$input" >"$scratch/out" 2>/dev/null || true
    echo $((($(date +%s%N) - start) / 1000000))
}

lesser() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }

# Whether the last run's output holds the exact inverse or a verdict on it.
verdict() {
    if grep -q 'слишком' "$scratch/out"; then echo refused; else echo taken; fi
}

# One line for the matrix of kind $1 and order $2: the program's fastest run
# with --exact, what became of the matrix, and FLINT's fastest beside it.
measure() {
    make_input "$1" "$2" "$scratch/in"
    ours= theirs=
    for _ in $(seq "$runs"); do
        ours=$(lesser "$ours" "$(elapsed "$scratch/in" "$program" --exact)")
        [ -z "$flint" ] || theirs=$(lesser "$theirs" "$(elapsed "$scratch/in" "$flint")")
    done
    elapsed "$scratch/in" "$program" --exact >/dev/null
    line=$(printf '%-14s %2d  --exact %5d ms %-7s' "$1" "$2" "$ours" "$(verdict)")
    if [ -n "$flint" ]; then
        line=$(printf '%s  FLINT %5d ms  ratio %s' "$line" "$theirs" \
            "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')")
    fi
    echo "$line"
}

[ -n "$flint" ] || echo "FLINT: no program named in FLINT_PROGRAM, so no yardstick"
echo "The famous matrices and random ones (the float elimination stops on digits38):"
for input in "lehmer 50" "cauchy 50" "nodes 50" "integers 50" "decimals 50" "hilbert 50" \
    "pascal 50" "digits10 50" "digits30 50" "vandermonde 27" "digits38 30"; do
    measure $input
done

echo "At the border of the work limit, each taken within about 2 s or refused:"
for input in "nodes 40" "cauchy 33" "cauchy 40" "ratios80 12" "ratios120 10" "ratios100 12" \
    "ratios120 11" "ratios120 12" "diagonal60 50" "diagonal80 50" "digits30 50" "digits38 40" \
    "digits38 50"; do
    measure $input
done

echo "The truly huge, each to be refused at once (no yardstick):"
flint=
for input in "digits400 50" "ratios240 50" "digits1000 20"; do
    measure $input
done
