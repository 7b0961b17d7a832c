// Random matrices as a user would type them, in decimal text, so that the
// results hold every kind of number the dialogue writes. Used where inputs
// are drawn once (the output corpus) or compared between two programs on
// the same draw; the draws depend on the standard library's distributions.
#pragma once

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace testing_support {

enum class input_kind {
    mixed,          // small integers, decimals and exponents across the float range
    dominated,      // diagonally dominated: inverted with ordinary numbers
    small_integers, // -3 .. 3: singular ones among them
    wide_exponents, // 1e-44 .. 1e38: overflow to infinity and NaN, subnormals
    signed_zeros,   // dominated, with zeros of both signs and subnormals typed in
};

inline std::string random_matrix_input(std::mt19937& random, int n,
                                       input_kind kind = input_kind::mixed)
{
    std::uniform_int_distribution<int> mix(0, 3), digit(-9, 9), small(-3, 3), exponent(-44, 38),
        wide(-44, 37), zero_kind(0, 5);
    std::uniform_real_distribution<double> fraction(-10.0, 10.0);
    std::string input = std::to_string(n) + "\n";
    char token[64];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double diagonal = i == j ? 10.0 * n : 0.0;
            switch (kind) {
            case input_kind::mixed:
                switch (mix(random)) {
                case 0:
                    std::snprintf(token, sizeof token, "%d ", digit(random));
                    break;
                case 1:
                    std::snprintf(token, sizeof token, "%.9g ", fraction(random) / 10.0);
                    break;
                default:
                    std::snprintf(token, sizeof token, "%.8ge%d ", fraction(random),
                                  exponent(random));
                    break;
                }
                break;
            case input_kind::dominated:
                std::snprintf(token, sizeof token, "%.7g ", fraction(random) + diagonal);
                break;
            case input_kind::small_integers:
                std::snprintf(token, sizeof token, "%d ", small(random));
                break;
            case input_kind::wide_exponents:
                // Below 1e38 in magnitude: every coefficient fits a float.
                std::snprintf(token, sizeof token, "%.8ge%d ", fraction(random), wide(random));
                break;
            case input_kind::signed_zeros:
                if (i == j) {
                    std::snprintf(token, sizeof token, "%.7g ", fraction(random) + diagonal);
                    break;
                }
                switch (zero_kind(random)) {
                case 0:
                    std::snprintf(token, sizeof token, "-0 ");
                    break;
                case 1:
                    std::snprintf(token, sizeof token, "0.0 ");
                    break;
                case 2:
                    std::snprintf(token, sizeof token, "-%.3ge-42 ", std::abs(fraction(random)));
                    break;
                default:
                    std::snprintf(token, sizeof token, "%.5g ", fraction(random));
                    break;
                }
                break;
            }
            input += token;
        }
        input += '\n';
    }
    return input;
}

} // namespace testing_support
