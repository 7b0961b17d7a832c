// The whole dialogues of the dialogue tests, each with the bytes the program
// must write for it under a UTF-8 locale; shared by the dialogue tests and
// the maker of the output corpus.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "expected_texts.hpp"

namespace testing_support {

struct dialogue_case {
    std::string name;
    std::string input;
    std::string expected;
};

inline void PrintTo(const dialogue_case& c, std::ostream* os) { *os << c.name; }

inline const std::string two_prompts = opening + "A[1,j]= A[2,j]= ";
inline const std::string singular_ending = singular_report + "\n" + key_prompt;
inline const std::string empty_result =
    opening + heading_line + determinant_label + "1\n\n" + key_prompt;

inline const std::vector<dialogue_case> dialogue_cases = {
    dialogue_case{"two_by_two", two_by_two_input, two_by_two_dialogue},
    // Tokens count, not lines: all on one line, or with CR LF line ends.
    dialogue_case{"all_on_one_line", "2 1 2 3 4", two_by_two_dialogue},
    dialogue_case{"windows_line_ends", "2\r\n1 2\r\n3 4\r\n", two_by_two_dialogue},
    dialogue_case{"singular", "2\n1 2\n2 4\n", two_prompts + singular_ending},
    dialogue_case{"zero_corner_without_row_exchange", "2\n0 1\n1 0\n",
                  two_prompts + singular_ending},
    dialogue_case{"order_zero", "0\n", empty_result},
    dialogue_case{"negative_zeros_keep_their_sign", "2\n-1 0\n0 -1\n",
                  two_prompts + heading_line +
                      "      1       0      -1      -0 \n"
                      "      0       1      -0      -1 \n" +
                      determinant_label + "1\n\n" + key_prompt},
    // 1/300 needs 8 characters and pushes the rest of its row right;
    // the determinant keeps 4 significant digits.
    dialogue_case{"wide_element", "2\n300 0\n0 500\n",
                  two_prompts + heading_line +
                      "      1       0 0.003333       0 \n"
                      "      0       1       0   0.002 \n" +
                      determinant_label + "1.5e+05\n\n" + key_prompt},
    // An overflow to infinity leads to NaNs, which every build writes
    // without a sign, whatever sign bit the processor gave them.
    dialogue_case{"overflow_and_nan", "2\n1e-40 1\n1 1e-40\n",
                  two_prompts + heading_line +
                      "    nan     nan     nan     nan \n"
                      "      0     nan     nan      -0 \n" +
                      determinant_label + "-inf\n\n" + key_prompt},
    // A file saved by Notepad as UTF-8 with a byte-order mark.
    dialogue_case{"byte_order_mark_at_the_start",
                  "\xEF\xBB\xBF"
                  "2\r\n1 2\r\n3 4\r\n",
                  two_by_two_dialogue},
    // Signs copied from typeset text: the typographic minus and the en dash,
    // before a number and in an exponent.
    dialogue_case{"typographic_minus_signs",
                  "2\n\xE2\x88\x92"
                  "1 0\n0 \xE2\x80\x93"
                  "1e\xE2\x88\x92"
                  "0\n",
                  two_prompts + heading_line +
                      "      1       0      -1      -0 \n"
                      "      0       1      -0      -1 \n" +
                      determinant_label + "1\n\n" + key_prompt},
    dialogue_case{"three_by_three", "3\n1 2 3\n0 1 4\n5 6 0\n",
                  opening + "A[1,j]= A[2,j]= A[3,j]= " + heading_line +
                      "      1       0       0     -24      18       5 \n"
                      "      0       1       0      20     -15      -4 \n"
                      "      0       0       1      -5       4       1 \n" +
                      determinant_label + "1\n\n" + key_prompt}};

} // namespace testing_support
