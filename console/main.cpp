// The program's entry: one dialogue on the standard streams, ended by a key
// press at the console. Command-line arguments are not used.
#include "console/program.hpp"

int main() { return console::run_standard_program(); }
