// Exact values and the floats nearest to them: the value of a number as it
// was written, the exact value of a float, and the correctly rounded
// conversions of a fraction to float and double.
#pragma once

#include <string>

#include <boost/multiprecision/cpp_int.hpp>

#include "inversion/written_number.hpp"

namespace inversion {

using exact_integer = boost::multiprecision::cpp_int;
using exact_rational = boost::multiprecision::cpp_rational;

// The value of x, where written out it takes at most most_digits decimal
// digits beside its own (its power of ten at most that far from 0); false,
// with value left alone, otherwise. A zero denominator is the caller's to
// refuse before.
bool exact_value(const written_number& x, long most_digits, exact_rational& value);

// The float and the double nearest to x, ties to even, as a correctly
// rounded conversion gives them: a value below the smallest subnormal by
// more than half of it becomes a zero of x's sign, and one beyond the
// largest finite value by half its last place or more an infinity.
float nearest_float(const exact_rational& x);
double nearest_double(const exact_rational& x);

// A finite float as significand * 2^exponent, the significand an integer of
// at most 24 bits with the float's sign.
struct float_parts {
    long long significand;
    int exponent;
};
float_parts parts_of(float x);

// The exact value of a float, which must be finite.
exact_rational exact_value_of(float x);

// Whether the float x is exactly q: false where x is an infinity or a NaN.
bool is_exactly(float x, const exact_rational& q);

// x as the views write it: "N" or "N/D" in decimal, in lowest terms.
std::string text_of(const exact_rational& x);
std::string text_of(const exact_integer& x);

} // namespace inversion
