# Toolchain for the Win32 layer's unit tests of the 32-bit build (a sub-build
# of the mingw-i686 preset, see windows.cmake). The posix flavour of the
# compiler gives GoogleTest the std::mutex it needs; the shipped HIBIOPEN.EXE
# keeps the win32 flavour (mingw-i686.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
set(MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
