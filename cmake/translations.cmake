# The Linux program in the user's language: the catalogues of its own texts
# (gettext) and the manual page in each language that has one.
#
# po/LINGUAS names the languages. Each po/LANG.po is compiled with msgfmt into
# locale/LANG/LC_MESSAGES/hibiopen.mo in the build folder and installed as
# share/locale/LANG/LC_MESSAGES/hibiopen.mo, where the program looks for it:
# under the prefix whose bin/ holds it (src/platform/posix/translation_posix.cpp).
# doc/LANG/hibiopen.1 is configured (manual_pages.cmake) and installed, compressed, as
# share/man/LANG/man1/hibiopen.1.gz. Both are the same bytes from the same
# sources: msgfmt writes no time stamp, and gzip -n leaves its own out.
#
# scripts/update-po brings po/hibiopen.pot and the catalogues up to date with
# the texts marked in the sources; the test `translations` fails when one of
# them is behind.
if(WIN32)
  return()
endif()

find_program(HIBIOPEN_MSGFMT msgfmt REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS HIBIOPEN_LANGUAGES REGEX "^[^#]")

set(HIBIOPEN_TRANSLATIONS)
# Folders that the system's own packages own (the RPM leaves them out), and
# the RPM's lines for the files of each language, marked with it.
set(HIBIOPEN_TRANSLATION_SYSTEM_DIRS /usr/share/locale)
set(CPACK_RPM_USER_FILELIST)
foreach(language ${HIBIOPEN_LANGUAGES})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  add_custom_command(OUTPUT ${folder}/hibiopen.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${HIBIOPEN_MSGFMT} --check -o ${folder}/hibiopen.mo
            ${CMAKE_CURRENT_SOURCE_DIR}/po/${language}.po
    DEPENDS po/${language}.po
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  install(FILES ${folder}/hibiopen.mo DESTINATION share/locale/${language}/LC_MESSAGES)
  list(APPEND HIBIOPEN_TRANSLATIONS ${folder}/hibiopen.mo)
  list(APPEND HIBIOPEN_TRANSLATION_SYSTEM_DIRS /usr/share/locale/${language}
                                               /usr/share/locale/${language}/LC_MESSAGES)
  list(APPEND CPACK_RPM_USER_FILELIST
    "%lang(${language}) /usr/share/locale/${language}/LC_MESSAGES/hibiopen.mo")

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/doc/${language}/hibiopen.1)
    hibiopen_manual_page(${language} configured)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${language}/hibiopen.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND gzip -9 -n -c ${configured} > ${page}
      DEPENDS ${configured}
      COMMENT "Compressing the ${language} manual page")
    install(FILES ${page} DESTINATION share/man/${language}/man1)
    list(APPEND HIBIOPEN_TRANSLATIONS ${page})
    list(APPEND HIBIOPEN_TRANSLATION_SYSTEM_DIRS /usr/share/man/${language}
                                                 /usr/share/man/${language}/man1)
    list(APPEND CPACK_RPM_USER_FILELIST
      "%lang(${language}) /usr/share/man/${language}/man1/hibiopen.1.gz")
  endif()
endforeach()
add_custom_target(hibiopen_translations ALL DEPENDS ${HIBIOPEN_TRANSLATIONS})

if(HIBIOPEN_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  # Every marked text translated, none fuzzy, po/hibiopen.pot current.
  add_test(NAME translations
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/po/catalogue_test.sh)
endif()
