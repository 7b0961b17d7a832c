// The scale of a row grows one denominator at a time, lcm(s, d) =
// s / gcd(s, d) * d, with Lehmer's greatest common divisor, or with a
// remainder and a gcd of words where d is one word; Hadamard's
// bound adds up each row's (or column's) longest element.
#include "inversion/integer_matrix.hpp"

#include <algorithm>
#include <bit>
#include <numeric>

#include "inversion/boost_limbs.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"

namespace inversion {

using boost::multiprecision::denominator;
using boost::multiprecision::msb;
using boost::multiprecision::numerator;

void take_denominator(exact_integer& scale, const exact_integer& d)
{
    const std::span<const limb> digits = limbs_of(d);
    if (digits.size() == 1) {
        const limb w = digits[0], r = remainder_of(scale, w);
        if (r != 0)
            scale *= w / std::gcd(r, w);
        return;
    }
    // The denominators of a row often grow, each a multiple of the scale
    // before (the powers of a fraction).
    if (d > scale && d % scale == 0) {
        scale = d;
        return;
    }
    scale = scale / greatest_common_divisor(scale, d) * d;
}

std::optional<scaled_row> scale_row(std::span<const exact_rational> row, double most_bits)
{
    exact_integer scale = 1;
    for (const exact_rational& x : row) {
        const exact_integer& d = denominator(x);
        if (d == 1)
            continue;
        take_denominator(scale, d);
        if (static_cast<double>(msb(scale)) > most_bits)
            return std::nullopt;
    }
    std::vector<exact_integer> integers;
    integers.reserve(row.size());
    for (const exact_rational& x : row)
        integers.push_back(numerator(x) * (scale / denominator(x)));
    return scaled_row{std::move(scale), std::move(integers)};
}

namespace {

// n / 2 log2 n, rounded up from bit_width(n) > log2 n, plus the bits of
// each row's (or column's) longest element.
long hadamard_bits_of(int n, const std::vector<long>& longest)
{
    long bits = (n * static_cast<long>(std::bit_width(static_cast<unsigned long>(n))) + 1) / 2;
    for (long b : longest)
        bits += b;
    return bits;
}

} // namespace

long hadamard_bits(int n, const std::vector<exact_integer>& m)
{
    std::vector<long> longest(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            longest[static_cast<std::size_t>(i)] =
                std::max(longest[static_cast<std::size_t>(i)],
                         bit_length(m[static_cast<std::size_t>(i * n + j)]));
    return hadamard_bits_of(n, longest);
}

long determinant_bits(int n, const std::vector<exact_integer>& m)
{
    std::vector<long> rows(static_cast<std::size_t>(n), 0), columns(rows);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const long bits = bit_length(m[static_cast<std::size_t>(i * n + j)]);
            long& row = rows[static_cast<std::size_t>(i)];
            long& column = columns[static_cast<std::size_t>(j)];
            row = std::max(row, bits);
            column = std::max(column, bits);
        }
    return std::min(hadamard_bits_of(n, rows), hadamard_bits_of(n, columns));
}

} // namespace inversion
