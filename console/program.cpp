#include "console/program.hpp"

#include <iostream>

#include "console/dialogue.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"
#include "texts.hpp"

namespace console {

int run_standard_program()
{
    // Standard input and output through buffers of the program's own, not
    // C stdio: read and written in blocks; the dialogue flushes at every
    // line end and before every read itself.
    standard_input_buffer input_buffer;
    std::istream input(&input_buffer);
    standard_output_buffer output_buffer;
    std::streambuf* const stdio_output = std::cout.rdbuf(&output_buffer);
    const input_source source = input_is_terminal() ? input_source::terminal : input_source::file;
    const console_hooks hooks{
        [](std::ostream& out, const char* text) { print_oem(standard_stream::output, out, text); },
        wait_for_key, drop_typed_ahead_input, typed_input_waiting};
    const int status = run_dialogue(input, std::cout, hooks, source);
    std::cout.flush();
    const bool output_failed = std::cout.fail();
    // The buffer ends here; the stream outlives it.
    std::cout.rdbuf(stdio_output);
    if (output_failed) {
        // Nothing can be shown where the dialogue went; say why on the
        // error stream instead of failing in silence.
        print_oem(standard_stream::error, std::cerr, console::output_failed.data());
        std::cerr << '\n';
    }
    return status;
}

} // namespace console
