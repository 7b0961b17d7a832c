// The page's entry: one dialogue after another, each ended by a key, for as
// long as the page is open. The program waits for input without blocking
// the page (see console/platform_web.cpp). Each run shows the views that the
// page's switches hold once its matrix is complete, and hands the page the
// matrix as taken, for the link to the example.
#include <string_view>

#include <emscripten.h>

#include "console/program.hpp"

namespace {

// clang-format off
// The page's switches: 1 for the steps, 2 for the exact fractions, 4 for
// the row exchanges.
EM_JS(int, page_switches, (), {
    const views = Module.console.views();
    return (views.steps ? 1 : 0) | (views.exact ? 2 : 0) | (views.pivoting ? 4 : 0);
});

EM_JS(void, page_matrix_taken, (const char* lines, int size), {
    Module.console.matrixTaken(HEAPU8.slice(lines, lines + size));
});
// clang-format on

console::dialogue_views page_views(void*)
{
    const int switches = page_switches();
    console::dialogue_views views;
    views.steps = (switches & 1) != 0;
    views.exact = (switches & 2) != 0;
    views.pivoting = (switches & 4) != 0;
    return views;
}

void matrix_taken(void*, std::string_view lines)
{
    page_matrix_taken(lines.data(), static_cast<int>(lines.size()));
}

} // namespace

int main()
{
    for (;;)
        console::run_standard_program({.ask_views = page_views, .matrix_taken = matrix_taken});
}
