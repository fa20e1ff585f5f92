// "Stampa documento" on a fresh installation, driven by mouse clicks as the window opens: an
// agent's invoice made into a PDF through the layout the new installation gives the invoices with
// withholding tax; a print or a PDF whose layout cannot be read, and a PDF whose name is not given,
// leave every file of the company as it was; an invoice with no lines posts nothing from either
// "Contabilizza".
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/folder_checks.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_texts_output_names.h"
#include "documents/document_totals.h"
#include "exchange/print_post_settings.h"
#include "posting/forms/posting_settings_page.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/forms/print_post_modulo_page.h"
#include "posting/print_post_filconad.h"
#include "print_post_fixture.h"
#include "printing/default_layouts.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/forms/page_preview_form.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "shell/program_start.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_tools_bar.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/kind_parameters_fixture.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/print_window_script.h"
#include "support/required_tools.h"
#include "support/worker_processes.h"

namespace print_window_clicks_test {

using posting::TFormFattSt;
using testing_support::ModalScript;
using testing_support::On;

constexpr quint8 kEnasarcoKind = 3;  // the header's contribution kind: "Enasarco" of the parameters, plus 1

class PrintWindowClicksTest : public print_post_fixture::PrintPostRunTest {
 protected:
  // An agent's invoice: commissions of 500.00 at 22 %, the withholding of 23 % on half of them
  // (57.50) and the Enasarco of 8.5 % (42.50) taken off what the principal pays, 510.00.
  void saveAgentInvoice(int n) {
    // The agent's own parameters: the withholding on half of the commissions, the Enasarco.
    ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(1, [](documents::DocumentParameters& p) {
      p.DocWithholdingOnTaxablePercent = true;
      p.DocContributionKind = 2;
    }));
    SaveInvoice(n, 12, 12, 1, [] {
      for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
        line->REC.PRZ = 125;
      documents::Rec_TestFatt2v& h = documents::DocHeader();
      h.PercRitAcc = 23;
      h.PercImpRit = 50;
      h.TpContributi_123 = kEnasarcoKind;
      h.PercContrb3 = -8.5f;
      h.IvaContrb3 = 22;
      documents::RecalculateDocumentTotals();
    });
  }
  // The window opened on invoice n as the main window's command opens it, `act` clicking in it.
  static void inWindow(int n, posting::PrintPurpose purpose, const std::function<void(TFormFattSt&)>& act) {
    testing_support::InPrintWindow(1, n, purpose, act);
  }
  static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Every file of the data folder, the printer's jobs among them, but the error log a box writes to.
  testing_support::FolderBytes files() const {
    testing_support::FolderBytes all = testing_support::ReadTreeBytes(dataFolder());
    all.remove(QDir(dataFolder()).relativeFilePath(core::GetErrorLogFile()));
    return all;
  }
};

TEST_F(PrintWindowClicksTest, AnAgentsInvoiceMadeIntoAPdfShowsTheWithholdingAndTheNetToPay) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  saveAgentInvoice(1);
  ASSERT_DOUBLE_EQ(documents::DocHeader().TOT_FATTURA, 510);
  const QString pdf = pathOf(QStringLiteral("agente.pdf"));
  port.chooseNextFile(pdf);
  port.answerNext(2);  // "... creato. Lo visualizzo": No
  bool postedShown = false;
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    EXPECT_TRUE(f.Label_Agg->isHidden());
    click(f.BitBtn_Pdf);
    postedShown = !f.Label_Agg->isHidden();
    click(f.BitBtn2);
  });
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(), ("File " + pdf + " creato. Lo visualizzo").toStdString());
  // Slot 6 of a new installation's invoices: the withholding's rows under the VAT summary, the
  // Enasarco withheld taken off the total with the withholding, in that order.
  static const QRegularExpression deadlines(QStringLiteral("Scadenze: [^;]*; "));  // on the totals' left
  const QString text = testing_support::PdfPageTexts(pdf).join(QLatin1Char('\n')).simplified().remove(deadlines);
  const QRegularExpression rows(QStringLiteral(
      "Imponibile 500,00 IVA 110,00 Totale fattura 610,00 Ritenuta d'Acc\\. % 23 - 57,50 Ritenuta Enasarco % 8,5 - "
      "42,50 Netto a pagare 510,00"));
  EXPECT_TRUE(text.contains(rows)) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Enasarco")), 1) << "not again as a contribution charged";
  // Made, then posted on PDF as the kind says, with its copy in the PDF folder.
  const documents::FILEKEY_TESTFATT2f key = StoredKey(1);
  EXPECT_EQ(key.ScaricatoMag, 15);
  EXPECT_EQ(documents::DocHeader().StampatoDoc3 & 2, 2) << "PDF made";
  EXPECT_TRUE(postedShown) << "\"Già SCARICATO\" after the PDF posted it";
  EXPECT_EQ(Postings(6, 12).size(), 1);
  EXPECT_EQ(QDir(core::WorkingFolders().PdfFolder.path()).entryList(QDir::Files).size(), 1);
}

// The "Modulo" page of a new installation's invoices: slot 6, which prints a document with
// withholding tax, holds the withholding layout, described.
TEST_F(PrintWindowClicksTest, ANewInstallationsInvoicesHaveTheWithholdingLayoutInSlotSix) {
  saveAgentInvoice(1);
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    QTabBar* tabs = f.PageControl1->tabBar();
    ASSERT_EQ(tabs->tabText(1), QStringLiteral("Modulo"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    auto* page = static_cast<posting::TFormFattStModulo*>(f.PageControl1->currentWidget());
    EXPECT_EQ(page->Edit[5]->text(), printing::WithholdingLayoutName());
    EXPECT_EQ(page->Label[5]->text(), QStringLiteral("Ritenuta d'acconto e netto a pagare"));
    EXPECT_FALSE(page->Label13c->isHidden()) << "6=con Ritenuta d'acconto";
    EXPECT_TRUE(testing_support::SaveFormShot(f, QStringLiteral("FormFattSt_ModuloNuovaAzienda")));
    EXPECT_EQ(testing_support::CutTexts(f), "");
    EXPECT_EQ(testing_support::LayoutDefects(f), "");
    click(f.BitBtn2);
  });
  EXPECT_TRUE(port.boxes().isEmpty());
}

// "Anteprima" shows the invoice through the PDF twin of its layout while "Visualizza in anteprima
// la versione Pdf del modulo" is ticked; a double click on a field of the picture ("Modifica
// Modulo") opens the layout editor on the layout itself (as "Modifica" does), on the field
// clicked, and the "Modulo" page then stands as after "Modifica": the box unticked, the next
// preview shows the layout itself.
TEST_F(PrintWindowClicksTest, APreviewShowsThePdfTwinAndOpensItsEditorOnTheFieldClicked) {
  SaveInvoice(1);
  printing::InstallLayoutEditorForm();
  printing::InstallPagePreviewWindow([](bool allowEdit, const QString& caption) {
    printing::TFormAntpSt preview;
    preview.Prepare(printing::PagePreview().PreviewPageBitmap, allowEdit, caption);
    preview.exec();
  });
  QString twin, plain, previewed, previewedAgain, editorTitle;
  int editorTab = -1, editorRow = -1;
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    const documents::Document invoice = *documents::ReadDocument(documents::DocumentRef{1, 2026, 0, 1}).document;
    const QString layout = printing::LayoutFilePath(posting::LayoutFileOf(posting::CurrentLayout(), invoice));
    twin = QFileInfo(layout).path() + u'/' + QFileInfo(layout).completeBaseName() + QStringLiteral("_Pdf.Pdp");
    // The twin tells itself apart by its description.
    ASSERT_TRUE(printing::ReadPdpLayout(layout, false));
    printing::PdpLayoutState twinLayout = printing::PdpLayout();
    twinLayout.Description = QStringLiteral("Gemello PDF");
    ASSERT_TRUE(printing::WritePdpLayoutFile(twin, twinLayout));
    plain = QFileInfo(layout).fileName();
    ModalScript inner({On<printing::TFormAntpSt>([&](printing::TFormAntpSt& preview) {
                         previewed = printing::PdpLayout().Description;
                         // The invoice's date, header datum 10, where the engine drew it.
                         const printing::RecParDoc2& date = printing::PdpLayout().HeaderFields[10];
                         const printing::PrintRunState& run = printing::PrintRun();
                         const QPoint at(
                             qRound((printing::PdpLayout().LeftSpace + date.x1 + date.Lung1 / 2) * run.ScaleX) +
                                 run.DeviceOffset,
                             qRound((printing::PdpLayout().TopSpace + date.y1) * run.ScaleY) + run.DeviceOffset);
                         // The first click of a double click is a release the point is read at.
                         QTest::mouseClick(preview.Image1, Qt::LeftButton, {}, at);
                         QTest::mouseDClick(preview.Image1, Qt::LeftButton, {}, at);
                       }),
                       On<printing::TFormModPdP>([&](printing::TFormModPdP& editor) {
                         editorTitle = editor.windowTitle();
                         editorTab = editor.PageControl1->currentIndex();
                         editorRow = editor.Grids[std::size_t(printing::EditorTab::Header)]->currentRow();
                         click(editor.ButtonAnnulla);
                       })});
    inner.start();
    click(f.BitBtn8_Ant);
    EXPECT_EQ(inner.done(), 2u) << "the preview and the layout editor";
    EXPECT_FALSE(f.Modulo->CheckBox3->isChecked()) << "as after \"Modifica\"";
    ModalScript again({On<printing::TFormAntpSt>([&](printing::TFormAntpSt& preview) {
      previewedAgain = printing::PdpLayout().Description;
      preview.reject();
    })});
    again.start();
    click(f.BitBtn8_Ant);
    EXPECT_EQ(again.done(), 1u);
    click(f.BitBtn2);
  });
  printing::InstallPagePreviewWindow({});
  printing::InstallLayoutEditorWindow({});
  EXPECT_EQ(previewed, QStringLiteral("Gemello PDF"));
  EXPECT_NE(previewedAgain, QStringLiteral("Gemello PDF"));
  EXPECT_EQ(editorTitle, QStringLiteral("Modifica File Parametri ") + plain) << "the layout itself, not its twin";
  EXPECT_EQ(editorTab, 1) << "\"Testata\"";
  EXPECT_EQ(editorRow, 9) << "the invoice's date";
}

// "Magazzino" unloads the stock only: the cash book's accounts are not checked for it, so rows
// cleared of their accounts on the "Prima Nota" page ask nothing and stop nothing.
TEST_F(PrintWindowClicksTest, MagazzinoUnloadsWithoutAskingAboutTheCashBooksAccounts) {
  SaveInvoice(1);
  core::CompanyNaming().ReservedCommandsEnabled = true;  // "Magazzino" is a reserved command
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    ASSERT_TRUE(f.CheckBox5_Pno->isChecked()) << "the cash book ticked, as the kind says";
    QTabBar* tabs = f.PageControl1->tabBar();
    ASSERT_EQ(tabs->tabText(2), QStringLiteral("Prima Nota"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    auto* page = dynamic_cast<posting::TPagePrimaNota*>(f.PageControl1->currentWidget());
    ASSERT_NE(page, nullptr);
    click(page->CheckBox12);  // "Consenti Modifica"
    port.answerNext(1);       // "Confermi azzeramento campi"
    click(page->Button2);     // "Azzera"
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_FALSE(f.Button_SoloMag->isHidden());
    click(f.Button_SoloMag);
    if (f.isVisible()) click(f.BitBtn2);
  });
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Confermi azzeramento campi"));
  EXPECT_TRUE(core::GetModuleLogText(2).contains(QStringLiteral("Scarico da st solo il Magazzino")))
      << core::GetModuleLogText(2).toStdString();
}

// "il peso" of " Non stampare ... " is offered only where the articles keep a weight: a new
// installation's articles do; an archive without the field has nothing to leave off.
TEST_F(PrintWindowClicksTest, TheWeightBoxShowsOnlyWhereTheArticlesKeepAWeight) {
  SaveInvoice(1);
  storage::PArchivio articles = storage::ArticlesArchive();
  ASSERT_NE(articles, nullptr);
  const int weight = articles->DAT.CorrCampiDef3[storage::kArtUnitWeight];
  ASSERT_TRUE(storage::HasPredefinedField(articles, storage::kArtUnitWeight)) << "a new installation's articles";
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "weight kept" : "no weight field");
    articles->DAT.CorrCampiDef3[storage::kArtUnitWeight] = kept ? weight : 0;
    bool shown = !kept;
    inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      shown = f.CheckBox_Nps->isVisible();
      EXPECT_TRUE(f.CheckBox_Nid->isVisible());
      click(f.BitBtn2);
    });
    EXPECT_EQ(shown, kept);
  }
  articles->DAT.CorrCampiDef3[storage::kArtUnitWeight] = weight;
}

// One invoice already posted: its boxes come up unticked; ticking the warehouse shows "Contabilizza"
// and "Senza conferma" with it. Ticked, "Contabilizza" unloads again without the question; unticked,
// the question comes and Invio ("No") posts nothing.
TEST_F(PrintWindowClicksTest, SenzaConfermaIsOfferedForOneDocumentAndSkipsTheQuestion) {
  SaveInvoice(1, 12, 12, 1, [] { documents::DocHeader().ScaricatoMag = 15; });
  for (const bool withoutQuestion : {true, false}) {
    SCOPED_TRACE(withoutQuestion ? "Senza conferma" : "asked");
    port.clear();
    bool closed = false;
    inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      EXPECT_FALSE(f.CheckBox1_Mag->isChecked()) << "posted already";
      EXPECT_TRUE(f.CheckBox_Auto->isHidden());
      QTest::mouseClick(f.CheckBox13, Qt::LeftButton, {}, QPoint(6, f.CheckBox13->height() / 2));
      QTest::mouseClick(f.CheckBox1_Mag, Qt::LeftButton, {}, QPoint(6, f.CheckBox1_Mag->height() / 2));
      // Closed when the boxes are not offered, so that a failure does not leave the window open.
      if (!f.BitBtn6->isVisible() || !f.CheckBox_Auto->isVisible()) {
        ADD_FAILURE() << "\"Senza conferma\" not offered with \"Contabilizza\"";
        click(f.BitBtn2);
        return;
      }
      if (withoutQuestion)
        QTest::mouseClick(f.CheckBox_Auto, Qt::LeftButton, {}, QPoint(6, f.CheckBox_Auto->height() / 2));
      else
        port.pressInvioNext();
      click(f.BitBtn6);
      closed = !f.isVisible();
      if (!closed) click(f.BitBtn2);
    });
    QStringList boxes;
    for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
    if (withoutQuestion) {
      EXPECT_EQ(boxes, QStringList());
      EXPECT_TRUE(core::GetModuleLogText(2).contains(QStringLiteral("Scarico da st")));
    } else {
      ASSERT_EQ(boxes.size(), 1);
      EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\" già scaricato. Confermi nuovo scarico")))
          << boxes[0].toStdString();
      EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
    }
  }
}

// Neither "Stampa" nor "-> PDF" can start when the layout of the invoice's slot cannot be read:
// one box says why, and nothing is posted, printed, made or marked.
TEST_F(PrintWindowClicksTest, APrintThatCannotStartPostsNothingAndSaysWhy) {
  struct Case {
    const char* button;
    QPushButton* TFormFattSt::*which;
    const char* notDone;
  };
  const Case cases[] = {
      {"Stampa", &TFormFattSt::BitBtn1_St, "non stampato né contabilizzato il documento 1"},
      {"-> PDF", &TFormFattSt::BitBtn_Pdf, "non creato il PDF del documento 1"},
  };
  saveAgentInvoice(1);
  // The withholding's layout, which the invoice prints with, is gone.
  const QString layout = printing::LayoutFilePath(printing::WithholdingLayoutName());
  ASSERT_TRUE(QFile::remove(layout));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    port.clear();
    testing_support::FolderBytes before;
    QStringList changed;
    inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      before = files();
      click(f.*c.which);
      changed = testing_support::ChangedPaths(before, files());
      EXPECT_TRUE(f.Label_Agg->isHidden());
      click(f.BitBtn2);
    });
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text.toStdString(),
              ("Errore: Parametri foglio non definiti (" + QFileInfo(layout).fileName() +
               "): " + QString::fromUtf8(c.notDone) + "\nScegliere il modulo di stampa nella pagina \"Modulo\".")
                  .toStdString());
    EXPECT_TRUE(port.boxes()[0].isMessage);
    EXPECT_EQ(changed.join(u' ').toStdString(), "")
        << "stock, cash book, statement, deadlines, PDFs and marks as they were";
  }
}

// "Stampa" with the printer dialog answered "Annulla", on invoices the kind posts on print: the
// question says the invoice will be posted without being printed and defaults to "No", so Invio
// leaves every file as it was and "Sì" posts it, unprinted; with its layout gone nothing is asked:
// one box says why, and nothing is posted.
TEST_F(PrintWindowClicksTest, AfterAnnullaInThePrinterDialogTheInvoiceIsPostedUnprintedOnlyOnSi) {
  struct Case {
    const char* name;
    int invoice;
    bool layoutGone;
    bool si;  // "Sì" to the question, else Invio
  };
  const Case cases[] = {{"Invio", 1, false, false}, {"Sì", 1, false, true}, {"layout gone", 2, true, false}};
  saveAgentInvoice(1);
  saveAgentInvoice(2);
  printerAccepted = false;
  const QString layout = printing::LayoutFilePath(printing::WithholdingLayoutName());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.layoutGone) ASSERT_TRUE(QFile::remove(layout));
    port.clear();
    if (c.si)
      port.answerNext(1);
    else if (!c.layoutGone)
      port.pressInvioNext();
    testing_support::FolderBytes before;
    QStringList changed;
    inWindow(c.invoice, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      before = files();
      click(f.BitBtn1_St);
      changed = testing_support::ChangedPaths(before, files());
      EXPECT_EQ(f.Label_Agg->isHidden(), !c.si) << "\"Già SCARICATO\" once posted";
      click(f.BitBtn2);
    });
    ASSERT_EQ(port.boxes().size(), 1);
    const core::BoxRequest& box = port.boxes()[0];
    if (c.layoutGone) {
      EXPECT_TRUE(box.isMessage);
      EXPECT_EQ(box.text.toStdString(),
                ("Errore: Parametri foglio non definiti (" + QFileInfo(layout).fileName() +
                 "): non stampato né contabilizzato il documento 2\nScegliere il modulo di stampa nella pagina "
                 "\"Modulo\".")
                    .toStdString());
    } else {
      EXPECT_FALSE(box.isMessage);
      EXPECT_EQ(box.defaultButton, core::DefaultButton::No);
      EXPECT_EQ(box.text, QStringLiteral("Stampa annullata: il documento N. 1 \"Rossi Forniture S.r.l.\" viene solo "
                                         "aggiornato, senza essere stampato.\nConfermi solo aggiornamento"));
    }
    EXPECT_EQ(StoredKey(c.invoice).ScaricatoMag, c.si ? 15 : 0);
    EXPECT_EQ(StoredKey(c.invoice).StampatoDoc3, 0) << "not printed";
    EXPECT_EQ(jobFiles(), 0);
    EXPECT_EQ(Postings(6, 12).size(), c.si || c.layoutGone ? 1 : 0);
    if (!c.si)
      EXPECT_EQ(changed.join(u' ').toStdString(), "")
          << "stock, cash book, statement, deadlines, PDFs and marks as they were";
  }
}

// The same over a range of an agent's invoice whose layout is gone and a plain one: the question
// names only the plain one, which "Sì" posts unprinted; the agent's is neither posted nor printed,
// told once in the run's box.
TEST_F(PrintWindowClicksTest, AfterAnnullaARangePostsOnlyTheInvoicesWhoseLayoutReads) {
  saveAgentInvoice(1);
  SaveInvoice(2);
  const QString layout = printing::LayoutFilePath(printing::WithholdingLayoutName());
  ASSERT_TRUE(QFile::remove(layout));
  printerAccepted = false;
  posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Print});
  Select(1, 2);
  port.answerNext(1);
  posting::PrintSelectionWithExtraLayouts();
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[0].text,
            QStringLiteral("Stampa annullata: il documento N. 2 \"Rossi Forniture S.r.l.\" viene "
                           "solo aggiornato, senza essere stampato.\nConfermi solo aggiornamento"));
  EXPECT_EQ(port.boxes()[1].text.toStdString(),
            ("Errore: Parametri foglio non definiti (" + QFileInfo(layout).fileName() +
             "): non stampato né contabilizzato il documento 1\nScegliere il modulo di stampa nella pagina \"Modulo\".")
                .toStdString());
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
  EXPECT_EQ(StoredKey(2).ScaricatoMag, 15);
  EXPECT_EQ(StoredKey(2).StampatoDoc3, 0);
  EXPECT_EQ(jobFiles(), 0);
  EXPECT_EQ(Postings(6, 12).size(), 1);
}

// "più documenti" and "-> PDF" on two invoices: each made with its own layout (an agent's with the
// withholding's slot 6, a plain one with slot 1, whatever the session holds) into the exchange
// folder; then copied and posted, each only when its own PDF was made (a layout gone, a file that
// cannot be written).
TEST_F(PrintWindowClicksTest, SeveralPdfsTakeEachItsOwnLayoutAndOnlyThoseMadeAreCopiedAndPosted) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  struct Case {
    const char* name;
    bool secondIsAgent;
    bool layoutGone;       // the withholding's layout removed
    bool firstUnwritable;  // a folder where the first invoice's PDF goes
  };
  const Case cases[] = {
      {"an agent's invoice and a plain one", false, false, false},
      {"the first PDF cannot be written", false, false, true},
      {"the withholding's layout gone", false, true, false},
      {"nothing made", true, true, false},
  };
  const QString exchange = core::WorkingFolders().ExchangeFolder.path();
  const QString copies = core::WorkingFolders().PdfFolder.path();
  const QString withholding = QFileInfo(printing::LayoutFilePath(printing::WithholdingLayoutName())).fileName();
  int first = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first += 2;
    const int second = first + 1;
    saveAgentInvoice(first);
    if (c.secondIsAgent)
      saveAgentInvoice(second);
    else
      SaveInvoice(second);
    documents::ClearDocumentHeader();  // the session on a new document
    for (const QString& folder : {exchange, copies})
      ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
    ASSERT_TRUE(printing::InstallDefaultLayouts());
    if (c.layoutGone) ASSERT_TRUE(QFile::remove(printing::LayoutFilePath(printing::WithholdingLayoutName())));
    QString blocked;
    if (c.firstUnwritable) {
      const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, first});
      ASSERT_TRUE(read);
      blocked = QDir(exchange).filePath(
          documents::BuildDocumentOutputFileNameOf(*read.document, 0, posting::PrintPostParameters()) + ".pdf");
      ASSERT_TRUE(QDir().mkpath(blocked));
    }
    port.clear();
    inWindow(second, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      // On its caption: the box is wider than what a click takes.
      QTest::mouseClick(f.RadioButton4, Qt::LeftButton, {}, QPoint(8, f.RadioButton4->height() / 2));
      ASSERT_TRUE(f.RadioButton4->isChecked());
      for (QSpinBox* number : {f.SpinEdit1, f.SpinEdit2}) {
        number->selectAll();
        QTest::keyClicks(number, QString::number(number == f.SpinEdit1 ? first : second));
      }
      click(f.BitBtn_Pdf);
      click(f.BitBtn2);
    });
    QMap<int, QString> made;  // invoice number -> its PDF's text
    for (const QString& name : QDir(exchange).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
      const QString text = testing_support::PdfPageTexts(QDir(exchange).filePath(name)).join(u'\n').simplified();
      for (int n : {first, second})
        if (text.contains(QStringLiteral("Numero Fattura %1 ").arg(n))) made.insert(n, text);
    }
    QList<int> expected;
    if (!c.layoutGone && !c.firstUnwritable) expected << first;
    if (!c.secondIsAgent || !c.layoutGone) expected << second;
    EXPECT_EQ(made.keys(), expected);
    if (made.contains(first)) EXPECT_TRUE(made[first].contains(QStringLiteral("Netto a pagare 510,00")));
    if (made.contains(second))
      EXPECT_EQ(made[second].contains(QStringLiteral("Netto a pagare")), c.secondIsAgent) << "its own slot";
    EXPECT_EQ(QDir(copies).entryList(QDir::Files).size(), made.size()) << "a copy of each PDF made";
    for (int n : {first, second}) EXPECT_EQ(StoredKey(n).ScaricatoMag, made.contains(n) ? 15 : 0) << n;
    QStringList boxes;
    for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
    if (c.layoutGone) {
      const QString numbers = c.secondIsAgent ? QStringLiteral("i PDF dei documenti %1, %2").arg(first).arg(second)
                                              : QStringLiteral("il PDF del documento %1").arg(first);
      EXPECT_EQ(boxes.value(0).toStdString(),
                QStringLiteral("Errore: Parametri foglio non definiti (%1): non creat%2 "
                               "%3\nScegliere il modulo di stampa nella pagina \"Modulo\".")
                    .arg(withholding, c.secondIsAgent ? "i" : "o", numbers)
                    .toStdString());
    }
    if (c.firstUnwritable)
      EXPECT_EQ(boxes.value(0).toStdString(),
                ("Errore: Durante la stampa: il file " + blocked + " non è stato salvato").toStdString());
    const QString told =
        QStringLiteral("I documenti in PDF sono stati creati nella cartella ") + QDir(exchange).absolutePath();
    EXPECT_EQ(boxes.contains(told), !made.isEmpty()) << boxes.join(u'|').toStdString();
    EXPECT_EQ(boxes.size(), (c.layoutGone || c.firstUnwritable ? 1 : 0) + (made.isEmpty() ? 0 : 1))
        << boxes.join(u'|').toStdString();
  }
}

// The save dialog of "-> PDF" cancelled: no PDF, so no copy, no posting and no mark.
TEST_F(PrintWindowClicksTest, ACancelledPdfNamePostsNothing) {
  saveAgentInvoice(1);
  port.chooseNextFile(QString());
  testing_support::FolderBytes before;
  QStringList changed;
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    before = files();
    click(f.BitBtn_Pdf);
    changed = testing_support::ChangedPaths(before, files());
    EXPECT_TRUE(f.Label_Agg->isHidden()) << "not \"Già SCARICATO\"";
    click(f.BitBtn2);
  });
  ASSERT_EQ(port.fileChoices().size(), 1);
  EXPECT_EQ(port.fileChoices()[0].title, QStringLiteral("Nome da dare al documento in Pdf"));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(changed.join(u' ').toStdString(), "")
      << "stock, cash book, statement, deadlines, PDFs and marks as they were";
}

// An invoice with no lines, "Contabilizza" from the print window and from the summary's row:
// nothing posted (no entries of 0,00), said in the run's log and on the screen.
TEST_F(PrintWindowClicksTest, AnInvoiceWithNoLinesPostsNothingFromEitherContabilizza) {
  struct Case {
    const char* path;
    std::function<void(int)> post;
    const char* told;  // the box at the run's end
  };
  const auto postInWindow = [&](TFormFattSt& f) {
    ASSERT_FALSE(f.BitBtn6->isHidden());
    click(f.BitBtn6);
  };
  const Case cases[] = {
      {"the print window", [&](int n) { inWindow(n, posting::PrintPurpose::Print, postInWindow); },
       "Attenzione: il documento 1 non ha righe: non è stato contabilizzato"},
      {"the summary's row",
       [&](int n) {
         summaries::DocumentSummaryState s;
         s.kind = 1;
         s.mode = summaries::SummaryMode::Summary;
         s.filter.YearFrom = s.filter.YearTo = 2026;
         s.filter.SeriesLetters = QStringLiteral("A");
         s.layout = summaries::CurrentSummaryLayout(1, s.mode);
         summaries::GatherDocumentSummary(s);
         summaries::TFormRiepil form;
         form.prepare(s);
         int row = -1;
         for (int i = 0; i < s.list.documents.size(); ++i)
           if (s.list.documents[i].number == n) row = i;
         ASSERT_GE(row, 0);
         form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
         posting::InstallPrintPostWindow([](const posting::PrintPostOpening& opening) {
           TFormFattSt window(opening);
           window.RunOpening();
         });
         ModalScript script({On<TFormFattSt>(postInWindow)});
         script.start();
         click(form.actions().Contabilizza);
         posting::InstallPrintPostWindow({});
         EXPECT_EQ(script.done(), 1u) << "the print window did not open";
       },
       // the run goes through the summary's documents, the first one still not posted
       "Attenzione: i documenti 1, 2 non hanno righe: non sono stati contabilizzati"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ++n;
    SaveInvoice(n, 12, 12, 1, [] {
      documents::FreeDocumentLines();
      documents::RecalculateDocumentTotals();
      documents::DocHeader().sScadDoc.clear();
    });
    port.clear();
    c.post(n);
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 0);
    for (int account : {4, 5, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;
    EXPECT_TRUE(Statement().isEmpty());
    EXPECT_EQ(Deadlines(), 0);
    EXPECT_TRUE(core::GetModuleLogText(2).contains(
        QStringLiteral("Documento senza righe: non contabilizzato [Fatture Emesse Immediata ND=%1/2026").arg(n)))
        << core::GetModuleLogText(2).toStdString();
    // and told on the screen, not only in the log
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text.toStdString(), c.told);
  }
}

// What the print window's pages save comes back at the next start, before the window is opened
// again: the chain's parameters of "Filconad/EDI" (the summaries' chain file and the EDI files go
// by them from the start) and the cash-book rows "Salva in default" keeps on "Prima Nota".
constexpr char kRestartFolder[] = "BRISOVAL_FILCONAD_RESTART_FOLDER";

TEST_F(PrintWindowClicksTest, TheWindowsSavedSettingsComeBackAtTheNextStart) {
  SaveInvoice(1);
  core::SystemData().FilconadExportEnabled = true;  // a supplier of retail chains, as its system data say
  ASSERT_TRUE(core::SaveSystemData());
  QString postingRows;
  const QString chainFolder = pathOf(QStringLiteral("Catena"));
  ASSERT_TRUE(QDir().mkpath(chainFolder));
  inWindow(1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    f.activateWindow();  // the keys go where the window's focus is
    QApplication::processEvents();
    QTabBar* tabs = f.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(f.PageControl1->indexOf(f.FilconadPage)).center());
    const auto box = [&](const QString& text) {
      for (QCheckBox* b : f.FilconadPage->findChildren<QCheckBox*>())
        if (b->text() == text) return b;
      return static_cast<QCheckBox*>(nullptr);
    };
    const auto typeInto = [&](const QString& hint, const QString& text) {
      for (QLineEdit* e : f.FilconadPage->findChildren<QLineEdit*>())
        if (e->toolTip() == hint) QTest::mouseClick(e, Qt::LeftButton);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClicks(QApplication::focusWidget(), text);
    };
    const auto clickBox = [](QCheckBox* b) {
      ASSERT_NE(b, nullptr);
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    clickBox(box(QStringLiteral("Consenti la modifica dei parametri")));
    typeInto(QStringLiteral("Codice Fornitore assegnato dalla GDO "), QStringLiteral("F00123"));
    typeInto(QStringLiteral("Indica la cartella dove memorizzare il file Filconad"), chainFolder);
    clickBox(box(QStringLiteral("DdT")));
    for (QPushButton* b : f.FilconadPage->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Salva parametri")) click(b);
    ASSERT_FALSE(port.messageTexts().isEmpty());
    EXPECT_EQ(port.messageTexts().last(), QStringLiteral("I parametri Filconad/Euritmo sono stati salvati"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    auto* page = dynamic_cast<posting::TPagePrimaNota*>(f.PageControl1->currentWidget());
    ASSERT_NE(page, nullptr);
    clickBox(page->CheckBox12);     // "Consenti Modifica"
    clickBox(page->CheckBoxes[1]);  // no "Imposta" row
    postingRows = page->BuildPostingSettingsText();
    ASSERT_NE(postingRows, core::SystemData().InvoicePostingAccounts);
    click(page->Button3_SavDef);  // "Salva in default"
    click(f.BitBtn2);
  });
  stopRun(view);
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("PrintWindowRestartTest.DISABLED_SettingsComeBackAtTheStart"),
                                          {{{QString::fromLatin1(kRestartFolder), dataFolder()},
                                            {QStringLiteral("CHAIN_FOLDER"), chainFolder},
                                            {QStringLiteral("POSTING_ROWS"), postingRows}}}));
  newRun();
  ASSERT_TRUE(startProgram());
}

// The worker of the test above: the program started on the same folder, nothing else opened.
class PrintWindowRestartTest : public testing_support::ProgramOnDataFolderTest {};

TEST_F(PrintWindowRestartTest, DISABLED_SettingsComeBackAtTheStart) {
  const QString folder = qEnvironmentVariable(kRestartFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started only by the test of the print window's settings kept across a restart";
  core::ProgramStart().BaseFolder = folder;
  ASSERT_TRUE(startProgram());
  EXPECT_EQ(exchange::FilconadSupplierCodeSetting(), QStringLiteral("F00123"));
  EXPECT_EQ(QDir(core::GetFilconadFolder()), QDir(qEnvironmentVariable("CHAIN_FOLDER")));
  EXPECT_TRUE(posting::FilconadKinds().FilconadOnDdt);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, qEnvironmentVariable("POSTING_ROWS"));
  stopRun(view);
}

}  // namespace print_window_clicks_test
