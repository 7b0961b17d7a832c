// Input the dialogue cannot use, each with the report line that must end
// its output before the key prompt; shared by the Linux and Windows tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "expected_texts.hpp"

namespace testing_support {

struct bad_input_case {
    std::string name;
    std::string input;
    std::string report; // the whole line that names the place and the fault
};

inline void PrintTo(const bad_input_case& c, std::ostream* os) { *os << c.name; }

inline const std::string order_not_integer = utf8(u8"Размер матрицы должен быть целым числом");
inline const std::string long_token(256, '1');

inline const std::vector<bad_input_case> bad_inputs = {
    bad_input_case{"no_input", "", utf8(u8"Ввод закончился, а размер матрицы не задан")},
    bad_input_case{"only_white_space", " \n\t\n",
                   utf8(u8"Ввод закончился, а размер матрицы не задан")},
    bad_input_case{"order_word", "abc\n", order_not_integer},
    bad_input_case{"order_fraction", "2.5\n1 2 3 4\n", order_not_integer},
    bad_input_case{"order_trailing_letter", "2x\n", order_not_integer},
    bad_input_case{"order_beyond_32_bits", "4294967298\n",
                   utf8(u8"Размер матрицы вне допустимого диапазона")},
    bad_input_case{"order_too_long", long_token, utf8(u8"Запись размера матрицы слишком длинная")},
    // An order above the workspace is refused before any coefficient
    // is asked for.
    bad_input_case{"order_above_limit", "51\n",
                   size_prompt + utf8(u8"Размер матрицы не должен превышать 50")},
    // So is a negative order, and nothing after it is read.
    bad_input_case{"order_negative", "-3\n1 2 3\n",
                   size_prompt + utf8(u8"Размер матрицы не может быть отрицательным")},
    bad_input_case{"order_most_negative", "-2147483648\n",
                   size_prompt + utf8(u8"Размер матрицы не может быть отрицательным")},
    bad_input_case{"coefficient_word", "2\n1 x\n3 4\n",
                   utf8(u8"Коэффициент A[1,2] не является числом")},
    // A fraction with a zero denominator has a report of its own; a fraction
    // is no order, and a slash out of place is no number.
    bad_input_case{"coefficient_zero_denominator", "2\n1 2\n3 4/0\n",
                   utf8(u8"Коэффициент A[2,2]: знаменатель дроби равен нулю")},
    bad_input_case{"order_as_a_fraction", "4/2\n", order_not_integer},
    bad_input_case{"coefficient_two_slashes", "1\n1/2/3\n",
                   utf8(u8"Коэффициент A[1,1] не является числом")},
    bad_input_case{"coefficient_fraction_too_large",
                   "1\n-1000000000000000000000000000000000000000/2\n",
                   utf8(u8"Коэффициент A[1,1] слишком велик по модулю")},
    // A decimal comma, the way numbers are written in Russian, is named as such.
    bad_input_case{"coefficient_decimal_comma", "2\n1 2\n1,5 4\n",
                   utf8(u8"Коэффициент A[2,1] записан с запятой, дробную часть отделяют точкой")},
    bad_input_case{"coefficient_decimal_comma_with_exponent", "2\n1 -0,25\n1,5e3 4\n",
                   utf8(u8"Коэффициент A[1,2] записан с запятой, дробную часть отделяют точкой")},
    bad_input_case{"coefficient_two_commas", "1\n1,2,3\n",
                   utf8(u8"Коэффициент A[1,1] не является числом")},
    bad_input_case{"coefficient_infinity", "1\ninf\n",
                   utf8(u8"Коэффициент A[1,1] не является числом")},
    bad_input_case{"coefficient_nan", "2\n1 2\n3 nan\n",
                   utf8(u8"Коэффициент A[2,2] не является числом")},
    bad_input_case{"coefficient_hexadecimal", "1\n0x1p3\n",
                   utf8(u8"Коэффициент A[1,1] не является числом")},
    bad_input_case{"coefficient_trailing_letter", "2\n1 2\n3 4x\n",
                   utf8(u8"Коэффициент A[2,2] не является числом")},
    bad_input_case{"coefficient_too_large", "2\n1 2\n-1e39 4\n",
                   utf8(u8"Коэффициент A[2,1] слишком велик по модулю")},
    bad_input_case{"coefficient_too_long", "1\n" + long_token,
                   utf8(u8"Запись коэффициента A[1,1] слишком длинная")},
    bad_input_case{"input_ends_in_a_row", "2\n1 2\n3",
                   utf8(u8"Ввод закончился до коэффициента A[2,2]")},
    bad_input_case{"input_ends_before_rows", "3\n",
                   utf8(u8"Ввод закончился до коэффициента A[1,1]")},
    // Characters copied from typeset text and word processors.
    bad_input_case{"byte_order_mark_after_the_start",
                   "2\n\xEF\xBB\xBF"
                   "1 2\n3 4\n",
                   utf8(u8"Коэффициент A[1,1] не является числом")},
    bad_input_case{"typographic_minus_inside_a_number",
                   "2\n1 2\n3 4\xE2\x88\x92"
                   "1\n",
                   utf8(u8"Коэффициент A[2,2] не является числом")},
    bad_input_case{"order_with_a_no_break_space",
                   "1\xC2\xA0"
                   "0\n",
                   utf8(u8"В записи размера матрицы неразрывный пробел: числа разделяют обычным "
                        u8"пробелом")},
    bad_input_case{"coefficient_with_a_no_break_space",
                   "2\n1\xC2\xA0"
                   "000 2\n3 4\n",
                   utf8(u8"В записи коэффициента A[1,1] неразрывный пробел: числа разделяют "
                        u8"обычным пробелом")},
    bad_input_case{"coefficient_with_a_narrow_no_break_space",
                   "2\n1 2\n3 4\xE2\x80\xAF"
                   "5\n",
                   utf8(u8"В записи коэффициента A[2,2] неразрывный пробел: числа разделяют "
                        u8"обычным пробелом")},
    bad_input_case{"coefficient_with_a_thin_space",
                   "2\n1 2\xE2\x80\x89"
                   "5\n3 4\n",
                   utf8(u8"В записи коэффициента A[1,2] тонкий пробел: числа разделяют обычным "
                        u8"пробелом")}};

} // namespace testing_support
