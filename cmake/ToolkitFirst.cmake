# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Every symbol a program and its libraries import is looked up, at start-up (the
# programs bind immediately), in the order of the program's needed libraries.
# Almost all are the toolkit's own, so its libraries go first, ahead of libjpeg
# and libxcb which the link would otherwise name before them.
function(link_toolkit_first target)
  # Named before the objects, where nothing refers to them yet: kept as needed all the same.
  target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed
    $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Core>
    LINKER:--pop-state)
endfunction()
