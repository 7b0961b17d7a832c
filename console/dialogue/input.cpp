// Tokens are taken straight from the stream buffer into a fixed buffer, then
// checked against the grammar of their kind before conversion, so that a
// token is either a whole number or rejected; nothing of it is left behind
// to be read as the next one. Conversion to float uses std::from_chars,
// which rounds correctly and does not depend on the locale; where the
// standard library has no from_chars for floats (libc++ before 17), the C
// library's strtof_l in the "C" locale, which rounds correctly too.
#include "input.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "inversion/exact_numbers.hpp"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#endif

namespace console {
namespace {

// White space in the classic "C" sense, independent of the user's locale.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

using traits = std::streambuf::traits_type;

// One token with room for one character past the limit, which tells a token
// at the limit from a longer one.
struct token {
    char text[MAX_TOKEN_LENGTH + 1];
    int length = 0;
};

// Runs a reading step on the stream's buffer, which throws where reading
// fails (as file buffers do); a failure marks the stream bad, and a bad
// stream is not read again.
template <class Result, class Step> Result guarded(std::istream& in, Result on_failure, Step step)
{
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || in.bad())
        return on_failure;
    try {
        return step(*buffer);
    } catch (...) {
        in.setstate(std::ios::badbit);
        return on_failure;
    }
}

constexpr unsigned char byte_order_mark[] = {0xEF, 0xBB, 0xBF};

// The next character of a token, after the one taken: typed, none where
// what the terminal handed over is all taken.
int next_in_token(std::streambuf& buffer, reading how)
{
    if (how == reading::plain)
        return buffer.snextc();
    buffer.sbumpc();
    return buffer.in_avail() > 0 ? buffer.sgetc() : traits::eof();
}

token_status take_token(std::istream& in, std::streambuf& buffer, token& t, bool at_input_start,
                        reading how)
{
    int c = buffer.sgetc();
    t.length = 0;
    if (at_input_start) {
        // The bytes of a mark begun but not finished stay the token's.
        while (t.length < 3 && c == byte_order_mark[t.length]) {
            t.text[t.length++] = traits::to_char_type(c);
            c = buffer.snextc();
        }
        if (t.length == 3)
            t.length = 0;
    }
    if (t.length == 0) {
        while (c != traits::eof() && is_space(c))
            c = buffer.snextc();
        if (c == traits::eof()) {
            in.setstate(std::ios::eofbit);
            return token_status::ended;
        }
    }
    while (c != traits::eof() && !is_space(c)) {
        if (t.length == MAX_TOKEN_LENGTH)
            return token_status::too_long;
        t.text[t.length++] = traits::to_char_type(c);
        c = next_in_token(buffer, how);
    }
    return token_status::read;
}

token_status read_token(std::istream& in, token& t, bool at_input_start, reading how)
{
    return guarded(in, token_status::unreadable, [&](std::streambuf& buffer) {
        return take_token(in, buffer, t, at_input_start, how);
    });
}

// True when the UTF-8 sequence seq of its length stands at t.text[i].
template <std::size_t Length>
bool sequence_at(const token& t, int i, const unsigned char (&seq)[Length])
{
    if (i + static_cast<int>(Length) > t.length)
        return false;
    for (std::size_t k = 0; k < Length; ++k)
        if (static_cast<unsigned char>(t.text[i + k]) != seq[k])
            return false;
    return true;
}

constexpr unsigned char minus_sign[] = {0xE2, 0x88, 0x92}; // U+2212
constexpr unsigned char en_dash[] = {0xE2, 0x80, 0x93};    // U+2013
constexpr unsigned char no_break_space[] = {0xC2, 0xA0};   // U+00A0
constexpr unsigned char figure_space[] = {0xE2, 0x80, 0x87};
constexpr unsigned char thin_space[] = {0xE2, 0x80, 0x89};
constexpr unsigned char narrow_no_break_space[] = {0xE2, 0x80, 0xAF};

// A no-break or thin space anywhere in the token, or read.
token_status unicode_space_in(const token& t)
{
    for (int i = 0; i < t.length; ++i) {
        if (sequence_at(t, i, no_break_space) || sequence_at(t, i, figure_space) ||
            sequence_at(t, i, narrow_no_break_space))
            return token_status::no_break_space;
        if (sequence_at(t, i, thin_space))
            return token_status::thin_space;
    }
    return token_status::read;
}

// Writes a typographic minus at position i as the ASCII '-'.
void take_minus_at(token& t, int i)
{
    if (!sequence_at(t, i, minus_sign) && !sequence_at(t, i, en_dash))
        return;
    t.text[i] = '-';
    for (int k = i + 1; k + 2 < t.length; ++k)
        t.text[k] = t.text[k + 2];
    t.length -= 2;
}

// The sign of the token and, with exponents, of each exponent.
void take_typographic_minus(token& t, bool exponents)
{
    take_minus_at(t, 0);
    if (!exponents)
        return;
    for (int i = 0; i + 1 < t.length; ++i)
        if (t.text[i] == 'e' || t.text[i] == 'E')
            take_minus_at(t, i + 1);
}

// Skips a run of digits from position i; answers how many there were.
int skip_digits(const token& t, int& i)
{
    const int start = i;
    while (i < t.length && is_digit(t.text[i]))
        ++i;
    return i - start;
}

token_status parse_order(const token& t, int& order)
{
    int i = 0;
    const bool negative = t.text[0] == '-';
    if (t.text[0] == '+' || t.text[0] == '-')
        ++i;
    const int first_digit = i;
    if (skip_digits(t, i) == 0 || i != t.length)
        return token_status::not_a_number;
    // The magnitude is gathered with a cap just past the 32-bit range, so a
    // long run of digits cannot overflow the accumulator.
    constexpr std::int64_t cap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    for (int k = first_digit; k < t.length; ++k) {
        magnitude = magnitude * 10 + (t.text[k] - '0');
        if (magnitude > cap)
            magnitude = cap;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return token_status::out_of_range;
    order = static_cast<int>(value);
    return token_status::read;
}

// The parts of a decimal number: [sign] digits [. digits] [e|E [sign] digits],
// with at least one digit before or after the point.
struct decimal_layout {
    int integer_begin, integer_end; // the digits before the point
    int fraction_begin, fraction_end;
    long exponent; // saturated far beyond any float's range
};

bool parse_decimal(const token& t, decimal_layout& d)
{
    int i = 0;
    if (t.text[i] == '+' || t.text[i] == '-')
        ++i;
    d.integer_begin = i;
    const int integer_digits = skip_digits(t, i);
    d.integer_end = i;
    int fraction_digits = 0;
    d.fraction_begin = d.fraction_end = i;
    if (i < t.length && t.text[i] == '.') {
        d.fraction_begin = ++i;
        fraction_digits = skip_digits(t, i);
        d.fraction_end = i;
    }
    if (integer_digits + fraction_digits == 0)
        return false;
    d.exponent = 0;
    if (i < t.length && (t.text[i] == 'e' || t.text[i] == 'E')) {
        ++i;
        const bool negative = i < t.length && t.text[i] == '-';
        if (i < t.length && (t.text[i] == '+' || t.text[i] == '-'))
            ++i;
        const int first = i;
        if (skip_digits(t, i) == 0)
            return false;
        for (int k = first; k < i; ++k)
            if (d.exponent < 1'000'000)
                d.exponent = d.exponent * 10 + (t.text[k] - '0');
        if (negative)
            d.exponent = -d.exponent;
    }
    return i == t.length;
}

// The decimal exponent of the leading significant digit. Only called on a
// number with a non-zero digit, which from_chars found out of range.
long leading_digit_exponent(const token& t, const decimal_layout& d)
{
    for (int k = d.integer_begin; k < d.integer_end; ++k)
        if (t.text[k] != '0')
            return d.exponent + (d.integer_end - k - 1);
    for (int k = d.fraction_begin; k < d.fraction_end; ++k)
        if (t.text[k] != '0')
            return d.exponent - (k - d.fraction_begin + 1);
    return 0;
}

// True when the token has exactly one comma and would be a decimal number
// with a point in its place: the way numbers are written in Russian.
bool is_decimal_with_comma(const token& t)
{
    int comma = -1;
    for (int i = 0; i < t.length; ++i) {
        if (t.text[i] != ',')
            continue;
        if (comma >= 0)
            return false;
        comma = i;
    }
    if (comma < 0)
        return false;
    token with_point = t;
    with_point.text[comma] = '.';
    decimal_layout d;
    return parse_decimal(with_point, d);
}

// The float nearest to the decimal number [first, last), whose grammar has
// been checked. Like from_chars, answers result_out_of_range for a number
// too large for a float and for one too small for its smallest subnormal.
std::errc decimal_to_float(const char* first, const char* last, float& value)
{
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(first, last, value);
    return end == last ? error : std::errc::invalid_argument;
#else
    char text[MAX_TOKEN_LENGTH + 1];
    const std::size_t length = static_cast<std::size_t>(last - first);
    std::memcpy(text, first, length);
    text[length] = '\0';
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    errno = 0;
    value = strtof_l(text, &end, classic);
    if (end != text + length)
        return std::errc::invalid_argument;
    // The C library reports a subnormal result as a range error too.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0f))
        return std::errc::result_out_of_range;
    return std::errc{};
#endif
}

// The parts of a fraction: [sign] digits / digits.
struct fraction_layout {
    int slash;
};

bool parse_fraction(const token& t, fraction_layout& f)
{
    int i = 0;
    if (t.text[i] == '+' || t.text[i] == '-')
        ++i;
    if (skip_digits(t, i) == 0 || i == t.length || t.text[i] != '/')
        return false;
    f.slash = i++;
    return skip_digits(t, i) > 0 && i == t.length;
}

// The digits [first, last) of the token.
std::string digits_of(const token& t, int first, int last)
{
    return std::string(t.text + first, t.text + last);
}

// The token of a fraction, whose grammar has been checked, taken apart.
inversion::written_number written_fraction(const token& t, const fraction_layout& f)
{
    const bool negative = t.text[0] == '-';
    const int first = t.text[0] == '+' || negative ? 1 : 0;
    return {.text = digits_of(t, 0, t.length),
            .negative = negative,
            .numerator = digits_of(t, first, f.slash),
            .denominator = digits_of(t, f.slash + 1, t.length)};
}

// The token of a decimal number, whose grammar has been checked, taken
// apart.
inversion::written_number written_decimal(const token& t, const decimal_layout& d)
{
    return {.text = digits_of(t, 0, t.length),
            .negative = t.text[0] == '-',
            .numerator = digits_of(t, d.integer_begin, d.integer_end) +
                         digits_of(t, d.fraction_begin, d.fraction_end),
            .power_of_ten = d.exponent - (d.fraction_end - d.fraction_begin),
            .denominator = "1"};
}

// The float nearest to the fraction p/q.
token_status fraction_to_float(const inversion::written_number& x, float& value)
{
    if (x.denominator.find_first_not_of('0') == std::string::npos)
        return token_status::zero_denominator;
    inversion::exact_rational exact;
    inversion::exact_value(x, 0, exact);
    const float nearest = inversion::nearest_float(exact);
    if (std::isinf(nearest))
        return token_status::out_of_range;
    // A zero keeps its sign, which the exact value has not.
    value = std::copysign(nearest, x.negative ? -1.0f : 1.0f);
    return token_status::read;
}

// The float nearest to the decimal number of the token, whose grammar d
// has been checked.
token_status decimal_value(const token& t, const decimal_layout& d, float& value)
{
    // from_chars takes no '+'; the grammar has been checked already.
    const char* first = t.text[0] == '+' ? t.text + 1 : t.text;
    float converted = 0.0f;
    const std::errc error = decimal_to_float(first, t.text + t.length, converted);
    if (error == std::errc{}) {
        value = converted;
        return token_status::read;
    }
    if (error != std::errc::result_out_of_range)
        return token_status::not_a_number;
    // from_chars reports a value below the smallest subnormal as out of
    // range too; the nearest float to it is a zero of its sign.
    if (leading_digit_exponent(t, d) < 0) {
        value = t.text[0] == '-' ? -0.0f : 0.0f;
        return token_status::read;
    }
    return token_status::out_of_range;
}

// A coefficient's token parsed once: its float and, where wanted, the
// number as written.
token_status parse_coefficient(const token& t, float& value, inversion::written_number* written)
{
    if (fraction_layout f; parse_fraction(t, f)) {
        inversion::written_number x = written_fraction(t, f);
        const token_status status = fraction_to_float(x, value);
        if (written != nullptr && status == token_status::read)
            *written = std::move(x);
        return status;
    }
    decimal_layout d;
    if (!parse_decimal(t, d))
        return is_decimal_with_comma(t) ? token_status::decimal_comma : token_status::not_a_number;
    const token_status status = decimal_value(t, d, value);
    if (written != nullptr && status == token_status::read)
        *written = written_decimal(t, d);
    return status;
}

// True when a byte of the token lies outside ASCII, as every character of
// typeset text does in UTF-8; a number typed at a keyboard has none.
bool has_non_ascii(const token& t)
{
    unsigned char seen = 0;
    for (int i = 0; i < t.length; ++i)
        seen |= static_cast<unsigned char>(t.text[i]);
    return seen >= 0x80;
}

// What a kind of number allows where its token is read.
struct token_kind {
    bool may_start_input; // a byte-order mark before it is skipped
    bool has_exponent;    // a typographic minus may stand after its e or E
};

// The characters of typeset text in a token checked and its signs made
// ASCII.
token_status made_plain(token& t, token_kind kind)
{
    if (!has_non_ascii(t))
        return token_status::read;
    const token_status status = unicode_space_in(t);
    if (status == token_status::read)
        take_typographic_minus(t, kind.has_exponent);
    return status;
}

// Reads a token with the characters of typeset text checked and its signs
// made ASCII, ready for the grammar of its kind.
token_status read_plain_token(std::istream& in, token& t, token_kind kind, reading how)
{
    const token_status status = read_token(in, t, kind.may_start_input, how);
    return status == token_status::read ? made_plain(t, kind) : status;
}

// The order's status once parsed, with its text handed to taken where it
// was read and one is wanted.
token_status taken_as(token_status status, const token& t, std::string* taken)
{
    if (status == token_status::read && taken != nullptr)
        taken->assign(t.text, static_cast<std::size_t>(t.length));
    return status;
}

} // namespace

token_status read_order(std::istream& in, int& order, bool at_input_start, std::string* taken,
                        reading how)
{
    token t;
    const token_status status =
        read_plain_token(in, t, {.may_start_input = at_input_start, .has_exponent = false}, how);
    return status == token_status::read ? taken_as(parse_order(t, order), t, taken) : status;
}

token_status read_coefficient(std::istream& in, float& value, inversion::written_number* written,
                              reading how)
{
    token t;
    const token_status status =
        read_plain_token(in, t, {.may_start_input = false, .has_exponent = true}, how);
    return status == token_status::read ? parse_coefficient(t, value, written) : status;
}

token_status written_number_of(std::string_view text, inversion::written_number& written)
{
    token t;
    if (text.empty())
        return token_status::not_a_number;
    if (text.size() > static_cast<std::size_t>(MAX_TOKEN_LENGTH))
        return token_status::too_long;
    t.length = static_cast<int>(text.copy(t.text, text.size()));
    const token_status status = made_plain(t, {.may_start_input = false, .has_exponent = true});
    if (status != token_status::read)
        return status;
    if (fraction_layout f; parse_fraction(t, f)) {
        inversion::written_number x = written_fraction(t, f);
        if (x.denominator.find_first_not_of('0') == std::string::npos)
            return token_status::zero_denominator;
        written = std::move(x);
        return token_status::read;
    }
    decimal_layout d;
    if (!parse_decimal(t, d))
        return is_decimal_with_comma(t) ? token_status::decimal_comma : token_status::not_a_number;
    written = written_decimal(t, d);
    return token_status::read;
}

token_status read_line(std::istream& in, std::string& line)
{
    line.clear();
    return guarded(in, token_status::unreadable, [&](std::streambuf& buffer) {
        for (int c = buffer.sbumpc(); c != '\n'; c = buffer.sbumpc()) {
            if (c == traits::eof()) {
                in.setstate(std::ios::eofbit);
                return token_status::ended;
            }
            line += traits::to_char_type(c);
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return token_status::read;
    });
}

void drop_buffered_input(std::istream& in)
{
    guarded(in, 0, [](std::streambuf& buffer) {
        while (buffer.in_avail() > 0)
            buffer.sbumpc();
        return 0;
    });
}

line_after take_line_end(std::istream& in, reading how)
{
    return guarded(in, line_after::goes_on, [how](std::streambuf& buffer) {
        for (;;) {
            if (how == reading::typed && buffer.in_avail() <= 0)
                return line_after::handed_over;
            const int c = buffer.sgetc();
            if (c == '\n') {
                buffer.sbumpc();
                return line_after::ended;
            }
            if (c == traits::eof() || !is_space(c))
                return line_after::goes_on;
            buffer.sbumpc();
        }
    });
}

bool take_line_end(std::istream& in)
{
    return take_line_end(in, reading::plain) == line_after::ended;
}

line_after discard_line(std::istream& in, reading how)
{
    return guarded(in, line_after::goes_on, [how](std::streambuf& buffer) {
        for (;;) {
            if (how == reading::typed && buffer.in_avail() <= 0)
                return line_after::handed_over;
            const int c = buffer.sbumpc();
            if (c == '\n')
                return line_after::ended;
            if (c == traits::eof())
                return line_after::goes_on;
        }
    });
}

bool discard_line(std::istream& in)
{
    return discard_line(in, reading::plain) == line_after::ended;
}

handed_over_input::int_type handed_over_input::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Where the source holds nothing, the next byte starts another read of
    // the terminal.
    const bool next_read = source_.in_avail() <= 0;
    if (traits_type::eq_int_type(source_.sgetc(), traits_type::eof()))
        return traits_type::eof();
    const std::streamsize waiting =
        std::min<std::streamsize>(std::max<std::streamsize>(source_.in_avail(), 1), sizeof block_);
    const std::streamsize got = source_.sgetn(block_, waiting);
    setg(block_, block_, block_ + got);
    if (next_read)
        ++handed_overs_;
    ended_line_ = block_[got - 1] == '\n';
    return traits_type::to_int_type(*gptr());
}

std::streamsize handed_over_input::showmanyc() { return source_.in_avail(); }

} // namespace console
