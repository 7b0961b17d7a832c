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
// the same prime. The steps are units of their own: the primes
// (modular_primes), M's remainders (modular_residues), the elimination
// modulo a prime (modular_elimination), the mixed radix (mixed_radix), the
// inverse's remainders combined (inverse_remainders) and the guess of a
// common denominator (rational_reconstruction); this unit takes them in
// turn and decides when the primes are enough. The leading minors take the
// same steps (leading_minors.cpp).
#include "inversion/modular_inversion.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "inversion/boost_limbs.hpp"
#include "inversion/integer_matrix.hpp"
#include "inversion/inverse_remainders.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/mixed_radix.hpp"
#include "inversion/modular_elimination.hpp"
#include "inversion/modular_primes.hpp"
#include "inversion/modular_residues.hpp"
#include "inversion/rational_reconstruction.hpp"
#include "inversion/work_meter.hpp"

namespace inversion {

using modular::determinant_modulo;
using modular::guess_denominator;
using modular::inverse_remainders;
using modular::invert_in_place;
using modular::mixed_radix;
using modular::MIXED_RADIX_PER_DIGIT;
using modular::PRIME_BITS_AT_MOST;
using modular::prime_sequence;
using modular::residue_table;

namespace {

long bits_for_count(long n) { return std::bit_width(static_cast<unsigned long>(n)); }

// Whether every numerator / denominator is an integer.
bool integral(const std::vector<exact_integer>& numerators, const exact_integer& denominator)
{
    if (denominator == 1 || denominator == -1)
        return true;
    return std::all_of(numerators.begin(), numerators.end(),
                       [&](const exact_integer& x) { return x % denominator == 0; });
}

// How far below a prime at which a pivot vanished the primes go on, where
// they are near one that divides a scale. Modulo a prime q, a denominator p
// is p - q, and where p is one of the primes the sequence takes and q is
// taken near it, p - q is a number of a few hundred: M modulo q is then the
// matrix over those small denominators, whose minors vanish outright far
// more often than once in 2^31. The six largest primes below 2^31 differ
// from the 24th by 588, 570, 528, 520, 504 and 490, and some matrices of
// numerators -9 ... 9 over them have a 2 x 2 leading minor that is 0
// there, which left them to the fraction-free elimination. 2^22 below, the
// differences are some four million, as for denominators far from the
// primes taken.
constexpr std::uint32_t FAR_BELOW = std::uint32_t{1} << 22;

// The next prime that divides none of `passed_over`; `near_a_scale` is set
// where one that does is passed over.
std::uint32_t next_prime(prime_sequence& primes, const std::vector<exact_integer>& passed_over,
                         bool& near_a_scale)
{
    for (;;) {
        const std::uint32_t p = primes.next();
        if (std::none_of(passed_over.begin(), passed_over.end(),
                         [&](const exact_integer& x) { return remainder_of(x, p) == 0; }))
            return p;
        near_a_scale = true;
    }
}

// The primes from t to the next guess of a common denominator: a third of t,
// at least 2, and more where the matrix is small and its numbers long, so
// that a guess, some 16 t^2 word operations of Euclid's algorithm on P
// whether it comes true or not, costs at most an eighth of the mixed
// radix's work until the next, t (n^2 + 1) / 2 a prime. The guesses of
// random fractions, which never come true, took a sixth of a 12 x 12 run.
std::size_t primes_to_next_guess(std::size_t t, std::size_t cells)
{
    return std::max({std::size_t{2}, t / 3, 256 * t / (cells + 1)});
}

} // namespace

modular_inversion invert_modulo_primes(int n, const std::vector<exact_integer>& m, pivoting pivots,
                                       work_meter& meter,
                                       const std::vector<exact_integer>& passed_over)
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
    // The whole work forecast after t primes where the result is as long as
    // Hadamard's bound lets it be, as a random matrix's is: the primes that
    // prove an adjugate and a determinant of that length, each costing what
    // the one before did and the mixed radix a digit more, then the
    // reduction of n^2 numerators over a denominator as long
    // (common_lowest_terms.cpp: four word operations a word pair).
    const double proving_primes =
        static_cast<double>(hadamard + element_bits + bits_for_count(n + 1) + 2) /
            PRIME_BITS_AT_MOST +
        1;
    const double result_words = static_cast<double>(hadamard) / 64 + 1;
    const double cell_count = static_cast<double>(cells);
    const auto forecast = [&](double t) {
        const double last = std::max(proving_primes, t);
        const double to_come =
            (last - t) * (residue_work + nd * nd * nd) +
            MIXED_RADIX_PER_DIGIT * (cell_count + 1) * (last * (last + 1) - t * (t + 1)) / 2 +
            4 * cell_count * result_words * result_words;
        return meter.done() + MODULAR_WEIGHT * to_come;
    };
    const double begun = meter.done();
    // Whether the primes are taken near one that divides a scale, since the
    // sequence last went far below.
    bool near_a_scale = false;
    for (;;) {
        const prime_field field(next_prime(primes, passed_over, near_a_scale));
        table.residues(field, a.data());
        std::uint32_t det;
        if (!invert_in_place(field, a, n, exchanges, det)) {
            // A pivot vanished, or M is singular, modulo this prime: there
            // the exact elimination decides, unless the prime is near one
            // that divides a scale, where that tells little; then the
            // primes go on FAR_BELOW under it, the remainders so far kept.
            const std::uint32_t q = field.modulus();
            if (!near_a_scale || q - FAR_BELOW < (std::uint32_t{1} << 30))
                return result;
            near_a_scale = false;
            primes.go_below(q - FAR_BELOW);
            continue;
        }
        remainders.add(field, a, det);
        const std::size_t t = remainders.primes();
        double work =
            residue_work + nd * nd * nd +
            MIXED_RADIX_PER_DIGIT * static_cast<double>(t) * static_cast<double>(cells + 1);
        if (t >= next_guess && !remainders.given_up()) {
            next_guess = t + primes_to_next_guess(t, cells);
            guess_denominator(remainders, cells, n, work);
        }
        if (!meter.step_done(MODULAR_WEIGHT * work) ||
            !meter.on_course(begun, forecast(static_cast<double>(t)))) {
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
        const prime_field field(next_prime(primes, passed_over, near_a_scale));
        table.residues(field, a.data());
        const std::uint32_t d = determinant_modulo(field, a, n);
        // The primes still short of the bound, forecast at 31 bits each.
        const double short_by =
            static_cast<double>(hadamard + 1 - denominator_bits - (bit_length(product) - 1)) /
            PRIME_BITS_AT_MOST;
        const double prime_work = MODULAR_WEIGHT * (residue_work + nd * nd * nd / 3);
        if (!meter.step_done(prime_work) ||
            !meter.on_course(begun, meter.done() + std::max(short_by, 0.0) * prime_work)) {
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

} // namespace inversion
