#include "latex_file.hpp"

#include "platform.hpp"

namespace console {
namespace {

// Whether name can be written: a file that is there is opened for update,
// which leaves it as it is; one that is not is made and removed again.
bool writable(const std::string& name)
{
    if (std::FILE* there = std::fopen(name.c_str(), "rb")) {
        std::fclose(there);
        std::FILE* update = std::fopen(name.c_str(), "r+b");
        if (update == nullptr)
            return false;
        std::fclose(update);
        return true;
    }
    std::FILE* made = std::fopen(name.c_str(), "wb");
    if (made == nullptr)
        return false;
    std::fclose(made);
    std::remove(name.c_str());
    return true;
}

} // namespace

latex_file::~latex_file()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        std::remove(temporary_.c_str());
    }
}

bool latex_file::open(std::string_view name)
{
    name_ = name;
    temporary_ = name_ + ".tmp";
    if (name_.empty() || !writable(name_))
        return false;
    file_ = std::fopen(temporary_.c_str(), "wb");
    return file_ != nullptr;
}

bool latex_file::commit(std::string_view document)
{
    const bool written = std::fwrite(document.data(), 1, document.size(), file_) == document.size();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed && replace_file(temporary_.c_str(), name_.c_str()))
        return true;
    std::remove(temporary_.c_str());
    return false;
}

} // namespace console
