// Numbers of the result as text, the same bytes on every build.
#pragma once

namespace console {

// Writes x into [first, last) in general notation with the given number of
// significant digits, as printf's %.*g does in the "C" locale, and a NaN as
// "nan"; answers the end of the text. [first, last) holds at least 16 bytes.
char* format_number(char* first, char* last, float x, int precision);

// The same for a double; [first, last) holds at least 32 bytes.
char* format_double(char* first, char* last, double x, int precision);

} // namespace console
