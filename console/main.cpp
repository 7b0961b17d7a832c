// The program's entry: one dialogue on the standard streams, ended by a key
// press at the console. Command-line arguments are not used.
#include <iostream>

#include "dialogue.hpp"
#include "platform.hpp"
#include "texts.hpp"

int main()
{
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
