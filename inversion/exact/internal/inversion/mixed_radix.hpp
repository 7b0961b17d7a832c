// Chinese remaindering in mixed radix for the multi-modular computation:
// many integers at once, each prime adding one digit to every one of them
// (mixed_radix.cpp), so that the integers of least absolute value with the
// remainders so far are known at each prime. Private to the exact engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

class prime_field;

namespace modular {

// Integers in symmetric mixed radix over the primes taken so far: x =
// v0 + p0 (v1 + p1 (v2 + ...)), each digit |v_i| < p_i / 2, one column of
// digits for each prime; so |x| < P_h / 2, where h counts the digits up to
// the highest one not zero.
class mixed_radix {
  public:
    explicit mixed_radix(std::size_t count)
        : count_(count), stride_((count + LANES - 1) / LANES * LANES), height_(count, 0)
    {
    }

    // Adds the prime of field f, with the remainders modulo it (plain, not
    // in the field's form) of every number. The numbers are taken in blocks
    // of LANES, each by Horner's rule over its block's highest digits, so
    // that the compiler can do the lanes of a block at once: every column
    // of digits is padded with zeros to whole blocks, so that a block always
    // has LANES lanes and its sums stay in vector registers.
    void add_prime(const prime_field& f, const std::uint32_t* remainders);

    std::size_t primes() const { return primes_.size(); }
    std::uint32_t prime(std::size_t i) const { return primes_[i]; }
    // The digits of number e up to its highest one not zero.
    std::size_t height(std::size_t e) const { return height_[e]; }
    // The highest of the numbers below `count`.
    std::size_t height_below(std::size_t count) const
    {
        return *std::max_element(height_.begin(), height_.begin() + static_cast<long>(count));
    }

    // Number e, from its digits. Out of line: inlined into the only caller
    // in a unit, Boost's arithmetic in it draws a false -Warray-bounds from
    // the 32-bit Windows build's GCC 12 at -O3.
    exact_integer value(std::size_t e) const;
    // The same by Horner's rule in limbs or in 32-bit words, of which
    // value() takes the quicker where it runs; both for the tests.
    exact_integer value_in_limbs(std::size_t e) const;
    exact_integer value_in_32_bit_words(std::size_t e) const;

  private:
    template <class Word> exact_integer value_by(std::size_t e) const;

    static constexpr std::size_t LANES = 16, GROUP = 4;
    std::size_t count_, stride_;
    std::vector<std::uint32_t> primes_;
    std::vector<std::int32_t> digits_; // digits_[i * stride_ + e]: digit i of number e
    std::vector<std::size_t> height_;
};

// Word operations for one digit of one number in add_prime. With the
// sixteen Horner sums of a block in vector registers and four blocks side
// by side, a digit takes a third or less of the time it took one number at
// a time, when it was counted as one (measured on fractions of long
// integers, beside the products modulo their denominator, which stayed).
constexpr double MIXED_RADIX_PER_DIGIT = 0.5;

} // namespace modular
} // namespace inversion
