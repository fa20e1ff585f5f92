// The text report of a grid: line capacity, cells and separators, the caller's mask.
#include "printing/text_report.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

using namespace printing;

namespace {

// Checks the text report writer directly, without preview or dialog, on small grids with capital
// letters as titles and one row of small letters. WriteGridToText takes the mask by reference and
// may fill it in, so each test passes a variable of its own. The caller owns the returned grid.
QStandardItemModel* OneRowGrid(int columns) {
  auto* grid = new QStandardItemModel(2, columns);
  for (int c = 0; c < columns; ++c) {
    grid->setItem(0, c, new QStandardItem(QString(QChar(u'A' + c))));
    grid->setItem(1, c, new QStandardItem(QString(QChar(u'a' + c))));
  }
  return grid;
}

TEST(TextReportTest, A4UprightAtSizeNineHoldsAHundredCharacters) {
  TextReportParameters p;
  EXPECT_EQ(TextLineCapacity(p), 100);
  EXPECT_EQ(TextWidthLabel(42, 100), QStringLiteral("Larghezza stampa car. 42 / 100"));
  // Too many extra lines stop at the limit of 10, but a font size that is too small goes back to
  // 9.
  p.PrintExtraLines = 12;
  p.ListPrintFontSize = 3;
  ClampPrintParameters(p);
  EXPECT_EQ(p.PrintExtraLines, 10);
  EXPECT_EQ(p.ListPrintFontSize, 9);
}

TEST(TextReportTest, ABlankMaskPrintsTheFirstNineColumnsAndIsGivenBack) {
  std::unique_ptr<QStandardItemModel> grid(OneRowGrid(12));
  QString mask;
  const TextReport report = WriteGridToText(*grid, 1, 0, {}, mask, {});
  EXPECT_EQ(mask, QStringLiteral("SSSSSSSSS"));
  EXPECT_TRUE(report.lines.join(u'\n').contains(QStringLiteral("  a b c d e f g h i ")));
  // The tenth column, "j", is the first one past the default mask.
  EXPECT_FALSE(report.lines.join(u'\n').contains(u'j'));
}

TEST(TextReportTest, VerticalRulesOrBlanksBetweenCells) {
  std::unique_ptr<QStandardItemModel> grid(OneRowGrid(3));
  QString mask = QStringLiteral("SSS");
  TextReportParameters p;
  p.PrintVerticalRule = true;
  EXPECT_EQ(WriteGridToText(*grid, 1, -1, {}, mask, p).lines.at(3), QStringLiteral(" |a|b|c|"));
  p.PrintVerticalRule = false;
  EXPECT_EQ(WriteGridToText(*grid, 1, -1, {}, mask, p).lines.at(3), QStringLiteral("  a b c "));
}

TEST(TextReportTest, NoSelectedColumnWritesNothing) {
  std::unique_ptr<QStandardItemModel> grid(OneRowGrid(3));
  // An all-N mask is not a blank one: it does not fall back to nine columns, and not even the
  // title is written.
  QString mask = QStringLiteral("NNN");
  EXPECT_TRUE(WriteGridToText(*grid, 1, 0, {}, mask, {}).lines.isEmpty());
}

}  // namespace
