// What a test needs from outside its own program: the host program built beside it, a tool of the system
// (wmf2svg, pdftotext), the source tree. The test command (ctest, which sets KESM2_BUILD) builds and
// installs all of them, so there a missing one is a fault of the build or of tools/setup and fails the
// test, naming it; a test program run by hand from a partial build skips the test instead, saying why.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

namespace support {

inline bool underTestCommand() { return std::getenv("KESM2_BUILD") != nullptr; }

}  // namespace support

// In a test body or a fixture's SetUp: ends the test for want of `what` (a text).
#define SUPPORT_MISSING(what)                                    \
  do {                                                           \
    if (::support::underTestCommand()) GTEST_FAIL() << (what);   \
    GTEST_SKIP() << (what);                                      \
  } while (false)
