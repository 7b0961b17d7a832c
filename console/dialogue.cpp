// The dialogue, step by step as the user sees it. Russian texts go through
// print_oem; the ASCII pieces, the numbers and the line ends are written as
// they are. Output is flushed at every line end and before every read, so
// a prompt without a line end is on the screen while the program waits.
//
// Input that cannot be used (a token that is not a number of its kind, a
// number out of range, an order above MAX_ORDER, the end of input) is named
// in a message with its place; then the run ends with status 1 through the
// same key prompt as every other run, and nothing is inverted.
#include "dialogue.hpp"

#include <cmath>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>

#include "input.hpp"
#include "inversion/invert_matrix.hpp"
#include "platform.hpp"
#include "texts.hpp"

namespace console {
namespace {

using inversion::augmented_matrix;
using inversion::MAX_ORDER;

void line_end(std::ostream& out) { out << '\n' << std::flush; }

// The last step of every run. A stream that could not be written turns any
// run into a failure.
int finish(std::ostream& out, key_wait wait_key, int status)
{
    print_oem(out, key_prompt);
    out.flush();
    const bool written = !out.fail();
    wait_key();
    return written ? status : 1;
}

// Writes the place of a coefficient as the user would name it, with its
// 1-based row and column.
void write_place(std::ostream& out, int row, int column)
{
    out << row_prompt_first << row << ',' << column << ']';
}

void report_order(std::ostream& out, token_status status)
{
    switch (status) {
    case token_status::out_of_range:
        print_oem(out, order_out_of_range);
        break;
    case token_status::too_long:
        print_oem(out, order_too_long);
        break;
    case token_status::ended:
        print_oem(out, order_missing);
        break;
    default:
        print_oem(out, order_not_integer);
        break;
    }
}

void report_coefficient(std::ostream& out, token_status status, int row, int column)
{
    switch (status) {
    case token_status::out_of_range:
        print_oem(out, coefficient_word);
        write_place(out, row, column);
        print_oem(out, coefficient_out_of_range);
        break;
    case token_status::too_long:
        print_oem(out, coefficient_too_long_before);
        write_place(out, row, column);
        print_oem(out, coefficient_too_long_after);
        break;
    case token_status::ended:
        print_oem(out, coefficient_missing);
        write_place(out, row, column);
        break;
    default:
        print_oem(out, coefficient_word);
        write_place(out, row, column);
        print_oem(out, coefficient_not_number);
        break;
    }
}

// Ends a run whose input could not be used, after its report.
int reject(std::ostream& out, key_wait wait_key)
{
    line_end(out);
    return finish(out, wait_key, 1);
}

// A NaN's sign bit depends on the processor that made it (x86 makes negative
// ones, ARM positive ones), and C libraries differ in showing it: every build
// writes a NaN as "nan", so the same input gives the same bytes everywhere.
void write_number(std::ostream& out, float x)
{
    if (std::isnan(x))
        out << "nan";
    else
        out << x;
}

// Every element in a field of 7 with 4 significant digits, each followed by
// the separator; the precision stays in effect for the determinant.
void write_result(std::ostream& out, int n, const augmented_matrix& a, float determinant)
{
    print_oem(out, result_heading);
    line_end(out);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2 * n; ++j) {
            out << std::setw(7) << std::setprecision(4);
            write_number(out, a[i][j]);
            out << element_separator;
        }
        line_end(out);
    }
    print_oem(out, determinant_label);
    write_number(out, determinant);
    line_end(out);
}

} // namespace

int run_dialogue(std::istream& in, std::ostream& out, key_wait wait_key)
{
    out.imbue(std::locale::classic());
    out.precision(6);

    print_oem(out, banner);
    line_end(out);
    print_oem(out, size_prompt);
    out.flush();
    int n = 0;
    const token_status order_status = read_order(in, n);
    if (order_status != token_status::read) {
        report_order(out, order_status);
        return reject(out, wait_key);
    }
    if (n > MAX_ORDER) {
        print_oem(out, order_above_limit);
        return reject(out, wait_key);
    }

    print_oem(out, coefficient_instruction);
    line_end(out);
    augmented_matrix a;
    for (int i = 0; i < n; ++i) {
        out << row_prompt_first << i + 1 << row_prompt_last;
        for (int j = 0; j < n; ++j) {
            out.flush();
            const token_status status = read_coefficient(in, a[i][j]);
            if (status != token_status::read) {
                report_coefficient(out, status, i + 1, j + 1);
                return reject(out, wait_key);
            }
        }
    }

    float determinant = 0.0f;
    if (inversion::invert_matrix(n, a, determinant))
        write_result(out, n, a, determinant);
    else
        print_oem(out, singular_report);
    line_end(out);
    return finish(out, wait_key, 0);
}

} // namespace console
