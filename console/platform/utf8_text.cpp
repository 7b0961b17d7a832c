/*
 * Maps each Windows-1251 byte to its code point and writes that as one or two UTF-8 bytes.
 */
#include "utf8_text.hpp"

#include <ostream>

#include "cyrillic.hpp"

namespace console {

void write_cp1251_as_utf8(std::ostream& out, const char* text)
{
    for (; *text != '\0'; ++text) {
        const char32_t code = cyrillic::code_point_of(static_cast<unsigned char>(*text));
        if (code < 0x80) {
            out.put(static_cast<char>(code));
        } else {
            // Two bytes hold codes up to 0x7FF: 0x410 becomes 0xD0 0x90.
            out.put(static_cast<char>(0xC0 | (code >> 6)));
            out.put(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
}

} // namespace console
