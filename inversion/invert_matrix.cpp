// The engine's one entry: the fast elimination where the matrix allows it,
// the full one otherwise. Both give the same bits (elimination.cpp).
#include "inversion/invert_matrix.hpp"

#include <cassert>

#include "inversion/elimination.hpp"

namespace inversion {

int invert_matrix(int n, augmented_matrix& matrix, float& determinant)
{
    assert(n <= MAX_ORDER);
    determinant = 1.0f;
    // An order of 0 or less has nothing to eliminate (and 2n could overflow).
    if (n <= 0)
        return 1;
    const bool inverted =
        fast_elimination(n, matrix, determinant) || full_elimination(n, matrix, determinant);
    return inverted ? 1 : 0;
}

} // namespace inversion
