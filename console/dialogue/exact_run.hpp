// The run's exact account, asked of the exact engine once for everything
// the chosen views show: from the float elimination's result and, with the
// steps, from its own choices of rows, which the steps taken exactly follow.
#pragma once

#include <vector>

#include "inversion/exact_account.hpp"
#include "inversion/invert_matrix.hpp"

namespace console {

inversion::pivoting pivoting_of(bool exchanges);

// The account after the float elimination that ended as result and left
// the workspace a (for the relative error of its inverse), with the steps
// taken exactly where plan is given, and the worked example for a handout
// where worked is true.
inversion::exact_account account_of(int n, const std::vector<inversion::written_number>& written,
                                    bool pivoting, const inversion::augmented_matrix& a,
                                    inversion::elimination_result result,
                                    const inversion::elimination_plan* plan = nullptr,
                                    bool worked = false);

// The account with the steps taken exactly, for the matrix a before its
// elimination: the float elimination is first taken on a copy for its
// choices, since the steps are written as the elimination on the workspace
// itself goes.
inversion::exact_account account_with_steps(int n,
                                            const std::vector<inversion::written_number>& written,
                                            bool pivoting, const inversion::augmented_matrix& a,
                                            bool worked = false);

} // namespace console
