// The dialogue fuzzer's second kind of input: a few bytes that describe a
// matrix of any order up to 50, which the generator writes out as the text
// the dialogue reads. Mutating arbitrary bytes alone rarely grows an input to
// the thousands of tokens of a large matrix; a handful of bytes here give one
// at once, with numbers of every kind the reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// The first byte of an input that describes a matrix; any other input is
// the dialogue's input itself.
inline constexpr std::uint8_t GENERATED_MATRIX = 0x01;

// The layout after that byte:
//   [1] the order, 1 + byte % 50;
//   [2] the kinds of numbers the matrix takes, one bit a kind (generated.cpp),
//       every kind where no bit is set;
//   [3] the pattern of the matrix (low 3 bits), the layout of the text
//       (next 2 bits), how the order is written (next bit) and how the kinds
//       are spread over the cells (top 2 bits);
//   [4 .. 11] the seed of the numbers, missing bytes taken as 0;
//   [12 ..] pairs of bytes: a cell (byte * n * n / 256 in row-major order)
//       and the kind of number it takes (byte % 8), or, for a second byte
//       from 0xF8 on, the rest of the input written in that cell as it
//       stands, blanks and all.
std::string generated_input(const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
