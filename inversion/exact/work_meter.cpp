// The cost model's formulas (see work_meter.hpp): the work of an
// elimination from the length of its numbers, and its inverse, the length
// at which the work reaches the limit.
#include "inversion/work_meter.hpp"

#include <algorithm>
#include <cmath>

#include "inversion/exact_inversion.hpp"

namespace inversion {

double work_of(int n, double bits)
{
    const double words = bits / 64 + 1;
    return 2.0 * n * n * n * words * words;
}

double modular_work_of(int n, double bits, double pieces)
{
    const double primes = bits / 30 + 1, nd = n, cells = nd * nd + 1;
    return primes * (pieces + nd * nd * nd) + primes * primes * cells / 2;
}

exact_limits exact_limits_for(int n, double work_limit)
{
    constexpr long most_digits = 1000;
    const double words = std::sqrt(work_limit / (2.0 * n * n * n));
    const double bits = 64 * std::max(words - 1, 1.0);
    return {.row_bits = bits,
            .number_digits = std::min(static_cast<long>(bits * 0.30103) + 1, most_digits)};
}

} // namespace inversion
