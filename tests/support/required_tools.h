#pragma once
// Tests that need a tool the set-up script installs (pdftotext, xsltproc): under CI (the CI
// variable set) its absence fails the test, since a green run must not hide unrun checks;
// elsewhere the test is skipped with the reason. Files and rights the set-up script cannot give
// (the published conformance files, root) stay skips everywhere; the run counts every skip.
#include <gtest/gtest.h>

#include <QtGlobal>

namespace testing_support {

inline bool RunningUnderCi() { return !qEnvironmentVariableIsEmpty("CI"); }

}  // namespace testing_support

// Returns from the test: a failure under CI, a skip elsewhere.
#define BRISOVAL_REQUIRE_INSTALLED_TOOL(available, reason)                                                  \
  do {                                                                                                      \
    if (!(available)) {                                                                                     \
      if (testing_support::RunningUnderCi()) GTEST_FAIL() << (reason) << " (scripts/setup.sh installs it)"; \
      GTEST_SKIP() << (reason);                                                                             \
    }                                                                                                       \
  } while (false)
