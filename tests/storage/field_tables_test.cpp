// The value tables named by archive fields: which fields have one, which table each pick opens.
#include "storage/field_tables.h"

#include <QFile>

#include "core/access_rights.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "storage/archive_structure_services.h"
#include "support/data_folder_test.h"
#include "support/logged_user.h"

namespace {

// Answers every table window with "Annulla" and keeps what it was asked.
class RecordingTableDialog : public core::ValueTableDialog {
 public:
  QList<core::ValueTableRequest> requests;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    requests << request;
    return {};
  }
};

class FieldTablesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    core::InstallValueTableDialog(&dialog);
    clients.Arita = 3;
    clients.DatiCampi[1].NomeCampo = QStringLiteral("Codice");
    clients.DatiCampi[2].NomeCampo = QStringLiteral("Categoria A");
    clients.DatiCampi[2].NFTAB = QStringLiteral("CatCliA");
    clients.DatiCampi[3].NomeCampo = QStringLiteral("Zona");
    clients.DAT.CorrCampiDef3[22] = 2;  // category A: a table
    clients.DAT.CorrCampiDef3[23] = 3;  // category B: no table
  }
  void TearDown() override {
    core::InstallValueTableDialog(nullptr);
    DataFolderTest::TearDown();
  }
  RecordingTableDialog dialog;
  storage::RecArchivio clients;
};

TEST_F(FieldTablesTest, AFieldHasATableWhenItsMappedFieldNamesOne) {
  EXPECT_TRUE(storage::FieldHasTable(&clients, 22));
  EXPECT_FALSE(storage::FieldHasTable(&clients, 23));  // mapped, no table name
  EXPECT_FALSE(storage::FieldHasTable(&clients, 24));  // not mapped
  EXPECT_FALSE(storage::FieldHasTable(nullptr, 22));

  QString result = QStringLiteral("x");
  storage::PickFieldTableValue(&clients, QStringLiteral("B"), true, 22, result);
  ASSERT_EQ(dialog.requests.size(), 1);
  EXPECT_EQ(dialog.requests[0].tableName, QStringLiteral("CatCliA"));
  EXPECT_EQ(dialog.requests[0].title, QStringLiteral("Categoria A"));
  EXPECT_EQ(dialog.requests[0].initial, QStringLiteral("B"));
  EXPECT_TRUE(dialog.requests[0].chooseMode);
  storage::PickFieldTableValue(&clients, QString(), true, 23, result);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(dialog.requests.size(), 1);  // no table, no window

  writeFile(QStringLiteral("CatCliA.tab"), "Ferramenta\r\n\r\nEdilizia\r\n\r\n");
  EXPECT_EQ(storage::GetFieldTableValueList(&clients, 22), QStringLiteral("Ferramenta|Edilizia|"));
  EXPECT_TRUE(storage::GetFieldTableValueList(&clients, 23).isEmpty());
}

TEST_F(FieldTablesTest, DeadlineCodesAndQuickSearchOpenTheirTables) {
  core::SystemData().SinglePaymentDeadlineTable = false;
  QString result;
  storage::PickDeadlineCode(QStringLiteral("30"), true, &clients, result);
  storage::ShowDeadlineCodeTable(QString(), &clients);
  ASSERT_EQ(dialog.requests.size(), 2);
  EXPECT_EQ(dialog.requests[0].tableName, QStringLiteral("ScadFat1"));  // field 19 names none
  EXPECT_TRUE(dialog.requests[0].deadlineMode);
  EXPECT_TRUE(dialog.requests[0].chooseMode);
  EXPECT_FALSE(dialog.requests[1].chooseMode);

  // A quick-search field of its own starts from a copy of the standard phrases.
  writeFile(QStringLiteral("RicRapid.tab"), "vite\r\n\r\n");
  clients.DatiCampi[3].NFTAB = QStringLiteral("RicZona");
  clients.DAT.iNcRicRapd = 3;
  storage::PickQuickSearchValue(&clients, QString(), result);
  ASSERT_EQ(dialog.requests.size(), 3);
  EXPECT_EQ(dialog.requests[2].tableName, QStringLiteral("RicZona"));
  EXPECT_TRUE(dialog.requests[2].bigRows);
  EXPECT_EQ(readFile(QStringLiteral("RicZona.tab")), QByteArray("vite\r\n\r\n"));
}

// The "Tabelle" menu opens an archive's tables to keep them for a user who may change the archive,
// to look at them only for one with "No modifica", and not at all for one without access.
TEST_F(FieldTablesTest, TheTablesMenuFollowsTheRightOnTheArchive) {
  core::SystemData().SinglePaymentDeadlineTable = false;
  const int module = core::GetArchiveAccessModule(clients.TipoArc7);
  struct Case {
    char letter;
    bool opened;
    bool readOnly;
  };
  const Case cases[] = {{'L', true, false}, {'N', true, true}, {'B', false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    testing_support::LogInUserWith({{module, c.letter}});
    dialog.requests.clear();
    port.clear();
    storage::ShowFieldTable(&clients, 22);
    storage::ShowDeadlineCodeTable(QString(), &clients);
    ASSERT_EQ(dialog.requests.size(), c.opened ? 2 : 0);
    for (const core::ValueTableRequest& request : dialog.requests) EXPECT_EQ(request.readOnly, c.readOnly);
    EXPECT_EQ(port.boxes().isEmpty(), c.opened);  // "Accesso ... non autorizzato" (once in three seconds)
  }
}

}  // namespace
