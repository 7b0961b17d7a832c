// The whole program on the standard streams: one dialogue, with standard
// input and output read and written through the platform layer, and a
// message on standard error where the output could not be written.
#pragma once

namespace console {

// Runs one dialogue and answers its exit status.
int run_standard_program();

} // namespace console
