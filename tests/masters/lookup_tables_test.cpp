/*
 * Reads lookup and goods tables from text files, filters them, passes them through a dialog and
 * writes them back, checking the exact bytes left on disk. A call such as ShowLookupTable loads
 * the rows, hands them to the installed dialog, copies the confirmed row to the caller and saves
 * the file only if the answer says it was edited. Picker takes the dialog's place and answers at
 * once. The dialog is installed as a pointer to a local object, so the tests that install one
 * remove it before they end. A failed save is looked for among the message boxes of the fixture's
 * port.
 */
#include "masters/lookup_tables.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "core/working_folders.h"
#include "masters/goods_tables.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using namespace masters;

class LookupTablesTest : public testing_support::DataFolderTest {
 protected:
  // Both folders lie inside the test's own data folder: tables are looked for in its root, and the
  // default copies of the destinations in Tmp.
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    QDir().mkpath(dataFolder() + QStringLiteral("Tmp"));
    core::WorkingFolders().TempFolder = dataFolder() + QStringLiteral("Tmp/");
  }
};

// The window stand-in: confirms the given row, optionally as if "Modifica" was pressed.
struct Picker : LookupTableDialog, GoodsTableDialog {
  // Counted from 0 in the rows of the request, so the default confirms the first row.
  int row = 0;
  bool edit = false;
  bool append = false;
  // The last request received, kept so that a test can check the titles or caption the dialog
  // would have shown.
  LookupTableRequest seen;
  GoodsTableRequest seenGoods;
  // The rows go back just as they came. With edit set, a save therefore writes the table as it was
  // read, and a difference in the file comes from the rules for writing, not from a changed cell.
  LookupTableAnswer run(const LookupTableRequest& request) override {
    seen = request;
    return {true, edit, append, request.rows, row};
  }
  GoodsTableAnswer run(const GoodsTableRequest& request) override {
    seenGoods = request;
    return {true, edit, request.rows, row};
  }
};

TEST_F(LookupTablesTest, RowsReadWithTheirColumnsAndComment) {
  // A row takes two lines in the file: the values, each closed by a bar, then the comment. With 3
  // columns the comment lands at index 3, a short row is filled up with empty texts and a fourth
  // value, here "4", is dropped. "solo" is read although no bar closes it.
  writeFile(QStringLiteral("Tab_Int_1.tab"), "A|B|\r\nX\r\nsolo\r\n\r\n1|2|3|4|\r\nnota\r\n");
  LookupRows rows;
  // Only the table's name counts in the path: another folder and the .txt extension still lead to
  // the .tab file in the archives folder.
  ASSERT_TRUE(ReadLookupTableFile(LookupTableFilePath(QStringLiteral("/altrove/Tab_Int_1.txt")), 3, rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("X")}));
  EXPECT_EQ(rows[1], (QStringList{QStringLiteral("solo"), QString(), QString(), QString()}));
  EXPECT_EQ(rows[2],
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("nota")}));
  // A bar inside a value would split it on the next reading, so it becomes a space. Leading spaces
  // go and the trailing one stays: "  a|b " gives "a b ".
  EXPECT_EQ(LookupValueLine({QStringLiteral("  a|b "), QStringLiteral("c")}, 2), QStringLiteral("a b |c|"));
}

TEST_F(LookupTablesTest, FilterTitlesGridRowsAndHeight) {
  const LookupRows rows = {{QStringLiteral("BONIFICO"), QStringLiteral("x")},
                           {QStringLiteral("Contanti"), QStringLiteral("riba qui")}};
  // The search ignores case and looks in every column: "RIBA" finds the second row through its
  // last cell. An empty filter keeps all the rows.
  EXPECT_EQ(FilterLookupRows(rows, QStringLiteral("bonif")).size(), 1u);
  EXPECT_EQ(FilterLookupRows(rows, QStringLiteral("RIBA")).front()[0], QStringLiteral("Contanti"));
  EXPECT_EQ(FilterLookupRows(rows, QString()).size(), 2u);
  EXPECT_EQ(LookupColumnTitle(QStringLiteral("Codice*")), QStringLiteral("Codice"));
  EXPECT_EQ(LookupGridRowCount(280), 311);
  EXPECT_EQ(LookupGridRowCount(10), 301);
  // The height is (rows + 2) x (row height + 1) + the extra height + 42, so 5 rows of 20 give 147
  // + 80 + 42 = 269. No rows would give 64 and are raised to 223; 200 rows would give 4364 and are
  // held to 900.
  EXPECT_EQ(LookupFormHeight(5, 20, 80, 1000), 7 * 21 + 80 + 42);
  EXPECT_EQ(LookupFormHeight(0, 5, 10, 1000), 223);
  EXPECT_EQ(LookupFormHeight(200, 20, 80, 1000), 900);
}

TEST_F(LookupTablesTest, ChosenRowFillsTheCallerAndAnEditedTableIsSaved) {
  writeFile(QStringLiteral("Tab_Int_2.tab"), "A||\r\nX\r\n\r\n\r\nC|D|\r\ny\r\n");
  QStandardItemModel caller(1, 4);
  caller.setHorizontalHeaderLabels(
      {QStringLiteral("N."), QStringLiteral("Tipo*"), QStringLiteral("Rif."), QStringLiteral("Nota")});
  // An old value is needed here to tell a skipped blank from a copied one: the chosen row has
  // nothing for this column.
  caller.setItem(0, 2, new QStandardItem(QStringLiteral("vecchio")));
  Picker picker;
  InstallLookupTableDialog(&picker);
  bool append = true;
  // callerRow counts from 1 and 1 means the model's row 0, while firstColumn and lastColumn match
  // the model's columns 1 and 2. Mixing the two ways of counting would fill the wrong cell.
  LookupTableCall call{.title = QStringLiteral("Altri dati"),
                       .tableName = QStringLiteral("Tab_Int_2"),
                       .callerRow = 1,
                       .fixedColumns = 1,
                       .firstColumn = 1,
                       .lastColumn = 2};
  picker.append = true;
  ASSERT_TRUE(ShowLookupTable(caller, append, call));
  EXPECT_EQ(picker.seen.titles,
            (QStringList{QStringLiteral("Tipo"), QStringLiteral("Rif."), QStringLiteral("Commento")}));
  EXPECT_EQ(caller.item(0, 1)->text(), QStringLiteral("A"));
  EXPECT_EQ(caller.item(0, 2)->text(), QStringLiteral("vecchio"));   // blank value skipped with "Aggiungi"
  EXPECT_EQ(caller.data(caller.index(0, 3)).toString(), QString());  // the comment is never copied
  const QByteArray unchanged = readFile(QStringLiteral("Tab_Int_2.tab"));
  // The same row is confirmed again without "Aggiungi": the blank now overwrites "vecchio", and
  // the caller's append flag, true until here, is set to false by the answer.
  picker.append = false;
  picker.edit = true;
  ASSERT_TRUE(ShowLookupTable(caller, append, call));
  EXPECT_FALSE(append);
  EXPECT_EQ(caller.item(0, 2)->text(), QString());
  EXPECT_NE(readFile(QStringLiteral("Tab_Int_2.tab")), unchanged);
  EXPECT_EQ(readFile(QStringLiteral("Tab_Int_2.tab")), QByteArray("A||\r\nX\r\nC|D|\r\ny\r\n"));  // blank row dropped
  // A table name with nothing before its dot is refused, and the call returns false.
  EXPECT_FALSE(ShowLookupTable(caller, append, {.tableName = QStringLiteral(".x")}));
  InstallLookupTableDialog(nullptr);
}

TEST_F(LookupTablesTest, AFailedTableSaveSaysSo) {
  writeFile(QStringLiteral("T.tab"), "uno|\r\n\r\n");
  LookupRows rows = {{QString(3000, QLatin1Char('x')), QString()}};
  {
    // The row's 3000 letters do not fit in the space left, so the write fails. The inner block
    // ends the full disk before the file is read again, and its old content must still be whole.
    testing_support::FullDisk full(64);
    EXPECT_FALSE(WriteLookupTableFile(pathOf(QStringLiteral("T.tab")), 1, rows, LookupRowsKept::AnyFilledCell));
  }
  EXPECT_EQ(readFile(QStringLiteral("T.tab")), QByteArray("uno|\r\n\r\n"));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("T.tab")));
}

TEST_F(LookupTablesTest, PaymentsTableReturnsTheValueLineAndSavesWhenEdited) {
  // Three kinds of row end are covered: a payment with an empty comment, and a row whose values
  // are all blank but which has a comment.
  writeFile(QStringLiteral("TabPag3.tab"), "Bonifico 30 gg|330|MP05|\r\n\r\n|||\r\nsolo commento\r\n");
  Picker picker;
  InstallGoodsTableDialog(&picker);
  QString result;
  ShowPaymentTable(QStringLiteral("prima"), result);
  EXPECT_EQ(picker.seenGoods.caption, QStringLiteral("Tabella \"Pagamenti\" Pagamenti"));
  EXPECT_EQ(result, QStringLiteral("Bonifico 30 gg|330|MP05|"));
  EXPECT_TRUE(GoodsTables().GoodsTableConfirmed);
  EXPECT_FALSE(GoodsTables().GoodsTableEdited);
  // 48 bytes is the size of the file as written above, so a pick without an edit has not touched
  // it. The edited run that follows drops the row holding only a comment.
  EXPECT_EQ(readFile(QStringLiteral("TabPag3.tab")).size(), 48);
  picker.edit = true;
  ShowPaymentTable(QString(), result);
  EXPECT_TRUE(GoodsTables().GoodsTableEdited);
  EXPECT_EQ(readFile(QStringLiteral("TabPag3.tab")), QByteArray("Bonifico 30 gg|330|MP05|\r\n\r\n"));
  // A blank table name opens no table: the result becomes the value passed in, "resta", and the
  // confirmed flag left by the earlier pick is reset.
  ShowGoodsTable(QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("resta"), result,
                 GoodsTableKind::Destinations);
  EXPECT_EQ(result, QStringLiteral("resta"));
  EXPECT_FALSE(GoodsTables().GoodsTableConfirmed);
  InstallGoodsTableDialog(nullptr);
}

TEST_F(LookupTablesTest, DestinationsFallBackToTheDefaultCopyAndDropRowsWithoutNameOrAddress) {
  // Only the .tad copy in Tmp exists, so the rows can come from nowhere else when the .tab asked
  // for is not found.
  writeFile(QStringLiteral("Tmp/Dm_12_1.tad"), "Magazzino|Via Roma 1|20100 Milano (MI)||\r\n\r\n");
  const LookupRows rows =
      LoadGoodsTable(LookupTableFilePath(DestinationTableName(12, 1)), GoodsTableKind::Destinations, true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], QStringLiteral("20100 Milano (MI)"));
  LookupRows edited = rows;
  // This row has a town and a comment but neither name nor address, so FirstTwoColumnsFilled
  // leaves it out of the file.
  edited.push_back({QString(), QString(), QStringLiteral("40100 Bologna (BO)"), QString(), QStringLiteral("nota")});
  ASSERT_TRUE(
      WriteLookupTableFile(pathOf(QStringLiteral("Dm_12_1.tab")), 4, edited, LookupRowsKept::FirstTwoColumnsFilled));
  EXPECT_EQ(readFile(QStringLiteral("Dm_12_1.tab")), QByteArray("Magazzino|Via Roma 1|20100 Milano (MI)||\r\n\r\n"));
}

TEST_F(LookupTablesTest, PaymentModePickFillsEmptyConditionsAndDeadlineCode) {
  LookupRow row = {QString(), QString(), QString(), QString()};
  // The modes are counted from 0, so index 11 is MP12 and index 4 is MP05. On an empty row the
  // description and deadline code are filled too; on a filled one, as in the next case, only the
  // MP code is written.
  ApplyPaymentMode(row, EInvoicePaymentModes()[11]);
  EXPECT_EQ(row, (QStringList{QStringLiteral("RIBA"), QStringLiteral("312"), QStringLiteral("MP12"), QString()}));
  row = {QStringLiteral("Bonifico 60 gg"), QStringLiteral("360"), QString(), QString()};
  ApplyPaymentMode(row, EInvoicePaymentModes()[4]);
  EXPECT_EQ(row,
            (QStringList{QStringLiteral("Bonifico 60 gg"), QStringLiteral("360"), QStringLiteral("MP05"), QString()}));
  row = {QString(), QString(), QString(), QString()};
  ApplyPaymentMode(row, EInvoicePaymentModes()[1]);
  EXPECT_EQ(row[0], QStringLiteral("Assegno"));
  EXPECT_EQ(GoodsFormHeight(5, 20, 80, 100, 1000), 7 * 21 + 80 + 42);
  // The formula is the lookup form's, but 100 rows, which would need 2264, stop at 740 here.
  EXPECT_EQ(GoodsFormHeight(100, 20, 80, 100, 1000), 740);
}

}  // namespace
