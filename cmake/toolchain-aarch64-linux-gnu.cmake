# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. The target's libraries
# (libpng, zlib, GoogleTest) are Debian's arm64 multiarch packages in /usr/lib/aarch64-linux-gnu;
# the target's programs, tests included, run on this machine under qemu-aarch64, whose -L
# folder holds the cross C library and its loader.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake \
#         -DCOURSE_HOST_TOOLS_DIR=$(scripts/host-tools.sh) -DCOURSE_WITH_SDL=OFF ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and packages of the target only: the multiarch folders under / and the cross
# sysroot. Programs (the emulator, host tools) are this machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(COURSE_QEMU_AARCH64 qemu-aarch64)
if(NOT COURSE_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64 is missing; install the Debian package qemu-user")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${COURSE_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu")
