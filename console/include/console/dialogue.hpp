// One whole run of the program's dialogue on any pair of streams: greet,
// read the order and the coefficients, invert, print [I | A^-1] and the
// determinant or the singular report, then wait for a key.
#pragma once

#include <iosfwd>

namespace console {

// Waits for the key that ends the run.
using key_wait = void (*)();

// Where the input comes from. Typed at a terminal, input that cannot be used
// is reported and asked for again; from a file or a pipe it ends the run.
enum class input_source { file, terminal };

// Runs the dialogue and answers the exit status: 0 after the result or the
// singular report, 1 when the input could not be used or out could not be
// written.
int run_dialogue(std::istream& in, std::ostream& out, key_wait wait_key, input_source source);

} // namespace console
