// The integer matrix that the multi-modular inversion takes, made shorter
// where the columns or the rows of A share factors: B = R A K, with R and K
// diagonal of positive fractions, so that A^-1 = K B^-1 R and det A =
// det B / (det R det K). The rows scaled to integers (M = S A, see
// integer_matrix.hpp) carry in every element of column j whatever factor
// that column's denominators have in common with the scale of its row: the
// Vandermonde matrix of the nodes k / (n + 1) is the integer Vandermonde
// matrix of the nodes k with its columns over (n + 1)^(j - 1), yet by its
// rows every element is as long as (n + 1)^(n - 1). So the columns may be
// scaled instead, each by the least common multiple of its denominators,
// where that is shorter; and either way each column's and each row's
// greatest common divisor is taken out. A shorter B has a shorter
// determinant and Hadamard bound, which the primes must reach. Private to
// the exact engine.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

// B = R A K.
struct two_sided_scaling {
    std::vector<exact_integer> m;              // B, n x n, row-major
    std::vector<exact_rational> row_factor;    // the diagonal of R
    std::vector<exact_rational> column_factor; // the diagonal of K
};

// B for the n x n matrix a (row-major), whose rows scaled to integers are m
// = S a with S = diag(row_scale); none where B would be m itself, as for a
// matrix whose columns and rows share no factor. The columns are scaled
// instead only where the least common multiples of their denominators are
// shorter in all than the rows' scales; finding that out costs a pass over
// the denominators with word-sized arithmetic, which stops as soon as the
// columns' scales are longer.
std::optional<two_sided_scaling>
with_common_factors_out(int n, const std::vector<exact_rational>& a,
                        const std::vector<exact_integer>& row_scale,
                        const std::vector<exact_integer>& m);

// A^-1 over one denominator and det A, from B^-1 = numerators / denominator
// (n x n, row-major) and det B.
struct factors_put_back {
    std::vector<exact_integer> numerators;
    exact_integer denominator;
    exact_rational determinant;
};
factors_put_back with_factors_back(int n, const two_sided_scaling& b,
                                   std::vector<exact_integer> numerators,
                                   const exact_integer& denominator, const exact_integer& det_b);

} // namespace inversion
