/*
 * Moves bytes in blocks between the streams and the platform layer: input refills its block once
 * that is used up, output empties its block when full or flushed.
 */
#include "standard_streams.hpp"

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
    if (got == 0)
        return traits_type::eof();
    setg(block_, block_, block_ + got);
    return traits_type::to_int_type(*gptr());
}

bool standard_output_buffer::write_pending()
{
    const bool written = write_standard_output(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Reset after a failed write too: the unwritten bytes are dropped, not retried.
    setp(block_, block_ + sizeof block_);
    return written;
}

standard_output_buffer::int_type standard_output_buffer::overflow(int_type c)
{
    if (!write_pending())
        return traits_type::eof();
    // The block is empty again, so sputc stores c without coming back here.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        return sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int standard_output_buffer::sync() { return pptr() == pbase() || write_pending() ? 0 : -1; }

} // namespace console
