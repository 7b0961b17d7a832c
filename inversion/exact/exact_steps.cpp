#include "inversion/exact_steps.hpp"

#include <cassert>
#include <cmath>
#include <utility>

namespace inversion {

using boost::multiprecision::denominator;
using boost::multiprecision::gcd;
using boost::multiprecision::numerator;

exact_steps::exact_steps(int n, const std::vector<exact_rational>& a) : n_(n), rows_(n)
{
    assert(n > 0 && a.size() == static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i) {
        row& x = rows_[i];
        x.denominator = 1;
        for (int j = 0; j < n; ++j)
            x.denominator = boost::multiprecision::lcm(
                x.denominator, denominator(a[static_cast<std::size_t>(i * n + j)]));
        x.numerators.resize(static_cast<std::size_t>(2 * n));
        for (int j = 0; j < n; ++j) {
            const exact_rational& v = a[static_cast<std::size_t>(i * n + j)];
            x.numerators[j] = numerator(v) * (x.denominator / denominator(v));
        }
        x.numerators[n + i] = x.denominator;
    }
}

// Divides the row by the greatest common divisor of its denominator and
// all its numerators; the search ends as soon as that divisor is 1.
void exact_steps::reduce(row& x)
{
    if (x.denominator < 0) {
        x.denominator = -x.denominator;
        for (exact_integer& v : x.numerators)
            v = -v;
    }
    exact_integer g = x.denominator;
    for (const exact_integer& v : x.numerators) {
        if (g == 1)
            return;
        if (v != 0)
            g = gcd(g, v);
    }
    if (g == 1)
        return;
    x.denominator /= g;
    for (exact_integer& v : x.numerators)
        v /= g;
}

exact_rational exact_steps::element(int r, int c) const
{
    return exact_rational(rows_[r].numerators[c], rows_[r].denominator);
}

bool exact_steps::equals(int r, int c, float x) const
{
    if (!std::isfinite(x))
        return false;
    // x = m / 2^e or m * 2^e with m an integer: compare cross products.
    const exact_rational value = exact_value_of(x);
    return numerator(value) * rows_[r].denominator == rows_[r].numerators[c] * denominator(value);
}

void exact_steps::exchange_rows(int k, int r) { std::swap(rows_[k], rows_[r]); }

void exact_steps::divide_row(int k)
{
    row& x = rows_[k];
    assert(x.numerators[k] != 0);
    // numerators / denominator divided by numerators[k] / denominator.
    x.denominator = x.numerators[k];
    reduce(x);
}

void exact_steps::subtract_row(int r, int k)
{
    row& x = rows_[r];
    const row& pivot = rows_[k];
    const exact_integer f = x.numerators[k];
    if (f == 0)
        return;
    // x/d - (f/d)(p/e) = (x e - f p) / (d e)
    for (int c = 0; c < 2 * n_; ++c) {
        exact_integer& v = x.numerators[c];
        v *= pivot.denominator;
        if (pivot.numerators[c] != 0)
            v -= f * pivot.numerators[c];
    }
    x.denominator *= pivot.denominator;
    reduce(x);
}

} // namespace inversion
