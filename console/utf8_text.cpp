/*
 * Writes Windows-1251 text to a stream as UTF-8, undoing at run time the conversion that cp1251 in
 * texts.hpp makes while compiling.
 */
#include "utf8_text.hpp"

#include <ostream>

namespace console {

void write_cp1251_as_utf8(std::ostream& out, const char* text)
{
    for (; *text != '\0'; ++text) {
        const unsigned byte = static_cast<unsigned char>(*text);
        unsigned code = byte;
        if (byte >= 0xC0)
            code = 0x410 + (byte - 0xC0);
        else if (byte == 0xA8)
            code = 0x401; // Ё
        else if (byte == 0xB8)
            code = 0x451; // ё
        if (code < 0x80) {
            out.put(static_cast<char>(code));
        } else {
            // Byte 0xC0 stands for code 0x410 and goes out as 0xD0 0x90.
            out.put(static_cast<char>(0xC0 | (code >> 6)));
            out.put(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
}

} // namespace console
