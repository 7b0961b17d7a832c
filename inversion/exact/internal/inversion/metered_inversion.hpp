// The exact inversion itself, beneath the run's account: its options, the
// exact values of the numbers as written, and the inversion on a work meter
// that the caller keeps, so that one account covers it and whatever else
// the caller computes exactly for the same run. Private to the exact engine
// and its tests.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_inversion.hpp"
#include "inversion/pivoting.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {

// How the exact inversion is to go.
struct exact_options {
    // How the exact elimination takes the pivot of column k: from row k as
    // it stands, stopping where it is zero (none), or, with rows exchanged
    // (partial), from row k where it is not zero, else from the first row
    // below whose element in column k is not. The inverse, the determinant
    // and the rank do not depend on which row gives a pivot, so the exact
    // engine exchanges rows only where a pivot is zero rather than take the
    // float engine's largest element.
    inversion::pivoting pivoting = inversion::pivoting::none;
    // The exact pivot of every column wanted, not only the inverse and the
    // determinant: a matrix that is inverted then takes the fraction-free
    // elimination, which forms them, rather than the multi-modular one.
    bool every_pivot = false;
    // Without exchanges: where a pivot is zero, its column is noted
    // (first_zero_column) and the elimination goes on with rows exchanged,
    // so that one elimination says both where the pivots in place fail and
    // whether the matrix has an inverse.
    bool go_on_after_zero = false;
    // Each fraction of the inverse in lowest terms (inverse). Where not, the
    // inverse is left over one denominator (inverse_numerators), as a caller
    // that writes it so wants it, and the reduction's work is counted as
    // though it were done, so that the limit falls where it falls with it.
    bool each_reduced = true;
};

// Inverts the n x n matrix a (row-major), 0 < n. It answers too_large where
// its work would pass the work limit in operations on machine words: at
// once where the matrix could never fit, else as soon as the work it has
// done passes the limit, or before its end where that would (the cost
// model, work_meter.hpp).
exact_inversion invert_exactly(int n, const std::vector<exact_rational>& a,
                               const exact_options& options = {});

// The exact values of the numbers as they were written, or none where one
// of them alone is longer than the limits allow.
std::optional<std::vector<exact_rational>> exact_values(int n, const std::vector<written_number>& a,
                                                        double work_limit = EXACT_WORK_LIMIT);

// invert_exactly for the numbers as they were written, too_large at once
// where one of them alone is longer than the limits allow.
exact_inversion invert_exactly(int n, const std::vector<written_number>& a,
                               const exact_options& options = {});

// invert_exactly, its work counted on meter, whose limit is the one that
// counts, also for the limits before any elimination.
exact_inversion invert_within(int n, const std::vector<exact_rational>& a,
                              const exact_options& options, work_meter& meter);

} // namespace inversion
