// Faults around the program: standard input that cannot be read (a
// directory, a closed descriptor, a read that fails at any point) and
// standard output that cannot be written at any point. Every run must end
// with status 1 and its report, never with an abort.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_texts.hpp"
#include "program_runner.hpp"
#include "random_inputs.hpp"

namespace {

using namespace testing_support;

const std::string unreadable_ending = utf8(u8"Не удалось прочитать ввод") + "\n" + key_prompt;
const std::string unwritable_report = utf8(u8"Не удалось записать вывод программы");

// The environment of a run with the fault library preloaded; the sanitizers'
// runtime then is not the first library, which they must be told is wanted.
std::vector<std::string> faulty(std::vector<std::string> settings)
{
    settings.insert(settings.end(), {"LC_ALL=C.UTF-8", "LD_PRELOAD=" FAULT_LIBRARY,
                                     "ASAN_OPTIONS=verify_asan_link_order=0"});
    return settings;
}

void expect_unreadable(const program_run& run, const std::string& what)
{
    EXPECT_EQ(run.exit_status, 1) << what;
    EXPECT_TRUE(run.output.ends_with(unreadable_ending)) << what << ":\n" << run.output;
    EXPECT_EQ(run.output.find(heading_line), std::string::npos) << what << ": a result was printed";
}

class FaultInjection : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        std::mt19937 random(15);
        input = random_matrix_input(random, 50, input_kind::dominated);
        // How many reads and writes a whole run makes.
        const std::string dir = make_temporary_directory();
        const program_run run = run_program(input, faulty({"FAULT_COUNTS=" + dir + "/counts"}));
        std::ifstream(dir + "/counts") >> reads >> writes;
        std::filesystem::remove_all(dir);
        ASSERT_EQ(run.exit_status, 0) << run.output << run.error;
    }

    static inline std::string input;
    static inline long reads = 0, writes = 0;
};

TEST_F(FaultInjection, AFailedReadAtAnyPointEndsTheRunWithItsReport)
{
    ASSERT_GT(reads, 0) << "the fault library saw no read";
    for (const char* error : {"EIO", "EBADF"}) {
        for (long k = 1; k <= reads; ++k) {
            const program_run run =
                run_program(input, faulty({"FAULT_READ_AT=" + std::to_string(k),
                                           std::string("FAULT_READ_ERROR=") + error}));
            expect_unreadable(run, std::string(error) + " at read " + std::to_string(k));
        }
    }
}

TEST_F(FaultInjection, AFailedWriteAtAnyPointEndsTheRunWithStatusOne)
{
    ASSERT_GT(writes, 2) << "the fault library saw too few writes";
    for (long k = 1; k <= writes; ++k) {
        const program_run run = run_program(input, faulty({"FAULT_WRITE_AT=" + std::to_string(k)}));
        EXPECT_EQ(run.exit_status, 1) << "write " << k;
        EXPECT_NE(run.error.find(unwritable_report), std::string::npos) << "write " << k;
    }
}

struct redirection_case {
    const char* name;
    const char* redirection; // of the shell that starts the program
};

void PrintTo(const redirection_case& c, std::ostream* os) { *os << c.name; }

class UnreadableInput : public testing::TestWithParam<redirection_case> {};

TEST_P(UnreadableInput, IsReportedWithStatusOne)
{
    const std::string script = std::string("exec \"$0\" ") + GetParam().redirection;
    const program_run run =
        run_command({"/bin/sh", "-c", script, MATRIX_INVERSION_PROGRAM}, "", {"LC_ALL=C.UTF-8"});
    expect_unreadable(run, GetParam().name);
    EXPECT_EQ(run.output, banner_line + size_prompt + unreadable_ending);
}

INSTANTIATE_TEST_SUITE_P(StandardInput, UnreadableInput,
                         testing::Values(redirection_case{"a_directory", "</"},
                                         redirection_case{"closed", "<&-"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
