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
void write_workspace(screen& out, int n, const inversion::augmented_matrix& a,
                     const std::vector<int>& changed_rows)
{
    if (out.tells_matrices()) {
        shown_matrix shown{shown_matrix::workspace, n, 2 * n, n, changed_rows, {}};
        const bool elements = out.wants_elements();
        for (int i = 0; i < n && elements; ++i)
            for (int j = 0; j < 2 * n; ++j) {
                char number[longest_element];
                shown.elements.append(number, format_number(number, number + sizeof number, a[i][j],
                                                            ELEMENT_PRECISION));
                shown.elements += j + 1 < 2 * n ? ' ' : '\n';
            }
        out.begin_matrix(shown);
    }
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
    out.end_matrix();
}

void write_text_columns(screen& out, const std::vector<std::string>& texts, int rows, int columns,
                        shown_matrix::kind what, int left_columns,
                        const std::vector<int>& changed_rows, const std::vector<bool>& starred)
{
    const auto star = [&](std::size_t k) { return !starred.empty() && starred[k]; };
    if (out.tells_matrices()) {
        shown_matrix shown{what, rows, columns, left_columns, changed_rows, {}};
        const bool elements = out.wants_elements();
        for (std::size_t k = 0; k < texts.size() && elements; ++k) {
            shown.elements += texts[k];
            if (star(k))
                shown.elements += '*';
            shown.elements += (k + 1) % static_cast<std::size_t>(columns) == 0 ? '\n' : ' ';
        }
        out.begin_matrix(shown);
    }
    std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 7);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            widths[j] =
                std::max(widths[j], texts[static_cast<std::size_t>(i * columns + j)].size());
    for (int i = 0; i < rows; ++i) {
        std::string line;
        for (int j = 0; j < columns; ++j) {
            const std::size_t k = static_cast<std::size_t>(i * columns + j);
            const std::string& text = texts[k];
            line.append(widths[j] - text.size(), ' ');
            line += text;
            if (star(k))
                line += '*';
            else
                line += element_separator;
        }
        out.ascii(line);
        out.end_line();
    }
    out.end_matrix();
}

void write_number(screen& out, float x, int precision)
{
    char number[longest_element];
    out.ascii(number, format_number(number, number + sizeof number, x, precision));
}

} // namespace console
