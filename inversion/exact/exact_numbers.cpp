// The exact value of a written number is built from its parts; the nearest
// float or double to a fraction comes from one integer division at the
// precision of the target, with the remainder deciding the rounding.
#include "inversion/exact_numbers.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"

namespace inversion {
namespace {

using boost::multiprecision::denominator;
using boost::multiprecision::msb;
using boost::multiprecision::numerator;

// The digits as an integer, taken 19 at a time into a word (10^19 < 2^64),
// so that a long number takes one multiplication of the big integer for
// every 19 digits rather than for every digit.
exact_integer integer_of(const std::string& digits)
{
    constexpr std::size_t chunk = 19;
    exact_integer value = 0;
    for (std::size_t start = 0; start < digits.size(); start += chunk) {
        const std::size_t end = std::min(digits.size(), start + chunk);
        std::uint64_t word = 0, scale = 1;
        for (std::size_t k = start; k < end; ++k) {
            word = word * 10 + static_cast<std::uint64_t>(digits[k] - '0');
            scale *= 10;
        }
        if (start > 0)
            value *= scale;
        value += word;
    }
    return value;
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

bool exact_value(const written_number& x, long most_digits, exact_rational& value)
{
    // A zero is 0 whatever its exponent.
    if (x.numerator.find_first_not_of('0') == std::string::npos) {
        value = 0;
        return true;
    }
    const long shift = x.power_of_ten;
    if (shift > most_digits || -shift > most_digits)
        return false;
    const exact_integer power = boost::multiprecision::pow(
        exact_integer(10), static_cast<unsigned>(shift < 0 ? -shift : shift));
    exact_integer num = integer_of(x.numerator), den = integer_of(x.denominator);
    if (shift < 0)
        den *= power;
    else
        num *= power;
    value = in_lowest_terms(x.negative ? exact_integer(-num) : num, den);
    return true;
}

float nearest_float(const exact_rational& x) { return nearest<float>(x); }
double nearest_double(const exact_rational& x) { return nearest<double>(x); }

float_parts parts_of(float x)
{
    assert(std::isfinite(x));
    int exponent = 0;
    // x = fraction * 2^exponent, |fraction| in [0.5, 1), whose 24 bits
    // make the significand.
    const float fraction = std::frexp(x, &exponent);
    return {static_cast<long long>(std::ldexp(fraction, 24)), exponent - 24};
}

exact_rational exact_value_of(float x)
{
    const float_parts parts = parts_of(x);
    const exact_integer integer = parts.significand;
    if (parts.exponent >= 0)
        return exact_rational(integer << parts.exponent);
    return in_lowest_terms(integer, exact_integer(1) << -parts.exponent);
}

bool is_exactly(float x, const exact_rational& q)
{
    return std::isfinite(x) && exact_value_of(x) == q;
}

// Written here once, out of line: GCC 12 inlining Boost's conversion into
// its callers at -O3 warns of an overlap (-Wrestrict) that cannot happen.
std::string text_of(const exact_integer& x)
{
    if (std::optional<std::string> text = long_decimal_text(x))
        return *std::move(text);
    return x.str();
}
std::string text_of(const exact_rational& x)
{
    const exact_integer& d = denominator(x);
    return d == 1 ? text_of(numerator(x)) : text_of(numerator(x)) + "/" + text_of(d);
}

} // namespace inversion
