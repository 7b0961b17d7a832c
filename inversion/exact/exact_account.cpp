// One run's exact work in order: the values of the numbers as written, the
// inversion, the relative error of the float inverse, then the steps, a
// column at a time, and the worked example, all on one work meter. Those
// two come last since they are the parts a run can do without: where they
// pass what the limit leaves, the rest stands.
#include "inversion/exact_account.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "inversion/exact_steps.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/metered_inversion.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {
namespace {

// The right block X of the printed [I | X], n x 2n row-major.
std::vector<float> right_block(int n, const std::vector<float>& printed)
{
    std::vector<float> x;
    x.reserve(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        x.insert(x.end(), printed.begin() + 2 * n * i + n, printed.begin() + 2 * n * (i + 1));
    return x;
}

// With A^-1 = N / d over one denominator, max |X d - N| / max |N| for the
// right block X of the printed result; NaN where the printed result holds a
// NaN in either block, else infinity where it holds an infinity, since then
// it is no inverse to measure. Every float is an integer times a power of
// two, so the error is computed on integers scaled by the lowest of those
// powers, with one division at the end.
double relative_error(int n, const std::vector<float>& printed, const exact_account& exact)
{
    if (std::any_of(printed.begin(), printed.end(), [](float v) { return std::isnan(v); }))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::any_of(printed.begin(), printed.end(), [](float v) { return std::isinf(v); }))
        return std::numeric_limits<double>::infinity();
    const std::vector<float> x = right_block(n, printed);
    std::vector<float_parts> parts;
    parts.reserve(x.size());
    int lowest = 0;
    for (float v : x) {
        parts.push_back(parts_of(v));
        lowest = std::min(lowest, parts.back().exponent);
    }
    exact_integer largest_error = 0, largest = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const exact_integer& numerator = exact.scaled_inverse[k];
        const exact_integer difference =
            ((exact_integer(parts[k].significand) * exact.common_denominator)
             << (parts[k].exponent - lowest)) -
            (numerator << -lowest);
        largest_error = std::max(largest_error, exact_integer(abs(difference)));
        largest = std::max(largest, exact_integer(abs(numerator)));
    }
    return nearest_double(in_lowest_terms(largest_error, largest << -lowest));
}

// d and d A^-1 from A^-1 = N / D, unreduced: d = |D| / g with g the
// greatest common divisor of D and every N_k, since the reduced
// denominators D / gcd(D, N_k) all divide D. The divisor g shrinks at once
// for most matrices, after which every further gcd and quotient is short;
// the work goes to the meter, bounded by that of reducing the fractions,
// which the inversion already counted. The numerators are divided where
// they stand and moved into the account: the inverse is held once.
void over_common_denominator(exact_inversion& inversion, exact_account& account, work_meter& meter)
{
    exact_integer g = inversion.inverse_denominator;
    for (const exact_integer& numerator : inversion.inverse_numerators) {
        if (g == 1)
            break;
        if (numerator != 0) {
            meter.step_done(reduction_work(g, numerator));
            g = greatest_common_divisor(g, numerator);
        }
    }
    if (inversion.inverse_denominator < 0)
        g = -g;
    // Exact divisions, whose cost follows the length of g rather than the
    // quotient's.
    const exact_divisor by(g);
    account.common_denominator = inversion.inverse_denominator;
    by.divide(account.common_denominator);
    for (exact_integer& numerator : inversion.inverse_numerators) {
        meter.step_done(words_of(numerator) * words_of(g));
        by.divide(numerator);
    }
    account.scaled_inverse = std::move(inversion.inverse_numerators);
    inversion.inverse_numerators = {};
    inversion.inverse_denominator = 0;
}

// The sum of the absolute values of a row of fractions, over the least
// common multiple of their denominators: one fraction reduced, rather than
// one for every element.
exact_rational magnitude_sum(std::span<const exact_rational> row)
{
    const std::optional<scaled_row> scaled = scale_row(row);
    exact_integer sum = 0;
    for (const exact_integer& x : scaled->integers)
        sum += abs(x);
    return in_lowest_terms(std::move(sum), scaled->scale);
}

// ||A|| ||A^-1||, the norm the largest sum of absolute values in a row:
// one exact sum a row of A, and of A^-1 over its one denominator d.
double condition_number(int n, const std::vector<exact_rational>& a, const exact_account& account)
{
    exact_rational largest_a = 0;
    exact_integer largest_inverse = 0;
    for (int i = 0; i < n; ++i) {
        const exact_rational sum_a = magnitude_sum(
            std::span(a).subspan(static_cast<std::size_t>(i * n), static_cast<std::size_t>(n)));
        exact_integer sum_inverse = 0;
        for (int j = 0; j < n; ++j)
            sum_inverse += abs(account.scaled_inverse[static_cast<std::size_t>(i * n + j)]);
        largest_a = std::max(largest_a, sum_a);
        largest_inverse = std::max(largest_inverse, sum_inverse);
    }
    // The product's parts reduced by Lehmer's greatest common divisor rather
    // than by the binary one of Boost's fractions: d may be long.
    return nearest_double(in_lowest_terms(
        boost::multiprecision::numerator(largest_a) * largest_inverse,
        boost::multiprecision::denominator(largest_a) * account.common_denominator));
}

} // namespace

// What the account holds while its parts are made, where the step replay
// can keep references to the values and the meter.
struct exact_accounting::parts {
    int n;
    exact_request request;
    std::optional<std::vector<exact_rational>> values;
    work_meter meter{EXACT_WORK_LIMIT, FORECAST_SHARE};
    exact_account account;
    std::optional<step_replay> steps;
};

exact_accounting::exact_accounting(int n, const std::vector<written_number>& written,
                                   const exact_request& request)
    : parts_(std::make_unique<parts>())
{
    parts& p = *parts_;
    p.n = n;
    p.request = request;
    exact_account& account = p.account;
    p.values = exact_values(n, written);
    if (!p.values) {
        account.inversion.outcome = exact_inversion::too_large;
        account.number_too_long = true;
        return;
    }
    work_meter& meter = p.meter;
    const bool in_place = request.pivoting == pivoting::none;
    account.inversion = invert_within(n, *p.values,
                                      {.pivoting = request.pivoting,
                                       .every_pivot = request.every_pivot,
                                       .go_on_after_zero = in_place,
                                       .each_reduced = false},
                                      meter);
    exact_inversion& inversion = account.inversion;
    if (inversion.outcome == exact_inversion::too_large)
        return;
    if (in_place) {
        account.zero_column = inversion.first_zero_column;
        if (request.every_pivot) {
            const std::size_t reached = account.zero_column < 0
                                            ? inversion.pivots.size()
                                            : static_cast<std::size_t>(account.zero_column);
            account.pivots_in_place.assign(inversion.pivots.begin(),
                                           inversion.pivots.begin() + reached);
            if (account.zero_column >= 0)
                account.pivots_in_place.emplace_back(0);
        }
    }
    if (inversion.outcome == exact_inversion::inverted) {
        over_common_denominator(inversion, account, meter);
        account.condition_number = condition_number(n, *p.values, account);
        if (request.float_result != nullptr)
            account.relative_error = relative_error(n, *request.float_result, account);
    }
    // One exact elimination serves the steps and the worked example.
    if (request.steps || request.worked)
        p.steps.emplace(n, *p.values, request.plan != nullptr ? *request.plan : elimination_plan{},
                        replay_request{.steps = request.steps,
                                       .worked = request.worked,
                                       .rows = request.pivoting,
                                       .workspace_order = request.workspace_order},
                        meter);
}

exact_accounting::~exact_accounting() = default;

bool exact_accounting::next_column() { return parts_->steps && parts_->steps->next_column(); }

exact_account exact_accounting::account()
{
    parts& p = *parts_;
    exact_account& account = p.account;
    if (p.steps) {
        if (p.request.steps) {
            account.steps = p.steps->values();
            account.steps_too_long = !account.steps;
        }
        if (p.request.worked) {
            account.worked = p.steps->worked();
            account.worked_too_long = !account.worked;
        }
        p.steps.reset();
    }
    return std::move(account);
}

exact_account account_exactly(int n, const std::vector<written_number>& written,
                              const exact_request& request)
{
    return exact_accounting(n, written, request).account();
}

} // namespace inversion
