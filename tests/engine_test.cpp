// The inversion engine against worked cases, element by element and bit by
// bit: signs of zeros count, and nothing outside the used block may change.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.hpp"

#include "inversion/invert_matrix.hpp"

namespace {

using inversion::augmented_matrix;
using inversion::invert_matrix;
using inversion::MAX_ORDER;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
// A pattern no computation produces, to see which elements were touched.
constexpr std::uint32_t untouched = 0x7FC0BEEF;

struct inversion_case {
    std::string name;
    int n;
    std::vector<float> a; // n x n, row by row
    int result;
    std::vector<float> expected; // n x 2n after a successful return
    float determinant;
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

void fill_untouched(augmented_matrix& m)
{
    for (auto& row : m)
        for (float& x : row)
            x = std::bit_cast<float>(untouched);
}

void PrintTo(const inversion_case& c, std::ostream* os) { *os << c.name; }

// Each worked case gives its elements and its determinant bit for bit and
// leaves the workspace outside its block untouched.
class InvertMatrix : public testing::TestWithParam<inversion_case> {};

TEST_P(InvertMatrix, GivesTheExactResult)
{
    const inversion_case& c = GetParam();
    augmented_matrix m;
    fill_untouched(m);
    for (int i = 0; i < c.n; ++i)
        for (int j = 0; j < c.n; ++j)
            m[i][j] = c.a[i * c.n + j];
    float determinant = -123.0f;

    ASSERT_EQ(invert_matrix(c.n, m, determinant), c.result);

    EXPECT_EQ(bits(determinant), bits(c.determinant))
        << "determinant " << determinant << ", expected " << c.determinant;
    const int used = c.n > 0 ? c.n : 0;
    for (int r = 0; r < MAX_ORDER; ++r) {
        for (int col = 0; col < 2 * MAX_ORDER; ++col) {
            if (r < used && col < 2 * used) {
                if (c.result == 1) {
                    EXPECT_EQ(bits(m[r][col]), bits(c.expected[r * 2 * used + col]))
                        << "a(" << r << ", " << col << ") = " << m[r][col];
                }
            } else {
                ASSERT_EQ(bits(m[r][col]), untouched)
                    << "a(" << r << ", " << col << ") outside the block was written";
            }
        }
    }
}

const float one_fifth = static_cast<float>(1.0 / 5.0);
const float tiny = 1e-30f;

INSTANTIATE_TEST_SUITE_P(
    Cases, InvertMatrix,
    testing::Values(
        inversion_case{"order_zero", 0, {}, 1, {}, 1.0f},
        inversion_case{"negative_order", -7, {}, 1, {}, 1.0f},
        inversion_case{"most_negative_order", std::numeric_limits<int>::min(), {}, 1, {}, 1.0f},
        inversion_case{"two_by_two", 2, {1, 2, 3, 4}, 1, {1, 0, -2, 1, 0, 1, 1.5f, -0.5f}, -2.0f},
        inversion_case{"three_by_three",
                       3,
                       {1, 2, 3, 0, 1, 4, 5, 6, 0},
                       1,
                       {1, 0, 0, -24, 18, 5, 0, 1, 0, 20, -15, -4, 0, 0, 1, -5, 4, 1},
                       1.0f},
        inversion_case{"diagonal",
                       3,
                       {2, 0, 0, 0, 4, 0, 0, 0, 8},
                       1,
                       {1, 0, 0, 0.5f, 0, 0, 0, 1, 0, 0, 0.25f, 0, 0, 0, 1, 0, 0, 0.125f},
                       64.0f},
        inversion_case{"one_by_one", 1, {5}, 1, {1, one_fifth}, 5.0f},
        // Dividing by a negative pivot makes negative zeros; the backward
        // pass clears only some of them, and the left block ends as +0.
        inversion_case{
            "minus_identity", 2, {-1, 0, 0, -1}, 1, {1, 0, -1, -0.0f, 0, 1, -0.0f, -1}, 1.0f},
        inversion_case{
            "tiny_pivot_is_used", 1, {tiny}, 1, {1, static_cast<float>(1.0 / double{tiny})}, tiny},
        // Failures leave the determinant as far as it got.
        inversion_case{"zero_first_pivot_without_row_exchange", 2, {0, 1, 1, 0}, 0, {}, 1.0f},
        inversion_case{"second_pivot_becomes_zero", 2, {2, 1, 4, 2}, 0, {}, 2.0f},
        inversion_case{"negative_zero_pivot", 2, {-0.0f, 1, 1, 1}, 0, {}, 1.0f},
        inversion_case{"nan_pivot", 2, {3, 1, 1, nan_value}, 0, {}, 3.0f},
        inversion_case{"nan_reaches_later_pivot", 2, {1, nan_value, 1, 1}, 0, {}, 1.0f}),
    testing_support::case_name{});

TEST(InvertMatrixLargest, UsesTheWholeWorkspaceAndNothingBeyondRowsAndColumns)
{
    // 2 on the diagonal, 1 just below it: the inverse has (-1)^(i-j) / 2^(i-j+1)
    // below the diagonal, all exact in float for these few rows.
    augmented_matrix m;
    fill_untouched(m);
    for (int i = 0; i < MAX_ORDER; ++i)
        for (int j = 0; j < MAX_ORDER; ++j)
            m[i][j] = i == j ? 2.0f : (i == j + 1 ? 1.0f : 0.0f);
    float determinant = 0.0f;
    ASSERT_EQ(invert_matrix(MAX_ORDER, m, determinant), 1);
    EXPECT_EQ(determinant, std::ldexp(1.0f, MAX_ORDER));
    for (int i = 0; i < MAX_ORDER; ++i)
        for (int j = 0; j < MAX_ORDER; ++j)
            ASSERT_EQ(m[i][j], i == j ? 1.0f : 0.0f) << i << ", " << j;
    EXPECT_EQ(m[0][MAX_ORDER], 0.5f);
    EXPECT_EQ(m[1][MAX_ORDER], -0.25f);
    EXPECT_EQ(m[2][MAX_ORDER], 0.125f);
    EXPECT_EQ(m[2][MAX_ORDER + 1], -0.25f);
}

} // namespace
