/*
 * Defines FUZZ_CHECK for the fuzz targets: on a false condition it prints the file, line and the
 * condition's text to standard error, then calls abort so the run ends as a crash.
 */
#pragma once
// A broken property stops the fuzzer with the input that broke it.

#include <cstdio>
#include <cstdlib>

// The do-while(0) wrapper makes the macro one statement that takes a trailing semicolon, so it
// stays whole under an unbraced if or else.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)
