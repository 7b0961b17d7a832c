# The web page, built with Emscripten in a build tree of its own beside a
# Linux build, and zipped into MATRIX_INVERSION_PACKAGE_DIR as
# matrix-inversion-<version>-web.zip: the site folder, ready for any static
# web host or to be opened from the disk. Skipped, and said so, where
# Emscripten is not installed.
find_program(EMXX em++)
find_file(EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
          PATHS /usr/share/emscripten/cmake/Modules/Platform NO_DEFAULT_PATH)
if(NOT EMXX OR NOT EMSCRIPTEN_TOOLCHAIN)
    message(STATUS "The web zip is skipped: it needs Emscripten (on Debian: apt-get install emscripten)")
    return()
endif()

include(ExternalProject)
set(web_dir ${PROJECT_BINARY_DIR}/web)
set(web_folder ${package_name}-${PROJECT_VERSION}-web)
# Debian's Emscripten runs its optimizer with the system's Node.js, which
# finds the modules it needs there.
set(with_node_path ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(web_site
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${web_dir}
    CMAKE_COMMAND ${with_node_path} ${CMAKE_COMMAND}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
               -DBUILD_TESTING=OFF -DMATRIX_INVERSION_WERROR=${MATRIX_INVERSION_WERROR}
    BUILD_COMMAND ${with_node_path} ${CMAKE_COMMAND} --build <BINARY_DIR> --target site
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL ON)
# The zip holds the site under one top folder named as the zip.
ExternalProject_Add_Step(web_site zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf zip
    COMMAND ${CMAKE_COMMAND} -E copy_directory site zip/${web_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MATRIX_INVERSION_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E chdir zip ${CMAKE_COMMAND} -E tar cf
            ${MATRIX_INVERSION_PACKAGE_DIR}/${web_folder}.zip --format=zip ${web_folder}
    WORKING_DIRECTORY ${web_dir}
    DEPENDEES build
    ALWAYS ON)
add_custom_target(web_zip ALL)
add_dependencies(web_zip web_site)
