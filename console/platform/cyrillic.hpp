// The one map between the Russian alphabet's Unicode letters and their
// Windows-1251 bytes, the catalogue's encoding: А..я are the code points
// U+0410..U+044F and the bytes 0xC0..0xFF in the same order, and Ё, ё stand
// apart (U+0401 is 0xA8, U+0451 is 0xB8). The compile-time catalogue and the
// run-time writers of every platform take their letters from here.
#pragma once

#include <array>

namespace console::cyrillic {

// The number of letters in the Russian alphabet, Ё and ё included, in both
// cases.
inline constexpr int LETTERS = 66;

// The Windows-1251 byte of a code point, or -1 for one outside ASCII and the
// Russian alphabet.
constexpr int cp1251_byte_of(char32_t code)
{
    if (code < 0x80)
        return static_cast<int>(code);
    if (code >= 0x410 && code <= 0x44F)
        return static_cast<int>(0xC0 + (code - 0x410));
    if (code == 0x401)
        return 0xA8;
    if (code == 0x451)
        return 0xB8;
    return -1;
}

// The code point of a Windows-1251 byte of ASCII or a Russian letter; any
// other byte, which the catalogue never holds, answers itself.
constexpr char32_t code_point_of(unsigned char byte)
{
    if (byte >= 0xC0)
        return 0x410 + (byte - 0xC0);
    if (byte == 0xA8)
        return 0x401;
    if (byte == 0xB8)
        return 0x451;
    return byte;
}

// The Windows-1251 bytes of the whole alphabet, for checking that a
// charset holds every letter.
constexpr std::array<unsigned char, LETTERS> alphabet_cp1251()
{
    std::array<unsigned char, LETTERS> letters{0xA8, 0xB8};
    for (int i = 0; i < 64; ++i)
        letters[2 + i] = static_cast<unsigned char>(0xC0 + i);
    return letters;
}

} // namespace console::cyrillic
