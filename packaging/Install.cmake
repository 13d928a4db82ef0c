# Install rules for both programs (binary, manual page, desktop entry, icons,
# AppStream metadata), the package's copyright and changelog, and the Debian
# package that CPack builds from them.
include(GNUInstallDirs)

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

# Installs one program under the desktop id net.vistrel.<program>, with its manual
# page made from the shared one and the given summary, description and neighbour.
function(install_desktop_program program summary description see_also)
  set(id net.vistrel.${program})
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  string(TOUPPER ${program} MAN_TITLE)
  set(MAN_PROGRAM ${program})
  set(MAN_SUMMARY ${summary})
  set(MAN_DESCRIPTION ${description})
  set(MAN_SEE_ALSO ${see_also})
  configure_file(${here}/program.1.in ${PROJECT_BINARY_DIR}/packaging/${program}.1 @ONLY)
  add_gzipped_file(${PROJECT_BINARY_DIR}/packaging/${program}.1 ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${here}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${here}/${id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # Both programs carry the same artwork; each gets it under its own id.
  foreach(size IN LISTS VISTREL_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/frame/resources/MAINICON/${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${id}.png)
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

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${VISTREL_DOC_DIR})
add_gzipped_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${VISTREL_DOC_DIR})

set(CPACK_GENERATOR DEB)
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
