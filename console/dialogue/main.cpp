// The program's entry: the command line, then one dialogue on the standard
// streams, ended by a key press at the console.
#include "console/program.hpp"

int main(int argc, char** argv) { return console::run_program(argc, argv); }
