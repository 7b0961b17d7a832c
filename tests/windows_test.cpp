// The 32-bit Windows program under Wine, with a Russian locale so that the
// ANSI code page is 1251 and the OEM code page 866, as on a Russian Windows.
// Its output must be the Linux program's output in code page 866 with CR LF
// line ends, byte for byte, numbers included.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <iconv.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "bad_inputs.hpp"
#include "corpus.hpp"
#include "expected_texts.hpp"
#include "program_runner.hpp"
#include "random_inputs.hpp"
#include "terminal_screen.hpp"

namespace {

using namespace testing_support;

const std::vector<std::string> wine_environment = {"PATH=/usr/bin:/bin",
                                                   "HOME=" WINE_PREFIX,
                                                   "WINEPREFIX=" WINE_PREFIX,
                                                   "WINEDEBUG=-all",
                                                   "WINEDLLOVERRIDES=mscoree,mshtml=",
                                                   "LC_ALL=ru_RU.UTF-8"};

program_run run_windows_program(const std::string& input)
{
    return run_command({WINE_COMMAND, WINDOWS_PROGRAM}, input, wine_environment);
}

// What a Russian Windows console receives for text a UTF-8 terminal shows:
// code page 866, and CR LF for every line end.
std::string as_console_bytes(const std::string& utf8_text)
{
    std::string crlf = with_crlf(utf8_text);
    iconv_t cd = iconv_open("CP866", "UTF-8");
    std::string out(crlf.size() + 16, '\0');
    char* in = crlf.data();
    std::size_t in_left = crlf.size();
    char* next = out.data();
    std::size_t room = out.size();
    iconv(cd, &in, &in_left, &next, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

TEST(WindowsProgram, WritesTheTwoByTwoDialogueInCodePage866WithCrLf)
{
    const program_run run = run_windows_program(two_by_two_input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, as_console_bytes(two_by_two_dialogue));
    // "Нажмите любую клавишу" in code page 866, written out independently.
    EXPECT_TRUE(run.output.ends_with("\x8D\xA0\xA6\xAC\xA8\xE2\xA5 \xAB\xEE\xA1\xE3\xEE "
                                     "\xAA\xAB\xA0\xA2\xA8\xE8\xE3"));
}

TEST(WindowsProgram, WritesUtf8WhereTheOemCodePageHasNoCyrillic)
{
    // An English system's OEM code page, 437, has no Cyrillic letters.
    std::vector<std::string> environment = wine_environment;
    environment.back() = "LC_ALL=en_US.UTF-8";
    const program_run run =
        run_command({WINE_COMMAND, WINDOWS_PROGRAM}, two_by_two_input, environment);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, with_crlf(two_by_two_dialogue));
}

TEST(WindowsProgram, ReportsASingularMatrix)
{
    const program_run run = run_windows_program("2\n1 2\n2 4\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output,
              as_console_bytes(opening + "A[1,j]= A[2,j]= " + singular_report + "\n" + key_prompt));
}

class WindowsBadInput : public testing::TestWithParam<bad_input_case> {};

TEST_P(WindowsBadInput, IsReportedAsOnLinuxWithStatusOne)
{
    const program_run run = run_windows_program(GetParam().input);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.output.ends_with(as_console_bytes(GetParam().report + "\n" + key_prompt)))
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Inputs, WindowsBadInput, testing::ValuesIn(bad_inputs),
                         [](const testing::TestParamInfo<bad_input_case>& info) {
                             return info.param.name;
                         });

TEST(WindowsProgram, ComputesTheSameNumbersAsTheLinuxProgram)
{
    std::mt19937 random(20261220);
    std::vector<std::string> inputs = {"2\n1e-40 1\n1 1e-40\n", "2\n3e38 3e38\n-3e38 3e38\n",
                                       "1\n1e-45\n", "3\n1 2 3\n4 5 6\n7 8 10\n"};
    for (int n : {3, 5, 8, 13, 21, 34, 50, 50})
        inputs.push_back(random_matrix_input(random, n));
    for (const std::string& input : inputs) {
        const program_run linux_run = run_program(input, {"LC_ALL=C.UTF-8"});
        const program_run windows_run = run_windows_program(input);
        EXPECT_EQ(windows_run.exit_status, linux_run.exit_status);
        EXPECT_EQ(windows_run.output, as_console_bytes(linux_run.output)) << "for the input\n"
                                                                          << input;
    }
}

// The output corpus, in code page 866 with CR LF line ends.
class WindowsCorpus : public testing::TestWithParam<corpus_entry> {};

TEST_P(WindowsCorpus, GivesTheRecordedBytesAndStatus)
{
    const program_run run = run_windows_program(GetParam().input);
    EXPECT_EQ(run.exit_status, GetParam().exit_status);
    EXPECT_EQ(run.output, as_console_bytes(GetParam().output));
}

INSTANTIATE_TEST_SUITE_P(Dialogues, WindowsCorpus, testing::ValuesIn(read_corpus(CORPUS_DIR)),
                         [](const testing::TestParamInfo<corpus_entry>& info) {
                             return info.param.name;
                         });

TEST(WindowsProgram, ImportsCharToOemAAndGetch)
{
    FILE* pipe = popen(OBJDUMP_COMMAND " -p " WINDOWS_PROGRAM, "r");
    ASSERT_NE(pipe, nullptr);
    std::string table;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        table.append(buffer, got);
    pclose(pipe);
    EXPECT_NE(table.find("USER32.dll"), std::string::npos);
    EXPECT_NE(table.find(" CharToOemA\n"), std::string::npos);
    EXPECT_NE(table.find(" _getch\n"), std::string::npos);
    // Linked on its own: no DLL of the C++ runtime beside the program.
    EXPECT_EQ(table.find("libstdc++"), std::string::npos);
    EXPECT_EQ(table.find("libgcc"), std::string::npos);
    EXPECT_EQ(table.find("libwinpthread"), std::string::npos);
}

// At a pseudo-terminal Wine gives the program a real console, which Wine
// draws with cursor movements of its own, in the terminal's charset, which
// it takes from the Unix locale. The test reads the console's text, types at
// it, and presses one key; it runs in a Russian and in an English locale,
// made for it with localedef.
class WindowsConsole : public testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite()
    {
        locale_dir = make_locales({"ru_RU.UTF-8", "en_US.UTF-8"}, missing);
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + locale_dir).c_str()); }

    void SetUp() override
    {
        if (!missing.empty())
            GTEST_SKIP() << "localedef could not make" << missing;
    }

    void TearDown() override
    {
        if (child > 0 && !exited) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (master >= 0)
            close(master);
    }

    void start()
    {
        child = forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<char*> envp;
            std::vector<std::string> environment = wine_environment;
            environment.back() = "LC_ALL=" + GetParam();
            environment.push_back("LOCPATH=" + locale_dir);
            environment.push_back("TERM=xterm");
            for (std::string& v : environment)
                envp.push_back(v.data());
            envp.push_back(nullptr);
            char wine[] = WINE_COMMAND;
            char program[] = WINDOWS_PROGRAM;
            char* argv[] = {wine, program, nullptr};
            execve(wine, argv, envp.data());
            _exit(127);
        }
    }

    // The console's text without its control sequences (ESC [ ... letter),
    // which Wine puts around what it draws; a move of the cursor to the
    // right, with which Wine draws blanks, counts as that many spaces.
    static std::string visible(const std::string& screen)
    {
        std::string text;
        for (std::size_t i = 0; i < screen.size(); ++i) {
            if (screen[i] == '\x1B' && i + 1 < screen.size() && screen[i + 1] == '[') {
                const std::size_t first = i += 2;
                while (i < screen.size() && !std::isalpha(static_cast<unsigned char>(screen[i])))
                    ++i;
                if (i < screen.size() && screen[i] == 'C')
                    text.append(std::max(1, std::atoi(screen.c_str() + first)), ' ');
            } else {
                text += screen[i];
            }
        }
        return text;
    }

    // Reads the console until text appears in it, or for a while.
    bool shows(const std::string& text,
               std::chrono::milliseconds patience = std::chrono::seconds(60))
    {
        return read_screen_until(
            master, screen,
            [&](const std::string& shown) {
                return visible(shown).find(text) != std::string::npos;
            },
            patience);
    }

    // Wine's console reads keys once it has put the terminal into raw mode
    // (on Linux the master side reports the terminal's mode).
    bool reads_keys()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        termios mode;
        while (tcgetattr(master, &mode) != 0 || (mode.c_lflag & ICANON) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            shows("\x01", std::chrono::milliseconds(50));
        }
        return true;
    }

    void type(const std::string& keys)
    {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // The raw wait status once the program has ended, or -1 after a while.
    int wait_status()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            shows("\x01", std::chrono::milliseconds(50)); // drains the console's output
        }
        exited = true;
        return status;
    }

    static inline std::string locale_dir;
    static inline std::string missing;
    int master = -1;
    pid_t child = -1;
    bool exited = false;
    std::string screen;
};

TEST_P(WindowsConsole, ShowsCyrillicTakesARowAgainAndWaitsForOneKey)
{
    start();
    ASSERT_TRUE(shows(utf8(u8"Задайте размер матрицы:"))) << visible(screen);
    EXPECT_NE(visible(screen).find(utf8(u8"Программа демонстрирует обращение матриц")),
              std::string::npos);
    ASSERT_TRUE(reads_keys());
    type("2\r");
    ASSERT_TRUE(shows("A[1,j]=")) << visible(screen);
    type("1 x 2\r");
    ASSERT_TRUE(shows(utf8(u8"Коэффициент A[1,2] не является числом"))) << visible(screen);
    type("1 2\r");
    ASSERT_TRUE(shows("A[2,j]=")) << visible(screen);
    type("3 4\r");
    ASSERT_TRUE(shows("-0.5")) << visible(screen);
    ASSERT_TRUE(shows(key_prompt)) << visible(screen);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program did not wait for a key";
    type("x");
    status = wait_status();
    ASSERT_NE(status, -1) << "the key did not end the program";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowsConsole, testing::Values("ru_RU.UTF-8", "en_US.UTF-8"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, 5);
                             return name;
                         });

} // namespace
