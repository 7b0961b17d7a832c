/*
 * Repeats in exact fractions the inversion that a float run has just done, and writes where the
 * two part. write_exact_view turns the taken text back into fractions through exact_matrix, passes
 * them to invert_exactly and picks the report from both outcomes: a refusal, a pivot changed by
 * rounding, an exact zero pivot, or the inverse with its determinant. The float workspace is only
 * read, and only for the relative error at the very end.
 */
#include "exact_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "input.hpp"
#include "inversion/exact_inversion.hpp"
#include "number_format.hpp"
#include "texts.hpp"
#include "workspace_text.hpp"

namespace console {
namespace {

using inversion::exact_rational;

// The coefficients as the dialogue took them: the lines after the order.
bool exact_matrix(std::string_view taken, int n, std::vector<exact_rational>& a)
{
    a.clear();
    // Starting at the line end after the order keeps the order from being taken as a coefficient.
    // Each pass leaves at on the separator behind the token, or at npos where the text ends with
    // it; substr then cuts the length to what is left.
    std::size_t at = taken.find('\n');
    while (at != std::string_view::npos && a.size() < static_cast<std::size_t>(n) * n) {
        const std::size_t first = taken.find_first_not_of(" \n", at);
        if (first == std::string_view::npos)
            break;
        at = taken.find_first_of(" \n", first);
        exact_rational value;
        if (!exact_coefficient(taken.substr(first, at - first), value,
                               inversion::longest_exact_number(n)))
            return false;
        a.push_back(std::move(value));
    }
    // Too few numbers fail just as a refused one does; text after the first n * n is not looked
    // at.
    return a.size() == static_cast<std::size_t>(n) * n;
}

void write_exact(screen& out, const exact_rational& x) { out.ascii(x.str()); }

// The exact inverse, each column right-aligned and as wide as its widest
// element, at least 7 characters, every element followed by one space.
void write_exact_inverse(screen& out, int n, const std::vector<exact_rational>& inverse)
{
    // All texts are made first, since a column's width is known only after its last row. With
    // "1/2" and "-1234/567" in one column the width grows from 7 to 9, and "1/2" gets 6 blanks
    // before it.
    std::vector<std::string> texts;
    texts.reserve(inverse.size());
    for (const exact_rational& x : inverse)
        texts.push_back(x.str());
    std::vector<std::size_t> widths(static_cast<std::size_t>(n), 7);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            widths[j] = std::max(widths[j], texts[i * n + j].size());
    out.text(exact_inverse_heading);
    out.end_line();
    for (int i = 0; i < n; ++i) {
        std::string line;
        for (int j = 0; j < n; ++j) {
            const std::string& text = texts[i * n + j];
            line.append(widths[j] - text.size(), ' ');
            line += text;
            line += element_separator;
        }
        out.ascii(line);
        out.end_line();
    }
}

// max |X - A^-1| / max |A^-1| for the float inverse X in the right block of
// the workspace: "nan" where X holds a NaN, else "inf" where it holds an
// infinity, else the ratio with three significant digits.
void write_relative_error(screen& out, int n, const inversion::augmented_matrix& workspace,
                          const std::vector<exact_rational>& inverse)
{
    out.text(relative_error_label);
    // No fraction can stand for a NaN or an infinity, so the whole right block is searched before
    // any element is made exact.
    bool nan = false, infinite = false;
    for (int i = 0; i < n; ++i)
        for (int j = n; j < 2 * n; ++j) {
            nan = nan || std::isnan(workspace[i][j]);
            infinite = infinite || std::isinf(workspace[i][j]);
        }
    if (nan || infinite) {
        out.ascii(nan ? "nan" : "inf");
        out.end_line();
        return;
    }
    // The two maxima may come from different elements. For the 1 x 1 matrix 3 the float inverse is
    // off by 1/(3 * 2^25) and the largest element is 1/3, so the ratio is 2^-25, about 2.98e-8.
    // The divisor cannot be zero: an inverse has a nonzero element.
    exact_rational largest_error = 0, largest = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const exact_rational& exact = inverse[i * n + j];
            largest = std::max<exact_rational>(largest, abs(exact));
            largest_error = std::max<exact_rational>(
                largest_error, abs(inversion::exact_value_of(workspace[i][n + j]) - exact));
        }
    char number[32];
    const double error = inversion::nearest_double(largest_error / largest);
    out.ascii(number, format_double(number, number + sizeof number, error, 3));
    out.end_line();
}

} // namespace

void write_exact_view(screen& out, int n, std::string_view taken,
                      const inversion::augmented_matrix& workspace, const float_outcome& result)
{
    if (n <= 0)
        return;
    std::vector<exact_rational> a;
    inversion::exact_inversion exact;
    // A matrix that cannot be taken back as fractions is reported like one whose elimination grew
    // too large.
    if (exact_matrix(taken, n, a))
        exact = inversion::invert_exactly(n, a);
    else
        exact.outcome = inversion::exact_inversion::too_large;
    if (exact.outcome == inversion::exact_inversion::too_large) {
        out.text(exact_too_large);
        out.end_line();
        return;
    }
    // A pivot that only rounding made zero or not a number.
    const int k = result.stop_column;
    // The size is tested first because the exact elimination may have ended before column k. For
    // the rows "1 1" and "1 1.000000001" the float pivot 2 is 0, as the last number rounds to 1,
    // while the exact one is 1/1000000000.
    if (!result.inverted && exact.pivots.size() > static_cast<std::size_t>(k) &&
        exact.pivots[k] != 0) {
        out.text(rounded_pivot_before);
        out.number(k + 1);
        out.text(rounded_pivot_is);
        write_number(out, result.stop_pivot);
        out.text(exact_pivot_is);
        write_exact(out, exact.pivots[k]);
        out.end_line();
    }
    if (exact.outcome == inversion::exact_inversion::zero_pivot) {
        out.text(exact_zero_pivot_before);
        out.number(exact.zero_column + 1);
        out.text(exact_zero_pivot_after);
        out.end_line();
        if (result.inverted) {
            out.text(inverse_from_rounding);
            out.end_line();
        }
        return;
    }
    write_exact_inverse(out, n, exact.inverse);
    out.text(exact_determinant_label);
    write_exact(out, exact.determinant);
    out.end_line();
    // Where the float run stopped at a pivot, the right block holds no finished inverse to
    // compare.
    if (result.inverted)
        write_relative_error(out, n, workspace, exact.inverse);
}

} // namespace console
