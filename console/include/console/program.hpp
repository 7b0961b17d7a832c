// The whole program on the standard streams: the command line, then one
// dialogue with standard input and output read and written through the
// platform layer, and a message on standard error where the output could
// not be written.
#pragma once

#include "console/dialogue.hpp"

namespace console {

// Follows the command line (the arguments after the program's name): runs
// one dialogue with the views it chose, or writes the help or the version,
// or reports an argument the program does not take. Answers the exit
// status: the dialogue's, 0 after the help or the version, 2 after a bad
// argument.
int run_program(int argc, const char* const* argv);

// Runs one dialogue with the front end's choices; answers its exit status.
int run_standard_program(const run_choices& choices);

} // namespace console
