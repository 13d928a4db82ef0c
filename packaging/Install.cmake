# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Install rules for both programs (binary and its lower-case link, manual page, desktop
# entry, icons, AppStream metadata), the documentation and the uninstall target. The
# Debian package (debian/) and the RPM (packaging/vistrel.rpmbuild) are built from them.
set(VISTREL_PACKAGE vistrel)
include(GNUInstallDirs)
# The documentation goes where the package's does, not below the project's capitalised
# name, unless the builder chose a folder.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VISTREL_PACKAGE})
endif()
set(VISTREL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The project's web address; the metadata's screenshot links are made from it.
set(VISTREL_HOMEPAGE "https://vistrel.net")
# Date of the release named by the project's VERSION; change the two together.
set(VISTREL_RELEASE_DATE "2026-12-21")

if(NOT PROJECT_VERSION)
  message(FATAL_ERROR "packaging needs a version: project(... VERSION x.y.z ...)")
endif()

# The Debian changelog's latest entry and the RPM's build file name the release the packages carry.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^${VISTREL_PACKAGE} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog starts with \"${latest}\", not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/vistrel.rpmbuild rpm_version REGEX "^Version:")
if(NOT rpm_version MATCHES "^Version: +${PROJECT_VERSION}$")
  message(FATAL_ERROR "packaging/vistrel.rpmbuild has \"${rpm_version}\", not version ${PROJECT_VERSION}")
endif()

# The icon's sizes in the hicolor theme, drawn by tools/icons beside its scalable form.
set(VISTREL_ICON_SIZES 16 24 32 48 64 128 256)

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
# against packaging/installed-files.txt, the list that the tests, the packages and the
# README read.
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

# Installs a relative symbolic link named link, beside and pointing at target.
function(install_link target link destination component)
  set(made ${PROJECT_BINARY_DIR}/packaging/links/${link})
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging/links)
  file(CREATE_LINK ${target} ${made} SYMBOLIC)
  install_file(${made} ${destination} ${component})
endfunction()

# Installs one program under the desktop id net.vistrel.<program>, with its command
# also in lower case, its manual page made from the shared one with the given summary,
# description and neighbour, and its icon from frame/resources/icons/<program>.
function(install_desktop_program program summary description see_also)
  set(id net.vistrel.${program})
  set(here ${VISTREL_PACKAGING_DIR})
  string(TOLOWER ${program} command)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  set_property(GLOBAL APPEND PROPERTY vistrel_installed_files "programs ${CMAKE_INSTALL_BINDIR}/${program}")
  install_link(${program} ${command} ${CMAKE_INSTALL_BINDIR} programs)
  string(TOUPPER ${program} MAN_TITLE)
  set(MAN_PROGRAM ${program})
  set(MAN_COMMAND ${command})
  set(MAN_SUMMARY ${summary})
  set(MAN_DESCRIPTION ${description})
  set(MAN_SEE_ALSO ${see_also})
  configure_file(${here}/program.1.in ${PROJECT_BINARY_DIR}/packaging/${program}.1 @ONLY)
  add_gzipped_file(${PROJECT_BINARY_DIR}/packaging/${program}.1 ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz)
  install_file(${PROJECT_BINARY_DIR}/packaging/${program}.1.gz ${CMAKE_INSTALL_MANDIR}/man1 documentation)
  install_link(${program}.1.gz ${command}.1.gz ${CMAKE_INSTALL_MANDIR}/man1 documentation)
  install_file(${here}/${id}.desktop ${CMAKE_INSTALL_DATADIR}/applications desktop)
  configure_file(${here}/${id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml @ONLY)
  install_file(${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml ${CMAKE_INSTALL_DATADIR}/metainfo desktop)
  set(artwork ${PROJECT_SOURCE_DIR}/frame/resources/icons/${program})
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size IN LISTS VISTREL_ICON_SIZES)
    install_file(${artwork}/${size}.png ${icons}/${size}x${size}/apps desktop RENAME ${id}.png)
  endforeach()
  install_file(${artwork}/scalable.svg ${icons}/scalable/apps desktop RENAME ${id}.svg)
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

install_file(${PROJECT_SOURCE_DIR}/README.md ${CMAKE_INSTALL_DOCDIR} documentation)
install_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_INSTALL_DOCDIR} documentation)

# The rules above and the committed list name the same files, or configuring stops
# (the list names the default folders; a build that moves them is not checked).
get_property(installed GLOBAL PROPERTY vistrel_installed_files)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/installed-files.txt listed REGEX "^[^#]")
list(SORT installed)
list(SORT listed)
if(NOT installed STREQUAL listed AND CMAKE_INSTALL_BINDIR STREQUAL "bin"
    AND CMAKE_INSTALL_DATADIR STREQUAL "share" AND CMAKE_INSTALL_MANDIR STREQUAL "share/man"
    AND CMAKE_INSTALL_DOCDIR STREQUAL "share/doc/${VISTREL_PACKAGE}")
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "packaging/installed-files.txt does not list what the install rules "
    "install, which is:\n  ${installed}")
endif()

# The install's own record of the files it wrote, where it wrote them (below DESTDIR
# when that was set): CMake's install_manifest.txt leaves DESTDIR out, so an uninstall
# that read it would delete the live system's files of the same names. Written by
# every component's install, last, so that a component install records its own files.
set(VISTREL_WRITTEN ${PROJECT_BINARY_DIR}/install_record.txt)
foreach(component IN ITEMS programs desktop documentation)
  install(CODE "
    set(written \"\")
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND written \"\$ENV{DESTDIR}\${file}\\n\")
    endforeach()
    file(WRITE \"${VISTREL_WRITTEN}\" \"\${written}\")" COMPONENT ${component})
endforeach()

# Removes what the last install from this build wrote, where it wrote it.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DWRITTEN=${VISTREL_WRITTEN} -DPACKAGE=${VISTREL_PACKAGE}
    -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  VERBATIM)
