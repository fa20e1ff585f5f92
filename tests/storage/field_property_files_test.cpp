// The files a row of the field properties names: the help tables by column, the information
// file and the value table, each opened only when the row names one.
#include "storage/field_property_files.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <utility>

#include "archive_fixture.h"
#include "core/help_files.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"
#include "storage/field_properties.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

// The value table window: remembers what it was asked and confirms its second row.
class ChoosingTable final : public core::ValueTableDialog {
 public:
  core::ValueTableRequest asked;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    asked = request;
    return {.confirmed = true,
            .rows = {{QStringLiteral("1|numerico"), {}}, {QStringLiteral("2|data"), {}}},
            .currentRow = 2};
  }
};

class FieldPropertyFilesTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::InstallValueTableDialog(&table);
    core::Placeholders().ReachedPlaceholders.clear();
  }
  void TearDown() override {
    core::InstallValueTableDialog(nullptr);
    ArchiveTest::TearDown();
  }
  static QStringList rowWith(int column, const QString& value) {
    QStringList row(kPropColumns);
    row[kPropName] = QStringLiteral("Telefono");
    row[column] = value;
    return row;
  }
  ChoosingTable table;
};

}  // namespace

TEST_F(FieldPropertyFilesTest, EachHelpColumnHasItsTable) {
  const struct {
    int column;
    const char* table;
  } cases[] = {{kPropKind, "ArchDtNum.tab"},
               {kPropFormat, "ArchDtArr.tab"},
               {kPropCase, "ArchDtTras.tab"},
               {kPropEdit, "ArchDtMod.tab"},
               {kPropFormula, "ArchDtForm.tab"},
               {kPropHelp, ""},
               {kPropName, ""}};
  for (const auto& c : cases) EXPECT_EQ(HelpTableOfColumn(c.column).tableName, QLatin1String(c.table)) << c.column;
  // The first field of the chosen row goes into the cell; a column without a table keeps it.
  EXPECT_EQ(PickPropertyValueFromTable(kPropKind, QStringLiteral("1")), QStringLiteral("2"));
  EXPECT_EQ(table.asked.title, QStringLiteral("Tipo Campo"));
  EXPECT_EQ(PickPropertyValueFromTable(kPropHelp, QStringLiteral("testo")), QStringLiteral("testo"));
}

TEST_F(FieldPropertyFilesTest, InformationFileAndValueTableOnlyWhenNamed) {
  EditFieldInformationFile(rowWith(kPropInfo, QString()));
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ShowRichTextFile")));
  EditFieldInformationFile(rowWith(kPropInfo, QStringLiteral("I_Telefono")));
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("ShowRichTextFile")));

  PArchivio a = ClientsArchive();
  EditFieldValueTable(a, 1, rowWith(kPropTable, QStringLiteral("  ")));
  EXPECT_TRUE(table.asked.tableName.isEmpty());
  EditFieldValueTable(a, 1, rowWith(kPropTable, QStringLiteral("X_Telefono")));
  EXPECT_EQ(table.asked.tableName, QStringLiteral("X_Telefono.tab"));
  EXPECT_EQ(table.asked.title, QStringLiteral("Telefono"));
  EXPECT_FALSE(table.asked.chooseMode);
}

TEST_F(FieldPropertyFilesTest, TheValueTableOfACategoryFieldOpensWithItsList) {
  PArchivio a = ClientsArchive();
  a->TipoArc7 = AClienti7;
  // The clients' first category list is bound to predefined field 22: a field of its name.
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), GetPredefinedFieldDefaultName(a, 22)},
              {20, 10}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("Rossi"), 1, false}});
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  ASSERT_EQ(GetPredefinedFieldNumber(a, 22), 2);
  EditFieldValueTable(a, 2, rowWith(kPropTable, QStringLiteral("X_Zona")));
  EXPECT_EQ(table.asked.category, 1);
  EditFieldValueTable(a, 1, rowWith(kPropTable, QStringLiteral("X_Nome")));
  EXPECT_EQ(table.asked.category, -1);
}

// Each row of the help tables the program ships is a value its cell accepts, and says what it
// does: the kinds, case rules and edit modes are the window's own choices, each format code is
// one the rounding choices give (or the hours and the multiples, as their example shows), each
// case rule's example is what the rule makes of "VIA DI SOTTO", each formula passes the check of
// the formulas in an archive of three fields.
TEST_F(FieldPropertyFilesTest, EveryRowOfTheShippedHelpTablesIsAValueTheCellAccepts) {
  const auto shipped = [](int column) {
    bool opened = false;
    const core::ValueTableRows rows =
        core::ReadValueTableFile(core::GetHelpFolderFile(HelpTableOfColumn(column).tableName), false, opened);
    EXPECT_TRUE(opened) << HelpTableOfColumn(column).tableName.toStdString();
    EXPECT_FALSE(rows.empty());
    return rows;
  };
  const auto number = [](const core::ValueTableRow& row) {
    bool error = false;
    const int n = core::TextToIntFlag(row.value, error);
    EXPECT_FALSE(error) << row.value.toStdString();
    EXPECT_FALSE(row.comment.trimmed().isEmpty()) << row.value.toStdString();
    return n;
  };
  const auto example = [](const QString& comment) { return comment.section(QStringLiteral(": "), 1); };
  for (const auto& [column, last] : {std::pair{kPropKind, 2}, std::pair{kPropCase, 6}, std::pair{kPropEdit, 4}}) {
    QList<int> values;
    for (const core::ValueTableRow& row : shipped(column)) values << number(row);
    QList<int> all;
    for (int v = 0; v <= last; ++v) all << v;
    EXPECT_EQ(values, all) << HelpTableOfColumn(column).tableName.toStdString();
  }
  for (const core::ValueTableRow& row : shipped(kPropCase)) {
    SCOPED_TRACE(row.comment.toStdString());
    if (const int rule = number(row); rule > 0)
      EXPECT_EQ(ApplyCaseRule(QStringLiteral("VIA DI SOTTO"), rule), example(row.comment));
  }
  for (const core::ValueTableRow& row : shipped(kPropFormat)) {
    SCOPED_TRACE(row.value.toStdString());
    const int code = number(row);
    if (code == 20) {
      EXPECT_EQ(core::FormatNumber(code, false, 7.5), QStringLiteral("07:30"));
    } else if (code < 0) {
      EXPECT_EQ(core::FormatNumber(code, false, 23), QString::number(-code * 5));
    } else {
      const FormatChoices c = FieldChoicesOfFormatCode(code);
      EXPECT_EQ(FormatCodeFromFieldChoices(c.rounding, c.decimals, c.zeros), code);
    }
  }
  FieldPropertyRows rows;
  for (const char* name : {"Prezzo", "Costo", "Margine"}) {
    rows.push_back(QStringList(kPropColumns));
    rows.back()[kPropName] = QString::fromLatin1(name);
  }
  for (const core::ValueTableRow& row : shipped(kPropFormula)) {
    SCOPED_TRACE(row.value.toStdString());
    EXPECT_FALSE(row.comment.isEmpty());
    rows[2][kPropFormula] = row.value;
    NormalizeFieldFormulas(rows);
    EXPECT_TRUE(rows[2][kPropFormula].contains(u'[')) << "a formula without a bracket never runs";
    EXPECT_EQ(WrongFieldFormulas(rows), QStringList());
  }
}

// The help table a company does not have yet is copied from the one shipped; one it has, perhaps
// widened by the user, is never replaced.
TEST_F(FieldPropertyFilesTest, TheShippedHelpTableIsCopiedOnlyWhereTheCompanyHasNone) {
  const QString own = core::ValueTableFilePath(QStringLiteral("ArchDtNum.tab"), false);
  ASSERT_FALSE(QFileInfo::exists(own));
  PickPropertyValueFromTable(kPropKind, QString());
  QByteArray shipped, copied;
  ASSERT_TRUE(core::ReadFileBytes(core::GetHelpFolderFile(QStringLiteral("ArchDtNum.tab")), shipped));
  ASSERT_TRUE(core::ReadFileBytes(own, copied));
  EXPECT_EQ(copied, shipped);

  const QByteArray widened = shipped + "3\r\nData e ora (aggiunta dall'utente)\r\n";
  ASSERT_TRUE(core::WriteFileBytes(own, widened));
  PickPropertyValueFromTable(kPropKind, QString());
  ASSERT_TRUE(core::ReadFileBytes(own, copied));
  EXPECT_EQ(copied, widened);
}
