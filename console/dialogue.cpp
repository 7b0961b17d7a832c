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

int reject_order(std::ostream& out, key_wait wait_key, const char* report)
{
    print_oem(out, report);
    line_end(out);
    return finish(out, wait_key, 1);
}

const char* order_report(token_status status)
{
    switch (status) {
    case token_status::out_of_range:
        return order_out_of_range.data();
    case token_status::too_long:
        return order_too_long.data();
    case token_status::ended:
        return order_missing.data();
    default:
        return order_not_integer.data();
    }
}

// Writes the place of a coefficient as the user would name it, with its
// 1-based row and column.
void write_place(std::ostream& out, int row, int column)
{
    out << row_prompt_first << row << ',' << column << ']';
}

int reject_coefficient(std::ostream& out, key_wait wait_key, token_status status, int row,
                       int column)
{
    const char* before = coefficient_word.data();
    const char* after = coefficient_not_number.data();
    if (status == token_status::out_of_range) {
        after = coefficient_out_of_range.data();
    } else if (status == token_status::too_long) {
        before = coefficient_too_long_before.data();
        after = coefficient_too_long_after.data();
    } else if (status == token_status::ended) {
        before = coefficient_missing.data();
        after = "";
    }
    print_oem(out, before);
    write_place(out, row, column);
    print_oem(out, after);
    line_end(out);
    return finish(out, wait_key, 1);
}

// Every element in a field of 7 with 4 significant digits, each followed by
// the separator; the precision stays in effect for the determinant.
void write_result(std::ostream& out, int n, const augmented_matrix& a, float determinant)
{
    print_oem(out, result_heading);
    line_end(out);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2 * n; ++j)
            out << std::setw(7) << std::setprecision(4) << a[i][j] << element_separator;
        line_end(out);
    }
    print_oem(out, determinant_label);
    out << determinant;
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
    if (order_status != token_status::read)
        return reject_order(out, wait_key, order_report(order_status));
    if (n > MAX_ORDER)
        return reject_order(out, wait_key, order_above_limit.data());

    print_oem(out, coefficient_instruction);
    line_end(out);
    augmented_matrix a;
    for (int i = 0; i < n; ++i) {
        out << row_prompt_first << i + 1 << row_prompt_last;
        for (int j = 0; j < n; ++j) {
            out.flush();
            const token_status status = read_coefficient(in, a[i][j]);
            if (status != token_status::read)
                return reject_coefficient(out, wait_key, status, i + 1, j + 1);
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
