// The multi-modular method's Chinese remaindering, by Garner's mixed-radix
// conversion (Knuth, TAOCP vol. 2, section 4.3.2), one digit for every number as
// each prime comes, the digits symmetric, |v_i| < p_i / 2, so that the
// numbers are signed. The new digit is the remainder less the earlier
// digits' value modulo the new prime, by Horner's rule, over the product of
// the earlier primes: one inverse for each prime rather than a table of the
// inverses of each pair of primes. Sixteen numbers go side by side, in
// vector registers, and four blocks of them at a time.
#include "inversion/mixed_radix.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "inversion/boost_limbs.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/modular_vector_clones.hpp"

namespace inversion::modular {

MODULAR_VECTOR_CLONES
void mixed_radix::add_prime(const prime_field& f, const std::uint32_t* remainders)
{
    const std::size_t t = primes_.size();
    // The earlier primes in the field's form, the products of each with the
    // one below it (pairs[i] for p_i p_(i-1)), and their product's inverse.
    std::vector<std::uint32_t> weights(t), pairs(t);
    std::uint32_t product = f.one();
    for (std::size_t i = 0; i < t; ++i) {
        weights[i] = f.from_plain(f.below(primes_[i]));
        product = f.multiply(product, weights[i]);
        if (i > 0)
            pairs[i] = f.multiply(weights[i], weights[i - 1]);
    }
    const std::uint32_t inverse = f.inverse(product);
    const std::uint32_t p = f.modulus(), minus_inverse = f.minus_inverse();
    digits_.resize((t + 1) * stride_, 0);
    std::int32_t* column = digits_.data() + t * stride_;
    for (std::size_t first = 0; first < count_; first += GROUP * LANES) {
        const std::size_t numbers = std::min(GROUP * LANES, count_ - first);
        const std::size_t blocks = (numbers + LANES - 1) / LANES;
        std::size_t height = 0;
        for (std::size_t e = first; e < first + numbers; ++e)
            height = std::max(height, height_[e]);
        // x mod p for the x of the digits so far, by Horner's rule, the
        // blocks of a group side by side: each block's sums wait on
        // their own last step alone. Two digits go at a step, x (p_i
        // p_(i-1)) + v_i p_(i-1) + v_(i-1), with one reduction: the two
        // products are below 2 p^2 < p 2^32, as the reduction wants.
        const auto plain = [p](std::int32_t v) {
            return static_cast<std::uint32_t>(v) + (v < 0 ? p : 0);
        };
        std::uint32_t x[GROUP][LANES] = {};
        std::size_t i = height;
        if (i % 2 == 1) {
            --i;
            for (std::size_t b = 0; b < blocks; ++b)
                for (std::size_t lane = 0; lane < LANES; ++lane)
                    x[b][lane] = plain(digits_[i * stride_ + first + b * LANES + lane]);
        }
        for (; i >= 2; i -= 2) {
            const std::uint32_t both = pairs[i - 1], w = weights[i - 2];
            for (std::size_t b = 0; b < blocks; ++b) {
                const std::int32_t* high = &digits_[(i - 1) * stride_ + first + b * LANES];
                const std::int32_t* low = &digits_[(i - 2) * stride_ + first + b * LANES];
                std::uint32_t* sums = x[b];
                for (std::size_t lane = 0; lane < LANES; ++lane) {
                    const std::uint64_t products =
                        static_cast<std::uint64_t>(sums[lane]) * both +
                        static_cast<std::uint64_t>(plain(high[lane])) * w;
                    const std::uint32_t sum =
                        montgomery_reduce(products, p, minus_inverse) + plain(low[lane]);
                    sums[lane] = std::min(sum, sum - p);
                }
            }
        }
        for (std::size_t k = 0; k < numbers; ++k) {
            const std::size_t e = first + k;
            const std::uint32_t digit =
                f.multiply(f.subtract(remainders[e], x[k / LANES][k % LANES]), inverse);
            column[e] = digit > p / 2
                            ? static_cast<std::int32_t>(static_cast<std::int64_t>(digit) - p)
                            : static_cast<std::int32_t>(digit);
            if (column[e] != 0)
                height_[e] = t + 1;
        }
    }
    primes_.push_back(p);
}

// Number e by Horner's rule from its highest digit, on words in two's
// complement, so that a signed digit is added as it stands: each step is one
// pass that multiplies the words in use and the sign's extension above them,
// then the digit added with its carry, and the words that are only the
// sign's are dropped again. With 64-bit words a step takes two primes at
// once, x (p_i p_(i-1)) + (v_i p_(i-1) + v_(i-1)), half the passes. The
// number is then made at its own length once, rather than grown by Boost,
// whose growth left it with up to four times the room it needs.
template <class Word> exact_integer mixed_radix::value_by(std::size_t e) const
{
    using wide = std::conditional_t<sizeof(Word) == 4, std::uint64_t, double_limb>;
    constexpr unsigned bits = sizeof(Word) * CHAR_BIT;
    static_assert(bits == 32 || bits == LIMB_BITS);
    const std::size_t h = height_[e];
    // |x| < P_h / 2 < 2^(31 h): one word more for the sign's extension, and
    // one to make whole limbs.
    std::vector<Word> words(h * 31 / bits + 3, 0);
    Word* const x = words.data();
    std::size_t used = 1;
    const auto sign_of = [x](std::size_t j) {
        return (x[j] >> (bits - 1)) != 0 ? static_cast<Word>(~Word{0}) : Word{0};
    };
    // x := x q + w, for q < 2^(bits - 1) and |w| < 2^(bits - 1): the true
    // value is within used + 1 words, so what is carried out of the top is
    // dropped.
    const auto step = [&](Word q, std::int64_t w) {
        x[used] = sign_of(used - 1);
        Word carry = 0;
        for (std::size_t j = 0; j <= used; ++j) {
            const wide t = static_cast<wide>(x[j]) * q + carry;
            x[j] = static_cast<Word>(t);
            carry = static_cast<Word>(t >> bits);
        }
        const Word before = x[0];
        if (w > 0) {
            x[0] += static_cast<Word>(w);
            for (std::size_t j = 1; j <= used && (j == 1 ? x[0] < before : x[j - 1] == 0); ++j)
                ++x[j];
        } else if (w < 0) {
            x[0] -= static_cast<Word>(-w);
            for (std::size_t j = 1;
                 j <= used && (j == 1 ? x[0] > before : x[j - 1] == static_cast<Word>(~Word{0}));
                 ++j)
                --x[j];
        }
        ++used;
        while (used > 1 && x[used - 1] == sign_of(used - 2))
            --used;
    };
    constexpr bool paired = bits == 64;
    std::size_t i = h;
    for (; paired && i >= 2; i -= 2) {
        const std::int64_t low_prime = primes_[i - 2];
        step(static_cast<Word>(primes_[i - 1]) * primes_[i - 2],
             digits_[(i - 1) * stride_ + e] * low_prime + digits_[(i - 2) * stride_ + e]);
    }
    for (; i-- > 0;)
        step(primes_[i], digits_[i * stride_ + e]);
    const bool negative = sign_of(used - 1) != 0;
    if (negative) {
        // |x| = ~x + 1.
        Word carry = 1;
        for (std::size_t j = 0; j < used; ++j) {
            x[j] = static_cast<Word>(~x[j] + carry);
            carry = carry != 0 && x[j] == 0 ? 1 : 0;
        }
    }
    exact_integer value;
    if constexpr (std::is_same_v<Word, limb>) {
        value = integer_of_limbs(std::span<const limb>(x, used));
    } else {
        // 32-bit words into limbs of 32 or 64 bits.
        constexpr std::size_t per_limb = LIMB_BITS / bits;
        std::vector<limb> limbs((used + per_limb - 1) / per_limb, 0);
        for (std::size_t j = 0; j < used; ++j)
            limbs[j / per_limb] |= static_cast<limb>(x[j]) << (bits * (j % per_limb));
        value = integer_of_limbs(limbs);
    }
    set_negative(value, negative);
    return value;
}

exact_integer mixed_radix::value_in_limbs(std::size_t e) const { return value_by<limb>(e); }

exact_integer mixed_radix::value_in_32_bit_words(std::size_t e) const
{
    return value_by<std::uint32_t>(e);
}

// WebAssembly has no product of two 64-bit words into 128 bits: there it is
// a call of four 64-bit products, and words of 32 bits, one prime a step,
// are more than twice as quick.
exact_integer mixed_radix::value(std::size_t e) const
{
#if defined(__wasm__)
    return value_in_32_bit_words(e);
#else
    return value_in_limbs(e);
#endif
}

} // namespace inversion::modular
