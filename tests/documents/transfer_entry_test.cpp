// The entry of a transfer (the menu's and the summaries' road): what it asks of the user and of
// the archives before a run takes any document.
#include <QDir>

#include "core/users_state.h"
#include "document_store_fixture.h"
#include "documents/document_editor_hook.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_store_numbers.h"
#include "documents/transfer_dialog.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"

using namespace documents;

namespace {

class TransferEntryTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    InstallDocumentEditorOpener([](int, int, int, DocumentEditorOptions) {});
  }
  void TearDown() override {
    InstallDocumentEditorOpener({});
    DocumentStoreTest::TearDown();
  }
  // DdT 12 of 1 February for client 7.
  void saveDeliveryNote() {
    use(2, 2026, 0);
    ASSERT_TRUE(saveNew(12, 1, 7, 12, 1, 2));
    ASSERT_TRUE(WriteLastDocumentNumber(12));
  }
  // The kind's transfer page takes "Iniz. campi e risp.", and its first question's default
  // answer is the one given.
  void setTransferPage(int kind, const QString& answer) {
    use(kind, 2026, 0);
    LoadCurrentDocumentParameters();
    DocParams().DocTransferAdditionalData = 3;
    DocParams().DocParamQuestions[1] = QStringLiteral("Consegna");
    DocParams().DocParamAnswers[1] = answer;
    ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
  }
  bool invoiceMade() {
    use(1, 2026, 0);
    Doc().CurrentDocNumber = 1;
    return ReadCurrentDocument() && DocHeader().NOMECLIFATT == 7;
  }
};

// A user kept to the documents he entered ("DOC" among his partial accesses) may not start a run,
// which takes every party's documents: he is told so and nothing changes.
TEST_F(TransferEntryTest, AUserKeptToHisOwnDocumentsTransfersNothing) {
  saveDeliveryNote();
  core::UsersState& u = core::Users();
  u.AccessControlOn = true;  // the test is about a user's rights
  u.Users[1].LoginName = QStringLiteral("MARIO");
  u.Users[1].AccessType = QString(78, QLatin1Char('L'));
  u.Users[1].PartialAccesses = QStringLiteral("DOC");
  u.LoggedUserNumber = 1;
  EXPECT_FALSE(StartDocumentTransfer(TransferMode::DdtToInvoice, 1, 12, 2026, 0, 0));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("Accesso non autorizzato")));
  EXPECT_FALSE(invoiceMade());
  use(2, 2026, 0);
  Doc().CurrentDocNumber = 12;
  ASSERT_TRUE(ReadCurrentDocument());
  EXPECT_FALSE(DocHeader().TrasfIncass);
}

// The run reads the archives first: a client written to them by another station is known to
// it, here by his town in the invoice's answers.
TEST_F(TransferEntryTest, TheArchivesAreReadBeforeTheRun) {
  writeArchivesWithClientOf(QStringLiteral("Modena"));  // as another station left them
  saveDeliveryNote();
  setTransferPage(2, QString());
  setTransferPage(1, QStringLiteral("Consegna a [Città]"));
  EXPECT_TRUE(StartDocumentTransfer(TransferMode::DdtToInvoice, 1, 12, 2026, 0, 0));
  ASSERT_TRUE(invoiceMade());
  EXPECT_EQ(DocHeader().RISPOSTE3[1], QStringLiteral("Consegna a Modena"));
}

}  // namespace
