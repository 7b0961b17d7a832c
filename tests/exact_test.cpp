// The exact elimination against an independent one: Gauss-Jordan on [A | I]
// in rational arithmetic, written out as the algorithm states it, on random
// matrices of integers, decimals and fractions of the orders 1 .. 10, the
// inverse, the determinant, the pivots and where a zero pivot stops it; the
// conversions between exact values and floats; and the verdict of the
// exact view, on cases worked by hand and on random matrices.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.hpp"

#include "exact_run.hpp"
#include "exact_view.hpp"
#include "input.hpp"
#include "inversion/elimination_observer.hpp"
#include "inversion/exact_account.hpp"
#include "inversion/exact_inversion.hpp"
#include "inversion/exact_steps.hpp"
#include "inversion/invert_matrix.hpp"
#include "inversion/metered_inversion.hpp"
#include "inversion/work_meter.hpp"
#include "number_format.hpp"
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

// The tokens as the dialogue reads them: each number as written, and its
// float.
std::vector<inversion::written_number> written_numbers(const std::vector<std::string>& tokens,
                                                       std::vector<float>* floats = nullptr)
{
    std::vector<inversion::written_number> numbers(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::istringstream in(tokens[i]);
        float value = 0;
        EXPECT_EQ(console::read_coefficient(in, value, &numbers[i]), console::token_status::read)
            << tokens[i];
        if (floats != nullptr)
            floats->push_back(value);
    }
    return numbers;
}

std::vector<exact_rational> exact_values(const std::vector<std::string>& tokens)
{
    std::vector<exact_rational> values;
    for (const inversion::written_number& written : written_numbers(tokens)) {
        exact_rational x;
        EXPECT_TRUE(inversion::exact_value(written, 1000, x)) << written.text;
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
                // With every pivot, by the fraction-free elimination, and
                // without, by the multi-modular one where it inverts.
                const inversion::exact_inversion with_pivots =
                    inversion::invert_exactly(n, a, {.every_pivot = true});
                const inversion::exact_inversion got = inversion::invert_exactly(n, a);
                const std::string where = "n = " + std::to_string(n);
                ASSERT_EQ(with_pivots.pivots, expected.pivots) << where;
                for (const inversion::exact_inversion* result : {&with_pivots, &got}) {
                    ASSERT_EQ(result->zero_column, expected.zero_column) << where;
                    if (expected.zero_column >= 0) {
                        ASSERT_EQ(result->outcome, inversion::exact_inversion::zero_pivot) << where;
                        continue;
                    }
                    ASSERT_EQ(result->outcome, inversion::exact_inversion::inverted) << where;
                    ASSERT_EQ(result->inverse, expected.inverse) << where;
                    ASSERT_EQ(result->determinant, expected.determinant) << where;
                }
                ++(expected.zero_column >= 0 ? stopped : inverted);
            }
        }
    }
    EXPECT_GT(inverted, 100);
    EXPECT_GT(stopped, 10);
}

// A random n x n matrix of rank r at most: the product B C of random n x r
// and r x n matrices of small integers and fractions.
std::vector<exact_rational> product_of_rank(std::mt19937& random, int n, int r, int sample)
{
    std::uniform_int_distribution<int> entry(-3, 3), zero_or_small(-1, 1);
    std::vector<exact_rational> b(static_cast<std::size_t>(n * r)),
        c(static_cast<std::size_t>(r * n)), a(static_cast<std::size_t>(n * n), 0);
    for (auto& x : b)
        x = sample % 2 ? zero_or_small(random) : entry(random);
    for (auto& x : c)
        x = exact_rational(entry(random), 1 + sample % 3);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < r; ++k)
                a[i * n + j] += b[i * r + k] * c[k * n + j];
    return a;
}

// With rows exchanged where a pivot is zero: the rank of products B C of
// random n x r and r x n matrices (rank r at most) against row reduction,
// and the inverse of the invertible ones, which times A is the identity.
TEST(ExactInversion, TellsTheRankOrInvertsWithRowsExchanged)
{
    std::mt19937 random(4321);
    int deficient = 0, invertible = 0;
    for (int n = 1; n <= 8; ++n) {
        for (int sample = 0; sample < 12; ++sample) {
            const int r = std::uniform_int_distribution<int>(0, n)(random);
            const std::vector<exact_rational> a = product_of_rank(random, n, r, sample);
            const int expected_rank = testing_support::rational_rank(n, a);
            const inversion::exact_inversion got =
                inversion::invert_exactly(n, a, {.pivoting = inversion::pivoting::partial});
            const std::string where = "n = " + std::to_string(n) + ", r = " + std::to_string(r);
            if (expected_rank < n) {
                ASSERT_EQ(got.outcome, inversion::exact_inversion::singular) << where;
                ASSERT_EQ(got.rank, expected_rank) << where;
                ++deficient;
                continue;
            }
            ASSERT_EQ(got.outcome, inversion::exact_inversion::inverted) << where;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    exact_rational sum = 0;
                    for (int k = 0; k < n; ++k)
                        sum += a[i * n + k] * got.inverse[k * n + j];
                    ASSERT_EQ(sum, i == j ? 1 : 0) << where;
                }
            // Its determinant is the reference's, where that one needs no
            // exchange.
            const reference_result plain = rational_gauss_jordan(n, a);
            if (plain.zero_column < 0) {
                ASSERT_EQ(got.determinant, plain.determinant) << where;
            }
            ++invertible;
        }
    }
    EXPECT_GT(deficient, 30);
    EXPECT_GT(invertible, 10);
}

std::vector<std::string> tokens_of(const std::vector<exact_rational>& a)
{
    std::vector<std::string> tokens;
    for (const exact_rational& x : a)
        tokens.push_back(inversion::text_of(x));
    return tokens;
}

// A singular matrix of every rank comes with x != 0, A x = 0 exactly, in
// integers with no common factor and the first non-zero one positive: the
// null vector of the first free column of the reduced row echelon form,
// with rows exchanged and as the run's account gives it without.
TEST(ExactInversion, ProvesASingularMatrixByItsNullVector)
{
    std::mt19937 random(2718);
    int proved = 0;
    for (int n = 1; n <= 8; ++n) {
        for (int sample = 0; sample < 14; ++sample) {
            const int r = sample % (n + 1) < n ? sample % (n + 1) : n - 1;
            const std::vector<exact_rational> a = product_of_rank(random, n, r, sample);
            const std::vector<inversion::exact_integer> expected =
                testing_support::rational_null_vector(n, a);
            ASSERT_FALSE(expected.empty());
            const std::string where = "n = " + std::to_string(n) + ", r = " + std::to_string(r);
            const inversion::exact_inversion got =
                inversion::invert_exactly(n, a, {.pivoting = inversion::pivoting::partial});
            ASSERT_EQ(got.outcome, inversion::exact_inversion::singular) << where;
            ASSERT_EQ(got.null_vector, expected) << where;
            for (int i = 0; i < n; ++i) {
                exact_rational sum = 0;
                for (int j = 0; j < n; ++j)
                    sum += a[i * n + j] * got.null_vector[j];
                ASSERT_EQ(sum, 0) << where;
            }
            const inversion::exact_account account =
                inversion::account_exactly(n, written_numbers(tokens_of(a)), {});
            ASSERT_EQ(account.inversion.outcome, inversion::exact_inversion::singular) << where;
            EXPECT_EQ(account.inversion.null_vector, expected) << where;
            ++proved;
        }
    }
    EXPECT_GT(proved, 100);
}

// Worked by hand: [[1, 2], [2, 4]] x = 0 for x = (2, -1) (R = [[1, 2], [0,
// 0]], x = (-2, 1) signed); column 1 of a zero matrix is free at once; the
// first free column of [[1, 1, 2], [1, 1, 2], [0, 0, 0]] is 2, before 3.
TEST(ExactInversion, NullVectorsWorkedByHand)
{
    struct null_case {
        int n;
        std::vector<int> a;
        std::vector<int> x;
    };
    const null_case cases[] = {
        {2, {1, 2, 2, 4}, {2, -1}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}},
        {3, {1, 1, 2, 1, 1, 2, 0, 0, 0}, {1, -1, 0}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, -2, 1}},
        {3, {0, 1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0}},
        {2, {2, 3, 4, 6}, {3, -2}},
    };
    for (const null_case& c : cases) {
        const std::vector<exact_rational> a(c.a.begin(), c.a.end());
        const inversion::exact_inversion got =
            inversion::invert_exactly(c.n, a, {.pivoting = inversion::pivoting::partial});
        ASSERT_EQ(got.outcome, inversion::exact_inversion::singular);
        EXPECT_EQ(got.null_vector, std::vector<inversion::exact_integer>(c.x.begin(), c.x.end()));
    }
}

// The inverse over one denominator: d A^-1 integers, d the least positive
// such (no factor common to d and all of them); and the condition number
// ||A|| ||A^-1|| in the rows' norm against a rational transcription, on
// random matrices of every kind.
TEST(ExactAccount, GivesTheInverseOverOneDenominatorAndTheConditionNumber)
{
    std::mt19937 random(1618);
    int compared = 0, scaled = 0;
    for (entries kind : {entries::decimals, entries::fractions, entries::integers}) {
        for (int n = 1; n <= 9; ++n) {
            for (int sample = 0; sample < 3; ++sample) {
                const std::vector<std::string> tokens = random_tokens(random, n, kind);
                const reference_result exact = rational_gauss_jordan(n, exact_values(tokens));
                if (exact.zero_column >= 0)
                    continue;
                const inversion::exact_account account =
                    inversion::account_exactly(n, written_numbers(tokens), {});
                ASSERT_EQ(account.inversion.outcome, inversion::exact_inversion::inverted);
                const inversion::exact_integer& d = account.common_denominator;
                ASSERT_GT(d, 0);
                ASSERT_EQ(account.scaled_inverse.size(), exact.inverse.size());
                inversion::exact_integer common = d;
                for (std::size_t k = 0; k < exact.inverse.size(); ++k) {
                    ASSERT_EQ(exact_rational(account.scaled_inverse[k]), exact.inverse[k] * d);
                    common = boost::multiprecision::gcd(common, account.scaled_inverse[k]);
                }
                EXPECT_EQ(common, 1);
                const std::vector<exact_rational> a = exact_values(tokens);
                exact_rational norm_a = 0, norm_inverse = 0;
                for (int i = 0; i < n; ++i) {
                    exact_rational row_a = 0, row_inverse = 0;
                    for (int j = 0; j < n; ++j) {
                        row_a += abs(a[i * n + j]);
                        row_inverse += abs(exact.inverse[i * n + j]);
                    }
                    norm_a = std::max(norm_a, row_a);
                    norm_inverse = std::max(norm_inverse, row_inverse);
                }
                ASSERT_TRUE(account.condition_number.has_value());
                EXPECT_EQ(*account.condition_number,
                          inversion::nearest_double(norm_a * norm_inverse));
                ++compared;
                scaled += d > 1 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 40);
    EXPECT_GT(scaled, 20);
}

// The value of a number's text as printf's %g writes it, read here on its
// own: digits with a point, then an exponent.
exact_rational value_of_general_text(const std::string& text)
{
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    int after_point = 0;
    if (point != std::string::npos) {
        digits.erase(point, 1);
        after_point = static_cast<int>(mantissa.size() - point - 1);
    }
    const int power = exponent - after_point;
    const inversion::exact_integer ten_power = boost::multiprecision::pow(
        inversion::exact_integer(10), static_cast<unsigned>(power < 0 ? -power : power));
    // No leading zero, which Boost would read as octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const exact_rational value{inversion::exact_integer(negative ? "-" + digits : digits)};
    if (power < 0)
        return value / ten_power;
    return value * ten_power;
}

std::string shortest_text(float x)
{
    char text[16];
    return std::string(text, console::format_shortest(text, text + sizeof text, x));
}

// The shortest text of a float reads back as the float itself, and one
// digit fewer would not: worked cases, then random floats of every
// magnitude, read back by bisection over the floats.
TEST(ShortestFloatText, ReadsBackAsTheSameFloatWithNoDigitToSpare)
{
    struct shortest_case {
        float x;
        const char* text;
    };
    const shortest_case cases[] = {
        {-0.99999994f, "-0.99999994"}, {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},      {3e38f, "3e+38"},
        {1.0000001f, "1.0000001"},     {16777216.0f, "16777216"},
        {0.99999982f, "0.9999998"},    {1e-45f, "1e-45"},
        {-2.5e-07f, "-2.5e-07"},
    };
    for (const shortest_case& c : cases)
        EXPECT_EQ(shortest_text(c.x), c.text) << c.text;
    std::mt19937 random(99);
    int compared = 0;
    for (int sample = 0; sample < 3000; ++sample) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(x))
            continue;
        const std::string text = shortest_text(x);
        float back = 0;
        ASSERT_TRUE(testing_support::nearest_float_by_bisection(value_of_general_text(text), back));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(x)) << text;
        // The fewest digits: with one fewer, %g reads as another float.
        const auto general = [x](int precision) {
            char text[16];
            return std::string(text,
                               console::format_number(text, text + sizeof text, x, precision));
        };
        int precision = 1;
        while (precision < 9 && general(precision) != text)
            ++precision;
        ASSERT_EQ(general(precision), text);
        float other = 0;
        if (precision > 1 && testing_support::nearest_float_by_bisection(
                                 value_of_general_text(general(precision - 1)), other)) {
            EXPECT_NE(std::bit_cast<std::uint32_t>(other), std::bit_cast<std::uint32_t>(x)) << text;
        }
        ++compared;
    }
    EXPECT_GT(compared, 2500);
}

// A step's four digits are replaced only where they read as the exact
// value itself.
TEST(ShortestFloatText, FourDigitsReadExactlyAsTheValueOrNot)
{
    struct reading_case {
        const char* text;
        exact_rational q;
        bool reads;
    };
    const reading_case cases[] = {
        {"1", 1, true},
        {"-1", -1, true},
        {"0.3333", exact_rational(1, 3), false},
        {"0.5", exact_rational(1, 2), true},
        {"2.5e-07", exact_rational(1, 4000000), true},
        {"1e+10", exact_rational(10000000000LL), true},
        {"1e+10", exact_rational(10000000001LL), false},
        {"nan", 0, false},
        {"-inf", -1, false},
    };
    for (const reading_case& c : cases)
        EXPECT_EQ(console::reads_exactly_as(c.text, c.q), c.reads) << c.text;
}

// The float elimination's exchanges and stop, as the steps view's exact
// values follow them.
class plan_recorder final : public inversion::elimination_observer {
  public:
    inversion::elimination_plan plan;
    void rows_exchanged(int k, int r) override { plan.exchanges.push_back({k, r}); }
    void stopped(int k, float) override { plan.stop_column = k; }
};

// On random matrices of fractions and decimals, with rows exchanged and
// without: the float elimination taken again exactly keeps, at every step,
// the rational transcription's workspace, and its last one holds the exact
// inverse.
TEST(ExactSteps, EveryWorkspaceIsRationalGaussJordansAtThatStep)
{
    std::mt19937 random(2612);
    int compared = 0, inverted = 0;
    for (bool pivoting : {false, true}) {
        for (entries kind : {entries::fractions, entries::decimals, entries::integers}) {
            for (int n = 1; n <= 8; ++n) {
                const std::vector<std::string> tokens = random_tokens(random, n, kind);
                std::vector<float> floats;
                written_numbers(tokens, &floats);
                const std::vector<exact_rational> a = exact_values(tokens);
                inversion::augmented_matrix w;
                for (int i = 0; i < n * n; ++i)
                    w[i / n][i % n] = floats[static_cast<std::size_t>(i)];
                plan_recorder watch;
                float determinant;
                const inversion::elimination_result result = inversion::eliminate_observed(
                    n, w, determinant, watch,
                    pivoting ? inversion::pivoting::partial : inversion::pivoting::none);
                inversion::work_meter meter(inversion::EXACT_WORK_LIMIT);
                const std::optional<inversion::exact_step_values> steps =
                    inversion::replay_exactly(n, a, watch.plan, n, meter);
                const std::string where = "n = " + std::to_string(n);
                ASSERT_TRUE(steps) << where;
                std::vector<std::pair<int, int>> exchanges;
                for (const inversion::row_exchange& x : watch.plan.exchanges)
                    exchanges.emplace_back(x.column, x.row);
                const std::vector<std::vector<exact_rational>> expected =
                    testing_support::rational_steps(n, a, exchanges);
                // The float elimination may stop before the exact one would.
                ASSERT_LE(steps->workspaces.size(), expected.size()) << where;
                for (std::size_t k = 0; k < steps->workspaces.size(); ++k)
                    ASSERT_EQ(steps->workspaces[k], expected[k]) << where << ", step " << k;
                compared += static_cast<int>(steps->workspaces.size());
                if (!result.inverted || steps->zero_column >= 0)
                    continue;
                const inversion::exact_inversion inverse =
                    inversion::invert_exactly(n, a, {.pivoting = inversion::pivoting::partial});
                ASSERT_EQ(inverse.outcome, inversion::exact_inversion::inverted) << where;
                const std::vector<exact_rational>& last = steps->workspaces.back();
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        ASSERT_EQ(last[static_cast<std::size_t>(i * 2 * n + n + j)],
                                  inverse.inverse[i * n + j])
                            << where;
                ++inverted;
            }
        }
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(inverted, 20);
}

// The steps one column at a time, as the dialogue takes them to let the
// page draw between the columns: each call takes one, [A | I] first, then
// every forward and backward column up to where the steps end, and the
// values are those of the steps taken at once, alone and in the run's
// account. Random matrices, with rows exchanged and not, and matrices
// whose float pivot is zero (the steps stop there) or whose exact pivot is
// zero where the float one is not (the exact steps end there).
TEST(ExactSteps, AreTakenOneColumnACall)
{
    std::mt19937 random(1221);
    std::vector<std::vector<std::string>> matrices = {
        {"0", "1", "1", "0"},
        {"1", "2", "3", "0.1", "0.2", "0.3", "1", "0", "1"},
        {"0.1", "0.2", "0.3", "0.6"},
    };
    for (entries kind : {entries::fractions, entries::decimals, entries::integers})
        for (int n = 1; n <= 6; ++n)
            matrices.push_back(random_tokens(random, n, kind));
    int ended_early = 0;
    for (bool pivoting : {false, true}) {
        for (const std::vector<std::string>& tokens : matrices) {
            const int n = static_cast<int>(std::lround(std::sqrt(tokens.size())));
            std::vector<float> floats;
            const std::vector<inversion::written_number> written = written_numbers(tokens, &floats);
            const std::vector<exact_rational> a = exact_values(tokens);
            inversion::augmented_matrix w;
            for (int i = 0; i < n * n; ++i)
                w[i / n][i % n] = floats[static_cast<std::size_t>(i)];
            plan_recorder watch;
            float determinant;
            inversion::eliminate_observed(n, w, determinant, watch,
                                          pivoting ? inversion::pivoting::partial
                                                   : inversion::pivoting::none);
            const std::string where = tokens[0] + "..., n = " + std::to_string(n);
            inversion::work_meter meter(inversion::EXACT_WORK_LIMIT),
                whole_meter(inversion::EXACT_WORK_LIMIT);
            inversion::step_replay steps(n, a, watch.plan, n, meter);
            int calls = 1;
            while (steps.next_column())
                ++calls;
            EXPECT_FALSE(steps.next_column()) << where;
            const std::optional<inversion::exact_step_values> values = steps.values();
            const std::optional<inversion::exact_step_values> whole =
                inversion::replay_exactly(n, a, watch.plan, n, whole_meter);
            ASSERT_TRUE(values && whole) << where;
            // [A | I], then a column a call: all 2n - 1 of them, or those up to
            // the one whose pivot ends the steps.
            const int last =
                values->zero_column >= 0 ? values->zero_column : watch.plan.stop_column;
            EXPECT_EQ(calls, last >= 0 ? last + 2 : 2 * n) << where;
            ended_early += last >= 0 ? 1 : 0;
            EXPECT_EQ(values->workspaces.size(),
                      static_cast<std::size_t>(last >= 0 ? last + 1 : 2 * n))
                << where;
            EXPECT_EQ(values->workspaces, whole->workspaces) << where;
            EXPECT_EQ(values->pivots, whole->pivots) << where;
            EXPECT_EQ(values->products, whole->products) << where;
            EXPECT_EQ(values->factors, whole->factors) << where;
            EXPECT_EQ(values->zero_column, whole->zero_column) << where;
            EXPECT_EQ(meter.done(), whole_meter.done()) << where;

            // The run's account the same way, beside the account at once.
            const inversion::exact_request request = {
                .pivoting = pivoting ? inversion::pivoting::partial : inversion::pivoting::none,
                .plan = &watch.plan,
                .steps = true,
                .workspace_order = n};
            inversion::exact_accounting accounting(n, written, request);
            int account_calls = 1;
            while (accounting.next_column())
                ++account_calls;
            EXPECT_EQ(account_calls, calls) << where;
            const inversion::exact_account account = accounting.account();
            const inversion::exact_account at_once =
                inversion::account_exactly(n, written, request);
            ASSERT_TRUE(account.steps && at_once.steps) << where;
            EXPECT_EQ(account.steps->workspaces, at_once.steps->workspaces) << where;
            EXPECT_EQ(account.steps->factors, at_once.steps->factors) << where;
        }
    }
    EXPECT_GE(ended_early, 3);
}

TEST(ExactInversion, RefusesWorkBeyondItsLimit)
{
    // Each element is a small integer plus a tiny fraction: scaled to
    // integers, the elements run to hundreds of digits.
    const int n = 8;
    std::vector<exact_rational> a;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.push_back(exact_rational((i * 7 + j * 3) % 11 + (i == j ? 20 : 0)) +
                        exact_rational(j + 1, inversion::exact_integer(1) << 300));
    inversion::work_meter whole(inversion::EXACT_WORK_LIMIT);
    ASSERT_EQ(inversion::invert_within(n, a, {}, whole).outcome,
              inversion::exact_inversion::inverted);
    // Just inside its own work the matrix is inverted, just outside it is
    // refused, after part of the work.
    inversion::work_meter just_inside(whole.done());
    EXPECT_EQ(inversion::invert_within(n, a, {}, just_inside).outcome,
              inversion::exact_inversion::inverted);
    inversion::work_meter just_outside(whole.done() * 0.9);
    EXPECT_EQ(inversion::invert_within(n, a, {}, just_outside).outcome,
              inversion::exact_inversion::too_large);
    EXPECT_GT(just_outside.done(), 0);
}

// A matrix far outside the limit is refused before any elimination: 50 x 50
// numbers of 450 digits, whose minors Hadamard's bound lets grow to 75,000
// bits (those of 121 digits, 20,000 bits, the multi-modular inversion now
// takes within the limit).
TEST(ExactInversion, RefusesTheTrulyHugeAtOnce)
{
    std::mt19937_64 random(121);
    std::vector<exact_rational> a;
    for (int i = 0; i < 50 * 50; ++i) {
        inversion::exact_integer x = 1;
        for (int d = 0; d < 449; ++d)
            x = x * 10 + random() % 10;
        a.push_back(exact_rational(x, inversion::exact_integer(10)));
    }
    inversion::work_meter meter(inversion::EXACT_WORK_LIMIT);
    EXPECT_EQ(inversion::invert_within(50, a, {}, meter).outcome,
              inversion::exact_inversion::too_large);
    EXPECT_EQ(meter.done(), 0);
}

// The border of that refusal: a matrix is refused unstarted exactly where
// Hadamard's bound on its minors, the bits of its rows' longest elements
// plus log2 sqrt(n)^n rounded up from bit_width(n), promises HOPELESS times
// the limit's work; a bit less and the meter starts. Long diagonals
// bordered by ones in the first row and column, whose bound is their
// diagonal's bits plus that term, and whose rows and columns share no factor
// that the engine could take out (a diagonal alone would be the identity).
// At orders 2 and 3, where the multi-modular inversion of so long a matrix
// passes the limit too, its mixed radix growing with the square of its
// primes; at order 50 its elimination modulo each prime outweighs that, and
// the border where both are hopeless is ExactLimits' to test.
TEST(ExactInversion, RefusesUnstartedExactlyWhereHadamardsBoundPromisesTooMuch)
{
    const double limit = 1e6;
    for (int n : {2, 3}) {
        const long length_bits = (n * std::bit_width(static_cast<unsigned>(n)) + 1) / 2;
        long most = 0; // the largest bound whose work stays within HOPELESS times the limit
        while (inversion::work_of(n, static_cast<double>(most + 1)) <= inversion::HOPELESS * limit)
            ++most;
        for (long bound : {most, most + 1}) {
            const long diagonal_bits = bound - length_bits;
            std::vector<exact_rational> a(static_cast<std::size_t>(n * n), 0);
            for (int i = 0; i < n; ++i) {
                const long bits = diagonal_bits / n + (i < diagonal_bits % n ? 1 : 0);
                a[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i * n)] = 1;
                a[static_cast<std::size_t>(i * n + i)] =
                    (inversion::exact_integer(1) << (bits - 1)) + 1;
            }
            inversion::work_meter meter(limit);
            const inversion::exact_inversion got = inversion::invert_within(n, a, {}, meter);
            const std::string where =
                "n = " + std::to_string(n) + ", bound " + std::to_string(bound);
            if (bound > most) {
                EXPECT_EQ(got.outcome, inversion::exact_inversion::too_large) << where;
                EXPECT_EQ(meter.done(), 0) << where;
            } else {
                EXPECT_GT(meter.done(), 0) << where;
            }
        }
    }
}

// Zeros written with any exponent are 0, not numbers too long.
TEST(ExactInversion, TakesAZeroWithALargeExponent)
{
    const inversion::exact_inversion got =
        inversion::invert_exactly(2, written_numbers({"0e5000", "1", "1", "0e-1001"}));
    ASSERT_EQ(got.outcome, inversion::exact_inversion::zero_pivot);
    const inversion::exact_inversion exchanged =
        inversion::invert_exactly(2, written_numbers({"0e5000", "1", "1", "0e-1001"}),
                                  {.pivoting = inversion::pivoting::partial});
    ASSERT_EQ(exchanged.outcome, inversion::exact_inversion::inverted);
    EXPECT_EQ(exchanged.determinant, -1);
}

inversion::exact_integer binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    inversion::exact_integer c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// The famous families against their closed forms: Hilbert's matrix
// 1/(i + j - 1), whose inverse has the elements (-1)^(i+j) (i + j - 1)
// C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)^2 and whose determinant is
// c(n)^4 / c(2n) with c(n) = 1! 2! ... (n-1)!; and Pascal's matrix
// C(i + j, i) (0-based), whose inverse is the integer matrix
// sum over k of (-1)^(i+j) C(k, i) C(k, j), with determinant 1. Both up to
// order 50, where the up-front estimate used to refuse them.
TEST(ExactInversion, InvertsHilbertsAndPascalsMatricesAsTheirClosedFormsSay)
{
    for (int n : {1, 2, 3, 5, 8, 13, 21, 34, 50}) {
        std::vector<exact_rational> hilbert, pascal;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                hilbert.push_back(exact_rational(1, i + j - 1));
                pascal.push_back(exact_rational(binomial(i + j - 2, i - 1)));
            }
        const inversion::exact_inversion h = inversion::invert_exactly(n, hilbert);
        ASSERT_EQ(h.outcome, inversion::exact_inversion::inverted) << "Hilbert, n = " << n;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const inversion::exact_integer c = binomial(i + j - 2, i - 1);
                const inversion::exact_integer expected = ((i + j) % 2 ? -1 : 1) * (i + j - 1) *
                                                          binomial(n + i - 1, n - j) *
                                                          binomial(n + j - 1, n - i) * c * c;
                ASSERT_EQ(h.inverse[(i - 1) * n + j - 1], exact_rational(expected))
                    << "Hilbert, n = " << n << ", " << i << ", " << j;
            }
        const auto superfactorial = [](int m) {
            inversion::exact_integer c = 1, factorial = 1;
            for (int k = 1; k < m; ++k) {
                factorial *= k;
                c *= factorial;
            }
            return c;
        };
        const inversion::exact_integer c = superfactorial(n);
        EXPECT_EQ(h.determinant, exact_rational(c * c * c * c, superfactorial(2 * n))) << n;

        const inversion::exact_inversion p = inversion::invert_exactly(n, pascal);
        ASSERT_EQ(p.outcome, inversion::exact_inversion::inverted) << "Pascal, n = " << n;
        EXPECT_EQ(p.determinant, 1) << n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                inversion::exact_integer expected = 0;
                for (int k = 0; k < n; ++k)
                    expected += binomial(k, i) * binomial(k, j);
                if ((i + j) % 2)
                    expected = -expected;
                ASSERT_EQ(p.inverse[i * n + j], exact_rational(expected))
                    << "Pascal, n = " << n << ", " << i << ", " << j;
            }
    }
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

// Whether a float is exactly a fraction, on cases worked by hand: never for
// an infinity or a NaN, a zero of either sign is 0, and the smallest
// subnormal is 2^-149 and not half of it.
TEST(ExactValues, AFloatIsExactlyOnlyItsOwnValue)
{
    const inversion::exact_integer two_to_149 = inversion::exact_integer(1) << 149;
    struct is_exactly_case {
        float x;
        exact_rational q;
        bool exactly;
    };
    const std::vector<is_exactly_case> cases = {
        {0.5f, exact_rational(1, 2), true},
        {-3.0f, exact_rational(-3), true},
        {0.1f, exact_rational(1, 10), false},
        {0.1f, exact_rational(13421773, 134217728), true},
        {-0.0f, exact_rational(0), true},
        {std::numeric_limits<float>::denorm_min(), exact_rational(1, two_to_149), true},
        {std::numeric_limits<float>::denorm_min(), exact_rational(1, two_to_149 * 2), false},
        {std::numeric_limits<float>::infinity(), exact_rational(0), false},
        {-std::numeric_limits<float>::infinity(), exact_rational(-1), false},
        {std::numeric_limits<float>::quiet_NaN(), exact_rational(0), false},
    };
    for (const is_exactly_case& c : cases)
        EXPECT_EQ(inversion::is_exactly(c.x, c.q), c.exactly) << c.x << " " << c.q;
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

// The verdict on a matrix typed as tokens, after the float elimination.
console::exact_verdict verdict_on(int n, const std::vector<std::string>& tokens,
                                  inversion::augmented_matrix& a,
                                  inversion::elimination_result& result, bool pivoting = false)
{
    std::vector<float> floats;
    const std::vector<inversion::written_number> written = written_numbers(tokens, &floats);
    for (int i = 0; i < n * n; ++i)
        a[i / n][i % n] = floats[static_cast<std::size_t>(i)];
    float determinant;
    result = inversion::eliminate(n, a, determinant, console::pivoting_of(pivoting));
    return console::judge_exactly(n, console::account_of(n, written, pivoting, a, result), result,
                                  pivoting);
}

struct verdict_case {
    std::string name;
    int n;
    std::vector<std::string> tokens;
    bool pivoting;
    console::exact_verdict::outcome_kind outcome;
    int rounded_column;        // -1 where no rounded pivot is told
    std::string rounded_exact; // its exact value
    int stopped_column;        // -1 where no stop of an invertible matrix is told
    int zero_column;
    bool inverse_from_rounding;
    int rank;
    double relative_error; // -1 where none is told
};

void PrintTo(const verdict_case& c, std::ostream* os) { *os << c.name; }

constexpr auto inverted = console::exact_verdict::inverted;
constexpr auto singular = console::exact_verdict::singular;

// Worked by hand. The float inverse of [3] is the float nearest 1/3,
// 11184811 / 2^25, whose relative error is |3 x - 1| = 2^-25; [[2, 0],
// [0, 4]] and, with rows exchanged, [[0, 1], [1, 0]] are inverted exactly.
// 1.00000001 is 1 as a float; [[0.1, 0.3], [0.3, 0.9]] is of rank 1 but
// its floats are not.
// clang-format off
const verdict_case verdict_cases[] = {
    // name, n, tokens, pivoting, outcome, rounded column and exact value,
    // stopped column, zero column, inverse from rounding, rank, error
    {"integers_inverted_exactly", 2, {"1", "2", "3", "4"}, false, inverted, -1, "", -1, -1, false, -1, 0.0},
    {"a_third", 1, {"3"}, false, inverted, -1, "", -1, -1, false, -1, 0x1p-25},
    {"diagonal", 2, {"2", "0", "0", "4"}, false, inverted, -1, "", -1, -1, false, -1, 0.0},
    {"rounding_makes_a_zero_pivot", 2, {"1", "1", "1", "1.00000001"}, false, inverted, 1, "1/100000000", -1, -1, false, -1, -1},
    {"rounding_makes_a_zero_pivot_with_exchanges", 2, {"1", "1", "1", "1.00000001"}, true, inverted, -1, "", 1, -1, false, -1, -1},
    {"rounding_hides_a_zero_pivot", 2, {"0.1", "0.3", "0.3", "0.9"}, false, singular, -1, "", -1, 1, true, 1, -1},
    {"rounding_hides_singularity_with_exchanges", 2, {"0.1", "0.3", "0.3", "0.9"}, true, singular, -1, "", -1, -1, true, 1, -1},
    {"zero_corner", 2, {"0", "1", "1", "0"}, false, inverted, -1, "", -1, 0, false, -1, -1},
    {"zero_corner_with_exchanges", 2, {"0", "1", "1", "0"}, true, inverted, -1, "", -1, -1, false, -1, 0.0},
    {"second_pivot_zero", 2, {"1", "2", "2", "4"}, false, singular, -1, "", -1, 1, false, 1, -1},
    {"second_pivot_zero_with_exchanges", 2, {"1", "2", "2", "4"}, true, singular, -1, "", -1, -1, false, 1, -1},
    {"zero_of_order_one", 1, {"0"}, false, singular, -1, "", -1, 0, false, 0, -1},
    {"zeros_with_exchanges", 3, {"0", "0", "0", "0", "0", "0", "0", "0", "0"}, true, singular, -1, "", -1, -1, false, 0, -1},
    {"too_long", 2, {"1e-5000", "1", "1", "1"}, false, console::exact_verdict::refused, -1, "", -1, -1, false, -1, -1},
};
// clang-format on

// The verdict says what the exact elimination shows of the float one.
class ExactVerdict : public testing::TestWithParam<verdict_case> {};

TEST_P(ExactVerdict, OnTheFloatResult)
{
    const verdict_case& c = GetParam();
    inversion::augmented_matrix a;
    inversion::elimination_result result;
    const console::exact_verdict verdict = verdict_on(c.n, c.tokens, a, result, c.pivoting);
    EXPECT_EQ(verdict.outcome, c.outcome);
    ASSERT_EQ(verdict.rounded.has_value(), c.rounded_column >= 0);
    if (verdict.rounded) {
        EXPECT_EQ(verdict.rounded->column, c.rounded_column);
        EXPECT_EQ(verdict.rounded->exact.str(), c.rounded_exact);
        EXPECT_EQ(verdict.rounded->pivot, result.stop_pivot);
    }
    ASSERT_EQ(verdict.stopped_although_invertible.has_value(), c.stopped_column >= 0);
    if (verdict.stopped_although_invertible) {
        EXPECT_EQ(verdict.stopped_although_invertible->column, c.stopped_column);
        EXPECT_EQ(verdict.stopped_although_invertible->pivot, result.stop_pivot);
    }
    EXPECT_EQ(verdict.zero_column, c.zero_column);
    EXPECT_EQ(verdict.inverse_from_rounding, c.inverse_from_rounding);
    EXPECT_EQ(verdict.rank, c.rank);
    ASSERT_EQ(verdict.relative_error.has_value(), c.relative_error >= 0);
    if (verdict.relative_error) {
        EXPECT_EQ(*verdict.relative_error, c.relative_error);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactVerdict, testing::ValuesIn(verdict_cases),
                         testing_support::case_name{});

// On random matrices the verdict holds rational Gauss-Jordan's result, and
// the relative error is 0 exactly where the float inverse is the exact one.
TEST(ExactVerdict, HoldsTheExactResultOnRandomMatrices)
{
    std::mt19937 random(77);
    int compared = 0, exact_floats = 0;
    for (entries kind : {entries::decimals, entries::fractions, entries::integers}) {
        for (int n = 1; n <= 10; ++n) {
            const std::vector<std::string> tokens = random_tokens(random, n, kind);
            inversion::augmented_matrix a;
            inversion::elimination_result result;
            const console::exact_verdict verdict = verdict_on(n, tokens, a, result);
            const reference_result exact = rational_gauss_jordan(n, exact_values(tokens));
            EXPECT_EQ(verdict.zero_column, exact.zero_column);
            if (exact.zero_column >= 0)
                continue;
            ASSERT_EQ(verdict.outcome, console::exact_verdict::inverted);
            // The verdict's inverse over its one denominator, the least
            // common multiple of the reduced denominators.
            inversion::exact_integer least = 1;
            std::vector<exact_rational> inverse;
            for (std::size_t k = 0; k < exact.inverse.size(); ++k) {
                least = boost::multiprecision::lcm(least, denominator(exact.inverse[k]));
                inverse.emplace_back(verdict.scaled_inverse[k], verdict.common_denominator);
            }
            EXPECT_EQ(inverse, exact.inverse);
            EXPECT_EQ(verdict.common_denominator, least);
            EXPECT_EQ(verdict.determinant, exact.determinant);
            ASSERT_EQ(verdict.relative_error.has_value(), result.inverted);
            if (!result.inverted)
                continue;
            bool float_is_exact = true;
            for (int i = 0; i < n * n; ++i)
                float_is_exact = float_is_exact && exact_rational(a[i / n][n + i % n]) ==
                                                       exact.inverse[static_cast<std::size_t>(i)];
            EXPECT_EQ(*verdict.relative_error == 0, float_is_exact);
            EXPECT_GE(*verdict.relative_error, 0);
            exact_floats += float_is_exact ? 1 : 0;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
    EXPECT_GT(exact_floats, 0);
}

} // namespace
