# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT

# The tests and benchmarks need libraries that building the programs does not. Where
# one is missing, a plain configure leaves out what needs it, says so in one message
# and goes on: a packager's build with only the build dependencies makes the programs.
set(left_out "")
if(BUILD_TESTING)
  find_package(Qt6 QUIET COMPONENTS Test)
  # GoogleTest's own package file brings GMock's target with it.
  find_package(GTest CONFIG QUIET)
  if(NOT Qt6Test_FOUND OR NOT TARGET GTest::gmock)
    set(left_out "the unit, widget and end-to-end tests and the benchmarks (GoogleTest and \
GoogleMock not found: libgtest-dev libgmock-dev; Qt Test: qt6-base-dev)")
    set(BUILD_TESTING OFF)
  endif()
endif()
if(NOT BUILD_TESTING)
  # The benchmarks measure against the tests' own fixtures.
  set(VISTREL_BENCHMARKS OFF)
elseif(VISTREL_BENCHMARKS)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    set(left_out "the benchmarks (Google Benchmark not found: libbenchmark-dev)")
    set(VISTREL_BENCHMARKS OFF)
  endif()
endif()
if(left_out)
  message(WARNING "Left out: ${left_out}. The programs build all the same; "
    "configure with -DBUILD_TESTING=OFF to build without tests and without this message.")
endif()
