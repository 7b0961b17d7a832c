#include "exact_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "number_format.hpp"
#include "texts.hpp"
#include "workspace_text.hpp"

namespace console {
namespace {

using inversion::exact_rational;

// max |X - A^-1| / max |A^-1| for the float inverse X in the right block of
// the workspace, rounded to double; NaN where X holds a NaN, else infinity
// where it holds an infinity. With A^-1 = N / D over one denominator, it is
// max |X D - N| / max |N|, and every float is an integer times a power of
// two, so it is computed on integers scaled by the lowest of those powers,
// with one division at the end.
double relative_error(int n, const inversion::augmented_matrix& workspace,
                      const inversion::exact_inversion& exact)
{
    bool nan = false, infinite = false;
    for (int i = 0; i < n; ++i)
        for (int j = n; j < 2 * n; ++j) {
            nan = nan || std::isnan(workspace[i][j]);
            infinite = infinite || std::isinf(workspace[i][j]);
        }
    if (nan)
        return std::numeric_limits<double>::quiet_NaN();
    if (infinite)
        return std::numeric_limits<double>::infinity();
    std::vector<inversion::float_parts> parts;
    int lowest = 0;
    for (int i = 0; i < n; ++i)
        for (int j = n; j < 2 * n; ++j) {
            parts.push_back(inversion::parts_of(workspace[i][j]));
            lowest = std::min(lowest, parts.back().exponent);
        }
    inversion::exact_integer largest_error = 0, largest = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const inversion::exact_integer& numerator = exact.inverse_numerators[k];
        const inversion::exact_integer difference =
            ((inversion::exact_integer(parts[k].significand) * exact.inverse_denominator)
             << (parts[k].exponent - lowest)) -
            (numerator << -lowest);
        largest_error = std::max(largest_error, inversion::exact_integer(abs(difference)));
        largest = std::max(largest, inversion::exact_integer(abs(numerator)));
    }
    return inversion::nearest_double(exact_rational(largest_error, largest << -lowest));
}

void write_exact(screen& out, const exact_rational& x) { out.ascii(x.str()); }

// The exact inverse, each column right-aligned and as wide as its widest
// element, at least 7 characters, every element followed by one space.
void write_exact_inverse(screen& out, int n, const std::vector<exact_rational>& inverse)
{
    std::vector<std::string> texts;
    texts.reserve(inverse.size());
    for (const exact_rational& x : inverse)
        texts.push_back(x.str());
    out.text(exact_inverse_heading);
    out.end_line();
    write_text_columns(out, texts, n, n, shown_matrix::exact_inverse, 0);
}

// "При вычислении с округлением ведущий элемент в столбце k равен P", the
// start of both lines on the pivot where the float elimination stopped.
void write_float_pivot(screen& out, int column, float pivot)
{
    out.text(rounded_pivot_before);
    out.number(column + 1);
    out.text(rounded_pivot_is);
    write_number(out, pivot);
}

void write_relative_error(screen& out, double error)
{
    out.text(relative_error_label);
    char number[32];
    out.ascii(number, format_double(number, number + sizeof number, error, 3));
    out.end_line();
}

} // namespace

exact_verdict judge_exactly(int n, const std::vector<inversion::written_number>& written,
                            const inversion::augmented_matrix& workspace,
                            const inversion::elimination_result& result, bool pivoting)
{
    using inversion::exact_inversion;
    using inversion::exact_pivoting;
    exact_verdict verdict;
    verdict.n = n;
    // The exact pivot is wanted where the float elimination stopped.
    exact_inversion exact = inversion::invert_exactly(
        n, written,
        {.pivoting = pivoting ? exact_pivoting::first_nonzero : exact_pivoting::none,
         .every_pivot = !pivoting && !result.inverted});
    if (exact.outcome == exact_inversion::too_large)
        return verdict;
    // Without exchanges: a pivot that only rounding made zero or not a
    // number, and a zero pivot that the exchanges may still get past.
    const int k = result.stop_column;
    if (!pivoting && !result.inverted && exact.pivots.size() > static_cast<std::size_t>(k) &&
        exact.pivots[k] != 0)
        verdict.rounded = exact_verdict::rounded_pivot{k, result.stop_pivot, exact.pivots[k]};
    if (exact.outcome == exact_inversion::zero_pivot) {
        verdict.zero_column = exact.zero_column;
        exact = inversion::invert_exactly(n, written, {.pivoting = exact_pivoting::first_nonzero});
        if (exact.outcome == exact_inversion::too_large)
            return verdict;
    }
    if (exact.outcome == exact_inversion::singular) {
        verdict.outcome = exact_verdict::singular;
        verdict.rank = exact.rank;
        verdict.inverse_from_rounding = result.inverted;
        return verdict;
    }
    verdict.outcome = exact_verdict::inverted;
    verdict.inverse_from_rounding = result.inverted && verdict.zero_column >= 0;
    if (pivoting && !result.inverted)
        verdict.stopped_although_invertible = exact_verdict::float_stop{k, result.stop_pivot};
    if (result.inverted)
        verdict.relative_error = relative_error(n, workspace, exact);
    verdict.inverse = std::move(exact.inverse);
    verdict.determinant = std::move(exact.determinant);
    return verdict;
}

void write_exact_verdict(screen& out, const exact_verdict& verdict)
{
    if (verdict.outcome == exact_verdict::refused) {
        out.text(exact_too_large);
        out.end_line();
        return;
    }
    if (verdict.rounded) {
        write_float_pivot(out, verdict.rounded->column, verdict.rounded->pivot);
        out.text(exact_pivot_is);
        write_exact(out, verdict.rounded->exact);
        out.end_line();
    }
    if (verdict.stopped_although_invertible) {
        write_float_pivot(out, verdict.stopped_although_invertible->column,
                          verdict.stopped_although_invertible->pivot);
        out.text(although_invertible);
        out.end_line();
    }
    if (verdict.zero_column >= 0) {
        out.text(exact_zero_pivot_before);
        out.number(verdict.zero_column + 1);
        out.text(exact_zero_pivot_after);
        out.end_line();
    }
    if (verdict.inverse_from_rounding) {
        out.text(inverse_from_rounding);
        out.end_line();
    }
    if (verdict.outcome == exact_verdict::singular) {
        out.text(singular_of_rank);
        out.number(verdict.rank);
        out.end_line();
        return;
    }
    if (verdict.zero_column >= 0) {
        out.text(invertible_with_exchanges);
        out.end_line();
    }
    write_exact_inverse(out, verdict.n, verdict.inverse);
    out.text(exact_determinant_label);
    write_exact(out, verdict.determinant);
    out.end_line();
    if (verdict.relative_error)
        write_relative_error(out, *verdict.relative_error);
}

} // namespace console
