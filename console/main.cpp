// The program's entry: one dialogue on the standard streams, ended by a key
// press at the console. Command-line arguments are not used.
#include <iostream>

#include "console/dialogue.hpp"
#include "platform.hpp"
#include "standard_input.hpp"
#include "texts.hpp"

int main()
{
    // Standard output with a buffer of its own, not through C stdio; the
    // dialogue flushes at every line end and before every read itself.
    // Standard input is read in blocks by a buffer of the program's own.
    std::ios::sync_with_stdio(false);
    console::standard_input_buffer input_buffer;
    std::istream input(&input_buffer);
    const console::input_source source = console::input_is_terminal()
                                             ? console::input_source::terminal
                                             : console::input_source::file;
    const console::console_hooks hooks{console::wait_for_key, console::drop_typed_ahead_input,
                                       console::typed_input_waiting};
    const int status = console::run_dialogue(input, std::cout, hooks, source);
    if (std::cout.fail()) {
        // Nothing can be shown where the dialogue went; say why on the
        // error stream instead of failing in silence.
        console::print_oem(std::cerr, console::output_failed);
        std::cerr << '\n';
    }
    return status;
}
