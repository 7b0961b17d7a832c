// The one place that reaches below Boost.Multiprecision's public interface:
// the limbs of a cpp_int read and written in place, its sign set apart from
// its magnitude, and a fraction set from parts already in lowest terms. The
// rest of the exact engine calls these plain functions and never the
// backend itself.
//
// Known to work with Boost 1.74 (Debian 12, which CI builds with). There
// cpp_int's backend holds |x| as limbs()[0 .. size()), lowest first, at
// least one limb (a lone 0 for zero) and no zero limb on top, with the sign
// apart; resize(n, n) sets the count of limbs (allocating where it grows),
// normalize() drops zero limbs from the top and sign(b) keeps a zero
// positive; cpp_int.hpp exports limb_type and double_limb_type; and
// cpp_rational's data() is a boost::rational whose numerator() and
// denominator() are its own members. On another version check these, and
// that tests/modular_test.cpp and the corpus still pass; from Boost 1.77 on
// the rational type is built by its constructor instead (see
// boost_limbs.cpp).
#pragma once

#include <bit>
#include <climits>
#include <cstddef>
#include <span>

#include "inversion/exact_numbers.hpp"

namespace inversion {

using limb = boost::multiprecision::limb_type;
using double_limb = boost::multiprecision::double_limb_type;
// 64 where the compiler has a 128-bit integer (WebAssembly too), else 32
// (MinGW on i686).
inline constexpr unsigned LIMB_BITS = sizeof(limb) * CHAR_BIT;

// The limbs of |x|, lowest first: at least one, a lone 0 for 0.
inline std::span<const limb> limbs_of(const exact_integer& x)
{
    const auto& digits = x.backend();
    return {digits.limbs(), digits.size()};
}

// The same limbs, to be written in place.
inline std::span<limb> writable_limbs(exact_integer& x)
{
    auto& digits = x.backend();
    return {digits.limbs(), digits.size()};
}

// |x| cut to its lowest `count` limbs, count at most their number, the
// zero limbs on top then dropped.
inline void keep_low_limbs(exact_integer& x, std::size_t count)
{
    auto& digits = x.backend();
    digits.resize(static_cast<unsigned>(count), static_cast<unsigned>(count));
    digits.normalize();
}

// x := -|x| where negative, else |x|; a zero stays 0.
inline void set_negative(exact_integer& x, bool negative) { x.backend().sign(negative); }

// The bits of |x|, 0 for 0.
inline long bit_length(const exact_integer& x)
{
    const std::span<const limb> digits = limbs_of(x);
    return (static_cast<long>(digits.size()) - 1) * static_cast<long>(LIMB_BITS) +
           std::bit_width(digits.back());
}

// The non-negative integer whose limbs, lowest first, are v (0 where v is
// empty).
exact_integer integer_of_limbs(std::span<const limb> v);

// numerator / denominator, which are in lowest terms with denominator > 0,
// set as they are rather than reduced again.
exact_rational rational_of_reduced(exact_integer numerator, exact_integer denominator);

} // namespace inversion
