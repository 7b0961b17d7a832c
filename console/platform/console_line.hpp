// A line as a Windows console's ReadFile hands it over, made what the
// dialogue reads: CR LF becomes LF, and Ctrl+Z then Enter at the start of a
// line ends the input, while after characters it hands them over with the
// line end that Enter put on the screen; what follows Ctrl+Z on its line is
// dropped, as the C runtime drops it. Free of the Windows API, so that every
// build can test it.
#pragma once

#include <cstddef>

namespace console {

// Rewrites the got bytes of buffer in place and answers how many it holds
// now, 0 for the end of input.
inline std::size_t take_console_line(char* buffer, std::size_t got)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < got; ++i) {
        if (buffer[i] == '\x1A') {
            if (length == 0)
                return 0;
            buffer[length++] = '\n';
            break;
        }
        if (buffer[i] == '\r' && i + 1 < got && buffer[i + 1] == '\n')
            continue;
        buffer[length++] = buffer[i];
    }
    return length;
}

} // namespace console
