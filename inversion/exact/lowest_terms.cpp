// Lehmer's greatest common divisor (Knuth, TAOCP vol. 2, 4.5.2, algorithm
// L): the quotients of Euclid's algorithm on the leading bits of the two
// numbers, as long as they are sure to be those of the numbers themselves,
// are gathered into a 2 x 2 matrix of cofactors of one word each, which is
// then applied to the whole numbers at once: one pass over their limbs for
// every word or so of quotients, rather than one for every bit.
#include "inversion/lowest_terms.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "inversion/boost_limbs.hpp"
#include "inversion/limb_arithmetic.hpp"

namespace inversion {
namespace {

// The leading bits taken: the cofactors stay below 2^LEAD_BITS, so that
// each fits in a limb and the sums of Knuth's tests in a signed 64-bit word.
constexpr unsigned LEAD_BITS = LIMB_BITS - 2;

using limbs = std::vector<limb>;

// The limbs of |x|, lowest first, none for 0.
limbs magnitude_of(const exact_integer& x)
{
    const std::span<const limb> digits = limbs_of(x);
    limbs v(digits.begin(), digits.end());
    while (!v.empty() && v.back() == 0)
        v.pop_back();
    return v;
}

std::size_t bits_of(const limbs& v)
{
    return v.empty() ? 0 : (v.size() - 1) * LIMB_BITS + std::bit_width(v.back());
}

// The bits of v from `shift` up, as many as fit in a limb.
std::int64_t leading(const limbs& v, std::size_t shift)
{
    const std::size_t index = shift / LIMB_BITS, offset = shift % LIMB_BITS;
    if (index >= v.size())
        return 0;
    limb x = v[index] >> offset;
    if (offset != 0 && index + 1 < v.size())
        x |= v[index + 1] << (LIMB_BITS - offset);
    return static_cast<std::int64_t>(x);
}

bool less(const limbs& a, const limbs& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// Sets u := x u + y v and v := z u + w v in one pass, where each pair of
// cofactors has opposite signs (or one is zero) and both results are known
// to be non-negative and no longer than u.
void combine(limbs& u, limbs& v, std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t w)
{
    v.resize(u.size(), 0);
    // One result of the form a p - b q, a, b >= 0, limb by limb.
    struct difference {
        bool swapped; // the positive term is the one of v
        limb a, b;
        double_limb carry_a = 0, carry_b = 0;
        limb borrow = 0;
        difference(std::int64_t on_u, std::int64_t on_v)
            : swapped(on_v > 0), a(static_cast<limb>(swapped ? on_v : on_u)),
              b(static_cast<limb>(swapped ? -on_u : -on_v))
        {
        }
        limb next(limb from_u, limb from_v)
        {
            const limb p = swapped ? from_v : from_u, q = swapped ? from_u : from_v;
            const double_limb s = static_cast<double_limb>(a) * p + carry_a;
            const double_limb t = static_cast<double_limb>(b) * q + carry_b;
            carry_a = s >> LIMB_BITS;
            carry_b = t >> LIMB_BITS;
            const limb low_s = static_cast<limb>(s), low_t = static_cast<limb>(t);
            const limb r = low_s - low_t - borrow;
            borrow = (low_s < low_t || (low_s == low_t && borrow != 0)) ? 1 : 0;
            return r;
        }
    } first(x, y), second(z, w);
    for (std::size_t i = 0; i < u.size(); ++i) {
        const limb from_u = u[i], from_v = v[i];
        u[i] = first.next(from_u, from_v);
        v[i] = second.next(from_u, from_v);
    }
    while (!u.empty() && u.back() == 0)
        u.pop_back();
    while (!v.empty() && v.back() == 0)
        v.pop_back();
}

// u mod v for a v of several limbs far shorter than u, by Horner's rule
// over pieces of u of v's length (16 limbs at least), from the top: each
// remainder is then of numbers about twice v's length, where a division of
// u at once costs Boost a pass over all of u for every limb of the
// quotient. By a single limb Boost divides in one pass already.
exact_integer remainder_by_short(const limbs& u, const limbs& v)
{
    const exact_integer divisor = integer_of_limbs(v);
    const std::size_t piece = std::max<std::size_t>(v.size(), 16);
    exact_integer r = 0;
    for (std::size_t top = u.size(); top > 0;) {
        const std::size_t bottom = top > piece ? top - piece : 0;
        r <<= static_cast<unsigned>((top - bottom) * LIMB_BITS);
        r += integer_of_limbs(std::span(u).subspan(bottom, top - bottom));
        r %= divisor;
        top = bottom;
    }
    return r;
}

// Euclid's step on the whole numbers, u := v and v := u mod v, by Boost's
// division, or by pieces where v is short: only where a quotient is too
// large for the leading bits. Out of line: inlined into the loop of
// greatest_common_divisor, it left that loop's passes over the limbs half
// as fast.
[[gnu::noinline]] void divide_step(limbs& u, limbs& v)
{
    limbs r = magnitude_of(v.size() > 1 && u.size() > 2 * v.size() + 32
                               ? remainder_by_short(u, v)
                               : integer_of_limbs(u) % integer_of_limbs(v));
    u = std::move(v);
    v = std::move(r);
}

limb single_limb_gcd(limb a, limb b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

} // namespace

exact_integer greatest_common_divisor(const exact_integer& a, const exact_integer& b)
{
    limbs u = magnitude_of(a), v = magnitude_of(b);
    if (less(u, v))
        std::swap(u, v);
    while (!v.empty()) {
        if (u.size() == 1)
            return exact_integer(single_limb_gcd(u[0], v[0]));
        const std::size_t shift = bits_of(u) - LEAD_BITS;
        std::int64_t uh = leading(u, shift), vh = leading(v, shift);
        std::int64_t x = 1, y = 0, z = 0, w = 1;
        while (vh + z != 0 && vh + w != 0) {
            const std::int64_t q = (uh + x) / (vh + z);
            if (q != (uh + y) / (vh + w))
                break;
            x = std::exchange(z, x - q * z);
            y = std::exchange(w, y - q * w);
            uh = std::exchange(vh, uh - q * vh);
        }
        if (y == 0)
            divide_step(u, v);
        else
            combine(u, v, x, y, z, w);
        if (less(u, v))
            std::swap(u, v);
    }
    return integer_of_limbs(u);
}

exact_integer remainder_of(const exact_integer& x, const exact_integer& divisor)
{
    const limbs u = magnitude_of(x), v = magnitude_of(divisor);
    if (v.size() > 1 && u.size() > 2 * v.size() + 32)
        return remainder_by_short(u, v);
    return abs(x) % abs(divisor);
}

exact_rational in_lowest_terms(exact_integer numerator, exact_integer denominator)
{
    assert(denominator != 0);
    const exact_integer divisor = greatest_common_divisor(numerator, denominator);
    return reduced_by(std::move(numerator), std::move(denominator), divisor);
}

exact_rational reduced_by(exact_integer numerator, exact_integer denominator,
                          const exact_integer& g)
{
    if (g != 1) {
        // Exact divisions, whose cost follows the divisor's length rather
        // than the quotient's.
        const exact_divisor by(g);
        by.divide(numerator);
        by.divide(denominator);
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return rational_of_reduced(std::move(numerator), std::move(denominator));
}

} // namespace inversion
