// Numbers of the result as text, the same bytes on every build.
#pragma once

#include <string_view>

#include "inversion/exact_numbers.hpp"

namespace console {

// Writes x into [first, last) in general notation with the given number of
// significant digits, as printf's %.*g does in the "C" locale, and a NaN as
// "nan"; answers the end of the text. [first, last) holds at least 16 bytes.
char* format_number(char* first, char* last, float x, int precision);

// The same for a double; [first, last) holds at least 32 bytes.
char* format_double(char* first, char* last, double x, int precision);

// Whether a number's text as format_number writes it ("-1.5", "2.5e-07")
// has the value q exactly; false for "nan" and "inf".
bool reads_exactly_as(std::string_view text, const inversion::exact_rational& q);

// Writes the finite float x with the fewest significant digits that read
// back as x itself, in format_number's notation; answers the end of the
// text. Nine digits always do. [first, last) holds at least 16 bytes.
char* format_shortest(char* first, char* last, float x);

} // namespace console
