// The worked example in exact fractions: Gauss-Jordan on [A | I] in the
// float engine's order (for each column the exchange, the division of the
// pivot row and the updates of the rows below; then each column from the
// last up, the rows above), taken on the exact steps (exact_steps.hpp).
// Rows are exchanged only where asked: then each column takes the first row
// on or below it whose element is largest in absolute value. It ends at a
// zero pivot in place, or at a column with no element to take. Private to
// the exact engine.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_numbers.hpp"
#include "inversion/pivoting.hpp"
#include "inversion/worked_example.hpp"

namespace inversion {

class work_meter;

// The worked example of the n x n matrix a (row-major), 0 < n; none where
// its work on meter passes the meter's limit.
std::optional<worked_example<exact_rational>>
work_exactly(int n, const std::vector<exact_rational>& a, pivoting rows, work_meter& meter);

} // namespace inversion
