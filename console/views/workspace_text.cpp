#include "workspace_text.hpp"

#include <algorithm>

#include "number_format.hpp"
#include "texts.hpp"

namespace console {
namespace {

// The longest text of a float with 4 digits is "-1.234e-38", 10 bytes.
constexpr int longest_element = 16;

} // namespace

// A longer number pushes the rest of its row to the right. A row is
// formatted into one buffer and written at once.
void write_workspace(screen& out, int n, const inversion::augmented_matrix& a)
{
    constexpr int field_width = 7;
    for (int i = 0; i < n; ++i) {
        char line[2 * inversion::MAX_ORDER * (longest_element + 1)];
        char* end = line;
        for (int j = 0; j < 2 * n; ++j) {
            char number[longest_element];
            char* number_end =
                format_number(number, number + sizeof number, a[i][j], ELEMENT_PRECISION);
            for (auto pad = number_end - number; pad < field_width; ++pad)
                *end++ = ' ';
            end = std::copy(number, number_end, end);
            end = std::copy(element_separator.begin(), element_separator.end(), end);
        }
        out.ascii(line, end);
        out.end_line();
    }
}

void write_number(screen& out, float x, int precision)
{
    char number[longest_element];
    out.ascii(number, format_number(number, number + sizeof number, x, precision));
}

} // namespace console
