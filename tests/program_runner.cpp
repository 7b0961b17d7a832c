// fork and exec with files for the standard streams: a file for input makes
// the end of input exact, and files for output cannot fill up and block.
#include "program_runner.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// A file that cannot be opened reads as an empty string, because the iterator over the failed
// stream is at its end at once.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

std::string make_temporary_directory()
{
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/matrix_inversion_test_XXXXXX";
    if (mkdtemp(name) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    return name;
}

std::string make_locales(const std::vector<std::string>& names, std::string& missing)
{
    const std::string dir = make_temporary_directory();
    for (const std::string& name : names) {
        // The first dot splits the name: "ru_RU.KOI8-R" gives -i ru_RU and -f KOI8-R, while the
        // output directory keeps the whole name.
        const std::size_t dot = name.find('.');
        // The locale files are read by the C library of the program under
        // test, which may be of the other byte order than the host's localedef.
        const std::string byte_order =
            std::endian::native == std::endian::big ? "--big-endian " : "--little-endian ";
        const std::string command = "localedef " + byte_order + "-i " + name.substr(0, dot) +
                                    " -f " + name.substr(dot + 1) + " " + dir + "/" + name +
                                    " >/dev/null 2>&1";
        // Names are appended, each after a space, to whatever missing already holds; it stays as
        // it was when every locale is made.
        if (std::system(command.c_str()) != 0)
            missing += " " + name;
    }
    return dir;
}

// Since C++20 char8_t does not convert to char, hence the cast; the bytes are copied unchanged up
// to the terminating zero.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

program_run run_program(const std::string& input, const std::vector<std::string>& environment,
                        const std::string& output_path)
{
    return run_command({MATRIX_INVERSION_PROGRAM}, input, environment, output_path);
}

// No output_path is passed on, so standard output is always captured here.
program_run run_program_with(const std::vector<std::string>& arguments, const std::string& input,
                             const std::vector<std::string>& environment)
{
    std::vector<std::string> command = {MATRIX_INVERSION_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_command(command, input, environment);
}

std::vector<char*> c_strings(const std::vector<std::string>& words)
{
    std::vector<char*> strings;
    // The pointers lead into the words' own buffers. The cast only fits execve's parameter type,
    // and execve does not write to the strings.
    for (const std::string& word : words)
        strings.push_back(const_cast<char*>(word.c_str()));
    strings.push_back(nullptr);
    return strings;
}

program_run run_command(const std::vector<std::string>& command, const std::string& input,
                        const std::vector<std::string>& environment, const std::string& output_path)
{
    const std::string dir = make_temporary_directory();
    const std::string in_path = dir + "/in",
                      out_path = output_path.empty() ? dir + "/out" : output_path,
                      err_path = dir + "/err";
    write_file(in_path, input);

    // Both arrays are built before the fork, so the child allocates nothing before it calls
    // execve.
    std::vector<char*> envp = c_strings(environment);
    std::vector<char*> argv = c_strings(command);

    const pid_t child = fork();
    if (child == 0) {
        const int in_fd = open(in_path.c_str(), O_RDONLY);
        const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run and be flushed twice. The caller sees 127 as exit_status.
        if (in_fd < 0 || out_fd < 0 || err_fd < 0)
            _exit(127);
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails, since on success it does not return.
        _exit(127);
    }
    int status = 0;
    // Waiting comes before reading, so the files hold all that the program wrote.
    waitpid(child, &status, 0);

    program_run run;
    // An exit with 2 gives 2; death by a signal, as from abort, gives -1.
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (output_path.empty())
        run.output = read_file(out_path);
    run.error = read_file(err_path);
    std::remove(in_path.c_str());
    // A file the caller named is left in place.
    if (output_path.empty())
        std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    // rmdir removes only an empty directory, so the files go first.
    rmdir(dir.c_str());
    return run;
}

} // namespace testing_support
