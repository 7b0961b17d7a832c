// Every dialogue of the output corpus through this build's program: the
// same bytes and the same exit status as the x86-64 GCC build wrote.
#include <string>

#include <gtest/gtest.h>

#include "case_name.hpp"

#include "corpus.hpp"
#include "program_runner.hpp"

namespace {

using namespace testing_support;

// Every dialogue of the corpus gives its output byte for byte, its status
// and nothing on standard error.
class Corpus : public testing::TestWithParam<corpus_entry> {};

TEST_P(Corpus, ByteForByte)
{
    const program_run run =
        run_program_with(GetParam().arguments, GetParam().input, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.exit_status, GetParam().exit_status);
    EXPECT_EQ(run.output, GetParam().output);
    EXPECT_EQ(run.error, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, Corpus, testing::ValuesIn(read_corpus(CORPUS_DIR)),
                         testing_support::case_name{});

} // namespace
