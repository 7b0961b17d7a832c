/*
 * Hands out bytes already in the block and reads another block when none remain.
 */
#include "standard_input.hpp"

#include <ios>

#include "platform.hpp"

namespace console {

standard_input_buffer::int_type standard_input_buffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const long got = read_standard_input(block_, sizeof block_);
    if (got < 0)
        throw std::ios_base::failure("standard input could not be read");
    // The get area stays empty, so the next call reads again.
    if (got == 0)
        return traits_type::eof();
    setg(block_, block_, block_ + got);
    return traits_type::to_int_type(*gptr());
}

} // namespace console
