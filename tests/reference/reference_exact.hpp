// Exact references, written as plainly as their definitions: Gauss-Jordan
// on [A | I] without row exchanges in rational arithmetic, step for step,
// the rank by row reduction, and the float nearest to a rational found by
// bisection over the floats.
// The exact engine (fraction-free elimination, rounding by division) is held
// to them.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace testing_support {

using rational = boost::multiprecision::cpp_rational;

struct rational_elimination {
    int zero_column = -1; // where a pivot was zero, or -1
    std::vector<rational> pivots, inverse;
    rational determinant = 1;
};

inline rational_elimination rational_gauss_jordan(int n, const std::vector<rational>& a)
{
    std::vector<std::vector<rational>> w(n, std::vector<rational>(2 * n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            w[i][j] = a[i * n + j];
        w[i][n + i] = 1;
    }
    rational_elimination r;
    for (int k = 0; k < n; ++k) {
        const rational p = w[k][k];
        r.pivots.push_back(p);
        if (p == 0) {
            r.zero_column = k;
            return r;
        }
        r.determinant *= p;
        for (int c = 0; c < 2 * n; ++c)
            w[k][c] /= p;
        for (int i = 0; i < n; ++i) {
            if (i == k)
                continue;
            const rational f = w[i][k];
            for (int c = 0; c < 2 * n; ++c)
                w[i][c] -= f * w[k][c];
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            r.inverse.push_back(w[i][n + j]);
    return r;
}

// Gauss-Jordan on [A | I] in rational arithmetic in the float engine's own
// order: for each column, the exchange the float elimination made (from
// exchanges, (k, r) pairs in order), the division of the pivot row, the
// updates of the rows below; then each column from the last up, the rows
// above. The workspace (n rows of 2n) is kept after the identity block is
// written and after each column, as the steps show it, until a pivot is
// zero.
inline std::vector<std::vector<rational>>
rational_steps(int n, const std::vector<rational>& a,
               const std::vector<std::pair<int, int>>& exchanges = {})
{
    std::vector<rational> w(static_cast<std::size_t>(2 * n * n));
    const auto at = [&](int r, int c) -> rational& {
        return w[static_cast<std::size_t>(r * 2 * n + c)];
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            at(i, j) = a[i * n + j];
        at(i, n + i) = 1;
    }
    std::vector<std::vector<rational>> states{w};
    std::size_t next_exchange = 0;
    for (int k = 0; k < n; ++k) {
        if (next_exchange < exchanges.size() && exchanges[next_exchange].first == k) {
            const int r = exchanges[next_exchange++].second;
            for (int c = 0; c < 2 * n; ++c)
                std::swap(at(k, c), at(r, c));
        }
        const rational p = at(k, k);
        if (p == 0)
            return states;
        for (int c = 0; c < 2 * n; ++c)
            at(k, c) /= p;
        for (int r = k + 1; r < n; ++r) {
            const rational f = at(r, k);
            for (int c = 0; c < 2 * n; ++c)
                at(r, c) -= f * at(k, c);
        }
        states.push_back(w);
    }
    for (int k = n - 1; k > 0; --k) {
        for (int r = k - 1; r >= 0; --r) {
            const rational f = at(r, k);
            for (int c = 0; c < 2 * n; ++c)
                at(r, c) -= f * at(k, c);
        }
        states.push_back(w);
    }
    return states;
}

// The rank of the n x n matrix a: the number of non-zero rows that row
// reduction leaves, in rational arithmetic.
inline int rational_rank(int n, std::vector<rational> a)
{
    int rank = 0;
    for (int c = 0; c < n && rank < n; ++c) {
        int r = rank;
        while (r < n && a[r * n + c] == 0)
            ++r;
        if (r == n)
            continue;
        for (int j = 0; j < n; ++j)
            std::swap(a[rank * n + j], a[r * n + j]);
        for (int i = rank + 1; i < n; ++i) {
            const rational f = a[i * n + c] / a[rank * n + c];
            for (int j = 0; j < n; ++j)
                a[i * n + j] -= f * a[rank * n + j];
        }
        ++rank;
    }
    return rank;
}

// Of a singular n x n matrix a, the null vector of its first free column,
// read off its reduced row echelon form R: the first column f with no
// leading one gets x_f = 1, the column p of row i's leading one x_p =
// -R(i, f), every other entry 0; then scaled to the integers with no common
// factor whose first non-zero one is positive. Empty for an invertible a.
inline std::vector<boost::multiprecision::cpp_int> rational_null_vector(int n,
                                                                        std::vector<rational> a)
{
    std::vector<int> leading; // the column of each row's leading one
    int f = -1;
    for (int c = 0; c < n; ++c) {
        const int row = static_cast<int>(leading.size());
        int r = row;
        while (r < n && a[r * n + c] == 0)
            ++r;
        if (r == n) {
            if (f < 0)
                f = c;
            continue;
        }
        for (int j = 0; j < n; ++j)
            std::swap(a[row * n + j], a[r * n + j]);
        const rational p = a[row * n + c];
        for (int j = 0; j < n; ++j)
            a[row * n + j] /= p;
        for (int i = 0; i < n; ++i) {
            if (i == row)
                continue;
            const rational m = a[i * n + c];
            for (int j = 0; j < n; ++j)
                a[i * n + j] -= m * a[row * n + j];
        }
        leading.push_back(c);
    }
    if (f < 0)
        return {};
    std::vector<rational> x(static_cast<std::size_t>(n), 0);
    x[static_cast<std::size_t>(f)] = 1;
    for (std::size_t i = 0; i < leading.size(); ++i)
        x[static_cast<std::size_t>(leading[i])] = -a[static_cast<int>(i) * n + f];
    boost::multiprecision::cpp_int common_denominator = 1, common_factor = 0;
    for (const rational& v : x)
        common_denominator = boost::multiprecision::lcm(common_denominator, denominator(v));
    std::vector<boost::multiprecision::cpp_int> integers;
    for (const rational& v : x) {
        integers.push_back(numerator(v) * (common_denominator / denominator(v)));
        common_factor = boost::multiprecision::gcd(common_factor, integers.back());
    }
    for (const auto& v : integers)
        if (v != 0) {
            if (v < 0)
                common_factor = -common_factor;
            break;
        }
    for (auto& v : integers)
        v /= common_factor;
    return integers;
}

// The value of a finite float, exactly: its bits as significand and exponent.
inline rational rational_of(float x)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    boost::multiprecision::cpp_int significand = bits & 0x7FFFFF;
    if (biased != 0)
        significand += 1 << 23;
    const int exponent = (biased == 0 ? 1 : biased) - 127 - 23;
    rational value = exponent >= 0
                         ? rational(significand << exponent)
                         : rational(significand, boost::multiprecision::cpp_int(1) << -exponent);
    return bits >> 31 ? -value : value;
}

// The float nearest to x, ties to even; false where it rounds beyond the
// largest float.
inline bool nearest_float_by_bisection(const rational& x, float& nearest)
{
    const rational magnitude = x < 0 ? rational(-x) : x;
    // The largest float not above the magnitude, by its bits.
    std::uint32_t low = 0, high = 0x7F7FFFFF;
    while (low < high) {
        const std::uint32_t middle = low + (high - low + 1) / 2;
        if (rational_of(std::bit_cast<float>(middle)) <= magnitude)
            low = middle;
        else
            high = middle - 1;
    }
    const rational below = rational_of(std::bit_cast<float>(low));
    // The next float up, or 2^128 past the largest.
    const rational above = low == 0x7F7FFFFF ? rational(boost::multiprecision::cpp_int(1) << 128)
                                             : rational_of(std::bit_cast<float>(low + 1));
    const rational to_below = magnitude - below, to_above = above - magnitude;
    std::uint32_t bits = low;
    if (to_above < to_below || (to_above == to_below && (low & 1) != 0))
        ++bits;
    if (bits > 0x7F7FFFFF)
        return false;
    nearest = std::bit_cast<float>(bits | (x < 0 ? 0x80000000u : 0u));
    return true;
}

} // namespace testing_support
