# Windows x86-64 programs built on Debian with mingw-w64. The -posix compilers, because the
# -win32 ones (what plain x86_64-w64-mingw32-g++ points to) have no std::thread or std::mutex.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DCOURSE_HOST_TOOLS_DIR=...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(course_mingw x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${course_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${course_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${course_mingw}-windres)

# Libraries and headers of the target only; programs (the host tools) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${course_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs only Windows' own DLLs: the C++ runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
