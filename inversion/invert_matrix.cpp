// Gauss-Jordan elimination without row exchanges, in the textbook order:
// write the identity block, eliminate below each pivot while normalising the
// pivot rows (forward pass), then eliminate above each pivot from the last to
// the first (backward pass). Each row update runs over all 2n columns, the
// columns already cleared included, so every element gets the same sequence
// of roundings (and the same signs of zero) whatever the matrix holds.
//
// Speed without changing a bit: the passes run on a copy of the workspace in
// double whose every element holds a float value, since each result is
// rounded to float as it is stored (stored()). A row update is then a plain
// loop over doubles that the compiler vectorises with no conversion but the
// rounding itself. The product of two floats is exact in double, so a fused
// multiply-add rounds as the product and the difference one after the other.
// On x86-64 with GCC the passes are compiled for AVX-512, AVX2 and the
// baseline, and the processor's best is chosen when the program loads.
#include "inversion/invert_matrix.hpp"

#include <cassert>
#include <cmath>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define INVERSION_VECTOR_CLONES                                                                    \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define INVERSION_VECTOR_CLONES
#endif

namespace inversion {
namespace {

constexpr int ROW_LENGTH = 2 * MAX_ORDER;

// The workspace during the passes: the same elements, held in double.
using wide_matrix = double[MAX_ORDER][ROW_LENGTH];

// Rounds a result formed in double to the float it is stored as.
inline double stored(double value) { return static_cast<float>(value); }

void write_identity_block(int n, augmented_matrix& a)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][n + j] = i == j ? 1.0f : 0.0f;
}

void widen(int n, const augmented_matrix& a, wide_matrix& w)
{
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 2 * n; ++c)
            w[r][c] = a[r][c];
}

// Exact: every element of w holds a float value.
void narrow(int n, const wide_matrix& w, augmented_matrix& a)
{
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 2 * n; ++c)
            a[r][c] = static_cast<float>(w[r][c]);
}

// A zero of either sign or a NaN cannot be divided by; a tiny pivot can.
bool unusable_pivot(double p) { return p == 0.0 || std::isnan(p); }

// row[c] := row[c] / p for c = first .. width-1.
inline void divide_row(double* __restrict row, int first, int width, double p)
{
    for (int c = first; c < width; ++c)
        row[c] = stored(row[c] / p);
}

// row := row - f * pivot_row over the whole width.
inline void subtract_multiple(double* __restrict row, double f, const double* __restrict pivot_row,
                              int width)
{
    for (int c = 0; c < width; ++c)
        row[c] = stored(row[c] - f * pivot_row[c]);
}

// The same for two rows at once, which share each load of the pivot row.
inline void subtract_multiples(double* __restrict row, double f, double* __restrict other_row,
                               double other_f, const double* __restrict pivot_row, int width)
{
    for (int c = 0; c < width; ++c) {
        const double p = pivot_row[c];
        row[c] = stored(row[c] - f * p);
        other_row[c] = stored(other_row[c] - other_f * p);
    }
}

// Clears `column` in `count` rows with the pivot row, from row `first` on in
// the direction `step` (+1 downwards, -1 upwards). Each factor is read before
// its row changes; the rows do not depend on each other.
inline void eliminate_rows(wide_matrix& a, int first, int count, int step, int column,
                           const double* __restrict pivot_row, int width)
{
    int r = first;
    for (; count >= 2; count -= 2, r += 2 * step)
        subtract_multiples(a[r], a[r][column], a[r + step], a[r + step][column], pivot_row, width);
    if (count == 1)
        subtract_multiple(a[r], a[r][column], pivot_row, width);
}

// Normalises each pivot row and clears the column below its pivot, taking
// every pivot into the determinant before its row is divided.
INVERSION_VECTOR_CLONES
bool forward_pass(int n, wide_matrix& a, float& determinant)
{
    const int width = 2 * n;
    for (int i = 0; i < n; ++i) {
        const double p = a[i][i];
        if (unusable_pivot(p))
            return false;
        determinant = static_cast<float>(determinant * p);
        divide_row(a[i], i, width, p);
        eliminate_rows(a, i + 1, n - 1 - i, +1, i, a[i], width);
    }
    return true;
}

// Clears the column above each pivot, from the last pivot up to the second.
INVERSION_VECTOR_CLONES
void backward_pass(int n, wide_matrix& a)
{
    const int width = 2 * n;
    for (int k = n - 1; k > 0; --k)
        eliminate_rows(a, k - 1, k, -1, k, a[k], width);
}

} // namespace

int invert_matrix(int n, augmented_matrix& matrix, float& determinant)
{
    assert(n <= MAX_ORDER);
    determinant = 1.0f;
    // An order of 0 or less has nothing to eliminate (and 2n could overflow).
    if (n <= 0)
        return 1;
    write_identity_block(n, matrix);
    alignas(64) wide_matrix wide;
    widen(n, matrix, wide);
    const bool inverted = forward_pass(n, wide, determinant);
    if (inverted)
        backward_pass(n, wide);
    // Also a stopped elimination leaves its partial state in the workspace.
    narrow(n, wide, matrix);
    return inverted ? 1 : 0;
}

} // namespace inversion
