// Fraction-free Gauss-Jordan elimination (Bareiss) on the integer workspace
// [M | I]: for each pivot column k and every other row i,
// m(i, j) := (m(k, k) m(i, j) - m(i, k) m(k, j)) / previous pivot, a
// division that is always exact (limb_arithmetic.hpp). m(k, k) at step k is
// the leading principal minor of M of order k + 1 (of M with its rows as
// exchanged), so every number stays a minor of [M | I]; at the end the left
// block is diagonal with det M on it and the right block is det M times
// M^-1. The same elimination to echelon form gives the rank. Private to the
// exact engine.
#pragma once

#include <vector>

#include "inversion/exact_numbers.hpp"
#include "inversion/pivoting.hpp"

namespace inversion {

class work_meter;

// The integer workspace [M | I], n rows of 2n.
class integer_workspace {
  public:
    // [M | I] for the n x n matrix m (row-major).
    integer_workspace(int n, const std::vector<exact_integer>& m);

    int order() const { return n_; }
    exact_integer& operator()(int r, int c)
    {
        return cells_[static_cast<std::size_t>(r * 2 * n_ + c)];
    }
    void exchange_rows(int k, int r);
    // The right block, row-major, moved out.
    std::vector<exact_integer> take_right_block();

  private:
    int n_;
    std::vector<exact_integer> cells_;
};

// How the elimination ended, and what it met on its way.
struct fraction_free_elimination {
    enum outcome {
        inverted,   // the workspace holds det M and det M * M^-1
        zero_pivot, // the pivot of zero_column is zero
        singular,   // no row could give column zero_column a pivot
        too_large,  // the work passed the meter's limit
    } outcome = inverted;
    int zero_column = -1;
    // The first column whose pivot in place, before any exchange, was zero,
    // or -1.
    int first_zero_column = -1;
    // m(k, k) as column k took it as pivot, for every column reached, a
    // zero pivot included, and the row of M that it stood in.
    std::vector<exact_integer> minors;
    std::vector<int> rows;
    // -1 where the rows were exchanged an odd number of times.
    int sign = 1;
};

// Eliminates on m, the work counted on meter. With pivoting::partial a zero
// pivot in place is taken from the first row below whose element in its
// column is not zero: the exact result does not depend on which row that
// is. With pivoting::none the first zero pivot ends it.
fraction_free_elimination eliminate_fraction_free(integer_workspace& m, pivoting pivots,
                                                  work_meter& meter);

// The rank of the left block of m, which it changes.
int rank_of(integer_workspace& m);

} // namespace inversion
