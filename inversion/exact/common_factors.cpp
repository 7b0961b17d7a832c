// The columns' and the rows' common factors taken out of the integer
// matrix. A denominator or a divisor of one word, as nearly all are, is
// taken with a remainder and a gcd of words, so that a matrix whose columns
// share nothing costs a pass over its denominators and a gcd or two of each
// column and row, which stops at the first 1.
#include "inversion/common_factors.hpp"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "inversion/boost_limbs.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"

namespace inversion {
namespace {

using boost::multiprecision::denominator;
using boost::multiprecision::numerator;

std::size_t at(int n, int i, int j)
{
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

// gcd(g, |x|) for g > 0.
exact_integer gcd_with(const exact_integer& g, const exact_integer& x)
{
    const std::span<const limb> digits = limbs_of(g);
    if (digits.size() == 1)
        return exact_integer(std::gcd(remainder_of(x, digits[0]), digits[0]));
    return greatest_common_divisor(g, x);
}

// The least common multiple of each column's denominators, or none as soon
// as their bits pass most_bits in all, each column to come counting the
// bits of its first denominator, which its scale has at least. The columns
// are taken in the order of their first denominators' lengths, and the
// columns to come are taken to be as long, on average, as those done: so a
// matrix whose columns' scales are all alike (random fractions) is given
// up after its first column.
std::optional<std::vector<exact_integer>> column_scales(int n, const std::vector<exact_rational>& a,
                                                        long most_bits)
{
    std::vector<exact_integer> scales;
    scales.reserve(static_cast<std::size_t>(n));
    long bits = 0, to_come = 0;
    for (int j = 0; j < n; ++j) {
        scales.push_back(denominator(a[at(n, 0, j)]));
        to_come += bit_length(scales.back());
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return bit_length(scales[static_cast<std::size_t>(x)]) <
               bit_length(scales[static_cast<std::size_t>(y)]);
    });
    for (int done = 0; done < n; ++done) {
        const int j = order[static_cast<std::size_t>(done)];
        exact_integer& scale = scales[static_cast<std::size_t>(j)];
        to_come -= bit_length(scale);
        for (int i = 1; i < n && bits + bit_length(scale) + to_come <= most_bits; ++i)
            take_denominator(scale, denominator(a[at(n, i, j)]));
        bits += bit_length(scale);
        const long left = n - 1 - done;
        if (bits + std::max(to_come, left * (bits / (done + 1))) > most_bits)
            return std::nullopt;
    }
    return scales;
}

// The greatest common divisor of the n numbers value(0), value(1), ...,
// 1 where they are all zero. It stops at 1.
template <class Value> exact_integer common_factor(int n, Value value)
{
    exact_integer g = 0;
    for (int l = 0; l < n && g != 1; ++l) {
        const exact_integer& x = value(l);
        if (x != 0)
            g = g == 0 ? exact_integer(abs(x)) : gcd_with(g, x);
    }
    return g == 0 ? exact_integer(1) : g;
}

// The common factor of each row (rows) or each column of b.
std::vector<exact_integer> common_factors(int n, const std::vector<exact_integer>& b, bool rows)
{
    std::vector<exact_integer> factors;
    factors.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        factors.push_back(common_factor(
            n, [&](int l) -> const exact_integer& { return b[rows ? at(n, k, l) : at(n, l, k)]; }));
    return factors;
}

// The common factor of each column of A's numerators, and then of each row
// of them, each numerator over its column's factor.
std::pair<std::vector<exact_integer>, std::vector<exact_integer>>
numerators_factors(int n, const std::vector<exact_rational>& a)
{
    std::vector<exact_integer> columns, rows;
    columns.reserve(static_cast<std::size_t>(n));
    rows.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        columns.push_back(common_factor(n, [&](int i) { return numerator(a[at(n, i, j)]); }));
    for (int i = 0; i < n; ++i)
        rows.push_back(common_factor(n, [&](int j) {
            const exact_integer& g = columns[static_cast<std::size_t>(j)];
            exact_integer x = numerator(a[at(n, i, j)]);
            if (g != 1)
                x /= g;
            return x;
        }));
    return {std::move(columns), std::move(rows)};
}

long bits_of_all(const std::vector<exact_integer>& xs)
{
    long bits = 0;
    for (const exact_integer& x : xs)
        bits += bit_length(x);
    return bits;
}

// Each row (rows) or each column of s.m divided by its factor, and the
// factor put into R or K.
void divide_lines(int n, two_sided_scaling& s, const std::vector<exact_integer>& factors, bool rows)
{
    for (int k = 0; k < n; ++k) {
        const exact_integer& g = factors[static_cast<std::size_t>(k)];
        if (g == 1)
            continue;
        const exact_divisor divisor(g);
        for (int l = 0; l < n; ++l)
            divisor.divide(s.m[rows ? at(n, k, l) : at(n, l, k)]);
        (rows ? s.row_factor : s.column_factor)[static_cast<std::size_t>(k)] /= g;
    }
}

// B = A C, C = diag(scales), then the rows' common factors taken out, then
// the columns'.
two_sided_scaling by_columns(int n, const std::vector<exact_rational>& a,
                             const std::vector<exact_integer>& scales)
{
    two_sided_scaling s;
    s.m.reserve(a.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const exact_rational& x = a[at(n, i, j)];
            s.m.push_back(numerator(x) * (scales[static_cast<std::size_t>(j)] / denominator(x)));
        }
    s.row_factor.assign(static_cast<std::size_t>(n), 1);
    s.column_factor.assign(scales.begin(), scales.end());
    divide_lines(n, s, common_factors(n, s.m, true), true);
    divide_lines(n, s, common_factors(n, s.m, false), false);
    return s;
}

// B = M with each column's common factor taken out, then each row's.
two_sided_scaling by_rows(int n, const std::vector<exact_integer>& row_scale,
                          const std::vector<exact_integer>& m)
{
    two_sided_scaling s{m,
                        {row_scale.begin(), row_scale.end()},
                        std::vector<exact_rational>(static_cast<std::size_t>(n), 1)};
    divide_lines(n, s, common_factors(n, s.m, false), false);
    divide_lines(n, s, common_factors(n, s.m, true), true);
    return s;
}

// The product of the numerators (or of the denominators) of factors.
exact_integer product_of(const std::vector<exact_rational>& factors, bool numerators)
{
    exact_integer product = 1;
    for (const exact_rational& f : factors)
        product *= numerators ? numerator(f) : denominator(f);
    return product;
}

// The least common multiple of the denominators of factors.
exact_integer common_denominator(const std::vector<exact_rational>& factors)
{
    exact_integer l = 1;
    for (const exact_rational& f : factors)
        take_denominator(l, denominator(f));
    return l;
}

// Each factor times the common denominator l of them all.
std::vector<exact_integer> over(const std::vector<exact_rational>& factors, const exact_integer& l)
{
    std::vector<exact_integer> integers;
    integers.reserve(factors.size());
    for (const exact_rational& f : factors)
        integers.push_back(numerator(f) * (l / denominator(f)));
    return integers;
}

} // namespace

std::optional<two_sided_scaling>
with_common_factors_out(int n, const std::vector<exact_rational>& a,
                        const std::vector<exact_integer>& row_scale,
                        const std::vector<exact_integer>& m)
{
    // The common factors of M's columns and then of its rows that the
    // numerators of A hold: M's rows have no other, since in each row a
    // prime of a denominator divides the scale no more often than that
    // denominator. (Its columns may have more, which B takes out too.) A
    // scale or a factor of 1 counts one bit, so that the columns' scales
    // have n bits at least.
    const auto [column_factors, row_factors] = numerators_factors(n, a);
    const long taken_out = bits_of_all(column_factors) + bits_of_all(row_factors) - 2 * n;
    const long rows = bits_of_all(row_scale);
    // A change of B pays only where it takes out enough for some primes
    // fewer: where B's determinant is shorter by an eighth of Hadamard's
    // bound on M's, and by 64 bits at least. The primes must then reach a
    // longer inverse, which a few bits taken out do not make up for.
    constexpr long least = 64;
    if (taken_out < least && rows - least < n)
        return std::nullopt; // as for every integer matrix with no common factors
    const long worth = std::max(hadamard_bits(n, m) / 8, least);
    // The columns scaled where that takes out as much, about, as the common
    // factors of M's lines: the columns' scales are the cheaper to make.
    if (std::optional<std::vector<exact_integer>> scales =
            column_scales(n, a, rows - std::max(worth, taken_out - taken_out / 8)))
        return by_columns(n, a, *scales);
    if (taken_out < worth)
        return std::nullopt;
    return by_rows(n, row_scale, m);
}

factors_put_back with_factors_back(int n, const two_sided_scaling& b,
                                   std::vector<exact_integer> numerators,
                                   const exact_integer& denominator, const exact_integer& det_b)
{
    // (A^-1)_ij = k_i (B^-1)_ij r_j: over the common denominators L of K
    // and L' of R, left_i = k_i L and right_j = r_j L' are integers.
    const exact_integer column_l = common_denominator(b.column_factor),
                        row_l = common_denominator(b.row_factor);
    const std::vector<exact_integer> left = over(b.column_factor, column_l),
                                     right = over(b.row_factor, row_l);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            exact_integer& x = numerators[at(n, i, j)];
            if (left[static_cast<std::size_t>(i)] != 1)
                x *= left[static_cast<std::size_t>(i)];
            if (right[static_cast<std::size_t>(j)] != 1)
                x *= right[static_cast<std::size_t>(j)];
        }
    factors_put_back result;
    result.numerators = std::move(numerators);
    result.denominator = denominator * column_l * row_l;
    result.determinant = in_lowest_terms(
        det_b * product_of(b.row_factor, false) * product_of(b.column_factor, false),
        product_of(b.row_factor, true) * product_of(b.column_factor, true));
    return result;
}

} // namespace inversion
