# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# The memo keeps a long paragraph's lines across an edit by working on the
# toolkit's text engine, whose private structures change from release to release:
# only on the releases it was checked against, and where their private headers are
# installed (Debian and Ubuntu: qt6-base-private-dev; Fedora: qt6-qtbase-private-devel).
# Elsewhere the toolkit lays an edited paragraph out whole, as in a plain
# QPlainTextEdit. Sets VISTREL_MEMO_KEEPS_LINES; an empty VISTREL_KNOWN_TEXT_ENGINES
# builds that road on any Qt.
set(VISTREL_KNOWN_TEXT_ENGINES 6.4 CACHE STRING "Qt releases whose text engine the memo's line keeping knows")
set(VISTREL_MEMO_KEEPS_LINES OFF)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" qt_release "${Qt6_VERSION}")
if(NOT qt_release IN_LIST VISTREL_KNOWN_TEXT_ENGINES)
  message(STATUS "The memo lays edited paragraphs out whole: its line keeping knows the text engine of "
                 "Qt ${VISTREL_KNOWN_TEXT_ENGINES}, not of ${Qt6_VERSION}")
elseif(NOT TARGET Qt6::GuiPrivate)
  message(STATUS "The memo lays edited paragraphs out whole: Qt ${Qt6_VERSION} has no private Gui module")
else()
  get_target_property(private_gui_headers Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
  find_file(VISTREL_TEXT_ENGINE_HEADER private/qtextengine_p.h PATHS ${private_gui_headers} NO_DEFAULT_PATH)
  if(VISTREL_TEXT_ENGINE_HEADER)
    set(VISTREL_MEMO_KEEPS_LINES ON)
  else()
    message(STATUS "The memo lays edited paragraphs out whole: the private headers of Qt ${Qt6_VERSION} "
                   "are not installed (qt6-base-private-dev)")
  endif()
endif()
