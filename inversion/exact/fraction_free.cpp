// The pivot loop takes each column's pivot in place, or, with exchanges
// and a zero there, from the first row below that has one; then
// eliminate_around clears the column above and below it. Every step's work
// goes to the meter, which ends the elimination once the limit is passed.
#include "inversion/fraction_free.hpp"

#include <utility>

#include "inversion/limb_arithmetic.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {
namespace {

// Clears column k in every row but k, with the pivot p and the pivot before;
// answers the word operations that took, from the lengths of the numbers.
double eliminate_around(integer_workspace& m, int k, const exact_integer& p,
                        const exact_integer& previous)
{
    const int n = m.order();
    const double p_words = words_of(p), previous_words = words_of(previous);
    const exact_divisor divisor(previous);
    double work = 0;
    exact_integer product;
    for (int i = 0; i < n; ++i) {
        if (i == k)
            continue;
        const exact_integer f = m(i, k);
        for (int j = 0; j < 2 * n; ++j) {
            if (j == k)
                continue;
            exact_integer& x = m(i, j);
            const exact_integer& y = m(k, j);
            if (y == 0 || f == 0) {
                if (x != 0) {
                    const double x_words = words_of(x);
                    work += x_words * p_words + (x_words + p_words) * previous_words;
                    x *= p;
                    divisor.divide(x);
                }
                continue;
            }
            const double x_words = words_of(x);
            work += x_words * p_words + words_of(f) * words_of(y) +
                    (x_words + p_words) * previous_words;
            product = f * y;
            x *= p;
            x -= product;
            divisor.divide(x);
        }
        m(i, k) = 0;
    }
    return work;
}

// The first row from `from` on whose element in column k is not zero, or n.
int first_nonzero_row(integer_workspace& m, int k, int from)
{
    int r = from;
    while (r < m.order() && m(r, k) == 0)
        ++r;
    return r;
}

} // namespace

integer_workspace::integer_workspace(int n, const std::vector<exact_integer>& m)
    : n_(n), cells_(static_cast<std::size_t>(2 * n * n))
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            (*this)(i, j) = m[static_cast<std::size_t>(i * n + j)];
        (*this)(i, n + i) = 1;
    }
}

void integer_workspace::exchange_rows(int k, int r)
{
    for (int c = 0; c < 2 * n_; ++c)
        std::swap((*this)(k, c), (*this)(r, c));
}

std::vector<exact_integer> integer_workspace::take_right_block()
{
    std::vector<exact_integer> right;
    right.reserve(static_cast<std::size_t>(n_ * n_));
    for (int i = 0; i < n_; ++i)
        for (int j = 0; j < n_; ++j)
            right.push_back(std::move((*this)(i, n_ + j)));
    return right;
}

fraction_free_elimination eliminate_fraction_free(integer_workspace& m, pivoting pivots,
                                                  work_meter& meter)
{
    const bool exchanges = pivots == pivoting::partial;
    const int n = m.order();
    fraction_free_elimination result;
    // The row of M that stands in each row of m.
    std::vector<int> origin(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        origin[static_cast<std::size_t>(i)] = i;
    exact_integer previous = 1;
    for (int k = 0; k < n; ++k) {
        if (m(k, k) == 0 && result.first_zero_column < 0)
            result.first_zero_column = k;
        if (exchanges && m(k, k) == 0) {
            const int r = first_nonzero_row(m, k, k + 1);
            if (r == n) {
                // The columns up to k are dependent: the matrix is singular.
                result.outcome = fraction_free_elimination::singular;
                result.zero_column = k;
                return result;
            }
            m.exchange_rows(k, r);
            std::swap(origin[static_cast<std::size_t>(k)], origin[static_cast<std::size_t>(r)]);
            result.sign = -result.sign;
        }
        const exact_integer p = m(k, k);
        result.minors.push_back(p);
        result.rows.push_back(origin[static_cast<std::size_t>(k)]);
        if (p == 0) {
            result.outcome = fraction_free_elimination::zero_pivot;
            result.zero_column = k;
            return result;
        }
        const double work = eliminate_around(m, k, p, previous);
        previous = p;
        if (!meter.step_done(work)) {
            result.outcome = fraction_free_elimination::too_large;
            return result;
        }
    }
    return result;
}

int rank_of(integer_workspace& m)
{
    // To echelon form: a column with no non-zero element from the current
    // row down is passed over, and every quotient stays exact, each element
    // being a minor of the block.
    const int n = m.order();
    exact_integer previous = 1;
    int row = 0;
    for (int column = 0; column < n && row < n; ++column) {
        const int r = first_nonzero_row(m, column, row);
        if (r == n)
            continue;
        m.exchange_rows(row, r);
        const exact_integer p = m(row, column);
        const exact_divisor divisor(previous);
        for (int i = row + 1; i < n; ++i) {
            const exact_integer f = m(i, column);
            for (int j = column + 1; j < n; ++j) {
                exact_integer& x = m(i, j);
                x *= p;
                x -= f * m(row, j);
                divisor.divide(x);
            }
            m(i, column) = 0;
        }
        previous = p;
        ++row;
    }
    return row;
}

} // namespace inversion
