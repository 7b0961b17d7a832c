// Every prime that divides both a numerator x_k and the denominator d
// divides d and the product of all the numerators, so it divides
// G = gcd(prod x_k mod d, d). That product is formed modulo d with
// Montgomery's multiplication, one product of the lengths of x_k and d a
// numerator, then one greatest common divisor of full length gives G. Each
// fraction's own divisor gcd(x_k, d) is gcd(x_k, G), of G's length: where G
// is short, as it is for a random matrix (a few small primes and the
// factors common to all the fractions), a pass over x_k of G's length, and
// never dearer than the greatest common divisor of d's length that the
// fraction would take alone. Montgomery's form wants an odd modulus: the
// powers of two are counted apart.
#include "inversion/common_lowest_terms.hpp"

#include <algorithm>
#include <span>

#include "inversion/boost_limbs.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {
namespace {

using boost::multiprecision::lsb;

// The shortest denominator for which G pays. Beyond it G pays however long
// it is: measured here, the fractions through G take from a third of the
// time they take one by one, where G is short, to as long, where G is most
// of d. And a border on G's length would be a step of five to eight times
// in the work counted between the matrices on either side of it, the
// passes through G counted at the multi-modular weight and a greatest
// common divisor of d's length apiece at the full one: 12 x 12 numerators
// -9 ... 9 over six primes below 2^31 have a G of the primes that their
// fractions share with d, an eighth of d or so, and of the few small
// primes that d holds by chance, and where they were reduced one by one
// beyond an eighth they cost 7 times as much on one side of it as on the
// other.
constexpr double LONG_WORDS = 16;
// Word operations a word pair, as measured here beside the multi-modular
// inversion's: of a product in Montgomery's form (two passes of
// multiplications), and of the passes of G over the numerators, which take
// Boost's division (16 a word pair, as a greatest common divisor); those of
// writing a number out are the cost model's (WRITING_PER_WORD_PAIR). All
// count at the multi-modular computation's weight (work_meter.hpp).
constexpr double PRODUCT_PER_WORD_PAIR = 3, PASS_PER_WORD_PAIR = 16;

// Products modulo an odd m > 1 in Montgomery's form: a b / 2^(w LIMB_BITS)
// mod m for m of w limbs, one pass of m for every limb of b.
class montgomery_modulus {
  public:
    explicit montgomery_modulus(const exact_integer& m) : m_(limbs_of(m).begin(), limbs_of(m).end())
    {
        // Newton's iteration doubles the correct low bits of m^-1: m is its
        // own inverse modulo 8.
        const limb m0 = m_[0];
        limb inverse = m0;
        for (unsigned bits = 3; bits < LIMB_BITS; bits *= 2)
            inverse *= 2 - m0 * inverse;
        minus_inverse_ = 0 - inverse;
    }

    std::size_t limbs() const { return m_.size(); }

    // a := a b / 2^(w LIMB_BITS) mod m, for a < m of w limbs and b of at
    // most w limbs: a b < m 2^(w LIMB_BITS), so one subtraction of m at the
    // end brings the result below m.
    void multiply(std::vector<limb>& a, std::span<const limb> b)
    {
        const std::size_t w = m_.size();
        t_.assign(w + 1, 0);
        // Local pointers, which the compiler need not load again after
        // every store.
        limb* const t = t_.data();
        const limb* const x = a.data();
        const limb* const m = m_.data();
        for (std::size_t i = 0; i < w; ++i) {
            // t := (t + a b_i + q m) / 2^LIMB_BITS, q chosen so that the
            // division is exact, in one pass with two chains of carries.
            const limb bi = i < b.size() ? b[i] : 0;
            double_limb s = static_cast<double_limb>(x[0]) * bi + t[0];
            limb carry = static_cast<limb>(s >> LIMB_BITS);
            const limb low = static_cast<limb>(s);
            const limb q = low * minus_inverse_;
            double_limb r = static_cast<double_limb>(q) * m[0] + low;
            limb reduce_carry = static_cast<limb>(r >> LIMB_BITS);
            for (std::size_t j = 1; j < w; ++j) {
                s = static_cast<double_limb>(x[j]) * bi + t[j] + carry;
                carry = static_cast<limb>(s >> LIMB_BITS);
                r = static_cast<double_limb>(q) * m[j] + static_cast<limb>(s) + reduce_carry;
                reduce_carry = static_cast<limb>(r >> LIMB_BITS);
                t[j - 1] = static_cast<limb>(r);
            }
            s = static_cast<double_limb>(t[w]) + carry + reduce_carry;
            t[w - 1] = static_cast<limb>(s);
            t[w] = static_cast<limb>(s >> LIMB_BITS);
        }
        if (!below_modulus())
            subtract_modulus();
        a.assign(t_.begin(), t_.begin() + static_cast<std::ptrdiff_t>(w));
    }

  private:
    bool below_modulus() const
    {
        const std::size_t w = m_.size();
        if (t_[w] != 0)
            return false;
        for (std::size_t j = w; j-- > 0;)
            if (t_[j] != m_[j])
                return t_[j] < m_[j];
        return false;
    }

    void subtract_modulus()
    {
        limb borrow = 0;
        for (std::size_t j = 0; j < m_.size(); ++j) {
            const limb before = t_[j];
            t_[j] = before - m_[j] - borrow;
            borrow = (before < m_[j] || (before == m_[j] && borrow != 0)) ? 1 : 0;
        }
        t_[m_.size()] -= borrow;
    }

    std::vector<limb> m_, t_;
    limb minus_inverse_;
};

// The work of writing the numerators out and of common_primes.
double writing_and_product_work(const std::vector<exact_integer>& numerators,
                                const exact_integer& m)
{
    double work = reduction_work(m, m);
    for (const exact_integer& x : numerators)
        if (x != 0)
            work += (WRITING_PER_WORD_PAIR * words_of(x) + PRODUCT_PER_WORD_PAIR * words_of(m)) *
                    words_of(x);
    return MODULAR_WEIGHT * work;
}

// gcd(prod x_k, m) for an odd m > 1: the product in Montgomery's form,
// whose factors 2^-(w LIMB_BITS) are prime to m.
exact_integer common_primes(const std::vector<exact_integer>& numerators, const exact_integer& m)
{
    montgomery_modulus modulus(m);
    std::vector<limb> product(modulus.limbs(), 0);
    product[0] = 1;
    for (const exact_integer& x : numerators) {
        if (x == 0)
            continue;
        if (limbs_of(x).size() <= modulus.limbs()) {
            modulus.multiply(product, limbs_of(x));
        } else {
            const exact_integer r = abs(x) % m;
            modulus.multiply(product, limbs_of(r));
        }
    }
    return greatest_common_divisor(integer_of_limbs(product), m);
}

std::vector<exact_rational> one_by_one(const std::vector<exact_integer>& numerators,
                                       const exact_integer& denominator)
{
    std::vector<exact_rational> reduced;
    reduced.reserve(numerators.size());
    for (const exact_integer& x : numerators)
        reduced.push_back(in_lowest_terms(x, denominator));
    return reduced;
}

// Whether each fraction takes its own greatest common divisor: over a short
// denominator, or one that is a power of two.
bool one_by_one_is_cheaper(const exact_integer& denominator, const exact_integer& odd)
{
    return words_of(denominator) < LONG_WORDS || odd == 1;
}

} // namespace

bool lowest_terms_counted(const std::vector<exact_integer>& numerators,
                          const exact_integer& denominator, work_meter& meter)
{
    const exact_integer odd = abs(denominator) >> static_cast<unsigned>(lsb(abs(denominator)));
    if (one_by_one_is_cheaper(denominator, odd))
        return meter.end_within(numerators, denominator);
    return meter.step_done(writing_and_product_work(numerators, odd));
}

std::optional<std::vector<exact_rational>>
each_in_lowest_terms(const std::vector<exact_integer>& numerators, const exact_integer& denominator,
                     work_meter& meter)
{
    if (!lowest_terms_counted(numerators, denominator, meter))
        return std::nullopt;
    const unsigned twos = static_cast<unsigned>(lsb(abs(denominator)));
    const exact_integer odd = abs(denominator) >> twos;
    if (one_by_one_is_cheaper(denominator, odd))
        return one_by_one(numerators, denominator);
    const exact_integer g = common_primes(numerators, odd);
    double work = 0;
    std::vector<exact_rational> reduced;
    reduced.reserve(numerators.size());
    for (const exact_integer& x : numerators) {
        if (x == 0) {
            reduced.emplace_back(0);
            continue;
        }
        // A prime divides G as often as it divides the product or d,
        // whichever is fewer, so at least as often as it divides both x and
        // d: gcd(x, G) is gcd(x, d) outright.
        const unsigned shared_twos = std::min(twos, static_cast<unsigned>(lsb(abs(x))));
        const exact_integer divisor = greatest_common_divisor(remainder_of(x, g), g) << shared_twos;
        work +=
            MODULAR_WEIGHT * PASS_PER_WORD_PAIR * words_of(x) * (words_of(g) + words_of(divisor));
        reduced.push_back(reduced_by(x, denominator, divisor));
    }
    if (!meter.step_done(work))
        return std::nullopt;
    return reduced;
}

} // namespace inversion
