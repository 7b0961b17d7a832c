// The same Gauss-Jordan elimination in exact rational arithmetic, beside the float engine, so that
// a result can be set against the one rounding made: the exact inverse, the exact determinant and
// the exact pivot of every column the elimination reaches. The exact result does not depend on the
// order of the operations. The rows are scaled to integers; the inverse and the determinant come
// from a multi-modular computation, word-sized primes and Chinese remaindering, and where a pivot
// vanishes, or every pivot is wanted, from fraction-free (Bareiss) elimination, where the pivot of
// column k is the ratio of the leading principal minors D_k / D_(k-1). Big integers and fractions
// are Boost.Multiprecision's.
#pragma once

#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

struct exact_inversion {
    enum outcome {
        inverted,   // inverse and determinant hold the result
        zero_pivot, // the elimination met a zero pivot in zero_column
        singular,   // no row could give column zero_column a pivot: rank holds the rank
        too_large,  // the numbers would grow too long to compute in time
    } outcome = inverted;
    // Where the elimination met a zero pivot (0-based), or -1.
    int zero_column = -1;
    // The first column (0-based) whose pivot in place, before any exchange
    // of rows, the fraction-free elimination found zero, or -1: where the
    // elimination without exchanges stops.
    int first_zero_column = -1;
    // The rank of a singular matrix, or -1.
    int rank = -1;
    // Of a singular matrix, x != 0 with A x = 0 in whole numbers with no
    // common factor, the first one that is not zero positive: the null
    // vector of the first column of A that is a combination of the columns
    // before it (in the reduced row echelon form R of A, x_f = 1 for that
    // column f, x_p = -R(i, f) for the leading one of row i in column p).
    std::vector<exact_integer> null_vector;
    // The pivot of every column the elimination reached, the zero one
    // included; of a matrix that was inverted, only where every pivot was
    // asked for.
    std::vector<exact_rational> pivots;
    // A^-1, n x n in row-major order, each fraction in lowest terms, and
    // det A, where it inverted (inverse empty where the caller wanted A^-1
    // over one denominator alone).
    std::vector<exact_rational> inverse;
    exact_rational determinant;
    // A^-1 over one denominator, unreduced: inverse_numerators[k] /
    // inverse_denominator is A^-1's element k.
    std::vector<exact_integer> inverse_numerators;
    exact_integer inverse_denominator;
};

// How many operations on machine words the exact inversion may take, as its
// work meter counts them: a second or two's work here, a few seconds' in a
// web page.
inline constexpr double EXACT_WORK_LIMIT = 6e8;

} // namespace inversion
