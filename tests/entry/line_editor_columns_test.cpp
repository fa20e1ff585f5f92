// The line editor's columns: the column order, headings, widths, colours and alignment.
#include "entry/line_editor_columns.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "entry/line_editor.h"
#include "line_editor_fixture.h"
#include "masters/analysis_categories.h"

namespace {

using entry::EditorColumnOf;
using entry_testing::LineEditorTest;

// Adds nothing to the base fixture and just gives these tests a suite name of their own. The tests
// change the column order and the parameters, then read back positions, headings, widths and
// colours through the same functions the editor's grid uses.
class LineEditorColumnsTest : public LineEditorTest {};

// The place of a letter in the order text is the column of its field: A is the code, B the
// description, T the sixth extra field. In "BACD..." B comes first, so the description takes
// column 1 and the code column 2. In the 25-letter text B is also first while A falls back to 1,
// so two fields share that column.
TEST_F(LineEditorColumnsTest, ColumnOrderPlacesLettersAndFallsBackToDefaults) {
  struct Case {
    bool custom;
    QString order;
    int codeColumn, descriptionColumn, extra6Column;
  };
  const Case cases[] = {
      {false, QStringLiteral("BACDEFGHIJKLMNOPQRST"), 1, 2, 20},  // the order is off
      {true, QString(), 1, 2, 20},                                // an empty order text
      {true, QStringLiteral("BACDEFGHIJKLMNOPQRST"), 2, 1, 20},
      {true, QStringLiteral("TBCDEFGHIJKLMNOPQRSA"), 20, 2, 1},
      // 25 letters: A stands at 22, beyond the twenty columns, and keeps column 1.
      {true, QStringLiteral("BCDEFGHIJKLMNOPQRSTUVAWXY"), 1, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.toStdString());
    documents::DocParams().DocCustomColumnOrder = c.custom;
    documents::DocParams().DocColumnOrder = c.order;
    // The parameters alone change nothing: the positions are worked out here and kept until the
    // next call.
    entry::ComputeEditorColumns();
    EXPECT_EQ(EditorColumnOf(entry::kFieldCode), c.codeColumn);
    EXPECT_EQ(EditorColumnOf(entry::kFieldDescription), c.descriptionColumn);
    EXPECT_EQ(EditorColumnOf(entry::kFieldExtra6), c.extra6Column);
  }
}

TEST_F(LineEditorColumnsTest, HeadingsFollowTheOrderTheSideAndTheCostRight) {
  // Sets the positions directly from an order text, leaving the document parameters alone. With A
  // and B exchanged, headings 1 and 2 change places too.
  entry::EditorColumns().EditorColumnOf = entry::EditorColumnsFromOrder(true, QStringLiteral("BACDEFGHIJKLMNOPQRST"));
  entry::EditorHeadingTexts t;
  t.amountCaption = QStringLiteral("Importo iva e.");
  t.packagesCaption = QStringLiteral("Colli");
  t.categories = {QStringLiteral("Tipo"), QStringLiteral("Marca"), QStringLiteral("Linea"), QStringLiteral("Reparto")};
  // The sorted column is marked by an asterisk in front of its heading, here the quantity in
  // column 3; -1, used further down, marks none.
  t.sortColumn = 3;
  QStringList h = entry::EditorHeadings(t);
  // Stops the test if the size is wrong, as the lines below index the list directly.
  ASSERT_EQ(h.size(), entry::kEditorGridColumns);
  EXPECT_EQ(h[0], QStringLiteral("N."));
  EXPECT_EQ(h[1], QStringLiteral("Descrizione"));
  EXPECT_EQ(h[2], QStringLiteral("Codice"));
  EXPECT_EQ(h[3], QStringLiteral("*Quantità"));
  EXPECT_EQ(h[5], QStringLiteral("Prezzo vend"));
  EXPECT_EQ(h[6], QStringLiteral("Importo iva e."));
  EXPECT_EQ(h[10], QStringLiteral("Tipo"));
  EXPECT_EQ(h[14], QStringLiteral("Costo"));
  EXPECT_EQ(h[21], QStringLiteral("Selez."));
  EXPECT_EQ(h[22], QString());
  // On the purchase side the same price column is headed as a cost, and without the right to see
  // costs the heading of the cost column is left empty.
  t.salesSide = false;
  t.mayShowCosts = false;
  t.sortColumn = -1;
  h = entry::EditorHeadings(t);
  EXPECT_EQ(h[5], QStringLiteral("Costo acqu"));
  EXPECT_EQ(h[14], QString());
  EXPECT_EQ(entry::DeadlineHeadings(),
            (QStringList{QStringLiteral("Rata"), QString(), QStringLiteral("Data"), QStringLiteral("Importo")}));
}

TEST_F(LineEditorColumnsTest, WidthsShareTheClientWidthAndTheDescriptionTakesTheRest) {
  // A width of 1000 makes the shares easy to read: 60 is 6 per cent, 120 is 12. The description
  // gets what the columns up to the unit leave, here 1000 - 560 = 440; the columns after the unit
  // are not taken off.
  const auto w = entry::EditorColumnWidths(1000, true);
  EXPECT_EQ(w[0], 60);
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldCode)], 120);
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldPrice)], 80);
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldUnit)], 40);        // as the VAT column
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldCategory5)], 120);  // as the code column
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldCost)], 80);
  EXPECT_EQ(w[EditorColumnOf(entry::kFieldDescription)],
            1000 - 60 - 120 - 80 - 50 - 80 - 90 - 40 - 40);  // up to the unit
  // The row state is data for the drawing code, not for the user, so its column shrinks to one
  // pixel. A cost that may not be seen is treated the same way just below.
  EXPECT_EQ(w[entry::kRowStateColumn], 1);
  EXPECT_EQ(entry::EditorColumnWidths(1000, false)[EditorColumnOf(entry::kFieldCost)], 1);
  // The four widths add up to the full 200: 30 + 30 + 66 + 74.
  EXPECT_EQ(entry::DeadlineColumnWidths(200), (std::array<int, 4>{30, 30, 66, 74}));
}

TEST_F(LineEditorColumnsTest, ColoursAndAlignment) {
  const int cost = EditorColumnOf(entry::kFieldCost), vat = EditorColumnOf(entry::kFieldVat);
  EXPECT_EQ(entry::EditorFontColor(EditorColumnOf(entry::kFieldCode), true), 0x800000);
  EXPECT_EQ(entry::EditorFontColor(EditorColumnOf(entry::kFieldPrice), true), 0x000080);
  EXPECT_EQ(entry::EditorFontColor(EditorColumnOf(entry::kFieldDiscount), true), 0x0000FF);
  // The cost of a user who may not see costs: white on white.
  entry::EditorCellPlace p;
  // Row 2 is not the current row and would get the stripe colour; the hidden cost must win over
  // it, or the text would stand out against the stripe.
  p.column = cost;
  p.row = 2;
  p.currentRow = 1;
  p.stripeColour = 0x00E0E0E0;
  p.mayShowCosts = false;
  EXPECT_EQ(entry::EditorFontColor(cost, false), 0xFFFFFF);
  EXPECT_EQ(entry::EditorCellColor(p), 0xFFFFFF);
  // The VAT column: centred in the heading row, right-aligned in the data rows (right wins).
  EXPECT_TRUE(entry::IsEditorCentred(vat));
  EXPECT_TRUE(entry::IsEditorRightAligned(vat));
  EXPECT_FALSE(entry::IsEditorRightAligned(EditorColumnOf(entry::kFieldDescription)));
  EXPECT_TRUE(entry::IsEditorCentred(EditorColumnOf(entry::kFieldExtra1)));
  struct Case {
    QString state;
    int row;
    int colour;
  };
  const entry::EditorColumnsState& s = entry::EditorColumns();
  // States "1", "2" and "3" pick a configured colour, any other number is itself the colour, and
  // an empty state leaves the row white or striped. Rows 1 and 2 with an empty state show the two
  // sides of the stripe.
  const Case cases[] = {{QStringLiteral("1"), 1, s.UnderStockRowColor},
                        {QStringLiteral("2"), 1, s.MarkedRowColor},
                        {QStringLiteral("3"), 1, s.MissingArticleRowColor},
                        {QStringLiteral("255"), 1, 255},
                        {QString(), 1, 0xFFFFFF},
                        {QString(), 2, 0x00E0E0E0}};
  p.column = EditorColumnOf(entry::kFieldDescription);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.toStdString());
    p.rowState = c.state;
    p.row = p.currentRow = c.row;  // the current row is drawn unshaded
    EXPECT_EQ(entry::EditorCellColor(p), c.colour);
  }
  // The last case left an empty state on a striped row; the highlight covers the stripe.
  p.highlighted = true;
  EXPECT_EQ(entry::EditorCellColor(p), 0xA6FFA6);
}

TEST_F(LineEditorColumnsTest, RowsNumbersSortColumnAndCategoryCaptions) {
  entry::LineEditorGrid& grid = entry::EditorLines();
  // The result does not tell whether rows were added: the second call answers false although the
  // grid goes from 201 to 702 rows.
  EXPECT_TRUE(entry::EnsureEditorRows(grid, 100, false));
  EXPECT_EQ(grid.programRowCount(), 201);
  EXPECT_FALSE(entry::EnsureEditorRows(grid, 101, true));
  EXPECT_EQ(grid.programRowCount(), 702);
  putRow(3, {{entry::kFieldCode, QStringLiteral("NUOVO")}});
  // "New" in the number column is a mark, not a number. Renumbering must leave it alone while the
  // rows around it, such as row 4, get their own position.
  grid.setCell(entry::kRowNumberColumn, 3, QStringLiteral("New"));
  entry::NumberEditorRows(grid, false);
  EXPECT_EQ(grid.cell(entry::kRowNumberColumn, 3), QStringLiteral("New"));
  EXPECT_EQ(grid.cell(entry::kRowNumberColumn, 4), QStringLiteral("4"));
  entry::ClearEditorRows(grid);
  EXPECT_EQ(cell(entry::kFieldCode, 3), QString());
  entry::SetSortColumn(EditorColumnOf(entry::kFieldDescription));
  EXPECT_EQ(grid.cell(2, 0), QStringLiteral("*Descrizione"));
  EXPECT_TRUE(entry::RefreshCategoryCaptions());
  EXPECT_FALSE(entry::RefreshCategoryCaptions());  // the lists have not changed since
  // Changes a caption together with the load counter, as a fresh load of the lists would. The next
  // refresh then answers true and writes the caption into the heading row.
  masters::Categories().CategoryListCaptions[6] = QStringLiteral("Famiglia");
  ++masters::Categories().CategoryLoadCount;
  EXPECT_TRUE(entry::RefreshCategoryCaptions());
  EXPECT_EQ(grid.cell(EditorColumnOf(entry::kFieldCategory6), 0), QStringLiteral("Famiglia"));
}

// A hidden cost tells nothing: every digit is changed in its place (past the key's length too),
// the separators, sign and blanks stay, and the same call gives the cost back.
TEST_F(LineEditorColumnsTest, HiddenCostsAreScrambledBothWays) {
  // The samples cover signs, leading blanks, thousands separators, bare zeros and a run of twenty
  // digits.
  for (const char* cost : {"12,50", "-1.234,56", "0", "0,00", "  81,25", "9.999.999,99", "12345678901234567890"}) {
    SCOPED_TRACE(cost);
    const QString plain = QString::fromLatin1(cost);
    const QString shown = entry::CostCellText(plain, false);
    // The length is checked first because the loop below reads both texts at the same index.
    ASSERT_EQ(shown.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
      if (plain[i].isDigit()) {
        EXPECT_TRUE(shown[i].isDigit()) << i;
        // A digit that stayed the same would give away part of the cost, so each one has to
        // differ, zeros included.
        EXPECT_NE(shown[i], plain[i]) << i;
      } else {
        EXPECT_EQ(shown[i], plain[i]) << i;
      }
    }
    EXPECT_EQ(entry::CostCellText(shown, false), plain);
    // With the right to see costs the text passes through untouched.
    EXPECT_EQ(entry::CostCellText(plain, true), plain);
  }
  // The quantity takes its format from the system settings, the article code has the fixed format
  // 1.
  EXPECT_EQ(entry::ColumnFormatCode(EditorColumnOf(entry::kFieldQuantity)), core::SystemData().QuantityFormat);
  EXPECT_EQ(entry::ColumnFormatCode(EditorColumnOf(entry::kFieldCode)), 1);
}

}  // namespace
