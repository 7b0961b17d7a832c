// The exact view beside the float result: what the run's exact account
// (inversion/exact_account.hpp) of the numbers as the user wrote them says
// of the float one: a pivot that rounding made zero, a zero pivot that
// rounding hid, whether the matrix is singular (with its rank and a vector
// x with A x = 0 that a student can multiply out) or invertible with rows
// exchanged, and the exact inverse over one denominator and the
// determinant, with the relative error of the float inverse and the
// condition number that explains it. What it says is first computed as a
// verdict, then written.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_account.hpp"
#include "inversion/invert_matrix.hpp"
#include "screen.hpp"

namespace console {

struct exact_verdict {
    enum outcome_kind {
        refused,  // a number too long to take, or the work too long to do
        inverted, // inverse and determinant hold the exact result
        singular, // the matrix is singular, of rank rank
    } outcome = refused;
    // Refused for a number as written that is itself too long, not for the
    // work.
    bool number_too_long = false;
    int n = 0;
    // Without row exchanges, where the float elimination stopped at a pivot
    // whose exact value is not zero: the column (0-based), the float pivot
    // and the exact one.
    struct rounded_pivot {
        int column;
        float pivot;
        inversion::exact_rational exact;
    };
    std::optional<rounded_pivot> rounded;
    // With row exchanges, where the float elimination stopped at a column
    // (0-based) on a pivot, although the matrix is invertible.
    struct float_stop {
        int column;
        float pivot;
    };
    std::optional<float_stop> stopped_although_invertible;
    // Without row exchanges, where the exact elimination met a zero pivot
    // (0-based), or -1; its inverse, where it has one, then takes them.
    int zero_column = -1;
    // The float inverse was printed, although the matrix is singular or its
    // exact elimination without exchanges met a zero pivot.
    bool inverse_from_rounding = false;
    int rank = -1; // of a singular matrix
    // Of a singular matrix: x with A x = 0, integers with no common factor.
    std::vector<inversion::exact_integer> null_vector;
    // The inverse over one denominator, A^-1 = scaled_inverse /
    // common_denominator, the least such, n x n row-major: an integer
    // matrix where common_denominator is 1.
    inversion::exact_integer common_denominator;
    std::vector<inversion::exact_integer> scaled_inverse;
    inversion::exact_rational determinant;
    // ||A|| ||A^-1|| in the norm of the rows' sums.
    std::optional<double> condition_number;
    // max |X - A^-1| / max |A^-1| of the float inverse X, where it was
    // printed: NaN where X holds a NaN, else infinity where it holds one.
    std::optional<double> relative_error;
};

// The verdict on the n x n matrix, 0 < n, from its exact account, after the
// float elimination that ended as result, with rows exchanged or not.
exact_verdict judge_exactly(int n, inversion::exact_account account,
                            const inversion::elimination_result& result, bool pivoting);

// Writes the verdict, each of its lines ended.
void write_exact_verdict(screen& out, const exact_verdict& verdict);

} // namespace console
