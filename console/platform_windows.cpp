// The platform layer on Windows: the console's own interfaces. Texts are
// converted from the ANSI code page (1251 for the catalogue) to the OEM code
// page the console shows by CharToOemA, and the key is read from the console
// keyboard by _getch, without echo and without waiting for Enter.
#include "platform.hpp"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <conio.h>
#include <windows.h>

namespace console {

void print_oem(std::ostream& out, const char* text)
{
    char converted[100];
    assert(std::strlen(text) < sizeof converted);
    CharToOemA(text, converted);
    out << converted;
}

void wait_for_key()
{
    // The key prompt has no line end: make sure it is on the screen.
    std::cout.flush();
    std::fflush(stdout);
    _getch();
}

} // namespace console
