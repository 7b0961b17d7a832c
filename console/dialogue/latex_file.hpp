// The file of --latex, written whole or not at all: the document goes to a
// temporary file beside it, in the same folder, which then takes its place
// in one step, so that a run cut short or a full disk leaves the file as it
// was. Both are tried before the dialogue, so that a file that cannot be
// made is known before anything is read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace console {

class latex_file {
  public:
    latex_file() = default;
    latex_file(const latex_file&) = delete;
    latex_file& operator=(const latex_file&) = delete;
    // Removes the temporary file where the document was not put in place.
    ~latex_file();

    // Makes the temporary file beside name; false where it or name cannot
    // be made or written.
    bool open(std::string_view name);
    // Writes the document to the temporary file and puts it in the place
    // of the file; false where that failed.
    bool commit(std::string_view document);

  private:
    std::string name_, temporary_;
    std::FILE* file_ = nullptr;
};

} // namespace console
