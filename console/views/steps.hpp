// The steps of the elimination as the dialogue shows them: the augmented
// matrix, then for each column of the forward pass its pivot, the running
// product of the pivots, the division of the pivot row and every row
// update, then each column of the backward pass with its row updates, and
// the workspace after every column. Rows and columns are named from 1, as
// the row prompts name them; the numbers have the result's 4 significant
// digits. Each step starts after an empty line; where rows are exchanged
// for a column's pivot, its step starts with the exchange.
#pragma once

#include "inversion/elimination_observer.hpp"
#include "screen.hpp"

namespace console {

// Shows every step as the elimination tells it.
class step_printer final : public inversion::elimination_observer {
  public:
    // pivoting: rows are exchanged, so a stop is not for the want of an
    // exchange.
    step_printer(screen& out, int n, bool pivoting) : out_(out), n_(n), pivoting_(pivoting) {}

    void augmented(const inversion::augmented_matrix& workspace) override;
    void rows_exchanged(int k, int r) override;
    void forward_pivot(int k, float p, float determinant) override;
    void stopped(int k, float p) override;
    void backward_column(int k) override;
    void row_subtracted(int r, int k, float factor) override;
    void column_done(const inversion::augmented_matrix& workspace) override;

  private:
    // "Прямой ход, столбец k: ведущий элемент P", after an empty line.
    void begin_forward_column(int k, float p);

    screen& out_;
    int n_;
    bool pivoting_;
};

} // namespace console
