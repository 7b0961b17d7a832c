// A matrix of fractions made one of integers, row by row: each row times
// its scale, the least common multiple of its denominators, as both the
// exact inversion (M = S A) and the exact steps (a row over one
// denominator) hold it; and Hadamard's bound on the minors of such a
// matrix, which both the refusal of hopeless work and the multi-modular
// inversion's proof of the determinant take. Private to the exact engine.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "inversion/exact_numbers.hpp"

namespace inversion {

// A row of fractions times its scale.
struct scaled_row {
    exact_integer scale;                 // the least common multiple of the denominators
    std::vector<exact_integer> integers; // each fraction times the scale
};

// scale := lcm(scale, d), for scale, d > 0.
void take_denominator(exact_integer& scale, const exact_integer& d);

// The row scaled, or none as soon as its scale is longer than most_bits
// (msb(scale) > most_bits).
std::optional<scaled_row> scale_row(std::span<const exact_rational> row,
                                    double most_bits = std::numeric_limits<double>::infinity());

// A bound H with |D| < 2^H for every minor D of the n x n integer matrix m
// (row-major), and of [m | I]: Hadamard's inequality, with each row's length
// at most sqrt(n) times its longest element, in integers, so that every
// build takes the same decisions on it.
long hadamard_bits(int n, const std::vector<exact_integer>& m);

// A bound H with |det m| < 2^H: the lesser of hadamard_bits and the same
// bound on m's columns, which bound the determinant as well as its rows
// do and are far shorter for some matrices (the Vandermonde matrix of the
// nodes 1 ... n, whose last column alone holds the longest elements).
long determinant_bits(int n, const std::vector<exact_integer>& m);

} // namespace inversion
