// The dialogue's output, with the cursor model kept beside every write.
#include "screen.hpp"

#include <ostream>

namespace console {

void screen::ascii(std::string_view text)
{
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    wrote(false);
}

void screen::number(int value)
{
    out_ << value;
    wrote(false);
}

void screen::end_line()
{
    out_ << '\n' << std::flush;
    wrote(true);
}

void screen::start_line()
{
    if (!cursor_.at_line_start())
        end_line();
}

void screen::flush() { out_.flush(); }

bool screen::failed() const { return out_.fail(); }

void screen::begin_matrix(const shown_matrix& matrix)
{
    if (matrices_ == nullptr)
        return;
    flush();
    matrices_->begins(matrix);
}

void screen::end_matrix()
{
    if (matrices_ == nullptr)
        return;
    flush();
    matrices_->ends();
}

void screen::pivot_taken(int row, int column)
{
    if (matrices_ == nullptr)
        return;
    flush();
    matrices_->pivot_taken(row, column);
}

} // namespace console
