// The whole dialogue through the real program, with input from a file and
// output to a file, under a UTF-8 locale.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bad_inputs.hpp"
#include "dialogue_cases.hpp"
#include "expected_texts.hpp"
#include "program_runner.hpp"

namespace {

using namespace testing_support;

const std::vector<std::string> utf8_locale = {"LC_ALL=C.UTF-8"};

class Dialogue : public testing::TestWithParam<dialogue_case> {};

TEST_P(Dialogue, WritesTheExpectedBytesAndSucceeds)
{
    const program_run run = run_program(GetParam().input, utf8_locale);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, GetParam().expected);
    EXPECT_EQ(run.error, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, Dialogue, testing::ValuesIn(dialogue_cases),
                         [](const testing::TestParamInfo<dialogue_case>& info) {
                             return info.param.name;
                         });

TEST(DialogueOutput, CountsAFailedWriteAsAFailure)
{
    const program_run run = run_program(two_by_two_input, utf8_locale, "/dev/full");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.error.find(utf8(u8"Не удалось записать вывод программы")), std::string::npos)
        << run.error;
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
