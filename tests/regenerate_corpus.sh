#!/bin/sh
# Writes the output corpus in tests/corpus anew from the x86-64 GCC Release
# build. Only for a deliberate change of the program's output: every build's
# tests then compare with what this wrote.
set -eu
cd "$(dirname "$0")/.."
[ "$(uname -m)" = x86_64 ] || { echo "the corpus is written by the x86-64 build" >&2; exit 1; }
cmake --preset release >/dev/null
grep -q 'CMAKE_CXX_COMPILER_ID "GNU"' build/release/CMakeFiles/*/CMakeCXXCompiler.cmake ||
    { echo "the corpus is written by the GCC build" >&2; exit 1; }
cmake --build --preset release-all --target make_corpus matrix_inversion
rm -rf tests/corpus
mkdir tests/corpus
build/release/tests/make_corpus tests/corpus
echo "$(wc -l <tests/corpus/index) dialogues written to tests/corpus"
