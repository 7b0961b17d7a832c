# The 32-bit Windows program, cross-built with MinGW-w64 in a build tree of
# its own beside a Linux build, where the cross compiler is installed: the
# tests run it under Wine, and with MATRIX_INVERSION_WINDOWS_ZIP its zip is
# made into MATRIX_INVERSION_PACKAGE_DIR. Sets windows_program to the path
# of the .exe, or leaves it empty.

set(windows_program "")
find_program(MINGW_CXX i686-w64-mingw32-g++)
if(MINGW_CXX)
    include(ExternalProject)
    set(windows_dir ${PROJECT_BINARY_DIR}/windows-i686)
    set(windows_program ${windows_dir}/console/matrix_inversion.exe)
    ExternalProject_Add(windows_program
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${windows_dir}
        CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
                   -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
                   -DMATRIX_INVERSION_WERROR=${MATRIX_INVERSION_WERROR}
        BUILD_BYPRODUCTS ${windows_program}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        EXCLUDE_FROM_ALL ON)
    if(MATRIX_INVERSION_WINDOWS_ZIP)
        ExternalProject_Add_Step(windows_program zip
            COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B ${MATRIX_INVERSION_PACKAGE_DIR}
            WORKING_DIRECTORY ${windows_dir}
            DEPENDEES build
            ALWAYS ON)
        add_custom_target(windows_zip ALL)
        add_dependencies(windows_zip windows_program)
    endif()
elseif(MATRIX_INVERSION_WINDOWS_ZIP)
    message(STATUS "The Windows zip is not made: it needs i686-w64-mingw32-g++")
endif()
