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
// of M^-1 in lowest terms, so det M = d once P D > 2 H; more primes, for the
// determinant alone, follow only where it is not yet so. The arithmetic
// modulo a prime is Montgomery's (limb_arithmetic.hpp), and H the one
// Hadamard bound of the engine, in integers (integer_matrix.hpp), so that
// every build stops at the same prime.
#include "inversion/modular_inversion.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// Integers in symmetric mixed radix over the primes taken so far: x =
// v0 + p0 (v1 + p1 (v2 + ...)), each digit |v_i| < p_i / 2, one column of
// digits for each prime; so |x| < P_h / 2, where h counts the digits up to
// the highest one not zero.
class mixed_radix {
  public:
    explicit mixed_radix(std::size_t count) : count_(count), height_(count, 0) {}

    // Adds the prime of field f, with the remainders modulo it (plain, not
    // in the field's form) of every number.
    void add_prime(const prime_field& f, const std::vector<std::uint32_t>& remainders)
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
        const std::uint32_t p = f.modulus();
        digits_.resize((t + 1) * count_);
        std::int32_t* column = &digits_[t * count_];
        for (std::size_t e = 0; e < count_; ++e) {
            // x mod p for the x of the digits so far, by Horner's rule.
            std::uint32_t x = 0;
            for (std::size_t i = height_[e]; i-- > 0;) {
                const std::int32_t v = digits_[i * count_ + e];
                x = f.add(f.multiply(x, weights[i]),
                          static_cast<std::uint32_t>(v < 0 ? static_cast<std::int64_t>(v) + p : v));
            }
            const std::uint32_t digit = f.multiply(f.subtract(remainders[e], x), inverse);
            column[e] = digit > p / 2
                            ? static_cast<std::int32_t>(static_cast<std::int64_t>(digit) - p)
                            : static_cast<std::int32_t>(digit);
            if (column[e] != 0)
                height_[e] = t + 1;
        }
        primes_.push_back(p);
    }

    std::size_t primes() const { return primes_.size(); }
    std::uint32_t prime(std::size_t i) const { return primes_[i]; }
    // The digits of number e up to its highest one not zero.
    std::size_t height(std::size_t e) const { return height_[e]; }

    exact_integer value(std::size_t e) const
    {
        exact_integer x = 0;
        for (std::size_t i = height_[e]; i-- > 0;) {
            x *= static_cast<limb>(primes_[i]);
            x += digits_[i * count_ + e];
        }
        return x;
    }

  private:
    std::size_t count_;
    std::vector<std::uint32_t> primes_;
    std::vector<std::int32_t> digits_; // digits_[i * count_ + e]: digit i of number e
    std::vector<std::size_t> height_;
};

// Every prime is above 2^30 and below 2^31.
constexpr long PRIME_BITS_AT_LEAST = 30, PRIME_BITS_AT_MOST = 31;

long bits_for_count(long n) { return std::bit_width(static_cast<unsigned long>(n)); }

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
    const long hadamard = hadamard_bits(n, m);
    const double nd = n, residue_work = static_cast<double>(pieces);

    modular_inversion result;
    prime_sequence primes;
    std::vector<std::uint32_t> a(cells), remainders(cells + 1);
    // The n^2 elements of X, then d.
    mixed_radix numbers(cells + 1);
    for (;;) {
        const prime_field field(primes.next());
        for (std::size_t e = 0; e < cells; ++e)
            a[e] = field.residue(m[e]);
        std::uint32_t det;
        if (!invert_in_place(field, a, n, exchanges, det))
            return result;
        for (std::size_t e = 0; e < cells; ++e)
            remainders[e] = field.to_plain(field.multiply(det, a[e]));
        remainders[cells] = field.to_plain(det);
        numbers.add_prime(field, remainders);
        const double t = static_cast<double>(numbers.primes());
        if (!meter.step_done(residue_work + nd * nd * nd + t * static_cast<double>(cells + 1))) {
            result.outcome = modular_inversion::too_large;
            return result;
        }
        std::size_t height = 0;
        for (std::size_t e = 0; e <= cells; ++e)
            height = std::max(height, numbers.height(e));
        // |M X - d I| < (n + 1) 2^(element_bits + 31 height - 1), and P is
        // at least 2^(30 t).
        if (PRIME_BITS_AT_LEAST * static_cast<long>(numbers.primes()) >=
            bits_for_count(n + 1) + element_bits + PRIME_BITS_AT_MOST * static_cast<long>(height) +
                1)
            break;
    }
    result.inverse_numerators.reserve(cells);
    for (std::size_t e = 0; e < cells; ++e)
        result.inverse_numerators.push_back(numbers.value(e));
    result.inverse_denominator = numbers.value(cells);

    // The denominator of M^-1 = X / d in lowest terms, or a divisor of it:
    // d over the greatest common divisor of d and the first row of X, as far
    // as that has not come down to 1.
    exact_integer divisor = result.inverse_denominator;
    for (int e = 0; e < n && divisor != 1; ++e)
        divisor = greatest_common_divisor(divisor, result.inverse_numerators[e]);
    const exact_integer denominator = abs(result.inverse_denominator) / divisor;
    const long denominator_bits = bit_length(denominator) - 1;

    // det M = d + k P, and D divides both: once P D > 2 H, k is 0. Where
    // not, the determinant alone takes more primes.
    std::vector<std::uint32_t> det_remainder(1);
    mixed_radix det(1);
    // The determinant's own digits start from those it has.
    exact_integer candidate = result.inverse_denominator;
    long taken = static_cast<long>(numbers.primes());
    while (PRIME_BITS_AT_LEAST * taken + denominator_bits < hadamard + 1 ||
           candidate % denominator != 0) {
        if (det.primes() == 0) {
            // Restart the determinant's digits over every prime so far, from
            // the candidate itself.
            for (std::size_t i = 0; i < numbers.primes(); ++i) {
                const prime_field field(numbers.prime(i));
                det_remainder[0] = field.to_plain(field.residue(candidate));
                det.add_prime(field, det_remainder);
            }
        }
        const prime_field field(primes.next());
        for (std::size_t e = 0; e < cells; ++e)
            a[e] = field.residue(m[e]);
        const std::uint32_t d = determinant_modulo(field, a, n);
        if (!meter.step_done(residue_work + nd * nd * nd / 3)) {
            result = {};
            result.outcome = modular_inversion::too_large;
            return result;
        }
        if (d == 0)
            continue; // the prime divides det M: it tells nothing here
        det_remainder[0] = field.to_plain(d);
        det.add_prime(field, det_remainder);
        candidate = det.value(0);
        ++taken;
    }
    result.determinant = std::move(candidate);
    result.outcome = modular_inversion::inverted;
    return result;
}

} // namespace inversion
