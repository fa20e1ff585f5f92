// The table print's per-report settings file: its lines, and a save read back.
#include "printing/table_print_settings.h"

#include <gtest/gtest.h>

#include "support/data_folder_test.h"

using namespace printing;

namespace {

class TablePrintSettingsTest : public testing_support::DataFolderTest {};

TEST_F(TablePrintSettingsTest, ZeroMarginsAreEmptyLinesAndReadBackAsZero) {
  TablePrintSettingsState settings;
  settings.LeftMargin = 0;
  settings.TopMargin = 0;
  TablePrintWindowValues window;
  const QStringList lines = TablePrintSettingsLines(settings, window);
  EXPECT_EQ(lines[0], QStringLiteral("Vesione291203"));
  EXPECT_EQ(lines[1], QString());
  EXPECT_EQ(lines[3], QString());
  EXPECT_EQ(lines[2], QStringLiteral("7"));
  EXPECT_EQ(lines[7], QStringLiteral("1,5"));
  EXPECT_EQ(lines[184], QStringLiteral("ScNfilVx9Ukj"));
  TablePrintSettingsState back;
  TablePrintWindowValues backWindow;
  bool error = true;
  ReadTablePrintSettingsLines(lines, back, backWindow, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(back.LeftMargin, 0);
  EXPECT_EQ(back.TopMargin, 0);
  EXPECT_EQ(back.RightMargin, 7);
  EXPECT_EQ(back.LineSpacing, 1.5);
}

TEST_F(TablePrintSettingsTest, SpacingLikeTheTableIsAnInvertedLine) {
  TablePrintWindowValues window;
  window.spaceLikeTable = true;
  EXPECT_EQ(TablePrintSettingsLines({}, window)[58], QString());
  window.spaceLikeTable = false;
  EXPECT_EQ(TablePrintSettingsLines({}, window)[58], QStringLiteral("1"));
}

TEST_F(TablePrintSettingsTest, ASavedFileReadsBackWithItsNoteBlocks) {
  TablePrintSettingsState settings;
  settings.Copies = 2;
  settings.Orientation = 1;
  TablePrintWindowValues window;
  window.dataFont = {.name = QStringLiteral("Courier New"), .style = 1, .size = 11, .colour = 255};
  window.printTotals = true;
  window.totalsCaption = QStringLiteral("Totali");
  window.keepColumnsMask = true;
  window.columnsMask = QStringLiteral("SNS");
  window.boldMask = QStringLiteral("NSN");
  window.headingLines = {QStringLiteral("Ditta Esempio S.r.l."), QStringLiteral("Via Roma 1")};
  window.notesPersonal = {QStringLiteral("Nota però")};
  const QString path = pathOf(QStringLiteral("Ds_05.Dst"));
  ASSERT_TRUE(SaveTablePrintSettings(path, settings, window));
  TablePrintSettingsState back;
  TablePrintWindowValues w;
  ASSERT_TRUE(LoadTablePrintSettings(path, back, w));
  EXPECT_EQ(back.Copies, 2);
  EXPECT_EQ(back.Orientation, 1);
  EXPECT_EQ(w.dataFont.name, QStringLiteral("Courier New"));
  EXPECT_EQ(w.dataFont.size, 11);
  EXPECT_TRUE(w.printTotals);
  EXPECT_EQ(w.totalsCaption, QStringLiteral("Totali"));
  EXPECT_EQ(w.columnsMask, QStringLiteral("SNS"));
  EXPECT_EQ(w.boldMask, QStringLiteral("NSN"));
  EXPECT_EQ(w.headingLines, window.headingLines);
  EXPECT_TRUE(w.notesLines.isEmpty());
  EXPECT_EQ(w.notesPersonal, window.notesPersonal);
}

TEST_F(TablePrintSettingsTest, AMissingFileLeavesTheValues) {
  TablePrintSettingsState settings;
  settings.Copies = 3;
  TablePrintWindowValues window;
  EXPECT_FALSE(LoadTablePrintSettings(pathOf(QStringLiteral("nessuno.Dst")), settings, window));
  EXPECT_EQ(settings.Copies, 3);
}

TEST_F(TablePrintSettingsTest, ABadNumberReadsAsZeroAndIsReportedOnce) {
  QStringList lines = TablePrintSettingsLines({}, {});
  lines[5] = QStringLiteral("due");
  TablePrintSettingsState back;
  TablePrintWindowValues w;
  bool error = false;
  ReadTablePrintSettingsLines(lines, back, w, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(back.Copies, 0);
}

}  // namespace
