// The inversion engine: Gauss-Jordan elimination on an n x 2n augmented
// matrix [A | I] held in a fixed workspace, with the determinant taken as the
// product of the pivots. invert_matrix never exchanges rows, so a zero pivot
// ends the elimination even for some invertible matrices; eliminate may
// choose each pivot in its column instead.
//
// Every element is stored as a 32-bit float; each quotient, product and
// difference is formed in double from the stored floats and rounded to float
// once, when it is stored. The results are therefore the same bits on every
// build and every platform that computes in IEEE double.
#pragma once

#include "inversion/pivoting.hpp"

namespace inversion {

// The largest order the workspace holds.
inline constexpr int MAX_ORDER = 50;

// Row r, column c of the workspace is element [r][c]; whatever the order,
// a row is 2 * MAX_ORDER floats long. Only rows 0 .. n-1 and columns
// 0 .. 2n-1 are used.
using augmented_matrix = float[MAX_ORDER][2 * MAX_ORDER];

// How an elimination ended, as LAPACK's INFO tells it: inverted, or stopped
// at the pivot stop_pivot (a zero of either sign or not a number) of column
// stop_column, 0-based.
struct elimination_result {
    bool inverted = true;
    int stop_column = -1;
    float stop_pivot = 0.0f;
};

// Inverts the n x n matrix in columns 0 .. n-1 of rows 0 .. n-1 in place.
// On return with 1 those columns hold the identity and columns n .. 2n-1 hold
// the inverse; determinant holds det A. On return with 0 a pivot was zero
// (of either sign) or not a number, and the workspace is partly eliminated.
// The determinant is always written: 1 before the first pivot, then the
// running product. n must not exceed MAX_ORDER; an order of 0 or less
// touches no element and answers 1 with a determinant of 1.
int invert_matrix(int n, augmented_matrix& matrix, float& determinant);

// How the forward pass takes the pivot of column k (pivoting.hpp): from row
// k as it stands (none), or (partial) from the first row r >= k whose
// element in column k is the largest in absolute value, compared as IEEE
// floats compare (a tie keeps the upper row, a NaN is never larger, and a
// NaN in row k itself stays the pivot); rows k and r of the whole workspace
// are exchanged first, and the running determinant changes sign.

// invert_matrix, with the pivots taken as asked, answering where the
// elimination stopped.
elimination_result eliminate(int n, augmented_matrix& matrix, float& determinant,
                             pivoting pivots = pivoting::none);

} // namespace inversion
