# Install rules for both programs (binary, desktop entry, icons, AppStream
# metadata) and the Debian package that CPack builds from them.
include(GNUInstallDirs)

# The project's web address; the metadata's screenshot links are made from it.
set(VISTREL_HOMEPAGE "https://vistrel.net")
# Date of the release named by the project's VERSION; change the two together.
set(VISTREL_RELEASE_DATE "2026-12-21")

if(NOT PROJECT_VERSION)
  message(FATAL_ERROR "packaging needs a version: project(... VERSION x.y.z ...)")
endif()

set(VISTREL_ICON_SIZES 16 24 32 48 256)

# Installs one program under the desktop id net.vistrel.<program>.
function(install_desktop_program program)
  set(id net.vistrel.${program})
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

install_desktop_program(Vistrel)
install_desktop_program(Quillon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vistrel)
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
