// Arithmetic on machine words beneath the exact engine's two eliminations:
// the exact division of a big integer by one that divides it, which every
// quotient of the fraction-free elimination is, and arithmetic modulo a
// prime below 2^31 in Montgomery's form, for the multi-modular one. Both
// work one word at a time and know the big integers only through their
// limbs (boost_limbs.hpp). Private to the exact engine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "inversion/boost_limbs.hpp"
#include "inversion/exact_numbers.hpp"

namespace inversion {

// |x| mod w for a word w > 0, a limb at a time from the top.
inline limb remainder_of(const exact_integer& x, limb w)
{
    const std::span<const limb> digits = limbs_of(x);
    if (digits.size() == 1)
        return digits[0] % w;
    double_limb r = 0;
    for (std::size_t k = digits.size(); k-- > 0;)
        r = ((r << LIMB_BITS) | digits[k]) % w;
    return static_cast<limb>(r);
}

// x in decimal, as Boost's str() writes it ("-" before a negative, no
// leading zeros), where x has 4096 bits or more, or two limbs or more and
// limbs have 64 bits; else nothing, and Boost's str() serves. A long number
// is split in halves by powers of ten, each by Barrett's reduction, down to
// pieces written nineteen digits at a time, each pass dividing the limbs by
// 10^19 through its reciprocal (Moller and Granlund's division by a
// constant), where Boost's conversion takes a general division of two words
// by one for every limb.
std::optional<std::string> long_decimal_text(const exact_integer& x);

// Division by a divisor that divides exactly, as every quotient of the
// fraction-free elimination does: by the inverse of its odd part modulo a
// power of two (Jebelean's exact division, Hensel's lemma), one limb of the
// quotient at a time from the lowest, which needs only the quotient's own
// number of low limbs of the dividend and no trial quotients. Many times
// cheaper than a general division; the divisor's inverse is found once.
class exact_divisor {
  public:
    explicit exact_divisor(const exact_integer& d);

    // x := x / d, where d divides x.
    void divide(exact_integer& x) const;
    // Whether d divides x; where it does, quotient := x / d. Costs about
    // what divide() costs: the quotient's limbs come from the lowest up as
    // there, and x - quotient d is kept on every limb, so that it is zero
    // exactly where d divides x.
    bool divides(const exact_integer& x, exact_integer& quotient) const;

  private:
    unsigned shift_;
    exact_integer odd_;
    bool negative_;
    limb inverse_;
};

// Arithmetic modulo an odd p < 2^31 in Montgomery's form x R mod p, with
// R = 2^32: a product costs two multiplications of words and no division,
// on 32-bit processors as on 64-bit ones.
class prime_field {
  public:
    explicit prime_field(std::uint32_t p);

    std::uint32_t modulus() const { return p_; }
    std::uint32_t one() const { return one_; }
    // -p^-1 mod 2^32 and R^2 mod p, for loops that keep them in registers
    // (montgomery_reduce below).
    std::uint32_t minus_inverse() const { return minus_inverse_; }
    std::uint32_t r_squared() const { return r2_; }
    std::uint32_t multiply(std::uint32_t a, std::uint32_t b) const
    {
        return reduce(static_cast<std::uint64_t>(a) * b);
    }
    std::uint32_t add(std::uint32_t a, std::uint32_t b) const
    {
        const std::uint32_t s = a + b;
        return s >= p_ ? s - p_ : s;
    }
    std::uint32_t subtract(std::uint32_t a, std::uint32_t b) const
    {
        return a >= b ? a - b : a + (p_ - b);
    }
    std::uint32_t negate(std::uint32_t a) const { return a == 0 ? 0 : p_ - a; }

    // target[j] -= factor * source[j] for j < count, without branches, so
    // that the compiler can do several at once.
    void subtract_multiple(std::uint32_t* target, const std::uint32_t* source, std::uint32_t factor,
                           int count) const
    {
        const std::uint32_t p = p_, minus_inverse = minus_inverse_;
        for (int j = 0; j < count; ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(factor) * source[j];
            const std::uint32_t m = static_cast<std::uint32_t>(t) * minus_inverse;
            std::uint32_t product =
                static_cast<std::uint32_t>((t + static_cast<std::uint64_t>(m) * p) >> 32);
            product = std::min(product, product - p);
            const std::uint32_t difference = target[j] - product;
            target[j] = std::min(difference, difference + p);
        }
    }
    std::uint32_t power(std::uint32_t a, std::uint32_t e) const
    {
        std::uint32_t result = one_;
        for (; e != 0; e >>= 1, a = multiply(a, a))
            if (e & 1)
                result = multiply(result, a);
        return result;
    }
    std::uint32_t inverse(std::uint32_t a) const { return power(a, p_ - 2); }

    // A word below p into the field's form, and back.
    std::uint32_t from_plain(std::uint32_t x) const { return multiply(x, r2_); }
    std::uint32_t to_plain(std::uint32_t x) const { return reduce(x); }
    // Any word reduced below p, which is more than a quarter of 2^32.
    std::uint32_t below(std::uint32_t w) const
    {
        while (w >= p_)
            w -= p_;
        return w;
    }

    // x mod p in the field's form, by Horner's rule on the 32-bit pieces of
    // its limbs from the top.
    std::uint32_t residue(const exact_integer& x) const;

  private:
    // t R^-1 mod p for t < p 2^32.
    std::uint32_t reduce(std::uint64_t t) const
    {
        const std::uint32_t m = static_cast<std::uint32_t>(t) * minus_inverse_;
        const std::uint64_t u = (t + static_cast<std::uint64_t>(m) * p_) >> 32;
        return static_cast<std::uint32_t>(u >= p_ ? u - p_ : u);
    }

    std::uint32_t p_;
    std::uint32_t minus_inverse_; // -p^-1 mod 2^32
    std::uint32_t r2_;            // R^2 mod p
    std::uint32_t one_;           // R mod p
};

// t R^-1 mod p for t < p 2^32, with R = 2^32, without branches: the
// reduction of prime_field, for loops over many elements that the compiler
// can do several at a time.
inline std::uint32_t montgomery_reduce(std::uint64_t t, std::uint32_t p,
                                       std::uint32_t minus_inverse)
{
    const std::uint32_t m = static_cast<std::uint32_t>(t) * minus_inverse;
    const std::uint32_t u =
        static_cast<std::uint32_t>((t + static_cast<std::uint64_t>(m) * p) >> 32);
    return std::min(u, u - p);
}

} // namespace inversion
