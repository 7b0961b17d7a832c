#include "exact_run.hpp"

#include <algorithm>

#include "inversion/elimination_observer.hpp"
#include "platform.hpp"
#include "steps.hpp"

namespace console {
namespace {

// The float elimination's own choices, which its steps taken exactly follow.
class plan_recorder final : public inversion::elimination_observer {
  public:
    inversion::elimination_plan plan;
    void rows_exchanged(int k, int r) override { plan.exchanges.push_back({k, r}); }
    void stopped(int k, float) override { plan.stop_column = k; }
};

} // namespace

inversion::pivoting pivoting_of(bool exchanges)
{
    return exchanges ? inversion::pivoting::partial : inversion::pivoting::none;
}

inversion::exact_account account_of(int n, const std::vector<inversion::written_number>& written,
                                    bool pivoting, const inversion::augmented_matrix& a,
                                    inversion::elimination_result result,
                                    const inversion::elimination_plan* plan, bool worked)
{
    std::vector<float> float_result;
    if (result.inverted)
        for (int i = 0; i < n; ++i)
            float_result.insert(float_result.end(), a[i], a[i] + 2 * n);
    inversion::exact_accounting accounting(
        n, written,
        {.pivoting = pivoting_of(pivoting),
         .every_pivot = !pivoting && !result.inverted,
         .float_result = result.inverted ? &float_result : nullptr,
         .steps = plan,
         .workspace_order = EXACT_WORKSPACE_ORDER,
         .worked = worked});
    // A 50 x 50 matrix's steps take a second or more in the page, which
    // draws and answers between their columns.
    while (accounting.next_column())
        let_front_end_draw();
    return accounting.account();
}

inversion::exact_account account_with_steps(int n,
                                            const std::vector<inversion::written_number>& written,
                                            bool pivoting, const inversion::augmented_matrix& a,
                                            bool worked)
{
    inversion::augmented_matrix trial;
    for (int i = 0; i < n; ++i)
        std::copy(a[i], a[i] + n, trial[i]);
    plan_recorder recorder;
    float determinant = 0.0f;
    const inversion::elimination_result result =
        inversion::eliminate_observed(n, trial, determinant, recorder, pivoting_of(pivoting));
    return account_of(n, written, pivoting, trial, result, &recorder.plan, worked);
}

} // namespace console
