# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Install rules for both programs (binary, manual page, desktop entry, icons,
# AppStream metadata), the package's copyright and changelog, the uninstall target,
# and the Debian package that CPack builds from them.
include(GNUInstallDirs)
set(VISTREL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The project's web address; the metadata's screenshot links are made from it.
set(VISTREL_HOMEPAGE "https://vistrel.net")
# Date of the release named by the project's VERSION; change the two together.
set(VISTREL_RELEASE_DATE "2026-12-21")

if(NOT PROJECT_VERSION)
  message(FATAL_ERROR "packaging needs a version: project(... VERSION x.y.z ...)")
endif()

set(VISTREL_PACKAGE vistrel)
set(VISTREL_ICON_SIZES 16 24 32 48 256)
set(VISTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${VISTREL_PACKAGE})

# The changelog's latest entry is the release the package carries.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^${VISTREL_PACKAGE} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${latest}\", not version ${PROJECT_VERSION}")
endif()

# Compresses a file at build time as Debian wants it: gzip -9, no name or time stamp.
function(add_gzipped_file source output)
  get_filename_component(name ${output} NAME_WE)
  get_filename_component(plain ${output} NAME_WLE)
  set(work ${PROJECT_BINARY_DIR}/packaging/gzip)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${work}/${plain}
    COMMAND gzip -9nf ${work}/${plain}
    COMMAND ${CMAKE_COMMAND} -E rename ${work}/${plain}.gz ${output}
    DEPENDS ${source} VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${output})
endfunction()

# Every file installed, as "<component> <path below the prefix>", checked at the end
# against packaging/installed-files.txt, the list that the tests and the README read.
set_property(GLOBAL PROPERTY vistrel_installed_files "")

# install(FILES) of one file into a folder below the prefix, in a component, recorded.
function(install_file source destination component)
  cmake_parse_arguments(PARSE_ARGV 3 file "" "RENAME" "")
  get_filename_component(name ${source} NAME)
  if(file_RENAME)
    set(name ${file_RENAME})
    install(FILES ${source} DESTINATION ${destination} COMPONENT ${component} RENAME ${name})
  else()
    install(FILES ${source} DESTINATION ${destination} COMPONENT ${component})
  endif()
  set_property(GLOBAL APPEND PROPERTY vistrel_installed_files "${component} ${destination}/${name}")
endfunction()

# Installs one program under the desktop id net.vistrel.<program>, with its manual
# page made from the shared one and the given summary, description and neighbour.
function(install_desktop_program program summary description see_also)
  set(id net.vistrel.${program})
  set(here ${VISTREL_PACKAGING_DIR})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  set_property(GLOBAL APPEND PROPERTY vistrel_installed_files "programs ${CMAKE_INSTALL_BINDIR}/${program}")
  string(TOUPPER ${program} MAN_TITLE)
  set(MAN_PROGRAM ${program})
  set(MAN_SUMMARY ${summary})
  set(MAN_DESCRIPTION ${description})
  set(MAN_SEE_ALSO ${see_also})
  configure_file(${here}/program.1.in ${PROJECT_BINARY_DIR}/packaging/${program}.1 @ONLY)
  add_gzipped_file(${PROJECT_BINARY_DIR}/packaging/${program}.1 ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz)
  install_file(${PROJECT_BINARY_DIR}/packaging/${program}.1.gz ${CMAKE_INSTALL_MANDIR}/man1 documentation)
  install_file(${here}/${id}.desktop ${CMAKE_INSTALL_DATADIR}/applications desktop)
  configure_file(${here}/${id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml @ONLY)
  install_file(${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml ${CMAKE_INSTALL_DATADIR}/metainfo desktop)
  # Both programs carry the same artwork; each gets it under its own id.
  foreach(size IN LISTS VISTREL_ICON_SIZES)
    install_file(${PROJECT_SOURCE_DIR}/frame/resources/MAINICON/${size}.png
      ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps desktop RENAME ${id}.png)
  endforeach()
endfunction()

install_desktop_program(Vistrel "picture viewer of an embedded drawing and photograph" "\
.B Vistrel
shows a window with a button and a picture area of 138 \\(mu 110 pixels.
It opens with an embedded 16-colour drawing stretched over the area; each press
of the button shows an embedded JPEG photograph in its place." Quillon)
install_desktop_program(Quillon "scratch memo in a plain text box" "\
.B Quillon
shows a window with an inert button above a multi-line text box that fills the
rest of the window and grows and shrinks with it.
The box starts with the text Memo1; nothing typed is saved." Vistrel)

install_file(${CMAKE_CURRENT_LIST_DIR}/copyright ${VISTREL_DOC_DIR} documentation)
add_gzipped_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install_file(${PROJECT_BINARY_DIR}/packaging/changelog.gz ${VISTREL_DOC_DIR} documentation)

# The rules above and the committed list name the same files, or configuring stops
# (the list names the default folders; a build that moves them is not checked).
get_property(installed GLOBAL PROPERTY vistrel_installed_files)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/installed-files.txt listed REGEX "^[^#]")
list(SORT installed)
list(SORT listed)
if(NOT installed STREQUAL listed AND CMAKE_INSTALL_BINDIR STREQUAL "bin"
    AND CMAKE_INSTALL_DATADIR STREQUAL "share" AND CMAKE_INSTALL_MANDIR STREQUAL "share/man")
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "packaging/installed-files.txt does not list what the install rules "
    "install, which is:\n  ${installed}")
endif()

# Removes what the last install into this build's prefix put there.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
    -DPACKAGE=${VISTREL_PACKAGE} -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  VERBATIM)

set(CPACK_GENERATOR DEB)
# cpack reads SOURCE_DATE_EPOCH for the package's time stamps: the build's own.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackTime.cmake.in ${PROJECT_BINARY_DIR}/CPackTime.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackTime.cmake)
set(CPACK_PACKAGE_NAME ${VISTREL_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Vistrel developers <developers@vistrel.net>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VISTREL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture viewer and memo, two small Qt programs")
set(CPACK_PACKAGE_DESCRIPTION "\
Vistrel shows an embedded drawing and, at the press of its button, an embedded
photograph. Quillon is a memo window with a text box that follows the window's
size. Neither program reads or writes files.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Libraries come from dpkg-shlibdeps; fonts are loaded at run time, so they are named here:
# a Japanese face for the error texts and DejaVu Sans, the face the window font falls back to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic, fonts-dejavu-core")
# Only needed on a Wayland desktop without XWayland, where the frame falls back to Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
