// The choice of row exchanges, the one that both engines take: the float
// engine (invert_matrix.hpp, elimination_observer.hpp) and the exact one
// (exact_inversion.hpp, exact_account.hpp). A header alone, target
// inversion_pivoting, so that the exact engine has it without the float
// engine's library.
#pragma once

namespace inversion {

// none: every pivot is taken in place, from row k for column k, and a zero
// pivot ends the elimination. partial: rows are exchanged, each engine by
// its own rule (the float engine takes the largest element of the column,
// the exact one the first that is not zero, see their headers).
enum class pivoting { none, partial };

} // namespace inversion
