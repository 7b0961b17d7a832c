#include "steps.hpp"

#include "texts.hpp"
#include "workspace_text.hpp"

namespace console {

void step_printer::augmented(const inversion::augmented_matrix& workspace)
{
    out_.text(steps_heading);
    out_.end_line();
    write_workspace(out_, n_, workspace);
}

void step_printer::rows_exchanged(int k, int r)
{
    out_.end_line();
    out_.text(rows_word);
    out_.number(k + 1);
    out_.text(and_word);
    out_.number(r + 1);
    out_.text(are_exchanged);
}

void step_printer::begin_forward_column(int k, float p)
{
    // An empty line, or the end of the exchange's line, which stood after
    // the empty line.
    out_.end_line();
    out_.text(forward_column);
    out_.number(k + 1);
    out_.text(pivot_is);
    write_number(out_, p);
}

void step_printer::forward_pivot(int k, float p, float determinant)
{
    begin_forward_column(k, p);
    out_.text(pivot_product);
    write_number(out_, determinant);
    out_.end_line();
    out_.text(row_word);
    out_.number(k + 1);
    out_.text(divided_by);
    write_number(out_, p);
    out_.end_line();
}

void step_printer::stopped(int k, float p)
{
    begin_forward_column(k, p);
    if (pivoting_)
        out_.text(pivoting_stopped);
    else
        out_.text(elimination_stopped);
    out_.end_line();
}

void step_printer::backward_column(int k)
{
    out_.end_line();
    out_.text(console::backward_column);
    out_.number(k + 1);
    out_.end_line();
}

void step_printer::row_subtracted(int r, int k, float factor)
{
    out_.text(from_row);
    out_.number(r + 1);
    out_.text(console::row_subtracted);
    out_.number(k + 1);
    out_.text(multiplied_by);
    write_number(out_, factor);
    out_.end_line();
}

void step_printer::column_done(const inversion::augmented_matrix& workspace)
{
    write_workspace(out_, n_, workspace);
}

} // namespace console
