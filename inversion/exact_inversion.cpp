// Fraction-free Gauss-Jordan elimination (Bareiss): each row of A is scaled
// to integers by the least common multiple of its denominators, giving
// M = S A with S diagonal; then, for each pivot column k and every other
// row i, m(i, j) := (m(k, k) m(i, j) - m(i, k) m(k, j)) / previous pivot,
// a division that is always exact. m(k, k) at step k is the leading
// principal minor of M of order k + 1, so the pivot of A there is
// m(k, k) / (previous pivot * s(k)). At the end the left block is diagonal
// with det M on it and the right block is det M times M^-1, so
// A^-1 = M^-1 S and det A = det M / det S.
#include "inversion/exact_inversion.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace inversion {
namespace {

using boost::multiprecision::denominator;
using boost::multiprecision::lcm;
using boost::multiprecision::msb;
using boost::multiprecision::numerator;

// The integer workspace [M | I], n rows of 2n.
class integer_workspace {
  public:
    explicit integer_workspace(int n) : n_(n), cells_(static_cast<std::size_t>(2 * n * n)) {}
    exact_integer& operator()(int r, int c)
    {
        return cells_[static_cast<std::size_t>(r * 2 * n_ + c)];
    }

  private:
    int n_;
    std::vector<exact_integer> cells_;
};

// The fraction num / den in lowest terms; the rational type takes only a
// positive denominator.
exact_rational fraction(exact_integer num, exact_integer den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return exact_rational(num, den);
}

// Clears column k in every row but k, with the pivot p and the pivot before.
void eliminate_around(integer_workspace& m, int n, int k, const exact_integer& p,
                      const exact_integer& previous)
{
    exact_integer product;
    for (int i = 0; i < n; ++i) {
        if (i == k)
            continue;
        const exact_integer f = m(i, k);
        for (int j = 0; j < 2 * n; ++j) {
            if (j == k)
                continue;
            exact_integer& x = m(i, j);
            const exact_integer& y = m(k, j);
            if (y == 0 || f == 0) {
                if (x != 0) {
                    x *= p;
                    x /= previous;
                }
                continue;
            }
            product = f * y;
            x *= p;
            x -= product;
            x /= previous;
        }
        m(i, k) = 0;
    }
}

// The most bits the rows of an n x n elimination may hold in all, from the
// work that numbers of that length take (elimination_work below).
double bit_budget(int n, double work_limit)
{
    const double words = std::sqrt(work_limit / (2.0 * n * n * n));
    return 64 * std::max(words - 1, 1.0);
}

// About how many operations on machine words the elimination of m takes:
// every number it forms is a minor of [M | I], whose length in bits
// Hadamard's inequality bounds by the sum over the rows of the bits of the
// row's largest element and of the square root of the row's length; it
// forms 2n^3 products and quotients of such numbers, each quadratic in
// their length in words.
double elimination_work(integer_workspace& m, int n)
{
    double bits = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t largest = 0;
        for (int j = 0; j < 2 * n; ++j)
            if (m(i, j) != 0)
                largest = std::max<std::size_t>(largest, msb(abs(m(i, j))) + 1);
        bits += static_cast<double>(largest) + std::log2(2.0 * n) / 2;
    }
    const double words = bits / 64 + 1;
    return 2.0 * n * n * n * words * words;
}

// The nearest binary floating-point value with the given significand bits
// and exponent range to |x| = a / b, as a significand and a power of two.
template <class Float> Float nearest(const exact_rational& x)
{
    using limits = std::numeric_limits<Float>;
    constexpr int digits = limits::digits;                 // 24 or 53
    constexpr int min_exponent = limits::min_exponent - 1; // of the leading bit: -126 or -1022
    constexpr int max_exponent = limits::max_exponent - 1; // 127 or 1023
    if (x == 0)
        return Float(0);
    const bool negative = x < 0;
    const exact_integer a = abs(numerator(x));
    const exact_integer b = denominator(x);
    // e: the exponent of the leading bit of a / b, within one.
    int e = static_cast<int>(msb(a)) - static_cast<int>(msb(b));
    if ((e >= 0 ? exact_integer(a) : exact_integer(a) << -e) <
        (e >= 0 ? exact_integer(b) << e : exact_integer(b)))
        --e;
    // The last place kept: digits - 1 below the leading bit, or the
    // subnormals' fixed last place.
    int last = e - (digits - 1);
    if (e < min_exponent)
        last = min_exponent - (digits - 1);
    if (e > max_exponent + 1)
        return negative ? -limits::infinity() : limits::infinity();
    // q = floor(a / b / 2^last), with the remainder for the rounding.
    exact_integer num = a, den = b;
    if (last < 0)
        num <<= -last;
    else
        den <<= last;
    exact_integer q, r;
    boost::multiprecision::divide_qr(num, den, q, r);
    const exact_integer twice_remainder = r << 1;
    const int comparison = twice_remainder.compare(den);
    if (comparison > 0 || (comparison == 0 && bit_test(q, 0)))
        ++q;
    // A carry may make q one bit longer; ldexp handles it, and the
    // overflow to infinity past the largest value.
    const Float magnitude = std::ldexp(static_cast<Float>(q.template convert_to<double>()), last);
    return negative ? -magnitude : magnitude;
}

} // namespace

exact_inversion invert_exactly(int n, const std::vector<exact_rational>& a, double work_limit)
{
    assert(n > 0 && a.size() == static_cast<std::size_t>(n * n));
    integer_workspace m(n);
    std::vector<exact_integer> scale(static_cast<std::size_t>(n));
    exact_inversion result;
    // A row's scale alone beyond the whole budget stops the work at once,
    // before the least common multiples grow longer still.
    const double budget = bit_budget(n, work_limit);
    for (int i = 0; i < n; ++i) {
        exact_integer s = 1;
        for (int j = 0; j < n; ++j) {
            s = lcm(s, denominator(a[static_cast<std::size_t>(i * n + j)]));
            if (static_cast<double>(msb(s)) > budget) {
                result.outcome = exact_inversion::too_large;
                return result;
            }
        }
        for (int j = 0; j < n; ++j) {
            const exact_rational& x = a[static_cast<std::size_t>(i * n + j)];
            m(i, j) = numerator(x) * (s / denominator(x));
        }
        m(i, n + i) = 1;
        scale[static_cast<std::size_t>(i)] = s;
    }

    if (elimination_work(m, n) > work_limit) {
        result.outcome = exact_inversion::too_large;
        return result;
    }
    exact_integer previous = 1;
    for (int k = 0; k < n; ++k) {
        const exact_integer p = m(k, k);
        result.pivots.push_back(fraction(p, previous * scale[static_cast<std::size_t>(k)]));
        if (p == 0) {
            result.outcome = exact_inversion::zero_pivot;
            result.zero_column = k;
            return result;
        }
        eliminate_around(m, n, k, p, previous);
        previous = p;
    }

    exact_integer scale_product = 1;
    for (const exact_integer& s : scale)
        scale_product *= s;
    result.determinant = fraction(previous, scale_product);
    result.inverse.reserve(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            result.inverse.push_back(
                fraction(m(i, n + j) * scale[static_cast<std::size_t>(j)], m(i, i)));
    return result;
}

long longest_exact_number(int n, double work_limit)
{
    // Every number a float can hold, written out exactly with the 255
    // characters of a token, has fewer than 400 digits; a longer one (1e-5000,
    // say) would cost more in reducing and writing its fractions than the
    // work budget counts, so a thousand digits is the most at any order.
    constexpr long most_digits = 1000;
    // log10(2) digits a bit.
    return std::min(static_cast<long>(bit_budget(n, work_limit) * 0.30103) + 1, most_digits);
}

float nearest_float(const exact_rational& x) { return nearest<float>(x); }
double nearest_double(const exact_rational& x) { return nearest<double>(x); }

exact_rational exact_value_of(float x)
{
    assert(std::isfinite(x));
    int exponent = 0;
    const float fraction =
        std::frexp(x, &exponent); // x = fraction * 2^exponent, |fraction| in [0.5, 1)
    // 24 bits of significand as an integer.
    const auto significand = static_cast<long long>(std::ldexp(fraction, 24));
    exponent -= 24;
    exact_integer integer = significand;
    if (exponent >= 0)
        return exact_rational(integer << exponent);
    return exact_rational(integer, exact_integer(1) << -exponent);
}

} // namespace inversion
