// The entry of the program under Node.js: the command line as the Linux
// program takes it, then one dialogue, whose status becomes the process's
// exit status. main's own return is not seen where the program has
// suspended for input, so the status is handed to exit.
#include <cstdlib>

#include "console/program.hpp"

int main(int argc, char** argv) { std::exit(console::run_program(argc, argv)); }
