// The exact view beside the float result: the same elimination in exact
// fractions (inversion/exact_inversion.hpp) on the numbers as the user wrote
// them, and what it says of the float one: a pivot that rounding made zero,
// a zero pivot that rounding hid, or the exact inverse and determinant with
// the relative error of the float inverse. What it says is first computed
// as a verdict, then written.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_inversion.hpp"
#include "inversion/invert_matrix.hpp"
#include "screen.hpp"

namespace console {

struct exact_verdict {
    enum outcome_kind {
        refused,    // the numbers are too long for the exact elimination
        zero_pivot, // it met an exact zero pivot in zero_column
        inverted,   // inverse and determinant hold the exact result
    } outcome = refused;
    int n = 0;
    // Where the float elimination stopped at a pivot whose exact value is
    // not zero: the column (0-based), the float pivot and the exact one.
    struct rounded_pivot {
        int column;
        float pivot;
        inversion::exact_rational exact;
    };
    std::optional<rounded_pivot> rounded;
    int zero_column = -1;
    // The float inverse was printed, although the exact elimination met a
    // zero pivot.
    bool inverse_from_rounding = false;
    std::vector<inversion::exact_rational> inverse; // n x n, row-major
    inversion::exact_rational determinant;
    // max |X - A^-1| / max |A^-1| of the float inverse X, where it was
    // printed: NaN where X holds a NaN, else infinity where it holds one.
    std::optional<double> relative_error;
};

// The verdict on the n x n matrix as written, 0 < n, after the float
// elimination that ended as result with workspace.
exact_verdict judge_exactly(int n, const std::vector<inversion::written_number>& written,
                            const inversion::augmented_matrix& workspace,
                            const inversion::elimination_result& result);

// Writes the verdict, each of its lines ended.
void write_exact_verdict(screen& out, const exact_verdict& verdict);

} // namespace console
