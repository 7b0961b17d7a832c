// Reading the order and the coefficients from the input stream. Input is a
// sequence of tokens separated by white space; each token must be a whole
// number of its kind, read in the classic notation (decimal point '.')
// whatever the user's locale.
#pragma once

#include <iosfwd>

namespace console {

enum class token_status {
    read,         // a value was read
    not_a_number, // the token is not a number of the expected kind
    out_of_range, // the number does not fit the expected type
    too_long,     // the token is longer than any sensible number
    ended,        // the input ended before the token
};

// The longest token taken; a longer one is reported as too_long.
inline constexpr int MAX_TOKEN_LENGTH = 255;

// A decimal integer with optional sign that fits 32 bits.
token_status read_order(std::istream& in, int& order);

// A decimal number with optional sign, fraction and exponent that fits a
// float, rounded to the nearest float; a value too small for a float becomes
// a subnormal or a zero of its sign. inf, nan, hexadecimal forms and decimal
// commas are not numbers.
token_status read_coefficient(std::istream& in, float& value);

} // namespace console
