// The rows of A are scaled to integers by the least common multiple of
// their denominators, giving M = S A with S diagonal, A^-1 = M^-1 S and
// det A = det M / det S. M^-1 and det M come from the multi-modular
// computation (modular_inversion.cpp) wherever every pivot it meets modulo
// its primes is non-zero, which proves that no exact pivot is zero. Else,
// and where every pivot is wanted, fraction-free Gauss-Jordan elimination
// (Bareiss) decides: for each pivot column k and every other row i,
// m(i, j) := (m(k, k) m(i, j) - m(i, k) m(k, j)) / previous pivot, a
// division that is always exact. m(k, k) at step k is the leading principal
// minor of M of order k + 1, so the pivot of A there is
// m(k, k) / (previous pivot * s(k)). At the end the left block is diagonal
// with det M on it and the right block is det M times M^-1.
#include "inversion/exact_inversion.hpp"

#include "inversion/integer_matrix.hpp"
#include "inversion/inversion_count.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/metered_inversion.hpp"
#include "inversion/modular_inversion.hpp"
#include "inversion/work_meter.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace inversion {
namespace {

// The integer workspace [M | I], n rows of 2n.
class integer_workspace {
  public:
    explicit integer_workspace(int n) : n_(n), cells_(static_cast<std::size_t>(2 * n * n)) {}
    exact_integer& operator()(int r, int c)
    {
        return cells_[static_cast<std::size_t>(r * 2 * n_ + c)];
    }
    void exchange_rows(int k, int r)
    {
        for (int c = 0; c < 2 * n_; ++c)
            std::swap((*this)(k, c), (*this)(r, c));
    }

  private:
    int n_;
    std::vector<exact_integer> cells_;
};

// The fraction num / den in lowest terms; the rational type takes only a
// positive denominator.
exact_rational fraction(exact_integer num, exact_integer den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return exact_rational(num, den);
}

// Clears column k in every row but k, with the pivot p and the pivot before;
// answers the word operations that took, from the lengths of the numbers.
double eliminate_around(integer_workspace& m, int n, int k, const exact_integer& p,
                        const exact_integer& previous)
{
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

// [M | I], from M (n x n, row-major).
integer_workspace workspace_of(int n, const std::vector<exact_integer>& m)
{
    integer_workspace w(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            w(i, j) = m[static_cast<std::size_t>(i * n + j)];
        w(i, n + i) = 1;
    }
    return w;
}

// The rank of the n x n left block of m, by fraction-free elimination to
// echelon form: a column with no non-zero element from the current row down
// is passed over, and every quotient stays exact, each element being a
// minor of the block.
int rank_of(integer_workspace& m, int n)
{
    exact_integer previous = 1;
    int row = 0;
    for (int column = 0; column < n && row < n; ++column) {
        int r = row;
        while (r < n && m(r, column) == 0)
            ++r;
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

// The rows of A scaled to integers, M = S A, with the scale of each row.
struct scaled_matrix {
    std::vector<exact_integer> scale;
    std::vector<exact_integer> m; // n x n, row-major
};

// The matrix scaled, or none where a scale alone, or then Hadamard's bound
// on the numbers that the elimination forms, is beyond the work limit.
std::optional<scaled_matrix> scaled_within_limits(int n, const std::vector<exact_rational>& a,
                                                  double work_limit)
{
    const double budget = exact_limits_for(n, work_limit).row_bits;
    scaled_matrix scaled;
    scaled.scale.reserve(static_cast<std::size_t>(n));
    scaled.m.reserve(a.size());
    for (int i = 0; i < n; ++i) {
        std::optional<scaled_row> row = scale_row(
            std::span(a).subspan(static_cast<std::size_t>(i * n), static_cast<std::size_t>(n)),
            budget);
        if (!row)
            return std::nullopt;
        scaled.scale.push_back(std::move(row->scale));
        std::move(row->integers.begin(), row->integers.end(), std::back_inserter(scaled.m));
    }
    if (work_of(n, static_cast<double>(hadamard_bits(n, scaled.m))) > HOPELESS * work_limit)
        return std::nullopt;
    return scaled;
}

// The right block of the eliminated [M | I], det M times M^-1, row-major.
std::vector<exact_integer> rows_right_of(integer_workspace& m, int n)
{
    std::vector<exact_integer> right;
    right.reserve(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            right.push_back(std::move(m(i, n + j)));
    return right;
}

// The result from M^-1 = numerators / denominator and det M: A^-1 = M^-1 S
// and det A = det M / det S, the fractions reduced where the meter allows,
// added to what the elimination found on its way.
exact_inversion finished(exact_inversion result, int n, const std::vector<exact_integer>& scale,
                         const exact_integer& det_m, const exact_integer& denominator,
                         std::vector<exact_integer> numerators, work_meter& meter)
{
    exact_integer scale_product = 1;
    for (const exact_integer& s : scale)
        scale_product *= s;
    result.determinant = fraction(det_m, scale_product);
    result.inverse_denominator = denominator;
    for (std::size_t k = 0; k < numerators.size(); ++k)
        numerators[k] *= scale[k % static_cast<std::size_t>(n)];
    result.inverse_numerators = std::move(numerators);
    const bool within = meter.end_within(result.inverse_numerators, denominator);
    result.work = meter.done();
    if (!within)
        return {.outcome = exact_inversion::too_large, .work = meter.done()};
    result.inverse.reserve(result.inverse_numerators.size());
    for (const exact_integer& numerator : result.inverse_numerators)
        result.inverse.push_back(in_lowest_terms(numerator, denominator));
    return result;
}

} // namespace

exact_inversion invert_within(int n, const std::vector<exact_rational>& a,
                              const exact_options& options, work_meter& meter)
{
    const double work_limit = options.work_limit;
    const exact_pivoting pivots = options.pivoting;
    // Rows are exchanged where a pivot in place is zero: from the start, or
    // from the first such pivot on, once its column is noted.
    const bool exchanges = pivots == exact_pivoting::first_nonzero || options.go_on_after_zero;
    assert(n > 0 && a.size() == static_cast<std::size_t>(n * n));
    note_exact_inversion();
    exact_inversion result;
    std::optional<scaled_matrix> scaled_a = scaled_within_limits(n, a, work_limit);
    if (!scaled_a) {
        result.outcome = exact_inversion::too_large;
        return result;
    }
    const std::vector<exact_integer>& scale = scaled_a->scale;
    // The original row that stands in each row of m, and the sign that the
    // exchanges give det M.
    std::vector<int> origin(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        origin[static_cast<std::size_t>(i)] = i;
    int sign = 1;
    if (!options.every_pivot) {
        modular_inversion fast =
            invert_modulo_primes(n, scaled_a->m, pivots == exact_pivoting::first_nonzero, meter);
        if (fast.outcome == modular_inversion::too_large)
            return {.outcome = exact_inversion::too_large, .work = meter.done()};
        if (fast.outcome == modular_inversion::inverted)
            return finished({}, n, scale, fast.determinant, fast.inverse_denominator,
                            std::move(fast.inverse_numerators), meter);
        // A pivot vanished modulo a prime: the exact elimination decides,
        // the meter running on.
    }
    integer_workspace m = workspace_of(n, scaled_a->m);
    exact_integer previous = 1;
    for (int k = 0; k < n; ++k) {
        if (m(k, k) == 0 && result.first_zero_column < 0)
            result.first_zero_column = k;
        if (exchanges && m(k, k) == 0) {
            int r = k + 1;
            while (r < n && m(r, k) == 0)
                ++r;
            if (r == n) {
                // The columns up to k are dependent: the matrix is singular,
                // and its rank is taken afresh from the scaled matrix.
                result.outcome = exact_inversion::singular;
                result.zero_column = k;
                result.work = meter.done();
                integer_workspace fresh = workspace_of(n, scaled_a->m);
                result.rank = rank_of(fresh, n);
                return result;
            }
            m.exchange_rows(k, r);
            std::swap(origin[static_cast<std::size_t>(k)], origin[static_cast<std::size_t>(r)]);
            sign = -sign;
        }
        const exact_integer p = m(k, k);
        const exact_integer& s =
            scale[static_cast<std::size_t>(origin[static_cast<std::size_t>(k)])];
        result.pivots.push_back(fraction(p, previous * s));
        if (p == 0) {
            result.outcome = exact_inversion::zero_pivot;
            result.zero_column = k;
            result.work = meter.done();
            return result;
        }
        const double work = eliminate_around(m, n, k, p, previous);
        previous = p;
        if (!meter.step_done(work)) {
            result = {};
            result.outcome = exact_inversion::too_large;
            result.work = meter.done();
            return result;
        }
    }

    return finished(std::move(result), n, scale, sign * previous, previous, rows_right_of(m, n),
                    meter);
}

exact_inversion invert_exactly(int n, const std::vector<exact_rational>& a,
                               const exact_options& options)
{
    work_meter meter(options.work_limit);
    return invert_within(n, a, options, meter);
}

std::optional<std::vector<exact_rational>> exact_values(int n, const std::vector<written_number>& a,
                                                        double work_limit)
{
    const long most_digits = exact_limits_for(n, work_limit).number_digits;
    std::vector<exact_rational> values(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!exact_value(a[i], most_digits, values[i]))
            return std::nullopt;
    return values;
}

exact_inversion invert_exactly(int n, const std::vector<written_number>& a,
                               const exact_options& options)
{
    const std::optional<std::vector<exact_rational>> values =
        exact_values(n, a, options.work_limit);
    if (!values)
        return {.outcome = exact_inversion::too_large};
    return invert_exactly(n, *values, options);
}

} // namespace inversion
