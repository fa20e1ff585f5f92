/*
 * Checks the progress log's rules through the test port, without a real window: when a line is
 * kept, when the list is emptied and how the shown flag follows.
 */
#include "core/progress_log.h"

#include "support/data_folder_test.h"

using namespace core;

class ProgressLogTest : public testing_support::DataFolderTest {};

TEST_F(ProgressLogTest, FirstLineOnAHiddenWindowOnlyOpensIt) {
  // The log is not shown yet, so this call opens it and its text is lost.
  AddProgressLogLine(QStringLiteral("persa"));
  EXPECT_TRUE(ProgressLogGlobals().ProgressLogShown);
  EXPECT_TRUE(port.progressLog().isEmpty());
  AddProgressLogLine(QStringLiteral("tenuta"));
  EXPECT_EQ(port.progressLog(), QStringList{QStringLiteral("tenuta")});
}

TEST_F(ProgressLogTest, LineAfterThreeHundredAndOneClearsTheWindow) {
  ShowProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  for (int i = 1; i <= 301; ++i) AddProgressLogLine(QString::number(i));
  EXPECT_EQ(port.progressLog().size(), 301);
  // The full list of 301 is dropped whole, not just its oldest line.
  AddProgressLogLine(QStringLiteral("302"));
  EXPECT_EQ(port.progressLog(), QStringList{QStringLiteral("302")});
  ShowProgressLog(QString());  // showing again clears the lines
  EXPECT_TRUE(port.progressLog().isEmpty());
  HideProgressLog();
  EXPECT_FALSE(ProgressLogGlobals().ProgressLogShown);
}
