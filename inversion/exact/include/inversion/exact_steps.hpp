// Gauss-Jordan elimination in exact fractions taken one step at a time, in
// the float engine's order: the caller tells it each row exchange, division
// and row update that the float elimination makes, so that the two
// workspaces can be set side by side after every step. Each row is held as
// integers over one common denominator, in lowest terms as a whole, so that
// a row update costs products and a few greatest common divisors rather
// than one reduced fraction per element.
#pragma once

#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

class exact_steps {
  public:
    // [A | I] for the n x n matrix a (row-major), 0 < n.
    exact_steps(int n, const std::vector<exact_rational>& a);

    int order() const { return n_; }

    // The element in row r, column c (0-based, c < 2n), reduced.
    exact_rational element(int r, int c) const;
    // Whether the element is exactly the float x (never for an infinity or
    // a NaN).
    bool equals(int r, int c, float x) const;
    bool is_zero(int r, int c) const { return rows_[r].numerators[c] == 0; }

    // Rows k and r exchange places.
    void exchange_rows(int k, int r);
    // Row k is divided by its element in column k, which must not be zero.
    void divide_row(int k);
    // Row r becomes row r minus its element in column k times row k.
    void subtract_row(int r, int k);

  private:
    // A row: numerators[c] / denominator, the denominator positive and
    // sharing no factor with all the numerators.
    struct row {
        std::vector<exact_integer> numerators;
        exact_integer denominator;
    };
    static void reduce(row& x);

    int n_;
    std::vector<row> rows_;
};

} // namespace inversion
