#include "console/program.hpp"

#include <iostream>
#include <string_view>

#include "console/dialogue.hpp"
#include "options.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"
#include "texts.hpp"

namespace console {
namespace {

void write_standard_output_text(std::ostream& out, const char* text)
{
    print_oem(standard_stream::output, out, text);
}

// Runs body, which writes to std::cout and answers an exit status, with
// standard output through a buffer of the program's own rather than C
// stdio: written in blocks, flushed where body flushes and at the end. A
// failed write turns the status into 1, said on the error stream rather
// than in silence, since nothing can be shown where the output went.
template <class Body> int with_standard_output(Body body)
{
    standard_output_buffer output_buffer;
    std::streambuf* const stdio_output = std::cout.rdbuf(&output_buffer);
    int status = body();
    std::cout.flush();
    const bool output_failed = std::cout.fail();
    // The buffer ends here; the stream outlives it.
    std::cout.rdbuf(stdio_output);
    std::cout.clear();
    if (output_failed) {
        print_oem(standard_stream::error, std::cerr, console::output_failed.data());
        std::cerr << '\n';
        status = 1;
    }
    return status;
}

// The argument as the user typed it, but for control characters, which are
// shown as '?' so that an argument cannot drive the terminal.
void write_argument(std::ostream& out, std::string_view argument)
{
    for (char c : argument) {
        const unsigned byte = static_cast<unsigned char>(c);
        out.put(byte < 0x20 || byte == 0x7F ? '?' : c);
    }
}

int report_bad_argument(const command_line& line)
{
    const bool unknown = line.what == command::unknown_option;
    print_oem(standard_stream::error, std::cerr,
              unknown ? unknown_option.data() : extra_operand.data());
    write_argument(std::cerr, line.argument);
    if (!unknown)
        print_oem(standard_stream::error, std::cerr, operand_advice.data());
    std::cerr << '\n';
    print_oem(standard_stream::error, std::cerr, help_pointer.data());
    std::cerr << '\n' << std::flush;
    return 2;
}

void write_help_line(const char* text)
{
    write_standard_output_text(std::cout, text);
    std::cout << '\n';
}

int show_help()
{
    write_help_line(help_usage.data());
    for (const char* line : help_description)
        write_help_line(line);
    write_help_line("");
    write_help_line(help_options_heading.data());
    for (const char* line :
         {help_steps.data(), help_exact.data(), help_help.data(), help_version.data()})
        write_help_line(line);
    write_help_line("");
    write_help_line(help_manual.data());
    return 0;
}

int show_version()
{
    std::cout << "matrix_inversion " MATRIX_INVERSION_VERSION "\n";
    return 0;
}

// The views the command line chose, for the dialogue to ask for.
dialogue_views chosen_views;

dialogue_views command_line_views() { return chosen_views; }

} // namespace

int run_standard_program(dialogue_views (*views)(), void (*matrix_taken)(std::string_view))
{
    return with_standard_output([=] {
        // Standard input through a buffer of the program's own too; the
        // dialogue flushes at every line end and before every read itself.
        standard_input_buffer input_buffer;
        std::istream input(&input_buffer);
        const input_source source =
            input_is_terminal() ? input_source::terminal : input_source::file;
        const console_hooks hooks{write_standard_output_text, wait_for_key, drop_typed_ahead_input,
                                  typed_input_waiting,        views,        matrix_taken};
        return run_dialogue(input, std::cout, hooks, source);
    });
}

int run_program(int argc, const char* const* argv)
{
    const command_line line = parse_command_line(argc, argv);
    switch (line.what) {
    case command::show_help:
        return with_standard_output(show_help);
    case command::show_version:
        return with_standard_output(show_version);
    case command::unknown_option:
    case command::extra_operand:
        return report_bad_argument(line);
    case command::run_dialogue:
        break;
    }
    chosen_views = line.views;
    return run_standard_program(command_line_views);
}

} // namespace console
