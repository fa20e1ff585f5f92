// The document number dialog on invoices of 2026: the proposed number, the gap questions, the
// document shown for a number, the series and the run of repeated insertions.
#include "entry/document_number_dialog.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "entry/header_editor.h"
#include "header_fixture.h"

namespace {

using entry_testing::HeaderTest;

// Most tests build the dialog with no window: they write the fields of dialog.view as a user
// would, call the handler the window would call, and read the view back. finish() then gives the
// outcome, true when a number was taken.
class NumberDialogTest : public HeaderTest {
 protected:
  // Invoice `number` of 2026 to a client, saved.
  static void saveInvoice(int number, const QString& party, int day, quint8 unloaded = 0) {
    // The asserts below stop only this helper when they fail, so the calling test goes on without
    // the invoice.
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // The party code is the same for every saved invoice, whatever the name; tests on the party
    // compare with this 3.
    h.NOMECLIFATT = 3;
    h.DestFattNom1 = party;
    h.NomeDoc = QStringLiteral("Fattura");
    h.NUM_FATT = number;
    // Month and year are fixed, so day 7 appears in the dialog as 07/11/2026.
    h.DGG = quint16(day);
    h.DMM = 11;
    h.DAA = 2026;
    h.ScaricatoMag = unloaded;
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
    // WriteLastDocumentNumber takes no number, so the session has to hold the saved one when it
    // runs. The next dialog then proposes the number after it.
    d.CurrentDocNumber = number;
    ASSERT_TRUE(documents::WriteLastDocumentNumber());
  }
};

TEST_F(NumberDialogTest, ProposesTheNextNumberAndShowsThePreviousDate) {
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3);
  saveInvoice(2, QStringLiteral("Bianchi Arredamenti"), 7);
  entry::DocumentNumberDialog dialog({});
  EXPECT_EQ(dialog.view.number, 3);
  EXPECT_EQ(dialog.proposedNumber(), 3);
  EXPECT_EQ(dialog.view.year, 2026);
  EXPECT_EQ(dialog.view.okCaption, QStringLiteral("Inserisci"));
  EXPECT_TRUE(dialog.view.dateLabelIsPrevious);
  // The date belongs to invoice 2, the one just before the proposed 3, and the day is padded to
  // two digits.
  EXPECT_EQ(dialog.view.dateLabel, QStringLiteral("Data doc. precedente :   07/11/2026"));
  EXPECT_TRUE(dialog.view.okEnabled);
  EXPECT_FALSE(dialog.view.seriesVisible);  // one series: no group, no "Default"
  EXPECT_EQ(dialog.view.caption, QStringLiteral("Seleziona Anno e N. progressivo: Fattura"));
}

// A supplier invoice's number is asked for an invoice, not for the older encoding's order.
TEST_F(NumberDialogTest, ASupplierInvoicesCaptionNamesTheInvoice) {
  use(5, 2026);
  entry::DocumentNumberDialog dialog({});
  EXPECT_EQ(dialog.view.caption, QStringLiteral("Seleziona Anno e N. progressivo: Fattura"));
}

// The document before is read as a value for its date: the session keeps the header of the
// number chosen (none saved yet: empty).
TEST_F(NumberDialogTest, ThePreviousDateIsReadWithoutTakingThePreviousHeader) {
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3);
  entry::DocumentNumberDialog dialog({});
  EXPECT_EQ(dialog.view.dateLabel, QStringLiteral("Data doc. precedente :   03/11/2026"));
  // Building the dialog is enough to move the session from invoice 1, left there by saveInvoice,
  // to the proposed 2.
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 2);
  EXPECT_TRUE(documents::DocHeader().DestFattNom1.isEmpty());
}

// The duplicate check looks in the files of the year before when the parameters ask, and the
// session's year stays the document's.
TEST_F(NumberDialogTest, TheDuplicateCheckLooksInTheYearBeforeByItsFiles) {
  // The invoice is saved while the session is in 2025, then the session goes back to 2026, where
  // nothing is saved.
  use(1, 2025);
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3);
  use(1, 2026);
  documents::DocumentParameters& p = documents::DocParams();
  p.DocDuplicateCheckPreviousYear = true;
  p.DocDuplicateCheckKey = 3;  // "Anagrafica"
  // The document being checked is number 5 with an otherwise empty header. Only the party code 3
  // set below can match the saved invoice.
  documents::Doc().CurrentDocNumber = 5;
  documents::ClearDocumentHeader();
  documents::DocHeader().NOMECLIFATT = 3;
  EXPECT_EQ(entry::CheckDuplicateDocument(true), 1);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2026);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(port.boxes().last().text,
            QStringLiteral("Attenzione: Documento simile presente con il N. progressivo 1/2025"));
  p.DocDuplicateCheckPreviousYear = false;
  // With the earlier year left out, the same header finds nothing, since 2026 has no invoices in
  // this test.
  EXPECT_EQ(entry::CheckDuplicateDocument(true), 0);
}

TEST_F(NumberDialogTest, TheFirstNumberShowsNoPreviousDate) {
  // With nothing saved there is no earlier document to take a date from, so the label is hidden
  // rather than shown without a date.
  entry::DocumentNumberDialog dialog({});
  EXPECT_EQ(dialog.view.number, 1);
  EXPECT_FALSE(dialog.view.dateLabelVisible);
}

TEST_F(NumberDialogTest, AGapIsAskedAboutFromOneHundredAndOneOn) {
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3);
  {
    entry::DocumentNumberDialog dialog({});
    // One invoice is saved, so 2 is proposed and 102 is a gap of exactly 100, the largest accepted
    // without a question.
    dialog.view.number = dialog.proposedNumber() + 100;
    dialog.okClicked();
    EXPECT_TRUE(dialog.finish());  // no question asked
    EXPECT_EQ(documents::Doc().CurrentDocNumber, 102);
  }
  {
    // The proposal is 2 again although 102 was accepted above: finish() sets the session's number
    // but does not advance the counter. 2 + 101 = 103 is the first number that raises the
    // question.
    entry::DocumentNumberDialog dialog({});
    dialog.view.number = dialog.proposedNumber() + 101;
    dialog.okClicked();
    // The answer is queued before finish(), which is where the question is asked. Refusing the gap
    // does not cancel the dialog: finish() still returns true, with 2 in place of 103.
    port.answerNext(2);  // "No": the proposed number comes back
    EXPECT_TRUE(dialog.finish());
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_TRUE(port.boxes()[0].text.contains(
        QStringLiteral("Attenzione! Nel numero progressivo esiste un salto di 101. Continuo")));
    EXPECT_EQ(documents::Doc().CurrentDocNumber, 2);
  }
}

TEST_F(NumberDialogTest, ANumberTooLargeIsAskedAboutEvenAfterTheGapWasAccepted) {
  entry::DocumentNumberDialog dialog({});
  dialog.view.number = 1000000;
  dialog.okClicked();
  // The answers are used in the order they are queued, so this order also fixes that of the
  // questions: the gap from 1 to 1000000 first, the size second. The "No" to the second brings
  // back the proposed 1.
  port.answerNext(1);  // the gap: "Si"
  port.answerNext(2);  // too large: "No"
  EXPECT_TRUE(dialog.finish());
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_TRUE(port.boxes()[1].text.contains(QStringLiteral("Attenzione! Numero progressivo troppo grande. Continuo")));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 1);
}

TEST_F(NumberDialogTest, AnExistingDocumentIsShownAndAPostedOneWarns) {
  // The last argument goes into ScaricatoMag, which makes invoice 1 the posted one; invoice 2
  // keeps the default 0.
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3, 1);
  saveInvoice(2, QStringLiteral("Bianchi Arredamenti"), 7);
  entry::DocumentNumberDialog dialog({.reviewMode = true});
  EXPECT_EQ(dialog.view.number, 2);  // review: the last number used
  dialog.view.number = 2;
  // Writing view.number changes nothing else by itself; refresh() looks the document up and
  // updates the names, captions and buttons.
  dialog.refresh();
  EXPECT_EQ(dialog.view.partyName, QStringLiteral("Bianchi Arredamenti"));
  EXPECT_EQ(dialog.view.dateLabel, QStringLiteral("Doc. del 07/11/2026 intestato a:"));
  EXPECT_EQ(dialog.view.okCaption, QStringLiteral("Modifica"));
  EXPECT_FALSE(dialog.view.postedWarningVisible);
  EXPECT_TRUE(dialog.view.okEnabled);
  dialog.view.number = 1;
  dialog.refresh();
  EXPECT_TRUE(dialog.view.postedWarningVisible);
  EXPECT_TRUE(dialog.view.cancelUpdatesEnabled);
  EXPECT_EQ(dialog.view.okCaption, QStringLiteral("Visualizza"));
  EXPECT_EQ(dialog.view.showAnywayCaption, QStringLiteral("Visualizza comunque"));
  dialog.view.number = 9;
  dialog.refresh();
  EXPECT_FALSE(dialog.view.okEnabled);  // review mode: no document
}

TEST_F(NumberDialogTest, ADocumentOfAnotherPartyOpensOnlyWhenAskedTo) {
  saveInvoice(1, QStringLiteral("Ferramenta Rossi"), 3);
  // The saved invoice has party 3, so expecting 8 makes it another party's document.
  entry::DocumentNumberDialog dialog({.reviewMode = true, .expectedParty = 8});
  dialog.view.number = 1;
  dialog.refresh();
  EXPECT_TRUE(dialog.view.showAnywayVisible);
  EXPECT_FALSE(dialog.view.okEnabled);
  dialog.view.showAnyway = true;
  dialog.refresh();
  EXPECT_TRUE(dialog.view.okEnabled);
}

TEST_F(NumberDialogTest, CancellingAfterChangingTheSeriesKeepsTheNewSeries) {
  for (int& c : core::Customisation().SeriesCounts) c = 3;
  entry::DocumentNumberDialog dialog({});
  EXPECT_TRUE(dialog.view.seriesVisible);
  EXPECT_EQ(dialog.view.seriesItems.size(), 3);
  // The index counts from 0, so 2 is the last of the three series.
  dialog.view.seriesIndex = 2;
  dialog.seriesOrYearChanged();
  // okClicked() was not called, so finish() reports a cancel. The series was already changed by
  // seriesOrYearChanged() and is not put back.
  EXPECT_FALSE(dialog.finish());
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 2);
}

TEST_F(NumberDialogTest, ARunOfInsertionsIsRememberedForTheNextCall) {
  entry::DocumentNumberDialog first({.allowRepeat = true});
  EXPECT_TRUE(first.view.repeatVisible);
  first.view.repeat = true;
  // The choice of the same party is offered only once the repeat box is ticked and its handler has
  // run.
  first.repeatClicked();
  EXPECT_TRUE(first.view.samePartyVisible);
  first.view.sameParty = true;
  first.okClicked();
  EXPECT_TRUE(first.finish());
  const entry::NumberDialogState& s = entry::NumberDialog();
  EXPECT_TRUE(s.RepeatedInsertMode);
  EXPECT_TRUE(s.RepeatedSameParty);
  EXPECT_EQ(s.RepeatedYear, 2026);
  // The second dialog gets the same options and no clicks, so its ticked boxes can come only from
  // the state shared through NumberDialog().
  entry::DocumentNumberDialog second({.allowRepeat = true});
  EXPECT_TRUE(second.view.repeat);
  EXPECT_TRUE(second.view.sameParty);
}

TEST_F(NumberDialogTest, UpdatingTheCounterMakesTheShownNumberTheNext) {
  entry::DocumentNumberDialog dialog({});
  dialog.view.changeNumber = true;
  dialog.changeNumberClicked();
  EXPECT_TRUE(dialog.view.numberEnabled);
  EXPECT_TRUE(dialog.view.updateCounterVisible);
  dialog.view.number = 40;
  dialog.updateCounterClicked();
  // Neither okClicked() nor finish() is called on the first dialog: updateCounterClicked() stores
  // the number at once, and 40 itself is proposed, not 41.
  entry::DocumentNumberDialog again({});
  EXPECT_EQ(again.view.number, 40);
}

// The call returns false straight away, so a caller handles it like a user's cancel.
TEST_F(NumberDialogTest, WithoutAWindowTheDialogIsCancelled) { EXPECT_FALSE(entry::ShowDocumentNumberDialog({})); }

}  // namespace
