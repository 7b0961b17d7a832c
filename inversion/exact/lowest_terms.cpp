// Lehmer's greatest common divisor (Knuth, TAOCP vol. 2, 4.5.2, algorithm
// L): the quotients of Euclid's algorithm on the leading bits of the two
// numbers, as long as they are sure to be those of the numbers themselves,
// are gathered into a 2 x 2 matrix of cofactors of one word each, which is
// then applied to the whole numbers at once: one pass over their limbs for
// every word or so of quotients, rather than one for every bit.
#include "inversion/lowest_terms.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/version.hpp>

namespace inversion {
namespace {

using boost::multiprecision::double_limb_type;
using boost::multiprecision::limb_type;
constexpr unsigned LIMB_BITS = sizeof(limb_type) * CHAR_BIT;
// The leading bits taken: the cofactors stay below 2^LEAD_BITS, so that
// each fits in a limb and the sums of Knuth's tests in a signed 64-bit word.
constexpr unsigned LEAD_BITS = LIMB_BITS - 2;

using limbs = std::vector<limb_type>;

limbs limbs_of(const exact_integer& x)
{
    const auto& digits = x.backend();
    limbs v(digits.limbs(), digits.limbs() + digits.size());
    while (!v.empty() && v.back() == 0)
        v.pop_back();
    return v;
}

exact_integer integer_of(const limbs& v)
{
    exact_integer x;
    if (v.empty())
        return x;
    auto& digits = x.backend();
    digits.resize(static_cast<unsigned>(v.size()), static_cast<unsigned>(v.size()));
    std::copy(v.begin(), v.end(), digits.limbs());
    digits.normalize();
    return x;
}

std::size_t bits_of(const limbs& v)
{
    return v.empty() ? 0 : (v.size() - 1) * LIMB_BITS + std::bit_width(v.back());
}

// The bits of v from `shift` up, as many as fit in a limb.
std::int64_t leading(const limbs& v, std::size_t shift)
{
    const std::size_t limb = shift / LIMB_BITS, offset = shift % LIMB_BITS;
    if (limb >= v.size())
        return 0;
    limb_type x = v[limb] >> offset;
    if (offset != 0 && limb + 1 < v.size())
        x |= v[limb + 1] << (LIMB_BITS - offset);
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
        limb_type a, b;
        double_limb_type carry_a = 0, carry_b = 0;
        limb_type borrow = 0;
        difference(std::int64_t on_u, std::int64_t on_v)
            : swapped(on_v > 0), a(static_cast<limb_type>(swapped ? on_v : on_u)),
              b(static_cast<limb_type>(swapped ? -on_u : -on_v))
        {
        }
        limb_type next(limb_type from_u, limb_type from_v)
        {
            const limb_type p = swapped ? from_v : from_u, q = swapped ? from_u : from_v;
            const double_limb_type s = static_cast<double_limb_type>(a) * p + carry_a;
            const double_limb_type t = static_cast<double_limb_type>(b) * q + carry_b;
            carry_a = s >> LIMB_BITS;
            carry_b = t >> LIMB_BITS;
            const limb_type low_s = static_cast<limb_type>(s), low_t = static_cast<limb_type>(t);
            const limb_type r = low_s - low_t - borrow;
            borrow = (low_s < low_t || (low_s == low_t && borrow != 0)) ? 1 : 0;
            return r;
        }
    } first(x, y), second(z, w);
    for (std::size_t i = 0; i < u.size(); ++i) {
        const limb_type from_u = u[i], from_v = v[i];
        u[i] = first.next(from_u, from_v);
        v[i] = second.next(from_u, from_v);
    }
    while (!u.empty() && u.back() == 0)
        u.pop_back();
    while (!v.empty() && v.back() == 0)
        v.pop_back();
}

// Euclid's step on the whole numbers, u := v and v := u mod v, by Boost's
// division: only where a quotient is too large for the leading bits.
void divide_step(limbs& u, limbs& v)
{
    limbs r = limbs_of(integer_of(u) % integer_of(v));
    u = std::move(v);
    v = std::move(r);
}

limb_type single_limb_gcd(limb_type a, limb_type b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

} // namespace

exact_integer greatest_common_divisor(const exact_integer& a, const exact_integer& b)
{
    limbs u = limbs_of(a), v = limbs_of(b);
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
    return integer_of(u);
}

exact_rational in_lowest_terms(exact_integer numerator, exact_integer denominator)
{
    const exact_integer divisor = greatest_common_divisor(numerator, denominator);
    if (divisor != 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
#if BOOST_VERSION < 107700
    // The parts are in lowest terms already: they are set as they are,
    // rather than reduced again by the rational type's own binary method.
    exact_rational x;
    auto& parts = x.backend().data();
    const_cast<exact_integer&>(parts.numerator()) = std::move(numerator);
    const_cast<exact_integer&>(parts.denominator()) = std::move(denominator);
    return x;
#else
    return exact_rational(std::move(numerator), std::move(denominator));
#endif
}

} // namespace inversion
