#include "latex_run.hpp"

#include <sstream>
#include <utility>

#include "exact_run.hpp"

namespace console {

bool worked_exactly(int n) { return 0 < n && n <= LATEX_EXACT_ORDER; }

worked_document::worked_document(int n, const inversion::augmented_matrix& a, bool pivoting,
                                 bool exact_view, inversion::exact_account* run_account,
                                 inversion::elimination_result result, float determinant)
{
    example_.n = n;
    example_.pivoting = pivoting;
    if (run_account != nullptr && run_account->worked) {
        inversion::exact_account& account = *run_account;
        example_.exact = std::move(account.worked);
        const inversion::exact_inversion& exact = account.inversion;
        example_.invertible = exact.outcome == inversion::exact_inversion::inverted;
        example_.rank = exact.rank;
        example_.null_vector = exact.null_vector;
        example_.common_denominator = account.common_denominator;
        example_.scaled_inverse = account.scaled_inverse;
        example_.determinant = exact.determinant;
        if (exact_view) {
            example_.relative_error = account.relative_error;
            example_.condition_number = account.condition_number;
        }
        return;
    }
    example_.order_too_large = !worked_exactly(n);
    example_.number_too_long = run_account != nullptr && run_account->number_too_long;
    example_.float_inverted = result.inverted;
    example_.float_determinant = determinant;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            as_read_[i][j] = a[i][j];
}

std::string worked_document::text() const
{
    const latex_example* example = &example_;
    latex_example with_floats;
    if (!example_.exact) {
        // The float steps again, on a copy: those shown, if any, were
        // written as the elimination on the workspace itself went.
        with_floats = example_;
        const int n = example_.n;
        inversion::augmented_matrix trial;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                trial[i][j] = as_read_[i][j];
        float_step_recorder recorder(n);
        float trial_determinant = 0.0f;
        inversion::eliminate_observed(n, trial, trial_determinant, recorder,
                                      pivoting_of(example_.pivoting));
        with_floats.floats = std::move(recorder.example);
        example = &with_floats;
    }
    std::ostringstream document;
    write_latex(document, *example);
    return std::move(document).str();
}

std::string latex_of_practice(const latex_practice& practice)
{
    std::ostringstream document;
    write_latex(document, practice);
    return std::move(document).str();
}

} // namespace console
