// The exact engine's work as it is done, in operations on machine words,
// against the limit: the one account that both the fraction-free and the
// multi-modular elimination keep. Private to the exact engine.
#pragma once

#include <vector>

#include "inversion/boost_limbs.hpp"
#include "inversion/exact_numbers.hpp"

namespace inversion {

// The 64-bit words of x, at least one, the same on every platform whatever
// its limbs.
inline double words_of(const exact_integer& x)
{
    return x == 0 ? 1.0 : static_cast<double>(bit_length(x) - 1) / 64 + 1;
}

// The word operations of a greatest common divisor of x and y, or of
// writing out a fraction of them: measured here, the binary method takes far
// fewer than one round a bit.
inline double reduction_work(const exact_integer& x, const exact_integer& y)
{
    constexpr double per_word_pair = 16;
    return per_word_pair * words_of(x) * words_of(y);
}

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
