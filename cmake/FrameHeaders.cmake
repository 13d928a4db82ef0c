# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Each library of the frame sees its own headers and, through the libraries it links,
# those below it, and nothing else: an include that runs back up does not compile.
# The headers keep their "frame/<folder>/" paths through a folder of links, one a library.
function(expose_frame_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/frame-include/${folder})
  if(NOT IS_SYMLINK ${root}/frame/${folder})
    file(MAKE_DIRECTORY ${root}/frame)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/frame/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
