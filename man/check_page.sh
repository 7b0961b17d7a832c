#!/bin/sh
# Renders one manual page with groff's warnings on and lints it with mandoc;
# any message fails. Usage: check_page.sh PAGE GROFF MANDOC (an empty path
# for a program that is not installed).
set -u
page=$1 groff=$2 mandoc=$3
if [ -z "$groff" ]; then
    echo "groff is not installed: $page was not checked"
    exit 77
fi
messages=$("$groff" -K utf8 -Tutf8 -man -ww -z "$page" 2>&1)
if [ -n "$mandoc" ]; then
    messages="$messages$("$mandoc" -K utf-8 -Tlint "$page" 2>&1)"
fi
if [ -n "$messages" ]; then
    printf '%s\n' "$messages"
    exit 1
fi
