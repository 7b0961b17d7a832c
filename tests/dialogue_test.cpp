// The whole dialogue through the real program, with input from a file and
// output to a file, under a UTF-8 locale.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bad_inputs.hpp"
#include "expected_texts.hpp"
#include "program_runner.hpp"

namespace {

using namespace testing_support;

const std::vector<std::string> utf8_locale = {"LC_ALL=C.UTF-8"};

struct dialogue_case {
    std::string name;
    std::string input;
    std::string expected;
};

void PrintTo(const dialogue_case& c, std::ostream* os) { *os << c.name; }

class Dialogue : public testing::TestWithParam<dialogue_case> {};

TEST_P(Dialogue, WritesTheExpectedBytesAndSucceeds)
{
    const program_run run = run_program(GetParam().input, utf8_locale);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, GetParam().expected);
    EXPECT_EQ(run.error, "");
}

const std::string two_prompts = opening + "A[1,j]= A[2,j]= ";
const std::string singular_ending = singular_report + "\n" + key_prompt;
const std::string empty_result = opening + heading_line + determinant_label + "1\n\n" + key_prompt;

INSTANTIATE_TEST_SUITE_P(
    Runs, Dialogue,
    testing::Values(dialogue_case{"two_by_two", two_by_two_input, two_by_two_dialogue},
                    // Tokens count, not lines: all on one line, or with CR LF line ends.
                    dialogue_case{"all_on_one_line", "2 1 2 3 4", two_by_two_dialogue},
                    dialogue_case{"windows_line_ends", "2\r\n1 2\r\n3 4\r\n", two_by_two_dialogue},
                    dialogue_case{"singular", "2\n1 2\n2 4\n", two_prompts + singular_ending},
                    dialogue_case{"zero_corner_without_row_exchange", "2\n0 1\n1 0\n",
                                  two_prompts + singular_ending},
                    dialogue_case{"order_zero", "0\n", empty_result},
                    // Nothing is read after a negative order, so what follows is ignored.
                    dialogue_case{"negative_order", "-3\n1 2 3\n", empty_result},
                    dialogue_case{"most_negative_order", "-2147483648\n", empty_result},
                    dialogue_case{"negative_zeros_keep_their_sign", "2\n-1 0\n0 -1\n",
                                  two_prompts + heading_line +
                                      "      1       0      -1      -0 \n"
                                      "      0       1      -0      -1 \n" +
                                      determinant_label + "1\n\n" + key_prompt},
                    // 1/300 needs 8 characters and pushes the rest of its row right;
                    // the determinant keeps 4 significant digits.
                    dialogue_case{"wide_element", "2\n300 0\n0 500\n",
                                  two_prompts + heading_line +
                                      "      1       0 0.003333       0 \n"
                                      "      0       1       0   0.002 \n" +
                                      determinant_label + "1.5e+05\n\n" + key_prompt},
                    // An overflow to infinity leads to NaNs, which every build writes
                    // without a sign, whatever sign bit the processor gave them.
                    dialogue_case{"overflow_and_nan", "2\n1e-40 1\n1 1e-40\n",
                                  two_prompts + heading_line +
                                      "    nan     nan     nan     nan \n"
                                      "      0     nan     nan      -0 \n" +
                                      determinant_label + "-inf\n\n" + key_prompt},
                    dialogue_case{"three_by_three", "3\n1 2 3\n0 1 4\n5 6 0\n",
                                  opening + "A[1,j]= A[2,j]= A[3,j]= " + heading_line +
                                      "      1       0       0     -24      18       5 \n"
                                      "      0       1       0      20     -15      -4 \n"
                                      "      0       0       1      -5       4       1 \n" +
                                      determinant_label + "1\n\n" + key_prompt}),
    [](const testing::TestParamInfo<dialogue_case>& info) { return info.param.name; });

TEST(DialogueOutput, CountsAFailedWriteAsAFailure)
{
    const program_run run = run_program(two_by_two_input, utf8_locale, "/dev/full");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.error.find(utf8(u8"Не удалось записать вывод программы")), std::string::npos)
        << run.error;
}

TEST(DialogueOutput, LargestOrderIsInvertedAndPrinted)
{
    // The identity of order 50 inverts to itself.
    std::string input = "50\n";
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j)
            input += i == j ? "1 " : "0 ";
    const program_run run = run_program(input, utf8_locale);
    ASSERT_EQ(run.exit_status, 0);
    std::string identity_row_49;
    for (int j = 0; j < 100; ++j)
        identity_row_49 += j == 49 || j == 99 ? "      1 " : "      0 ";
    EXPECT_NE(run.output.find("A[50,j]= " + heading_line), std::string::npos);
    EXPECT_NE(run.output.find(identity_row_49 + "\n" + determinant_label + "1\n\n"),
              std::string::npos);
}

class BadInput : public testing::TestWithParam<bad_input_case> {};

TEST_P(BadInput, IsNamedWithItsPlaceAndEndsTheRunWithStatusOne)
{
    const bad_input_case& c = GetParam();
    const program_run run = run_program(c.input, utf8_locale);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.error, "");
    const std::string ending = c.report + "\n" + key_prompt;
    ASSERT_GE(run.output.size(), ending.size()) << run.output;
    EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending) << run.output;
    EXPECT_EQ(run.output.find(heading_line), std::string::npos) << "a result was printed";
    EXPECT_EQ(run.output.find(singular_report), std::string::npos) << "a result was printed";
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInput, testing::ValuesIn(bad_inputs),
                         [](const testing::TestParamInfo<bad_input_case>& info) {
                             return info.param.name;
                         });

TEST(BadInput, OrderAboveLimitAsksForNoCoefficient)
{
    const program_run run = run_program("51\n", utf8_locale);
    EXPECT_EQ(run.output, banner_line + size_prompt +
                              utf8(u8"Размер матрицы не должен превышать 50") + "\n" + key_prompt);
}

} // namespace
