// The current document's lines in the grids of other forms, in the user's column order.
#include "entry/document_lines_grid.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStandardItemModel>

#include "core/custom_parameters.h"
#include "core/grid_utilities.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "line_editor_fixture.h"
#include "storage/archive_names.h"

namespace {

using core::GridCell;
using entry_testing::LineEditorTest;

class DocumentLinesGridTest : public LineEditorTest {
 protected:
  QStandardItemModel grid{1, 14};
};

TEST_F(DocumentLinesGridTest, EmptyDocumentKeepsTheHeadingsAndOneRow) {
  EXPECT_FALSE(entry::FillDocumentLinesGrid(grid, {}));
  EXPECT_EQ(core::GridRowCount(grid), 2);
  EXPECT_EQ(grid.columnCount(), 20);
  EXPECT_EQ(GridCell(grid, 0, 0), QStringLiteral("N."));
  EXPECT_EQ(GridCell(grid, 1, 0), QStringLiteral("Codice"));
  EXPECT_EQ(GridCell(grid, 6, 0), QStringLiteral("Importo"));
  EXPECT_EQ(GridCell(grid, 1, 1), QString());
}

TEST_F(DocumentLinesGridTest, LinesInTheCustomOrderWithTheirTexts) {
  documents::DocParams().DocCustomColumnOrder = true;
  documents::DocParams().DocColumnOrder = QStringLiteral("BACDEFGHIJKLMNOPQRST");
  addHardwareLines();
  EXPECT_TRUE(entry::FillDocumentLinesGrid(grid, {}));
  EXPECT_EQ(GridCell(grid, 1, 0), QStringLiteral("Descrizione"));
  EXPECT_EQ(GridCell(grid, 2, 0), QStringLiteral("Codice"));
  EXPECT_EQ(GridCell(grid, 2, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(GridCell(grid, 0, 5), QStringLiteral("5"));
  EXPECT_EQ(GridCell(grid, 4, 1), QStringLiteral("10"));  // the discount
  EXPECT_EQ(core::GridRowCount(grid), 6);                 // the titles and the five lines
  EXPECT_FALSE(entry::FillDocumentLinesGrid(grid, {}));   // the widths are adjusted once
  // The painting answers follow the columns of the fill.
  EXPECT_EQ(entry::GetDocumentLinesGridFontColor(1), 0x800000);
  EXPECT_TRUE(entry::IsDocumentLinesGridRightAligned(3));
  EXPECT_TRUE(entry::IsDocumentLinesGridCentred(7));
  EXPECT_EQ(entry::GetDocumentLinesGridCellColor(2, 2), core::SystemData().SalesGridColor);
}

// The windows fill a new grid each time, with no columns yet: the user's order holds there too,
// in both layouts, and the painting answers follow it.
TEST_F(DocumentLinesGridTest, ANewGridTakesTheCustomOrderInBothLayouts) {
  documents::DocParams().DocCustomColumnOrder = true;
  documents::DocParams().DocColumnOrder = QStringLiteral("BACDEFGHIJKLMNOPQRST");
  addHardwareLines();
  for (const bool documentColumns : {false, true}) {
    SCOPED_TRACE(documentColumns);
    const int first = documentColumns ? 2 : 1;
    QStandardItemModel fresh;
    entry::FillDocumentLinesGrid(fresh, {.withDocumentColumns = documentColumns});
    EXPECT_EQ(fresh.columnCount(), 20 + (documentColumns ? 1 : 0));
    EXPECT_EQ(GridCell(fresh, first, 0), QStringLiteral("Descrizione"));
    EXPECT_EQ(GridCell(fresh, first + 1, 0), QStringLiteral("Codice"));
    EXPECT_EQ(GridCell(fresh, first + 1, 1), QStringLiteral("TRP-18"));
    EXPECT_EQ(entry::GetDocumentLinesGridFontColor(first), 0x800000);
    EXPECT_TRUE(entry::IsDocumentLinesGridRightAligned(first + 2));  // the quantity
  }
}

TEST_F(DocumentLinesGridTest, DocumentColumnsShowNumberYearAndSeries) {
  addLine({QStringLiteral("A"), QStringLiteral("Pannello"), 1, 10});
  documents::Doc().CurrentDocLines->ecNdoc = 128;
  documents::Doc().CurrentDocLines->ecAnno = 2026 + 9999999 * 1;  // series B
  entry::FillDocumentLinesGrid(grid, {.withDocumentColumns = true, .alwaysSeries = true});
  EXPECT_EQ(grid.columnCount(), 21);
  EXPECT_EQ(GridCell(grid, 0, 0), QStringLiteral("N.Doc"));
  EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("128"));
  EXPECT_EQ(GridCell(grid, 1, 1), QStringLiteral("2026/B"));
  EXPECT_EQ(GridCell(grid, 2, 1), QStringLiteral("A"));
  EXPECT_EQ(GridCell(grid, 20, 0), storage::GetExtraColumnShortTitle(6));  // the last additional column
  entry::FillDocumentLinesGrid(grid, {.withDocumentColumns = true});
  EXPECT_EQ(GridCell(grid, 1, 1), QStringLiteral("2026"));  // one series, not asked
}

TEST_F(DocumentLinesGridTest, GiftLineShowsNoAmount) {
  core::SystemData().VatOnFreeGoods = true;
  documents::DocHeader().DAA = 2018;
  addLine({QStringLiteral("G"), QStringLiteral("Omaggio calendario"), 1, 10});
  entry::FillDocumentLinesGrid(grid, {});
  EXPECT_EQ(GridCell(grid, 6, 1), QString());
  EXPECT_EQ(GridCell(grid, 5, 1), QStringLiteral("10,00"));
}

// The lists that draw the model's own roles (the document summary's detail, the documents to
// transfer) get each cell's alignment and colours, and the price heading of the document's side.
TEST_F(DocumentLinesGridTest, PaintedLinesCarryTheirAlignmentColoursAndTheSidesPriceHeading) {
  addLine({QStringLiteral("A"), QStringLiteral("Pannello"), 2, 10});
  for (const auto& [kind, heading] : {std::pair{1, "Prezzo vend"}, std::pair{5, "Costo acqu"}}) {
    SCOPED_TRACE(kind);
    entry::FillPaintedDocumentLinesGrid(grid, documents::Doc().CurrentDocLines, kind);
    EXPECT_EQ(GridCell(grid, 5, 0), QString::fromLatin1(heading));
    const QModelIndex quantity = grid.index(0, 3);  // row 1 of the lines, under the titles
    EXPECT_EQ(quantity.data().toString(), QStringLiteral("2"));
    EXPECT_TRUE(Qt::Alignment(quantity.data(Qt::TextAlignmentRole).toInt()).testFlag(Qt::AlignRight));
    EXPECT_EQ(grid.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), core::ColourFromWindows(0x800000));
  }
}

}  // namespace
