# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# A resource set: the files of one .qrc, compiled once, linked by every program,
# variant, test and benchmark that needs them. The object files themselves go on
# each link line, also through a static library, so their registration is never
# dropped. Stored uncompressed, as a stream reads the bytes where they lie.
function(add_resource_set target qrc)
  qt_add_resources(sources ${qrc} OPTIONS --no-compress)
  add_library(${target}_objects OBJECT ${sources})
  target_link_libraries(${target}_objects PRIVATE Qt6::Core)
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${target}_objects $<TARGET_OBJECTS:${target}_objects>)
endfunction()
