// Exact division (Jebelean): where d divides x, the quotient's limbs come
// from the lowest up, each the dividend's lowest remaining limb times the
// inverse of d's odd part modulo 2^LIMB_BITS, so that no trial quotient and
// no limb above the quotient's own is needed. Montgomery's form: x R mod p
// with R = 2^32, where a product's reduction is two multiplications.
#include "inversion/limb_arithmetic.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace inversion {
namespace {

using boost::multiprecision::lsb;

// t -= q d over t's limbs, t.size() == d.size(): the borrow out of the top.
inline limb subtract_multiple(std::span<limb> t, std::span<const limb> d, limb q)
{
    limb carry = 0;
    for (std::size_t j = 0; j < d.size(); ++j) {
        const double_limb product = static_cast<double_limb>(q) * d[j] + carry;
        const limb low = static_cast<limb>(product);
        carry = static_cast<limb>(product >> LIMB_BITS);
        carry += t[j] < low ? 1 : 0;
        t[j] -= low;
    }
    return carry;
}

// t -= carry, from t's lowest limb up as far as the borrow goes: the borrow
// left past t's top limb.
inline limb borrow(std::span<limb> t, limb carry)
{
    for (std::size_t j = 0; j < t.size() && carry != 0; ++j) {
        const limb before = t[j];
        t[j] -= carry;
        carry = before < carry ? 1 : 0;
    }
    return carry;
}

// r := r / d in its lowest nq limbs, the quotient's, for an odd d that
// divides r and whose inverse modulo 2^LIMB_BITS is `inverse`.
void divide_limbs(std::span<limb> r, std::span<const limb> d, std::size_t nq, limb inverse)
{
    const std::size_t nd = d.size();
    for (std::size_t i = 0; i < nq; ++i) {
        const limb q = r[i] * inverse;
        // r -= q d << (i limbs), kept to the quotient's limbs.
        const std::size_t top = std::min(nd, nq - i);
        const limb carry = subtract_multiple(r.subspan(i, top), d.first(top), q);
        borrow(r.subspan(i + top, nq - i - top), carry);
        r[i] = q;
    }
}

// The same on every limb of r, r.size() >= d.size(): whether d divides r.
// Where it does, r's lowest r.size() - d.size() + 1 limbs are the quotient.
// Each step takes q d off r from limb i up; r - (q d so far) only falls,
// so once it is negative no quotient can follow.
bool divide_limbs_checked(std::span<limb> r, std::span<const limb> d, limb inverse)
{
    const std::size_t nd = d.size(), nq = r.size() - nd + 1;
    for (std::size_t i = 0; i < nq; ++i) {
        const limb q = r[i] * inverse;
        const limb carry = subtract_multiple(r.subspan(i, nd), d, q);
        if (borrow(r.subspan(i + nd), carry) != 0)
            return false;
        r[i] = q;
    }
    return std::all_of(r.begin() + static_cast<std::ptrdiff_t>(nq), r.end(),
                       [](limb x) { return x == 0; });
}

// The number of zero bits at the bottom of |x|, x != 0.
unsigned low_zero_bits(const exact_integer& x)
{
    const std::span<const limb> digits = limbs_of(x);
    unsigned bits = 0;
    std::size_t i = 0;
    for (; digits[i] == 0; ++i)
        bits += LIMB_BITS;
    return bits + static_cast<unsigned>(std::countr_zero(digits[i]));
}

// 10^19, the largest power of ten in a 64-bit word.
constexpr std::uint64_t TEN_TO_19 = 10'000'000'000'000'000'000u;

#if defined(BOOST_HAS_INT128)
// With a 128-bit integer Boost's limbs have 64 bits, its double limb 128.
static_assert(LIMB_BITS == 64 && sizeof(double_limb) == 16);

// 10^19 and floor((2^128 - 1) / 10^19) - 2^64: 10^19 has its top bit
// set, so the quotient r 2^64 + u by it is found with one product by the
// reciprocal and at most two corrections.

std::uint64_t divide_by_ten_to_19(std::uint64_t& r, std::uint64_t u, std::uint64_t reciprocal)
{
    using wide = double_limb;
    const wide q = static_cast<wide>(reciprocal) * r + ((static_cast<wide>(r) << 64) | u);
    std::uint64_t quotient = static_cast<std::uint64_t>(q >> 64) + 1;
    std::uint64_t rest = u - quotient * TEN_TO_19;
    // The first correction is taken about half the time, so without a
    // branch; the second seldom.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(rest > static_cast<std::uint64_t>(q));
    quotient += over;
    rest += over & TEN_TO_19;
    if (rest >= TEN_TO_19) [[unlikely]] {
        ++quotient;
        rest -= TEN_TO_19;
    }
    r = rest;
    return quotient;
}

// |x| of at least two 64-bit limbs in decimal: the remainders by 10^19 from
// the lowest, then written from the top, each but the first in 19 digits.
// Each pass over the limbs divides by 10^19 STAGES times over, each stage
// taking the quotient's limb from the stage before as soon as it is made:
// one division alone waits on its remainder from limb to limb, and the
// stages' chains run side by side.
std::string decimal_of_limbs(std::vector<std::uint64_t> rest, bool negative)
{
    constexpr std::size_t STAGES = 4;
    const std::uint64_t reciprocal =
        static_cast<std::uint64_t>(~static_cast<double_limb>(0) / TEN_TO_19);
    std::vector<std::uint64_t> pieces;
    while (!rest.empty()) {
        std::uint64_t r[STAGES] = {};
        for (std::size_t k = rest.size(); k-- > 0;) {
            std::uint64_t u = rest[k];
            for (std::size_t s = 0; s < STAGES; ++s)
                u = divide_by_ten_to_19(r[s], u, reciprocal);
            rest[k] = u;
        }
        while (!rest.empty() && rest.back() == 0)
            rest.pop_back();
        pieces.insert(pieces.end(), r, r + STAGES);
    }
    // The last pass's stages past the top of x leave zeros above it.
    while (pieces.size() > 1 && pieces.back() == 0)
        pieces.pop_back();
    // The digits placed from the end, into a string of their final length,
    // each piece's lowest first.
    std::size_t top_digits = 1;
    for (std::uint64_t t = pieces.back(); t >= 10; t /= 10)
        ++top_digits;
    const std::size_t sign = negative ? 1 : 0;
    std::string text(sign + top_digits + 19 * (pieces.size() - 1), '-');
    std::size_t at = text.size();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        std::uint64_t piece = pieces[k];
        const std::size_t count = k + 1 < pieces.size() ? 19 : top_digits;
        for (std::size_t d = 0; d < count; ++d, piece /= 10)
            text[--at] = static_cast<char>('0' + piece % 10);
    }
    return text;
}

#endif

// From this many bits on a number is written by halves (below): shorter,
// the passes of decimal_of_limbs cost less than the two products of a
// halving, which only Karatsuba's multiplication, Boost's from 40 limbs,
// makes cheap.
constexpr long HALVES_FROM_BITS = 64 * 64;

// 10^m for m = 19 2^j digits, with Barrett's reciprocal mu = floor(2^(128 k)
// / 10^m), k the limbs of 10^m.
struct decimal_power {
    std::size_t digits, limbs;
    exact_integer power, reciprocal;
};

// The power of level j, made once, the levels below it with it, and kept:
// an inverse writes its numbers by the thousand at the same few lengths. A
// deque, so that a level stays where it is while a longer number adds
// levels above it.
const decimal_power& power_of_level(std::size_t j)
{
    static std::deque<decimal_power> levels;
    while (levels.size() <= j) {
        decimal_power next;
        next.digits = levels.empty() ? 19 : 2 * levels.back().digits;
        if (levels.empty())
            next.power = TEN_TO_19;
        else
            next.power = levels.back().power * levels.back().power;
        next.limbs = limbs_of(next.power).size();
        exact_integer top = 1;
        top <<= 2 * LIMB_BITS * next.limbs;
        next.reciprocal = top / next.power;
        levels.push_back(std::move(next));
    }
    return levels[j];
}

// The decimal digits of x >= 0 after `out`, padded with zeros to `width`
// (none where 0). Past HALVES_FROM_BITS, x = q 10^m + r with 10^m the
// greatest power of the levels not above x, so that x < 10^(2 m) and both
// halves are shorter than x; q by Barrett's reduction (two products, which
// Karatsuba's method makes cheaper than the passes over x by 10^19 that
// cost the square of x's length), then q and r, r in m digits.
void append_decimal(const exact_integer& x, std::size_t width, std::string& out)
{
    if (bit_length(x) < HALVES_FROM_BITS) {
#if defined(BOOST_HAS_INT128)
        const std::span<const limb> digits = limbs_of(x);
        const std::string text = digits.size() == 1
                                     ? std::to_string(digits[0])
                                     : decimal_of_limbs({digits.begin(), digits.end()}, false);
#else
        // Boost's conversion, which text_of calls out of line for a number
        // this short.
        const std::string text = text_of(x);
#endif
        if (text.size() < width)
            out.append(width - text.size(), '0');
        out += text;
        return;
    }
    // 10^m <= 2^(bits - 1) <= x for m = 19 2^j: m log2(10) <= bits - 1.
    const double below_x = static_cast<double>(bit_length(x) - 1);
    std::size_t j = 0;
    while (19.0 * static_cast<double>(std::size_t{2} << j) * 3.3219280948873623 <= below_x)
        ++j;
    const decimal_power& level = power_of_level(j);
    // Barrett: x < 10^(2 m) < 2^(128 k), so q3 = ((x >> 64 (k - 1)) mu) >>
    // 64 (k + 1) is q or falls short of it by at most 2.
    exact_integer q = ((x >> (LIMB_BITS * (level.limbs - 1))) * level.reciprocal) >>
                      (LIMB_BITS * (level.limbs + 1));
    exact_integer r = x - q * level.power;
    while (r >= level.power) {
        r -= level.power;
        ++q;
    }
    append_decimal(q, width > level.digits ? width - level.digits : 0, out);
    append_decimal(r, level.digits, out);
}

} // namespace

std::optional<std::string> long_decimal_text(const exact_integer& x)
{
    if (bit_length(x) >= HALVES_FROM_BITS) {
        // Room for the digits at once: grown as they come, the text would
        // hold up to twice the room it needs, and an inverse's texts are
        // kept together until the columns are written.
        std::string text;
        text.reserve(static_cast<std::size_t>(static_cast<double>(bit_length(x)) * 0.30103) + 2);
        if (x < 0)
            text.push_back('-');
        append_decimal(abs(x), 0, text);
        return text;
    }
#if defined(BOOST_HAS_INT128)
    const std::span<const limb> digits = limbs_of(x);
    if (digits.size() >= 2)
        return decimal_of_limbs(std::vector<std::uint64_t>(digits.begin(), digits.end()), x < 0);
#endif
    return std::nullopt;
}

exact_divisor::exact_divisor(const exact_integer& d)
    : shift_(static_cast<unsigned>(lsb(abs(d)))), odd_(abs(d) >> shift_), negative_(d < 0)
{
    const limb d0 = limbs_of(odd_)[0];
    // Newton's iteration doubles the correct low bits: d0 is its own
    // inverse modulo 8.
    limb inverse = d0;
    for (unsigned bits = 3; bits < LIMB_BITS; bits *= 2)
        inverse *= 2 - d0 * inverse;
    inverse_ = inverse;
}

void exact_divisor::divide(exact_integer& x) const
{
    if (x == 0)
        return;
    const bool negative = (x < 0) != negative_;
    set_negative(x, false);
    if (shift_ > 0)
        x >>= shift_;
    const std::span<limb> r = writable_limbs(x);
    const std::size_t nq = r.size() - limbs_of(odd_).size() + 1;
    divide_limbs(r, limbs_of(odd_), nq, inverse_);
    keep_low_limbs(x, nq);
    set_negative(x, negative);
}

bool exact_divisor::divides(const exact_integer& x, exact_integer& quotient) const
{
    if (x == 0) {
        quotient = 0;
        return true;
    }
    if (low_zero_bits(x) < shift_)
        return false;
    quotient = x;
    const bool negative = (x < 0) != negative_;
    set_negative(quotient, false);
    if (shift_ > 0)
        quotient >>= shift_;
    const std::span<limb> r = writable_limbs(quotient);
    const std::size_t nd = limbs_of(odd_).size();
    if (r.size() < nd || !divide_limbs_checked(r, limbs_of(odd_), inverse_))
        return false;
    keep_low_limbs(quotient, r.size() - nd + 1);
    set_negative(quotient, negative);
    return true;
}

prime_field::prime_field(std::uint32_t p) : p_(p)
{
    // Newton's iteration doubles the correct low bits of p^-1 mod 2^32: p is
    // its own inverse modulo 8.
    std::uint32_t inverse = p;
    for (int i = 0; i < 4; ++i)
        inverse *= 2 - p * inverse;
    minus_inverse_ = 0u - inverse;
    r2_ = static_cast<std::uint32_t>((0 - static_cast<std::uint64_t>(p)) % p);
    one_ = reduce(r2_);
}

std::uint32_t prime_field::residue(const exact_integer& x) const
{
    const std::span<const limb> digits = limbs_of(x);
    std::uint32_t plain = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const limb word = digits[i];
        for (unsigned shift = LIMB_BITS; shift > 0;) {
            shift -= 32;
            // reduce(plain R^2) is plain 2^32 mod p.
            plain = add(reduce(static_cast<std::uint64_t>(plain) * r2_),
                        below(static_cast<std::uint32_t>(word >> shift)));
        }
    }
    const std::uint32_t r = from_plain(plain);
    return x < 0 ? negate(r) : r;
}

} // namespace inversion
