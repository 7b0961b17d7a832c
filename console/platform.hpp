// The platform layer of the dialogue: how a Russian text reaches the console
// in the console's own encoding, and how the program waits for one key.
// Each platform has its own implementation file; the dialogue sees only this.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>

#include "texts.hpp"

namespace console {

// The longest text print_oem takes, in bytes, the terminator not counted.
inline constexpr std::size_t MAX_TEXT_LENGTH = 99;

// Converts a NUL-terminated Windows-1251 text of at most MAX_TEXT_LENGTH
// bytes to the console's encoding and writes it to out. Adds no line end, does not flush.
// The dialogue calls it through the overload below, which checks the length
// of the catalogue text at compile time.
void print_oem(std::ostream& out, const char* text);

template <std::size_t Size> void print_oem(std::ostream& out, const std::array<char, Size>& text)
{
    static_assert(Size <= MAX_TEXT_LENGTH + 1, "a console text is too long for print_oem");
    print_oem(out, text.data());
}

// True when standard input is typed at a terminal (a console on Windows).
bool input_is_terminal();

// At a terminal: drops what was typed or pasted and not yet read.
void drop_typed_ahead_input();

// At a terminal: true when typed input waits unread and the terminal has
// echoed it already (at a Windows console the echo comes when it is read).
bool typed_input_waiting();

// Reads up to size bytes of standard input, waiting for the first; answers
// how many were read, 0 at the end of input, or -1 when reading failed.
long read_standard_input(char* buffer, std::size_t size);

// Writes the bytes to standard output, all of them; false when that failed.
bool write_standard_output(const char* bytes, std::size_t size);

// Flushes standard output, then waits for one key press at the console and
// discards the key. Where there is no console to wait at, returns at once.
void wait_for_key();

} // namespace console
