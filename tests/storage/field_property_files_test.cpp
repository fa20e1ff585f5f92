// The files a row of the field properties names: the help tables by column, the information
// file and the value table, each opened only when the row names one.
#include "storage/field_property_files.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/placeholder.h"
#include "core/value_tables.h"
#include "storage/field_access.h"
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
