// Faults around the program: standard input that cannot be read (a
// directory, a closed descriptor, a read that fails at any point) and
// standard output that cannot be written at any point. Every run must end
// with status 1 and its report, never with an abort; a failed write ends it
// at once, with nothing more read.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The report of a failed write, as the last line of standard error (where
// the program is started through an emulator, its shell may warn of the
// preloaded library first).
void expect_unwritable_report(const std::string& error, const std::string& what)
{
    EXPECT_TRUE(error.ends_with(unwritable_report + "\n")) << what << ":\n" << error;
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

// The input is read in blocks, a few for the whole matrix, so a write that
// fails before the last block would be followed by reads if the run went on.
TEST_F(FaultInjection, AFailedWriteAtAnyPointEndsTheRunWithStatusOneAndReadsNoMore)
{
    ASSERT_GT(writes, 2) << "the fault library saw too few writes";
    ASSERT_GT(reads, 2) << "the input is read in too few blocks to tell";
    const std::string dir = make_temporary_directory();
    for (long k = 1; k <= writes; ++k) {
        const program_run run = run_program(input, faulty({"FAULT_WRITE_AT=" + std::to_string(k),
                                                           "FAULT_COUNTS=" + dir + "/counts"}));
        EXPECT_EQ(run.exit_status, 1) << "write " << k;
        expect_unwritable_report(run.error, "write " + std::to_string(k));
        long all_reads = 0, all_writes = 0, later_reads = -1;
        std::ifstream(dir + "/counts") >> all_reads >> all_writes >> later_reads;
        EXPECT_EQ(later_reads, 0) << "write " << k << " failed, then the input was read on";
        EXPECT_EQ(all_writes, k) << "write " << k << " failed, then the output was written on";
    }
    std::filesystem::remove_all(dir);
}

// The practice reads a line an action or a row and writes as it goes: a
// read that fails at any point ends it with the report and status 1, and a
// write that fails ends it at once, with nothing more read. Its lines are
// long with blanks, so that they fill a few blocks of input.
TEST(PracticeFaults, AFailedReadOrWriteAtAnyPointEndsThePracticeWithStatusOne)
{
    std::string input = "3\n2 1 1\n1 3 2\n1 0 0\n";
    const std::string blanks(2000, ' ');
    for (const char* line : {"?", "1 <> 3", "2 - 1", "0 3 2 0 1 -1", "!", "x", "!", "2 / 3"})
        input += line + blanks + "\n";
    const std::string dir = make_temporary_directory();
    const program_run whole =
        run_program_with({"--practice"}, input, faulty({"FAULT_COUNTS=" + dir + "/counts"}));
    long reads = 0, writes = 0;
    std::ifstream(dir + "/counts") >> reads >> writes;
    ASSERT_EQ(whole.exit_status, 0) << whole.output << whole.error;
    ASSERT_GT(reads, 2) << "the input is read in too few blocks to tell";
    for (long k = 1; k <= reads; ++k) {
        const program_run run =
            run_program_with({"--practice"}, input, faulty({"FAULT_READ_AT=" + std::to_string(k)}));
        expect_unreadable(run, "read " + std::to_string(k));
        EXPECT_EQ(run.output.find(utf8(u8"Готово")), std::string::npos) << "read " << k;
    }
    for (long k = 1; k <= writes; ++k) {
        const program_run run = run_program_with(
            {"--practice"}, input,
            faulty({"FAULT_WRITE_AT=" + std::to_string(k), "FAULT_COUNTS=" + dir + "/counts"}));
        EXPECT_EQ(run.exit_status, 1) << "write " << k;
        expect_unwritable_report(run.error, "write " + std::to_string(k));
        long all_reads = 0, all_writes = 0, later_reads = -1;
        std::ifstream(dir + "/counts") >> all_reads >> all_writes >> later_reads;
        EXPECT_EQ(later_reads, 0) << "write " << k << " failed, then the input was read on";
    }
    std::filesystem::remove_all(dir);
}

// How standard output fails at its first write.
enum class output_fault {
    fault_library, // the first write fails with EIO
    device_full,   // /dev/full: ENOSPC
    reader_gone,   // a pipe whose reader has closed it, SIGPIPE ignored: EPIPE
};

struct output_fault_case {
    const char* name;
    output_fault fault;
};

void PrintTo(const output_fault_case& c, std::ostream* os) { *os << c.name; }

struct pipe_run {
    int exit_status = -1; // -1 when the program did not exit normally
    std::string error;
    int unread = -1; // the bytes of input left in the pipe
};

// Runs the program with the arguments, its standard input a pipe that holds
// the whole input and whose writing end stays open while it runs, so that
// the program could read all of it at any time, and its standard output
// failing at the first write. Waits for the program to end.
pipe_run run_with_input_in_open_pipe(const std::vector<std::string>& arguments,
                                     const std::string& input, output_fault fault)
{
    int in[2], out[2] = {-1, -1};
    if (pipe(in) != 0 || (fault == output_fault::reader_gone && pipe(out) != 0))
        throw std::runtime_error("cannot make a pipe");
    // All of it now, without blocking: the pipe must hold it.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("the input does not fit in a pipe");
    if (out[0] >= 0)
        close(out[0]);
    const std::string dir = make_temporary_directory();
    const std::string err_path = dir + "/err";

    const std::vector<std::string> environment = fault == output_fault::fault_library
                                                     ? faulty({"FAULT_WRITE_AT=1"})
                                                     : std::vector<std::string>{"LC_ALL=C.UTF-8"};
    std::vector<char*> envp = testing_support::c_strings(environment);
    std::vector<std::string> command = {MATRIX_INVERSION_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = testing_support::c_strings(command);

    const pid_t child = fork();
    if (child == 0) {
        const int out_fd = fault == output_fault::reader_gone   ? out[1]
                           : fault == output_fault::device_full ? open("/dev/full", O_WRONLY)
                                                                : open("/dev/null", O_WRONLY);
        const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out_fd < 0 || err_fd < 0)
            _exit(127);
        dup2(in[0], 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        close(in[0]);
        close(in[1]);
        // An ignored signal stays ignored across exec.
        if (fault == output_fault::reader_gone)
            signal(SIGPIPE, SIG_IGN);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (out[1] >= 0)
        close(out[1]);
    pipe_run run;
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ioctl(in[0], FIONREAD, &run.unread);
    close(in[0]);
    close(in[1]);
    std::ifstream err(err_path, std::ios::binary);
    run.error.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove_all(dir);
    return run;
}

// The longest run there is, the steps with the exact fractions of a 50 x 50
// matrix, ends at its first line where the output cannot be written, with
// the report and status of any failed write, and reads nothing.
class FailedFirstWrite : public testing::TestWithParam<output_fault_case> {};

TEST_P(FailedFirstWrite, EndsTheLongestRunUnread)
{
    std::mt19937 random(15);
    const std::string input = random_matrix_input(random, 50, input_kind::dominated);
    const pipe_run run =
        run_with_input_in_open_pipe({"--steps", "--exact"}, input, GetParam().fault);
    EXPECT_EQ(run.exit_status, 1);
    expect_unwritable_report(run.error, GetParam().name);
    EXPECT_EQ(run.unread, static_cast<int>(input.size())) << "the input was read";
}

INSTANTIATE_TEST_SUITE_P(
    StandardOutput, FailedFirstWrite,
    testing::Values(output_fault_case{"failing_write", output_fault::fault_library},
                    output_fault_case{"full_device", output_fault::device_full},
                    output_fault_case{"pipe_without_reader", output_fault::reader_gone}),
    [](const auto& info) { return std::string(info.param.name); });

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
