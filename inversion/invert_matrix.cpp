// Gauss-Jordan elimination without row exchanges, in the textbook order:
// write the identity block, eliminate below each pivot while normalising the
// pivot rows (forward pass), then eliminate above each pivot from the last to
// the first (backward pass). Each row update runs over all 2n columns, the
// columns already cleared included, so every element gets the same sequence
// of roundings (and the same signs of zero) whatever the matrix holds.
#include "inversion/invert_matrix.hpp"

#include <cassert>
#include <cmath>

namespace inversion {
namespace {

// Rounds a result formed in double to the float it is stored as.
float stored(double value) { return static_cast<float>(value); }

void write_identity_block(int n, augmented_matrix& a)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][n + j] = i == j ? 1.0f : 0.0f;
}

// A zero of either sign or a NaN cannot be divided by; a tiny pivot can.
bool unusable_pivot(float p) { return p == 0.0f || std::isnan(p); }

void divide_row(float* row, int first, int width, float p)
{
    for (int c = first; c < width; ++c)
        row[c] = stored(double{row[c]} / double{p});
}

// row := row - f * pivot_row over the whole width.
void subtract_multiple(float* row, float f, const float* pivot_row, int width)
{
    for (int c = 0; c < width; ++c)
        row[c] = stored(double{row[c]} - double{f} * double{pivot_row[c]});
}

// Normalises each pivot row and clears the column below its pivot, taking
// every pivot into the determinant before its row is divided.
bool forward_pass(int n, augmented_matrix& a, float& determinant)
{
    const int width = 2 * n;
    for (int i = 0; i < n; ++i) {
        const float p = a[i][i];
        if (unusable_pivot(p))
            return false;
        determinant = stored(double{determinant} * double{p});
        divide_row(a[i], i, width, p);
        for (int r = i + 1; r < n; ++r)
            subtract_multiple(a[r], a[r][i], a[i], width);
    }
    return true;
}

// Clears the column above each pivot, from the last pivot up to the second.
void backward_pass(int n, augmented_matrix& a)
{
    const int width = 2 * n;
    for (int k = n - 1; k > 0; --k)
        for (int r = k - 1; r >= 0; --r)
            subtract_multiple(a[r], a[r][k], a[k], width);
}

} // namespace

int invert_matrix(int n, augmented_matrix& matrix, float& determinant)
{
    assert(n <= MAX_ORDER);
    write_identity_block(n, matrix);
    determinant = 1.0f;
    if (!forward_pass(n, matrix, determinant))
        return 0;
    backward_pass(n, matrix);
    return 1;
}

} // namespace inversion
