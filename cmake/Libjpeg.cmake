# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT

# libjpeg the CMake way: a prefix named by JPEG_ROOT or CMAKE_PREFIX_PATH, else the
# system's. The JPEG decoder hooks into the library's internal modules, whose layout
# may change with any release, so configure takes only the releases the hooks were
# tested on (vistrel/graphics/LibjpegLayout.h records their layouts), and only with
# jpegint.h, the header upstream does not install, beside jpeglib.h.
find_package(JPEG REQUIRED)

# Each tested release: libjpeg-turbo's version number and the interface it was built with.
set(vistrel_libjpeg_tested 2001005:62 2001002:80 2001005:80 3000004:62 3001004:62 3002000:62)
set(vistrel_libjpeg_tested_text "libjpeg-turbo 2.1.5 (jpeg62 interface, Debian 12 and 13), \
2.1.2 and 2.1.5 (jpeg8 interface, Ubuntu 22.04 and 24.04), 3.0.4 (Fedora 41), 3.1.4 \
(Arch, Fedora 42, openSUSE) and 3.2.0")
set(vistrel_libjpeg_header_packages "libjpeg62-turbo-dev (Debian), libjpeg-turbo8-dev \
(Ubuntu), libjpeg-turbo (Arch); elsewhere copy jpegint.h from the sources of the same \
release beside jpeglib.h")

# The release, from jconfig.h beside jpeglib.h or in a multiarch folder below it.
function(vistrel_libjpeg_release include_dir number_var text_var)
  file(GLOB headers "${include_dir}/jconfig*.h" "${include_dir}/*/jconfig.h")
  set(number "")
  set(version "")
  set(interface "")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" lines REGEX "^#define (JPEG_LIB_VERSION|LIBJPEG_TURBO_VERSION|LIBJPEG_TURBO_VERSION_NUMBER) ")
    foreach(line IN LISTS lines)
      if(line MATCHES "^#define JPEG_LIB_VERSION +([0-9]+)")
        set(interface ${CMAKE_MATCH_1})
      elseif(line MATCHES "^#define LIBJPEG_TURBO_VERSION_NUMBER +([0-9]+)")
        set(number ${CMAKE_MATCH_1})
      elseif(line MATCHES "^#define LIBJPEG_TURBO_VERSION +([0-9.]+)")
        set(version ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  if(version)
    set(text "libjpeg-turbo ${version} with the interface of version ${interface}")
  elseif(interface)
    set(text "libjpeg (not libjpeg-turbo) with the interface of version ${interface}")
  else()
    set(text "a libjpeg without jconfig.h")
  endif()
  set(${number_var} "${number}:${interface}" PARENT_SCOPE)
  set(${text_var} "${text} in ${include_dir}" PARENT_SCOPE)
endfunction()

list(GET JPEG_INCLUDE_DIRS 0 vistrel_libjpeg_include)
vistrel_libjpeg_release("${vistrel_libjpeg_include}" vistrel_libjpeg_found vistrel_libjpeg_found_text)
if(NOT vistrel_libjpeg_found IN_LIST vistrel_libjpeg_tested)
  message(FATAL_ERROR "Found ${vistrel_libjpeg_found_text}; the JPEG decoder's hooks into \
libjpeg's internal modules were tested on ${vistrel_libjpeg_tested_text} only. Point JPEG_ROOT \
or CMAKE_PREFIX_PATH at one of them.")
endif()
if(NOT EXISTS "${vistrel_libjpeg_include}/jpegint.h")
  message(FATAL_ERROR "Found ${vistrel_libjpeg_found_text}, without jpegint.h beside \
jpeglib.h; the JPEG decoder needs it for its hooks into libjpeg's internal modules (tested on \
${vistrel_libjpeg_tested_text}). It comes with ${vistrel_libjpeg_header_packages}.")
endif()
