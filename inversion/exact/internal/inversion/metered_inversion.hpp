// The exact inversion on a work meter that the caller keeps, so that one
// account covers it and whatever else the caller computes exactly for the
// same run. Private to the exact engine.
#pragma once

#include <vector>

#include "inversion/exact_inversion.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {

// invert_exactly, its work counted on meter (whose limit is the one that
// counts; options.work_limit sets the limits before any elimination).
exact_inversion invert_within(int n, const std::vector<exact_rational>& a,
                              const exact_options& options, work_meter& meter);

} // namespace inversion
