// A vector that proves a matrix singular: x != 0 with A x = 0, in whole
// numbers, read off the fraction-free workspace where the elimination found
// no pivot for a column. Private to the exact engine.
#pragma once

#include <vector>

#include "inversion/exact_numbers.hpp"
#include "inversion/fraction_free.hpp"

namespace inversion {

// The elimination has cleared columns 0 .. f-1 above and below their
// pivots, so that rows 0 .. f-1 of the left block start with `pivot` (the
// last of them, 1 for f = 0) on the diagonal, and column f is zero from row
// f down. Column f of A is then the combination of the columns before it
// that the reduced row echelon form R holds: x_f = 1, x_i = -R(i, f) =
// -m(i, f) / pivot, the rest 0. Answered times pivot, divided by the
// greatest common divisor of its elements and signed so that the first
// one that is not zero is positive. Row scaling and exchanges leave the
// null space as it is, so this x is the one of A.
std::vector<exact_integer> null_vector_at(integer_workspace& m, int f, const exact_integer& pivot);

} // namespace inversion
