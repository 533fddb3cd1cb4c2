# The Win32 layer's unit tests (GoogleTest), for a build whose compiler has
# std::mutex (the posix flavour of MinGW-w64): included from windows.cmake.
#
# GoogleTest from Debian's sources, built with this compiler and without the
# project's warning options.
get_directory_property(HIBIOPEN_SAVED_COMPILE_OPTIONS COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${HIBIOPEN_SAVED_COMPILE_OPTIONS}")

# The Win32 layer on a real Wine system, with the parts of the program that
# meet it there: the message catalogue as Windows converts it, and the
# file-status query in front of the Windows file system. Built once, linked
# twice: as it is, and with the program's manifest (win32_tests_utf8).
add_library(win32_test_objects OBJECT
  src/app/messages_win32_test.cpp
  src/datefile/resolve_win32_test.cpp
  src/platform/win32/clock_win32_test.cpp
  src/platform/win32/command_line_win32_test.cpp
  src/platform/win32/file_status_win32_test.cpp
  src/platform/win32/lead_bytes_win32_test.cpp
  src/platform/win32/runtime_win32_test.cpp
  src/platform/win32/shell_open_win32_test.cpp
  src/platform/win32/test_main_win32.cpp
  src/platform/win32/test_util_win32.cpp
)
target_link_libraries(win32_test_objects PRIVATE
  hibiopen_core hibiopen_win32 hibiopen_win32_runtime hibiopen_version hibiopen_makers
  gtest)
set_source_files_properties(src/platform/win32/manifest_win32_test.rc PROPERTIES
  OBJECT_DEPENDS ${HIBIOPEN_MANIFEST}
  INCLUDE_DIRECTORIES ${HIBIOPEN_RES_DIR})
add_executable(win32_tests)
add_executable(win32_tests_utf8 src/platform/win32/manifest_win32_test.rc)
foreach(tests win32_tests win32_tests_utf8)
  target_link_libraries(${tests} PRIVATE
    win32_test_objects hibiopen_core hibiopen_win32 hibiopen_win32_runtime gtest shell32 ole32)
  target_link_options(${tests} PRIVATE -static)
endforeach()
