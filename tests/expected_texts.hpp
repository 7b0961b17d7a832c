// The dialogue's texts as a UTF-8 terminal shows them, to compare the
// program's output with.
#pragma once

#include <string>

#include "program_runner.hpp"

namespace testing_support {

inline const std::string banner_line = utf8(u8"Программа демонстрирует обращение матриц\n");
inline const std::string size_prompt = utf8(u8"Задайте размер матрицы: ");
inline const std::string instruction_line =
    utf8(u8"Вводите коэффициенты матрицы построчно через пробел\n");
inline const std::string heading_line = utf8(u8"Обращенная матрица:\n");
inline const std::string determinant_label = utf8(u8"Определитель исходной матрицы: ");
inline const std::string singular_report = utf8(u8"Исходная матрица вырожденная");
inline const std::string key_prompt = utf8(u8"Нажмите любую клавишу");

// Everything up to the first row prompt.
inline const std::string opening = banner_line + size_prompt + instruction_line;

// The whole n = 2 dialogue for the rows 1 2 and 3 4, as written to a file.
inline const std::string two_by_two_dialogue = opening + "A[1,j]= A[2,j]= " + heading_line +
                                               "      1       0      -2       1 \n"
                                               "      0       1     1.5    -0.5 \n" +
                                               determinant_label + "-2\n\n" + key_prompt;

inline const std::string two_by_two_input = "2\n1 2\n3 4\n";

// The text with each line end as CR LF, as a terminal shows it and as a
// Windows program writes it.
inline std::string with_crlf(const std::string& text)
{
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

} // namespace testing_support
