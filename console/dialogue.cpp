// The dialogue, step by step as the user sees it. Russian texts go through
// print_oem; the ASCII pieces, the numbers and the line ends are written as
// they are. Output is flushed at every line end and before every read, so
// a prompt without a line end is on the screen while the program waits.
//
// Input that cannot be used (a token that is not a number of its kind, a
// number out of range, an order above MAX_ORDER, the end of input, a read
// that failed) is named in a message, with its place where it has one.
// From a file or a pipe the run then ends with status 1 through the same
// key prompt as every other run, and nothing is inverted. Typed at a
// terminal, the rest of the line and everything typed or pasted ahead are
// dropped and the order, or the whole row of the faulty coefficient, is
// asked for again; only the end of input, or a read that failed, ends the
// run there.
#include "console/dialogue.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

#include "input.hpp"
#include "inversion/invert_matrix.hpp"
#include "number_format.hpp"
#include "screen.hpp"
#include "texts.hpp"

namespace console {
namespace {

using inversion::augmented_matrix;
using inversion::MAX_ORDER;

// The last step of every run. A stream that could not be written turns any
// run into a failure.
int finish(screen& out, void (*wait_key)(), int status)
{
    out.text(key_prompt);
    out.flush();
    const bool written = !out.failed();
    wait_key();
    return written ? status : 1;
}

// Writes the place of a coefficient as the user would name it, with its
// 1-based row and column.
void write_place(screen& out, int row, int column)
{
    out.ascii(row_prompt_first);
    out.number(row);
    out.ascii(",");
    out.number(column);
    out.ascii("]");
}

// "неразрывный пробел: числа разделяют обычным пробелом", or the thin one.
void write_space_advice(screen& out, token_status status)
{
    if (status == token_status::thin_space)
        out.text(thin_space_name);
    else
        out.text(no_break_space_name);
    out.text(space_advice);
}

void report_order(screen& out, token_status status)
{
    switch (status) {
    case token_status::no_break_space:
    case token_status::thin_space:
        out.text(order_space_before);
        write_space_advice(out, status);
        break;
    case token_status::out_of_range:
        out.text(order_out_of_range);
        break;
    case token_status::too_long:
        out.text(order_too_long);
        break;
    case token_status::ended:
        out.text(order_missing);
        break;
    case token_status::unreadable:
        out.text(input_unreadable);
        break;
    default:
        out.text(order_not_integer);
        break;
    }
}

void report_coefficient(screen& out, token_status status, int row, int column)
{
    switch (status) {
    case token_status::no_break_space:
    case token_status::thin_space:
        out.text(coefficient_space_before);
        write_place(out, row, column);
        out.ascii(" ");
        write_space_advice(out, status);
        break;
    case token_status::out_of_range:
        out.text(coefficient_word);
        write_place(out, row, column);
        out.text(coefficient_out_of_range);
        break;
    case token_status::decimal_comma:
        out.text(coefficient_word);
        write_place(out, row, column);
        out.text(coefficient_decimal_comma);
        break;
    case token_status::too_long:
        out.text(coefficient_too_long_before);
        write_place(out, row, column);
        out.text(coefficient_too_long_after);
        break;
    case token_status::ended:
        out.text(coefficient_missing);
        write_place(out, row, column);
        break;
    case token_status::unreadable:
        out.text(input_unreadable);
        break;
    default:
        out.text(coefficient_word);
        write_place(out, row, column);
        out.text(coefficient_not_number);
        break;
    }
}

// The input, the screen and the console of one run, and whether the input
// is typed at a terminal, where a fault is asked for again.
struct dialogue_streams {
    std::istream& in;
    screen& out;
    const console_hooks& console;
    bool at_terminal;
    bool at_input_start = true;      // nothing of the input is read yet
    bool input_at_line_start = true; // nothing of the current input line is read yet
};

// Notes how far the input line has been read, for the cursor and for
// dropping the rest of a faulty line.
void note_read(dialogue_streams& s, bool took_line_end)
{
    s.out.read(took_line_end);
    s.input_at_line_start = took_line_end;
}

// The end of the input, or a read that failed: nothing more can be read.
bool input_over(token_status status)
{
    return status == token_status::ended || status == token_status::unreadable;
}

// After a token at a terminal: takes the line end where nothing else
// follows on its line.
void note_token_end(dialogue_streams& s, token_status status)
{
    if (s.at_terminal && !input_over(status))
        note_read(s, status == token_status::read && take_line_end(s.in));
}

// Reads one coefficient, with what is pending on the output flushed first
// so that a prompt is on the screen while the program waits.
token_status read_value(dialogue_streams& s, float& value)
{
    s.out.flush();
    const token_status status = read_coefficient(s.in, value);
    note_token_end(s, status);
    return status;
}

// At a terminal, drops what is left of the line that held the fault and
// everything typed or pasted after it, so that the rows of a paste are not
// taken for the row asked for again, and starts the report on a line of
// its own.
void begin_report(dialogue_streams& s, token_status status)
{
    if (!s.at_terminal)
        return;
    if (!input_over(status)) {
        if (!s.input_at_line_start)
            note_read(s, discard_line(s.in));
        drop_buffered_input(s.in);
        s.console.drop_typed_ahead();
    }
    s.out.start_line();
}

// A fault ends the run unless the user is asked again at a terminal.
bool asks_again(const dialogue_streams& s, token_status status)
{
    return s.at_terminal && !input_over(status);
}

// Reads the order, asking again at a terminal; false when there is none to
// use and the run ends.
bool read_usable_order(dialogue_streams& s, int& n)
{
    for (;;) {
        s.out.text(size_prompt);
        s.out.flush();
        const token_status status = read_order(s.in, n, s.at_input_start);
        s.at_input_start = false;
        note_token_end(s, status);
        if (status == token_status::read && n <= MAX_ORDER)
            return true;
        begin_report(s, status);
        if (status == token_status::read)
            s.out.text(order_above_limit);
        else
            report_order(s.out, status);
        s.out.end_line();
        if (!asks_again(s, status))
            return false;
    }
}

// Reads the n coefficients of row i, asking again for the whole row at a
// terminal; false when the run ends.
bool read_usable_row(dialogue_streams& s, int n, int i, float* row)
{
    for (;;) {
        s.out.ascii(row_prompt_first);
        s.out.number(i + 1);
        s.out.ascii(row_prompt_last);
        token_status status = token_status::read;
        int j = 0;
        for (; j < n; ++j) {
            status = read_value(s, row[j]);
            if (status != token_status::read)
                break;
        }
        if (j == n)
            return true;
        begin_report(s, status);
        report_coefficient(s.out, status, i + 1, j + 1);
        s.out.end_line();
        if (!asks_again(s, status))
            return false;
    }
}
// Every element right-aligned in a field of 7 with 4 significant digits,
// each followed by the separator; a longer number pushes the rest of its row
// to the right. A row is formatted into one buffer and written at once. The
// determinant keeps the precision of the elements, or the stream's initial
// 6 where no element was written.
void write_result(screen& out, int n, const augmented_matrix& a, float determinant)
{
    constexpr int field_width = 7, element_precision = 4;
    // The longest text of a float with 4 digits is "-1.234e-38", 10 bytes.
    constexpr int longest_element = 16;
    out.text(result_heading);
    out.end_line();
    for (int i = 0; i < n; ++i) {
        char line[2 * MAX_ORDER * (longest_element + 1)];
        char* end = line;
        for (int j = 0; j < 2 * n; ++j) {
            char number[longest_element];
            char* number_end =
                format_number(number, number + sizeof number, a[i][j], element_precision);
            const int length = static_cast<int>(number_end - number);
            for (int pad = length; pad < field_width; ++pad)
                *end++ = ' ';
            end = std::copy(number, number_end, end);
            end = std::copy(element_separator.begin(), element_separator.end(), end);
        }
        out.ascii(line, end);
        out.end_line();
    }
    out.text(determinant_label);
    char number[longest_element];
    char* number_end =
        format_number(number, number + sizeof number, determinant, n > 0 ? element_precision : 6);
    out.ascii(number, number_end);
    out.end_line();
}

} // namespace

int run_dialogue(std::istream& in, std::ostream& stream, const console_hooks& console,
                 input_source source)
{
    const bool at_terminal = source == input_source::terminal;
    // At a terminal a line waiting unread, in the program's buffer or the
    // terminal's, was echoed before what the program writes now.
    screen out(stream, [&in, &console, at_terminal] {
        return at_terminal && ((in.rdbuf() && in.rdbuf()->in_avail() > 0) || console.typed_ahead());
    });
    dialogue_streams s{in, out, console, at_terminal};

    out.text(banner);
    out.end_line();
    int n = 0;
    if (!read_usable_order(s, n))
        return finish(out, console.wait_key, 1);

    out.text(coefficient_instruction);
    out.end_line();
    augmented_matrix a;
    for (int i = 0; i < n; ++i)
        if (!read_usable_row(s, n, i, a[i]))
            return finish(out, console.wait_key, 1);

    float determinant = 0.0f;
    if (inversion::invert_matrix(n, a, determinant))
        write_result(out, n, a, determinant);
    else
        out.text(singular_report);
    out.end_line();
    return finish(out, console.wait_key, 0);
}

} // namespace console
