// libFuzzer target: arbitrary bytes as the whole input of one dialogue.
// For every input the run must end with status 0 or 1 and with the key
// prompt, a rejected input must print no result, and an accepted matrix must
// print exactly what the reference elimination gives, formatted as printf's
// %7.4g would. The same bytes are then typed as at a terminal, where faults
// are asked for again: that run too must end, with status 0 or 1 and the key
// prompt. Last, the input is read through a buffer whose reading fails at a
// read chosen by the input itself: where the dialogue reached that read, the
// run must end with the report of an unreadable input and status 1, with no
// result; where it did not, the run must be the plain one. An accepted
// matrix is also run with the steps shown: the same status and the same
// output with the steps between the last prompt and the result, and the
// matrix as the dialogue took it, run again, gives the plain output once
// more. With the exact fractions the plain output stands around the exact
// view, which for small orders must hold what rational Gauss-Jordan gives.
// With rows exchanged, the result must be the reference's with the same
// choice of pivots. With the steps and the exact fractions together, the
// exact run must stand unchanged around the steps.
// Crashes, leaks and undefined behaviour are the sanitizers'.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "inversion/invert_matrix.hpp"
#include "platform.hpp"
#include "reference_elimination.hpp"
#include "reference_exact.hpp"
#include "texts.hpp"

namespace {

void nothing() {}
bool nothing_waits() { return false; }
// A run on strings: no key to wait for, no terminal queue beyond the
// stream itself.
const console::console_hooks no_console{.write_text = console::print_oem,
                                        .wait_key = nothing,
                                        .drop_typed_ahead = nothing,
                                        .typed_ahead = nothing_waits};

// The same with the steps shown, and the matrix as taken handed to the
// string that the context names.
void keep_taken(void* taken, std::string_view lines)
{
    static_cast<std::string*>(taken)->assign(lines);
}
console::console_hooks steps_console(std::string& taken)
{
    console::console_hooks hooks = no_console;
    hooks.choices = {.views = {.steps = true}, .matrix_taken = keep_taken, .context = &taken};
    return hooks;
}

// The same with the exact fractions.
console::console_hooks exact_console()
{
    console::console_hooks hooks = no_console;
    hooks.choices.views.exact = true;
    return hooks;
}

template <std::size_t Size> std::string converted(const std::array<char, Size>& text)
{
    std::ostringstream out;
    console::print_oem(out, text.data());
    return out.str();
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A typographic minus or an en dash where a sign may stand (at the start of
// the token or of an exponent) is a minus.
std::string with_ascii_signs(std::string token)
{
    for (std::size_t i = 0; i < token.size(); ++i) {
        const bool sign_place = i == 0 || token[i - 1] == 'e' || token[i - 1] == 'E';
        if (sign_place &&
            (token.compare(i, 3, "\xE2\x88\x92") == 0 || token.compare(i, 3, "\xE2\x80\x93") == 0))
            token.replace(i, 3, "-");
    }
    return token;
}

// The tokens of an accepted input, as the C library reads them: a
// byte-order mark at the very start is no part of them.
std::vector<std::string> tokens_of(const std::string& input)
{
    std::vector<std::string> tokens;
    std::string token;
    const std::size_t start = input.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (char c : input.substr(start)) {
        if (is_space(c)) {
            if (!token.empty())
                tokens.push_back(with_ascii_signs(token));
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(with_ascii_signs(token));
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

// Decimal digits as an integer (Boost reads a leading 0 as octal).
boost::multiprecision::cpp_int decimal_integer(const std::string& digits)
{
    boost::multiprecision::cpp_int value = 0;
    for (char d : digits)
        value = value * 10 + (d - '0');
    return value;
}

// The float of an accepted token: a fraction p/q rounded by bisection over
// the floats, a decimal number by strtof (correctly rounding in the C
// locale).
float float_of(const std::string& token)
{
    const std::size_t slash = token.find('/');
    if (slash == std::string::npos)
        return std::strtof(token.c_str(), nullptr);
    const bool negative = token[0] == '-';
    const std::size_t first = token[0] == '-' || token[0] == '+' ? 1 : 0;
    const testing_support::rational x(decimal_integer(token.substr(first, slash - first)),
                                      decimal_integer(token.substr(slash + 1)));
    float value = 0.0f;
    testing_support::nearest_float_by_bisection(x, value);
    return negative ? -value : value;
}

// The exact value of an accepted token, where its exponent is small enough
// to write it out: false otherwise.
bool exact_of(const std::string& token, testing_support::rational& value)
{
    using boost::multiprecision::cpp_int;
    const bool negative = token[0] == '-';
    const std::size_t first = token[0] == '-' || token[0] == '+' ? 1 : 0;
    const std::size_t slash = token.find('/');
    if (slash != std::string::npos) {
        value = testing_support::rational(decimal_integer(token.substr(first, slash - first)),
                                          decimal_integer(token.substr(slash + 1)));
    } else {
        const std::size_t e = token.find_first_of("eE");
        const std::string mantissa = token.substr(first, e - first);
        const long exponent =
            e == std::string::npos ? 0 : std::strtol(token.c_str() + e + 1, nullptr, 10);
        if (exponent > 200 || exponent < -200)
            return false;
        const std::size_t point = mantissa.find('.');
        std::string digits = mantissa;
        long scale = exponent;
        if (point != std::string::npos) {
            digits.erase(point, 1);
            scale -= static_cast<long>(mantissa.size() - point - 1);
        }
        if (digits.empty())
            digits = "0";
        const cpp_int power =
            boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(std::labs(scale)));
        value = scale < 0 ? testing_support::rational(decimal_integer(digits), power)
                          : testing_support::rational(decimal_integer(digits) * power);
    }
    if (negative)
        value = -value;
    return true;
}

// What the dialogue must print after the row prompts of an accepted input,
// worked out from the reference elimination. The tokens were all accepted.
std::string expected_ending(const std::vector<std::string>& tokens, bool pivoting = false)
{
    const long order = std::strtol(tokens[0].c_str(), nullptr, 10);
    const int n = order > 0 ? static_cast<int>(order) : 0;
    inversion::augmented_matrix a;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = float_of(tokens[1 + i * n + j]);
    float determinant = 0.0f;
    if (!testing_support::reference_invert(n, a, determinant, testing_support::no_snapshots{},
                                           nullptr, pivoting))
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

// The input served a few bytes at a time, as a terminal or a pipe serves
// it, with the failing_read-th refill (none for 0) failing as a broken
// device does.
class failing_buffer : public std::streambuf {
  public:
    failing_buffer(const std::string& text, int failing_read)
        : text_(text), failing_read_(failing_read)
    {
    }
    bool failed() const { return failed_; }

  protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (++reads_ == failing_read_) {
            failed_ = true;
            throw std::ios_base::failure("the input could not be read");
        }
        if (served_ == text_.size())
            return traits_type::eof();
        const std::size_t size = std::min<std::size_t>(7, text_.size() - served_);
        char* first = text_.data() + served_;
        served_ += size;
        setg(first, first, first + size);
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::string text_;
    std::size_t served_ = 0;
    int failing_read_, reads_ = 0;
    bool failed_ = false;
};

void fail(const char* what)
{
    std::fprintf(stderr, "dialogue_fuzzer: %s\n", what);
    std::abort();
}

// What the exact view must say of a small accepted matrix, worked out by
// rational Gauss-Jordan: where its pivot is zero, or its exact inverse,
// each column as wide as its widest element and at least 7, and its
// determinant.
std::string expected_exact_lines(int n, const testing_support::rational_elimination& exact)
{
    if (exact.zero_column >= 0)
        return converted(console::exact_zero_pivot_before) + std::to_string(exact.zero_column + 1) +
               converted(console::exact_zero_pivot_after) + "\n";
    std::string text = converted(console::exact_inverse_heading) + "\n";
    std::vector<std::size_t> widths(n, 7);
    for (int i = 0; i < n * n; ++i)
        widths[i % n] = std::max(widths[i % n], exact.inverse[i].str().size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const std::string element = exact.inverse[i * n + j].str();
            text += std::string(widths[j] - element.size(), ' ') + element + " ";
        }
        text += "\n";
    }
    return text + converted(console::exact_determinant_label) + exact.determinant.str() + "\n";
}

// With the exact fractions, the plain output must stand around the exact
// view, and for orders up to 4 the view must hold the exact model's result.
void check_exact_view(const std::string& input, const std::string& output)
{
    std::istringstream in(input);
    std::ostringstream out;
    if (console::run_dialogue(in, out, exact_console(), console::input_source::file) != 0)
        fail("with the exact fractions the run failed");
    const std::string shown = out.str();
    const std::string key = converted(console::key_prompt);
    const bool inverted = output.find(converted(console::result_heading)) != std::string::npos;
    const std::size_t insert = output.size() - key.size() - (inverted ? 1 : 0);
    if (shown.size() < output.size() || !shown.starts_with(output.substr(0, insert)) ||
        !ends_with(shown, output.substr(insert)))
        fail("the exact view changed the dialogue around it");
    // With the steps too, the exact run stands around them unchanged.
    std::istringstream both_in(input);
    std::ostringstream both_out;
    console::console_hooks both = exact_console();
    both.choices.views.steps = true;
    if (console::run_dialogue(both_in, both_out, both, console::input_source::file) != 0)
        fail("with the steps and the exact fractions the run failed");
    std::size_t result = shown.find(converted(console::result_heading));
    if (result == std::string::npos)
        result = shown.find(converted(console::singular_report));
    if (result != std::string::npos && (!both_out.str().starts_with(shown.substr(0, result)) ||
                                        !ends_with(both_out.str(), shown.substr(result))))
        fail("the exact steps changed the dialogue around them");
    const std::vector<std::string> tokens = tokens_of(input);
    const long n = std::strtol(tokens[0].c_str(), nullptr, 10);
    if (n <= 0) {
        if (shown != output)
            fail("an empty matrix has an exact view");
        return;
    }
    if (n > 4)
        return;
    std::vector<testing_support::rational> a;
    for (int i = 0; i < n * n; ++i) {
        testing_support::rational x;
        if (!exact_of(tokens[1 + i], x))
            return;
        a.push_back(x);
    }
    const testing_support::rational_elimination exact =
        testing_support::rational_gauss_jordan(static_cast<int>(n), a);
    const std::string view = shown.substr(insert, shown.size() - output.size());
    if (view.find(expected_exact_lines(static_cast<int>(n), exact)) == std::string::npos)
        fail("the exact view differs from rational Gauss-Jordan");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    const int status = console::run_dialogue(in, out, no_console, console::input_source::file);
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
    if (status == 0) {
        std::istringstream pivoting_in(input);
        std::ostringstream pivoting_out;
        console::console_hooks pivoting_console = no_console;
        pivoting_console.choices.views.pivoting = true;
        if (console::run_dialogue(pivoting_in, pivoting_out, pivoting_console,
                                  console::input_source::file) != 0 ||
            !ends_with(pivoting_out.str(), expected_ending(tokens_of(input), true)))
            fail("with rows exchanged the result differs from the reference elimination");
    }

    if (status == 0) {
        std::istringstream steps_in(input);
        std::ostringstream steps_out;
        std::string taken_lines;
        if (console::run_dialogue(steps_in, steps_out, steps_console(taken_lines),
                                  console::input_source::file) != 0)
            fail("with the steps shown the run failed");
        std::size_t result = output.find(converted(console::result_heading));
        if (result == std::string::npos)
            result = output.find(converted(console::singular_report));
        const std::string shown = steps_out.str();
        const std::string before = output.substr(0, result), after = output.substr(result);
        if (shown.size() < output.size() || !shown.starts_with(before) || !ends_with(shown, after))
            fail("the steps changed the dialogue around them");
        const std::string steps = shown.substr(before.size(), shown.size() - output.size());
        if (!steps.empty() && !steps.starts_with(converted(console::steps_heading)))
            fail("the steps do not start with the augmented matrix");
        std::istringstream again_in(taken_lines);
        std::ostringstream again_out;
        if (console::run_dialogue(again_in, again_out, no_console, console::input_source::file) !=
                0 ||
            again_out.str() != output)
            fail("the matrix as taken does not give the same run again");
    }

    if (status == 0)
        check_exact_view(input, output);

    // Served a few bytes at a time, as a terminal serves lines: a fault
    // drops what the buffer holds, so the plain run and the failing one
    // must be served alike.
    failing_buffer typed_buffer(input, 0);
    std::istream typed(&typed_buffer);
    std::ostringstream screen;
    const int typed_status =
        console::run_dialogue(typed, screen, no_console, console::input_source::terminal);
    if (typed_status != 0 && typed_status != 1)
        fail("at a terminal the exit status is neither 0 nor 1");
    if (!ends_with(screen.str(), converted(console::key_prompt)))
        fail("at a terminal the output does not end with the key prompt");

    // The failing read: one of the refills the input needs, or one more.
    const int failing_read =
        1 + static_cast<int>(std::hash<std::string>{}(input) % (input.size() / 7 + 2));
    const std::string unreadable_ending =
        converted(console::input_unreadable) + "\n" + converted(console::key_prompt);
    for (const auto source : {console::input_source::file, console::input_source::terminal}) {
        failing_buffer broken(input, failing_read);
        std::istream broken_in(&broken);
        std::ostringstream broken_out;
        const int broken_status = console::run_dialogue(broken_in, broken_out, no_console, source);
        const std::string& plain = source == console::input_source::file ? output : screen.str();
        const int plain_status = source == console::input_source::file ? status : typed_status;
        // A read that fails after the last token the dialogue needed (at a
        // terminal, while it looks for that token's line end) is met where
        // the end of input would have been, and the run is the plain one.
        if (!broken.failed() || broken_status == 0) {
            if (broken_status != plain_status || broken_out.str() != plain)
                fail("a run that met no failing read differs from the plain one");
        } else if (broken_status != 1 || !ends_with(broken_out.str(), unreadable_ending) ||
                   broken_out.str().find(converted(console::result_heading)) != std::string::npos) {
            fail("a failed read did not end the run with its report and status 1");
        }
    }
    return 0;
}
