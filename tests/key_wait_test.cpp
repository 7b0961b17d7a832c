// The final key wait at a real terminal: the program runs on a
// pseudo-terminal as its controlling terminal, the test types at the other
// end and looks at the terminal's mode and input queue from the slave side.
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "expected_texts.hpp"
#include "terminal_screen.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::key_prompt;
using testing_support::two_by_two_input;

constexpr auto patience = 10s;

class KeyWait : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(slave, &initial_mode), 0);
    }

    void TearDown() override
    {
        if (child > 0 && !exited) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(master);
        close(slave);
        if (pipe_end >= 0)
            close(pipe_end);
    }

    // Starts the program with the terminal as controlling terminal and
    // standard input; standard output is the terminal too, or a pipe.
    void start(bool output_to_pipe = false)
    {
        int out_pipe[2] = {-1, -1};
        if (output_to_pipe) {
            ASSERT_EQ(pipe(out_pipe), 0);
        }
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(output_to_pipe ? out_pipe[1] : slave, 1);
            dup2(slave, 2);
            close(master);
            char program[] = MATRIX_INVERSION_PROGRAM;
            char* argv[] = {program, nullptr};
            char locale[] = "LC_ALL=C.UTF-8";
            char* envp[] = {locale, nullptr};
            execve(program, argv, envp);
            _exit(127);
        }
        if (output_to_pipe) {
            close(out_pipe[1]);
            pipe_end = out_pipe[0];
        }
    }

    void type(const std::string& keys)
    {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads what the terminal shows until text appears in it.
    bool shows(const std::string& text)
    {
        return testing_support::read_screen_until(
            master, screen,
            [&](const std::string& shown) { return shown.find(text) != std::string::npos; },
            patience);
    }

    bool in_key_mode() const
    {
        termios mode;
        return tcgetattr(slave, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
    }

    // True once the program has put the terminal into its key-reading mode.
    bool waits_for_key() const
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!in_key_mode()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    bool still_running()
    {
        int status = 0;
        return waitpid(child, &status, WNOHANG) == 0;
    }

    // The raw wait status once the program has ended, or -1 after patience.
    int wait_status()
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(10ms);
        }
        exited = true;
        return status;
    }

    bool mode_restored() const
    {
        termios now;
        if (tcgetattr(slave, &now) != 0)
            return false;
        return now.c_iflag == initial_mode.c_iflag && now.c_oflag == initial_mode.c_oflag &&
               now.c_cflag == initial_mode.c_cflag && now.c_lflag == initial_mode.c_lflag &&
               std::memcmp(now.c_cc, initial_mode.c_cc, sizeof now.c_cc) == 0;
    }

    // What a shell reading the terminal after the program would get.
    std::string left_in_input() const
    {
        termios raw = initial_mode;
        raw.c_lflag &= ~(ICANON | ECHO);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        tcsetattr(slave, TCSANOW, &raw);
        char buffer[256];
        const ssize_t got = read(slave, buffer, sizeof buffer);
        tcsetattr(slave, TCSANOW, &initial_mode);
        return got > 0 ? std::string(buffer, got) : std::string();
    }

    int master = -1, slave = -1, pipe_end = -1;
    pid_t child = -1;
    bool exited = false;
    termios initial_mode{};
    std::string screen;
};

struct key_case {
    const char* name;
    std::string key;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class KeyPress : public KeyWait, public testing::WithParamInterface<key_case> {};

TEST_P(KeyPress, EndsTheWaitWithNothingLeftAndTheModeRestored)
{
    start();
    type(two_by_two_input);
    ASSERT_TRUE(shows(key_prompt)) << screen;
    ASSERT_TRUE(waits_for_key());
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(still_running()) << "the program did not wait for a key";

    type(GetParam().key);
    const int status = wait_status();
    ASSERT_NE(status, -1) << "the key did not end the wait";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_TRUE(mode_restored());
    EXPECT_EQ(left_in_input(), "");
    // The key is not echoed; the prompt's line is ended on the terminal.
    EXPECT_TRUE(shows(key_prompt + "\r\n")) << screen;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         testing::Values(key_case{"cyrillic_letter", "\xD0\xB9"},
                                         key_case{"arrow", "\x1B[A"},
                                         key_case{"ctrl_c_is_a_key", "\x03"},
                                         key_case{"enter", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyWait, TypedAheadInputDoesNotEndTheWait)
{
    start();
    type(two_by_two_input + "5 6\n");
    ASSERT_TRUE(shows(key_prompt)) << screen;
    ASSERT_TRUE(waits_for_key());
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(still_running()) << "a line typed ahead ended the wait";
    type("x");
    const int status = wait_status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(left_in_input(), "");
}

class EndingSignal : public KeyWait, public testing::WithParamInterface<int> {};

TEST_P(EndingSignal, DuringTheWaitRestoresTheModeAndEndsByTheSignal)
{
    start();
    type(two_by_two_input);
    ASSERT_TRUE(shows(key_prompt)) << screen;
    ASSERT_TRUE(waits_for_key());
    kill(child, GetParam());
    const int status = wait_status();
    ASSERT_NE(status, -1) << "the signal did not end the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "wait status " << status;
    EXPECT_TRUE(mode_restored());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(strsignal(info.param)); });

TEST_F(KeyWait, OutputToAPipeDoesNotWait)
{
    start(/*output_to_pipe=*/true);
    type(two_by_two_input);
    const int status = wait_status();
    ASSERT_NE(status, -1) << "the program waited although its output is a pipe";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_TRUE(mode_restored());
}

} // namespace
