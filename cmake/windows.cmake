# The Windows build: HIBIOPEN.EXE with its resources, and the tests that run
# it under Wine. Included from CMakeLists.txt when cross-compiling for Windows
# with one of the toolchain files in this folder.
enable_language(RC)

# Every byte counts in the shipped program: unused functions and data are
# dropped at link time, and no unwind tables are written (nothing throws, and
# no C run time is there to register them).
set(HIBIOPEN_WIN32_SIZE_OPTIONS
  -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -fno-unwind-tables)
set(HIBIOPEN_WIN32_CODE_OPTIONS -fno-exceptions -fno-rtti ${HIBIOPEN_WIN32_SIZE_OPTIONS})
target_compile_options(hibiopen_core PRIVATE ${HIBIOPEN_WIN32_SIZE_OPTIONS})
target_compile_options(hibiopen_base PRIVATE ${HIBIOPEN_WIN32_SIZE_OPTIONS})
target_compile_options(hibiopen_cmdline PRIVATE ${HIBIOPEN_WIN32_SIZE_OPTIONS})

# The Win32 layer: the platform services on Windows.
add_library(hibiopen_win32 STATIC
  src/platform/win32/clock_win32.cpp
  src/platform/win32/command_line_win32.cpp
  src/platform/win32/file_status_win32.cpp
  src/platform/win32/lead_bytes_win32.cpp
  src/platform/win32/message_box_win32.cpp
  src/platform/win32/shell_open_win32.cpp
)
target_link_libraries(hibiopen_win32 PUBLIC hibiopen_cmdline hibiopen_base)
target_compile_options(hibiopen_win32 PRIVATE ${HIBIOPEN_WIN32_CODE_OPTIONS})

# The C library routines that HIBIOPEN.EXE needs, over KERNEL32, in place of
# a C run time. Built without builtins and without the rewriting of loops
# into calls of memcpy and memset, so that no routine calls itself.
add_library(hibiopen_win32_runtime STATIC src/platform/win32/runtime_win32.cpp)
target_link_libraries(hibiopen_win32_runtime PUBLIC hibiopen_base)
target_compile_options(hibiopen_win32_runtime PRIVATE ${HIBIOPEN_WIN32_CODE_OPTIONS}
  -fno-builtin -fno-tree-loop-distribute-patterns)

# A Windows program of this project without a C run time: its entry point
# and C routines come from start_win32.cpp and the runtime library, the rest
# from the system DLLs through their import libraries. Nothing else is
# linked, not even libgcc: the code needs none of its helpers today. Should
# the compiler ever call one (64-bit division on i686, a stack probe for a
# frame over 4 KiB), the link fails on its name, and adding gcc here (a
# static library, no DLL) mends it. The subsystem and operating system
# versions are those of Windows 95 (4.0).
function(hibiopen_windows_program target)
  target_sources(${target} PRIVATE src/platform/win32/start_win32.cpp)
  target_link_libraries(${target} PRIVATE
    hibiopen_core hibiopen_win32 hibiopen_win32_runtime kernel32 user32 gdi32 shell32 ole32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(entry _hibiopen_start)
  else()
    set(entry hibiopen_start)
  endif()
  target_link_options(${target} PRIVATE
    -nostdlib -s -Wl,--gc-sections -Wl,-e,${entry}
    -Wl,--subsystem,windows:4.0 -Wl,--major-os-version,4 -Wl,--minor-os-version,0)
endfunction()

# The resources, made in res/ of the build folder: first the icons, built from
# their pixel maps.
set(HIBIOPEN_RES_DIR ${CMAKE_CURRENT_BINARY_DIR}/res)
set(HIBIOPEN_ICONS)
foreach(icon hibiopen log)
  set(ico ${HIBIOPEN_RES_DIR}/${icon}.ico)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HIBIOPEN_RES_DIR}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/res/make_ico.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/res/${icon}_icon.txt ${ico}
    DEPENDS res/make_ico.sh res/pixel_map.awk res/${icon}_icon.txt
    COMMENT "Building icon ${icon}.ico"
    VERBATIM)
  list(APPEND HIBIOPEN_ICONS ${ico})
endforeach()
# The resource script and the manifest, with the project's version written in
# (CMakeLists.txt), beside the icons that the script names.
configure_file(res/hibiopen.rc.in ${HIBIOPEN_RES_DIR}/hibiopen.rc @ONLY)
configure_file(res/hibiopen.manifest.in ${HIBIOPEN_RES_DIR}/hibiopen.manifest @ONLY)
set(HIBIOPEN_MANIFEST ${HIBIOPEN_RES_DIR}/hibiopen.manifest)
set_source_files_properties(${HIBIOPEN_RES_DIR}/hibiopen.rc PROPERTIES
  OBJECT_DEPENDS "${HIBIOPEN_ICONS};${HIBIOPEN_MANIFEST}"
  INCLUDE_DIRECTORIES ${HIBIOPEN_RES_DIR})

# HIBIOPEN.EXE: a GUI program for Windows 95 and later that needs only system
# DLLs. The linker writes no time stamp (zero), so that a build of the same
# sources gives the same bytes wherever and whenever it is made.
add_executable(hibiopen_exe WIN32 src/app/main_win32.cpp ${HIBIOPEN_RES_DIR}/hibiopen.rc)
set_target_properties(hibiopen_exe PROPERTIES OUTPUT_NAME HIBIOPEN SUFFIX .EXE)
target_compile_options(hibiopen_exe PRIVATE
  $<$<COMPILE_LANGUAGE:CXX>:${HIBIOPEN_WIN32_CODE_OPTIONS}>)
hibiopen_windows_program(hibiopen_exe)
target_link_options(hibiopen_exe PRIVATE -Wl,--no-insert-timestamp)
install(TARGETS hibiopen_exe RUNTIME DESTINATION .)

if(HIBIOPEN_BUILD_TESTS AND HIBIOPEN_WIN32_UNIT_TESTS_ONLY)
  # The sub-build of the 32-bit build (below): the Win32 layer's unit tests
  # alone, with the compiler that GoogleTest needs.
  set_target_properties(hibiopen_exe PROPERTIES EXCLUDE_FROM_ALL ON)
  include(cmake/win32_unit_tests.cmake)
  return()
endif()

if(HIBIOPEN_BUILD_TESTS AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  enable_testing()
  # The shipped program: its format, imports, size and resources, the
  # manifest read back and checked.
  add_test(NAME hibiopen_exe_checks
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/hibiopen_exe_test.sh
            $<TARGET_FILE:hibiopen_exe> ${CMAKE_OBJDUMP} ${HIBIOPEN_MANIFEST})
  # Two more builds of the same sources in folders of their own: the same
  # bytes. Slow (two builds), so a test of its own.
  add_test(NAME reproducible_exe
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/reproducible_exe_test.sh ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/reproducible $<TARGET_FILE:hibiopen_exe>)
  set_tests_properties(reproducible_exe PROPERTIES TIMEOUT 1800)
endif()

if(HIBIOPEN_BUILD_TESTS)
  enable_testing()

  # The Win32 layer's unit tests. GoogleTest needs std::mutex, which only the
  # posix flavour of the MinGW-w64 compilers has. The 64-bit build uses that
  # flavour and builds them here; the shipped 32-bit program is built with
  # the win32 flavour, so its build makes them in a sub-build of its own
  # (unit-tests/) with the i686 posix compiler.
  if(MINGW_THREADS STREQUAL posix)
    include(cmake/win32_unit_tests.cmake)
    set(HIBIOPEN_WIN32_TESTS $<TARGET_FILE:win32_tests>)
    set(HIBIOPEN_WIN32_TESTS_UTF8 $<TARGET_FILE:win32_tests_utf8>)
  else()
    include(ExternalProject)
    set(HIBIOPEN_UNIT_TEST_DIR ${CMAKE_CURRENT_BINARY_DIR}/unit-tests)
    ExternalProject_Add(win32_unit_tests
      SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
      BINARY_DIR ${HIBIOPEN_UNIT_TEST_DIR}
      CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/cmake/mingw-${CMAKE_SYSTEM_PROCESSOR}-posix.cmake
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DHIBIOPEN_WIN32_UNIT_TESTS_ONLY=ON
        -DHIBIOPEN_WERROR=${HIBIOPEN_WERROR}
      CMAKE_CACHE_ARGS
        -DHIBIOPEN_AUTHOR:STRING=${HIBIOPEN_AUTHOR}
        -DHIBIOPEN_CONTACT:STRING=${HIBIOPEN_CONTACT}
        -DHIBIOPEN_HOMEPAGE:STRING=${HIBIOPEN_HOMEPAGE}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
    set(HIBIOPEN_WIN32_TESTS ${HIBIOPEN_UNIT_TEST_DIR}/win32_tests.exe)
    set(HIBIOPEN_WIN32_TESTS_UTF8 ${HIBIOPEN_UNIT_TEST_DIR}/win32_tests_utf8.exe)
  endif()

  # Every test shares one fresh prefix, made first, and runs alone in it.
  set(HIBIOPEN_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/scripts/wine-run)
  set(HIBIOPEN_WINE_ENV WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix TZ=UTC)
  add_test(NAME wine_prefix COMMAND ${HIBIOPEN_WINE_RUN} --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
  # Wine's default ANSI code page, 1252.
  add_test(NAME win32_tests COMMAND ${HIBIOPEN_WINE_RUN} ${HIBIOPEN_WIN32_TESTS})
  # The UTF-8 code page (65001) that the manifest asks for.
  add_test(NAME win32_tests_utf8 COMMAND ${HIBIOPEN_WINE_RUN} ${HIBIOPEN_WIN32_TESTS_UTF8})
  # The same under code page 932, which Wine takes from a Japanese locale; the
  # locale is compiled for the tests, so that the system needs none.
  set(HIBIOPEN_LOCALE_DIR ${CMAKE_CURRENT_BINARY_DIR}/locale)
  file(MAKE_DIRECTORY ${HIBIOPEN_LOCALE_DIR})
  add_test(NAME ja_locale
    COMMAND localedef -i ja_JP -f UTF-8 ${HIBIOPEN_LOCALE_DIR}/ja_JP.UTF-8)
  set_tests_properties(ja_locale PROPERTIES FIXTURES_SETUP ja_locale)
  add_test(NAME win32_tests_cp932 COMMAND ${HIBIOPEN_WINE_RUN} ${HIBIOPEN_WIN32_TESTS})
  set(HIBIOPEN_WINE_TESTS wine_prefix win32_tests win32_tests_utf8 win32_tests_cp932)
  set(HIBIOPEN_WINE_PROGRAM_TESTS win32_tests win32_tests_utf8 win32_tests_cp932)

  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # HIBIOPEN.EXE without its resources, and so without the manifest: the
    # program as it was before the manifest, which the Wine test shows
    # failing on names that the system's code page cannot spell.
    add_executable(hibiopen_without_manifest WIN32 src/app/main_win32.cpp)
    target_compile_options(hibiopen_without_manifest PRIVATE ${HIBIOPEN_WIN32_CODE_OPTIONS})
    hibiopen_windows_program(hibiopen_without_manifest)

    # The application HIBIOPEN.EXE starts in the tests: it records its
    # command line.
    add_executable(recorder WIN32 tests/windows/recorder_win32.cpp)
    target_link_options(recorder PRIVATE -static)
    # What starts HIBIOPEN.EXE with an exact command line, and reads its box.
    add_executable(starter WIN32 tests/windows/starter_win32.cpp)
    target_link_options(starter PRIVATE -static)

    # The shipped HIBIOPEN.EXE, the file the zip holds, on an X display, with
    # its screenshots in wine-screenshots/.
    add_test(NAME hibiopen_under_wine
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/wine_e2e_test.sh
              $<TARGET_FILE:hibiopen_exe> $<TARGET_FILE:hibiopen_without_manifest>
              $<TARGET_FILE:recorder> $<TARGET_FILE:starter>
              ${CMAKE_CURRENT_BINARY_DIR}/wine-screenshots)
    list(APPEND HIBIOPEN_WINE_TESTS hibiopen_under_wine)
    list(APPEND HIBIOPEN_WINE_PROGRAM_TESTS hibiopen_under_wine)
  endif()

  set_tests_properties(${HIBIOPEN_WINE_TESTS} PROPERTIES
    ENVIRONMENT "${HIBIOPEN_WINE_ENV}"
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK wine
    TIMEOUT 1800)
  set_tests_properties(${HIBIOPEN_WINE_PROGRAM_TESTS} PROPERTIES FIXTURES_REQUIRED wine)
  set_property(TEST win32_tests APPEND PROPERTY ENVIRONMENT HIBIOPEN_TEST_ACP=1252)
  set_property(TEST win32_tests_utf8 APPEND PROPERTY ENVIRONMENT HIBIOPEN_TEST_ACP=65001)
  set_property(TEST win32_tests_cp932 APPEND PROPERTY
    ENVIRONMENT LC_ALL=ja_JP.UTF-8 LOCPATH=${HIBIOPEN_LOCALE_DIR} HIBIOPEN_TEST_ACP=932)
  set_property(TEST win32_tests_cp932 APPEND PROPERTY FIXTURES_REQUIRED ja_locale)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # 32-bit programs run here only through qemu-i386 (scripts/setup-emulation).
    set_tests_properties(${HIBIOPEN_WINE_PROGRAM_TESTS} PROPERTIES LABELS emulated)
  endif()
endif()
