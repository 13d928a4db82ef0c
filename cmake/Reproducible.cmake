# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT

# The same sources give the same files, whatever the folder and the time of the build:
# every time stamp written is SOURCE_DATE_EPOCH, and the folders are mapped out of
# the binaries (their debug information, and so their build IDs, named them).
set(VISTREL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(VISTREL_SOURCE_DATE_EPOCH STREQUAL "")
  # The last commit's time; a tree without its history has the changelog's file time.
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE VISTREL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT VISTREL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/debian/changelog VISTREL_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()

# Qt's resource compiler stamps each file with this time instead of its own.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VISTREL_SOURCE_DATE_EPOCH}")
# The build folder is often inside the source folder: the longer prefix comes last, so
# the compiler tries it first. dpkg-buildflags maps the folder it runs in itself.
foreach(folder IN ITEMS ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  string(FIND "${CMAKE_CXX_FLAGS}" "-ffile-prefix-map=${folder}=" mapped)
  if(mapped EQUAL -1)
    add_compile_options(-ffile-prefix-map=${folder}=.)
  endif()
endforeach()
