# boost_headers: Boost's header-only libraries (Boost.Multiprecision for the
# exact arithmetic), as Debian's libboost-dev installs them. A native build
# finds them through Boost's own CMake package. A cross build (Windows,
# aarch64, s390x, the web) has no Boost of its own in its sysroot; the
# headers are the same for every processor, so it takes the host's, through
# a folder in the build tree that holds only them, without the host's other
# system headers.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(Boost 1.74 REQUIRED CONFIG)
    add_library(boost_headers INTERFACE)
    target_link_libraries(boost_headers INTERFACE Boost::headers)
    return()
endif()
find_path(MATRIX_INVERSION_BOOST_INCLUDE_DIR boost/multiprecision/cpp_int.hpp
          PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT MATRIX_INVERSION_BOOST_INCLUDE_DIR)
    message(FATAL_ERROR "Boost's headers were not found (on Debian: apt-get install libboost-dev)")
endif()
set(boost_only ${PROJECT_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${boost_only})
file(CREATE_LINK ${MATRIX_INVERSION_BOOST_INCLUDE_DIR}/boost ${boost_only}/boost SYMBOLIC)
add_library(boost_headers INTERFACE)
target_include_directories(boost_headers SYSTEM INTERFACE ${boost_only})
# Boost's configuration holds thread_local broken on 32-bit MinGW (a program
# that uses it can end at a thread's exit) and takes it away there; for that
# one feature Boost.Multiprecision counts the compiler among those without
# C++11 and prints a deprecation note in every file that includes it. It
# never uses thread_local on MinGW anyway, so the note is turned off there,
# with the switch its header names.
if(MINGW)
    target_compile_definitions(boost_headers INTERFACE BOOST_MP_DISABLE_DEPRECATE_03_WARNING)
endif()
