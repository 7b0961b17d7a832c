// The texts' bytes and the charset they reach the terminal in: the catalogue
// is Windows-1251, and the program writes it in the charset of the user's
// locale, or in UTF-8 where that charset has no Cyrillic. Numbers are
// written and read with a decimal point whatever the locale.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <iconv.h>

#include "expected_texts.hpp"
#include "program_runner.hpp"
#include "texts.hpp"

namespace {

using namespace testing_support;

// The system's own converter, as the reference the program's output is
// compared with.
std::string convert(const std::string& text, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "(no conversion from " + std::string(from) + " to " + to + ")";
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* next = out.data();
    std::size_t room = out.size();
    const std::size_t result = iconv(cd, &in, &in_left, &next, &room);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        return "(conversion to " + std::string(to) + " failed)";
    out.resize(out.size() - room);
    return out;
}

// True where the C library can convert between the two charsets: a C
// library for another processor, run under an emulator from a cross
// compiler's sysroot, may come without its conversion modules.
bool converts(const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

struct catalogue_entry {
    const char* name;
    const char* cp1251;
    std::string utf8;
};

void PrintTo(const catalogue_entry& e, std::ostream* os) { *os << e.name; }

class Catalogue : public testing::TestWithParam<catalogue_entry> {};

// The compiler checks each text's length; the system's converter checks that
// its bytes are the Windows-1251 of the text.
TEST_P(Catalogue, HoldsTheTextAsWindows1251Bytes)
{
    const catalogue_entry& e = GetParam();
    if (!converts("CP1251", "UTF-8"))
        GTEST_SKIP() << "the C library here has no converter from CP1251 to check the bytes with";
    EXPECT_EQ(convert(e.cp1251, "CP1251", "UTF-8"), e.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Catalogue,
    testing::Values(
        catalogue_entry{"banner", console::banner.data(),
                        utf8(u8"Программа демонстрирует обращение матриц")},
        catalogue_entry{"size_prompt", console::size_prompt.data(),
                        utf8(u8"Задайте размер матрицы: ")},
        catalogue_entry{"coefficient_instruction", console::coefficient_instruction.data(),
                        utf8(u8"Вводите коэффициенты матрицы построчно через пробел")},
        catalogue_entry{"row_prompt_first", console::row_prompt_first.data(), "A["},
        catalogue_entry{"row_prompt_last", console::row_prompt_last.data(), ",j]= "},
        catalogue_entry{"result_heading", console::result_heading.data(),
                        utf8(u8"Обращенная матрица:")},
        catalogue_entry{"element_separator", console::element_separator.data(), " "},
        catalogue_entry{"determinant_label", console::determinant_label.data(),
                        utf8(u8"Определитель исходной матрицы: ")},
        catalogue_entry{"singular_report", console::singular_report.data(),
                        utf8(u8"Исходная матрица вырожденная")},
        catalogue_entry{"key_prompt", console::key_prompt.data(), utf8(u8"Нажмите любую клавишу")}),
    [](const testing::TestParamInfo<catalogue_entry>& info) { return info.param.name; });

// Locales made for the test with localedef, as a user's system has them.
class LocaleOutput : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        locale_dir = make_locales({"ru_RU.KOI8-R", "ru_RU.CP1251", "ru_RU.UTF-8"}, missing);
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + locale_dir).c_str()); }
    void SetUp() override
    {
        if (!missing.empty())
            GTEST_SKIP() << "localedef could not make" << missing;
    }
    static program_run run_in(const std::string& locale, const std::string& input)
    {
        return run_program(input, {"LOCPATH=" + locale_dir, "LC_ALL=" + locale});
    }

    static inline std::string locale_dir;
    static inline std::string missing;
};

TEST_F(LocaleOutput, Koi8rTerminalGetsKoi8rText)
{
    if (!converts("UTF-8", "KOI8-R"))
        GTEST_SKIP() << "the C library here has no converter to KOI8-R";
    const program_run run = run_in("ru_RU.KOI8-R", two_by_two_input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, convert(two_by_two_dialogue, "UTF-8", "KOI8-R"));
    const std::string key_prompt_koi8r = "\xEE\xC1\xD6\xCD\xC9\xD4\xC5\x20\xCC\xC0\xC2"
                                         "\xD5\xC0\x20\xCB\xCC\xC1\xD7\xC9\xDB\xD5";
    EXPECT_TRUE(run.output.ends_with(key_prompt_koi8r));
}

TEST_F(LocaleOutput, Cp1251TerminalGetsTheCatalogueBytes)
{
    if (!converts("UTF-8", "CP1251"))
        GTEST_SKIP() << "the C library here has no converter to CP1251";
    const program_run run = run_in("ru_RU.CP1251", two_by_two_input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, convert(two_by_two_dialogue, "UTF-8", "CP1251"));
    EXPECT_TRUE(run.output.starts_with(console::banner.data()));
}

TEST_F(LocaleOutput, RussianLocaleStillReadsAndWritesADecimalPoint)
{
    // ru_RU writes numbers with a decimal comma; the dialogue must not.
    const program_run run = run_in("ru_RU.UTF-8", "2\n1 2\n3 4\n");
    EXPECT_EQ(run.output, two_by_two_dialogue);
    const program_run halves = run_in("ru_RU.UTF-8", "1\n0.5\n");
    EXPECT_NE(halves.output.find("      1       2 \n"), std::string::npos) << halves.output;
    const program_run comma = run_in("ru_RU.UTF-8", "1\n0,5\n");
    EXPECT_EQ(comma.exit_status, 1);
}

struct fallback_case {
    std::string name;
    std::vector<std::string> environment;
};

void PrintTo(const fallback_case& c, std::ostream* os) { *os << c.name; }

class Utf8Fallback : public testing::TestWithParam<fallback_case> {};

TEST_P(Utf8Fallback, TerminalWithoutCyrillicGetsUtf8)
{
    const program_run run = run_program(two_by_two_input, GetParam().environment);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, two_by_two_dialogue);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Utf8Fallback,
    testing::Values(fallback_case{"c_locale", {"LC_ALL=C"}},
                    fallback_case{"posix_locale", {"LC_ALL=POSIX"}},
                    fallback_case{"no_locale_variables", {}},
                    fallback_case{"unknown_locale", {"LC_ALL=xx_YY.NOSUCHCHARSET"}},
                    fallback_case{"ctype_alone_decides", {"LANG=C", "LC_CTYPE=C.UTF-8"}}),
    [](const testing::TestParamInfo<fallback_case>& info) { return info.param.name; });

} // namespace
