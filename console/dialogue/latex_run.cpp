#include "latex_run.hpp"

#include <sstream>
#include <utility>

#include "exact_run.hpp"
#include "latex_view.hpp"

namespace console {

bool worked_exactly(int n) { return 0 < n && n <= LATEX_EXACT_ORDER; }

std::string latex_of_run(int n, const inversion::augmented_matrix& a, bool pivoting,
                         bool exact_view, inversion::exact_account* run_account,
                         inversion::elimination_result result, float determinant)
{
    latex_example example;
    example.n = n;
    example.pivoting = pivoting;
    if (run_account != nullptr && run_account->worked) {
        inversion::exact_account& account = *run_account;
        example.exact = std::move(account.worked);
        const inversion::exact_inversion& exact = account.inversion;
        example.invertible = exact.outcome == inversion::exact_inversion::inverted;
        example.rank = exact.rank;
        example.null_vector = exact.null_vector;
        example.common_denominator = account.common_denominator;
        example.scaled_inverse = account.scaled_inverse;
        example.determinant = exact.determinant;
        if (exact_view) {
            example.relative_error = account.relative_error;
            example.condition_number = account.condition_number;
        }
    } else {
        // The float steps again, on a copy: those shown, if any, were
        // written as the elimination on the workspace itself went.
        example.order_too_large = !worked_exactly(n);
        example.number_too_long = run_account != nullptr && run_account->number_too_long;
        inversion::augmented_matrix trial;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                trial[i][j] = a[i][j];
        float_step_recorder recorder(n);
        float trial_determinant = 0.0f;
        inversion::eliminate_observed(n, trial, trial_determinant, recorder, pivoting_of(pivoting));
        example.floats = std::move(recorder.example);
        example.float_inverted = result.inverted;
        example.float_determinant = determinant;
    }
    std::ostringstream document;
    write_latex(document, example);
    return std::move(document).str();
}

std::string latex_of_practice(const latex_practice& practice)
{
    std::ostringstream document;
    write_latex(document, practice);
    return std::move(document).str();
}

} // namespace console
