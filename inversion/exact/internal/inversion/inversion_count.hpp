// Where the exact engine starts an inversion it calls note_exact_inversion.
// The engine's own definition does nothing; a test that wants to know how
// many inversions a run takes links a definition of its own that counts,
// which the linker then takes instead of the engine's (the engine's stands
// alone in its own file of the static library for that reason).
#pragma once

namespace inversion {

void note_exact_inversion();

} // namespace inversion
