// The exact engine's own arithmetic: Lehmer's greatest common divisor
// against Boost's, the exact division's test of divisibility against
// Boost's remainder, and the multi-modular inversion against the fraction-free
// elimination, where rows must be exchanged modulo its primes, where a prime
// divides a pivot, and where the remainders modulo the first primes agree
// with a wrong inverse.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "inversion/exact_inversion.hpp"
#include "inversion/limb_arithmetic.hpp"
#include "inversion/lowest_terms.hpp"
#include "inversion/metered_inversion.hpp"
#include "inversion/mixed_radix.hpp"
#include "reference_exact.hpp"

namespace {

using inversion::exact_integer;
using inversion::exact_rational;

// A random number of at most `bits` bits.
exact_integer random_integer(std::mt19937_64& random, int bits)
{
    exact_integer x = 0;
    int words = 0;
    for (; 64 * words < bits; ++words)
        x = (x << 64) + random();
    return x >> (64 * words - std::max(bits, 0));
}

exact_integer fibonacci(int k)
{
    exact_integer a = 0, b = 1;
    for (int i = 0; i < k; ++i)
        b = std::exchange(a, b) + b;
    return a;
}

TEST(GreatestCommonDivisor, AgreesWithBoostOnShapesThatTestEachBranch)
{
    const exact_integer word = exact_integer(1) << 64;
    struct pair {
        exact_integer a, b;
    };
    const std::vector<pair> pairs = {
        {0, 0},
        {0, 12345},
        {-12, 18},
        {12, -18},
        {word - 1, word + 1},
        {word, word * 6},
        {exact_integer(1) << 1000, exact_integer(3) << 999},
        // Consecutive Fibonacci numbers: every quotient 1, the longest run
        // of Euclid's algorithm for their length.
        {fibonacci(1500), fibonacci(1501)},
        {fibonacci(1500) * fibonacci(700), fibonacci(1501) * fibonacci(700)},
        // One far shorter than the other.
        {(exact_integer(1) << 2000) + 7, 1000003},
        // One of several words far shorter than the other, its remainder
        // taken piece by piece, with a common factor and without.
        {(exact_integer(1) << 6000) + 12345, (exact_integer(1) << 150) + 99},
        {((exact_integer(1) << 6000) + 1) * ((exact_integer(1) << 130) + 3),
         ((exact_integer(1) << 130) + 3) * 5},
    };
    for (const pair& p : pairs)
        EXPECT_EQ(inversion::greatest_common_divisor(p.a, p.b), gcd(abs(p.a), abs(p.b)))
            << p.a << " " << p.b;
}

TEST(GreatestCommonDivisor, AgreesWithBoostOnRandomNumbersWithCommonFactors)
{
    std::mt19937_64 random(27);
    for (int sample = 0; sample < 600; ++sample) {
        const int bits = static_cast<int>(random() % 1500),
                  common = static_cast<int>(random() % 400);
        const exact_integer g = random_integer(random, common) + 1;
        exact_integer a = random_integer(random, bits) * g,
                      b = random_integer(random, bits - static_cast<int>(random() % 70)) * g;
        if (sample % 3 == 0)
            a = -a;
        ASSERT_EQ(inversion::greatest_common_divisor(a, b), gcd(abs(a), abs(b))) << a << " " << b;
        if (b != 0) {
            // Boost's fractions take only a positive denominator.
            ASSERT_EQ(inversion::in_lowest_terms(a, -b), exact_rational(-a, b)) << a << " " << b;
        }
    }
}

// The exact division's test of divisibility against Boost's remainder, on
// shapes that take each of its ways out: a divisor of every sign and
// length, powers of two in either number, a dividend one off a multiple
// (above and below), one shorter than the divisor, and multiples whose
// quotient ends in zero limbs; then on random multiples and near-multiples.
TEST(ExactDivisor, TellsWhetherItDividesAndGivesTheQuotient)
{
    const exact_integer word = exact_integer(1) << 64;
    const exact_integer long_odd = fibonacci(900) | 1, long_even = fibonacci(901) << 70;
    struct pair {
        exact_integer x, d;
    };
    const std::vector<pair> pairs = {
        {0, 7},
        {0, long_even},
        {12, 1},
        {-12, 1},
        {12, -4},
        {-12, -8},
        {6, 4},
        {word * word, word},
        {word * word + 1, word},
        {long_odd * (word - 1), long_odd},
        {long_odd * (word - 1) + 1, long_odd},
        {long_odd * (word - 1) - 1, long_odd},
        {long_odd * word * word, long_odd},
        {-long_even * fibonacci(300), long_even},
        {long_even * fibonacci(300) + (exact_integer(1) << 70), long_even},
        {long_even * fibonacci(300) >> 1, long_even},
        {long_odd - 2, long_odd},
        {long_odd >> 64, long_odd},
        {long_odd * 3, -long_odd},
        {(long_odd << 5) * 3, long_odd << 4},
        {(long_odd << 3) * 3, long_odd << 4},
    };
    std::vector<pair> cases = pairs;
    std::mt19937_64 random(2026);
    for (int sample = 0; sample < 400; ++sample) {
        const exact_integer d = random_integer(random, 1 + static_cast<int>(random() % 900)) + 1;
        const exact_integer q = random_integer(random, static_cast<int>(random() % 900));
        // A multiple, or one off it by 1 or by d - 1, above or below.
        const int off = static_cast<int>(random() % 3) - 1;
        const exact_integer step = random() % 2 == 0 ? exact_integer(1) : exact_integer(d - 1);
        const exact_integer multiple =
            sample % 2 == 0 ? exact_integer(d * q) : exact_integer(-d * q);
        cases.push_back({multiple + off * step, sample % 5 == 0 ? exact_integer(-d) : d});
    }
    for (const pair& p : cases) {
        exact_integer quotient = 99;
        const bool divides = inversion::exact_divisor(p.d).divides(p.x, quotient);
        ASSERT_EQ(divides, p.x % p.d == 0) << p.x << " / " << p.d;
        if (divides) {
            ASSERT_EQ(quotient, p.x / p.d) << p.x << " / " << p.d;
        }
    }
}

// Long numbers written in decimal as Boost writes them: zero and one limb
// (Boost's own), the edges of a limb and of 10^19, powers of 10^19 and their
// neighbours (so that pieces of zeros and of nines stand inside and on top),
// all-ones limbs, and random numbers of 2 to 300 limbs, of both signs; and
// fractions of them.
TEST(DecimalText, WritesLongNumbersAsBoostDoes)
{
    std::vector<exact_integer> table = {0,
                                        1,
                                        9,
                                        10,
                                        (exact_integer(1) << 64) - 1,
                                        exact_integer(1) << 64,
                                        (exact_integer(1) << 64) + 1};
    const exact_integer ten_to_19("10000000000000000000");
    exact_integer power = 1;
    for (int k = 1; k <= 70; ++k) {
        power *= ten_to_19;
        for (const exact_integer& x : std::vector<exact_integer>{
                 power - 1, power, power + 1, power * 10, power * 7 + 3, power * power / 10 + 1})
            table.push_back(x);
        table.push_back((exact_integer(1) << (64 * k)) - 1);
        table.push_back(exact_integer(1) << (64 * k));
    }
    // Written by halves from 64 limbs on: at and around the powers that split
    // them, whose halves below are runs of zeros or of nines.
    for (exact_integer split = boost::multiprecision::pow(ten_to_19, 32);
         inversion::bit_length(split) < 20'000; split *= split)
        for (const exact_integer& x :
             std::vector<exact_integer>{split - 1, split, split + 1, split * split - 1,
                                        split * split + split, split * 9 + split / 3})
            table.push_back(x);
    std::mt19937_64 random(19);
    for (int limbs = 2; limbs <= 300; limbs += 1 + limbs / 8)
        for (int sample = 0; sample < 3; ++sample)
            table.push_back(random_integer(random, 64 * limbs - static_cast<int>(random() % 64)));
    for (const exact_integer& x : table) {
        EXPECT_EQ(inversion::text_of(x), x.str());
        EXPECT_EQ(inversion::text_of(exact_integer(-x)), exact_integer(-x).str());
    }
    for (std::size_t k = 0; k + 1 < table.size(); k += 5) {
        if (table[k + 1] == 0)
            continue;
        const exact_rational q(table[k] * (k % 2 ? -1 : 1), table[k + 1]);
        EXPECT_EQ(inversion::text_of(q), q.str());
    }
    EXPECT_EQ(inversion::text_of(exact_rational(power, 1)), power.str());
}

// The first `count` odd primes at or below `start`, largest first, by trial
// division.
std::vector<std::int64_t> primes_from(std::int64_t start, int count)
{
    std::vector<std::int64_t> primes;
    for (std::int64_t p = start | 1; static_cast<int>(primes.size()) < count; p -= 2) {
        bool prime = true;
        for (std::int64_t d = 3; d * d <= p && prime; d += 2)
            prime = p % d != 0;
        if (prime)
            primes.push_back(p);
    }
    return primes;
}

// The first primes below 2^31, which the multi-modular inversion takes in
// turn.
std::vector<std::int64_t> first_primes_below_2_31(int count)
{
    return primes_from((std::int64_t{1} << 31) - 1, count);
}

exact_rational r(const exact_integer& x) { return exact_rational(x); }

// The mixed radix gives back every integer from its remainders once the
// product of the primes passes twice its size, however its signed digits
// fall: around the limbs' borders (where the sign's extension and the
// carries of a digit meet them), at the bound itself, and long random ones
// of either sign; over an odd count of primes too, where the last step takes
// one prime alone.
TEST(MixedRadix, GivesBackEachIntegerFromItsRemainders)
{
    const std::vector<std::int64_t> primes = first_primes_below_2_31(41);
    exact_integer product = 1;
    for (std::int64_t p : primes)
        product *= p;
    const exact_integer word = exact_integer(1) << 64;
    std::vector<exact_integer> numbers = {0,
                                          1,
                                          -1,
                                          word - 1,
                                          word,
                                          word + 1,
                                          -(word - 1),
                                          -word,
                                          word * word - 1,
                                          -(word * word),
                                          product / 2,
                                          -(product / 2),
                                          exact_integer(primes[0]) * primes[1]};
    // Just below and above a power of the word, whose last step, for about
    // half the primes, carries or borrows through a whole limb of zeros or
    // ones.
    for (int j = 1; j <= 6; ++j)
        for (const exact_integer& power :
             std::vector<exact_integer>{word * word, word * word * word})
            for (const exact_integer& x : std::vector<exact_integer>{power - j, power + j})
                for (int sign : {1, -1})
                    numbers.push_back(sign * x);
    std::mt19937_64 random(41);
    for (int bits : {31, 62, 63, 64, 65, 93, 127, 128, 129, 600, 1200})
        for (int sign : {1, -1})
            numbers.push_back(sign * random_integer(random, bits));
    inversion::modular::mixed_radix radix(numbers.size());
    exact_integer taken = 1;
    std::vector<std::uint32_t> remainders(numbers.size());
    for (std::int64_t p : primes) {
        for (std::size_t e = 0; e < numbers.size(); ++e) {
            const exact_integer r = ((numbers[e] % p) + p) % p;
            remainders[e] = static_cast<std::uint32_t>(r);
        }
        radix.add_prime(inversion::prime_field(static_cast<std::uint32_t>(p)), remainders.data());
        taken *= p;
        for (std::size_t e = 0; e < numbers.size(); ++e) {
            if (2 * abs(numbers[e]) < taken) {
                ASSERT_EQ(radix.value_in_limbs(e), numbers[e])
                    << "number " << e << " over " << radix.primes() << " primes";
                ASSERT_EQ(radix.value_in_32_bit_words(e), numbers[e])
                    << "number " << e << " over " << radix.primes() << " primes, 32-bit words";
            }
        }
    }
}

// Boost's fractions take only a positive denominator.
exact_rational quotient(const exact_integer& num, const exact_integer& den)
{
    return den < 0 ? exact_rational(-num, -den) : exact_rational(num, den);
}

TEST(MultiModularInversion, IsNotFooledByRemaindersThatAgreeWithAWrongInverse)
{
    // D = 1 modulo each of the first three primes: there [[D, D - 1], [1, 1]]
    // looks like [[1, 0], [1, 1]], whose inverse is not the true one.
    exact_integer d = 1;
    for (std::int64_t p : first_primes_below_2_31(3))
        d *= p;
    d += 1;
    const std::vector<exact_rational> a = {r(d), r(d - 1), r(1), r(1)};
    const inversion::exact_inversion got = inversion::invert_exactly(2, a);
    ASSERT_EQ(got.outcome, inversion::exact_inversion::inverted);
    EXPECT_EQ(got.determinant, 1);
    const std::vector<exact_rational> expected = {r(1), r(1 - d), r(-1), r(d)};
    EXPECT_EQ(got.inverse, expected);
}

TEST(MultiModularInversion, LeavesAPrimeThatDividesAPivotToTheExactElimination)
{
    // The first pivot is the first prime itself.
    const exact_integer p = first_primes_below_2_31(1)[0];
    const std::vector<exact_rational> a = {r(p), r(1), r(1), r(1)};
    for (inversion::pivoting pivoting : {inversion::pivoting::none, inversion::pivoting::partial}) {
        const inversion::exact_inversion got =
            inversion::invert_exactly(2, a, {.pivoting = pivoting});
        ASSERT_EQ(got.outcome, inversion::exact_inversion::inverted);
        EXPECT_EQ(got.determinant, p - 1);
        const std::vector<exact_rational> expected = {
            exact_rational(1, p - 1), exact_rational(-1, p - 1), exact_rational(-1, p - 1),
            exact_rational(p, p - 1)};
        EXPECT_EQ(got.inverse, expected);
    }
}

// Primes of the same size as the engine's but far down its sequence: the
// six below 2^31 - 10^6.
std::vector<std::int64_t> other_primes_of_the_same_size()
{
    return primes_from((std::int64_t{1} << 31) - 1'000'001, 6);
}

// Uniform draws from low to high, from std::mt19937's own outputs, which
// the standard fixes, by rejection: the standard's distributions are each
// C++ library's own, and would give each library other matrices.
class uniform_draws {
  public:
    explicit uniform_draws(std::uint32_t seed) : random_(seed) {}

    int operator()(int low, int high)
    {
        const std::uint64_t range = static_cast<std::uint64_t>(high - low) + 1,
                            below = (std::uint64_t{1} << 32) / range * range;
        std::uint64_t x = random_();
        while (x >= below)
            x = random_();
        return low + static_cast<int>(x % range);
    }

  private:
    std::mt19937 random_;
};

std::int64_t power_modulo(std::int64_t x, std::int64_t e, std::int64_t r)
{
    std::int64_t power = 1;
    for (x %= r; e > 0; e /= 2, x = x * x % r)
        if (e % 2 == 1)
            power = power * x % r;
    return power;
}

// Gaussian elimination without row exchanges modulo a prime r < 2^31 of
// the n x n matrix of numerators[k] / denominators[k], no denominator a
// multiple of r: the column of the first pivot that is zero there, and
// the determinant modulo r where there is none.
struct eliminated_modulo {
    int zero_column = -1;
    std::int64_t determinant = 1;
};

eliminated_modulo eliminate_modulo(int n, const std::vector<int>& numerators,
                                   const std::vector<std::int64_t>& denominators, std::int64_t r)
{
    const auto at = [n](int i, int j) { return static_cast<std::size_t>(i * n + j); };
    std::vector<std::int64_t> w(numerators.size());
    for (std::size_t k = 0; k < w.size(); ++k)
        w[k] = (numerators[k] % r + r) % r * power_modulo(denominators[k], r - 2, r) % r;
    eliminated_modulo result;
    for (int c = 0; c < n; ++c) {
        const std::int64_t pivot = w[at(c, c)];
        if (pivot == 0) {
            result.zero_column = c;
            return result;
        }
        result.determinant = result.determinant * pivot % r;
        const std::int64_t inverse = power_modulo(pivot, r - 2, r);
        for (int i = c + 1; i < n; ++i) {
            const std::int64_t f = w[at(i, c)] * inverse % r;
            for (int j = c; j < n; ++j)
                w[at(i, j)] = ((w[at(i, j)] - f * w[at(c, j)]) % r + r) % r;
        }
    }
    return result;
}

// Numerators -9 ... 9 over the engine's own first primes: each row's scale
// holds them all, modulo each of them the rows scaled to integers are
// mostly zeros, and modulo the primes near them the matrix is much the same
// one over small denominators. They are inverted as exactly, and for no
// more work, as the same numerators over other primes of that size: forty
// matrices of each of the orders 4, 8 and 12, among them (seeds 70 and 77,
// order 12) one that met a prime near them modulo which a minor vanished,
// and one whose fractions were reduced one by one where those over the
// other primes went through their common primes, each several times the
// work. Each result is checked exactly without a rational elimination,
// which would take seconds: A times the inverse's numerators, in integers,
// is its denominator D times the identity; each fraction is its numerator
// over D in lowest terms; and the determinant is the one modulo a prime of
// 20 bits.
TEST(MultiModularInversion, TakesDenominatorsThatAreItsOwnPrimesAsAnyOthers)
{
    const std::vector<std::int64_t> own = first_primes_below_2_31(6),
                                    others = other_primes_of_the_same_size();
    constexpr std::int64_t check_prime = 1'000'003;
    for (int n : {4, 8, 12})
        for (std::uint32_t seed = 61; seed <= 100; ++seed) {
            uniform_draws draw(seed * 100 + static_cast<std::uint32_t>(n));
            const std::size_t cells = static_cast<std::size_t>(n * n);
            std::vector<int> numerators, picks;
            for (std::size_t k = 0; k < cells; ++k) {
                const int size = draw(1, 9);
                numerators.push_back(draw(0, 1) == 1 ? size : -size);
                picks.push_back(draw(0, 5));
            }
            double work[2] = {0, 0};
            for (int side = 0; side < 2; ++side) {
                const std::vector<std::int64_t>& primes = side == 0 ? own : others;
                const std::string where = "n = " + std::to_string(n) + ", seed " +
                                          std::to_string(seed) +
                                          (side == 0 ? ", own primes" : ", other primes");
                std::vector<std::int64_t> denominators;
                std::vector<exact_rational> a;
                for (std::size_t k = 0; k < cells; ++k) {
                    denominators.push_back(primes[static_cast<std::size_t>(picks[k])]);
                    a.push_back(exact_rational(numerators[k], denominators.back()));
                }
                inversion::work_meter meter(inversion::EXACT_WORK_LIMIT);
                const inversion::exact_inversion got = inversion::invert_within(n, a, {}, meter);
                work[side] = meter.done();
                const eliminated_modulo expected =
                    eliminate_modulo(n, numerators, denominators, check_prime);
                ASSERT_EQ(expected.zero_column, -1) << where;
                ASSERT_EQ(got.outcome, inversion::exact_inversion::inverted) << where;
                const exact_integer& d = got.inverse_denominator;
                const std::vector<exact_integer>& x = got.inverse_numerators;
                ASSERT_EQ(x.size(), cells) << where;
                ASSERT_EQ(got.inverse.size(), cells) << where;
                // l A, l the product of the primes, in integers.
                exact_integer l = 1;
                for (std::int64_t p : primes)
                    l *= p;
                std::vector<exact_integer> la;
                for (std::size_t k = 0; k < cells; ++k)
                    la.push_back(numerators[k] * (l / denominators[k]));
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) {
                        exact_integer sum = 0;
                        for (int k = 0; k < n; ++k)
                            sum += la[static_cast<std::size_t>(i * n + k)] *
                                   x[static_cast<std::size_t>(k * n + j)];
                        EXPECT_EQ(sum, i == j ? exact_integer(l * d) : exact_integer(0))
                            << where << ", row " << i << ", column " << j;
                    }
                for (std::size_t k = 0; k < cells; ++k) {
                    const exact_integer &num = numerator(got.inverse[k]),
                                        &den = denominator(got.inverse[k]);
                    EXPECT_EQ(num * d, x[k] * den) << where << ", element " << k;
                    EXPECT_EQ(inversion::greatest_common_divisor(num, den), 1)
                        << where << ", element " << k;
                }
                const auto modulo = [&](const exact_integer& y) {
                    return static_cast<std::int64_t>((y % check_prime + check_prime) % check_prime);
                };
                EXPECT_EQ(modulo(numerator(got.determinant)),
                          expected.determinant * modulo(denominator(got.determinant)) % check_prime)
                    << where;
            }
            EXPECT_LE(work[0], 1.05 * work[1]) << "n = " << n << ", seed " << seed;
        }
}

// Random matrices with half their elements zero, whose pivots vanish often, each inverted with rows
// exchanged by both eliminations: the multi-modular one exchanges rows
// modulo each prime, and must put the inverse's columns back.
TEST(MultiModularInversion, AgreesWithTheFractionFreeEliminationWhereRowsAreExchanged)
{
    std::mt19937 random(99);
    std::uniform_int_distribution<int> value(-40, 40), kept(0, 3);
    int inverted = 0;
    for (int n = 1; n <= 12; ++n)
        for (int sample = 0; sample < 20; ++sample) {
            std::vector<exact_rational> a;
            for (int k = 0; k < n * n; ++k)
                a.push_back(kept(random) < 2 ? exact_rational(value(random), 1 + kept(random))
                                             : exact_rational(0));
            const inversion::pivoting exchanges = inversion::pivoting::partial;
            const inversion::exact_inversion fast =
                inversion::invert_exactly(n, a, {.pivoting = exchanges});
            const inversion::exact_inversion slow =
                inversion::invert_exactly(n, a, {.pivoting = exchanges, .every_pivot = true});
            const std::string where = "n = " + std::to_string(n);
            ASSERT_EQ(fast.outcome, slow.outcome) << where;
            ASSERT_EQ(fast.rank, slow.rank) << where;
            if (slow.outcome != inversion::exact_inversion::inverted)
                continue;
            ++inverted;
            ASSERT_EQ(fast.inverse, slow.inverse) << where;
            ASSERT_EQ(fast.determinant, slow.determinant) << where;
            ASSERT_EQ(fast.inverse_numerators.size(), slow.inverse_numerators.size()) << where;
            for (std::size_t k = 0; k < fast.inverse_numerators.size(); ++k)
                ASSERT_EQ(quotient(fast.inverse_numerators[k], fast.inverse_denominator),
                          slow.inverse[k])
                    << where;
        }
    EXPECT_GT(inverted, 60);
}

} // namespace
