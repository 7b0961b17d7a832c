// Multi-modular inversion of an integer matrix M. Modulo each prime
// 2^30 < p < 2^31, Gauss-Jordan elimination gives det M mod p and
// M^-1 mod p, hence the adjugate det M * M^-1 mod p, with no number longer
// than a word. The primes' remainders are joined by Chinese remaindering in
// mixed radix (Garner), each new prime adding one digit to every element,
// so that X and d, the elements of least absolute value with those
// remainders modulo the product P of the primes, are known at each prime.
// Modulo every prime taken, M X - d I is 0; so once P is more than twice
// the largest value that M X - d I could take for these X and d, it is 0
// outright, and M^-1 = X / d exactly. The number of primes therefore follows
// the length of the result, not a bound on it. For det M itself, which
// M X = d I does not fix, Hadamard's bound H >= |det M| is needed, with the
// help of what is already proved: det M is a multiple of the denominator D
// of M^-1 in lowest terms, so det M / D, at most H / D, is known once
// P D > 2 H; more primes, for the determinant alone, follow only where it is
// not yet so. The arithmetic modulo a prime is Montgomery's
// (limb_arithmetic.hpp), and H the lesser of Hadamard's bounds by rows and
// by columns, in integers (integer_matrix.hpp), so that every build stops at
// the same prime.
#include "inversion/modular_inversion.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "inversion/boost_limbs.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/work_meter.hpp"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
// The eliminations compiled for wider vectors too, each with its row
// operations inlined; the results are exact, so every clone gives the same.
#define MODULAR_VECTOR_CLONES                                                                      \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#else
#define MODULAR_VECTOR_CLONES
#endif

namespace inversion {
namespace {

// Miller-Rabin with the bases 2, 3, 5 and 7, which decide every number
// below 3,215,031,751, after trial division by the small primes.
bool is_prime(std::uint32_t p)
{
    for (std::uint32_t small : {3u, 5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u, 37u, 41u, 43u})
        if (p % small == 0)
            return false;
    const prime_field field(p);
    std::uint32_t odd = p - 1;
    int twos = 0;
    for (; odd % 2 == 0; odd /= 2)
        ++twos;
    const std::uint32_t minus_one = field.negate(field.one());
    for (std::uint32_t base : {2u, 3u, 5u, 7u}) {
        std::uint32_t x = field.power(field.from_plain(base), odd);
        if (x == field.one() || x == minus_one)
            continue;
        int i = 1;
        for (; i < twos && x != minus_one; ++i)
            x = field.multiply(x, x);
        if (x != minus_one)
            return false;
    }
    return true;
}

// The primes from 2^31 down, the same on every build.
class prime_sequence {
  public:
    std::uint32_t next()
    {
        do
            candidate_ -= 2;
        while (!is_prime(candidate_));
        return candidate_;
    }

  private:
    std::uint32_t candidate_ = 0x80000001u;
};

// M^-1 mod p in place by Gauss-Jordan elimination, and det M mod p; false
// where a pivot vanishes and, with exchanges, no row below has one. With
// rows exchanged the inverse comes out with its columns exchanged, which
// are put back in the reverse order.
MODULAR_VECTOR_CLONES
bool invert_in_place(const prime_field& f, std::vector<std::uint32_t>& a, int n, bool exchanges,
                     std::uint32_t& det)
{
    std::vector<int> exchanged(static_cast<std::size_t>(n));
    const auto row = [&](int i) { return a.data() + static_cast<std::ptrdiff_t>(i) * n; };
    det = f.one();
    for (int k = 0; k < n; ++k) {
        std::uint32_t* pivot_row = row(k);
        int r = k;
        if (pivot_row[k] == 0) {
            if (!exchanges)
                return false;
            while (++r < n && row(r)[k] == 0) {
            }
            if (r == n)
                return false;
            std::swap_ranges(pivot_row, pivot_row + n, row(r));
            det = f.negate(det);
        }
        exchanged[static_cast<std::size_t>(k)] = r;
        const std::uint32_t inverse = f.inverse(pivot_row[k]);
        det = f.multiply(det, pivot_row[k]);
        pivot_row[k] = f.one();
        for (int j = 0; j < n; ++j)
            pivot_row[j] = f.multiply(pivot_row[j], inverse);
        for (int i = 0; i < n; ++i) {
            std::uint32_t* target = row(i);
            const std::uint32_t factor = target[k];
            if (i == k || factor == 0)
                continue;
            target[k] = 0;
            f.subtract_multiple(target, pivot_row, factor, n);
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        const int r = exchanged[static_cast<std::size_t>(k)];
        for (int i = 0; r != k && i < n; ++i)
            std::swap(row(i)[k], row(i)[r]);
    }
    return true;
}

// det M mod p by elimination to triangular form, rows exchanged where a
// pivot vanishes: the order of the pivots does not change the determinant.
MODULAR_VECTOR_CLONES
std::uint32_t determinant_modulo(const prime_field& f, std::vector<std::uint32_t>& a, int n)
{
    const auto row = [&](int i) { return a.data() + static_cast<std::ptrdiff_t>(i) * n; };
    std::uint32_t det = f.one();
    for (int k = 0; k < n; ++k) {
        int r = k;
        while (r < n && row(r)[k] == 0)
            ++r;
        if (r == n)
            return 0;
        if (r != k) {
            std::swap_ranges(row(k), row(k) + n, row(r));
            det = f.negate(det);
        }
        const std::uint32_t* pivot_row = row(k);
        det = f.multiply(det, pivot_row[k]);
        const std::uint32_t inverse = f.inverse(pivot_row[k]);
        for (int i = k + 1; i < n; ++i) {
            std::uint32_t* target = row(i);
            const std::uint32_t factor = f.multiply(target[k], inverse);
            f.subtract_multiple(target + k + 1, pivot_row + k + 1, factor, n - k - 1);
        }
    }
    return det;
}

// The elements of M cut once into 32-bit pieces, so that their remainders
// modulo each prime come from one loop over many elements at a time: the
// elements stand in blocks of LANES, each block's pieces from the top piece
// down, as many as its longest element has (shorter ones start with zero
// pieces, which Horner's rule passes over).
class residue_table {
  public:
    explicit residue_table(const std::vector<exact_integer>& m) : count_(m.size())
    {
        for (std::size_t start = 0; start < count_; start += LANES) {
            std::size_t pieces = 0;
            for (std::size_t e = start; e < std::min(start + LANES, count_); ++e)
                pieces = std::max(pieces, static_cast<std::size_t>(bit_length(m[e]) + 31) / 32);
            block_start_.push_back(pieces_.size());
            pieces_.resize(pieces_.size() + pieces * LANES, 0);
            for (std::size_t lane = 0; lane < LANES && start + lane < count_; ++lane) {
                const exact_integer& x = m[start + lane];
                signs_.push_back(x < 0 ? ~0u : 0u);
                const std::span<const limb> digits = limbs_of(x);
                for (std::size_t k = 0; k < pieces; ++k) {
                    const std::size_t piece = pieces - 1 - k, bit = piece * 32;
                    const std::size_t index = bit / LIMB_BITS;
                    if (index < digits.size())
                        pieces_[block_start_.back() + k * LANES + lane] =
                            static_cast<std::uint32_t>(digits[index] >> (bit % LIMB_BITS));
                }
            }
        }
        block_start_.push_back(pieces_.size());
        signs_.resize((block_start_.size() - 1) * LANES, 0u);
    }

    // The remainder of every element modulo f's prime, in the field's form.
    MODULAR_VECTOR_CLONES
    void residues(const prime_field& f, std::uint32_t* out) const
    {
        const std::uint32_t p = f.modulus(), minus_inverse = f.minus_inverse(), r2 = f.r_squared();
        for (std::size_t b = 0; b + 1 < block_start_.size(); ++b) {
            const std::uint32_t* pieces = pieces_.data() + block_start_[b];
            const std::size_t count = (block_start_[b + 1] - block_start_[b]) / LANES;
            std::uint32_t x[LANES] = {};
            for (std::size_t k = 0; k < count; ++k, pieces += LANES)
                for (std::size_t lane = 0; lane < LANES; ++lane) {
                    // x 2^32 + piece, reduced: reduce(x R^2) is x 2^32 mod p,
                    // and a piece is below 4 p.
                    const std::uint32_t shifted = montgomery_reduce(
                        static_cast<std::uint64_t>(x[lane]) * r2, p, minus_inverse);
                    std::uint32_t w = pieces[lane];
                    w = std::min(w, w - p);
                    w = std::min(w, w - p);
                    w = std::min(w, w - p);
                    const std::uint32_t sum = shifted + w;
                    x[lane] = std::min(sum, sum - p);
                }
            // Into the field's form and negated where the element is, for
            // the whole block at once; the last block's spare lanes are
            // dropped after.
            const std::size_t first = b * LANES;
            const std::uint32_t* signs = signs_.data() + first;
            std::uint32_t block[LANES];
            for (std::size_t lane = 0; lane < LANES; ++lane) {
                const std::uint32_t r =
                    montgomery_reduce(static_cast<std::uint64_t>(x[lane]) * r2, p, minus_inverse);
                std::uint32_t negated = p - r;
                negated = std::min(negated, negated - p);
                block[lane] = r ^ ((r ^ negated) & signs[lane]);
            }
            std::copy_n(block, std::min(LANES, count_ - first), out + first);
        }
    }

  private:
    static constexpr std::size_t LANES = 16;
    std::size_t count_;
    std::vector<std::size_t> block_start_; // block b's pieces from block_start_[b]
    std::vector<std::uint32_t> pieces_;
    // ~0 for a negative element, 0 for any other; the last block's
    // spare lanes are 0.
    std::vector<std::uint32_t> signs_;
};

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
    MODULAR_VECTOR_CLONES
    void add_prime(const prime_field& f, const std::uint32_t* remainders)
    {
        const std::size_t t = primes_.size();
        // The earlier primes in the field's form, and their product's inverse.
        std::vector<std::uint32_t> weights(t);
        std::uint32_t product = f.one();
        for (std::size_t i = 0; i < t; ++i) {
            weights[i] = f.from_plain(f.below(primes_[i]));
            product = f.multiply(product, weights[i]);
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
            // their own last step alone.
            std::uint32_t x[GROUP][LANES] = {};
            for (std::size_t i = height; i-- > 0;) {
                const std::uint32_t w = weights[i];
                for (std::size_t b = 0; b < blocks; ++b) {
                    const std::int32_t* digits = &digits_[i * stride_ + first + b * LANES];
                    std::uint32_t* sums = x[b];
                    for (std::size_t lane = 0; lane < LANES; ++lane) {
                        const std::int32_t v = digits[lane];
                        const std::uint32_t plain = static_cast<std::uint32_t>(v) + (v < 0 ? p : 0);
                        const std::uint32_t sum =
                            montgomery_reduce(static_cast<std::uint64_t>(sums[lane]) * w, p,
                                              minus_inverse) +
                            plain;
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

    std::size_t primes() const { return primes_.size(); }
    std::uint32_t prime(std::size_t i) const { return primes_[i]; }
    // The digits of number e up to its highest one not zero.
    std::size_t height(std::size_t e) const { return height_[e]; }
    // The highest of the numbers below `count`.
    std::size_t height_below(std::size_t count) const
    {
        return *std::max_element(height_.begin(), height_.begin() + static_cast<long>(count));
    }

    exact_integer value(std::size_t e) const
    {
        exact_integer x = 0;
        for (std::size_t i = height_[e]; i-- > 0;) {
            x *= static_cast<limb>(primes_[i]);
            x += digits_[i * stride_ + e];
        }
        return x;
    }

  private:
    static constexpr std::size_t LANES = 16, GROUP = 4;
    std::size_t count_, stride_;
    std::vector<std::uint32_t> primes_;
    std::vector<std::int32_t> digits_; // digits_[i * stride_ + e]: digit i of number e
    std::vector<std::size_t> height_;
};

// Every prime is above 2^30 and below 2^31.
constexpr long PRIME_BITS_AT_LEAST = 30, PRIME_BITS_AT_MOST = 31;

// Word operations for one digit of one number in add_prime. With the
// sixteen Horner sums of a block in vector registers and four blocks side
// by side, a digit takes a third or less of the time it took one number at
// a time, when it was counted as one (measured on fractions of long
// integers, beside the products modulo their denominator, which stayed).
constexpr double MIXED_RADIX_PER_DIGIT = 0.5;

long bits_for_count(long n) { return std::bit_width(static_cast<unsigned long>(n)); }

// The fraction a / b with |a|, b <= bound and a = b y modulo P, if there is
// one (rational reconstruction: Euclid's algorithm on P and y, stopped at the
// first remainder within the bound). Where P > 2 bound^2 there is at most
// one such fraction.
std::optional<std::pair<exact_integer, exact_integer>>
rational_of_residue(const exact_integer& y, const exact_integer& modulus,
                    const exact_integer& bound)
{
    exact_integer r0 = modulus, r1 = y % modulus, s0 = 0, s1 = 1, q, r;
    if (r1 < 0)
        r1 += modulus;
    while (r1 > bound) {
        boost::multiprecision::divide_qr(r0, r1, q, r);
        r0 = std::exchange(r1, std::move(r));
        exact_integer s = s0 - q * s1; // evaluated before s1 is moved from
        s0 = std::exchange(s1, std::move(s));
    }
    if (s1 == 0 || abs(s1) > bound)
        return std::nullopt;
    return std::pair{s1 < 0 ? exact_integer(-r1) : r1, exact_integer(abs(s1))};
}

// The remainders of M^-1 and det M modulo every prime taken, plain, and
// their combination into mixed radix: always of the adjugate det M * M^-1
// and det M, and, once a common denominator delta of M^-1 is guessed, of
// delta * M^-1 too, whose elements are far shorter where det M has factors
// that M^-1 does not need (the Hilbert, Cauchy and Vandermonde matrices).
// Either proves the inverse; the adjugate stays so that a wrong guess costs
// time but never the result.
class inverse_remainders {
  public:
    explicit inverse_remainders(std::size_t cells)
        : cells_(cells), adjugate_(cells + 1), scaled_(cells)
    {
    }

    // The inverse and the determinant modulo one more prime, in the field's
    // form.
    void add(const prime_field& f, const std::vector<std::uint32_t>& inverse, std::uint32_t det)
    {
        const std::size_t t = fields_.size();
        std::uint32_t product = f.one();
        for (const prime_field& earlier : fields_)
            product = f.multiply(product, f.from_plain(f.below(earlier.modulus())));
        product_inverse_.push_back(f.inverse(product));
        fields_.push_back(f);
        inverse_.resize((t + 1) * cells_);
        std::uint32_t* mine = &inverse_[t * cells_];
        for (std::size_t e = 0; e < cells_; ++e)
            mine[e] = f.to_plain(inverse[e]);
        det_.push_back(f.to_plain(det));
        modulus_ *= static_cast<limb>(f.modulus());
        determinant_.add_prime(f, &det_[t]);
        if (adjugate_live_)
            combine(adjugate_, t, f.from_plain(det_[t]));
        if (delta_ != 0)
            combine(scaled_, t, f.residue(delta_));
    }

    // Whether the adjugate is combined as the primes come: not while a
    // guessed delta is young, which proves the inverse far sooner where it
    // is right.
    bool adjugate_live() const { return adjugate_live_; }

    // Drops a guess that has not proved the inverse in three times the primes
    // of the first guess (and 16 more) while the adjugate rested, or that is
    // longer than P, and combines the adjugate afresh; no guess follows.
    void drop_guess_if_old()
    {
        if (delta_ == 0 || adjugate_live_)
            return;
        // delta longer than P, which a guess from fractions of parts below
        // the square root of P makes only where it gathers many different
        // denominators (a diagonal matrix): then delta M^-1 is no shorter
        // than the adjugate.
        const bool long_delta = bit_length(delta_) > bit_length(modulus_);
        if (!long_delta && fields_.size() <= 3 * guessed_at_ + 16)
            return;
        given_up_ = true;
        delta_ = 0;
        scaled_ = mixed_radix(cells_);
        adjugate_ = mixed_radix(cells_ + 1);
        for (std::size_t i = 0; i < fields_.size(); ++i)
            combine(adjugate_, i, fields_[i].from_plain(det_[i]));
        adjugate_live_ = true;
    }

    // det M, combined over every prime.
    const mixed_radix& determinant() const { return determinant_; }

    std::size_t primes() const { return fields_.size(); }
    // The adjugate's n^2 elements, then det M.
    const mixed_radix& adjugate() const { return adjugate_; }
    // delta M^-1, where delta is not 0.
    const mixed_radix& scaled() const { return scaled_; }
    // Whether guessing was given up, a guess being dropped.
    bool given_up() const { return given_up_; }
    // The guessed common denominator, or 0 while there is none.
    const exact_integer& delta() const { return delta_; }
    const exact_integer& modulus() const { return modulus_; }

    // scale M^-1 for element e, modulo P, in (-P/2, P/2): its digits in
    // mixed radix one prime after another, as mixed_radix takes them, with
    // the inverse of the earlier primes' product kept for each prime.
    exact_integer scaled_element(std::size_t e, const exact_integer& scale) const
    {
        const std::size_t t = fields_.size();
        std::vector<std::int32_t> digits(t);
        for (std::size_t i = 0; i < t; ++i) {
            const prime_field& f = fields_[i];
            const std::uint32_t p = f.modulus();
            const std::uint32_t r = f.multiply(f.residue(scale), inverse_[i * cells_ + e]);
            std::uint32_t x = 0;
            for (std::size_t j = i; j-- > 0;) {
                const std::int32_t v = digits[j];
                x = f.add(f.multiply(x, f.from_plain(f.below(fields_[j].modulus()))),
                          static_cast<std::uint32_t>(v < 0 ? static_cast<std::int64_t>(v) + p : v));
            }
            const std::uint32_t digit = f.multiply(f.subtract(r, x), product_inverse_[i]);
            digits[i] = digit > p / 2
                            ? static_cast<std::int32_t>(static_cast<std::int64_t>(digit) - p)
                            : static_cast<std::int32_t>(digit);
        }
        exact_integer value = 0;
        for (std::size_t i = t; i-- > 0;) {
            value *= static_cast<limb>(fields_[i].modulus());
            value += digits[i];
        }
        return value;
    }

    // Takes delta times factor (factor alone for the first) as the common
    // denominator, and combines delta M^-1 afresh.
    void scale_by(const exact_integer& factor)
    {
        if (delta_ == 0) {
            // The first guess: the adjugate rests while it is young.
            guessed_at_ = fields_.size();
            adjugate_live_ = false;
        }
        delta_ = delta_ == 0 ? factor : exact_integer(delta_ * factor);
        scaled_ = mixed_radix(cells_);
        for (std::size_t i = 0; i < fields_.size(); ++i)
            combine(scaled_, i, fields_[i].residue(delta_));
    }

  private:
    // Adds prime i's remainders of factor M^-1 (factor in the field's form)
    // to numbers, and of det M where numbers has a place for it.
    void combine(mixed_radix& numbers, std::size_t i, std::uint32_t factor)
    {
        const prime_field& f = fields_[i];
        const std::uint32_t* inverse = &inverse_[i * cells_];
        row_.resize(cells_ + 1);
        for (std::size_t e = 0; e < cells_; ++e)
            row_[e] = f.multiply(factor, inverse[e]);
        row_[cells_] = det_[i];
        numbers.add_prime(f, row_.data());
    }

    std::size_t cells_;
    std::vector<prime_field> fields_;
    // The inverse of the product of the primes before prime i, modulo it.
    std::vector<std::uint32_t> product_inverse_;
    std::vector<std::uint32_t> inverse_; // inverse_[i * cells_ + e], plain
    std::vector<std::uint32_t> det_;
    exact_integer modulus_ = 1;
    exact_integer delta_ = 0;
    mixed_radix adjugate_, scaled_, determinant_{1};
    bool adjugate_live_ = true, given_up_ = false;
    std::size_t guessed_at_ = 0;
    std::vector<std::uint32_t> row_;
};

// Guesses a common denominator of M^-1, in rounds: each tries up to 2 n of
// the elements that delta M^-1 does not make short, and where such an
// element is a fraction of small parts modulo P, with 40 bits to spare,
// delta takes its denominator; then the numbers are combined afresh. True
// where the numbers now are those of a new delta; the first guess that finds
// every element it tries an integer takes delta = 1.
bool guess_denominator(inverse_remainders& remainders, std::size_t cells, int n, double& work)
{
    constexpr int most_rounds = 8;
    const std::size_t t = remainders.primes();
    const exact_integer& modulus = remainders.modulus();
    const long modulus_bits = bit_length(modulus);
    // bound^2 is at most P / 2^41.
    const exact_integer bound = exact_integer(1) << ((modulus_bits - 42) / 2);
    const double words = static_cast<double>(modulus_bits) / 64 + 1;
    bool changed = false;
    for (int round = 0; round < most_rounds; ++round) {
        const bool adjugate = remainders.delta() == 0;
        const mixed_radix& numbers = adjugate ? remainders.adjugate() : remainders.scaled();
        const exact_integer delta = adjugate ? exact_integer(1) : remainders.delta();
        exact_integer factor = 1;
        bool every_one_short = true;
        // Each element tried costs t^2; after 2 n of them the numbers are
        // combined afresh, which tells at once which are short.
        int tried = 0;
        for (std::size_t e = 0; e < cells && tried < 2 * n; ++e) {
            // An element that delta makes short stays so for a multiple of
            // it; one whose adjugate is 0 is 0.
            if (adjugate ? numbers.height(e) == 0 : 2 * numbers.height(e) + 2 < t)
                continue;
            ++tried;
            work += static_cast<double>(t) * static_cast<double>(t);
            const exact_integer y = remainders.scaled_element(e, delta * factor);
            if (abs(y) <= bound)
                continue;
            // Half of Euclid's algorithm on P, of `words` words: measured,
            // some 2 words^2 for every bit of a prime.
            work += 2 * words * words * PRIME_BITS_AT_MOST;
            const auto fraction = rational_of_residue(y, modulus, bound);
            if (!fraction) {
                every_one_short = false;
                break; // P is too short for it yet
            }
            factor *= fraction->second;
        }
        if (factor == 1 && !(adjugate && every_one_short))
            return changed;
        remainders.scale_by(factor);
        // In doubles: the product passes 2^32, a size_t of 32-bit builds.
        work += MIXED_RADIX_PER_DIGIT * static_cast<double>(t) * static_cast<double>(t) *
                static_cast<double>(cells + 1) / 2;
        changed = true;
    }
    return changed;
}

// Whether every numerator / denominator is an integer.
bool integral(const std::vector<exact_integer>& numerators, const exact_integer& denominator)
{
    if (denominator == 1 || denominator == -1)
        return true;
    return std::all_of(numerators.begin(), numerators.end(),
                       [&](const exact_integer& x) { return x % denominator == 0; });
}

} // namespace

modular_inversion invert_modulo_primes(int n, const std::vector<exact_integer>& m, pivoting pivots,
                                       work_meter& meter)
{
    const bool exchanges = pivots == pivoting::partial;
    const std::size_t cells = static_cast<std::size_t>(n) * n;
    // The longest element, the pieces of all of them, and Hadamard's bound
    // on log2 |det M|.
    long element_bits = 0, pieces = 0;
    for (const exact_integer& x : m) {
        const long bits = bit_length(x);
        element_bits = std::max(element_bits, bits);
        pieces += bits / 32 + 1;
    }
    const long hadamard = determinant_bits(n, m);
    const double nd = n, residue_work = static_cast<double>(pieces);
    const residue_table table(m);

    modular_inversion result;
    prime_sequence primes;
    std::vector<std::uint32_t> a(cells);
    inverse_remainders remainders(cells);
    // The primes at which a common denominator is next guessed.
    std::size_t next_guess = 4;
    // Whether delta M^-1 rather than the adjugate proved the inverse.
    bool scaled = false;
    for (;;) {
        const prime_field field(primes.next());
        table.residues(field, a.data());
        std::uint32_t det;
        if (!invert_in_place(field, a, n, exchanges, det))
            return result;
        remainders.add(field, a, det);
        const std::size_t t = remainders.primes();
        double work =
            residue_work + nd * nd * nd +
            MIXED_RADIX_PER_DIGIT * static_cast<double>(t) * static_cast<double>(cells + 1);
        if (t >= next_guess && !remainders.given_up()) {
            next_guess = t + std::max<std::size_t>(2, t / 3);
            guess_denominator(remainders, cells, n, work);
        }
        if (!meter.step_done(work)) {
            result.outcome = modular_inversion::too_large;
            return result;
        }
        remainders.drop_guess_if_old();
        // |M X - d I| < (n + 1) 2^(element_bits + 31 height - 1) for the
        // adjugate X and d; with a common denominator delta, |M X - delta I|
        // < (n + 1) 2^(element_bits + 31 height - 1 + bits of delta). P is
        // at least 2^(its bits - 1), which for primes just below 2^31 is
        // nearly 2^(31 t).
        const long enough =
            bit_length(remainders.modulus()) - 1 - bits_for_count(n + 1) - element_bits - 1;
        if (remainders.adjugate_live() &&
            PRIME_BITS_AT_MOST * static_cast<long>(remainders.adjugate().height_below(cells + 1)) <=
                enough)
            break;
        if (remainders.delta() != 0 &&
            PRIME_BITS_AT_MOST * static_cast<long>(remainders.scaled().height_below(cells)) +
                    bit_length(remainders.delta()) <=
                enough) {
            scaled = true;
            break;
        }
    }
    const mixed_radix& numbers = scaled ? remainders.scaled() : remainders.adjugate();
    result.inverse_numerators.reserve(cells);
    for (std::size_t e = 0; e < cells; ++e)
        result.inverse_numerators.push_back(numbers.value(e));
    const mixed_radix& determinant = remainders.determinant();
    result.inverse_denominator = scaled ? remainders.delta() : determinant.value(0);

    // The denominator of M^-1 = X / d in lowest terms, or a divisor of it:
    // d over the greatest common divisor of d and the first row of X, as far
    // as that has not come down to 1.
    exact_integer divisor = result.inverse_denominator;
    for (int e = 0; e < n && divisor != 1; ++e)
        divisor = greatest_common_divisor(divisor, result.inverse_numerators[e]);
    const exact_integer denominator = abs(result.inverse_denominator) / divisor;
    const long denominator_bits = bit_length(denominator) - 1;

    // det M = D c, and D divides det M, so no prime taken divides D: c is
    // det M / D modulo each prime, and |c| <= H / D, so c is the element of
    // least absolute value with those remainders once P D > 2 H. Where P is
    // short of that, the determinant alone takes more primes; but where M^-1
    // is an integer matrix, det M det M^-1 = 1 makes det M 1 or -1, which
    // P > 2 tells apart (Pascal's matrix). The value of c is formed once, at
    // the end: forming it at every prime would cost the square of the primes.
    // P D > 2 H is decided by the bits of P itself, at least 2^(bits - 1),
    // as for the inverse: primes just below 2^31 give nearly 31 bits each,
    // not the 30 that every prime above 2^30 gives.
    const exact_integer candidate = determinant.value(0);
    exact_integer product = remainders.modulus();
    const auto short_of_bound = [&] {
        return bit_length(product) - 1 + denominator_bits < hadamard + 1;
    };
    const bool unimodular = (candidate == 1 || candidate == -1) &&
                            integral(result.inverse_numerators, result.inverse_denominator);
    // Where P D > 2 H already, d itself is det M if D divides it: d - det M
    // is a multiple of P D, and |d - det M| < P / 2 + H < P D.
    const bool proved = !short_of_bound() && candidate % denominator == 0;
    if (unimodular || proved) {
        result.determinant = candidate;
        result.outcome = modular_inversion::inverted;
        return result;
    }
    mixed_radix cofactor(1);
    std::vector<std::uint32_t> cofactor_remainder(1);
    const auto add_cofactor = [&](const prime_field& field, std::uint32_t det_remainder) {
        const std::uint32_t inverse = field.inverse(field.residue(denominator));
        cofactor_remainder[0] = field.to_plain(field.multiply(det_remainder, inverse));
        cofactor.add_prime(field, cofactor_remainder.data());
    };
    for (std::size_t i = 0; i < determinant.primes(); ++i) {
        const prime_field field(determinant.prime(i));
        add_cofactor(field, field.residue(candidate));
    }
    while (short_of_bound()) {
        const prime_field field(primes.next());
        table.residues(field, a.data());
        const std::uint32_t d = determinant_modulo(field, a, n);
        if (!meter.step_done(residue_work + nd * nd * nd / 3)) {
            result = {};
            result.outcome = modular_inversion::too_large;
            return result;
        }
        if (d == 0)
            continue; // the prime divides det M: it tells nothing here
        add_cofactor(field, d);
        product *= static_cast<limb>(field.modulus());
    }
    result.determinant = denominator * cofactor.value(0);
    result.outcome = modular_inversion::inverted;
    return result;
}

namespace {

// D_1 ... D_z mod p (plain) into minors by elimination without exchanges,
// where z, which it answers, is the first column whose pivot vanishes, or n.
MODULAR_VECTOR_CLONES
int leading_minors_modulo(const prime_field& f, std::vector<std::uint32_t>& a, int n,
                          std::vector<std::uint32_t>& minors)
{
    const auto row = [&](int i) { return a.data() + static_cast<std::ptrdiff_t>(i) * n; };
    std::uint32_t det = f.one();
    for (int k = 0; k < n; ++k) {
        const std::uint32_t* pivot_row = row(k);
        if (pivot_row[k] == 0)
            return k;
        det = f.multiply(det, pivot_row[k]);
        minors[static_cast<std::size_t>(k)] = f.to_plain(det);
        const std::uint32_t inverse = f.inverse(pivot_row[k]);
        for (int i = k + 1; i < n; ++i) {
            std::uint32_t* target = row(i);
            const std::uint32_t factor = f.multiply(target[k], inverse);
            f.subtract_multiple(target + k + 1, pivot_row + k + 1, factor, n - k - 1);
        }
    }
    return n;
}

// Hadamard's bound on each leading principal minor: bound[k] bits for the
// minor of order k, as hadamard_bits takes it for the whole matrix.
std::vector<long> leading_hadamard_bits(int n, const std::vector<exact_integer>& m)
{
    std::vector<long> longest(static_cast<std::size_t>(n), 0); // row i's longest so far
    std::vector<long> bound(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        // Row and column k - 1 join the block.
        for (int i = 0; i < k; ++i) {
            const long bits = bit_length(m[static_cast<std::size_t>(i * n + k - 1)]);
            longest[static_cast<std::size_t>(i)] =
                std::max(longest[static_cast<std::size_t>(i)], bits);
        }
        for (int j = 0; j < k - 1; ++j)
            longest[static_cast<std::size_t>(k - 1)] =
                std::max(longest[static_cast<std::size_t>(k - 1)],
                         bit_length(m[static_cast<std::size_t>((k - 1) * n + j)]));
        long bits = (k * static_cast<long>(std::bit_width(static_cast<unsigned long>(k))) + 1) / 2;
        for (int i = 0; i < k; ++i)
            bits += longest[static_cast<std::size_t>(i)];
        bound[static_cast<std::size_t>(k)] = bits;
    }
    return bound;
}

} // namespace

leading_minors leading_minors_modulo_primes(int n, const std::vector<exact_integer>& m,
                                            work_meter& meter)
{
    const std::size_t cells = static_cast<std::size_t>(n) * n;
    long pieces = 0;
    for (const exact_integer& x : m)
        pieces += bit_length(x) / 32 + 1;
    const double nd = n, residue_work = static_cast<double>(pieces);
    const std::vector<long> bound = leading_hadamard_bits(n, m);
    const residue_table table(m);

    leading_minors result;
    prime_sequence primes;
    std::vector<std::uint32_t> a(cells), remainders(static_cast<std::size_t>(n));
    // The most columns that any prime reached with pivots not zero: a prime
    // that stops before divides a minor that is not zero, and tells nothing
    // of it. The primes that reached that many are kept.
    int reached = -1;
    mixed_radix minors(0);
    for (;;) {
        const prime_field field(primes.next());
        table.residues(field, a.data());
        const int z = leading_minors_modulo(field, a, n, remainders);
        const double t = static_cast<double>(minors.primes());
        if (!meter.step_done(residue_work + nd * nd * nd / 3 + t * nd)) {
            result.outcome = leading_minors::too_large;
            return result;
        }
        if (z > reached) {
            reached = z;
            minors = mixed_radix(static_cast<std::size_t>(z));
        }
        if (z < reached)
            continue;
        minors.add_prime(field, remainders.data());
        // Once P > 2 H for the minors up to the first one that vanished
        // modulo every prime kept, that one is 0 and the others are known.
        const long needed = bound[static_cast<std::size_t>(std::min(reached + 1, n))];
        if (PRIME_BITS_AT_LEAST * static_cast<long>(minors.primes()) >= needed + 1)
            break;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(reached); ++k)
        result.minors.push_back(minors.value(k));
    if (reached < n) {
        result.minors.emplace_back(0);
        result.zero_column = reached;
    }
    return result;
}

} // namespace inversion
