# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# The fuzz build: every library is built with clang's fuzzer instrumentation and
# AddressSanitizer and UndefinedBehaviorSanitizer, so the fuzz targets link the
# same libraries as the programs. With VISTREL_FUZZ_COVERAGE the sanitizers give
# way to clang's source-based coverage, for replaying a corpus (fuzz/coverage.sh).
if(VISTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VISTREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  if(VISTREL_FUZZ_COVERAGE)
    add_compile_options(-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping)
    add_link_options(-fprofile-instr-generate)
  else()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# A fuzz target: <name>.cpp (or the SOURCE given) with libFuzzer's main, linked
# with the given libraries; INCLUDE adds a folder to its include path.
function(add_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "SOURCE;INCLUDE" "")
  if(NOT fuzz_SOURCE)
    set(fuzz_SOURCE ${name}.cpp)
  endif()
  add_executable(${name} ${fuzz_SOURCE})
  target_include_directories(${name} PRIVATE ${fuzz_INCLUDE})
  target_link_libraries(${name} PRIVATE ${fuzz_UNPARSED_ARGUMENTS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
