#include "generated_input.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace fuzzing {
namespace {

// The pseudo-random numbers of one matrix (splitmix64: any seed, zero
// included, gives a well spread sequence).
class numbers {
  public:
    explicit numbers(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A number from low to high, both included.
    int in(int low, int high)
    {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool one_in(int k) { return in(1, k) == 1; }

  private:
    std::uint64_t state_;
};

// count decimal digits, the first of them other than 0.
std::string digits(numbers& r, int count)
{
    std::string text(1, static_cast<char>('0' + r.in(1, 9)));
    while (static_cast<int>(text.size()) < count)
        text += static_cast<char>('0' + r.in(0, 9));
    return text;
}

std::string sign(numbers& r) { return r.one_in(2) ? "-" : ""; }

std::string small_integer(numbers& r) { return std::to_string(r.in(-9, 9)); }

// "-12.375", ".5", "3.": at least one digit on one side of the point.
std::string decimal(numbers& r)
{
    std::string text = sign(r);
    const bool whole = !r.one_in(4); // digits before the point
    if (whole)
        text += std::to_string(r.in(0, 999));
    text += '.';
    if (!whole || !r.one_in(4))
        text += std::to_string(r.in(0, 9999));
    return text;
}

std::string small_fraction(numbers& r)
{
    return std::to_string(r.in(-30, 30)) + "/" + std::to_string(r.in(1, 40));
}

// Up to 120 significant digits: exact values far longer than their floats.
std::string long_decimal(numbers& r)
{
    return sign(r) + std::to_string(r.in(0, 9)) + "." + digits(r, r.in(20, 120));
}

// "2.5e-7", "-3E+20": within the floats' range, subnormals included.
std::string with_exponent(numbers& r)
{
    std::string text = sign(r) + std::to_string(r.in(1, 9));
    if (r.one_in(2))
        text += "." + std::to_string(r.in(0, 99));
    text += r.one_in(2) ? "e" : "E";
    const int exponent = r.in(-44, 37);
    if (exponent >= 0 && r.one_in(2))
        text += '+';
    return text + std::to_string(exponent);
}

// p/q with q of 15 to 60 digits: rows whose common denominator is huge.
std::string long_denominator(numbers& r)
{
    return sign(r) + std::to_string(r.in(1, 999)) + "/" + digits(r, r.in(15, 60));
}

// Integers of 20 to 38 digits, below the largest float.
std::string long_integer(numbers& r)
{
    return sign(r) + std::to_string(r.in(1, 3)) + digits(r, r.in(19, 37));
}

// The edges of the reader and of the floats: signed zeros, the typographic
// minus and the en dash as signs (in UTF-8, written in octal so that the
// digit after them stays a digit), the smallest subnormal and a value below
// it, the largest float, the smallest normal one, a float's last exact
// integer and one past it, and values so small that they are read as 0
// while their exact values have hundreds of digits.
std::string edge(numbers& r)
{
    static constexpr std::array<std::string_view, 20> edges = {"0",
                                                               "-0",
                                                               "0.0",
                                                               "-0e5",
                                                               "\342\210\2223",
                                                               "\342\200\2237/2",
                                                               "1e-45",
                                                               "-1e-50",
                                                               "3.4028235e38",
                                                               "+1",
                                                               "1.17549435e-38",
                                                               ".5",
                                                               "5.",
                                                               "1E+2",
                                                               "16777217",
                                                               "16777216",
                                                               "0.1",
                                                               "-1/3",
                                                               "1e-1200",
                                                               "-2.5e-700"};
    const int last = static_cast<int>(edges.size()) - 1;
    return std::string(edges[static_cast<std::size_t>(r.in(0, last))]);
}

using number_kind = std::string (*)(numbers&);
constexpr std::array<number_kind, 8> kinds = {small_integer, decimal,       small_fraction,
                                              long_decimal,  with_exponent, long_denominator,
                                              long_integer,  edge};

// The kinds that the mask allows, every kind where it allows none.
std::vector<number_kind> allowed_kinds(std::uint8_t mask)
{
    std::vector<number_kind> allowed;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (mask == 0 || (mask >> k & 1) != 0)
            allowed.push_back(kinds[k]);
    return allowed;
}

// How the kinds are spread over the cells.
enum class spread { each_cell, each_row, each_column, one_kind };

// The kind of every cell, row-major.
std::vector<number_kind> cell_kinds(int n, const std::vector<number_kind>& allowed, spread how,
                                    numbers& r)
{
    const auto any = [&] {
        return allowed[static_cast<std::size_t>(r.in(0, static_cast<int>(allowed.size()) - 1))];
    };
    std::vector<number_kind> lines(static_cast<std::size_t>(n));
    for (number_kind& line : lines)
        line = any();
    std::vector<number_kind> cells;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            switch (how) {
            case spread::each_cell:
                cells.push_back(any());
                break;
            case spread::each_row:
                cells.push_back(lines[static_cast<std::size_t>(i)]);
                break;
            case spread::each_column:
                cells.push_back(lines[static_cast<std::size_t>(j)]);
                break;
            case spread::one_kind:
                cells.push_back(r.one_in(16) ? any() : lines[0]);
                break;
            }
        }
    return cells;
}

// The binomial coefficient C(i + j, i): Pascal's matrix, whose inverse and
// determinant (1) are integers; its largest element at order 50 has 29
// digits.
std::string pascal(int i, int j)
{
    boost::multiprecision::cpp_int c = 1;
    for (int k = 1; k <= i; ++k)
        c = c * (j + k) / k;
    return c.str();
}

// The patterns a matrix can take: its numbers as the kinds give them, and
// structures the elimination meets in its lessons.
enum class pattern {
    plain,
    dominant,      // a large integer on the diagonal
    hilbert,       // 1/(i + j + 1), one cell in eight the kinds' number
    pascal,        // C(i + j, i)
    repeated,      // the last row repeats the first: singular from order 2
    zero_diagonal, // about half the diagonal 0: no pivot there without exchanges
    triangular,    // zeros below a diagonal of small integers other than 0: invertible
    sparse,        // seven cells in eight zero
};

std::string cell_text(pattern p, int i, int j, number_kind kind, numbers& r)
{
    switch (p) {
    case pattern::plain:
    case pattern::repeated:
        break;
    case pattern::dominant:
        if (i == j)
            return std::to_string(r.in(1000, 100000));
        break;
    case pattern::hilbert:
        if (!r.one_in(8))
            return "1/" + std::to_string(i + j + 1);
        break;
    case pattern::pascal:
        return pascal(i, j);
    case pattern::zero_diagonal:
        if (i == j && r.one_in(2))
            return "0";
        break;
    case pattern::triangular:
        if (i > j)
            return "0";
        if (i == j)
            return std::to_string(r.in(1, 9));
        break;
    case pattern::sparse:
        if (!r.one_in(8))
            return "0";
        break;
    }
    return kind(r);
}

// How the text is laid out: a row a line, the whole matrix on one line,
// tabs and CR LF with extra blanks, or a number a line.
enum class layout { rows, one_line, tabs_crlf, number_a_line };

std::string separator(layout l, bool row_end)
{
    switch (l) {
    case layout::rows:
        return row_end ? "\n" : " ";
    case layout::one_line:
        return " ";
    case layout::tabs_crlf:
        return row_end ? " \r\n" : "\t ";
    case layout::number_a_line:
        break;
    }
    return "\n";
}

std::uint64_t seed_of(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t seed = 0;
    for (std::size_t k = 4; k < std::min<std::size_t>(size, 12); ++k)
        seed |= std::uint64_t{data[k]} << (8 * (k - 4));
    return seed;
}

// The pairs of bytes from byte 12 on: a cell, and the kind of number it
// takes in place of its own, or, from RAW_TEXT on, the rest of the input
// written there as it stands.
constexpr std::uint8_t RAW_TEXT = 0xF8;

void place_numbers(std::vector<std::string>& texts, const std::uint8_t* data, std::size_t size,
                   numbers& r)
{
    for (std::size_t k = 12; k + 1 < size; k += 2) {
        std::string& cell = texts[std::size_t{data[k]} * texts.size() / 256];
        if (data[k + 1] >= RAW_TEXT) {
            cell.assign(reinterpret_cast<const char*>(data + k + 2), size - k - 2);
            return;
        }
        cell = kinds[data[k + 1] % kinds.size()](r);
    }
}

} // namespace

std::string generated_input(const std::uint8_t* data, std::size_t size)
{
    const auto byte = [&](std::size_t k) -> std::uint8_t { return k < size ? data[k] : 0; };
    const int n = 1 + byte(1) % 50;
    const std::uint8_t shape = byte(3);
    const auto p = static_cast<pattern>(shape & 7);
    const auto l = static_cast<layout>(shape >> 3 & 3);
    numbers r(seed_of(data, size));
    const std::vector<number_kind> cells =
        cell_kinds(n, allowed_kinds(byte(2)), static_cast<spread>(shape >> 6), r);

    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            texts.push_back(
                p == pattern::repeated && i == n - 1 && n > 1
                    ? texts[static_cast<std::size_t>(j)]
                    : cell_text(p, i, j, cells[static_cast<std::size_t>(i * n + j)], r));
    place_numbers(texts, data, size, r);

    std::string text = ((shape >> 5 & 1) != 0 ? "+0" : "") + std::to_string(n) + "\n";
    for (std::size_t k = 0; k < texts.size(); ++k)
        text += texts[k] + separator(l, (k + 1) % static_cast<std::size_t>(n) == 0);
    return text;
}

} // namespace fuzzing
