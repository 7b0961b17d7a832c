// Token grammar of the order and the coefficients: what is a number of its
// kind, what is rejected and why, and what a value rounds to.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_line.hpp"
#include "input.hpp"
#include "inversion/exact_numbers.hpp"
#include "program_runner.hpp"

namespace {

using console::discard_line;
using console::MAX_TOKEN_LENGTH;
using console::read_coefficient;
using console::read_order;
using console::take_line_end;
using console::token_status;
using testing_support::utf8;

// One row of the order table: the input, the status it must give, and the value that goes with a
// status of read. The last member has a default, so rows that do not concern the start of the
// input leave it out.
struct order_case {
    std::string input;
    token_status status;
    // Compared only where the status is read; the 0 in the rejected rows is a filler that the test
    // does not look at.
    int value;
    // The first token of the input, where a byte-order mark is skipped.
    bool at_input_start = false;
};

class ReadOrder : public testing::TestWithParam<order_case> {};

// Each row gets a stream of its own, so no row sees what another left unread. What value holds
// after a rejected token is left open here: only the status is checked then.
TEST_P(ReadOrder, AcceptsOnlyWholeDecimalIntegersOf32Bits)
{
    const order_case& c = GetParam();
    std::istringstream in(c.input);
    // No row expects -99, so a reader that reports a number without storing it fails the
    // comparison below.
    int value = -99;
    EXPECT_EQ(read_order(in, value, c.at_input_start), c.status) << '"' << c.input << '"';
    if (c.status == token_status::read) {
        EXPECT_EQ(value, c.value);
    }
}

// The int limits are tried from both sides: -2147483648 and 2147483647 are read, and one step
// beyond either is out of range rather than not a number. The smallest int is written as
// -2147483647 - 1 because 2147483648 itself does not fit an int. The cut byte-order mark is split
// into two literals because a hex escape takes all the hex digits after it, and would swallow the
// 2.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ReadOrder,
    testing::Values(
        order_case{"2", token_status::read, 2}, order_case{"  \t\r\n +3", token_status::read, 3},
        order_case{"-0", token_status::read, 0}, order_case{"007", token_status::read, 7},
        order_case{"-2147483648", token_status::read, -2147483647 - 1},
        order_case{"2147483647", token_status::read, 2147483647},
        order_case{"2147483648", token_status::out_of_range, 0},
        order_case{"-2147483649", token_status::out_of_range, 0},
        order_case{"99999999999999999999999999", token_status::out_of_range, 0},
        order_case{"2.5", token_status::not_a_number, 0},
        order_case{"2x", token_status::not_a_number, 0},
        order_case{"abc", token_status::not_a_number, 0},
        order_case{"+", token_status::not_a_number, 0},
        order_case{"--2", token_status::not_a_number, 0},
        order_case{"2e1", token_status::not_a_number, 0}, order_case{"", token_status::ended, 0},
        order_case{" \n\t ", token_status::ended, 0},
        // Copied from typeset text: a typographic minus or an en dash as the
        // sign; no-break and thin spaces inside the token.
        order_case{utf8(u8"\u22123"), token_status::read, -3},
        order_case{utf8(u8"\u20133"), token_status::read, -3},
        order_case{utf8(u8"3\u2212"), token_status::not_a_number, 0},
        order_case{utf8(u8"-\u22123"), token_status::not_a_number, 0},
        order_case{utf8(u8"1\u00A00"), token_status::no_break_space, 0},
        order_case{utf8(u8"1\u202F0"), token_status::no_break_space, 0},
        order_case{utf8(u8"\u20072"), token_status::no_break_space, 0},
        order_case{utf8(u8"2\u2009"), token_status::thin_space, 0},
        // A byte-order mark is skipped at the very start of the input only:
        // the whole mark, once, before anything else.
        order_case{utf8(u8"\uFEFF2\n"), token_status::read, 2, true},
        order_case{utf8(u8"\uFEFF\r\n 12"), token_status::read, 12, true},
        order_case{utf8(u8"\uFEFF"), token_status::ended, 0, true},
        order_case{"3", token_status::read, 3, true},
        order_case{utf8(u8"\uFEFF2"), token_status::not_a_number, 0},
        order_case{utf8(u8" \uFEFF2"), token_status::not_a_number, 0, true},
        order_case{"\xEF\xBB"
                   "2",
                   token_status::not_a_number, 0, true},
        order_case{utf8(u8"\uFEFF\uFEFF2"), token_status::not_a_number, 0, true}));

// A row of the coefficient table. The value counts only with a status of read, and then to the
// bit, so a row must give the sign of a zero as well.
struct coefficient_case {
    std::string input;
    token_status status;
    float value;
};

class ReadCoefficient : public testing::TestWithParam<coefficient_case> {};

// Runs one token through read_coefficient without asking for the number as written; the
// ExactCoefficient tests cover that part with the same function.
TEST_P(ReadCoefficient, AcceptsOnlyWholeDecimalNumbersThatFitAFloat)
{
    const coefficient_case& c = GetParam();
    std::istringstream in(c.input);
    float value = -99.0f;
    EXPECT_EQ(read_coefficient(in, value), c.status) << '"' << c.input << '"';
    if (c.status == token_status::read) {
        // The bits are compared, not the floats, since 0.0f == -0.0f holds: with == a reader that
        // lost the sign of "-0", or of "-7e-46" on its way to zero, would pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.value))
            << '"' << c.input << "\" gave " << value;
    }
}

// The pattern 1 is the least positive float, 2^-149 or about 1.4e-45. Half of it, about 7.006e-46,
// is the border below which a token rounds to zero: 1e-45 lies above the border and 7e-46 just
// under it.
const float smallest_subnormal = std::bit_cast<float>(std::uint32_t{1});
// The largest finite exponent with all fraction bits set: (2 - 2^-23) * 2^127, about 3.4028235e38.
const float largest_float = std::bit_cast<float>(std::uint32_t{0x7F7FFFFF});

// Too small is read as a signed zero, too large is refused. In the ties, 16777217 lies midway
// between 16777216 and 16777218 and 16777219 midway between 16777218 and 16777220; each goes to
// the neighbour with the even significand. 33554435/2 is 16777217.5, no tie, so it goes up. The
// fraction with numerator 3 is 3/2^151, three quarters of the smallest subnormal, hence rounds to
// it. The token with a NUL inside is built with its length, as a plain literal would stop at the
// NUL and test "1".
INSTANTIATE_TEST_SUITE_P(
    Tokens, ReadCoefficient,
    testing::Values(coefficient_case{"1.5", token_status::read, 1.5f},
                    coefficient_case{"+1.5", token_status::read, 1.5f},
                    coefficient_case{"-.5", token_status::read, -0.5f},
                    coefficient_case{"5.", token_status::read, 5.0f},
                    coefficient_case{"1E-3", token_status::read, 0.001f},
                    coefficient_case{"2e+2", token_status::read, 200.0f},
                    coefficient_case{"-0", token_status::read, -0.0f},
                    coefficient_case{"0.1", token_status::read, 0.1f},
                    // Correct rounding, not rounding through double: this decimal lies
                    // just above the midpoint of 1 and the next float.
                    coefficient_case{"1.00000005960464477539062500001", token_status::read,
                                     std::bit_cast<float>(std::uint32_t{0x3F800001})},
                    coefficient_case{"3.4028235e38", token_status::read, largest_float},
                    coefficient_case{"1e-45", token_status::read, smallest_subnormal},
                    coefficient_case{"1e-50", token_status::read, 0.0f},
                    coefficient_case{"-7e-46", token_status::read, -0.0f},
                    coefficient_case{"0e999999999999", token_status::read, 0.0f},
                    coefficient_case{"0.000001e-99999999999", token_status::read, 0.0f},
                    coefficient_case{"3.5e38", token_status::out_of_range, 0},
                    coefficient_case{"-1e39", token_status::out_of_range, 0},
                    coefficient_case{"1e99999999999", token_status::out_of_range, 0},
                    coefficient_case{"inf", token_status::not_a_number, 0},
                    coefficient_case{"-infinity", token_status::not_a_number, 0},
                    coefficient_case{"nan", token_status::not_a_number, 0},
                    coefficient_case{"0x10", token_status::not_a_number, 0},
                    // One comma where the point belongs is a fault of its own.
                    coefficient_case{"1,5", token_status::decimal_comma, 0},
                    coefficient_case{"-0,25", token_status::decimal_comma, 0},
                    coefficient_case{",5", token_status::decimal_comma, 0},
                    coefficient_case{"1,5e3", token_status::decimal_comma, 0},
                    coefficient_case{"1,5,0", token_status::not_a_number, 0},
                    coefficient_case{"1.5,0", token_status::not_a_number, 0},
                    coefficient_case{"1e3,5", token_status::not_a_number, 0},
                    coefficient_case{",", token_status::not_a_number, 0},
                    coefficient_case{"4x", token_status::not_a_number, 0},
                    coefficient_case{".", token_status::not_a_number, 0},
                    coefficient_case{"-", token_status::not_a_number, 0},
                    coefficient_case{"e5", token_status::not_a_number, 0},
                    coefficient_case{"1e", token_status::not_a_number, 0},
                    coefficient_case{"1e+", token_status::not_a_number, 0},
                    coefficient_case{"1.2.3", token_status::not_a_number, 0},
                    coefficient_case{"+-1", token_status::not_a_number, 0},
                    coefficient_case{std::string("1\0", 2), token_status::not_a_number, 0},
                    // A typographic minus (U+2212) or an en dash (U+2013) in
                    // the place of a sign is a minus, and nowhere else.
                    coefficient_case{utf8(u8"\u22120.5"), token_status::read, -0.5f},
                    coefficient_case{utf8(u8"\u2013.5"), token_status::read, -0.5f},
                    coefficient_case{utf8(u8"1e\u22123"), token_status::read, 0.001f},
                    coefficient_case{utf8(u8"\u20132E\u20131"), token_status::read, -0.2f},
                    coefficient_case{utf8(u8"\u22121,5"), token_status::decimal_comma, 0},
                    coefficient_case{utf8(u8"1\u22122"), token_status::not_a_number, 0},
                    coefficient_case{utf8(u8"\u2212\u22121"), token_status::not_a_number, 0},
                    coefficient_case{utf8(u8"+\u22121"), token_status::not_a_number, 0},
                    coefficient_case{utf8(u8"1.5\u2013"), token_status::not_a_number, 0},
                    coefficient_case{utf8(u8"\u20141"), token_status::not_a_number, 0}, // em dash
                    coefficient_case{"\xE2\x88", token_status::not_a_number, 0},
                    // No-break and thin spaces are not separators.
                    coefficient_case{utf8(u8"1\u00A0000"), token_status::no_break_space, 0},
                    coefficient_case{utf8(u8"0,5\u202F"), token_status::no_break_space, 0},
                    coefficient_case{utf8(u8"1\u20075"), token_status::no_break_space, 0},
                    coefficient_case{utf8(u8"1\u2009000.5"), token_status::thin_space, 0},
                    coefficient_case{utf8(u8"\uFEFF1"), token_status::not_a_number, 0},
                    coefficient_case{"", token_status::ended, 0},
                    // Fractions p/q, rounded once to the nearest float, ties to
                    // even.
                    coefficient_case{"1/3", token_status::read,
                                     std::bit_cast<float>(std::uint32_t{0x3EAAAAAB})},
                    coefficient_case{"-2/5", token_status::read, -0.4f},
                    coefficient_case{"+7/1", token_status::read, 7.0f},
                    coefficient_case{"-0/5", token_status::read, -0.0f},
                    coefficient_case{"0/1", token_status::read, 0.0f},
                    coefficient_case{utf8(u8"\u22122/5"), token_status::read, -0.4f},
                    coefficient_case{"16777217/1", token_status::read, 16777216.0f}, // a tie
                    coefficient_case{"16777219/1", token_status::read, 16777220.0f}, // a tie
                    coefficient_case{"33554435/2", token_status::read, 16777218.0f}, // 2^24 + 1.5
                    coefficient_case{"1/713623846352979940529142984724747568191373312",
                                     token_status::read, smallest_subnormal}, // 2^-149
                    // Half the smallest subnormal is a tie that goes to zero; a
                    // little more goes to the subnormal.
                    coefficient_case{"1/1427247692705959881058285969449495136382746624",
                                     token_status::read, 0.0f},
                    coefficient_case{"-3/2854495385411919762116571938898990272765493248",
                                     token_status::read, -smallest_subnormal},
                    coefficient_case{"340282346638528859811704183484516925440/1",
                                     token_status::read, largest_float},
                    // Just below the midpoint between the largest float and
                    // 2^128, and the midpoint itself, which rounds to 2^128.
                    coefficient_case{"340282356779733661637539395458142568447/1",
                                     token_status::read, largest_float},
                    coefficient_case{"340282356779733661637539395458142568448/1",
                                     token_status::out_of_range, 0},
                    coefficient_case{"-1000000000000000000000000000000000000000/1",
                                     token_status::out_of_range, 0},
                    coefficient_case{"1/0", token_status::zero_denominator, 0},
                    coefficient_case{"-0/000", token_status::zero_denominator, 0},
                    coefficient_case{"1/2/3", token_status::not_a_number, 0},
                    coefficient_case{"1/", token_status::not_a_number, 0},
                    coefficient_case{"/2", token_status::not_a_number, 0},
                    coefficient_case{"1/-2", token_status::not_a_number, 0},
                    coefficient_case{"1/+2", token_status::not_a_number, 0},
                    coefficient_case{"1.5/2", token_status::not_a_number, 0},
                    coefficient_case{"1/2e3", token_status::not_a_number, 0},
                    coefficient_case{"1,5/2", token_status::not_a_number, 0}));

// A row for the exact reading: one token with the two things kept of it, its value in lowest terms
// and its text.
struct exact_case {
    std::string token;
    std::string exact; // as the rational type writes it
    std::string text;  // the token as taken
};

// The suite of the table below. Its tests are listed under the instantiation's prefix, as
// Tokens/ExactCoefficient, so the plain TESTs of the same name further down form a separate suite
// without a parameter.
class ExactCoefficient : public testing::TestWithParam<exact_case> {};

// The number as written, read once with its float.
inversion::written_number written_as(const std::string& token)
{
    // A token that is not read is recorded as a failure, but the function still returns: the
    // ASSERT macros need a function returning void. The float is dropped, yet it must be in range,
    // so a token passed here may underflow to zero but not overflow.
    std::istringstream in(token);
    float value = 0;
    inversion::written_number written;
    EXPECT_EQ(read_coefficient(in, value, &written), token_status::read) << token;
    return written;
}

// The exact value is the number as written, not its float; the text is the
// token with its signs in ASCII.
TEST_P(ExactCoefficient, IsTheNumberAsWritten)
{
    const inversion::written_number written = written_as(GetParam().token);
    inversion::exact_rational value;
    // The limit of 1000 is far above what the tokens of the table need, so a refusal here is a
    // fault and not the limit at work.
    ASSERT_TRUE(inversion::exact_value(written, 1000, value));
    // Comparing the written form also checks that the fraction is reduced: -6/4 must come out as
    // -3/2, and 2.50e2 as 250 with no denominator.
    EXPECT_EQ(value.str(), GetParam().exact) << GetParam().token;
    EXPECT_EQ(written.text, GetParam().text) << GetParam().token;
}

// The text keeps what the value loses: the plus of "+7", the zeros of "00.0100e+3", the unreduced
// "-6/4". The token with typographic signs is cut into pieces because the digits 2 and 1 would
// otherwise be taken into the hex escapes before them; its value is -2.5 * 10^-1 = -1/4.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ExactCoefficient,
    testing::Values(exact_case{"1.5", "3/2", "1.5"}, exact_case{"0.1", "1/10", "0.1"},
                    exact_case{"-.5", "-1/2", "-.5"},
                    exact_case{"1e-30", "1/1000000000000000000000000000000", "1e-30"},
                    exact_case{"2.50e2", "250", "2.50e2"}, exact_case{"+7", "7", "+7"},
                    exact_case{"1/3", "1/3", "1/3"}, exact_case{"-6/4", "-3/2", "-6/4"},
                    exact_case{"-0", "0", "-0"}, exact_case{"12/1", "12", "12/1"},
                    exact_case{"\xE2\x88\x92"
                               "2.5e\xE2\x80\x93"
                               "1",
                               "-1/4", "-2.5e-1"},
                    exact_case{"00.0100e+3", "10", "00.0100e+3"}));

// The exponent is what makes these tokens long: 1e-999999 is nine characters, but its denominator
// would have a million digits. As a float it is simply zero, so written_as still reads it.
TEST(ExactCoefficient, RefusesANumberTooLongToWriteOut)
{
    // A value to recognise afterwards: a refusal must leave the result as it was, which is checked
    // after both refusals.
    inversion::exact_rational value = 5;
    EXPECT_FALSE(inversion::exact_value(written_as("1e-999999"), 20000, value));
    EXPECT_FALSE(inversion::exact_value(written_as("1e30"), 20, value));
    EXPECT_EQ(value, 5);
    // The limit is inclusive: with 20, a one followed by twenty zeros is still written out.
    EXPECT_TRUE(inversion::exact_value(written_as("1e20"), 20, value));
}

// Long digit strings, of every length across the word-sized pieces they are
// read in, with zeros leading and inside, as p/q and as decimals, against
// their value digit by digit.
TEST(ExactCoefficient, LongDigitStringsAreTheNumbersAsWritten)
{
    // The reference value, worked out the slow way so that it shares nothing with the reading in
    // pieces: "407" goes 4, 40, 407. Leading zeros keep x at 0 and do no harm.
    const auto digit_by_digit = [](const std::string& digits) {
        inversion::exact_integer x = 0;
        for (char d : digits)
            x = x * 10 + (d - '0');
        return x;
    };
    // A fixed seed, and plain remainders instead of the library's distributions, give the same
    // digits on each run and with each standard library, so a failure can be repeated.
    std::mt19937 random(37);
    // Makes a string of the given length. With leading_zeros the first digit is left as drawn, so
    // it may be zero; without it, it is drawn again from 1 to 9.
    const auto digits_of = [&](std::size_t length, bool leading_zeros) {
        std::string digits;
        for (std::size_t k = 0; k < length; ++k)
            digits += static_cast<char>('0' + random() % 10);
        // A denominator depends on this: it must not be zero, and with a first digit of at least 1
        // a q of L digits is at least 10^(L-1), so p / q stays below 10.
        if (!leading_zeros)
            digits[0] = static_cast<char>('1' + random() % 9);
        // Scatters zeros at steps of 1 to 7 places, so that pieces beginning with or made of zeros
        // turn up. It starts at 1 to leave the first digit as chosen above.
        for (std::size_t k = 1; k < length; k += 1 + random() % 7)
            digits[k] = '0';
        return digits;
    };
    // Up to 120 digits, so p and q alone are far beyond a float for most lengths; only their
    // quotient has to fit.
    for (std::size_t length = 1; length <= 120; ++length) {
        // p and q of one length, so that p / q is within a float's range.
        const bool zeros = length % 3 == 0;
        // Here q is drawn without leading zeros whatever the length, while p may have them at
        // lengths divisible by 3.
        const std::string p = digits_of(length, zeros), q = digits_of(length, false);
        inversion::exact_rational value;
        // Stops at the first length that fails, since value would then be left from an earlier
        // one; the message gives the digits.
        ASSERT_TRUE(inversion::exact_value(written_as(p + "/" + q), 1000, value)) << p << "/" << q;
        // The constructor reduces the fraction, so the two sides are equal as numbers even where p
        // and q share a factor.
        EXPECT_EQ(value, inversion::exact_rational(digit_by_digit(p), digit_by_digit(q)))
            << p << "/" << q;
        // A decimal of at most 38 digits before its point, within a float.
        const std::string whole = p.substr(0, std::min<std::size_t>(length, 38));
        // The cut at 38 digits keeps the whole part below 10^38, under the largest float of about
        // 3.4 * 10^38; all of q goes after the point.
        const std::string decimal = whole + "." + q;
        ASSERT_TRUE(inversion::exact_value(written_as(decimal), 1000, value)) << decimal;
        // Moving the point to the end gives the numerator, and the digits after it give the power
        // of ten: 12045.30701 is 1204530701 / 10^5.
        EXPECT_EQ(value, inversion::exact_rational(
                             digit_by_digit(whole + q),
                             boost::multiprecision::pow(inversion::exact_integer(10),
                                                        static_cast<unsigned>(q.size()))))
            << decimal;
    }
}

// A line end is a blank like any other between tokens: the order and the coefficients are taken
// from two lines without anything being called in between.
TEST(ReadTokens, TakeOneTokenAtATimeAcrossLines)
{
    std::istringstream in("3\n1 -2.5\t\t4e1\n\n");
    int n = 0;
    float a = 0, b = 0, c = 0, d = 0;
    // Fatal checks, because each read starts where the one before stopped and the later values
    // mean nothing once one has failed.
    ASSERT_EQ(read_order(in, n), token_status::read);
    ASSERT_EQ(read_coefficient(in, a), token_status::read);
    ASSERT_EQ(read_coefficient(in, b), token_status::read);
    ASSERT_EQ(read_coefficient(in, c), token_status::read);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, -2.5f);
    EXPECT_EQ(c, 40.0f);
    // Two line ends are left, so this read passes blanks alone and must report the end, not an
    // empty token.
    EXPECT_EQ(read_coefficient(in, d), token_status::ended);
}

// Without a reading mode take_line_end answers yes or no: yes when blanks at most stand before the
// line end, which it then takes.
TEST(ReadTokens, TakeTheLineEndAfterATokenOnlyWhereNothingElseFollows)
{
    std::istringstream in("1 \t\r\n2 3\n\n4");
    float value = 0;
    ASSERT_EQ(read_coefficient(in, value), token_status::read);
    // The space, the tab and the carriage return before the line feed count as blanks.
    EXPECT_TRUE(take_line_end(in));
    ASSERT_EQ(read_coefficient(in, value), token_status::read);
    // The 3 still stands on the line. The refusal must not use it up, which the next read shows.
    EXPECT_FALSE(take_line_end(in));
    ASSERT_EQ(read_coefficient(in, value), token_status::read);
    EXPECT_EQ(value, 3.0f);
    // Only the one line end: the empty line after it is left unread.
    EXPECT_TRUE(take_line_end(in));
    // sgetc looks at the next character without taking it, so this sees exactly where
    // take_line_end stopped.
    EXPECT_EQ(in.rdbuf()->sgetc(), '\n');
}

TEST(ReadTokens, DiscardTheRestOfTheLineAndNoMore)
{
    std::istringstream in("x 1 2\n3\nrest");
    // Called before any token is read, so the whole first line goes and the next token is the 3.
    EXPECT_TRUE(discard_line(in));
    float value = 0;
    ASSERT_EQ(read_coefficient(in, value), token_status::read);
    EXPECT_EQ(value, 3.0f);
    // What is left of this line is its end alone; taking it must not touch the text that follows.
    EXPECT_TRUE(discard_line(in));
    // The last line has no line end, so the input runs out first and the answer is false.
    EXPECT_FALSE(discard_line(in));
}

TEST(ReadTokens, TakeTokensUpToTheLengthLimitAndRejectLongerOnes)
{
    // The longest accepted token still rounds correctly, both ways out of
    // the float range; one character more is too long.
    const std::string big = "1" + std::string(MAX_TOKEN_LENGTH - 1, '0');
    // Two characters for "0.", MAX_TOKEN_LENGTH - 3 zeros and the final 1 make exactly the limit.
    // The digit that is not zero comes last, so cutting the token short would change its value.
    const std::string small = "0." + std::string(MAX_TOKEN_LENGTH - 3, '0') + "1";
    // Not zero at the start, so that the 0.0f expected of the small number shows that it was
    // stored.
    float value = 1.0f;
    std::istringstream big_in(big);
    EXPECT_EQ(read_coefficient(big_in, value), token_status::out_of_range);
    std::istringstream small_in(small);
    EXPECT_EQ(read_coefficient(small_in, value), token_status::read);
    EXPECT_EQ(value, 0.0f);
    // A zero at the end of a decimal leaves its value alone, so the length is the one reason to
    // refuse it.
    std::istringstream longer_in(small + "0");
    EXPECT_EQ(read_coefficient(longer_in, value), token_status::too_long);
    int n = 0;
    // So many ones do not fit an int either; the length must be what is reported.
    std::istringstream order_in(std::string(MAX_TOKEN_LENGTH + 1, '1'));
    EXPECT_EQ(read_order(order_in, n), token_status::too_long);
}

// A terminal's input: each read hands over one piece, as a terminal hands
// over a line, or a line's beginning at Ctrl+D.
class terminal_reads : public std::streambuf {
  public:
    // The strings are taken over and kept, because the read area points straight into them.
    explicit terminal_reads(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  protected:
    // The stream calls this when its read area is used up. Each call that finds it empty hands
    // over one whole piece and no more, which is what lets the tests see where a read stops.
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // next_ stays at the end, so asking again gives the end of input again.
        if (next_ == pieces_.size())
            return traits_type::eof();
        // A piece must have at least one character, as its first one is returned below.
        std::string& piece = pieces_[next_++];
        // The pointers stay good while the buffer is in use: pieces_ is not changed after
        // construction.
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        // Returns the character without stepping past it, as underflow must; to_int_type keeps a
        // byte of 0xFF apart from the end of input.
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<std::string> pieces_;
    // The index of the piece to hand over next.
    std::size_t next_ = 0;
};

TEST(HandedOverInput, ATokenEndsWhereAPieceHandedOverEnds)
{
    // The pieces in turn: a line cut short, a whole line, another beginning, blanks alone, and the
    // end of that line.
    terminal_reads reads({"1 2", "3 4\n", "5", "  ", "6\n"});
    // The wrapper sits between the stream and the pieces and keeps the count of them. It refers to
    // reads and the stream to it, hence the order of declaration.
    console::handed_over_input typed(reads);
    std::istream in(&typed);
    using console::line_after;
    using console::reading;
    float value = 0;
    // All the reads here are in typed mode; the null pointer means that the number as written is
    // not wanted.
    const auto read = [&] { return read_coefficient(in, value, nullptr, reading::typed); };
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(take_line_end(in, reading::typed), line_after::goes_on);
    // The 2 ends with its piece: it is not read on into the 3 of the next.
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(take_line_end(in, reading::typed), line_after::handed_over);
    // Still one: finding that the piece is used up must not fetch the next, which at a terminal
    // would wait for the user.
    EXPECT_EQ(typed.handed_overs(), 1);
    EXPECT_FALSE(typed.ended_line());
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(typed.handed_overs(), 2);
    // This tells of the piece, not of the reading position: "3 4\n" ends with a line end, though
    // its 4 is still unread.
    EXPECT_TRUE(typed.ended_line());
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(take_line_end(in, reading::typed), line_after::ended);
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(take_line_end(in, reading::typed), line_after::handed_over);
    // Blanks handed over alone are passed over on the way to the next token.
    ASSERT_EQ(read(), token_status::read);
    EXPECT_EQ(value, 6.0f);
    // The piece of blanks counts too: one piece up to the 2, one more up to the 4, then "5", the
    // blanks and "6\n".
    EXPECT_EQ(typed.handed_overs(), 5);
    EXPECT_EQ(take_line_end(in, reading::typed), line_after::ended);
    EXPECT_EQ(read(), token_status::ended);
}

// In typed mode the end of a piece stops the discarding just as a line end does. A discard that
// looked for a line end would run on through "2\n", and the last read would find no number.
TEST(HandedOverInput, TheRestOfAPieceIsDiscardedAndNoMore)
{
    terminal_reads reads({"x 1", "2\n"});
    console::handed_over_input typed(reads);
    std::istream in(&typed);
    float value = 0;
    ASSERT_EQ(read_coefficient(in, value, nullptr, console::reading::typed),
              token_status::not_a_number);
    EXPECT_EQ(discard_line(in, console::reading::typed), console::line_after::handed_over);
    ASSERT_EQ(read_coefficient(in, value, nullptr, console::reading::typed), token_status::read);
    EXPECT_EQ(value, 2.0f);
}

// A line as a Windows console hands it over, and what the dialogue reads of
// it; an empty answer is the end of input.
struct console_line_case {
    // Also the name of the test, so it is made of letters, digits and underscores.
    const char* name;
    std::string handed;
    std::string read;
};

class ConsoleLine : public testing::TestWithParam<console_line_case> {};

TEST_P(ConsoleLine, IsWhatTheDialogueReads)
{
    std::string line = GetParam().handed;
    // The line is changed in place and the new length returned; what lies behind that length is
    // cut off here before the comparison.
    line.resize(console::take_console_line(line.data(), line.size()));
    EXPECT_EQ(line, GetParam().read);
}

// Ctrl+Z is the character 0x1A. After some text it ends the line there, and the line still gets
// its line feed; at the start it leaves nothing. A carriage return is dropped where it belongs to
// the line end and kept inside the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLine,
    testing::Values(console_line_case{"line", "1 2\r\n", "1 2\n"},
                    console_line_case{"ctrl_z_after_a_number", "2\x1A\r\n", "2\n"},
                    console_line_case{"ctrl_z_at_the_line_start", "\x1A\r\n", ""},
                    console_line_case{"text_after_ctrl_z_dropped", "3 4\x1Axy\r\n", "3 4\n"},
                    console_line_case{"lone_carriage_return_kept", "1\r2\r\n", "1\r2\n"}),
    [](const testing::TestParamInfo<console_line_case>& info) { return info.param.name; });

} // namespace
