// Reading what a program shows at the master side of a pseudo-terminal.
#pragma once

#include <chrono>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace testing_support {

// Appends what the terminal shows to screen until seen(screen) holds. False
// when the patience runs out first, or when the terminal has closed.
template <class Predicate>
bool read_screen_until(int master, std::string& screen, Predicate seen,
                       std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!seen(screen)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            screen.append(buffer, got);
        }
    }
    return true;
}

} // namespace testing_support
