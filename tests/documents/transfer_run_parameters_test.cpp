// A transfer started from its dialog with real clicks reads each of its kinds' choices from one
// kind for every document it makes: the references without dates from the kind it creates, the
// grouping of the parties by their "CODICE" field from the kind whose parameters the system data
// say apply.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <utility>

#include "core/system_data.h"
#include "document_store_fixture.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/forms/transfer_dialog_form.h"
#include "documents/transfer_dialog.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"

using namespace documents;

namespace {

constexpr int kSalesInvoice = 1, kDeliveryNote = 2;

class TransferRunParametersTest : public DocumentStoreTest {
 protected:
  // Everything of the previous case goes: documents, parameters, archives.
  void startAgain() {
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    port.clear();
  }
  // A kind's transfer page as its parameters window saves it. The references go after the lines
  // (a new installation puts them before each document's lines, where no date is left out).
  void setTransferPage(int kind, bool numberOnly, bool groupByCode) {
    use(kind, 2026, 0);
    LoadCurrentDocumentParameters();
    DocParams().DocTransferReferences = 0;
    DocParams().DocTransferNumberOnly = numberOnly;
    DocParams().DocTransferGroupRecipients = groupByCode;
    ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
  }
  // DdT 1 of 1 February for client 7 and DdT 2 of 3 February for client 8.
  void saveTwoDeliveryNotes() {
    use(kDeliveryNote, 2026, 0);
    ASSERT_TRUE(saveNew(1, 1, 7, 0, 1, 2));
    ASSERT_TRUE(saveNew(2, 1, 8, 0, 3, 2));
    ASSERT_TRUE(WriteLastDocumentNumber(2));
  }
  // Clients 7 and 8, two branches of one firm: the same "CODICE"; no articles nor suppliers yet.
  void saveTwoBranches() {
    const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"CODICE", 6}};
    writeArchivesWithClients(
        fields, {{QStringLiteral("Ferramenta Rossi Modena").leftJustified(30) + QStringLiteral("5"), 7, false},
                 {QStringLiteral("Ferramenta Rossi Carpi").leftJustified(30) + QStringLiteral("5"), 8, false}});
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    ASSERT_TRUE(storage::HasPredefinedField(storage::ClientsArchive(), 8));
  }
  // The dialog of DdT into invoices as it opens, "Trasferisci" clicked and confirmed.
  void transferFromTheDialog() {
    TFormTrasfD form(InitialTransferSettings(TransferMode::DdtToInvoice));
    form.show();
    port.answerNext(1);  // "Confermi il trasferimento di tutti i documenti."
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(port.boxes().first().text, QStringLiteral("Confermi il trasferimento di tutti i documenti."));
  }
  // The reference line closing an invoice made by the run.
  QString referenceOf(int number) {
    use(kSalesInvoice, 2026, 0);
    Doc().CurrentDocNumber = number;
    EXPECT_TRUE(ReadCurrentDocument());
    return Doc().CurrentDocLinesTail ? Doc().CurrentDocLinesTail->REC.DSCR : QString();
  }
};

// Two DdTs of two clients make two invoices; each takes the choice of the invoices' page,
// whatever the DdTs' page says.
TEST_F(TransferRunParametersTest, EveryInvoiceOfARunLeavesTheDatesOutAsTheInvoicesSay) {
  struct Case {
    bool invoicesNumberOnly, deliveryNotesNumberOnly;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{true, false, "DdT N.  1;", "DdT N.  2;"},
                        Case{false, true, "DdT N.  1 del 01/02/2026;", "DdT N.  2 del 03/02/2026;"}}) {
    SCOPED_TRACE(c.invoicesNumberOnly);
    startAgain();
    setTransferPage(kSalesInvoice, c.invoicesNumberOnly, false);
    setTransferPage(kDeliveryNote, c.deliveryNotesNumberOnly, false);
    saveTwoDeliveryNotes();
    transferFromTheDialog();
    const QStringList shown = port.messageTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("Il trasferimento ha generato i doc. dal 1 al 2")));
    EXPECT_TRUE(shown.filter(QStringLiteral("Errore")).isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(referenceOf(1), QString::fromUtf8(c.first));
    EXPECT_EQ(referenceOf(2), QString::fromUtf8(c.second));
  }
}

// Two branches sharing a "CODICE" get one invoice when the page whose parameters apply (the
// note of the page: the invoices' with the system option, the DdTs' without) groups them.
TEST_F(TransferRunParametersTest, BranchesWithOneCodeShareAnInvoiceAsThePageThatAppliesSays) {
  struct Case {
    bool usesTarget, invoicesGroup, deliveryNotesGroup;
    const char* result;
  };
  for (const Case& c : {Case{false, false, true, "Il trasferimento ha generato il doc. 1"},
                        Case{false, true, false, "Il trasferimento ha generato i doc. dal 1 al 2"},
                        Case{true, true, false, "Il trasferimento ha generato il doc. 1"},
                        Case{true, false, true, "Il trasferimento ha generato i doc. dal 1 al 2"}}) {
    SCOPED_TRACE(testing::Message() << c.usesTarget << c.invoicesGroup << c.deliveryNotesGroup);
    startAgain();
    // The test is about this option of the system data ("Nel trasferimento doc. utilizzare i
    // parametri del doc. di destinazione").
    core::SystemData().TransferUsesTargetParams = c.usesTarget;
    saveTwoBranches();
    setTransferPage(kSalesInvoice, false, c.invoicesGroup);
    setTransferPage(kDeliveryNote, false, c.deliveryNotesGroup);
    saveTwoDeliveryNotes();
    transferFromTheDialog();
    const QStringList shown = port.messageTexts();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.result))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.filter(QStringLiteral("Errore")).isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
  }
}

// DdTs that moved no stock are told of when the kind whose parameters apply moves stock ("Magazzino"
// of its posting page): the DdTs' page without the system option, the invoices' with it.
TEST_F(TransferRunParametersTest, DeliveryNotesThatMovedNoStockAreToldOfAsThePageThatAppliesSays) {
  struct Case {
    bool usesTarget, invoicesMove, deliveryNotesMove, told;
  };
  for (const Case& c : {Case{false, false, true, true}, Case{false, true, false, false}, Case{true, true, false, true},
                        Case{true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.usesTarget << c.invoicesMove << c.deliveryNotesMove);
    startAgain();
    // The test is about this option of the system data.
    core::SystemData().TransferUsesTargetParams = c.usesTarget;
    for (const auto& [kind, moves] :
         {std::pair{kSalesInvoice, c.invoicesMove}, std::pair{kDeliveryNote, c.deliveryNotesMove}}) {
      setTransferPage(kind, false, false);
      DocParams().DocPostWarehouse = moves;  // "Magazzino" of the kind: the choice this test is about
      ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
    }
    saveTwoDeliveryNotes();
    transferFromTheDialog();
    const QStringList told = port.messageTexts().filter(QStringLiteral("vi sono Ddt non scaricati"));
    EXPECT_EQ(told.size(), c.told ? 2 : 0) << port.messageTexts().join(QLatin1Char('|')).toStdString();
  }
}

// "Cambiare i parametri relativi al trasferimento" opens its group on the parameters the run
// would take without it (the invoices' with the system option, the DdTs' without), so changing one
// of them leaves the others as they were; a book chosen for the DdTs shows that book's.
TEST_F(TransferRunParametersTest, TheParameterGroupOpensOnTheParametersInForce) {
  struct Case {
    bool usesTarget;
    int references, row, additional;
    bool merge;
  };
  for (Case c : {Case{true, 2, 5, 3, true}, Case{false, 1, 4, 1, false}}) {
    SCOPED_TRACE(c.usesTarget);
    startAgain();
    // The test is about this option of the system data.
    core::SystemData().TransferUsesTargetParams = c.usesTarget;
    for (const int kind : {kSalesInvoice, kDeliveryNote}) {
      use(kind, 2026, 0);
      LoadCurrentDocumentParameters();
      const bool applies = (kind == kSalesInvoice) == c.usesTarget;
      DocParams().DocTransferReferences = applies ? c.references : 3;
      DocParams().DocTransferReferenceRow = applies ? c.row : 9;
      DocParams().DocTransferAdditionalData = applies ? c.additional : 2;
      DocParams().DocTransferGroupArticles = applies ? c.merge : !c.merge;
      ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
    }
    saveTwoDeliveryNotes();
    const TransferSettings initial = InitialTransferSettings(TransferMode::DdtToInvoice);
    EXPECT_EQ(initial.referencesMode, c.references);
    EXPECT_EQ(initial.additionalDataMode, c.additional);
    TFormTrasfD form(initial);
    form.show();
    ASSERT_TRUE(form.GroupBox_Par->isHidden());
    // Meanwhile another station changes the page that applies: the group shows it as it is now.
    const int applying = c.usesTarget ? kSalesInvoice : kDeliveryNote;
    DocumentParameters now = ReadDocumentParametersOf(applying, 0);
    now.DocTransferAdditionalData = c.additional = (c.additional + 1) % 4;
    ASSERT_TRUE(SaveDocumentParametersOf(now, DocumentParametersFileNameOf(applying, 0)));
    QTest::mouseClick(form.CheckBox_Par, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Par->height() / 2));
    ASSERT_FALSE(form.GroupBox_Par->isHidden());
    EXPECT_EQ(form.ReferencesMode->checkedId(), c.references);
    EXPECT_EQ(form.AdditionalDataMode->checkedId(), c.additional);
    EXPECT_EQ(form.CheckBox5_Raggr->isChecked(), c.merge);
    if (c.references == 2) EXPECT_EQ(form.SpinEdit2_Riga->value(), c.row);
    EXPECT_EQ(form.settings().referencesMode, c.references);
    EXPECT_EQ(form.settings().additionalDataMode, c.additional);
  }
}

}  // namespace
