# Linux on aarch64 (64-bit ARM), cross-built and tested under qemu-user.
set(cross_processor aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
