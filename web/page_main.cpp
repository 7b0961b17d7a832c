// The page's entry: one dialogue after another, each ended by a key, for as
// long as the page is open. The program waits for input without blocking
// the page (see console/platform_web.cpp).
#include "console/program.hpp"

int main()
{
    for (;;)
        console::run_standard_program();
}
