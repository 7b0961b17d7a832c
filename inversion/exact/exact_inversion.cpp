// The pieces put together. The rows of A are scaled to integers by the
// least common multiple of their denominators, giving M = S A with S
// diagonal, A^-1 = M^-1 S and det A = det M / det S; a matrix that could
// never fit the work limit is refused there (the cost model,
// work_meter.hpp), unless its common factors taken out make it fit. Where
// A's columns or rows share factors, the multi-modular computation takes
// the shorter B = R A K instead (common_factors.hpp), on a meter of its own,
// and M takes over as before wherever B does not finish. M^-1 and det M
// come from the multi-modular computation (modular_inversion.hpp) wherever
// every pivot it meets modulo its primes is non-zero, which proves that no
// exact pivot is zero. Else, and where every pivot is wanted, the
// fraction-free elimination (fraction_free.hpp) decides: its pivot at step
// k is the leading principal minor D_k of M, so the pivot of A there is
// D_k / (D_(k-1) s), s the scale of the row it came from. Last the
// fractions are reduced, over a long denominator through the primes that
// they share with it (common_lowest_terms.hpp), the meter counting that too.
#include "inversion/exact_inversion.hpp"

#include "inversion/common_factors.hpp"
#include "inversion/common_lowest_terms.hpp"
#include "inversion/fraction_free.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/inversion_count.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/metered_inversion.hpp"
#include "inversion/modular_inversion.hpp"
#include "inversion/null_vector.hpp"
#include "inversion/work_meter.hpp"

#include <cassert>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace inversion {
namespace {

// The rows of A scaled to integers, M = S A, with the scale of each row.
struct scaled_matrix {
    std::vector<exact_integer> scale;
    std::vector<exact_integer> m; // n x n, row-major
};

// Whether the integer matrix m could never fit the work limit: where
// Hadamard's bound on the numbers that the elimination forms, the lesser of
// the bounds by rows and by columns as the primes take it, promises the
// fraction-free elimination HOPELESS times the limit and the multi-modular
// one more than the limit.
bool hopeless(int n, const std::vector<exact_integer>& m, double work_limit)
{
    double pieces = 0;
    for (const exact_integer& x : m)
        pieces += static_cast<double>(bit_length(x) / 32 + 1);
    const double bound = static_cast<double>(determinant_bits(n, m));
    return work_of(n, bound) > HOPELESS * work_limit &&
           modular_work_of(n, bound, pieces) > work_limit;
}

// The matrix scaled, or none where a scale alone is beyond the work limit.
std::optional<scaled_matrix> scaled_within_limits(int n, const std::vector<exact_rational>& a,
                                                  double work_limit)
{
    const double budget = exact_limits_for(n, work_limit).row_bits;
    scaled_matrix scaled;
    scaled.scale.reserve(static_cast<std::size_t>(n));
    scaled.m.reserve(a.size());
    for (int i = 0; i < n; ++i) {
        std::optional<scaled_row> row = scale_row(
            std::span(a).subspan(static_cast<std::size_t>(i * n), static_cast<std::size_t>(n)),
            budget);
        if (!row)
            return std::nullopt;
        scaled.scale.push_back(std::move(row->scale));
        std::move(row->integers.begin(), row->integers.end(), std::back_inserter(scaled.m));
    }
    return scaled;
}

// The result from A^-1 = numerators / denominator and det A, added to what
// the elimination found on its way: the fractions reduced where each_reduced
// asks for them (else only counted as though), within the meter's limit.
exact_inversion with_fractions(exact_inversion result, exact_rational determinant,
                               const exact_integer& denominator,
                               std::vector<exact_integer> numerators, bool each_reduced,
                               work_meter& meter)
{
    result.determinant = std::move(determinant);
    result.inverse_denominator = denominator;
    result.inverse_numerators = std::move(numerators);
    if (!each_reduced) {
        if (!lowest_terms_counted(result.inverse_numerators, denominator, meter))
            return {.outcome = exact_inversion::too_large};
        return result;
    }
    std::optional<std::vector<exact_rational>> reduced =
        each_in_lowest_terms(result.inverse_numerators, denominator, meter);
    if (!reduced)
        return {.outcome = exact_inversion::too_large};
    result.inverse = std::move(*reduced);
    return result;
}

// The result from M^-1 = numerators / denominator and det M: A^-1 = M^-1 S
// and det A = det M / det S.
exact_inversion finished(exact_inversion result, int n, const std::vector<exact_integer>& scale,
                         const exact_integer& det_m, const exact_integer& denominator,
                         std::vector<exact_integer> numerators, bool each_reduced,
                         work_meter& meter)
{
    exact_integer scale_product = 1;
    for (const exact_integer& s : scale)
        scale_product *= s;
    // Each product made afresh, at its own length: in place, Boost would
    // grow the numerator to four times the room it had.
    for (std::size_t k = 0; k < numerators.size(); ++k) {
        exact_integer product = numerators[k] * scale[k % static_cast<std::size_t>(n)];
        numerators[k] = std::move(product);
    }
    return with_fractions(std::move(result), in_lowest_terms(det_m, scale_product), denominator,
                          std::move(numerators), each_reduced, meter);
}

// The parts of B's factors R and K other than 1, whose primes the
// multi-modular inversion of B passes over as it passes over a row's scale.
std::vector<exact_integer> factors_of(const two_sided_scaling& b)
{
    std::vector<exact_integer> parts;
    for (const std::vector<exact_rational>* factors : {&b.row_factor, &b.column_factor})
        for (const exact_rational& f : *factors)
            for (const exact_integer& part :
                 {boost::multiprecision::numerator(f), boost::multiprecision::denominator(f)})
                if (part != 1)
                    parts.push_back(part);
    return parts;
}

// The result by the multi-modular inversion of B = R A K, A's columns' and
// rows' common factors taken out (common_factors.hpp), where that is
// shorter than M. On a meter of its own: where B's inversion does not
// finish within the limit, or its primes cannot decide, none, and M's
// inversion takes over from the work before it, as though B had not been
// tried. But where M could never fit (rows_hopeless), B's work is the run's,
// and none where it does not finish means too large.
std::optional<exact_inversion> with_common_factors(int n, const std::vector<exact_rational>& a,
                                                   const scaled_matrix& scaled,
                                                   const exact_options& options, bool rows_hopeless,
                                                   work_meter& meter)
{
    const std::optional<two_sided_scaling> b =
        with_common_factors_out(n, a, scaled.scale, scaled.m);
    if (!b || hopeless(n, b->m, meter.limit()))
        return std::nullopt;
    work_meter trial = meter;
    work_meter& used = rows_hopeless ? meter : trial;
    modular_inversion fast = invert_modulo_primes(n, b->m, options.pivoting, used, factors_of(*b));
    if (fast.outcome != modular_inversion::inverted)
        return std::nullopt;
    factors_put_back back = with_factors_back(n, *b, std::move(fast.inverse_numerators),
                                              fast.inverse_denominator, fast.determinant);
    exact_inversion result = with_fractions({}, std::move(back.determinant), back.denominator,
                                            std::move(back.numerators), options.each_reduced, used);
    if (result.outcome != exact_inversion::inverted)
        return std::nullopt;
    meter = used;
    return result;
}

// The pivots of A from the minors taken as pivots, each from row rows[k]
// of M.
std::vector<exact_rational> pivots_of(const std::vector<exact_integer>& minors,
                                      const std::vector<int>& rows,
                                      const std::vector<exact_integer>& scale)
{
    std::vector<exact_rational> pivots;
    exact_integer previous = 1;
    for (std::size_t k = 0; k < minors.size(); ++k) {
        const exact_integer& s = scale[static_cast<std::size_t>(rows[k])];
        pivots.push_back(in_lowest_terms(minors[k], previous * s));
        previous = minors[k];
    }
    return pivots;
}

// Every pivot in place by the primes: the leading principal minors, then
// the inverse, with rows exchanged from the first zero pivot on where the
// elimination goes on past it. None where the primes cannot decide (the
// matrix is singular modulo one of them), for the fraction-free
// elimination to.
std::optional<exact_inversion> every_pivot_modulo_primes(int n, const scaled_matrix& scaled,
                                                         const exact_options& options,
                                                         work_meter& meter)
{
    const leading_minors found = leading_minors_modulo_primes(n, scaled.m, meter);
    if (found.outcome == leading_minors::too_large)
        return exact_inversion{.outcome = exact_inversion::too_large};
    exact_inversion result;
    result.first_zero_column = found.zero_column;
    std::vector<int> rows(found.minors.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = static_cast<int>(k);
    result.pivots = pivots_of(found.minors, rows, scaled.scale);
    if (found.zero_column >= 0 && !options.go_on_after_zero) {
        result.outcome = exact_inversion::zero_pivot;
        result.zero_column = found.zero_column;
        return result;
    }
    modular_inversion fast = invert_modulo_primes(
        n, scaled.m, found.zero_column >= 0 ? pivoting::partial : pivoting::none, meter,
        scaled.scale);
    if (fast.outcome == modular_inversion::too_large)
        return exact_inversion{.outcome = exact_inversion::too_large};
    if (fast.outcome == modular_inversion::undecided)
        return std::nullopt;
    return finished(std::move(result), n, scaled.scale, fast.determinant, fast.inverse_denominator,
                    std::move(fast.inverse_numerators), options.each_reduced, meter);
}

// The result by fraction-free elimination, with rows exchanged or not; the
// rank of a singular matrix taken afresh, and its null vector read off
// where the elimination stopped.
exact_inversion by_elimination(int n, const scaled_matrix& scaled, pivoting exchanges,
                               bool each_reduced, work_meter& meter)
{
    integer_workspace m(n, scaled.m);
    const fraction_free_elimination elimination = eliminate_fraction_free(m, exchanges, meter);
    if (elimination.outcome == fraction_free_elimination::too_large)
        return {.outcome = exact_inversion::too_large};
    exact_inversion result;
    result.first_zero_column = elimination.first_zero_column;
    result.pivots = pivots_of(elimination.minors, elimination.rows, scaled.scale);
    if (elimination.outcome == fraction_free_elimination::inverted) {
        const exact_integer& det_m = elimination.minors.back();
        return finished(std::move(result), n, scaled.scale, elimination.sign * det_m, det_m,
                        m.take_right_block(), each_reduced, meter);
    }
    result.zero_column = elimination.zero_column;
    if (elimination.outcome == fraction_free_elimination::zero_pivot) {
        result.outcome = exact_inversion::zero_pivot;
        return result;
    }
    result.outcome = exact_inversion::singular;
    result.null_vector =
        null_vector_at(m, elimination.zero_column,
                       elimination.minors.empty() ? exact_integer(1) : elimination.minors.back());
    integer_workspace fresh(n, scaled.m);
    result.rank = rank_of(fresh);
    return result;
}

} // namespace

exact_inversion invert_within(int n, const std::vector<exact_rational>& a,
                              const exact_options& options, work_meter& meter)
{
    // Rows are exchanged where a pivot in place is zero: from the start, or
    // from the first such pivot on, once its column is noted.
    const pivoting exchanges = options.pivoting == pivoting::partial || options.go_on_after_zero
                                   ? pivoting::partial
                                   : pivoting::none;
    assert(n > 0 && a.size() == static_cast<std::size_t>(n * n));
    note_exact_inversion();
    const std::optional<scaled_matrix> scaled = scaled_within_limits(n, a, meter.limit());
    if (!scaled)
        return {.outcome = exact_inversion::too_large};
    // A matrix that could never fit may yet, with its common factors out.
    const bool rows_hopeless = hopeless(n, scaled->m, meter.limit());
    if (!options.every_pivot)
        if (std::optional<exact_inversion> shorter =
                with_common_factors(n, a, *scaled, options, rows_hopeless, meter))
            return std::move(*shorter);
    if (rows_hopeless)
        return {.outcome = exact_inversion::too_large};
    if (options.every_pivot && options.pivoting == pivoting::none) {
        // On a meter of its own, so that where the primes cannot decide the
        // fraction-free elimination starts from the work before them.
        work_meter trial = meter;
        std::optional<exact_inversion> found =
            every_pivot_modulo_primes(n, *scaled, options, trial);
        if (found) {
            meter = trial;
            return std::move(*found);
        }
    }
    if (!options.every_pivot) {
        modular_inversion fast =
            invert_modulo_primes(n, scaled->m, options.pivoting, meter, scaled->scale);
        if (fast.outcome == modular_inversion::too_large)
            return {.outcome = exact_inversion::too_large};
        if (fast.outcome == modular_inversion::inverted)
            return finished({}, n, scaled->scale, fast.determinant, fast.inverse_denominator,
                            std::move(fast.inverse_numerators), options.each_reduced, meter);
        // A pivot vanished modulo a prime: the exact elimination decides,
        // the meter running on.
    }
    return by_elimination(n, *scaled, exchanges, options.each_reduced, meter);
}

exact_inversion invert_exactly(int n, const std::vector<exact_rational>& a,
                               const exact_options& options)
{
    work_meter meter(EXACT_WORK_LIMIT, FORECAST_SHARE);
    return invert_within(n, a, options, meter);
}

std::optional<std::vector<exact_rational>> exact_values(int n, const std::vector<written_number>& a,
                                                        double work_limit)
{
    const long most_digits = exact_limits_for(n, work_limit).number_digits;
    std::vector<exact_rational> values(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!exact_value(a[i], most_digits, values[i]))
            return std::nullopt;
    return values;
}

exact_inversion invert_exactly(int n, const std::vector<written_number>& a,
                               const exact_options& options)
{
    const std::optional<std::vector<exact_rational>> values = exact_values(n, a);
    if (!values)
        return {.outcome = exact_inversion::too_large};
    return invert_exactly(n, *values, options);
}

} // namespace inversion
