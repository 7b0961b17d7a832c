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
