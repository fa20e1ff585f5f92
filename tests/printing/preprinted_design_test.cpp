// The design grid of a pre-printed form and the long texts spread over the rows.
#include "printing/preprinted_design.h"

#include "core/number_format.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Each test starts from a grid built from a model with eight filled rows. Grid index r is form row
// r, so index 0 holds no form row.
class PreprintedDesignTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    PreprintedFormModel m;
    // Every number depends on the row, so a row that lands in the wrong place shows up: row 3 has
    // Lung1 30, x1 3 and y1 15. Rows from 9 on keep the defaults and serve as the unfilled ones.
    for (int n = 1; n <= 8; ++n) {
      m.row(n).ConstantName = QStringLiteral("Riga %1").arg(n);
      m.row(n).Positions[0].Lung1 = 10 * n;
      m.row(n).Positions[0].x1 = n;
      m.row(n).Positions[0].y1 = 5 * n;
      m.row(n).Positions[1].Cart1 = QStringLiteral("Arial");
    }
    grid = DesignGridFromModel(m);
  }
  static QString Y(double value) { return core::FormatNumber(11, true, value); }
  DesignGrid grid;
};

TEST_F(PreprintedDesignTest, TheGridHasItsTitlesAndReadsBackItsModel) {
  ASSERT_EQ(grid.size(), kPreprintedFormRows + 1);
  const QStringList titles = DesignGridTitles();
  ASSERT_EQ(titles.size(), kDesignColumns);
  EXPECT_EQ(titles[3], QStringLiteral("Lung-1"));
  EXPECT_EQ(titles[6], QStringLiteral("Carattere-1"));
  EXPECT_EQ(titles[13], QStringLiteral("Carattere-2"));
  EXPECT_EQ(titles[26], QStringLiteral("Tp-3"));
  EXPECT_EQ(grid[9][3], QString()) << "0 shows empty";
  PreprintedFormModel back;
  bool error = false;
  // One good and one bad text are typed before the grid is read back. The bad cell raises the
  // error flag but does not stop the reading: row 2 still yields 12 and row 3 still yields 30.
  grid[2][kDesignKindColumn] = QStringLiteral("12");
  grid[4][4] = QStringLiteral("x?");
  CollectDesignGrid(grid, back, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(back.row(2).Positions[0].Tipo1, 12);
  EXPECT_EQ(back.row(4).Positions[0].x1, 0) << "a bad number reads 0";
  EXPECT_EQ(back.row(3).Positions[0].Lung1, 30);
  EXPECT_DOUBLE_EQ(back.row(3).Positions[0].y1, 15);
}

TEST_F(PreprintedDesignTest, PlusCopiesTheCellAboveAndDotTheFontAbove) {
  EXPECT_EQ(NormalizeDesignCell(grid, 5, DesignPlaceColumn(0) + 1, QStringLiteral("+")), grid[4][4]);
  EXPECT_EQ(NormalizeDesignCell(grid, 5, DesignPlaceColumn(1) + 3, QStringLiteral(".")), QStringLiteral("Arial"));
  // Column 1 of rows 1 and 2 has a fixed caption, so whatever is typed there gives way to it.
  EXPECT_EQ(NormalizeDesignCell(grid, 1, 1, QStringLiteral("x")), QStringLiteral("Importo in cifre"));
  EXPECT_EQ(NormalizeDesignCell(grid, 2, 1, QStringLiteral("x")), QStringLiteral("Importo in lettere"));
  EXPECT_EQ(NormalizeDesignCell(grid, 5, 2, QStringLiteral(" [Città]\t")), QStringLiteral("[Città]"));
}

TEST_F(PreprintedDesignTest, RowsAreDeletedDuplicatedAndPastedBeforeTheCurrentOne) {
  // The comparisons use mid(1) because column 0 is the row number, which belongs to the position
  // and does not travel with the content.
  const DesignGrid before = grid;
  const QString stored = CopyDesignRow(grid, 7);
  PasteDesignRow(grid, 3, stored);
  EXPECT_EQ(grid[3].mid(1), before[7].mid(1));
  EXPECT_EQ(grid[3][0], QStringLiteral("3"));
  // Pasting inserts: old rows 3 to 249 each move down by one. The loop stops before the last row
  // because old row 250 has no place left and drops out.
  for (int r = 3; r < kPreprintedFormRows; ++r) EXPECT_EQ(grid[r + 1].mid(1), before[r].mid(1)) << r;

  grid = before;
  DuplicateDesignRow(grid, kPreprintedFormRows);
  EXPECT_EQ(grid, before) << "row 250 is not duplicated";
  DuplicateDesignRow(grid, 2);
  EXPECT_EQ(grid[3].mid(1), before[2].mid(1));
  EXPECT_EQ(grid[4].mid(1), before[3].mid(1));
  // Row 2 and its copy are equal, so deleting one of them brings old row 3 back to its place.
  DeleteDesignRow(grid, 2);
  EXPECT_EQ(grid[2].mid(1), before[2].mid(1));
  EXPECT_EQ(grid[3].mid(1), before[3].mid(1));
  grid[kPreprintedFormRows][1] = QStringLiteral("ultima");
  DeleteDesignRow(grid, kPreprintedFormRows);
  EXPECT_EQ(grid[kPreprintedFormRows][1], QString());
}

TEST_F(PreprintedDesignTest, MovingAllRowsChangesOnlyTheFilledOnes) {
  const int y = DesignPlaceColumn(0) + 2;
  // The step is typed with a decimal comma. Row 3 goes from 15 to 16,5, while row 9 stays empty
  // instead of becoming 1,5.
  ASSERT_TRUE(MoveDesignValues(grid, 1, y, QStringLiteral("1,5"), MoveScope::AllRows));
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(grid[r][y], Y(5 * r + 1.5)) << r;
  EXPECT_EQ(grid[9][y], QString());
  // This continues from the moved values: row 2 goes from 11,5 back to 10 and row 3 keeps its
  // 16,5.
  ASSERT_TRUE(MoveDesignValues(grid, 2, y, QStringLiteral("-1,5"), MoveScope::CurrentRow));
  EXPECT_EQ(grid[2][y], Y(10));
  EXPECT_EQ(grid[3][y], Y(16.5));
  EXPECT_FALSE(MoveDesignValues(grid, 2, y, QStringLiteral("abc"), MoveScope::CurrentRow));
}

TEST_F(PreprintedDesignTest, ALongTextContinuesOnlyInRowsMarkedWithAQuote) {
  PreprintedFormState& s = PreprintedForm();
  // RowCaptions counts from 0 while value() takes the form row, so index 10 is the caption of row
  // 11 and index 11 that of row 12. At width 40 the 100 characters need three rows, and the result
  // is the last row used, 12.
  s.RowCaptions[10] = QStringLiteral("Causale \"2\"");
  s.RowCaptions[11] = QStringLiteral("Causale \"3\"");
  QString hundred = QStringLiteral(
      "Pagamento fattura 125 del 12/12/2026 per fornitura di materiale elettrico vario, "
      "trasporto incluso.");
  hundred = hundred.leftJustified(100, QLatin1Char('.'));
  EXPECT_EQ(SpreadLongDescription(10, hundred, 40), 12);
  EXPECT_FALSE(s.value(10).isEmpty());
  EXPECT_FALSE(s.value(11).isEmpty());
  EXPECT_FALSE(s.value(12).isEmpty());
  EXPECT_LE(s.value(10).size(), 40);

  // A fresh state drops the values of the first spread. Only row 12 is marked now, and since the
  // text cannot skip over row 11 it ends in row 10.
  PreprintedForm() = PreprintedFormState();
  PreprintedForm().RowCaptions[11] = QStringLiteral("Causale \"3\"");
  EXPECT_EQ(SpreadLongDescription(10, hundred, 40), 10) << "row 11 unmarked";
  EXPECT_TRUE(PreprintedForm().value(11).isEmpty());
}

TEST_F(PreprintedDesignTest, ThePageImagesEditorStepsThroughThePrintedRows) {
  PreprintedFormModel m;
  m.row(3).Positions[0].Lung1 = 40;
  m.row(3).Positions[0].x1 = 10;
  m.row(3).Positions[0].y1 = 50;
  m.row(7).Positions[0].Lung1 = 20;
  // The search starts after the given row and wraps around at the end, so 7 leads back to 3. A
  // form with no used row gives the last row number.
  EXPECT_EQ(NextUsedFormRow(m, 0), 3);
  EXPECT_EQ(NextUsedFormRow(m, 3), 7);
  EXPECT_EQ(NextUsedFormRow(m, 7), 3);
  EXPECT_EQ(NextUsedFormRow(PreprintedFormModel(), 0), kPreprintedFormRows);
  // At scale 4 the point (80, 200) is 20, 50 in form units, inside row 3, which runs from x 10 to
  // 50 at y 50. At y 90 no field is hit and the answer is 0.
  EXPECT_EQ(PickFieldAtPoint(m, 4, 4, 20 * 4, 50 * 4), 3);
  EXPECT_EQ(PickFieldAtPoint(m, 4, 4, 20 * 4, 90 * 4), 0);
}

}  // namespace
