// The catalogue's Windows-1251 texts written as UTF-8, for the platforms and
// charsets that take UTF-8 and have no converter of their own to hand.
#pragma once

#include <iosfwd>

namespace console {

// Writes a NUL-terminated Windows-1251 text of ASCII and Russian letters to
// out in UTF-8.
void write_cp1251_as_utf8(std::ostream& out, const char* text);

} // namespace console
