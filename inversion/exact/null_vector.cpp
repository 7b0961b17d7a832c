// The null vector of the first free column, from the workspace the
// fraction-free elimination left (null_vector.hpp).
#include "inversion/null_vector.hpp"

#include "inversion/lowest_terms.hpp"

namespace inversion {

std::vector<exact_integer> null_vector_at(integer_workspace& m, int f, const exact_integer& pivot)
{
    std::vector<exact_integer> x(static_cast<std::size_t>(m.order()));
    for (int i = 0; i < f; ++i)
        x[static_cast<std::size_t>(i)] = -m(i, f);
    x[static_cast<std::size_t>(f)] = pivot;
    exact_integer common = 0;
    for (const exact_integer& v : x)
        if (v != 0 && common != 1)
            common = greatest_common_divisor(common, v);
    const exact_integer* first = &x[static_cast<std::size_t>(f)];
    for (const exact_integer& v : x)
        if (v != 0) {
            first = &v;
            break;
        }
    if (*first < 0)
        common = -common;
    for (exact_integer& v : x)
        v /= common;
    return x;
}

} // namespace inversion
