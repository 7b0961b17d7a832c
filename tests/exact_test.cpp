// The exact elimination against an independent one: Gauss-Jordan on [A | I]
// in rational arithmetic, written out as the algorithm states it, on random
// matrices of integers, decimals and fractions of the orders 1 .. 10, the
// inverse, the determinant, the pivots and where a zero pivot stops it; the
// conversions between exact values and floats; and the relative error of
// the float inverse that the dialogue writes, against its definition.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/dialogue.hpp"
#include "input.hpp"
#include "inversion/exact_inversion.hpp"
#include "inversion/invert_matrix.hpp"
#include "platform.hpp"
#include "reference_exact.hpp"

namespace {

using inversion::exact_rational;

using testing_support::rational_gauss_jordan;
using reference_result = testing_support::rational_elimination;

enum class entries { integers, decimals, fractions };

// The matrix as tokens the way a user writes them.
std::vector<std::string> random_tokens(std::mt19937& random, int n, entries kind)
{
    std::uniform_int_distribution<int> digit(-9, 9), thousandths(-10000, 10000), numerator(-12, 12),
        denominator(1, 9);
    std::vector<std::string> tokens;
    for (int i = 0; i < n * n; ++i) {
        switch (kind) {
        case entries::integers:
            tokens.push_back(std::to_string(digit(random)));
            break;
        case entries::decimals: {
            const int t = thousandths(random);
            char text[32];
            std::snprintf(text, sizeof text, "%s%d.%03d", t < 0 ? "-" : "", std::abs(t) / 1000,
                          std::abs(t) % 1000);
            tokens.push_back(text);
            break;
        }
        case entries::fractions:
            tokens.push_back(std::to_string(numerator(random)) + "/" +
                             std::to_string(denominator(random)));
            break;
        }
    }
    return tokens;
}

std::vector<exact_rational> exact_values(const std::vector<std::string>& tokens)
{
    std::vector<exact_rational> values;
    for (const std::string& token : tokens) {
        exact_rational x;
        EXPECT_TRUE(console::exact_coefficient(token, x, 1000)) << token;
        values.push_back(x);
    }
    return values;
}

TEST(ExactInversion, AgreesWithRationalGaussJordanOnRandomMatrices)
{
    std::mt19937 random(1234);
    int inverted = 0, stopped = 0;
    for (entries kind : {entries::integers, entries::decimals, entries::fractions}) {
        for (int n = 1; n <= 10; ++n) {
            for (int sample = 0; sample < 12; ++sample) {
                // Small integers make singular matrices and zero pivots.
                const std::vector<exact_rational> a = exact_values(
                    random_tokens(random, n, sample % 4 == 0 ? entries::integers : kind));
                const reference_result expected = rational_gauss_jordan(n, a);
                const inversion::exact_inversion got = inversion::invert_exactly(n, a);
                const std::string where = "n = " + std::to_string(n);
                ASSERT_EQ(got.zero_column, expected.zero_column) << where;
                ASSERT_EQ(got.pivots, expected.pivots) << where;
                if (expected.zero_column >= 0) {
                    ASSERT_EQ(got.outcome, inversion::exact_inversion::zero_pivot) << where;
                    ++stopped;
                    continue;
                }
                ++inverted;
                ASSERT_EQ(got.outcome, inversion::exact_inversion::inverted) << where;
                ASSERT_EQ(got.inverse, expected.inverse) << where;
                ASSERT_EQ(got.determinant, expected.determinant) << where;
            }
        }
    }
    EXPECT_GT(inverted, 100);
    EXPECT_GT(stopped, 10);
}

TEST(ExactInversion, RefusesWorkBeyondItsLimit)
{
    // Each row holds a very large and a very small number: scaled to
    // integers, its elements run to hundreds of digits.
    const int n = 8;
    std::vector<exact_rational> a;
    for (int i = 0; i < n * n; ++i)
        a.push_back(i % 2 ? exact_rational(1, inversion::exact_integer(1) << 300)
                          : exact_rational(i + 1));
    EXPECT_EQ(inversion::invert_exactly(n, a, 1e5).outcome, inversion::exact_inversion::too_large);
    EXPECT_NE(inversion::invert_exactly(n, a).outcome, inversion::exact_inversion::too_large);
}

TEST(ExactValues, AFloatAndItsExactValueConvertBothWays)
{
    std::mt19937 random(99);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const float x = std::bit_cast<float>(bits(random));
        if (!std::isfinite(x))
            continue;
        const exact_rational exact = inversion::exact_value_of(x);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(inversion::nearest_float(exact)),
                  std::bit_cast<std::uint32_t>(x))
            << x;
        ASSERT_EQ(inversion::nearest_double(exact), static_cast<double>(x)) << x;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(inversion::nearest_double(exact_rational(1, 3))),
              0x3FD5555555555555u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(inversion::nearest_double(exact_rational(1, 10))),
              0x3FB999999999999Au);
}

// The engine's rounding of quotients against the bisection over the floats,
// quotients of every size, ties and numbers beyond the floats among them.
TEST(ExactValues, AQuotientRoundsToTheNearestFloat)
{
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> length(1, 200);
    const auto integer = [&](int bits) {
        inversion::exact_integer x = 0;
        for (int b = 0; b < bits; b += 32)
            x = (x << 32) + (random() & 0xFFFFFFFF);
        return x % (inversion::exact_integer(1) << bits) + 1;
    };
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        exact_rational x(integer(length(random)), integer(length(random)));
        if (i % 3 == 0) // a tie: halfway between two floats of 24 bits
            x = exact_rational(2 * integer(24) + 1, inversion::exact_integer(1)
                                                        << (length(random) % 60));
        if (i % 2 == 0)
            x = -x;
        float expected = 0.0f;
        const bool finite = testing_support::nearest_float_by_bisection(x, expected);
        const float got = inversion::nearest_float(x);
        if (!finite) {
            EXPECT_TRUE(std::isinf(got)) << x.str();
            continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
            << x.str();
        ++compared;
    }
    EXPECT_GT(compared, 1000);
}

void nothing() {}
bool nothing_waits() { return false; }
console::dialogue_views exact_views()
{
    console::dialogue_views views;
    views.exact = true;
    return views;
}

// max |X - A^-1| / max |A^-1|, from its definition.
double relative_error(int n, const inversion::augmented_matrix& x,
                      const std::vector<exact_rational>& inverse)
{
    exact_rational largest = 0, largest_error = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const exact_rational& exact = inverse[i * n + j];
            largest = std::max<exact_rational>(largest, abs(exact));
            largest_error = std::max<exact_rational>(
                largest_error, abs(exact_rational(static_cast<double>(x[i][n + j])) - exact));
        }
    return (largest_error / largest).convert_to<double>();
}

TEST(ExactView, WritesTheRelativeErrorOfTheFloatInverse)
{
    const console::console_hooks hooks{console::print_oem, nothing,     nothing,
                                       nothing_waits,      exact_views, nullptr};
    std::mt19937 random(77);
    int compared = 0;
    for (entries kind : {entries::decimals, entries::fractions, entries::integers}) {
        for (int n = 1; n <= 10; ++n) {
            const std::vector<std::string> tokens = random_tokens(random, n, kind);
            std::string input = std::to_string(n) + "\n";
            inversion::augmented_matrix a;
            for (int i = 0; i < n * n; ++i) {
                input += tokens[i] + (i % n == n - 1 ? "\n" : " ");
                std::istringstream token(tokens[i]);
                ASSERT_EQ(console::read_coefficient(token, a[i / n][i % n]),
                          console::token_status::read);
            }
            float determinant;
            const bool inverted = inversion::invert_matrix(n, a, determinant) != 0;
            const reference_result exact = rational_gauss_jordan(n, exact_values(tokens));
            std::istringstream in(input);
            std::ostringstream out;
            ASSERT_EQ(console::run_dialogue(in, out, hooks, console::input_source::file), 0);
            // The relative error stands after the last ": " before the empty
            // line that precedes the key prompt.
            const std::string text = out.str();
            const std::size_t line = text.rfind("\n\n");
            if (!inverted || exact.zero_column >= 0)
                continue;
            const std::size_t colon = text.rfind(": ", line);
            ASSERT_NE(colon, std::string::npos) << text;
            const double written = std::strtod(text.c_str() + colon + 2, nullptr);
            const double defined = relative_error(n, a, exact.inverse);
            if (defined == 0) {
                EXPECT_EQ(text.substr(colon + 2, line - colon - 2), "0") << input;
            } else {
                // Three significant digits.
                EXPECT_NEAR(written / defined, 1.0, 5e-3) << input << text.substr(colon);
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

} // namespace
