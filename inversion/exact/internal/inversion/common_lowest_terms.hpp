// Many fractions over one long denominator, as the exact inverse comes,
// each in lowest terms for far less than a greatest common divisor of full
// length apiece. Private to the exact engine.
#pragma once

#include <optional>
#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

class work_meter;

// numerators[k] / denominator each in lowest terms, denominator != 0, the
// work counted on `meter`, which includes writing the numerators out; none
// where that passes its limit.
std::optional<std::vector<exact_rational>>
each_in_lowest_terms(const std::vector<exact_integer>& numerators, const exact_integer& denominator,
                     work_meter& meter);

// Counts on `meter` what each_in_lowest_terms counts before it reduces any
// fraction, the writing included; false where that passes the limit. A
// caller that keeps the numerators over one denominator instead counts
// this, so that its limit falls where the reduced fractions' falls.
bool lowest_terms_counted(const std::vector<exact_integer>& numerators,
                          const exact_integer& denominator, work_meter& meter);

} // namespace inversion
