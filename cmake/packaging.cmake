# Installation and packages.
#
# Linux:   cmake --install puts hibiopen in bin/, its manual page in
#          share/man/man1/, its changelog and copyright file in
#          share/doc/hibiopen/ and the example desktop entry in
#          share/doc/hibiopen/examples/, its icons in share/icons/hicolor/;
#          `cpack --preset deb` makes the .deb, `cpack --preset rpm` the .rpm.
# Windows: `cpack --preset zip` makes a .zip holding HIBIOPEN.EXE and the
#          licence.
# scripts/release makes all three into dist/.
set(CPACK_PACKAGE_NAME hibiopen)
#
# The vendor, the maintainer (Packager) and the Homepage (URL) are the makers
# and the addresses set in CMakeLists.txt (HIBIOPEN_AUTHOR, HIBIOPEN_CONTACT,
# HIBIOPEN_HOMEPAGE); without a web address the packages carry no Homepage.
set(CPACK_PACKAGE_VENDOR "${HIBIOPEN_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${HIBIOPEN_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${HIBIOPEN_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "open the file of the day")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

# Packages that are the same bytes wherever and whenever they are made: their
# time stamps are all the date of the newest entry of doc/changelog (or the
# caller's SOURCE_DATE_EPOCH), their modes and owners fixed, and nothing in
# them names the build folder or host. cpack_pre_build.cmake does it on the
# staged tree of every package, so that any file installed comes out the same;
# cpack_post_build.cmake mends what the zip writer adds.
# (HIBIOPEN_CHANGELOG_NEWEST: manual_pages.cmake)
execute_process(COMMAND date -u -d "${HIBIOPEN_CHANGELOG_NEWEST}" +%s
  OUTPUT_VARIABLE CPACK_HIBIOPEN_CHANGELOG_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_pre_build.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_post_build.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME hibiopen-${PROJECT_VERSION}-win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The licence asks that its notice go with every copy: LICENSE.txt beside
  # the program, with the line ends that Notepad shows.
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  # Debian wants the manual page and the changelog compressed, and gzip -n
  # leaves out the time stamp, so that the same sources make the same package.
  set(HIBIOPEN_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/hibiopen.1.gz)
  set(HIBIOPEN_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  # The packages' changelog is doc/changelog with each entry's trailer line
  # naming the maintainer ("NAME <ADDRESS>", or the name alone where no address
  # is set), as Debian's maintainer tools sign it.
  file(READ doc/changelog HIBIOPEN_PACKAGE_CHANGELOG)
  string(REGEX REPLACE "(^|\n) -- [^\n]*  ([^ \n][^\n]*)" "\\1 -- ${HIBIOPEN_MAINTAINER}  \\2"
         HIBIOPEN_PACKAGE_CHANGELOG "${HIBIOPEN_PACKAGE_CHANGELOG}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog.new "${HIBIOPEN_PACKAGE_CHANGELOG}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/changelog.new ${CMAKE_CURRENT_BINARY_DIR}/changelog
                 COPYONLY)
  hibiopen_manual_page(C HIBIOPEN_CONFIGURED_MAN_PAGE)
  add_custom_command(OUTPUT ${HIBIOPEN_MAN_PAGE}
    COMMAND gzip -9 -n -c ${HIBIOPEN_CONFIGURED_MAN_PAGE} > ${HIBIOPEN_MAN_PAGE}
    DEPENDS ${HIBIOPEN_CONFIGURED_MAN_PAGE}
    COMMENT "Compressing the manual page")
  add_custom_command(OUTPUT ${HIBIOPEN_CHANGELOG}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${HIBIOPEN_CHANGELOG}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
    COMMENT "Compressing the changelog")
  add_custom_target(hibiopen_docs ALL DEPENDS ${HIBIOPEN_MAN_PAGE} ${HIBIOPEN_CHANGELOG})
  install(FILES ${HIBIOPEN_MAN_PAGE} DESTINATION share/man/man1)
  # The changelog in a native Debian package's form, and the copyright file
  # in the machine-readable form (DEP-5).
  install(FILES ${HIBIOPEN_CHANGELOG} doc/copyright DESTINATION share/doc/hibiopen)
  install(FILES doc/hibiopen-today-log.desktop DESTINATION share/doc/hibiopen/examples)
  # The compilers and the C run time's start-up files each leave their
  # version in a .comment section, which strip keeps; the installed program
  # goes without it, as dh_strip would leave it.
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                  --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/hibiopen\"
                  COMMAND_ERROR_IS_FATAL ANY)")

  # Icons for the desktop (Icon=hibiopen), drawn from the pixel map of the
  # Windows program's icon: 32x32 as drawn, and 2, 4 and 8 times as large with
  # each map pixel a square of pixels, so that they stay as crisp.
  set(HIBIOPEN_ICONS)
  foreach(scale 1 2 4 8)
    math(EXPR size "32 * ${scale}")
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/hibiopen.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/res/make_png.sh
              ${CMAKE_CURRENT_SOURCE_DIR}/res/hibiopen_icon.txt ${scale} ${icon}
      DEPENDS res/make_png.sh res/pixel_map.awk res/hibiopen_icon.txt
      COMMENT "Drawing the ${size}x${size} icon"
      VERBATIM)
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND HIBIOPEN_ICONS ${icon})
  endforeach()
  add_custom_target(hibiopen_icons ALL DEPENDS ${HIBIOPEN_ICONS})

  set(CPACK_GENERATOR DEB)
  set(CPACK_STRIP_FILES ON)  # HIBIOPEN.EXE is stripped when it is linked
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_DESCRIPTION "\
hibiopen opens the file whose name carries today's date, such as a daily log
named NI970321.LOG, or yesterday's when today's is missing. A selector of date
digits picks the characters of the date that replace the first '*' of a file
pattern; the file is opened with the desktop's opener or with a named
application. Its messages are in the user's language, Japanese or English.")

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  # posix_spawn and the rest of the C library as of glibc 2.34; the opener
  # comes from xdg-utils.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), xdg-utils")
  # Every message is Japanese: a dialog program that draws it with the
  # desktop's fonts, and a Japanese font for them (IPA Gothic, small; Noto
  # CJK, present on many desktops already; or any Japanese Gothic font).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "zenity | kdialog, fonts-ipafont-gothic | fonts-noto-cjk | fonts-japanese-gothic")
  # xmessage is the last resort: it draws Japanese with the X server's JIS X
  # 0208 and JIS X 0201 bitmap fonts, which come with xfonts-base.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x11-utils, xfonts-base")

  # The RPM (`cpack --preset rpm`), for Fedora and its kin: the same files and
  # the same needs under Fedora's package names. rpmbuild adds the C library
  # from the program's own references. This CPack has no variable for
  # Recommends or Packager, and drops Suggests after a faulty test of rpmbuild
  # (it runs `rpm --suggests` without a query), so they go into rpmbuild's
  # header through the variable that takes lines as they are. RPM summaries
  # start with a capital, where Debian's synopsis does not.
  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  set(CPACK_RPM_PACKAGE_SUMMARY "Open the file of the day")
  set(CPACK_RPM_PACKAGE_LICENSE "MIT")
  # The licence text as %license, put in the staged tree by
  # cpack_pre_build.cmake for the RPM alone.
  set(CPACK_HIBIOPEN_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
  list(APPEND CPACK_RPM_USER_FILELIST "%license /usr/share/licenses/hibiopen/LICENSE")
  set(CPACK_RPM_PACKAGE_GROUP "Applications/File")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  set(CPACK_RPM_PACKAGE_REQUIRES "xdg-utils")
  set(CPACK_PACKAGE_RELOCATABLE OFF)
  # The changelog is the .deb's.
  execute_process(COMMAND awk -v release=1 -f ${CMAKE_CURRENT_LIST_DIR}/rpm_changelog.awk
                          ${CMAKE_CURRENT_BINARY_DIR}/changelog
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog)
  # No links under /usr/lib/.build-id: they lead to debugging information,
  # and there is no debuginfo package. rpmbuild takes its build time from
  # SOURCE_DATE_EPOCH, brings the times of the files that it rewrites itself
  # (it compresses manual pages again) down to it, and names no build host.
  set(CPACK_RPM_SPEC_MORE_DEFINE "\
%define _build_id_links none
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost reproducible
Packager: ${CPACK_PACKAGE_CONTACT}
Recommends: (zenity or kdialog)
Recommends: (google-noto-sans-cjk-fonts or google-noto-sans-cjk-ttc-fonts or ipa-gothic-fonts or vlgothic-fonts)
Suggests: xmessage
Suggests: xorg-x11-fonts-misc")
  # The folders that the system's own packages own stay out of the package.
  set(HIBIOPEN_SYSTEM_DIRS /usr/share/man /usr/share/man/man1 /usr/share/icons
                           /usr/share/icons/hicolor /usr/share/licenses)
  foreach(scale 1 2 4 8)
    math(EXPR size "32 * ${scale}")
    list(APPEND HIBIOPEN_SYSTEM_DIRS /usr/share/icons/hicolor/${size}x${size}
                                     /usr/share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  # And those of the translations (translations.cmake).
  list(APPEND HIBIOPEN_SYSTEM_DIRS ${HIBIOPEN_TRANSLATION_SYSTEM_DIRS})
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${HIBIOPEN_SYSTEM_DIRS})
endif()
include(CPack)

# lintian tags that the .deb keeps, each with its reason; the package test
# fails on any other. With lintian 2.116 (Debian 12) and --pedantic
# --display-info --display-experimental, none is left in a release build with
# a contact address.
set(HIBIOPEN_LINTIAN_KEPT_TAGS "")
if(HIBIOPEN_CONTACT STREQUAL "")
  # Debian wants an e-mail address beside the maintainer's name, in the
  # Maintainer field and in the changelog's trailer lines. None is set
  # (HIBIOPEN_CONTACT), and an address that reaches no one would be worse than
  # none: a build that is published sets the makers' own.
  list(APPEND HIBIOPEN_LINTIAN_KEPT_TAGS malformed-contact syntax-error-in-debian-changelog)
endif()
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize" OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  # A sanitizer build (presets asan, fuzz) leaves out fortification, which
  # would bypass the sanitizers' own checks of the same calls, and so does an
  # unoptimised one (CMakeLists.txt); their packages serve the tests only.
  list(APPEND HIBIOPEN_LINTIAN_KEPT_TAGS hardening-no-fortify-functions)
endif()
string(JOIN " " HIBIOPEN_LINTIAN_KEPT_TAGS ${HIBIOPEN_LINTIAN_KEPT_TAGS})
# rpmlint's tags that the .rpm keeps: with no web address set
# (HIBIOPEN_HOMEPAGE), it has no URL, rather than one that leads nowhere.
set(HIBIOPEN_RPMLINT_KEPT_TAGS "")
if(HIBIOPEN_HOMEPAGE STREQUAL "")
  list(APPEND HIBIOPEN_RPMLINT_KEPT_TAGS no-url-tag)
endif()
string(JOIN " " HIBIOPEN_RPMLINT_KEPT_TAGS ${HIBIOPEN_RPMLINT_KEPT_TAGS})

if(HIBIOPEN_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  foreach(kind deb rpm)
    add_test(NAME ${kind}_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packages/packaging_test.sh
                                          ${CMAKE_BINARY_DIR} ${kind})
  endforeach()
  # It finds a real zenity box by its title on a virtual display, as
  # real_dialogs does: the two never run at once (xvfb-run -a may give both
  # the same display, and each would close the other's box).
  set_tests_properties(deb_package PROPERTIES
    ENVIRONMENT "HIBIOPEN_LINTIAN_KEPT=${HIBIOPEN_LINTIAN_KEPT_TAGS}"
    RESOURCE_LOCK virtual_display)
  set_tests_properties(rpm_package PROPERTIES
    ENVIRONMENT "HIBIOPEN_RPMLINT_KEPT=${HIBIOPEN_RPMLINT_KEPT_TAGS}")
  # scripts/release twice, from two copies of the sources, compared byte for
  # byte: half a minute alone, more beside other builds. It builds from the
  # sources, not from this build, so the sanitizer preset leaves it out
  # (label release).
  add_test(NAME reproducible_packages
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packages/reproducible_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/reproducible-packages)
  set_tests_properties(reproducible_packages PROPERTIES TIMEOUT 1800 LABELS release)
endif()

if(HIBIOPEN_BUILD_TESTS AND WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_test(NAME zip_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packages/zip_test.sh
                                    ${CMAKE_BINARY_DIR} $<TARGET_FILE:hibiopen_exe>
                                    ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
endif()
