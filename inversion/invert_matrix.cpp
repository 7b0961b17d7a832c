// Gauss-Jordan elimination without row exchanges, in the textbook order:
// write the identity block, eliminate below each pivot while normalising the
// pivot rows (forward pass), then eliminate above each pivot from the last to
// the first (backward pass). In the full passes each row update runs over
// all 2n columns, the columns already cleared included, so every element
// gets the same sequence of roundings (and the same signs of zero) whatever
// the matrix holds; the fast passes below give the same bits with half the
// work where the matrix allows it.
//
// Speed without changing a bit: the passes run on a copy of the workspace in
// double whose every element holds a float value, since each result is
// rounded to float as it is stored (stored()). A row update is then a plain
// loop over doubles that the compiler vectorises with no conversion but the
// rounding itself. The product of two floats is exact in double, so a fused
// multiply-add rounds as the product and the difference one after the other.
// On x86-64 with GCC the passes are compiled for AVX-512, AVX2 and the
// baseline, and the processor's best is chosen when the program loads.
//
// Half the arithmetic, the same bits: as long as every multiplier, every
// pivot and every element right of a pivot in the normalised rows is finite
// and non-zero, much of each row update has a known result. Below the
// diagonal a cleared column holds +0 (x - x*1) and stays +0 (+0 - f*(+-0));
// right of a pivot's own column the pivot row's right block holds zeros (the
// +0 of the identity divided by the pivot), so a row below it keeps its +0
// and its own 1 there; and once the forward pass is done each pivot row's
// left block is exactly a unit row. The fast passes therefore update only
// the n columns whose values can change and write the known ones. Zeros,
// infinities and NaNs make the signs of zeros depend on the data (-0 - -0 is
// +0), so the fast forward pass checks those values, O(n^2) of them, before
// it uses them; where one fails, the full passes run from the input again.
#include "inversion/invert_matrix.hpp"

#include <cassert>
#include <cmath>

#include "kernel_paths.hpp"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define INVERSION_VECTOR_CLONES                                                                    \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define INVERSION_VECTOR_CLONES
#endif

namespace inversion {
namespace {

// The passes work on whole chunks of eight columns, which the compiler turns
// into vector operations with no scalar remainder; a row of the workspace
// in double is 2 * MAX_ORDER columns rounded up to whole chunks, so that
// every row starts on a 64-byte boundary. The columns past 2n are zeros
// that nothing reads.
constexpr int CHUNK = 8;
constexpr int ROW_LENGTH = (2 * MAX_ORDER + CHUNK - 1) / CHUNK * CHUNK;

inline int chunk_floor(int column) { return column / CHUNK * CHUNK; }
inline int chunk_ceil(int column) { return (column + CHUNK - 1) / CHUNK * CHUNK; }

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
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 2 * n; ++c)
            w[r][c] = a[r][c];
        for (int c = 2 * n; c < chunk_ceil(2 * n); ++c)
            w[r][c] = 0.0;
    }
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

// Finite and non-zero: a value the fast passes' reasoning holds for.
inline bool ordinary(double x) { return x != 0.0 && std::fabs(x) < HUGE_VAL; }

inline bool all_ordinary(const double* x, int count)
{
    bool ordinary_so_far = true;
    for (int c = 0; c < count; ++c)
        ordinary_so_far &= ordinary(x[c]);
    return ordinary_so_far;
}

// row[c] := row[c] / p for c = first .. width-1.
inline void divide_row(double* __restrict row, int first, int width, double p)
{
    for (int c = first; c < width; ++c)
        row[c] = stored(row[c] / p);
}

// row := row - f * pivot_row over the chunks of columns [from, to).
inline void subtract_multiple(double* __restrict row, double f, const double* __restrict pivot_row,
                              int from, int to)
{
    for (int c = from; c < to; c += CHUNK)
        for (int k = c; k < c + CHUNK; ++k)
            row[k] = stored(row[k] - f * pivot_row[k]);
}

// The same for four rows at once, which share each load of the pivot row.
inline void subtract_multiples(double* __restrict r0, double f0, double* __restrict r1, double f1,
                               double* __restrict r2, double f2, double* __restrict r3, double f3,
                               const double* __restrict pivot_row, int from, int to)
{
    for (int c = from; c < to; c += CHUNK) {
        for (int k = c; k < c + CHUNK; ++k) {
            const double p = pivot_row[k];
            r0[k] = stored(r0[k] - f0 * p);
            r1[k] = stored(r1[k] - f1 * p);
            r2[k] = stored(r2[k] - f2 * p);
            r3[k] = stored(r3[k] - f3 * p);
        }
    }
}

// Clears `column` in `count` rows with the pivot row, from row `first` on in
// the direction `step` (+1 downwards, -1 upwards), updating the chunks of
// columns [from, to) of each row. Each factor is read before its row
// changes; the rows do not depend on each other.
inline void eliminate_rows(wide_matrix& a, int first, int count, int step, int column,
                           const double* __restrict pivot_row, int from, int to)
{
    int r = first;
    for (; count >= 4; count -= 4, r += 4 * step) {
        double* r0 = a[r];
        double* r1 = a[r + step];
        double* r2 = a[r + 2 * step];
        double* r3 = a[r + 3 * step];
        subtract_multiples(r0, r0[column], r1, r1[column], r2, r2[column], r3, r3[column],
                           pivot_row, from, to);
    }
    for (; count > 0; --count, r += step)
        subtract_multiple(a[r], a[r][column], pivot_row, from, to);
}

// The fast forward pass: false, with the workspace part done, as soon as a
// pivot, a multiplier or an element of a normalised row is not ordinary.
INVERSION_VECTOR_CLONES
bool fast_forward_pass(int n, wide_matrix& a, float& determinant)
{
    for (int i = 0; i < n; ++i) {
        double* pivot_row = a[i];
        const double p = pivot_row[i];
        if (!ordinary(p))
            return false;
        determinant = static_cast<float>(determinant * p);
        // The pivot becomes 1 and the zeros right of its own column in the
        // right block take the pivot's sign, as in the full pass.
        divide_row(pivot_row, i, 2 * n, p);
        bool usable = all_ordinary(pivot_row + i + 1, n - 1 - i);
        for (int r = i + 1; r < n; ++r)
            usable &= ordinary(a[r][i]);
        if (!usable)
            return false;
        // The rows below change in the left columns after the pivot and the
        // right columns up to the pivot's own; the pivot column becomes +0.
        // The whole chunks around them hold values the update keeps.
        eliminate_rows(a, i + 1, n - 1 - i, +1, i, pivot_row, chunk_floor(i + 1),
                       chunk_ceil(n + i + 1));
        for (int r = i + 1; r < n; ++r)
            a[r][i] = 0.0;
    }
    return true;
}

// The fast backward pass: each pivot row's left block is a unit row, so a
// row above changes in its right block only, and in the pivot column, which
// becomes +0.
INVERSION_VECTOR_CLONES
void fast_backward_pass(int n, wide_matrix& a)
{
    for (int k = n - 1; k > 0; --k) {
        eliminate_rows(a, k - 1, k, -1, k, a[k], chunk_floor(n), chunk_ceil(2 * n));
        for (int r = 0; r < k; ++r)
            a[r][k] = 0.0;
    }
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
        eliminate_rows(a, i + 1, n - 1 - i, +1, i, a[i], 0, chunk_ceil(width));
    }
    return true;
}

// Clears the column above each pivot, from the last pivot up to the second.
INVERSION_VECTOR_CLONES
void backward_pass(int n, wide_matrix& a)
{
    const int width = 2 * n;
    for (int k = n - 1; k > 0; --k)
        eliminate_rows(a, k - 1, k, -1, k, a[k], 0, chunk_ceil(width));
}

} // namespace

kernel_path_counts path_counts;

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
    if (fast_forward_pass(n, wide, determinant)) {
        fast_backward_pass(n, wide);
        narrow(n, wide, matrix);
        ++path_counts.fast;
        return 1;
    }
    // The input still stands in the float workspace: start again from it.
    ++path_counts.full;
    determinant = 1.0f;
    widen(n, matrix, wide);
    const bool inverted = forward_pass(n, wide, determinant);
    if (inverted)
        backward_pass(n, wide);
    // Also a stopped elimination leaves its partial state in the workspace.
    narrow(n, wide, matrix);
    return inverted ? 1 : 0;
}

} // namespace inversion
