// Input typed at a real terminal: a fault is reported on a line of its own
// and the order, or the whole row, is asked for again; the end of input
// still ends the run with status 1. The test waits for each prompt before it
// types, as a person does, so the terminal's echo and the program's output
// come in a fixed order.
#include <string>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "expected_texts.hpp"
#include "terminal_program.hpp"

namespace {

using namespace testing_support;

class TypedInput : public TerminalProgram {
  protected:
    // Types one line once the screen shows what is expected before it.
    void answer(const std::string& expected, const std::string& line)
    {
        ASSERT_TRUE(shows(with_crlf(expected))) << screen;
        type(line + "\n");
    }

    // Presses a key at the key prompt and answers the exit status.
    int end_run()
    {
        EXPECT_TRUE(reaches_key_wait()) << screen;
        type("x");
        const int status = wait_status();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

const std::string two_by_two_result = heading_line +
                                      "      1       0      -2       1 \n"
                                      "      0       1     1.5    -0.5 \n" +
                                      determinant_label + "-2\n\n" + key_prompt;

TEST_F(TypedInput, BadCoefficientAsksForItsRowAgainAndKeepsTheRowsBefore)
{
    start();
    answer(size_prompt, "2");
    answer("A[1,j]= ", "1 2");
    answer("A[2,j]= ", "3 x 4");
    answer("A[2,j]= 3 x 4\n" + utf8(u8"Коэффициент A[2,2] не является числом") + "\nA[2,j]= ",
           "3 4");
    EXPECT_TRUE(shows(with_crlf("A[2,j]= 3 4\n" + two_by_two_result))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, BadOrderAndTooLargeOrderAreAskedForAgain)
{
    start();
    answer(size_prompt, "abc");
    answer("abc\n" + utf8(u8"Размер матрицы должен быть целым числом") + "\n" + size_prompt, "51");
    answer("51\n" + utf8(u8"Размер матрицы не должен превышать 50") + "\n" + size_prompt, "1");
    answer(instruction_line + "A[1,j]= ", "4");
    EXPECT_TRUE(shows(with_crlf(heading_line + "      1    0.25 \n"))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, DecimalCommaIsNamedAndTheRowAskedForAgain)
{
    start();
    answer(size_prompt, "1");
    answer("A[1,j]= ", "1,5");
    answer(utf8(u8"Коэффициент A[1,1] записан с запятой, дробную часть отделяют точкой") +
               "\nA[1,j]= ",
           "0.5");
    EXPECT_TRUE(shows(with_crlf(heading_line + "      1       2 \n"))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, ZeroDenominatorIsNamedAndTheRowAskedForAgain)
{
    start();
    answer(size_prompt, "1");
    answer("A[1,j]= ", "1/0");
    answer(utf8(u8"Коэффициент A[1,1]: знаменатель дроби равен нулю") + "\nA[1,j]= ", "1/4");
    EXPECT_TRUE(shows(with_crlf(heading_line + "      1       4 \n"))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, FaultAfterPromptsWrittenOnOneLineIsReportedOnALineOfItsOwn)
{
    // The whole first row and part of the second typed at once: the second
    // row's prompt stands after the echo, and the report must not follow it
    // on the same line.
    start();
    answer(size_prompt, "2");
    answer("A[1,j]= ", "1 2 3 x");
    answer("A[1,j]= 1 2 3 x\nA[2,j]= \n" + utf8(u8"Коэффициент A[2,2] не является числом") +
               "\nA[2,j]= ",
           "3 4");
    EXPECT_TRUE(shows(with_crlf(two_by_two_result))) << screen;
    EXPECT_EQ(end_run(), 0);
}

// A matrix pasted at the size prompt, written to the terminal in one piece
// as a terminal emulator pastes it: the terminal echoes all of its lines at
// once, before the program has read the first.
const std::string three_by_three_result = heading_line +
                                          "      1       0       0     -24      18       5 \n"
                                          "      0       1       0      20     -15      -4 \n"
                                          "      0       0       1      -5       4       1 \n" +
                                          determinant_label + "1\n\n" + key_prompt;

TEST_F(TypedInput, FaultInAPastedRowDropsTheRestOfThePaste)
{
    start();
    ASSERT_TRUE(shows(size_prompt)) << screen;
    type("3\n1 2 3\n0 1,5 4\n5 6 0\n");
    // The report starts a line of its own, wherever the terminal's echo of
    // the paste fell among the prompts, and row 2 is asked for again.
    const std::string report =
        utf8(u8"Коэффициент A[2,2] записан с запятой, дробную часть отделяют точкой");
    ASSERT_TRUE(shows(with_crlf(report + "\nA[2,j]= "))) << screen;
    EXPECT_NE(screen.find(with_crlf("\n" + report)), std::string::npos) << screen;
    // The pasted row 3 is not taken for row 2: the program waits there.
    keep_reading(std::chrono::milliseconds(300));
    EXPECT_EQ(screen.find("A[3,j]="), std::string::npos) << screen;
    type("0 1 4\n");
    answer("0 1 4\nA[3,j]= ", "5 6 0");
    EXPECT_TRUE(shows(with_crlf("5 6 0\n" + three_by_three_result))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, FaultInAPastedOrderDropsThePastedRows)
{
    start();
    ASSERT_TRUE(shows(size_prompt)) << screen;
    type("3x\n1 2 3\n0 1 4\n5 6 0\n");
    const std::string report = utf8(u8"Размер матрицы должен быть целым числом");
    ASSERT_TRUE(shows(with_crlf(report + "\n" + size_prompt))) << screen;
    EXPECT_NE(screen.find(with_crlf("\n" + report)), std::string::npos) << screen;
    keep_reading(std::chrono::milliseconds(300));
    EXPECT_EQ(screen.find(instruction_line), std::string::npos) << screen;
    type("2\n");
    answer("A[1,j]= ", "1 2");
    answer("A[2,j]= ", "3 4");
    EXPECT_TRUE(shows(with_crlf(two_by_two_result))) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, CleanPasteIsTakenWhole)
{
    start();
    ASSERT_TRUE(shows(size_prompt)) << screen;
    type("3\n1 2 3\n0 1 4\n5 6 0\n");
    // The echo of the paste may fall among the prompts; the result follows
    // the last of them.
    EXPECT_TRUE(shows(with_crlf(three_by_three_result))) << screen;
    EXPECT_NE(screen.find("A[3,j]= "), std::string::npos) << screen;
    EXPECT_EQ(end_run(), 0);
}

TEST_F(TypedInput, EndOfInputAfterAFaultStillEndsTheRunWithStatusOne)
{
    start();
    answer(size_prompt, "2");
    answer("A[1,j]= ", "1 x");
    ASSERT_TRUE(shows(with_crlf(utf8(u8"Коэффициент A[1,2] не является числом") + "\nA[1,j]= ")))
        << screen;
    type("\x04"); // Ctrl+D on an empty line
    EXPECT_TRUE(shows(with_crlf("A[1,j]= \n" + utf8(u8"Ввод закончился до коэффициента A[1,1]") +
                                "\n" + key_prompt)))
        << screen;
    EXPECT_EQ(end_run(), 1);
    EXPECT_EQ(screen.find(heading_line), std::string::npos) << screen;
}

// The practice at a terminal: each line typed after its prompt, every answer
// on a line of its own, an empty line for the rest of the solution.
TEST_F(TypedInput, PracticeAnswersEachLineTypedOnALineOfItsOwn)
{
    start_command({MATRIX_INVERSION_PROGRAM, "--practice"}, {"LC_ALL=C.UTF-8"});
    answer(size_prompt, "2");
    answer("A[1,j]= ", "1 2");
    answer("A[2,j]= ", "3 4");
    const std::string new_row = utf8(u8"Новая строка 2 (Enter - посчитать за вас): ");
    const std::string action = utf8(u8"Действие: ");
    answer("      3       4       0       1 \n\n" + action, "2 - 3*1");
    answer("2 - 3*1\n" + utf8(u8"Из строки 2 вычитается строка 1, умноженная на 3\n") + new_row,
           "0 -2 -3 2");
    answer("0 -2 -3 2\n" + utf8(u8"Неверно в столбце 4\n") + new_row, "0 -2 -3 1");
    answer("0 -2 -3 1\n" + utf8(u8"Верно\n") +
               "      1       2       1       0 \n"
               "      0      -2      -3       1 \n\n" +
               action,
           "1 * 0");
    answer("1 * 0\n" + utf8(u8"На ноль строку умножать и делить нельзя\n") + action, "");
    EXPECT_TRUE(
        shows(with_crlf(action + "\n" + utf8(u8"Решение до конца:\nСтрока 2 делится на -2\n"))))
        << screen;
    EXPECT_TRUE(shows(with_crlf(
        utf8(u8"Готово: слева единичная матрица, справа обратная. Действий: 3, по подсказкам от "
             u8"начала: 3\n\n") +
        key_prompt)))
        << screen;
    EXPECT_EQ(end_run(), 0);
}

// A terminal that hangs up while SIGHUP is ignored (under nohup, say): the
// read at the size prompt fails or ends, and the run ends by itself at once.
TEST_F(TypedInput, HangUpWithSigHupIgnoredEndsTheRunWithStatusOne)
{
    ignored_signals = {SIGHUP};
    start();
    ASSERT_TRUE(shows(size_prompt)) << screen;
    hang_up();
    patience = std::chrono::seconds(1);
    const int status = wait_status();
    ASSERT_NE(status, -1) << "the program did not end within a second of the hang-up";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
}

// With SIGHUP at its default the hang-up's signal ends the program.
TEST_F(TypedInput, HangUpEndsTheProgramBySigHup)
{
    start();
    ASSERT_TRUE(shows(size_prompt)) << screen;
    hang_up();
    const int status = wait_status();
    ASSERT_NE(status, -1) << "the hang-up did not end the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "wait status " << status;
}

} // namespace
