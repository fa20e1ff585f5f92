#include "core/value_tables.h"

#include <QFile>

#include "core/working_folders.h"
#include "support/cut_write.h"
#include "support/data_folder_test.h"

using namespace core;

namespace {

class ValueTablesTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up comes first, since the three folders are built from its data folder. Sys and
  // Tmp are kept apart from the archives folder so that a test can tell which one a table came
  // from.
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    WorkingFolders().SysFolder = dataFolder() + QStringLiteral("Sys/");
    WorkingFolders().TempFolder = dataFolder() + QStringLiteral("Tmp/");
  }
  // Goes through a real file, so the line splitting is tested too. Values are upper-cased unless
  // the caller says otherwise, which is why the lookups can find "iva22".
  void loadTable(const QByteArray& bytes, bool upper = true) {
    LoadValueTable(writeFile(QStringLiteral("Prova.tab"), bytes), upper, false);
  }
};

// A dialog that confirms a given row, as the window would.
class ChoosingDialog : public ValueTableDialog {
 public:
  // Set by the test before each pick. Empty rows mean "the table as loaded", so a test that
  // changes nothing need give just the row number.
  ValueTableChoice choice;
  // The last request received. A test resets it to prove that a later call never reached the
  // dialog.
  ValueTableRequest seen;
  ValueTableChoice run(const ValueTableRequest& request) override {
    seen = request;
    ValueTableChoice c = choice;
    if (c.rows.empty()) c.rows = ValueTables().Rows;
    return c;
  }
};

}  // namespace

TEST_F(ValueTablesTest, FilesLoadAsRowsAndViews) {
  struct Case {
    const char* name;
    QByteArray file;
    ValueTableRows rows;
    bool twoColumns;
    bool hasComments;
  };
  // The single-column view needs every value to be digits and every comment to be filled: 1, 2, 3
  // with comments gives false, but an "X" or a bare "4" turns it true. One comment is enough for
  // hasComments. An odd last line, as "B" in the first case, becomes a row with an empty comment.
  const Case cases[] = {
      {"three lines", "A\r\nalfa\r\nB\r\n", {{"A", "alfa"}, {"B", ""}}, true, true},
      {"codes with descriptions",
       "1\r\nuno\r\n2\r\ndue\r\n3\r\ntre\r\n",
       {{"1", "uno"}, {"2", "due"}, {"3", "tre"}},
       false,
       true},
      {"a value not of digits", "1\r\nuno\r\nX\r\nics\r\n", {{"1", "uno"}, {"X", "ics"}}, true, true},
      {"a code without comment", "1\r\nuno\r\n4\r\n\r\n", {{"1", "uno"}, {"4", ""}}, true, true},
      {"no comment at all", "1\r\n\r\n2\r\n\r\n", {{"1", ""}, {"2", ""}}, true, false},
      {"values upper-cased", "rosso \r\nun colore\r\n", {{"ROSSO", "un colore"}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadTable(c.file);
    EXPECT_EQ(ValueTables().Rows, c.rows);
    EXPECT_EQ(ValueTables().TableRowCount, int(c.rows.size()));
    EXPECT_EQ(ValueTables().TwoColumnView, c.twoColumns);
    EXPECT_EQ(ValueTables().LoadedTableHasComments, c.hasComments);
  }
}

TEST_F(ValueTablesTest, SavingDropsBlankRowsAndDeletesAnEmptyTable) {
  const QString path = pathOf(QStringLiteral("Colori.tab"));
  // Values are trimmed before writing, and a row goes when both its cells are blank. "BLU" has a
  // value, so it stays and its empty comment still takes a line, which keeps the pairs in step.
  ASSERT_TRUE(WriteValueTableFile(path, {{" ROSSO\t", "caldo"}, {"", " "}, {"", ""}, {"BLU", ""}}));
  EXPECT_EQ(readFile(QStringLiteral("Colori.tab")), QByteArray("ROSSO\r\ncaldo\r\nBLU\r\n\r\n"));
  // With no row left to write, the file of the previous step is removed rather than left empty.
  ASSERT_TRUE(WriteValueTableFile(path, {{" ", ""}, {"", ""}}));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ValueTablesTest, LookUpTableCommentByKey) {
  struct Case {
    const char* name;
    QByteArray file;
    const char* key;
    QString expected;
  };
  // An equal value gives its comment up to "//", and several equal ones are joined with " / ". A
  // match on the beginning gives the comment whole, note included, and depends on the key's
  // length: "IVA2" does not find "IVA22", while "IVA22X" finds "IVA22X1".
  const Case cases[] = {
      {"equal value, note cut", "IVA22\r\naliquota ordinaria//nota\r\n", "iva22", "<aliquota ordinaria>"},
      {"two equal values", "IVA22\r\nordinaria\r\nIVA22\r\nseconda\r\n", "IVA22", "<ordinaria / seconda>"},
      {"short key never matches a beginning", "IVA22\r\nordinaria\r\n", "IVA2", ""},
      {"long key matches a beginning, whole comment", "IVA22X1\r\nesente//art. 10\r\n", "IVA22X", "<esente//art. 10>"},
      {"no comment gives nothing", "IVA22\r\n\r\n", "IVA22", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadTable(c.file);
    // An old value is put in first, so the empty results prove that a failed lookup clears the
    // string, without leaving the prefix and suffix around nothing.
    QString result = QStringLiteral("vecchio");
    LookUpTableComment(QStringLiteral("<"), QString::fromUtf8(c.key), QStringLiteral(">"), result);
    EXPECT_EQ(result, c.expected);
  }
  loadTable("A\r\nprimo//nota\r\n");
  QString comment;
  GetTableRowComment(QStringLiteral("["), QStringLiteral("]"), 1, comment);
  EXPECT_EQ(comment, QStringLiteral("[primo]"));
  // Rows count from 1, so row 2 of this one-row table is past the end and must replace the earlier
  // "[primo]" with an empty string.
  GetTableRowComment(QStringLiteral("["), QStringLiteral("]"), 2, comment);
  EXPECT_EQ(comment, QString());
}

TEST_F(ValueTablesTest, TheChosenValue) {
  struct Case {
    const char* name;
    ValueTableRow row;
    bool add;
    bool comment;
    QString expected;
  };
  // A blank value falls back to the comment, so a table needs the lone double quote to offer a
  // truly empty value. With the add choice the value follows the current text "ROSSO" after a
  // space.
  const Case cases[] = {
      {"a value", {"SCURO", "nota"}, false, false, "SCURO"},
      {"a blank value gives its comment", {" ", "nota"}, false, false, "nota"},
      {"a double quote is the empty value", {"\"", "vuoto"}, false, false, ""},
      {"commento ticked", {"SCURO", "nota"}, false, true, "nota"},
      {"aggiungi ticked", {"SCURO", ""}, true, false, "ROSSO SCURO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChosenTableValue(QStringLiteral("ROSSO"), c.row, c.add, c.comment), c.expected);
  }
}

TEST_F(ValueTablesTest, ShowingAndPicking) {
  ChoosingDialog dialog;
  // The picking calls use this local object through its pointer, so it has to be uninstalled
  // before the test ends.
  InstallValueTableDialog(&dialog);
  writeFile(QStringLiteral("Pagamenti.tab"), "30|60\r\nrimessa\r\nRB\r\nricevuta\r\n");

  QString result;
  dialog.choice = {.confirmed = true, .currentRow = 1};
  // The stored value is "30|60", and this variant returns the part before the bar.
  PickTableValueFirstField({.title = QStringLiteral("Pagamenti"), .tableName = QStringLiteral("Pagamenti")}, result);
  EXPECT_EQ(result, QStringLiteral("30"));
  EXPECT_TRUE(ValueTables().TableChoiceMade);
  EXPECT_EQ(ValueTables().LastTableComment, QStringLiteral("rimessa"));
  EXPECT_EQ(dialog.seen.columnTitle, QStringLiteral("Valore"));

  // OK in edit mode rewrites the file; "Annulla" after editing leaves it as it was.
  dialog.choice = {.confirmed = false, .editMode = true, .rows = {{"NUOVO", ""}}};
  // A cancelled choice gives back the initial value, not the previous result "30".
  PickTableValue({.tableName = QStringLiteral("Pagamenti"), .initial = QStringLiteral("X")}, result);
  EXPECT_EQ(result, QStringLiteral("X"));
  EXPECT_FALSE(ValueTables().TableChoiceMade);
  EXPECT_EQ(readFile(QStringLiteral("Pagamenti.tab")), QByteArray("30|60\r\nrimessa\r\nRB\r\nricevuta\r\n"));
  // The row number refers to the rows as the window returned them, blank one included: row 3 is
  // "ALTRO", although it becomes the second row in the file. Dropping blanks before picking would
  // choose wrongly.
  dialog.choice = {
      .confirmed = true, .editMode = true, .rows = {{"NUOVO", ""}, {"", ""}, {"ALTRO", "x"}}, .currentRow = 3};
  PickTableValue({.tableName = QStringLiteral("Pagamenti")}, result);
  EXPECT_EQ(result, QStringLiteral("ALTRO"));
  EXPECT_TRUE(ValueTables().TableEditedOnChoice);
  EXPECT_EQ(readFile(QStringLiteral("Pagamenti.tab")), QByteArray("NUOVO\r\n\r\nALTRO\r\nx\r\n"));

  // A blank name or one beginning with a full stop opens nothing.
  dialog.seen = {};
  PickTableValue({.tableName = QStringLiteral(".Nascosta"), .initial = QStringLiteral("INIZ")}, result);
  EXPECT_EQ(result, QStringLiteral("INIZ"));
  EXPECT_TRUE(dialog.seen.tableName.isEmpty());

  // The mail tables live in the Sys folder; a missing table falls back to its default copy.
  writeFile(QStringLiteral("Tmp/RubEmail.tad"), "info@esempio.it\r\nDitta\r\n");
  dialog.choice = {.confirmed = true, .currentRow = 1};
  PickMailAddress(QString(), result);
  EXPECT_EQ(result, QStringLiteral("info@esempio.it"));
  // The current file is the Sys table's own name, even though the rows were read from the default
  // copy in Tmp.
  EXPECT_EQ(ValueTables().CurrentTableFile, pathOf(QStringLiteral("Sys/RubEmail.tab")));
  InstallValueTableDialog(nullptr);
}

// OK in edit mode from a window that left the saving to the call: a write that fails is told, the
// file stays as it was and the table is not flagged as edited. A window that saved at OK is not
// written over again.
TEST_F(ValueTablesTest, AnEditedTableIsFlaggedOnlyOnceWritten) {
  ChoosingDialog dialog;
  InstallValueTableDialog(&dialog);
  const QByteArray before("PZ\r\npezzi\r\n");
  writeFile(QStringLiteral("Misure.tab"), before);
  QString result;
  dialog.choice = {.confirmed = true, .editMode = true, .rows = {{"KG", "chili"}}, .currentRow = 1};
  {
    // The cut lasts until the closing brace, so the failure covers this one pick and not the later
    // one.
    testing_support::CutWrite cut(dataFolder(), 1, 3, testing_support::CutWritesOf::AnyChange,
                                  testing_support::AfterCut::EveryWriteFails);
    PickTableValue({.tableName = QStringLiteral("Misure")}, result);
  }
  EXPECT_FALSE(ValueTables().TableEditedOnChoice);
  EXPECT_EQ(readFile(QStringLiteral("Misure.tab")), before);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Impossibile scrivere il file ") +
                                              pathOf(QStringLiteral("Misure.tab"))));

  dialog.choice.saved = true;
  PickTableValue({.tableName = QStringLiteral("Misure")}, result);
  EXPECT_TRUE(ValueTables().TableEditedOnChoice);
  EXPECT_EQ(readFile(QStringLiteral("Misure.tab")), before) << "the window had saved it already";
  EXPECT_EQ(port.messageTexts().size(), 1);
  InstallValueTableDialog(nullptr);
}

TEST_F(ValueTablesTest, ValueListAndComboItems) {
  // The third row has a blank value and is left out of the count and the list. "KG" has no comment
  // and still counts.
  writeFile(QStringLiteral("Misure.tab"), "PZ\r\npezzi\r\nKG\r\n\r\n \r\n\r\n");
  LoadTableValueList(QStringLiteral("Misure"));
  EXPECT_EQ(ValueTables().TableValueCount, 2);
  // Each value is followed by a bar, the last one too.
  EXPECT_EQ(ValueTables().TableValueList, QStringLiteral("PZ|KG|"));

  QString result;
  // The combo's items are first written as a table of their own, with empty comments, so they can
  // be offered like any other table.
  PickComboItemFromTable({QStringLiteral("Uno"), QStringLiteral("Due")}, QString(), result);
  EXPECT_EQ(readFile(QStringLiteral("TabCb.tab")), QByteArray("Uno\r\n\r\nDue\r\n\r\n"));
}

TEST_F(ValueTablesTest, EnteredCellsAndFormHeight) {
  // A lone "+" repeats the cell above, but in row 1 there is none, so it stays as typed. Other
  // entries are trimmed.
  EXPECT_EQ(EnteredTableCell(QStringLiteral("+"), 3, QStringLiteral("SOPRA")), QStringLiteral("SOPRA"));
  EXPECT_EQ(EnteredTableCell(QStringLiteral("+"), 1, QStringLiteral("SOPRA")), QStringLiteral("+"));
  EXPECT_EQ(EnteredTableCell(QStringLiteral(" a\t"), 3, QString()), QStringLiteral("a"));
  // The height is (rows + 2) * (row height + 1) + 122, counting at least 10 rows. Here 12 * 5 +
  // 122 is 182, which is raised to 223.
  EXPECT_EQ(ValueTableFormHeight(0, 4, 80, 100, 1000), 223);              // never below 223
  EXPECT_EQ(ValueTableFormHeight(0, 18, 80, 100, 1000), 12 * 19 + 122);   // an empty table: room for 10 rows
  EXPECT_EQ(ValueTableFormHeight(3, 18, 80, 100, 1000), 12 * 19 + 122);   // a short one too
  EXPECT_EQ(ValueTableFormHeight(25, 18, 80, 100, 1000), 27 * 19 + 122);  // room for the rows
  EXPECT_EQ(ValueTableFormHeight(500, 18, 80, 20, 1000), 900);            // 90 % of the screen
  // The 90 % limit alone would allow 270 on a screen of 300, so the tighter limit of the space
  // below decides.
  EXPECT_EQ(ValueTableFormHeight(500, 18, 80, 0, 300), 240);              // room below the window
}
