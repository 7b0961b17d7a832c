/*
 * Reads the arguments from left to right against one table of options. View options add up in
 * line.views, while help, version or a refused argument ends the reading at once, so in "-h -x"
 * the "-x" is never looked at.
 */
#include "options.hpp"

namespace console {
namespace {

struct option {
    std::string_view short_form, long_form;
    command what;
    bool dialogue_views::*view; // the view it turns on, for run_dialogue
};

// An entry for run_dialogue must name a view, since the parser follows that pointer unchecked; the
// other commands return before it is used.
constexpr option options[] = {
    {"-s", "--steps", command::run_dialogue, &dialogue_views::steps},
    {"-e", "--exact", command::run_dialogue, &dialogue_views::exact},
    {"-h", "--help", command::show_help, nullptr},
    {"-V", "--version", command::show_version, nullptr},
};

} // namespace

command_line parse_command_line(int argc, const char* const* argv)
{
    command_line line;
    bool options_ended = false; // after "--" every argument is an operand
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        const option* found = nullptr;
        if (!options_ended)
            for (const option& o : options)
                if (argument == o.short_form || argument == o.long_form)
                    found = &o;
        if (found == nullptr) {
            // A lone "-" counts as an operand, and so does "-s" after "--". Forms must match
            // whole: "-se" is an unknown option, not two views.
            const bool looks_like_option =
                !options_ended && argument.size() > 1 && argument[0] == '-';
            return {
                looks_like_option ? command::unknown_option : command::extra_operand, {}, argument};
        }
        if (found->what != command::run_dialogue)
            return {found->what, {}, {}};
        line.views.*found->view = true;
    }
    return line;
}

} // namespace console
