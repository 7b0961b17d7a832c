// The run's worked example as a LaTeX document (--latex and the page's
// link): from the run's exact account, asked with the worked example, or,
// where the exact computation was refused, from the float elimination's
// steps taken on the matrix as it was read; or a practice as it went. What the document needs is
// taken once the result is shown; the document itself is made when it is
// asked for, so that the page makes it only when its link is followed.
#pragma once

#include <string>

#include "inversion/exact_account.hpp"
#include "inversion/invert_matrix.hpp"
#include "latex_view.hpp"

namespace console {

// Whether the run's exact account is to hold the worked example.
bool worked_exactly(int n);

class worked_document {
  public:
    // For the n x n matrix a as it was read (0 < n), with rows exchanged or
    // not, the measures of the exact view where exact_view is true, from
    // the run's exact account where it has one (its worked example is
    // taken out of it); result and determinant are the float
    // elimination's.
    worked_document(int n, const inversion::augmented_matrix& a, bool pivoting, bool exact_view,
                    inversion::exact_account* account, inversion::elimination_result result,
                    float determinant);

    // The whole document, the same each time it is asked for.
    std::string text() const;

  private:
    latex_example example_;
    // The matrix as read, where the document holds the float steps: they
    // are taken again when the document is made.
    inversion::augmented_matrix as_read_;
};

// The document of a practice, as it went to its end.
std::string latex_of_practice(const latex_practice& practice);

} // namespace console
