// The exact engine on matrices whose columns or rows share factors, which it
// inverts as B = R A K with the factors taken out (common_factors.hpp):
// diagonal times integer times diagonal, against rational Gauss-Jordan, with
// and without row exchanges, where a pivot in place is zero and where the
// matrix is singular; B itself against R A K; and matrices with no common
// factors, which keep the rows scaled as they are.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inversion/common_factors.hpp"
#include "inversion/exact_inversion.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/metered_inversion.hpp"
#include "reference_exact.hpp"

namespace {

using inversion::exact_integer;
using inversion::exact_inversion;
using inversion::exact_rational;

// A random integer of `bits` bits at most, at least 1.
exact_integer random_positive(std::mt19937_64& random, int bits)
{
    exact_integer x = 0;
    for (int k = 0; k < bits; k += 32)
        x = (x << 32) + (random() & 0xFFFFFFFFu);
    x >>= (bits + 31) / 32 * 32 - bits;
    return x == 0 ? exact_integer(1) : x;
}

// How the diagonal factors of a case are drawn: each an integer of up to
// `numerator_bits` bits over one of up to `denominator_bits`, or the powers
// of one such fraction.
struct diagonal_kind {
    int numerator_bits, denominator_bits;
    bool powers;
};

std::vector<exact_rational> diagonal(std::mt19937_64& random, int n, diagonal_kind kind)
{
    std::vector<exact_rational> d;
    const exact_rational base(random_positive(random, kind.numerator_bits),
                              random_positive(random, kind.denominator_bits));
    exact_rational power = 1;
    for (int k = 0; k < n; ++k) {
        if (kind.powers) {
            d.push_back(power);
            power *= base;
        } else {
            d.push_back(exact_rational(random_positive(random, kind.numerator_bits),
                                       random_positive(random, kind.denominator_bits)));
        }
    }
    return d;
}

struct factors_case {
    const char* name;
    diagonal_kind rows, columns;
    bool zero_corner; // N(1, 1) = 0: no pivot in place there
    bool singular;    // N's last row the sum of the two before
};

// A = diag(r) N diag(c), N of integers -9 ... 9.
std::vector<exact_rational> case_matrix(std::mt19937_64& random, int n, const factors_case& c)
{
    const std::vector<exact_rational> r = diagonal(random, n, c.rows),
                                      k = diagonal(random, n, c.columns);
    std::vector<exact_integer> integers;
    for (int e = 0; e < n * n; ++e)
        integers.push_back(static_cast<int>(random() % 19) - 9);
    if (c.zero_corner)
        integers[0] = 0;
    if (c.singular && n >= 3)
        for (int j = 0; j < n; ++j)
            integers[static_cast<std::size_t>((n - 1) * n + j)] =
                integers[static_cast<std::size_t>((n - 2) * n + j)] +
                integers[static_cast<std::size_t>((n - 3) * n + j)];
    std::vector<exact_rational> a;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.push_back(r[static_cast<std::size_t>(i)] *
                        integers[static_cast<std::size_t>(i * n + j)] *
                        k[static_cast<std::size_t>(j)]);
    return a;
}

// The rows of a scaled to integers, as the engine scales them.
std::pair<std::vector<exact_integer>, std::vector<exact_integer>>
rows_scaled(int n, const std::vector<exact_rational>& a)
{
    std::vector<exact_integer> scale, m;
    for (int i = 0; i < n; ++i) {
        const std::optional<inversion::scaled_row> row = inversion::scale_row(
            std::span(a).subspan(static_cast<std::size_t>(i * n), static_cast<std::size_t>(n)));
        scale.push_back(row->scale);
        m.insert(m.end(), row->integers.begin(), row->integers.end());
    }
    return {scale, m};
}

const std::vector<factors_case> cases = {
    {"columns over powers of one fraction", {1, 1, false}, {3, 20, true}, false, false},
    {"columns over 40-bit denominators", {1, 1, false}, {1, 40, false}, false, false},
    {"columns times 40-bit integers", {1, 1, false}, {40, 1, false}, false, false},
    {"rows times 40-bit integers", {40, 1, false}, {1, 1, false}, false, false},
    {"fractions of 24 bits both sides", {24, 24, false}, {24, 24, false}, false, false},
    {"rows over powers, columns times powers", {2, 16, true}, {16, 3, true}, false, false},
    {"a zero corner, columns over powers", {1, 1, false}, {3, 20, true}, true, false},
    {"singular, fractions both sides", {24, 24, false}, {24, 24, false}, false, true},
};

// Each case, with and without row exchanges, against rational Gauss-Jordan:
// the inverse and the determinant, the zero pivot in place, or the rank.
TEST(ExactFactors, DiagonalTimesIntegersTimesDiagonalAgainstRationalGaussJordan)
{
    std::mt19937_64 random(2026);
    int taken_out = 0;
    for (const factors_case& c : cases)
        for (int n : {1, 2, 3, 5, 8, 12}) {
            const std::vector<exact_rational> a = case_matrix(random, n, c);
            const std::string where = std::string(c.name) + ", n = " + std::to_string(n);
            const auto [scale, m] = rows_scaled(n, a);
            taken_out += inversion::with_common_factors_out(n, a, scale, m).has_value();
            const testing_support::rational_elimination expected =
                testing_support::rational_gauss_jordan(n, a);
            const int rank = testing_support::rational_rank(n, a);
            const exact_inversion in_place = inversion::invert_exactly(n, a);
            const exact_inversion exchanged =
                inversion::invert_exactly(n, a, {.pivoting = inversion::pivoting::partial});
            if (rank < n) {
                EXPECT_EQ(exchanged.outcome, exact_inversion::singular) << where;
                EXPECT_EQ(exchanged.rank, rank) << where;
                EXPECT_NE(in_place.outcome, exact_inversion::inverted) << where;
                continue;
            }
            ASSERT_EQ(exchanged.outcome, exact_inversion::inverted) << where;
            if (expected.zero_column >= 0) {
                EXPECT_EQ(in_place.outcome, exact_inversion::zero_pivot) << where;
                EXPECT_EQ(in_place.zero_column, expected.zero_column) << where;
                // The rows exchanged: A^-1 A = I.
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) {
                        exact_rational sum = 0;
                        for (int k = 0; k < n; ++k)
                            sum += exchanged.inverse[static_cast<std::size_t>(i * n + k)] *
                                   a[static_cast<std::size_t>(k * n + j)];
                        ASSERT_EQ(sum, i == j ? 1 : 0) << where << ", " << i << ", " << j;
                    }
                continue;
            }
            ASSERT_EQ(in_place.outcome, exact_inversion::inverted) << where;
            EXPECT_EQ(in_place.inverse, expected.inverse) << where;
            EXPECT_EQ(in_place.determinant, expected.determinant) << where;
            EXPECT_EQ(exchanged.inverse, expected.inverse) << where;
            EXPECT_EQ(exchanged.determinant, expected.determinant) << where;
            // One denominator, of either sign, over every fraction of the
            // inverse.
            ASSERT_NE(in_place.inverse_denominator, 0) << where;
            for (std::size_t k = 0; k < in_place.inverse.size(); ++k)
                ASSERT_EQ(in_place.inverse[k] * in_place.inverse_denominator,
                          in_place.inverse_numerators[k])
                    << where << ", " << k;
        }
    // Most of the cases are ones whose factors are worth taking out.
    EXPECT_GT(taken_out, 30);
}

// B is integer, B = R A K for the diagonals it names, and its rows and
// columns have no common factor where the factors were worth taking out.
TEST(ExactFactors, TheShorterMatrixIsRTimesATimesK)
{
    std::mt19937_64 random(7);
    for (const factors_case& c : cases) {
        const int n = 9;
        const std::vector<exact_rational> a = case_matrix(random, n, c);
        const auto [scale, m] = rows_scaled(n, a);
        const std::optional<inversion::two_sided_scaling> b =
            inversion::with_common_factors_out(n, a, scale, m);
        if (!b)
            continue;
        ASSERT_EQ(b->m.size(), a.size()) << c.name;
        long shorter = 0, longer = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const std::size_t e = static_cast<std::size_t>(i * n + j);
                ASSERT_GT(b->row_factor[static_cast<std::size_t>(i)], 0) << c.name;
                ASSERT_GT(b->column_factor[static_cast<std::size_t>(j)], 0) << c.name;
                ASSERT_EQ(exact_rational(b->m[e]),
                          b->row_factor[static_cast<std::size_t>(i)] * a[e] *
                              b->column_factor[static_cast<std::size_t>(j)])
                    << c.name << ", " << i << ", " << j;
                shorter += inversion::bit_length(b->m[e]);
                longer += inversion::bit_length(m[e]);
            }
        EXPECT_LT(shorter, longer) << c.name;
        for (int k = 0; k < n; ++k) {
            exact_integer row = 0, column = 0;
            for (int l = 0; l < n; ++l) {
                row = gcd(row, b->m[static_cast<std::size_t>(k * n + l)]);
                column = gcd(column, b->m[static_cast<std::size_t>(l * n + k)]);
            }
            EXPECT_LE(row, 1) << c.name << ", row " << k;
            EXPECT_LE(column, 1) << c.name << ", column " << k;
        }
    }
}

// Random integers, decimals and fractions whose rows and columns share no
// factor worth taking out keep the rows scaled as they are; so do Hilbert's
// and Cauchy's matrices, whose columns' scales are no shorter than their
// rows'.
TEST(ExactFactors, MatricesWithoutCommonFactorsKeepTheirRowsScaled)
{
    std::mt19937_64 random(11);
    const int n = 30;
    const std::vector<std::pair<const char*, exact_rational (*)(std::mt19937_64&, int, int)>>
        kinds = {
            {"integers", [](std::mt19937_64& r, int,
                            int) { return exact_rational(static_cast<int>(r() % 19) - 9); }},
            {"decimals",
             [](std::mt19937_64& r, int, int) {
                 return exact_rational(static_cast<int>(r() % 20001) - 10000, 1000);
             }},
            {"fractions",
             [](std::mt19937_64& r, int, int) {
                 return exact_rational(static_cast<int>(r() % 19) - 9,
                                       static_cast<int>(r() % 9) + 1);
             }},
            {"Hilbert",
             [](std::mt19937_64&, int i, int j) { return exact_rational(1, i + j + 1); }},
            {"Cauchy",
             [](std::mt19937_64&, int i, int j) { return exact_rational(1, i + 2 * j + 4); }},
        };
    for (const auto& [name, element] : kinds) {
        std::vector<exact_rational> a;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                a.push_back(element(random, i, j));
        const auto [scale, m] = rows_scaled(n, a);
        EXPECT_FALSE(inversion::with_common_factors_out(n, a, scale, m)) << name;
    }
}

} // namespace
