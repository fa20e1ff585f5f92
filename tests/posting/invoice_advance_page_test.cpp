// The "Anticipo Fatture" page: an invoice's instalments recomputed and shown, and typed into.
#include "posting/forms/invoice_advance_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "accounts/deadline_store.h"
#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "masters/forms/table_form_widgets.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_run.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/typed_grid_cells.h"

namespace {

class InvoiceAdvancePageTest : public testing_support::FormsTest {
 protected:
  // An invoice of 100 in two instalments.
  static documents::Document invoice() {
    documents::Document invoice;
    invoice.ref = {1, 2026, 0, 1};
    documents::Rec_TestFatt2v& h = invoice.head();
    h.DGG = 15;
    h.DMM = 1;
    h.DAA = 2026;
    h.COPASC9 = 2103;
    h.TOT_FATTURA = 100;
    h.sScadDoc = QStringLiteral("2|28/02/2026|50,00|31/03/2026|50,00|");
    return invoice;
  }
};

TEST_F(InvoiceAdvancePageTest, InstalmentsShownAndRecomputed) {
  posting::TPageAnticipo page;
  page.showDocument(invoice());
  EXPECT_EQ(page.Edit1->text(), QStringLiteral("2103"));
  EXPECT_EQ(masters::TableCellText(*page.StringGrid2, 1, 2), QStringLiteral("31/03/2026"));
  page.compute();
  EXPECT_EQ(masters::TableCellText(*page.StringGrid2, 2, 3), QStringLiteral("33,34"));
  EXPECT_EQ(page.ComboBox1->count(), 3);  // "Clienti", "Fornitori" and "Ritenute d'acconto"
  page.resize(640, 520);
  ASSERT_TRUE(testing_support::SaveFormShot(page, QStringLiteral("TPageAnticipo")));
  EXPECT_EQ(testing_support::CutTexts(page), "");
}

// The page names the invoice by its number as the invoices number it (by their text), not as the
// kind the editor is on numbers its own.
TEST_F(InvoiceAdvancePageTest, TheInvoiceIsNamedAsItsKindNumbersIt) {
  documents::DocumentParameters invoices =
      documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  invoices.DocAlphanumericNumber = true;
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
  documents::Doc().CurrentDocKind = 2;  // the editor on a delivery note, numbered by the number
  documents::DocParams().DocAlphanumericNumber = false;
  posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Print, .year = 2026, .series = 0});
  documents::Document invoice;
  invoice.ref = {1, 2026, 0, 7};
  invoice.head().NUM_FATT = 7;
  invoice.head().ALFN_FATT2 = QStringLiteral("7/FE");
  invoice.head().DGG = 15;
  invoice.head().DMM = 1;
  invoice.head().DAA = 2026;
  posting::TPageAnticipo page;
  page.showDocument(invoice);
  EXPECT_EQ(page.Label7->text(), QStringLiteral("Fattura N° 7/FE del 15/01/2026"));
}

// A credit note's instalments go into the bank's ledger negative, whatever its kind's parameters
// say of new documents: the note is the document's own.
TEST_F(InvoiceAdvancePageTest, ACreditNotesInstalmentsAreCarriedNegative) {
  documents::Document note = invoice();
  note.head().NotaCreditoOk = true;
  posting::TPageAnticipo page;
  page.showDocument(note);
  page.ComboBox1->setCurrentIndex(0);
  ASSERT_EQ(page.carry(), 2);
  accounts::SetCurrentLedger(1);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  ASSERT_EQ(accounts::DeadlineStore().DeadlineList.size(), 2);
  for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) EXPECT_DOUBLE_EQ(d.IMPORTO, -50);
}

// An amount typed with real keys and left with Invio: the box for one that is no number, closed
// with Invio or with a click, leaves the page at work on the cell, written once; Invio goes on
// as instalments are typed, from a date to its amount and from an amount to the next date.
TEST_F(InvoiceAdvancePageTest, AnAmountTypedAndLeftWithInvioIsWrittenOnceAndItsBoxClosesByKeyAndMouse) {
  const auto advance = [] {
    auto page = std::make_shared<posting::TPageAnticipo>();
    page->showDocument(invoice());
    return testing_support::TypedCellWindow{page, page->StringGrid2};
  };
  constexpr int kDate = 2, kAmount = 3;  // the instalment's date and amount
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"an amount that is no number", advance, 1, kAmount, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 2, kDate, QStringLiteral("tre")},
          {"an amount", advance, 0, kAmount, QStringLiteral("40"), QString(), 1, kDate, QStringLiteral("40,00")},
          {"a date", advance, 0, kDate, QStringLiteral("27/02/2026"), QString(), 0, kAmount,
           QStringLiteral("27/02/2026")},
      },
      port);
}

}  // namespace

namespace {

TEST(InvoiceAdvanceTable, ClientsPaymentTermsTableFirstScadFat1Otherwise) {
  storage::RecArchivio clients;
  EXPECT_EQ(posting::AdvanceDeadlineTableName(nullptr), QStringLiteral("ScadFat1"));
  EXPECT_EQ(posting::AdvanceDeadlineTableName(&clients), QStringLiteral("ScadFat1"));  // no payment-terms field
  clients.Arita = 4;
  clients.DatiCampi[4].NomeCampo = QStringLiteral("Codice Scadenze");
  clients.DAT.CorrCampiDef3[19] = 4;
  EXPECT_EQ(posting::AdvanceDeadlineTableName(&clients), QStringLiteral("ScadFat1"));  // the field names no table
  clients.DatiCampi[4].NFTAB = QStringLiteral("ScadCli ");
  EXPECT_EQ(posting::AdvanceDeadlineTableName(&clients), QStringLiteral("ScadCli"));
}

}  // namespace
