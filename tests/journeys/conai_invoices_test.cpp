// Journey: the packaging firm of the examples ("Arch_20") makes its second invoice's FatturaPA
// from the print window ("Crea il documento in formato Elettronico", then "Crea XML"). The file
// states that invoice's own CONAI: 110 kg of paper at 0.055 = 6.05, and no other material, on a
// fresh start as after invoice 1 (paper, plastic film and wood pallets) was opened in the editor
// and closed without saving: the same bytes both times.
#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "einvoice/document_viewer.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_writer.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/print_post_dialog.h"
#include "support/folder_bytes.h"

namespace conai_invoices_journey {

// The viewer of the file made, closed at once.
struct ClosingViewer : einvoice::ElectronicDocumentViewerWindow {
  bool run(const einvoice::ElectronicDocumentView&) override { return false; }
};

class ConaiInvoicesJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    einvoice::InstallElectronicDocumentViewerWindow(nullptr);
    einvoice::InstallFatturaPaFormView(nullptr);
    posting::InstallPrintPostWindow({});
    JourneyTest::TearDown();
  }
  // The e-invoice of invoice `number` made from its print window, the viewer closed at once; the
  // file made.
  static QByteArray createFromPrintWindow(int number) {
    ClosingViewer viewer;
    einvoice::InstallElectronicDocumentViewerWindow(&viewer);
    EXPECT_EQ(journeys::CreateXmlFromPrintWindow(1, number), 1) << "the FatturaPA window did not open once";
    einvoice::InstallElectronicDocumentViewerWindow(nullptr);
    EXPECT_EQ(einvoice::FatturaPaWriter().errorCount, 0)
        << einvoice::FatturaPaWriter().Memo_Err.join(u'\n').toStdString();
    QByteArray bytes;
    EXPECT_TRUE(core::ReadFileBytes(einvoice::FatturaPaWriter().FilePath, bytes));
    return bytes;
  }
};

TEST_F(ConaiInvoicesJourney, TheSecondInvoicesFileStatesItsOwnPaperAfterTheFirstWasOpened) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_20")));
  core::Customisation().EInvoicePreviewKind = 5;  // "Nessuna anteprima"
  port.clear();
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  const QString made = QStringLiteral(
      "Fattura Elettronica in formato XML creata con successo!\n\n \nAdesso bisogna:\n"
      "- inviare la Fattura Elettronica tramite PEC allo SDI");

  const QByteArray fresh = createFromPrintWindow(2);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{made});
  const QString xml = QString::fromUtf8(fresh);
  EXPECT_EQ(xml.count(QStringLiteral("<Descrizione>CONAI")), 1) << xml.toStdString();
  for (const char* text : {"<Descrizione>CONAI Carta e cartone</Descrizione>", "<Quantita>110.00</Quantita>",
                           "<PrezzoUnitario>0.055</PrezzoUnitario>", "<PrezzoTotale>6.05</PrezzoTotale>",
                           "<ImportoTotaleDocumento>441.70</ImportoTotaleDocumento>"})
    EXPECT_TRUE(xml.contains(QString::fromUtf8(text))) << "not in the FatturaPA: " << text;

  // The folder as it was, then invoice 1 opened in the editor and closed without saving.
  ASSERT_TRUE(testing_support::PutBackTreeBytes(dataFolder(), before));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  documents::LoadCurrentDocumentParameters();
  documents::RecalculateDocumentTotals();
  EXPECT_NEAR(documents::DocHeader().SPEVARIE, 34.23, 0.001);

  const QByteArray again = createFromPrintWindow(2);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{made});
  EXPECT_EQ(again.toStdString(), fresh.toStdString());
}

}  // namespace conai_invoices_journey
