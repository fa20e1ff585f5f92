// The document windows opened through the services: the installed window runs on the session
// as the caller left it, and the placeholder answers while none is installed.
#include "documents/documents_services.h"

#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/users.h"
#include "documents/document_state.h"
#include "documents/documents_maintenance.h"
#include "documents/maintenance_windows.h"
#include "support/data_folder_test.h"
#include "support/logged_user.h"

using namespace documents;

namespace {

class DocumentsServicesTest : public testing_support::DataFolderTest {
 protected:
  void TearDown() override {
    InstalledDocumentWindows() = {};
    DataFolderTest::TearDown();
  }
};

TEST(MaintenanceModeTest, TheCommandsNumbersKeepTheirMeaning) {
  EXPECT_EQ(MaintenanceModeFromNumber(0), MaintenanceMode::Delete);
  EXPECT_EQ(MaintenanceModeFromNumber(2), MaintenanceMode::Update);
  EXPECT_EQ(MaintenanceModeFromNumber(3), MaintenanceMode::Check);
  // Any other number opens the job that changes nothing.
  EXPECT_EQ(MaintenanceModeFromNumber(1), MaintenanceMode::Check);
  EXPECT_EQ(MaintenanceModeFromNumber(9), MaintenanceMode::Check);
}

TEST_F(DocumentsServicesTest, TheWindowsFindTheSessionAsTheCallerLeftIt) {
  Doc().CurrentDocKind = 4;
  Doc().CurrentDocYear = 2025;
  Doc().CurrentDocNumber = 12;
  QStringList opened;
  // Every window works on its documents as values: the session it finds is the caller's, and
  // the partial fulfilment is given the year to propose.
  const auto sessionIsTheCallers = [] {
    EXPECT_EQ(Doc().CurrentDocKind, 4);
    EXPECT_EQ(Doc().CurrentDocYear, 2025);
    EXPECT_EQ(Doc().CurrentDocNumber, 12);
  };
  DocumentWindows& w = InstalledDocumentWindows();
  w.maintenance = [&](int kind, MaintenanceMode mode) {
    opened << QStringLiteral("maintenance %1 %2").arg(kind).arg(int(mode));
    sessionIsTheCallers();
  };
  w.invoice = [&](const CancellationDialogRequest& r) {
    opened << QStringLiteral("invoice %1 %2 %3").arg(r.kind).arg(r.postingsOnly).arg(r.number);
    sessionIsTheCallers();
  };
  w.partialFulfilment = [&](int kind, int year) {
    opened << QStringLiteral("fulfilment %1 %2").arg(kind).arg(year);
    sessionIsTheCallers();
  };
  ShowDocumentsMaintenance(7, MaintenanceMode::Check);
  ShowDeleteInvoice(1, true, true, 0, 2026, 9);
  ShowPartialFulfilment(3);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("maintenance 7 3"), QStringLiteral("invoice 1 1 9"),
                                 QStringLiteral("fulfilment 3 %1").arg(core::TodayYear())}));
  sessionIsTheCallers();
  // No DdT window installed: the placeholder answers.
  ShowDeleteTransportDocument(2, false, false, 0, 0, 0);
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("ShowDeleteTransportDocument")));
}

// A user with "No modifica" on a kind opens its check, and is refused its deletion, its update
// of the headers' data and the deletion of an invoice or a DdT (or of their postings only), with
// the kind's message: the windows never open.
TEST_F(DocumentsServicesTest, AReadOnlyKindIsCheckedButNotDeletedOrUpdated) {
  testing_support::LogInUserWith({{6, 'N'}, {5, 'N'}});  // invoices // DdT
  QStringList opened;
  DocumentWindows& w = InstalledDocumentWindows();
  w.maintenance = [&](int kind, MaintenanceMode mode) {
    opened << QStringLiteral("maintenance %1 %2").arg(kind).arg(int(mode));
  };
  ShowDocumentsMaintenance(1, MaintenanceMode::Check);
  EXPECT_EQ(opened, QStringList{QStringLiteral("maintenance 1 3")});
  opened.clear();
  port.clear();
  ShowDocumentsMaintenance(1, MaintenanceMode::Delete);
  ShowDocumentsMaintenance(2, MaintenanceMode::Update);
  EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Errore: Accesso \"Fatture Clienti\" non autorizzato"));
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Errore: Accesso \"DdT Clienti\" non autorizzato"));
  // The deletion windows ask before they read anything.
  for (const int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    port.clear();
    EXPECT_FALSE(PrepareCancellationDialog(kind));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_TRUE(port.boxes()[0].text.endsWith(QStringLiteral("non autorizzato")));
  }
}

}  // namespace
