# Linux on s390x (64-bit, big-endian), cross-built and tested under qemu-user.
set(cross_processor s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
