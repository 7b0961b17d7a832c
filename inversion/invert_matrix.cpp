// The engine's entries: without row exchanges the fast elimination where the
// matrix allows it, the full one otherwise, both giving the same bits
// (elimination.cpp); with them the full one, whose reasoning does not rely
// on where the zeros of the identity block stand; and the full one told
// step by step to an observer. The opening checks are the
// same for every entry.
#include "inversion/invert_matrix.hpp"

#include <cassert>

#include "inversion/elimination.hpp"
#include "inversion/elimination_observer.hpp"

namespace inversion {
namespace {

// An order of 0 or less has nothing to eliminate (and 2n could overflow):
// it is inverted with a determinant of 1.
template <class Elimination>
elimination_result after_opening_checks(int n, float& determinant, Elimination elimination)
{
    assert(n <= MAX_ORDER);
    determinant = 1.0f;
    if (n <= 0)
        return {};
    return elimination();
}

} // namespace

elimination_result eliminate(int n, augmented_matrix& matrix, float& determinant, pivoting pivots)
{
    return after_opening_checks(n, determinant, [&]() -> elimination_result {
        if (pivots == pivoting::none && fast_elimination(n, matrix, determinant))
            return {};
        return full_elimination(n, matrix, determinant, pivots);
    });
}

int invert_matrix(int n, augmented_matrix& matrix, float& determinant)
{
    return eliminate(n, matrix, determinant).inverted ? 1 : 0;
}

elimination_result eliminate_observed(int n, augmented_matrix& matrix, float& determinant,
                                      elimination_observer& watch, pivoting pivots)
{
    return after_opening_checks(n, determinant, [&] {
        return full_elimination_observed(n, matrix, determinant, watch, pivots);
    });
}

} // namespace inversion
