// Fractions in lowest terms, with a greatest common divisor by Lehmer's
// method: many times faster than the binary one at the lengths the exact
// inverse's fractions have. Private to the exact engine.
#pragma once

#include "inversion/exact_numbers.hpp"

namespace inversion {

// gcd(|a|, |b|).
exact_integer greatest_common_divisor(const exact_integer& a, const exact_integer& b);

// |x| mod |divisor|, divisor != 0: piece by piece where the divisor is
// far shorter than x.
exact_integer remainder_of(const exact_integer& x, const exact_integer& divisor);

// numerator / denominator in lowest terms, denominator != 0.
exact_rational in_lowest_terms(exact_integer numerator, exact_integer denominator);

// numerator / denominator with both divided by g, a divisor of both that
// leaves them with no common factor; denominator != 0.
exact_rational reduced_by(exact_integer numerator, exact_integer denominator,
                          const exact_integer& g);

} // namespace inversion
