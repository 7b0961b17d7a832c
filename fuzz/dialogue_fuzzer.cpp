// libFuzzer target: arbitrary bytes as the whole input of one dialogue.
// For every input the run must end with status 0 or 1 and with the key
// prompt, a rejected input must print no result, and an accepted matrix must
// print exactly what the reference elimination gives, formatted as printf's
// %7.4g would. The same bytes are then typed as at a terminal, where faults
// are asked for again: that run too must end, with status 0 or 1 and the key
// prompt. Crashes, leaks and undefined behaviour are the sanitizers'.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.hpp"
#include "inversion/invert_matrix.hpp"
#include "platform.hpp"
#include "reference_elimination.hpp"
#include "texts.hpp"

namespace {

void no_wait() {}

template <std::size_t Size> std::string converted(const std::array<char, Size>& text)
{
    std::ostringstream out;
    console::print_oem(out, text);
    return out.str();
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> tokens_of(const std::string& input)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : input) {
        if (is_space(c)) {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

std::string formatted(float x, const char* format)
{
    if (std::isnan(x))
        return format[1] == '7' ? "    nan" : "nan";
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(x));
    return text;
}

// What the dialogue must print after the row prompts of an accepted input,
// worked out from the reference elimination. The tokens were all accepted,
// so strtol and strtof (correctly rounding in the C locale) read them.
std::string expected_ending(const std::vector<std::string>& tokens)
{
    const long order = std::strtol(tokens[0].c_str(), nullptr, 10);
    const int n = order > 0 ? static_cast<int>(order) : 0;
    inversion::augmented_matrix a;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = std::strtof(tokens[1 + i * n + j].c_str(), nullptr);
    float determinant = 0.0f;
    if (!testing_support::reference_invert(n, a, determinant))
        return converted(console::singular_report) + "\n" + converted(console::key_prompt);
    std::string text = converted(console::result_heading) + "\n";
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2 * n; ++j)
            text += formatted(a[i][j], "%7.4g") + " ";
        text += "\n";
    }
    text += converted(console::determinant_label) + formatted(determinant, n > 0 ? "%.4g" : "%g") +
            "\n\n";
    return text + converted(console::key_prompt);
}

bool ends_with(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void fail(const char* what)
{
    std::fprintf(stderr, "dialogue_fuzzer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    const int status = console::run_dialogue(in, out, no_wait, console::input_source::file);
    const std::string output = out.str();

    if (status != 0 && status != 1)
        fail("the exit status is neither 0 nor 1");
    if (!ends_with(output, converted(console::key_prompt)))
        fail("the output does not end with the key prompt");
    const bool result_printed =
        output.find(converted(console::result_heading)) != std::string::npos ||
        output.find(converted(console::singular_report)) != std::string::npos;
    if (status == 1 && result_printed)
        fail("a rejected input printed a result");
    if (status == 0 && !ends_with(output, expected_ending(tokens_of(input))))
        fail("the printed result differs from the reference elimination");

    std::istringstream typed(input);
    std::ostringstream screen;
    const int typed_status =
        console::run_dialogue(typed, screen, no_wait, console::input_source::terminal);
    if (typed_status != 0 && typed_status != 1)
        fail("at a terminal the exit status is neither 0 nor 1");
    if (!ends_with(screen.str(), converted(console::key_prompt)))
        fail("at a terminal the output does not end with the key prompt");
    return 0;
}
