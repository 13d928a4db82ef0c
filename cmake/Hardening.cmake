# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Debian's hardening flags, as dpkg-buildflags gives them to a package: fortified
# functions where the build optimises, a strong stack protector, format checks,
# relocations made read-only and bound at start-up, position-independent programs.
# A flag that the environment's flags (CXXFLAGS, LDFLAGS) already carry is not added
# again, so a Debian build passes each once.
option(VISTREL_HARDENING "Build with Debian's hardening flags" ON)

# Adds the options unless the flags in the variable named already match the pattern.
function(add_missing_flags flags_variable pattern kind)
  if(NOT "${${flags_variable}}" MATCHES "${pattern}")
    if(kind STREQUAL "compile")
      add_compile_options(${ARGN})
    else()
      add_link_options(${ARGN})
    endif()
  endif()
endfunction()

if(VISTREL_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_missing_flags(CMAKE_CXX_FLAGS "-fstack-protector-strong" compile -fstack-protector-strong)
  add_missing_flags(CMAKE_CXX_FLAGS "-Wformat( |$)" compile -Wformat)
  add_missing_flags(CMAKE_CXX_FLAGS "-Werror=format-security" compile -Werror=format-security)
  add_missing_flags(CMAKE_CXX_FLAGS "_FORTIFY_SOURCE" compile
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_missing_flags(CMAKE_EXE_LINKER_FLAGS "-z,relro" link LINKER:-z,relro)
  add_missing_flags(CMAKE_EXE_LINKER_FLAGS "-z,now" link LINKER:-z,now)
endif()
