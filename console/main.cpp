// The program's entry: one dialogue on the standard streams, ended by a key
// press at the console. Command-line arguments are not used.
#include <iostream>

#include "console/dialogue.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"
#include "texts.hpp"

int main()
{
    // Standard input and output through buffers of the program's own, not
    // C stdio: read and written in blocks; the dialogue flushes at every
    // line end and before every read itself.
    console::standard_input_buffer input_buffer;
    std::istream input(&input_buffer);
    console::standard_output_buffer output_buffer;
    std::streambuf* const stdio_output = std::cout.rdbuf(&output_buffer);
    const console::input_source source = console::input_is_terminal()
                                             ? console::input_source::terminal
                                             : console::input_source::file;
    const console::console_hooks hooks{console::wait_for_key, console::drop_typed_ahead_input,
                                       console::typed_input_waiting};
    const int status = console::run_dialogue(input, std::cout, hooks, source);
    std::cout.flush();
    const bool output_failed = std::cout.fail();
    // The buffer ends with main; the stream outlives it.
    std::cout.rdbuf(stdio_output);
    if (output_failed) {
        // Nothing can be shown where the dialogue went; say why on the
        // error stream instead of failing in silence.
        console::print_oem(std::cerr, console::output_failed);
        std::cerr << '\n';
    }
    return status;
}
