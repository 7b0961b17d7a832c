#include "steps.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "texts.hpp"
#include "workspace_text.hpp"

namespace console {
namespace {

// Whether the float x is exactly the rational q.
bool is_exactly(float x, const inversion::exact_rational& q)
{
    return std::isfinite(x) && inversion::exact_value_of(x) == q;
}

// The exact workspace, each column right-aligned and as wide as its widest
// element, at least 7 characters, every element followed by one space.
void write_exact_workspace(screen& out, const inversion::exact_steps& exact,
                           const std::vector<int>& changed_rows)
{
    const int n = exact.order();
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j)
            texts.push_back(exact.element(i, j).str());
    out.text(exact_workspace_heading);
    out.end_line();
    write_text_columns(out, texts, n, 2 * n, shown_matrix::exact_workspace, n, changed_rows);
}

} // namespace

void step_printer::write_beside(float x, const inversion::exact_rational& exact)
{
    write_number(out_, x);
    if (is_exactly(x, exact))
        return;
    out_.text(exactly_open);
    out_.ascii(exact.str());
    out_.ascii(")");
}

void step_printer::write_element_beside(float x, int r, int c)
{
    if (exact_ == nullptr || exact_->equals(r, c, x))
        write_number(out_, x);
    else
        write_beside(x, exact_->element(r, c));
}

void step_printer::write_workspaces(const inversion::augmented_matrix& workspace)
{
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    write_workspace(out_, n_, workspace, changed_);
    if (exact_ != nullptr && n_ <= EXACT_WORKSPACE_ORDER) {
        bool differs = false;
        for (int i = 0; i < n_ && !differs; ++i)
            for (int j = 0; j < 2 * n_ && !differs; ++j)
                differs = !exact_->equals(i, j, workspace[i][j]);
        if (differs)
            write_exact_workspace(out_, *exact_, changed_);
    }
    changed_.clear();
}

void step_printer::mark_pivot(int row, int k)
{
    if (!pivot_marked_)
        out_.pivot_taken(row, k);
    pivot_marked_ = false;
}

void step_printer::augmented(const inversion::augmented_matrix& workspace)
{
    if (out_.failed())
        return;
    out_.text(steps_heading);
    out_.end_line();
    write_workspaces(workspace);
}

void step_printer::rows_exchanged(int k, int r)
{
    if (out_.failed())
        return;
    // The element chosen, in its row before the exchange.
    out_.pivot_taken(r, k);
    pivot_marked_ = true;
    changed_.push_back(k);
    changed_.push_back(r);
    if (exact_ != nullptr) {
        exact_->exchange_rows(k, r);
        product_ = -product_;
    }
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
    write_element_beside(p, k, k);
}

void step_printer::forward_pivot(int k, float p, float determinant)
{
    if (out_.failed())
        return;
    mark_pivot(k, k);
    changed_.push_back(k);
    begin_forward_column(k, p);
    out_.text(pivot_product);
    const bool exact_zero = exact_ != nullptr && exact_->is_zero(k, k);
    if (exact_ != nullptr) {
        product_ *= exact_->element(k, k);
        write_beside(determinant, product_);
    } else {
        write_number(out_, determinant);
    }
    out_.end_line();
    if (exact_zero) {
        // The float elimination goes on only through rounding.
        out_.text(exact_pivot_zero_here);
        out_.end_line();
        exact_ = nullptr;
    }
    out_.text(row_word);
    out_.number(k + 1);
    out_.text(divided_by);
    write_element_beside(p, k, k);
    out_.end_line();
    if (exact_ != nullptr)
        exact_->divide_row(k);
}

void step_printer::stopped(int k, float p)
{
    if (out_.failed())
        return;
    mark_pivot(k, k);
    begin_forward_column(k, p);
    if (pivoting_)
        out_.text(pivoting_stopped);
    else
        out_.text(elimination_stopped);
    out_.end_line();
}

void step_printer::backward_column(int k)
{
    if (out_.failed())
        return;
    out_.end_line();
    out_.text(console::backward_column);
    out_.number(k + 1);
    out_.end_line();
}

void step_printer::row_subtracted(int r, int k, float factor)
{
    if (out_.failed())
        return;
    changed_.push_back(r);
    out_.text(from_row);
    out_.number(r + 1);
    out_.text(console::row_subtracted);
    out_.number(k + 1);
    out_.text(multiplied_by);
    write_element_beside(factor, r, k);
    out_.end_line();
    if (exact_ != nullptr)
        exact_->subtract_row(r, k);
}

void step_printer::column_done(const inversion::augmented_matrix& workspace)
{
    if (out_.failed())
        return;
    write_workspaces(workspace);
}

} // namespace console
