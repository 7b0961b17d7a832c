// Standard input as a stream buffer of the program's own, read in blocks
// through the platform layer, so that every build and C++ library reads it
// alike: a failed read throws std::ios_base::failure from underflow, as a
// file buffer does, and the input layer takes that for the end of the usable
// input (input.hpp).
#pragma once

#include <streambuf>

namespace console {

class standard_input_buffer : public std::streambuf {
  protected:
    int_type underflow() override;

  private:
    char block_[8192];
};

} // namespace console
