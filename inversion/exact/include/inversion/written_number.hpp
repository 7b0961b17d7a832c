// A number as the user wrote it, taken apart once, when it is read: the
// token's text, for showing it again, and the parts of its value, from
// which the exact engine builds the value without reading text again.
#pragma once

#include <string>

namespace inversion {

// The value is (-1)^negative * numerator * 10^power_of_ten / denominator.
struct written_number {
    std::string text;        // the token as taken, its signs in ASCII
    bool negative = false;   // a '-' (or a typographic minus) stood before it
    std::string numerator;   // decimal digits: p of p/q, or a decimal's digits
                             // before and after its point run together
    long power_of_ten = 0;   // a decimal's exponent less its digits after the
                             // point, saturated far beyond any float's range
    std::string denominator; // decimal digits: q of p/q, or "1"
};

} // namespace inversion
