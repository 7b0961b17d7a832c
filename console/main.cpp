// The program's entry: one dialogue on the standard streams, ended by a key
// press at the console. Command-line arguments are not used.
#include <iostream>

#include "console/dialogue.hpp"
#include "platform.hpp"
#include "texts.hpp"

int main()
{
    // The standard streams with buffers of their own, not through C stdio:
    // input is then read in blocks rather than a character at a time. The
    // dialogue flushes at every line end and before every read itself.
    std::ios::sync_with_stdio(false);
    const console::input_source source = console::input_is_terminal()
                                             ? console::input_source::terminal
                                             : console::input_source::file;
    const int status = console::run_dialogue(std::cin, std::cout, console::wait_for_key, source);
    if (std::cout.fail()) {
        // Nothing can be shown where the dialogue went; say why on the
        // error stream instead of failing in silence.
        console::print_oem(std::cerr, console::output_failed);
        std::cerr << '\n';
    }
    return status;
}
