# libFuzzer targets: every fuzz/*_fuzz.cpp becomes a program that feeds
# generated inputs to one part of the library, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Only clang builds them; scripts/fuzz configures
# a build of its own with this option on.
option(ZOLK_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(ZOLK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZOLK_FUZZ needs clang++ (CMAKE_CXX_COMPILER=clang++)")
  endif()
  # The library carries the coverage hooks that guide the fuzzer; the targets'
  # own checks stay out of the coverage, which would only mislead it (and
  # slow it down). Everything carries the sanitizer checks, and every program
  # that links the library takes the sanitizer runtimes.
  target_compile_options(zolk PRIVATE -fsanitize=fuzzer-no-link)
  target_compile_options(zolk PUBLIC
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zolk INTERFACE -fsanitize=address,undefined)
  add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
endif()
