// Pictures of the header editor and its dialogs, filled with a hardware shop's invoice. Each
// is saved to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "entry/document_number_dialog.h"
#include "entry/document_recipient.h"
#include "entry/document_state_dialog.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_state_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/recipient_by_code_form.h"
#include "entry/header_editor.h"
#include "header_fixture.h"
#include "storage/element_list.h"
#include "support/form_shots.h"

namespace {

using entry_testing::HeaderTest;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// The tests set up shared state, build a form on it, save its picture and expect CutTexts to
// return an empty string. State has to be complete before the form is filled, because changing it
// later does not alter what the form already shows.
class HeaderShotsTest : public HeaderTest {
 protected:
  // An invoice to the first client with the shop's additional questions and withholding.
  void prepareInvoice() {
    storage::PArchivio clients = writeClients();
    documents::DocumentParameters& p = documents::DocParams();
    const char* const questions[] = {"Trasporto a mezzo",     "Porto",    "Aspetto dei beni",
                                     "Causale del trasporto", "N. colli", "Vettore"};
    // Questions count from 1 and the array from 0, so question 1 takes questions[0] and question 6
    // takes questions[5], "Vettore".
    for (int q = 1; q <= 6; ++q) p.DocParamQuestions[q] = QString::fromUtf8(questions[q - 1]);
    p.DocParamAnswers[1] = QStringLiteral("Mittente");
    p.DocParamAnswers[2] = QStringLiteral("Franco");
    p.DocParamAnswers[4] = QStringLiteral("Vendita");
    p.DocParamName = QStringLiteral("Fattura");
    p.DocManageWithholding = true;
    p.DocWorkPhases = 1;
    documents::Doc().CurrentDocNumber = 128;
    // The header is cleared before any of its fields is set; clearing it further down would lose
    // the recipient and the amounts.
    documents::ClearDocumentHeader();
    // The copy below receives the archive and no client code, so client 1 has to be made the
    // current element first.
    clients->PElemtr = storage::FindElementByCode(clients->PE, 1);
    entry::CopyRecipientToHeader(clients, true);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = 1;
    h.SPEBOLLI = 2;
    h.TrasportoDoc = 15;
    h.IVATRASP = 22;
    h.ScontoPercAgg = 2;
    h.TipoDocForn2 = 11;
    h.FatturaPaOk = true;
    h.StampatoDoc3 = 1 + 2;
    // Questions 5 and 6 have no default answer among the parameters above, so their answers go
    // straight into the header.
    h.RISPOSTE3[5] = QStringLiteral("3");
    h.RISPOSTE3[6] = QStringLiteral("BRT S.p.A.");
    // Work type and phase described by their tables; the cash book in use.
    ASSERT_TRUE(core::WriteValueTableFile(core::ValueTableFilePath(documents::GetWorkPhaseTableName(-1), false),
                                          {{"1", "Montaggio impianto"}}));
    // A failed assertion in this helper leaves prepareInvoice only; the calling test goes on with
    // the failure recorded.
    ASSERT_TRUE(core::WriteValueTableFile(core::ValueTableFilePath(documents::GetWorkPhaseTableName(1), false),
                                          {{"2", "Collaudo"}}));
    // The label joins two lookups: type 1 in the table named for -1 gives "Montaggio impianto",
    // and phase 2 in the table named for type 1 gives "Collaudo".
    h.TipoLavDoc = 1;
    h.NumFaseDoc = 2;
    core::Tables().CashBookModuleEnabled = true;
  }
};

TEST_F(HeaderShotsTest, HeaderOfAnInvoice) {
  prepareInvoice();
  entry::HeaderEditor().ShowAdditionalTicked = true;  // an electronic invoice hides them otherwise
  entry::TFormMfat1& form = entry::HeaderEditorForm();
  form.HeaderToForm(false);
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("Ferramenta Rossi S.r.l."));
  EXPECT_EQ(form.Edit7->text(), QStringLiteral("Magazzino Rossi"));
  // One row for each of the six questions set in prepareInvoice.
  EXPECT_EQ(form.StringGrid1->rowCount(), 6);
  EXPECT_EQ(form.Label_Fasi->text(), QStringLiteral("Montaggio impianto - Collaudo"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat1")));
  // Checked after the picture is saved, so a failure here still leaves an image to look at.
  EXPECT_EQ(CutTexts(form), "");
  // HeaderEditorForm() hands out a reference to a form this test does not own, so the form is
  // hidden rather than destroyed.
  form.hide();
}

TEST_F(HeaderShotsTest, HeaderDiscountsAddedToTheLinesShowTheWarning) {
  prepareInvoice();
  entry::HeaderEditor().ShowAdditionalTicked = true;
  // A header discount alone must not bring up the warning; the form is therefore loaded once with
  // the option off and once with it on.
  documents::DocHeader().ScontoPerc1 = 5;
  entry::TFormMfat1& form = entry::HeaderEditorForm();
  form.HeaderToForm(false);
  // isHidden() tells whether this widget itself was hidden. isVisible() would also be false
  // whenever the window around it is not on screen.
  EXPECT_TRUE(form.Label_ScontiAgg->isHidden());
  core::SystemData().AddHeaderDiscountsToLines = true;
  form.HeaderToForm(false);
  EXPECT_FALSE(form.Label_ScontiAgg->isHidden());
  EXPECT_EQ(form.Label_ScontiAgg->text(),
            QStringLiteral("Attenzione. Gli sconti in % vengono aggiunti a quelli del dettaglio"));
  EXPECT_FALSE(form.Edit13->isHidden());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat1_sconti")));
  EXPECT_EQ(CutTexts(form), "");
  // The option sits in shared system data, so it is switched off again once the picture is taken.
  core::SystemData().AddHeaderDiscountsToLines = false;
  form.hide();
}

TEST_F(HeaderShotsTest, HeaderOfAClientOrderUnlocked) {
  prepareInvoice();
  ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  core::SystemData().ManageCommittedQuantity = true;
  // The kind changes after prepareInvoice has filled in an invoice, so the question, the work
  // phases and the work type table are set again below for the order.
  use(3, 2026);
  documents::DocParams().DocParamQuestions[1] = QStringLiteral("Consegna richiesta");
  documents::DocParams().DocWorkPhases = 1;
  documents::DocHeader().DOMANDE3[1] = QStringLiteral("Consegna richiesta");
  documents::DocHeader().RISPOSTE3[1] = QStringLiteral("entro il 20/12/2026");
  documents::DocHeader().ScaricatoMag = 2;
  documents::DocHeader().NomeDoc = QStringLiteral("Ordine cliente");
  // TipoLavDoc is still 1 from prepareInvoice, so code 1 of this table supplies the label. No
  // phase table is written after the switch, and the label is expected without a second part.
  ASSERT_TRUE(core::WriteValueTableFile(core::ValueTableFilePath(documents::GetWorkPhaseTableName(-1), false),
                                        {{"1", "Assemblaggio"}}));
  // Ticked before HeaderToForm, which reads the editor state while it fills the form.
  entry::HeaderEditor().UnlockTicked = true;
  entry::TFormMfat1& form = entry::HeaderEditorForm();
  form.HeaderToForm(false);
  EXPECT_FALSE(form.CheckBox_Imp->isHidden());
  EXPECT_FALSE(form.Button_ModDom->isHidden());
  EXPECT_EQ(form.Label_Fasi->text(), QStringLiteral("Assemblaggio"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat1_ordine")));
  EXPECT_EQ(CutTexts(form), "");
  form.hide();
}

TEST_F(HeaderShotsTest, NumberOfANewInvoiceInARunOfInsertions) {
  // The loop variable is a reference; a copy would leave the series counts unchanged.
  for (int& c : core::Customisation().SeriesCounts) c = 3;
  documents::SlotSeriesName(documents::GetDocumentTypeSlot(), 0) = QStringLiteral("Fatture negozio");
  documents::SlotSeriesName(documents::GetDocumentTypeSlot(), 1) = QStringLiteral("Fatture ingrosso");
  documents::SlotSeriesName(documents::GetDocumentTypeSlot(), 2) = QStringLiteral("Note di credito");
  entry::DocumentNumberDialog dialog({.allowRepeat = true});
  // Setting the field and then calling the handler does what a click on the box does: the tick
  // changes first, then the dialog reacts to it.
  dialog.view.repeat = true;
  dialog.repeatClicked();
  // The form is built on the dialog object, which is declared first and so is destroyed after it.
  entry::TFormNumFat form(dialog);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormNumFat")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(HeaderShotsTest, StatusOfAClientOrder) {
  use(4, 2026);
  // The state dialog gets its status value and note as arguments, so this test needs no prepared
  // invoice, only the document kind.
  entry::TFormScaric form(entry::PrepareDocumentState(2 + 4, true, QStringLiteral("nel doc. n. 14 del 03/11/2026")));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScaric")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(HeaderShotsTest, RecipientByCode) {
  entry::TFormScCodInt form;
  form.Edit1->setText(QStringLiteral("12"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScCodInt")));
  EXPECT_EQ(CutTexts(form), "");
}

}  // namespace
