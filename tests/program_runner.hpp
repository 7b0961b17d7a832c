// Runs the program as a user's shell would, with its standard input from a
// file holding the given text and its output captured, in an environment
// that holds only the given variables.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct program_run {
    int exit_status = -1; // -1 when the program did not exit normally
    std::string output;
    std::string error;
};

// With an output_path, standard output goes to that file (a device such as
// /dev/full, say) and is not captured.
program_run run_program(const std::string& input, const std::vector<std::string>& environment,
                        const std::string& output_path = "");

// The same with the given command-line arguments.
program_run run_program_with(const std::vector<std::string>& arguments, const std::string& input,
                             const std::vector<std::string>& environment);

// The same for any command: its first word is the path of the executable.
program_run run_command(const std::vector<std::string>& command, const std::string& input,
                        const std::vector<std::string>& environment,
                        const std::string& output_path = "");

// The words as the null-terminated array of C strings that execve takes;
// the words must outlive it.
std::vector<char*> c_strings(const std::vector<std::string>& words);

// A UTF-8 literal as the bytes a test compares output with.
std::string utf8(const char8_t* text);

// A new empty directory under /tmp; its maker removes it.
std::string make_temporary_directory();

// Makes each locale named as LANGUAGE_TERRITORY.CHARSET ("ru_RU.KOI8-R") with
// localedef in a new temporary directory, as a user's system has it, for
// LOCPATH. Answers the directory; missing gathers the names it could not make.
std::string make_locales(const std::vector<std::string>& names, std::string& missing);

} // namespace testing_support
