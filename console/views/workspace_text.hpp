// The workspace and its numbers as the dialogue writes them: every element
// right-aligned in a field of 7 with 4 significant digits and followed by
// one space, a row to a line, so that the result and every step of the
// elimination line up alike.
#pragma once

#include "inversion/invert_matrix.hpp"
#include "screen.hpp"

namespace console {

// The significant digits of every number of the result and the steps.
inline constexpr int ELEMENT_PRECISION = 4;

// Rows 0 .. n-1 and columns 0 .. 2n-1 of the workspace, each row ended.
void write_workspace(screen& out, int n, const inversion::augmented_matrix& a);

// One number in general notation with the given significant digits, with no
// padding.
void write_number(screen& out, float x, int precision = ELEMENT_PRECISION);

} // namespace console
