// How often each path of invert_matrix ran in this process, for the tests
// that must see both the fast passes and the full ones taken. Not part of
// the engine's interface.
#pragma once

namespace inversion {

struct kernel_path_counts {
    long fast = 0; // fast passes to the end
    long full = 0; // full passes, after a value the fast ones cannot take
};

extern kernel_path_counts path_counts;

} // namespace inversion
