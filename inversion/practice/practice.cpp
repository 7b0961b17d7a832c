// The workspace is kept as one row-major block of n rows of 2n fractions.
// Every action keeps its fractions in lowest terms, as Boost's rationals
// always are, so comparing a typed number with an element is comparing
// values.
#include "inversion/practice.hpp"

#include <cstddef>
#include <utility>

namespace inversion {
namespace {

bool valid_row(int row, int n) { return row >= 0 && row < n; }

bool takes_other_row(row_operation operation)
{
    return operation == row_operation::subtract || operation == row_operation::add ||
           operation == row_operation::exchange;
}

exact_rational magnitude(const exact_rational& x) { return x < 0 ? exact_rational(-x) : x; }

// The first row below j whose element in column j is to be exchanged into
// place, or -1: without pivoting the first that is not 0, where the
// diagonal element is 0; with it the first of the largest in absolute
// value, where that is larger than the diagonal element's.
int exchange_row(const practice_workspace& w, int j, bool pivoting)
{
    const int n = w.order();
    if (!pivoting) {
        if (w.at(j, j) != 0)
            return -1;
        for (int r = j + 1; r < n; ++r)
            if (w.at(r, j) != 0)
                return r;
        return -1;
    }
    int best = -1;
    exact_rational largest = magnitude(w.at(j, j));
    for (int r = j + 1; r < n; ++r)
        if (magnitude(w.at(r, j)) > largest) {
            largest = magnitude(w.at(r, j));
            best = r;
        }
    return best;
}

// Every element of column j from row j down is 0.
bool zero_from_diagonal(const practice_workspace& w, int j)
{
    for (int r = j; r < w.order(); ++r)
        if (w.at(r, j) != 0)
            return false;
    return true;
}

// The action that clears column j once its diagonal element is 1: the
// first other row that is not 0 there, less (or plus) its element times
// row j, written with a positive factor.
row_action clearing_action(const practice_workspace& w, int j)
{
    for (int r = 0; r < w.order(); ++r) {
        const exact_rational& c = w.at(r, j);
        if (r == j || c == 0)
            continue;
        if (c < 0)
            return {row_operation::add, r, j, exact_rational(-c)};
        return {row_operation::subtract, r, j, c};
    }
    return {row_operation::divide, j, -1, 1}; // column j is finished: never asked for
}

} // namespace

practice_workspace::practice_workspace(int n, const std::vector<exact_rational>& a) : n_(n)
{
    cells_.reserve(static_cast<std::size_t>(2 * n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            cells_.push_back(a[static_cast<std::size_t>(i * n + j)]);
        for (int j = 0; j < n; ++j)
            cells_.emplace_back(i == j ? 1 : 0);
    }
}

std::vector<exact_rational> practice_workspace::row(int i) const
{
    return {cells_.begin() + static_cast<std::ptrdiff_t>(index(i, 0)),
            cells_.begin() + static_cast<std::ptrdiff_t>(index(i, 0) + 2 * n_)};
}

refusal practice_workspace::check(const row_action& action) const
{
    const bool with_other = takes_other_row(action.operation);
    if (!valid_row(action.row, n_) || (with_other && !valid_row(action.other, n_)))
        return refusal::no_such_row;
    switch (action.operation) {
    case row_operation::divide:
    case row_operation::multiply:
        return action.factor == 0 ? refusal::zero_factor : refusal::none;
    case row_operation::exchange:
        return action.row == action.other ? refusal::exchange_with_self : refusal::none;
    case row_operation::subtract:
    case row_operation::add:
        break;
    }
    return action.row == action.other ? refusal::row_with_itself : refusal::none;
}

std::vector<exact_rational> practice_workspace::new_row(const row_action& action) const
{
    std::vector<exact_rational> result = row(action.row);
    for (int j = 0; j < 2 * n_; ++j) {
        exact_rational& x = result[static_cast<std::size_t>(j)];
        switch (action.operation) {
        case row_operation::subtract:
            x -= action.factor * at(action.other, j);
            break;
        case row_operation::add:
            x += action.factor * at(action.other, j);
            break;
        case row_operation::divide:
            x /= action.factor;
            break;
        case row_operation::multiply:
            x *= action.factor;
            break;
        case row_operation::exchange:
            x = at(action.other, j);
            break;
        }
    }
    return result;
}

std::vector<int> practice_workspace::take(const row_action& action)
{
    std::vector<bool> was_finished(static_cast<std::size_t>(n_));
    for (int j = 0; j < n_; ++j)
        was_finished[static_cast<std::size_t>(j)] = finished(j);
    if (action.operation == row_operation::exchange) {
        for (int j = 0; j < 2 * n_; ++j)
            std::swap(cells_[index(action.row, j)], cells_[index(action.other, j)]);
    } else {
        std::vector<exact_rational> result = new_row(action);
        for (int j = 0; j < 2 * n_; ++j)
            cells_[index(action.row, j)] = std::move(result[static_cast<std::size_t>(j)]);
    }
    std::vector<int> spoiled;
    for (int j = 0; j < n_; ++j)
        if (was_finished[static_cast<std::size_t>(j)] && !finished(j))
            spoiled.push_back(j);
    return spoiled;
}

bool practice_workspace::finished(int j) const
{
    for (int i = 0; i < n_; ++i)
        if (at(i, j) != (i == j ? 1 : 0))
            return false;
    return true;
}

bool practice_workspace::left_is_identity() const
{
    for (int j = 0; j < n_; ++j)
        if (!finished(j))
            return false;
    return true;
}

bool practice_workspace::has_zero_left_row() const
{
    for (int i = 0; i < n_; ++i) {
        bool zero = true;
        for (int j = 0; j < n_ && zero; ++j)
            zero = at(i, j) == 0;
        if (zero)
            return true;
    }
    return false;
}

int practice_workspace::rank() const
{
    std::vector<std::vector<exact_rational>> a(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) {
        std::vector<exact_rational> full = row(i);
        a[static_cast<std::size_t>(i)].assign(full.begin(), full.begin() + n_);
    }
    int rank = 0;
    for (int c = 0; c < n_ && rank < n_; ++c) {
        int r = rank;
        while (r < n_ && a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0)
            ++r;
        if (r == n_)
            continue;
        std::swap(a[static_cast<std::size_t>(rank)], a[static_cast<std::size_t>(r)]);
        const std::vector<exact_rational>& pivot_row = a[static_cast<std::size_t>(rank)];
        for (int i = rank + 1; i < n_; ++i) {
            std::vector<exact_rational>& below = a[static_cast<std::size_t>(i)];
            const exact_rational f =
                below[static_cast<std::size_t>(c)] / pivot_row[static_cast<std::size_t>(c)];
            if (f == 0)
                continue;
            for (int k = c; k < n_; ++k)
                below[static_cast<std::size_t>(k)] -= f * pivot_row[static_cast<std::size_t>(k)];
        }
        ++rank;
    }
    return rank;
}

practice_hint practice_workspace::hint(bool pivoting) const
{
    if (has_zero_left_row())
        return {.singular = true};
    int j = 0;
    while (j < n_ && finished(j))
        ++j;
    if (j == n_ || zero_from_diagonal(*this, j))
        return {.singular = j < n_};
    if (at(j, j) != 1) {
        const int r = exchange_row(*this, j, pivoting);
        if (r >= 0)
            return {.action = {row_operation::exchange, j, r}};
        return {.action = {row_operation::divide, j, -1, at(j, j)}};
    }
    return {.action = clearing_action(*this, j)};
}

std::vector<int> wrong_columns(const std::vector<exact_rational>& expected,
                               const std::vector<exact_rational>& typed)
{
    std::vector<int> wrong;
    for (std::size_t j = 0; j < expected.size(); ++j)
        if (typed[j] != expected[j])
            wrong.push_back(static_cast<int>(j));
    return wrong;
}

int hint_actions_to_end(practice_workspace w, bool pivoting)
{
    int actions = 0;
    while (!w.left_is_identity()) {
        const practice_hint h = w.hint(pivoting);
        if (h.singular)
            break;
        w.take(h.action);
        ++actions;
    }
    return actions;
}

} // namespace inversion
