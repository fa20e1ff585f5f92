// The correspondence of the archive's fields with the predefined fields: rows, the search by
// similar names and the save that rebuilds the map.
#include "storage/field_correspondence.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include "archive_fixture.h"
#include "storage/field_access.h"
#include "storage/forms/field_correspondence_form.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

// The archive under test has two fields: "Ragione Sociale" is field 1, and the one whose name each
// test chooses is field 2.
class FieldCorrespondenceTest : public storage_testing::ArchiveTest {
 protected:
  PArchivio makeClients(const QString& vatFieldName) {
    QFile::remove(pathOf(QStringLiteral("CLIENTI.NCD")));  // the names saved by the case before
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), vatFieldName}, {40, 11}, 1);
    WriteRecords(QStringLiteral("CLIENTI"), 1, {{QStringLiteral("Rossi"), 1, false}});
    PArchivio a = ClientsArchive();
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    return a;
  }
  // Gives 0 when no predefined field has the name, so check it before using the number minus one
  // as a row index.
  static int predefinedNamed(PArchivio a, const QString& name) {
    for (int p = 1; p <= GetPredefinedFieldCount(a); ++p)
      if (GetPredefinedFieldDefaultName(a, p) == name) return p;
    return 0;
  }
};

}  // namespace

TEST_F(FieldCorrespondenceTest, TheSearchLinksNamesOfTheSameLettersAndDigits) {
  struct Case {
    const char* fieldName;
    bool linked;
  };
  // "PARTITA-IVA" and "Partita IVA" are both PARTITAIVA once case and signs are left out; "P.IVA"
  // comes down to PIVA and stays unlinked.
  const Case cases[] = {{"P.IVA", false}, {"PARTITA-IVA", true}, {"Partita IVA", true}};
  for (const Case& c : cases) {
    PArchivio a = makeClients(QString::fromLatin1(c.fieldName));
    const int vat = predefinedNamed(a, QStringLiteral("Partita IVA"));
    ASSERT_GT(vat, 0);
    std::vector<CorrespondenceRow> rows = CorrespondenceRows(a);
    const bool exact = QString::fromLatin1(c.fieldName) == QStringLiteral("Partita IVA");
    // The row of predefined field p is at index p - 1. An identical name is linked before any
    // search, so only the other two cases start unassigned.
    EXPECT_EQ(rows[std::size_t(vat - 1)].unassigned(), !exact) << c.fieldName;
    const int changed = SearchCorrespondences(a, rows, false);
    // Counts only the links the search itself made: 1 for "PARTITA-IVA", 0 for "P.IVA", which
    // finds nothing, and 0 for the exact name, which was linked already.
    EXPECT_EQ(changed, c.linked && !exact ? 1 : 0) << c.fieldName;
    SaveCorrespondences(a, rows, QStringLiteral("Corrispondenza"));
    EXPECT_EQ(GetPredefinedFieldNumber(a, vat), c.linked ? 2 : 0) << c.fieldName;
  }
}

TEST_F(FieldCorrespondenceTest, NoFieldAssignedLeavesThePredefinedFieldWithout) {
  PArchivio a = makeClients(QStringLiteral("Partita IVA"));
  std::vector<CorrespondenceRow> rows = CorrespondenceRows(a);
  EXPECT_EQ(rows[0].archiveField, QStringLiteral("Ragione Sociale"));
  EXPECT_EQ(GetPredefinedFieldNumber(a, 1), 1);
  // The archive still has a field called "Ragione Sociale", yet the rows built again after the
  // save stay unassigned: the user's choice prevails over the equal name.
  rows[0].archiveField = kNoFieldText;
  SaveCorrespondences(a, rows, QStringLiteral("Corrispondenza"));
  EXPECT_EQ(GetPredefinedFieldNumber(a, 1), 0);
  EXPECT_TRUE(CorrespondenceRows(a)[0].unassigned());
  EXPECT_EQ(SearchResultText(0), QStringLiteral("Nessuna corrispondenza modificata"));
  EXPECT_EQ(SearchResultText(3), QStringLiteral("3 corrispondenze modificate"));
}

// The table tells the predefined fields without an archive field by their colour: red on light
// red as the window shows it; a linked field is navy, on grey-green where the user gave it a name
// of other letters than the predefined one.
TEST_F(FieldCorrespondenceTest, TheTableShowsUnassignedRowsInRed) {
  PArchivio a = makeClients(QStringLiteral("P.IVA"));
  TFormArchNm form(a);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget& grid = *form.StringGrid2;
  // Keeps the current cell away from the row whose colour is sampled below.
  grid.setCurrentCell(0, 0);
  const int city = 3;  // "Città": no field of that name
  ASSERT_TRUE(grid.item(city, 1)->text().startsWith(QStringLiteral(" * ")));
  const QImage picture = grid.viewport()->grab().toImage();
  // The point sampled lies three pixels in from the cell's top right corner, clear of the text, so
  // it shows the background.
  const QRect cell = grid.visualRect(grid.model()->index(city, 2));
  EXPECT_EQ(picture.pixelColor(cell.right() - 3, cell.top() + 3).name(), QStringLiteral("#fed6cf"))
      << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height() << " in " << picture.width() << "x"
      << picture.height();
  form.reject();

  // One row of each sort: linked under a name of the same letters, linked under a different name,
  // and not linked.
  std::vector<CorrespondenceRow> rows = {{1, QStringLiteral("Ragione Sociale"), QStringLiteral("RAGIONE-SOCIALE")},
                                         {2, QStringLiteral("Partita IVA"), QStringLiteral("Denominazione")},
                                         {3, QStringLiteral(" * CAP"), kNoFieldText}};
  struct Case {
    int row, column, text, background;
  };
  // Rows count from 1 here, unlike the widget's, so row 3 is rows[2]. Colours are Windows numbers
  // with blue in the high byte: 0xCFD6FE is the #fed6cf sampled above, and 0x800000 is navy.
  const Case cases[] = {{1, 2, 0x800000, 0xFFFFFF},
                        {1, 1, 0, 0xFFFFFF},
                        {2, 2, 0x800000, 0xCEDFDF},
                        {2, 0, 0, 0x123456},
                        {3, 2, 0x0000FF, 0xCFD6FE}};
  for (const Case& c : cases) {
    // The last argument is the background the cell would have anyway; an odd value shows that
    // column 0 keeps it while column 1 turns white.
    const core::GridCellColours got = CorrespondenceCellColours(rows, {.row = c.row, .column = c.column}, 0x123456);
    EXPECT_EQ(got.text, c.text) << c.row << "," << c.column;
    EXPECT_EQ(got.background, c.background) << c.row << "," << c.column;
  }
}
