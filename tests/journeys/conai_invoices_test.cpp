// Journey: the packaging firm of the examples ("Arch_20") makes its second invoice's FatturaPA
// from the print window ("Crea il documento in formato Elettronico", then "Crea XML"). The file
// states that invoice's own CONAI: 110 kg of paper at 0.055 = 6.05, and no other material, on a
// fresh start as after invoice 1 (paper, plastic film and wood pallets) was opened in the editor
// and closed without saving: the same bytes both times. And each invoice's materials once the
// activity "Contributo CONAI" has replaced the articles they were made of.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../setup/set_arrival.h"
#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "einvoice/document_viewer.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_writer.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/print_post_dialog.h"
#include "setup/activity_presets.h"
#include "shell/main_commands.h"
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
  // The packaging firm opened from a new installation, its e-invoices made with no preview.
  void openPackagingFirm() {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_20")));
    core::Customisation().EInvoicePreviewKind = 5;  // "Nessuna anteprima"
    port.clear();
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
  ASSERT_NO_FATAL_FAILURE(openPackagingFirm());
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  // The invoice's one instalment, on its date, goes to the payment block as a bank transfer with no
  // bank: the window says to check the payments, naming the missing IBAN, then that the file is made.
  const QStringList made = {
      QStringLiteral("Attenzione: Controllare i dati relativi ai Pagamenti\n"
                     "Manca l'IBAN del bonifico (MP05) della prima riga dei Pagamenti"),
      QStringLiteral("Fattura Elettronica in formato XML creata con successo!\n\n \nAdesso bisogna:\n"
                     "- inviare la Fattura Elettronica tramite PEC allo SDI")};

  const QByteArray fresh = createFromPrintWindow(2);
  EXPECT_EQ(journeys::TakeBoxTexts(port), made);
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
  EXPECT_EQ(journeys::TakeBoxTexts(port), made);
  EXPECT_EQ(again.toStdString(), fresh.toStdString());
}

// The CONAI lines of a FatturaPA: description, quantity, unit price and total of each.
QStringList ConaiLines(const QByteArray& xml) {
  static const QRegularExpression line(QStringLiteral(
      "<Descrizione>(CONAI[^<]*)</Descrizione>\\s*<Quantita>([^<]*)</Quantita>\\s*<PrezzoUnitario>([^<]*)"
      "</PrezzoUnitario>\\s*<PrezzoTotale>([^<]*)</PrezzoTotale>"));
  QStringList lines;
  for (auto it = line.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    lines << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join(u' ');
  }
  return lines;
}

// "Contributo CONAI" chosen in the company's window brings the activity's own articles in place of
// the company's: the invoices' articles are no longer in the archive. Each invoice's file still
// states its own materials, as its lines keep them: invoice 1 its wood, paper and plastic film,
// invoice 2 its paper, the same lines as before the activity; invoice 1 as well once saved again
// from the line editor.
TEST_F(ConaiInvoicesJourney, TheInvoicesKeepTheirMaterialsOnceTheActivitysArticlesReplaceTheirs) {
  ASSERT_NO_FATAL_FAILURE(openPackagingFirm());
  const QStringList first{"CONAI Legno 220.00 0.009 1.98", "CONAI Carta e cartone 450.00 0.055 24.75",
                          "CONAI Plastica da imballaggi flessibili 50.00 0.15 7.50"};
  const QStringList second{"CONAI Carta e cartone 110.00 0.055 6.05"};
  EXPECT_EQ(ConaiLines(createFromPrintWindow(1)), first);
  EXPECT_EQ(ConaiLines(createFromPrintWindow(2)), second);
  port.clear();

  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
  ASSERT_NO_FATAL_FAILURE(testing_support::TakeSetLoadedBox(
      port, QStringLiteral("CONAI"),
      core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/12122026100000/")));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  for (const char* code : {"SC-6040", "FI-EST", "PA-LEG", "SA-CAR", "SC-3040"})
    EXPECT_EQ(documents::FindArticle(QString::fromLatin1(code), 1), nullptr) << code << " still in the archive";

  EXPECT_EQ(ConaiLines(createFromPrintWindow(1)), first);
  EXPECT_EQ(ConaiLines(createFromPrintWindow(2)), second);

  // Invoice 1 opened in the line editor ("Modifica") and saved as it is: its lines keep what they
  // kept, and its file still states its wood, paper and plastic film.
  port.clear();
  ASSERT_NO_FATAL_FAILURE(journeys::ResaveDocument(view, 1, 1));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(ConaiLines(createFromPrintWindow(1)), first);
}

}  // namespace conai_invoices_journey
