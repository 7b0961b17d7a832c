#include "number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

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

} // namespace console
