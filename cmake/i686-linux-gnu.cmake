# Toolchain for a 32-bit x86 Linux build of hibiopen with Debian's cross
# compiler (g++-i686-linux-gnu). This machine's kernel runs no i386 code
# itself: the programs run through qemu-i386, which scripts/setup-emulation
# registers with binfmt_misc, so they start like any other program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# CMakeLists.txt asks every POSIX build for 64-bit file offsets and time
# (_FILE_OFFSET_BITS=64, _TIME_BITS=64); on i386 glibc they are 32-bit
# otherwise, so a file of 2 GiB or more would fail lstat with EOVERFLOW, and
# the clock would end in January 2038.

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
