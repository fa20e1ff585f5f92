#pragma once
// Tests that need a tool the set-up script installs (pdftotext, xsltproc): where the set-up script
// has run (scripts/test.sh sets BRISOVAL_TOOLS_INSTALLED; CI sets CI) its absence fails the test,
// since a green run must not hide unrun checks; elsewhere the test is skipped with the reason.
#include <gtest/gtest.h>

#include <QtGlobal>

namespace testing_support {

inline bool ToolsMustBeInstalled() {
  return !qEnvironmentVariableIsEmpty("CI") || !qEnvironmentVariableIsEmpty("BRISOVAL_TOOLS_INSTALLED");
}

}  // namespace testing_support

// Returns from the test: a failure under CI, a skip elsewhere.
#define BRISOVAL_REQUIRE_INSTALLED_TOOL(available, reason)                                                        \
  do {                                                                                                            \
    if (!(available)) {                                                                                           \
      if (testing_support::ToolsMustBeInstalled()) GTEST_FAIL() << (reason) << " (scripts/setup.sh installs it)"; \
      GTEST_SKIP() << (reason);                                                                                   \
    }                                                                                                             \
  } while (false)
