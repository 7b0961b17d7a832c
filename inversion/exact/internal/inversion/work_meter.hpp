// The exact engine's work as it is done, in operations on machine words,
// against the limit: the one account that both the fraction-free and the
// multi-modular elimination keep, and the limits on the numbers and rows
// that follow from it. Private to the exact engine.
#pragma once

#include <bit>
#include <climits>
#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

// The bits of |x|, 0 for 0, read off its limbs without a copy.
inline long bits_of(const exact_integer& x)
{
    const auto& digits = x.backend();
    const auto top = digits.limbs()[digits.size() - 1];
    constexpr long limb_bits = sizeof(top) * CHAR_BIT;
    return (static_cast<long>(digits.size()) - 1) * limb_bits + std::bit_width(top);
}

// The 64-bit words of x, at least one, the same on every platform whatever
// its limbs.
inline double words_of(const exact_integer& x)
{
    return x == 0 ? 1.0 : static_cast<double>(bits_of(x) - 1) / 64 + 1;
}

// The word operations of a greatest common divisor of x and y, or of
// writing out a fraction of them: measured here, the binary method takes far
// fewer than one round a bit.
inline double reduction_work(const exact_integer& x, const exact_integer& y)
{
    constexpr double per_word_pair = 16;
    return per_word_pair * words_of(x) * words_of(y);
}

// What the work limit allows an n x n matrix, all from one cost model
// (exact_inversion.cpp): a longer number or row is too large before any
// arithmetic on it.
struct exact_limits {
    double row_bits;    // the bits at which the whole elimination would cost the limit: no
                        // row's scale may be longer
    long number_digits; // the decimal digits of one number written out
};
exact_limits exact_limits_for(int n, double work_limit);

class work_meter {
  public:
    explicit work_meter(double limit) : limit_(limit) {}

    // A step has taken `work` word operations; true while the work stays
    // within the limit.
    bool step_done(double work)
    {
        done_ += work;
        return done_ <= limit_;
    }

    // The end: reducing and writing the fractions numerators[k] /
    // denominator; true where the whole work stays within the limit.
    bool end_within(const std::vector<exact_integer>& numerators, const exact_integer& denominator)
    {
        for (const exact_integer& x : numerators)
            if (x != 0)
                done_ += reduction_work(x, denominator);
        return done_ <= limit_;
    }

    double done() const { return done_; }

  private:
    double limit_;
    double done_ = 0;
};

} // namespace inversion
