# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Writes a stored layout without the block of one of its controls:
# cmake -DIN=<layout> -DOUT=<file> -DCONTROL=<instance name> -P WithoutControl.cmake
file(READ ${IN} text)
string(REGEX REPLACE "\n  [A-Za-z0-9_]+ ${CONTROL} {[^}]*}" "" cut "${text}")
if(cut STREQUAL text)
  message(FATAL_ERROR "${IN} has no control ${CONTROL}")
endif()
file(WRITE ${OUT} "${cut}")
