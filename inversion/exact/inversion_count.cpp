// The product counts nothing: see inversion_count.hpp.
#include "inversion/inversion_count.hpp"

namespace inversion {

void note_exact_inversion() {}

} // namespace inversion
