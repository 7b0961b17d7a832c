// The output corpus: dialogues whose expected output and exit status were
// written once by the x86-64 GCC build (tests/make_corpus.cpp, run by
// tests/regenerate_corpus.sh) and are checked in under tests/corpus, so that
// every other build, processor and platform is held to the same bytes. The
// index lists one dialogue a line: its name, its exit status and the
// program's arguments, if any; NAME.in is its input and NAME.out the output
// under a UTF-8 locale.
#pragma once

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct corpus_entry {
    std::string name;
    std::string input;
    std::string output;
    int exit_status = -1;
    std::vector<std::string> arguments;
};

inline void PrintTo(const corpus_entry& e, std::ostream* os) { *os << e.name; }

inline std::string read_whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The dialogues of the corpus in dir, in the order of its index.
inline std::vector<corpus_entry> read_corpus(const std::string& dir)
{
    std::vector<corpus_entry> entries;
    std::istringstream index(read_whole_file(dir + "/index"));
    for (std::string line; std::getline(index, line);) {
        std::istringstream fields(line);
        corpus_entry e;
        if (!(fields >> e.name >> e.exit_status))
            continue;
        for (std::string argument; fields >> argument;)
            e.arguments.push_back(argument);
        e.input = read_whole_file(dir + "/" + e.name + ".in");
        e.output = read_whole_file(dir + "/" + e.name + ".out");
        entries.push_back(e);
    }
    return entries;
}

} // namespace testing_support
