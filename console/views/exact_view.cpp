#include "exact_view.hpp"

#include <string>

#include "number_format.hpp"
#include "texts.hpp"
#include "workspace_text.hpp"

namespace console {
namespace {

using inversion::exact_rational;

void write_exact(screen& out, const exact_rational& x) { out.ascii(inversion::text_of(x)); }

// The exact inverse, each column right-aligned and as wide as its widest
// element, at least 7 characters, every element followed by one space:
// where its denominators are not all 1, the integers d A^-1 under a heading
// that names d, as a textbook writes A^-1 = (1/d) N.
void write_exact_inverse(screen& out, const exact_verdict& verdict)
{
    std::vector<std::string> texts;
    texts.reserve(verdict.scaled_inverse.size());
    for (const inversion::exact_integer& x : verdict.scaled_inverse)
        texts.push_back(inversion::text_of(x));
    if (verdict.common_denominator > 1) {
        out.text(scaled_inverse_heading);
        out.ascii(inversion::text_of(verdict.common_denominator));
        out.ascii(":");
    } else {
        out.text(exact_inverse_heading);
    }
    out.end_line();
    write_text_columns(out, texts, verdict.n, verdict.n, shown_matrix::exact_inverse, 0);
}

// "Например, A x = 0 при x = (x1, x2, ..., xn)".
void write_null_vector(screen& out, const std::vector<inversion::exact_integer>& x)
{
    out.text(null_vector_before);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i > 0)
            out.ascii(", ");
        out.ascii(inversion::text_of(x[i]));
    }
    out.ascii(")");
    out.end_line();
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

// A label and a measure of three significant digits, on a line.
void write_measure(screen& out, russian_text label, double measure)
{
    out.text(label);
    char number[32];
    out.ascii(number, format_double(number, number + sizeof number, measure, 3));
    out.end_line();
}

} // namespace

exact_verdict judge_exactly(int n, inversion::exact_account account,
                            const inversion::elimination_result& result, bool pivoting)
{
    using inversion::exact_inversion;
    exact_verdict verdict;
    verdict.n = n;
    exact_inversion& exact = account.inversion;
    if (exact.outcome == exact_inversion::too_large) {
        verdict.number_too_long = account.number_too_long;
        return verdict;
    }
    // Without exchanges: a pivot that only rounding made zero or not a
    // number, and a zero pivot that the exchanges may still get past.
    const int k = result.stop_column;
    if (!pivoting && !result.inverted &&
        account.pivots_in_place.size() > static_cast<std::size_t>(k) &&
        account.pivots_in_place[k] != 0)
        verdict.rounded =
            exact_verdict::rounded_pivot{k, result.stop_pivot, account.pivots_in_place[k]};
    if (!pivoting)
        verdict.zero_column = account.zero_column;
    if (exact.outcome == exact_inversion::singular) {
        verdict.outcome = exact_verdict::singular;
        verdict.rank = exact.rank;
        verdict.inverse_from_rounding = result.inverted;
        verdict.null_vector = std::move(exact.null_vector);
        return verdict;
    }
    verdict.outcome = exact_verdict::inverted;
    verdict.inverse_from_rounding = result.inverted && verdict.zero_column >= 0;
    if (pivoting && !result.inverted)
        verdict.stopped_although_invertible = exact_verdict::float_stop{k, result.stop_pivot};
    verdict.relative_error = account.relative_error;
    verdict.condition_number = account.condition_number;
    verdict.common_denominator = std::move(account.common_denominator);
    verdict.scaled_inverse = std::move(account.scaled_inverse);
    verdict.determinant = std::move(exact.determinant);
    return verdict;
}

void write_exact_verdict(screen& out, const exact_verdict& verdict)
{
    if (verdict.outcome == exact_verdict::refused) {
        if (verdict.number_too_long)
            out.text(exact_too_large);
        else
            out.text(exact_too_long_work);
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
    const bool singular = verdict.outcome == exact_verdict::singular;
    if (verdict.zero_column >= 0) {
        // One line says both where the pivots in place fail and whether
        // exchanging rows would help.
        out.text(exact_zero_pivot_before);
        out.number(verdict.zero_column + 1);
        if (singular) {
            out.text(exact_zero_pivot_singular);
            out.number(verdict.rank);
        } else {
            out.text(exact_zero_pivot_invertible);
        }
        out.end_line();
    }
    if (verdict.inverse_from_rounding) {
        out.text(inverse_from_rounding);
        out.end_line();
    }
    if (singular) {
        if (verdict.zero_column < 0) {
            out.text(singular_of_rank);
            out.number(verdict.rank);
            out.end_line();
        }
        write_null_vector(out, verdict.null_vector);
        return;
    }
    write_exact_inverse(out, verdict);
    out.text(exact_determinant_label);
    write_exact(out, verdict.determinant);
    out.end_line();
    if (verdict.relative_error)
        write_measure(out, relative_error_label, *verdict.relative_error);
    if (verdict.condition_number)
        write_measure(out, condition_number_label, *verdict.condition_number);
}

} // namespace console
