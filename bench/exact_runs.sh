#!/bin/sh
# Times whole piped runs of matrix_inversion --exact on 50 x 50 matrices of
# integers -9 .. 9 and of decimals with three places in -10 .. 10, the
# fastest of five runs each, beside the plain run of the same input.
# Usage: exact_runs.sh [PROGRAM] (default build/release/console/matrix_inversion,
# built with --target matrix_inversion).
set -eu
program=${1:-build/release/console/matrix_inversion}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A fixed linear congruential draw, the same on every machine.
make_input() {
    awk -v kind="$1" 'BEGIN {
        seed = 20261220; n = 50; print n
        for (i = 0; i < n; ++i) {
            line = ""
            for (j = 0; j < n; ++j) {
                seed = (seed * 1103515245 + 12345) % 2147483648
                if (kind == "integers")
                    line = line sprintf("%d ", seed % 19 - 9)
                else
                    line = line sprintf("%.3f ", (seed % 20001 - 10000) / 1000)
            }
            print line
        }
    }' >"$scratch/$1"
}

# The fastest of five runs on the input file $1 with the arguments after it,
# in milliseconds.
fastest() {
    input=$1
    shift
    best=
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$program" "$@" <"$input" >/dev/null || true
        elapsed=$((($(date +%s%N) - start) / 1000000))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    echo "$best"
}

for kind in integers decimals; do
    make_input "$kind"
    exact=$(fastest "$scratch/$kind" --exact)
    plain=$(fastest "$scratch/$kind")
    printf '50 x 50 %-8s  --exact %5d ms  plain %5d ms\n' "$kind" "$exact" "$plain"
done
