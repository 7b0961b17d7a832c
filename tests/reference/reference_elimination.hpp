// The elimination written loop for loop as its steps are stated, with no
// attempt at speed: the reference the production kernel must equal bit for
// bit, the signs of zeros and the NaNs included, on every matrix.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "inversion/invert_matrix.hpp"

namespace testing_support {

struct no_snapshots {
    void operator()(const inversion::augmented_matrix&) const {}
};

// snapshot sees the workspace once the identity block is written, after
// each column of the forward pass, and after each column of the backward
// pass that has rows above it: the states the steps of the elimination show.
// Where it stops, the column is written to stopped_at, where given. With
// pivoting, column k takes the first row from k on whose element in column
// k is the largest in absolute value, and every exchange (k, r) is added to
// exchanges, where given.
template <class Snapshot = no_snapshots>
int reference_invert(int n, inversion::augmented_matrix& a, float& determinant,
                     Snapshot snapshot = {}, int* stopped_at = nullptr, bool pivoting = false,
                     std::vector<std::pair<int, int>>* exchanges = nullptr)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][n + j] = i == j ? 1.0f : 0.0f;
    if (n > 0)
        snapshot(a);
    determinant = 1.0f;
    for (int i = 0; i < n; ++i) {
        if (pivoting) {
            int r = i;
            for (int q = i + 1; q < n; ++q)
                if (std::fabs(a[q][i]) > std::fabs(a[r][i]))
                    r = q;
            if (r != i) {
                for (int c = 0; c < 2 * n; ++c)
                    std::swap(a[i][c], a[r][c]);
                determinant = -determinant;
                if (exchanges != nullptr)
                    exchanges->emplace_back(i, r);
            }
        }
        const float p = a[i][i];
        if (p == 0.0f || p != p) {
            if (stopped_at != nullptr)
                *stopped_at = i;
            return 0;
        }
        determinant = static_cast<float>(static_cast<double>(determinant) * p);
        for (int c = i; c < 2 * n; ++c)
            a[i][c] = static_cast<float>(static_cast<double>(a[i][c]) / p);
        if (i < n - 1) {
            for (int r = i + 1; r < n; ++r) {
                const float f = a[r][i];
                for (int c = 0; c < 2 * n; ++c)
                    a[r][c] = static_cast<float>(static_cast<double>(a[r][c]) -
                                                 static_cast<double>(f) * a[i][c]);
            }
        }
        snapshot(a);
    }
    for (int k = n - 1; k >= 0; --k) {
        for (int r = k - 1; r >= 0; --r) {
            const float f = a[r][k];
            for (int c = 0; c < 2 * n; ++c)
                a[r][c] = static_cast<float>(static_cast<double>(a[r][c]) -
                                             static_cast<double>(a[k][c]) * f);
        }
        if (k > 0)
            snapshot(a);
    }
    return 1;
}

} // namespace testing_support
