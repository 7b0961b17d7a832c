// The practice at the console (--practice): after the matrix, the student
// names row operations on [A | E] a line each and types the new rows, which
// the practice checks in exact fractions; a hint, the hint taken, or the
// rest of the solution may be asked for at any time.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inversion/practice.hpp"
#include "inversion/written_number.hpp"
#include "latex_view.hpp"
#include "screen.hpp"

namespace console {

// What one line typed at «Действие: » asks for.
struct typed_action {
    enum kind {
        action,         // the row operation in step
        hint,           // "?"
        take_hint,      // "!"
        solution,       // an empty line
        not_understood, // anything else
    } what = not_understood;
    inversion::row_action step{inversion::row_operation::divide, 0};
    // The row numbers as typed, without leading zeros, for a refusal that
    // names one.
    std::string row_number, other_number;
};

// The line as an action: "i - c*k", "i + c*k", "i - k", "i + k", "i / c",
// "i * c", "i <> k", "?", "!" or nothing, blanks anywhere between the parts;
// c in the grammar of the matrix's coefficients.
typed_action action_of(std::string_view line);

// The action as it would be typed: "2 - 3*1", "2 - 1", "1 / 2", "1 <> 2".
std::string typed_form(const inversion::row_action& action);

// The input and output of the practice, and whether the input is typed at
// a terminal.
struct practice_streams {
    std::istream& in;
    screen& out;
    bool at_terminal;
};

// Runs the practice on the n x n matrix as written, its elements row after
// row, up to the line that ends it (the matrix made E, or found singular)
// and an empty line. Where record is given, the practice as it went is put
// there once it has come to its end, for the worked example. Answers the
// run's status: 0, or 1 where the input could not be read or the output not
// written.
int run_practice(practice_streams s, int n, const std::vector<inversion::written_number>& numbers,
                 bool pivoting, std::optional<latex_practice>* record = nullptr);

} // namespace console
