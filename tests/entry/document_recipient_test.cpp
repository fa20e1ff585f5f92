// The recipient of a document: chosen by code, copied into the header, the destination.
#include "entry/document_recipient.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "entry/document_number_dialog.h"
#include "entry/header_editor.h"
#include "entry/header_fields.h"
#include "entry/recipient_by_code.h"
#include "header_fixture.h"
#include "storage/element_list.h"

namespace {

using entry_testing::HeaderTest;

// Answers the recipient-by-code dialog with a fixed code and choice.
class TypedCode : public entry::RecipientByCodeWindow {
 public:
  TypedCode(QString code, bool duplicate) : answer_{std::move(code), duplicate} {}
  bool run(entry::RecipientByCodeAnswer& answer) override {
    // Counted so that a test can tell whether the code dialog was asked at all, not just what was
    // chosen.
    ++shown;
    answer = answer_;
    return true;
  }
  int shown = 0;

 private:
  entry::RecipientByCodeAnswer answer_;
};

// The tests install dialogs that live on their own stack, and the installed pointer would outlast
// them. Clearing it before the base teardown keeps later code from calling a destroyed dialog.
class RecipientTest : public HeaderTest {
 protected:
  void TearDown() override {
    entry::InstallRecipientByCodeWindow(nullptr);
    HeaderTest::TearDown();
  }
};

TEST_F(RecipientTest, CodeIsComparedAsANumberAndChoosesDuplicationOnlyWhenConfirmed) {
  storage::PArchivio clients = writeClients();
  struct Case {
    const char* code;
    bool duplicate;
    int expectedElement;  // 0 none
    bool error;
  };
  // The typed code is the client's own code, not the element number: 12 finds element 1 and 47
  // finds element 2. 99 is a valid number nobody has, so it finds nothing without an error, while
  // abc also reports a wrong number.
  const Case cases[] = {
      {"12", false, 1, false}, {"47", true, 2, false}, {"99", true, 0, false}, {"abc", false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Messages are dropped before each case, so the error check sees only what this code produced.
    port.clear();
    bool duplicate = false;
    const bool found = entry::ApplyRecipientCode(clients, {QString::fromLatin1(c.code), c.duplicate}, duplicate);
    EXPECT_EQ(found, c.expectedElement != 0);
    // A null PElemtr counts as 0, so a failed lookup must also leave no client selected.
    EXPECT_EQ(clients->PElemtr ? clients->PElemtr->CodiceInt : 0, c.expectedElement);
    // The duplication choice is passed on even when no client is found, as with 99.
    EXPECT_EQ(duplicate, c.duplicate);
    EXPECT_EQ(port.messageTexts().join(u'\n').contains(QStringLiteral("Valore numerico errato (abc)")), c.error);
  }
}

TEST_F(RecipientTest, CancelledOrMissingDialogLeavesEverything) {
  storage::PArchivio clients = writeClients();
  clients->PElemtr = clients->PE;
  // Starts true, so that a call resetting it to false would be noticed.
  bool duplicate = true;
  EXPECT_FALSE(entry::ChooseClientByCode(clients, duplicate));  // no window
  EXPECT_FALSE(entry::ChooseClientByCode(nullptr, duplicate));
  EXPECT_EQ(clients->PElemtr, clients->PE);
  EXPECT_TRUE(duplicate);
}

TEST_F(RecipientTest, ChosenByCodeFillsRecipientAndDestinationOfANewInvoice) {
  storage::PArchivio clients = writeClients();
  documents::DocParams().DocSearchPartyByCode = true;
  // The setting is saved to the file of kind 1 as well as set in memory, so reading the parameters
  // again during the selection keeps it.
  documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
  TypedCode dialog(QStringLiteral("12"), true);
  entry::InstallRecipientByCodeWindow(&dialog);
  documents::ClearDocumentHeader();
  documents::ResetDocumentKey();
  bool changed = false;
  ASSERT_TRUE(entry::SelectDocumentParty(clients, changed, false, true));
  EXPECT_TRUE(changed);
  EXPECT_EQ(dialog.shown, 1);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The header and the document key both take the element number 1, not the typed code 12.
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(documents::Doc().CurrentDocKey.REC.NOMECLIFATT, 1);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Ferramenta Rossi S.r.l."));
  EXPECT_EQ(h.DestFattNom2, QStringLiteral("di Mario Rossi"));
  EXPECT_EQ(h.DestFattInd, QStringLiteral("Via Garibaldi 12"));
  EXPECT_EQ(h.DestFattCit, QStringLiteral("Bologna"));
  EXPECT_EQ(h.Prov, QStringLiteral("BO"));
  EXPECT_EQ(h.Cap, QStringLiteral("40121"));
  EXPECT_EQ(h.PartitaIva, QStringLiteral("01234560371"));
  EXPECT_EQ(h.DestMercNom, QStringLiteral("Magazzino Rossi"));
  EXPECT_EQ(h.DestMercInd, QStringLiteral("Via dell'Industria 4"));
  // Postal code, town and province are joined into one line here, whereas the recipient's own
  // address keeps them in separate fields.
  EXPECT_EQ(h.DestMercCit, QStringLiteral("40138 Bologna BO"));
  EXPECT_EQ(h.COPASC9, 302);
  EXPECT_FALSE(h.SplitPaymentOk);
  EXPECT_EQ(h.DGG, 12);  // the working date
  EXPECT_EQ(h.DMM, 12);
  // Comes from the second argument given to TypedCode: the duplication confirmed in the dialog
  // reaches the header editor.
  EXPECT_TRUE(entry::HeaderEditor().DuplicatePrevious);
}

TEST_F(RecipientTest, ACodeNoOneHasFallsBackToTheSearch) {
  storage::PArchivio clients = writeClients();
  documents::DocParams().DocSearchPartyByCode = true;
  documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
  TypedCode dialog(QStringLiteral("555"), false);
  entry::InstallRecipientByCodeWindow(&dialog);
  documents::ClearDocumentHeader();
  documents::ResetDocumentKey();
  bool changed = false;
  // The search has no window here: nothing is chosen.
  EXPECT_FALSE(entry::SelectDocumentParty(clients, changed, false, true));
  EXPECT_FALSE(changed);
  // The dialog was asked once and its code 555 matched nobody, so the false result comes after the
  // dialog and not instead of it.
  EXPECT_EQ(dialog.shown, 1);
}

// "Rapido" with the kind's quick code: the client whose code field holds that number is taken at
// once; a code no client has falls back to the next way of choosing (here the code dialog).
TEST_F(RecipientTest, AQuickCodeNoOneHasFallsBackToTheNextWay) {
  storage::PArchivio clients = writeClients();
  documents::DocParams().DocQuickSearchKey = true;
  documents::DocParams().DocSearchPartyByCode = true;
  struct Case {
    const char* quickCode;
    int chosen;
    int dialogsShown;
  };
  // With 47 client 2 is taken and the dialog stays closed. With 555 the dialog opens once, and its
  // answer 12 leads to client 1.
  for (const Case& c : {Case{"47", 2, 0}, Case{"555", 1, 1}}) {
    SCOPED_TRACE(c.quickCode);
    documents::DocParams().DocQuickSearchCode = QString::fromLatin1(c.quickCode);
    documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
    TypedCode dialog(QStringLiteral("12"), false);
    entry::InstallRecipientByCodeWindow(&dialog);
    // Requested again in each round, so the second case does not depend on what the first
    // selection left in the flag.
    entry::NumberDialog().QuickPartyRequested = true;
    documents::ClearDocumentHeader();
    documents::ResetDocumentKey();
    bool changed = false;
    ASSERT_TRUE(entry::SelectDocumentParty(clients, changed, false, true));
    EXPECT_EQ(documents::DocHeader().NOMECLIFATT, c.chosen);
    EXPECT_EQ(dialog.shown, c.dialogsShown);
    // The dialog is destroyed at the end of each round, so its pointer must be withdrawn here and
    // not only in TearDown.
    entry::InstallRecipientByCodeWindow(nullptr);
  }
}

TEST_F(RecipientTest, EmptyDeadlineCodeAndSplitPaymentOfTheSecondClient) {
  storage::PArchivio clients = writeClients();
  // The lookup goes by element number: 2 is the client found by typing 47.
  clients->PElemtr = storage::FindElementByCode(clients->PE, 2);
  documents::ClearDocumentHeader();
  entry::CopyRecipientToHeader(clients, true);
  port.clear();
  EXPECT_EQ(documents::DocHeader().COPASC9, 300);
  EXPECT_TRUE(documents::DocHeader().SplitPaymentOk);
  // The word is copied into the header as it stands; it is DestinationFromElement that turns it
  // into an address.
  EXPECT_EQ(documents::DocHeader().DestMercNom, QStringLiteral("idem"));
}

TEST_F(RecipientTest, DestinationFromAClientWhoseDestinationIsIdemIsItsOwnAddress) {
  storage::PArchivio clients = writeClients();
  entry::HeaderFields fields;
  clients->PElemtr = storage::FindElementByCode(clients->PE, 2);
  entry::DestinationFromElement(clients, true, fields);
  // The name is both name lines joined by a space. This client's second line is empty, so the
  // space stays at the end.
  EXPECT_EQ(fields.destName, QStringLiteral("Bianchi Arredamenti "));
  EXPECT_EQ(fields.destAddress, QStringLiteral("Corso Italia 88"));
  EXPECT_EQ(fields.destTown, QStringLiteral("50123 Firenze FI"));
  clients->PElemtr = storage::FindElementByCode(clients->PE, 1);
  // The same fields are filled again, so values left from the previous client must be overwritten.
  entry::DestinationFromElement(clients, true, fields);
  EXPECT_EQ(fields.destName, QStringLiteral("Magazzino Rossi"));
  // With false the client's own name is used even though a separate destination exists.
  entry::DestinationFromElement(clients, false, fields);
  EXPECT_EQ(fields.destName, QStringLiteral("Ferramenta Rossi S.r.l. di Mario Rossi"));
}

TEST_F(RecipientTest, VatNumberAndFiscalCodeChecks) {
  writeClients();
  EXPECT_TRUE(entry::CheckRecipientVatNumber(QStringLiteral("01234560371")));
  EXPECT_TRUE(entry::CheckRecipientVatNumber(QString()));
  // The last digit is a check digit. The first ten digits of 0123456037 give a weighted sum of 29,
  // so 1 completes it to 30 and is accepted, while 2 gives 31 and is refused.
  EXPECT_FALSE(entry::CheckRecipientVatNumber(QStringLiteral("01234560372")));
  EXPECT_TRUE(entry::CheckRecipientFiscalCode(QStringLiteral("01234560371")));  // all digits
  // The sixteenth character is a check letter. The first fifteen add up to 98, which leaves 20
  // when divided by 26 and calls for U, so X is refused.
  EXPECT_FALSE(entry::CheckRecipientFiscalCode(QStringLiteral("RSSMRA80A01H501X")));
  const QStringList boxes = port.messageTexts();
  // Exactly two messages: the accepted values, the empty one included, show nothing, and the two
  // refusals appear in the order of the calls.
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("Partita IVA errata")));
  EXPECT_TRUE(boxes[1].contains(QStringLiteral("Codice Fiscale errato")));
}

}  // namespace

namespace {

TEST_F(RecipientTest, APersonShowsSurnameAndFirstName) {
  entry_testing::Party person = {
      {1, QStringLiteral("Verdi")}, {2, QStringLiteral("Giuseppe")}, {49, QStringLiteral("S")}};
  storage::PArchivio clients = writeParties(storage::AClienti7, {entry_testing::RossiParty(), person});
  entry::HeaderFields fields;
  // The names stay the same through the test, so when the labels disappear it is not because the
  // fields were emptied.
  fields.name1 = QStringLiteral("Verdi");
  fields.name2 = QStringLiteral("Giuseppe");
  clients->PElemtr = storage::FindElementByCode(clients->PE, 2);
  const entry::PersonNameLabels labels = entry::ShowPersonNameLabels(fields);
  EXPECT_TRUE(labels.visible);
  EXPECT_EQ(labels.surname, QStringLiteral("Cognome: Verdi"));
  EXPECT_EQ(labels.firstName, QStringLiteral("Nome: Giuseppe"));
  clients->PElemtr = storage::FindElementByCode(clients->PE, 1);
  EXPECT_FALSE(entry::ShowPersonNameLabels(fields).visible);  // a company
  use(5, 2026);
  EXPECT_FALSE(entry::ShowPersonNameLabels(fields).visible);  // purchases never
}

TEST_F(RecipientTest, WithholdingIsSwitchedOnForTheNextDocumentsAfterTheQuestion) {
  documents::DocParams().DocManageWithholding = false;
  // The file starts with withholding off, so finding it on at the end can only come from the
  // accepted question.
  documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
  // Answer 2 declines and answer 1 accepts. Declining comes first, while the setting is still off.
  port.answerNext(2);
  EXPECT_FALSE(entry::ActivateWithholding());
  port.answerNext(1);
  EXPECT_TRUE(entry::ActivateWithholding());
  // Switched off in memory only, then read back: the value returns as true because accepting the
  // question had saved it to the file.
  documents::DocParams().DocManageWithholding = false;
  documents::LoadCurrentDocumentParameters();
  EXPECT_TRUE(documents::DocParams().DocManageWithholding);
}

}  // namespace
