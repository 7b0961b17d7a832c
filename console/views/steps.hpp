// The steps of the elimination as the dialogue shows them: the augmented
// matrix, then for each column of the forward pass its pivot, the running
// product of the pivots, the division of the pivot row and every row
// update, then each column of the backward pass with its row updates, and
// the workspace after every column. Rows and columns are named from 1, as
// the row prompts name them; the numbers have the result's 4 significant
// digits. Each step starts after an empty line; where rows are exchanged
// for a column's pivot, its step starts with the exchange.
//
// With the same steps taken in exact fractions beside it (the run's exact
// account), every number a step line names is followed by " (точно Q)"
// where the float is not exactly Q, and every workspace shown that differs
// from the exact one by the exact workspace, for orders up to
// EXACT_WORKSPACE_ORDER. From a pivot that is exactly zero on, the steps are
// the float ones alone. The exact values are taken in the order the steps
// are told; the printer computes none of them.
#pragma once

#include <vector>

#include "inversion/elimination_observer.hpp"
#include "inversion/exact_step_values.hpp"
#include "screen.hpp"

namespace console {

// The largest order whose exact workspaces are shown; a larger one's would
// run to many megabytes.
inline constexpr int EXACT_WORKSPACE_ORDER = 10;

// Shows every step as the elimination tells it. Once a write has failed it
// passes over every step, the exact one beside it included: nothing of them
// could be shown.
class step_printer final : public inversion::elimination_observer {
  public:
    // pivoting: rows are exchanged, so a stop is not for the want of an
    // exchange. exact: the same steps' exact values, to write beside the
    // float ones, or null.
    step_printer(screen& out, int n, bool pivoting,
                 const inversion::exact_step_values* exact = nullptr)
        : out_(out), n_(n), pivoting_(pivoting), exact_(exact)
    {
    }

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
    // The float x, then " (точно Q)" where the exact value is not x.
    void write_beside(float x, const inversion::exact_rational& exact);
    // The float x, with the next of the exact values beside it while the
    // exact steps go on.
    using exact_values = std::vector<inversion::exact_rational> inversion::exact_step_values::*;
    void write_beside_next(float x, exact_values kind, std::size_t& next);
    // The workspace, then the exact one where it differs, with the rows the
    // column changed.
    void write_workspaces(const inversion::augmented_matrix& workspace);
    // Marks the pivot column k takes, unless an exchange marked it already.
    void mark_pivot(int row, int k);

    screen& out_;
    int n_;
    bool pivoting_;
    const inversion::exact_step_values* exact_; // null once the exact steps end
    // The next of each kind of exact value.
    std::size_t next_pivot_ = 0, next_product_ = 0, next_factor_ = 0, next_workspace_ = 0;
    std::vector<int> changed_;  // the rows the current column changed
    bool pivot_marked_ = false; // by the current column's exchange
};

} // namespace console
