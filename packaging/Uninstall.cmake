# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT

# cmake -DWRITTEN=<install_record.txt> -DPACKAGE=<name> -P Uninstall.cmake
# Removes the files that the last install wrote, at the paths it wrote them (a staged
# install's files below its DESTDIR, whether or not DESTDIR is set again), then the
# package's own folders that are left empty. A file that the system's package manager
# owns is left where it is: a later package installed over the install's file.
cmake_policy(VERSION 3.16)
if(NOT EXISTS "${WRITTEN}")
  message(FATAL_ERROR "no ${WRITTEN}: nothing was installed from this build")
endif()
file(STRINGS "${WRITTEN}" files)
string(REGEX REPLACE "/+$" "" destdir "$ENV{DESTDIR}")
if(NOT destdir STREQUAL "")
  foreach(file IN LISTS files)
    string(FIND "${file}" "${destdir}/" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "the last install wrote ${file}, which is not below DESTDIR=$ENV{DESTDIR}; "
        "run the uninstall without DESTDIR to remove what it wrote")
    endif()
  endforeach()
endif()

# Which of the files dpkg knows as its own: "package: path" lines.
set(owned "")
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY AND files)
  execute_process(COMMAND ${DPKG_QUERY} --search ${files}
    OUTPUT_VARIABLE answer ERROR_QUIET)
  string(REGEX MATCHALL "[^\n]+" lines "${answer}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^:]+)(:[^ ]+)?: (/.*)$")
      list(APPEND owned "${CMAKE_MATCH_3}")
      set(owner_${CMAKE_MATCH_3} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

set(folders "")
foreach(path IN LISTS files)
  if(path IN_LIST owned)
    message(STATUS "Leaving ${path}: it belongs to the package ${owner_${path}}")
  elseif(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL PACKAGE)
    list(APPEND folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${WRITTEN}")
