// The same Gauss-Jordan elimination in exact rational arithmetic, beside the float engine, so that
// a result can be set against the one rounding made: the exact inverse, the exact determinant and
// the exact pivot of every column the elimination reaches. The exact result does not depend on the
// order of the operations. The rows are scaled to integers; the inverse and the determinant come
// from a multi-modular computation, word-sized primes and Chinese remaindering, and where a pivot
// vanishes, or every pivot is wanted, from fraction-free (Bareiss) elimination, where the pivot of
// column k is the ratio of the leading principal minors D_k / D_(k-1). Big integers and fractions
// are Boost.Multiprecision's.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_numbers.hpp"
#include "inversion/pivoting.hpp"
#include "inversion/written_number.hpp"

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
    // The pivot of every column the elimination reached, the zero one
    // included; of a matrix that was inverted, only where every pivot was
    // asked for.
    std::vector<exact_rational> pivots;
    // A^-1, n x n in row-major order, and det A, where it inverted.
    std::vector<exact_rational> inverse;
    exact_rational determinant;
    // A^-1 over one denominator, unreduced: inverse_numerators[k] /
    // inverse_denominator is inverse[k].
    std::vector<exact_integer> inverse_numerators;
    exact_integer inverse_denominator;
    // The word operations the work meter counted: 0 where the matrix was
    // refused before any elimination.
    double work = 0;
};

// How many operations on machine words the exact inversion may take, as its
// work meter counts them: a second or two's work here, a few seconds' in a
// web page.
inline constexpr double EXACT_WORK_LIMIT = 3e8;

// How the exact inversion is to go.
struct exact_options {
    // How the exact elimination takes the pivot of column k: from row k as
    // it stands, stopping where it is zero (none), or, with rows exchanged
    // (partial), from row k where it is not zero, else from the first row
    // below whose element in column k is not. The inverse, the determinant
    // and the rank do not depend on which row gives a pivot, so the exact
    // engine exchanges rows only where a pivot is zero rather than take the
    // float engine's largest element.
    inversion::pivoting pivoting = inversion::pivoting::none;
    // The exact pivot of every column wanted, not only the inverse and the
    // determinant: a matrix that is inverted then takes the fraction-free
    // elimination, which forms them, rather than the multi-modular one.
    bool every_pivot = false;
    double work_limit = EXACT_WORK_LIMIT;
    // Without exchanges: where a pivot is zero, its column is noted
    // (first_zero_column) and the elimination goes on with rows exchanged,
    // so that one elimination says both where the pivots in place fail and
    // whether the matrix has an inverse.
    bool go_on_after_zero = false;
};

// Inverts the n x n matrix a (row-major), 0 < n. It answers too_large where
// its work would pass the work limit in operations on machine words: at
// once where the matrix could never fit, else as soon as the work it has
// done passes the limit, or before its end where that would (the cost
// model, work_meter.hpp).
exact_inversion invert_exactly(int n, const std::vector<exact_rational>& a,
                               const exact_options& options = {});

// The exact values of the numbers as they were written, or none where one
// of them alone is longer than the limits allow.
std::optional<std::vector<exact_rational>> exact_values(int n, const std::vector<written_number>& a,
                                                        double work_limit = EXACT_WORK_LIMIT);

// invert_exactly for the numbers as they were written, too_large at once
// where one of them alone is longer than the limits allow.
exact_inversion invert_exactly(int n, const std::vector<written_number>& a,
                               const exact_options& options = {});

} // namespace inversion
