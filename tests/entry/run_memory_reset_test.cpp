// What the editor and the document checks remember for the program run goes back to a new
// program's values with the state reset between tests, so no test sees what the one before left.
#include <gtest/gtest.h>

#include "core/state.h"
#include "documents/documents_services.h"
#include "entry/editor_options.h"
#include "entry/line_editor_deadline_code.h"
#include "support/data_folder_test.h"

namespace {

using RunMemoryResetTest = testing_support::DataFolderTest;

TEST_F(RunMemoryResetTest, TheResetForgetsWhatTheRunRemembered) {
  entry::EditorOptionsMemory().Sales.activeTab = 3;
  entry::EditorOptionsMemory().Purchase.copyToCode = false;
  entry::DeadlineCodeShown() = {QStringLiteral("12"), QStringLiteral("30 gg d.f.")};
  documents::DocumentCheckCounters().checked = 5;
  documents::DocumentCheckCounters().checkedFiles = QStringLiteral(" - Fattura 2026/A(7) ");
  core::ResetAllState();
  EXPECT_EQ(entry::EditorOptionsMemory().Sales.activeTab, 1);
  EXPECT_TRUE(entry::EditorOptionsMemory().Purchase.copyToCode);
  EXPECT_EQ(entry::DeadlineCodeShown().code, QString());
  EXPECT_EQ(entry::DeadlineCodeShown().description, QString());
  EXPECT_EQ(documents::DocumentCheckCounters().checked, 0);
  EXPECT_EQ(documents::DocumentCheckCounters().checkedFiles, QString());
}

}  // namespace
