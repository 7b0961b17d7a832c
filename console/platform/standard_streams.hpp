// Standard input and output as stream buffers of the program's own, which
// read and write in blocks through the platform layer, so that every build
// and C++ library reads and writes them alike. A failed read throws
// std::ios_base::failure from underflow, as a file buffer does, and the
// input layer takes that for the end of the usable input (input.hpp); a
// failed write fails the stream, as a file buffer's does.
#pragma once

#include <streambuf>

namespace console {

class standard_input_buffer : public std::streambuf {
  protected:
    int_type underflow() override;

  private:
    char block_[8192];
};

class standard_output_buffer : public std::streambuf {
  public:
    standard_output_buffer() { setp(block_, block_ + sizeof block_); }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool write_pending();

    char block_[8192];
};

} // namespace console
