# The manual pages, configured from their sources in doc/ (doc/hibiopen.1,
# doc/LANG/hibiopen.1) into man/ of the build folder: the sources say
# @PROJECT_VERSION@ where the version goes and @HIBIOPEN_MANUAL_DATE@ where
# the .TH line's date goes, the month of the newest entry of doc/changelog in
# the page's language. So a release changes the version in CMakeLists.txt and
# the changelog alone.

# The date of the newest entry of doc/changelog, from its trailer line
# " -- NAME  Sat, 12 Dec 2026 15:00:00 +0000": the manual pages' date, and
# every time stamp of the packages (packaging.cmake).
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog HIBIOPEN_CHANGELOG_TRAILERS REGEX "^ -- ")
list(GET HIBIOPEN_CHANGELOG_TRAILERS 0 HIBIOPEN_CHANGELOG_NEWEST)
string(REGEX REPLACE "^ -- .*  " "" HIBIOPEN_CHANGELOG_NEWEST "${HIBIOPEN_CHANGELOG_NEWEST}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog)

# hibiopen_manual_page(LANGUAGE OUT): configures the page of LANGUAGE (C for
# doc/hibiopen.1) and sets OUT to the configured file.
function(hibiopen_manual_page language out)
  # The month and year as the language writes them.
  if(language STREQUAL "C")
    set(format "+%B %Y")
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/doc/hibiopen.1)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/hibiopen.1)
  elseif(language STREQUAL "ja")
    set(format "+%Y年%-m月")
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/doc/${language}/hibiopen.1)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${language}/hibiopen.1)
  else()
    message(FATAL_ERROR "doc/${language}/hibiopen.1: no date format is known for ${language}: "
      "add it to cmake/manual_pages.cmake (and to tests/version_consistency_test.sh)")
  endif()
  execute_process(COMMAND env LC_ALL=C date -u -d "${HIBIOPEN_CHANGELOG_NEWEST}" "${format}"
    OUTPUT_VARIABLE HIBIOPEN_MANUAL_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${source} ${page} @ONLY)
  set(${out} ${page} PARENT_SCOPE)
endfunction()
