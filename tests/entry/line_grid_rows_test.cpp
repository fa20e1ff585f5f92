// Row housekeeping of the line grid and the full rebuild of the document from it: insert and
// delete, rows deleted by value, the sort by the kind's key, the totals by code, the
// point-of-sale column and the header fields of the editor's pages.
#include "entry/line_grid_rows.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "entry/line_grid_lines.h"
#include "entry/line_grid_pages.h"
#include "line_grid_fixture.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

// The cases type rows into the one shared editor grid, run an operation on it and read the cells
// back. Some then check the document lines or the header, because the deletion by value and the
// full rebuild carry the grid over into the document. The helpers are static since that state is
// global, not held by the fixture.
class LineGridRowsTest : public LineGridTest {
 protected:
  // The reader installed by the rebuild case stays registered after its body ends, so it is
  // removed here, before the base fixture takes down its own state.
  void TearDown() override {
    InstallEditorPagesReader(nullptr);
    LineGridTest::TearDown();
  }
  // Fills from row 1 with no gaps and gives each row quantity 2, the figure the totals by code
  // rest on. Rows below the last code are not cleared.
  static void putCodes(const QStringList& codes) {
    int row = 0;
    for (const QString& c : codes)
      putRow(++row, {{kFieldCode, c},
                     {kFieldDescription, QStringLiteral("Articolo ") + c},
                     {kFieldQuantity, QStringLiteral("2")}});
  }
  // Blank rows above the last filled one come out as empty strings, so a code's position in the
  // list also tells its row.
  static QStringList codes() {
    QStringList out;
    for (int r = 1; r <= EditorLines().lastFilledRow(); ++r) out << cell(kFieldCode, r);
    return out;
  }
};

TEST_F(LineGridRowsTest, InsertAndDeleteMoveTheRowsBelow) {
  putCodes({"A", "B", "C"});
  InsertGridRow(EditorLines(), 2);
  EXPECT_EQ(codes(), (QStringList{"A", "", "B", "C"}));
  EXPECT_TRUE(HeaderEditor().DocumentModified);
  DeleteGridRow(EditorLines(), 1);
  EXPECT_EQ(codes(), (QStringList{"", "B", "C"}));
  // C stood in row 4 before the deletion. The number belongs to the position and does not travel
  // with the row.
  EXPECT_EQ(EditorLines().cell(kRowNumberColumn, 3), QStringLiteral("3"));
}

TEST_F(LineGridRowsTest, RowsWithAValueAreDeletedAndTheLinesCompacted) {
  putCodes({"A", "b ", "C", "B"});
  // Rows 2 and 4 both go: "b " and "B" match despite the case and the trailing space.
  EXPECT_EQ(DeleteRowsWithValue(EditorLines(), EditorColumnOf(kFieldCode), 2), 2);
  EXPECT_EQ(codes(), (QStringList{"A", "C"}));
  // Nothing here rebuilds the lines explicitly; the deletion itself brings the document into step
  // with the grid.
  EXPECT_EQ(documents::CountDocumentLines(), 2);
}

TEST_F(LineGridRowsTest, ZeroAmountRowsKeepOnlyWhatNamesThem) {
  putRow(1, {{kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldAmount, QStringLiteral("10,00")},
             {kFieldExtra1, QStringLiteral("x")}});
  putRow(2, {{kFieldCode, QStringLiteral("B")},
             {kFieldDescription, QStringLiteral("Omaggio")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldAmount, QStringLiteral("0,00")},
             {kFieldVat, QStringLiteral("22")}});
  putRow(3, {{kFieldDescription, QStringLiteral("Nota")}});
  // Only row 2 counts. Row 3 has an empty amount, which is not taken as zero, so a plain note
  // survives.
  EXPECT_EQ(ClearDataOfZeroAmountRows(EditorLines()), 1);
  EXPECT_EQ(cell(kFieldQuantity, 1), QStringLiteral("2"));
  EXPECT_EQ(cell(kFieldExtra1, 1), QStringLiteral("x"));
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Omaggio"));
  // The joined text is empty only if all three cells are.
  EXPECT_EQ(cell(kFieldQuantity, 2) + cell(kFieldVat, 2) + cell(kFieldAmount, 2), QString());
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Nota"));
}

TEST_F(LineGridRowsTest, SortByTheKindsKey) {
  putCodes({"C", "A", "B"});
  // Key 0 leaves the typed order alone, while key 1 sorts by code.
  SortGridByDocumentKey(EditorLines(), 0);
  EXPECT_EQ(codes(), (QStringList{"C", "A", "B"}));
  SortGridByDocumentKey(EditorLines(), 1);
  EXPECT_EQ(codes(), (QStringList{"A", "B", "C"}));
  // The description has moved with its code, so whole rows are sorted.
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Articolo A"));
}

TEST_F(LineGridRowsTest, QuantitiesTotalledByCode) {
  putCodes({"A", "B", "A"});
  putRow(4, {{kFieldDescription, QStringLiteral("Nota")}, {kFieldExtra1, QStringLiteral("x")}});
  TotalQuantitiesByCode(EditorLines(), false);
  // Rows 1 and 3 share code A: 2 + 2 = 4, written on the first of them and left blank on the
  // repeat. Row 4 has no code, so it gets no total and loses the "x" it held.
  EXPECT_EQ(cell(kFieldExtra1, 1), quantity(4));
  EXPECT_EQ(cell(kFieldExtra1, 2), quantity(2));
  EXPECT_TRUE(cell(kFieldExtra1, 3).isEmpty());
  EXPECT_TRUE(cell(kFieldExtra1, 4).isEmpty());
  EXPECT_FALSE(HeaderEditor().DocumentModified);
}

TEST_F(LineGridRowsTest, PointOfSaleFromTheReferenceLines) {
  documents::DocParams().DocStorePointColumn = 2;
  putRow(1, {{kFieldDescription, QStringLiteral("Vite")}});
  putRow(2, {{kFieldDescription, QStringLiteral("DDT N. 12 DEL 03/12/2026 pv Bologna Centro")}});
  putRow(3, {{kFieldDescription, QStringLiteral("Tassello")}});
  putRow(4, {{kFieldDescription, QStringLiteral("DDT N. 14 DEL 05/12/2026")}});
  putRow(5, {{kFieldDescription, QStringLiteral("Colla")}});
  FillPointOfSaleColumn(EditorLines());
  // The parameter counts the additional columns from 1, so column 2 is one past the first.
  const int field = kFieldExtra1 + 1;
  EXPECT_TRUE(cell(field, 1).isEmpty());
  EXPECT_TRUE(cell(field, 2).isEmpty());
  EXPECT_EQ(cell(field, 3), QStringLiteral("Bologna Centro"));
  EXPECT_TRUE(cell(field, 4).isEmpty());
  // The reference in row 4 names no point of sale and does not reset the earlier one, so row 5
  // still takes the name read from row 2.
  EXPECT_EQ(cell(field, 5), QStringLiteral("Bologna Centro"));
}

TEST_F(LineGridRowsTest, RebuildTakesRowFiveAsTheFifthLineAndThePagesFields) {
  documents::DocParams().DocListSortOrder = 0;
  putRow(5, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("1")}});
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Both fields start with values the reader does not supply, so the checks can tell an
  // overwritten field (3 becomes 12) from an untouched one.
  h.TpBloccaTot = 1;
  h.COPASC9 = 3;
  InstallEditorPagesReader([] {
    EditorPageFields f;
    f.deadlineCode = QStringLiteral("12");
    f.lockDeadlines = true;
    return f;
  });
  ASSERT_TRUE(RebuildDocumentFromGrid());
  EXPECT_EQ(documents::CountDocumentLines(), 5);
  EXPECT_EQ(h.COPASC9, 12);
  EXPECT_TRUE(h.BloccaScadOk);
  EXPECT_EQ(h.TpBloccaTot, 1);  // the locks are not shown: kept
}

TEST_F(LineGridRowsTest, PageFieldsIntoTheHeader) {
  documents::Rec_TestFatt2v h;
  h.DGG = 10;
  h.DMM = 5;
  h.DAA = 2026;
  EditorPageFields f;
  // The first date falls before the document's own, 10 May 2026.
  f.dates = EditorDates{QDate(2026, 5, 2), QStringLiteral("Data di Registrazione"), QDate(2026, 4, 30)};
  f.locks = EditorTotalLocks{.lockTotals = true,
                             .taxable = QStringLiteral("100"),
                             .tax = QStringLiteral("22"),
                             .total = QStringLiteral("122")};
  EXPECT_TRUE(StorePageFieldsInHeader(f, h));
  EXPECT_EQ(h.RgG, 2);
  EXPECT_EQ(h.CpM, 4);
  EXPECT_EQ(h.TpBloccaTot, 1);
  EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 122);
  // The same header is used again, so the earlier 1 must be replaced by 3 and not merely left in
  // place.
  f.locks = EditorTotalLocks{.centOnVat = true};
  StorePageFieldsInHeader(f, h);
  EXPECT_EQ(h.TpBloccaTot, 3);
}

TEST_F(LineGridRowsTest, AnEarlierFirstDateIsWarnedAfterApril2016) {
  const QDate document(2016, 6, 1);
  // Being earlier than the document is not enough: 31 March 2016 passes and 2 April is warned
  // about.
  EXPECT_FALSE(IsRegistrationDateWarned(QDate(2016, 3, 31), document));
  EXPECT_TRUE(IsRegistrationDateWarned(QDate(2016, 4, 2), document));
  EXPECT_FALSE(IsRegistrationDateWarned(QDate(2016, 6, 2), document));
  EXPECT_EQ(RegistrationDateWarning(4, QStringLiteral("Valido fino al")),
            QStringLiteral("La data \"Valido fino al\" è precedente alla data del documento"));
  // A label that already starts with "Data" is quoted without a second "data" in front of it.
  EXPECT_EQ(RegistrationDateWarning(3, QStringLiteral("Data di Consegna")),
            QStringLiteral("La \"Data di Consegna\" è precedente alla data del documento"));
}

}  // namespace
