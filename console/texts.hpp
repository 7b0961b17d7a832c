// The dialogue's texts. The Russian ones are kept readable here as UTF-8 and
// turned into Windows-1251 bytes at compile time; the template argument of
// each is its length in Windows-1251 bytes, and a text whose conversion has
// another length, or holds a character outside ASCII and the Russian
// alphabet, does not compile. The ASCII pieces of the dialogue are written as
// they are and stay plain literals.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "inversion/invert_matrix.hpp"

namespace console {

namespace detail {

// Decodes one UTF-8 sequence at s[i] into a Windows-1251 byte and advances i.
// Only ASCII and the 66 letters of the Russian alphabet are accepted.
consteval char cp1251_byte(std::u8string_view s, std::size_t& i)
{
    const unsigned lead = s[i];
    if (lead < 0x80) {
        ++i;
        return static_cast<char>(lead);
    }
    if ((lead & 0xE0) != 0xC0 || i + 1 >= s.size())
        throw "only ASCII and Cyrillic letters belong in a text";
    const unsigned code = ((lead & 0x1F) << 6) | (s[i + 1] & 0x3F);
    i += 2;
    if (code >= 0x410 && code <= 0x44F)
        return static_cast<char>(0xC0 + (code - 0x410));
    if (code == 0x401)
        return static_cast<char>(0xA8); // Ё
    if (code == 0x451)
        return static_cast<char>(0xB8); // ё
    throw "only ASCII and Cyrillic letters belong in a text";
}

} // namespace detail

// A NUL-terminated Windows-1251 text of Length bytes.
template <std::size_t Length> using cp1251_text = std::array<char, Length + 1>;

template <std::size_t Length> consteval cp1251_text<Length> cp1251(std::u8string_view utf8)
{
    cp1251_text<Length> text{};
    std::size_t out = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (out == Length)
            throw "the text is longer than its stated length";
        text[out++] = detail::cp1251_byte(utf8, i);
    }
    if (out != Length)
        throw "the text is shorter than its stated length";
    text[Length] = '\0';
    return text;
}

// True when the text ends with the decimal digits of number (> 0).
template <std::size_t Size>
consteval bool ends_with_number(const std::array<char, Size>& text, int number)
{
    std::size_t end = Size - 1; // the terminator
    for (; number > 0; number /= 10) {
        if (end == 0 || text[--end] != '0' + number % 10)
            return false;
    }
    return end == 0 || text[end - 1] < '0' || text[end - 1] > '9';
}

// The dialogue.
inline constexpr auto banner = cp1251<40>(u8"Программа демонстрирует обращение матриц");
inline constexpr auto size_prompt = cp1251<24>(u8"Задайте размер матрицы: ");
inline constexpr auto coefficient_instruction =
    cp1251<51>(u8"Вводите коэффициенты матрицы построчно через пробел");
inline constexpr std::string_view row_prompt_first = "A[";
inline constexpr std::string_view row_prompt_last = ",j]= ";
inline constexpr auto result_heading = cp1251<19>(u8"Обращенная матрица:");
inline constexpr std::string_view element_separator = " ";
inline constexpr auto determinant_label = cp1251<31>(u8"Определитель исходной матрицы: ");
inline constexpr auto singular_report = cp1251<28>(u8"Исходная матрица вырожденная");
inline constexpr auto key_prompt = cp1251<21>(u8"Нажмите любую клавишу");

// Reports of input that cannot be used. A report on the order is one text;
// a report on a coefficient is written around its place "A[i,j]".
inline constexpr auto order_not_integer = cp1251<39>(u8"Размер матрицы должен быть целым числом");
inline constexpr auto order_out_of_range = cp1251<40>(u8"Размер матрицы вне допустимого диапазона");
inline constexpr auto order_above_limit = cp1251<37>(u8"Размер матрицы не должен превышать 50");
static_assert(ends_with_number(order_above_limit, inversion::MAX_ORDER),
              "the report names another limit than the workspace's");
inline constexpr auto order_missing = cp1251<42>(u8"Ввод закончился, а размер матрицы не задан");
inline constexpr auto order_too_long = cp1251<38>(u8"Запись размера матрицы слишком длинная");
inline constexpr auto coefficient_word = cp1251<12>(u8"Коэффициент ");
inline constexpr auto coefficient_not_number = cp1251<19>(u8" не является числом");
inline constexpr auto coefficient_out_of_range = cp1251<24>(u8" слишком велик по модулю");
inline constexpr auto coefficient_decimal_comma =
    cp1251<49>(u8" записан с запятой, дробную часть отделяют точкой");
inline constexpr auto coefficient_missing = cp1251<32>(u8"Ввод закончился до коэффициента ");
inline constexpr auto coefficient_too_long_before = cp1251<20>(u8"Запись коэффициента ");
inline constexpr auto coefficient_too_long_after = cp1251<16>(u8" слишком длинная");
// A no-break or thin space inside the order or a coefficient, in place of
// an ordinary one: "В записи коэффициента A[1,1] неразрывный пробел: ...".
inline constexpr auto order_space_before = cp1251<25>(u8"В записи размера матрицы ");
inline constexpr auto coefficient_space_before = cp1251<22>(u8"В записи коэффициента ");
inline constexpr auto no_break_space_name = cp1251<18>(u8"неразрывный пробел");
inline constexpr auto thin_space_name = cp1251<13>(u8"тонкий пробел");
inline constexpr auto space_advice = cp1251<34>(u8": числа разделяют обычным пробелом");
inline constexpr auto input_unreadable = cp1251<25>(u8"Не удалось прочитать ввод");

// Written to standard error when standard output could not be written.
inline constexpr auto output_failed = cp1251<35>(u8"Не удалось записать вывод программы");

} // namespace console
