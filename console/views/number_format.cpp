#include "number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>

namespace console {

// std::to_chars is defined as printf in the "C" locale; where the C++
// library has no to_chars for floats, snprintf serves, the program never
// leaving the "C" locale for numbers. A NaN's sign bit depends on the
// processor that made it (x86 makes negative ones, ARM positive ones), and C
// libraries differ in showing it, hence the one spelling "nan".
template <class Float> char* format_general(char* first, char* last, Float x, int precision)
{
    if (std::isnan(x))
        return std::copy_n("nan", 3, first);
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, x, std::chars_format::general, precision).ptr;
#else
    const int length = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g",
                                     precision, static_cast<double>(x));
    return first + std::min<std::ptrdiff_t>(length, last - first - 1);
#endif
}

char* format_number(char* first, char* last, float x, int precision)
{
    return format_general(first, last, x, precision);
}

char* format_double(char* first, char* last, double x, int precision)
{
    return format_general(first, last, x, precision);
}

namespace {

// The exact value of a number as format_number writes it: a sign, digits
// with at most one point, and an exponent; none for anything else.
std::optional<inversion::exact_rational> value_of_text(std::string_view text)
{
    inversion::written_number x;
    x.denominator = "1";
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        x.negative = true;
        ++i;
    }
    long after_point = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            x.numerator += text[i];
            after_point += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (x.numerator.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < text.size()) {
        const char* first = text.data() + i + 1;
        if (first < text.data() + text.size() && *first == '+')
            ++first;
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), exponent);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    }
    x.power_of_ten = exponent - after_point;
    inversion::exact_rational value;
    // A float's text has a few dozen digits at most.
    if (!inversion::exact_value(x, 1000, value))
        return std::nullopt;
    return value;
}

// The same float, a zero's sign included (x finite).
bool same_float(float a, float x) { return a == x && std::signbit(a) == std::signbit(x); }

} // namespace

bool reads_exactly_as(std::string_view text, const inversion::exact_rational& q)
{
    const std::optional<inversion::exact_rational> value = value_of_text(text);
    return value && *value == q;
}

char* format_shortest(char* first, char* last, float x)
{
    constexpr int enough = 9;
    for (int precision = 1;; ++precision) {
        char* end = format_number(first, last, x, precision);
        const std::optional<inversion::exact_rational> value =
            value_of_text(std::string_view(first, static_cast<std::size_t>(end - first)));
        if (precision == enough || (value && same_float(inversion::nearest_float(*value), x)))
            return end;
    }
}

} // namespace console
