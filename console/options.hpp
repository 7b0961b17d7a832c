// The command line, in the GNU manner: options that choose the views of the
// elimination, --help and --version, and nothing else; the matrix itself is
// always read from standard input.
#pragma once

#include <string_view>

#include "console/dialogue.hpp"

namespace console {

enum class command {
    run_dialogue, // with the views chosen
    show_help,
    show_version,
    unknown_option, // the argument named is no option of the program's
    extra_operand,  // the argument named is not an option at all
};

struct command_line {
    command what = command::run_dialogue;
    dialogue_views views;
    std::string_view argument; // the argument the program does not take
};

// Reads the arguments after the program's name. The first that asks for
// help or the version, or that the program does not take, decides.
command_line parse_command_line(int argc, const char* const* argv);

} // namespace console
