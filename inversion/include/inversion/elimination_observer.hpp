// The elimination as it happens, for a caller that shows its steps: the same
// elimination as invert_matrix, every step as the algorithm states it, told
// to an observer as it is done. The engine says what it does; how that is
// shown is the observer's.
#pragma once

#include "inversion/invert_matrix.hpp"

namespace inversion {

// Columns and rows are 0-based; every matrix told is the workspace itself as
// it stands at that moment, rows 0 .. n-1 and columns 0 .. 2n-1 in use. An
// observer overrides the steps it wants told; the others it lets pass.
class elimination_observer {
  public:
    virtual ~elimination_observer() = default;

    // The identity block has been written beside A.
    virtual void augmented(const augmented_matrix&) {}
    // Rows k and r (k < r) are exchanged before column k takes its pivot.
    virtual void rows_exchanged(int /*k*/, int /*r*/) {}
    // The forward pass takes pivot p of column k; determinant is the running
    // product with p. Row k is divided by p next.
    virtual void forward_pivot(int /*k*/, float /*p*/, float /*determinant*/) {}
    // The pivot p of column k is a zero or not a number: the elimination
    // stops here.
    virtual void stopped(int /*k*/, float /*p*/) {}
    // The backward pass clears column k above its pivot.
    virtual void backward_column(int /*k*/) {}
    // Row r becomes row r minus factor times row k.
    virtual void row_subtracted(int /*r*/, int /*k*/, float /*factor*/) {}
    // The pass has finished with column k.
    virtual void column_done(const augmented_matrix&) {}
};

// eliminate with every step told to watch: the same result, the same
// workspace and the same determinant, bit for bit.
elimination_result eliminate_observed(int n, augmented_matrix& matrix, float& determinant,
                                      elimination_observer& watch,
                                      pivoting pivots = pivoting::none);

} // namespace inversion
