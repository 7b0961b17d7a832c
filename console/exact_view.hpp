// The exact view beside the float result: the same elimination in exact
// fractions (inversion/exact_inversion.hpp) on the numbers as the user wrote
// them, and what it says of the float one: a pivot that rounding made zero,
// a zero pivot that rounding hid, or the exact inverse and determinant with
// the relative error of the float inverse.
#pragma once

#include <string_view>

#include "inversion/invert_matrix.hpp"
#include "screen.hpp"

namespace console {

// How the float elimination ended: with the inverse in the workspace, or at
// the pivot p of column stop_column (0-based).
struct float_outcome {
    bool inverted;
    int stop_column;
    float stop_pivot;
};

// Writes the exact view for the n x n matrix whose order and rows, as the
// dialogue took them, are taken (a line each), after the float result held
// in workspace; each of its lines is ended. Nothing for n <= 0.
void write_exact_view(screen& out, int n, std::string_view taken,
                      const inversion::augmented_matrix& workspace, const float_outcome& result);

} // namespace console
