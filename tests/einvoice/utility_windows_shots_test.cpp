// The e-invoice utilities' windows offscreen, filled as after a real search, check, import and
// before an export; each picture saved for the eye and its texts checked for cuts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/custom_parameters.h"
#include "core/forms/window_colours_form.h"
#include "core/globals.h"
#include "core/grid_utilities.h"
#include "core/placeholder.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "einvoice/forms/invoice_export_form.h"
#include "einvoice/forms/portal_import_form.h"
#include "einvoice/forms/preservation_form.h"
#include "einvoice/forms/unsent_check_form.h"
#include "einvoice/utility_windows.h"
#include "preservation_fixture.h"
#include "support/form_shots.h"
#include "support/kept_window_size.h"
#include "support/search_box_keys.h"

namespace {

using namespace einvoice;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Drives the preservation, unsent-check, portal-import and accountant-export windows as forms
// built directly in the tests, and compares their widgets, the files on disk and the stored
// settings with the data put in. Most tests first save invoices through the fixture, then let a
// form search them or hand it a finished scan or summary. Message boxes and file choices go
// through the fixture's port, so a file has to be queued with chooseNextFile before the button
// that asks for it is clicked. The current document, the year folder and the customisation live
// outside the forms, so what one step changes there is seen by the next.
class UtilityWindowsShotsTest : public PreservationSearchTest {
 protected:
  void SetUp() override {
    PreservationSearchTest::SetUp();
    // Set after the base SetUp, so nothing prepared there can replace it. The name holds an
    // ampersand, which Qt reads as a mnemonic mark in labels and which XML needs escaped.
    core::G().SellerCompanyName = QStringLiteral("Ferramenta Bianchi & Figli S.r.l.");
    core::G().SellerVatNumber = QStringLiteral("01234560017");
  }
};

// One form goes through its pages in the order of the work: search, report, index, strays, manual.
// The steps depend on each other, because the report and the index are made from the rows that the
// search found.
TEST_F(UtilityWindowsShotsTest, PreservationWindowAfterASearchAndTheIndex) {
  for (int n = 1; n <= 6; ++n) {
    saveInvoice(n, n + 2);
    // Invoice 4 gets no emission record and invoice 2 gets one recorded with true, unlike the
    // others. These are the two rows that the search must leave unticked.
    if (n != 4) recordEmission(n == 2);
  }
  // The agent is set before the form is built; the same first name has to come out in the index
  // further down.
  core::SharedCustomisation().PreservationAgentFirstName = QStringLiteral("Giulia");
  core::SharedCustomisation().PreservationAgentSurname = QStringLiteral("Ferri");
  TFormShaXml form(1);
  form.Search();
  EXPECT_EQ(form.Grid->rowCount(), 6);
  EXPECT_EQ(form.CheckList_Doc->count(), 6);
  // The warning is in the singular: one document counts as missing, although two of the six rows
  // are unticked.
  EXPECT_EQ(form.Label_Mancanti->text(), QStringLiteral("Attenzione! Manca un documento"));
  // TickedRows counts from 1, as the 6 for the last of six rows shows, while the grid's own rows
  // count from 0.
  EXPECT_EQ(form.TickedRows(), (QList<int>{1, 3, 5, 6}));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormShaXml")));
  EXPECT_EQ(CutTexts(form), "");
  // The file and path columns take 60% of the grid's width each.
  EXPECT_EQ(form.Grid->columnWidth(7), form.Grid->viewport()->width() * 60 / 100);
  // Two columns of 60% come to 120% of the viewport, so the grid has to scroll sideways to show
  // both paths.
  EXPECT_EQ(form.Grid->columnWidth(8), form.Grid->columnWidth(7));
  form.CreateReport();
  EXPECT_EQ(form.Pages->currentIndex(), 1);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormShaXml_Rapporto")));
  EXPECT_EQ(CutTexts(form), "");
  form.CreateIndex();
  EXPECT_EQ(port.messageTexts(), QStringList());
  // Puts the text of each unexpected box in the test's output; ADD_FAILURE does not stop the test.
  for (const auto& b : port.boxes()) ADD_FAILURE() << b.text.toStdString();
  // One File element for each ticked row: 1, 3, 5 and 6 make four, so the unticked 2 and 4 stay
  // out of the index.
  EXPECT_EQ(QString::fromUtf8(form.Memo_Indice->toPlainText().toUtf8()).count(QStringLiteral("<File>")), 4);
  EXPECT_EQ(form.Pages->currentIndex(), 2);
  const QString index = QDir(core::WorkingFolders().EInvoiceYearFolder.path()).filePath(form.Edit_NomeIndice->text());
  EXPECT_EQ(form.Edit_NomeIndice->text(), QStringLiteral("File_di_chiusura_Vendite_001_Anno_2026.Xml"));
  EXPECT_TRUE(QFileInfo::exists(index));
  EXPECT_TRUE(form.Memo_Indice->toPlainText().contains(QStringLiteral("<FirstName>Giulia</FirstName>")));
  // isVisibleTo asks whether the button would show if the form did, so the answer does not depend
  // on the form being on screen.
  EXPECT_TRUE(form.Button_Firma->isVisibleTo(&form));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormShaXml_Indice")));
  // "Nome file Indice" takes a file of the year folder; the date button reaches the date calculator.
  port.chooseNextFile(
      QDir(core::WorkingFolders().EInvoiceYearFolder.path()).filePath(QStringLiteral("Indice_prova.Xml")));
  QPushButton* file = nullptr;
  // The search is kept to the index page, the third one, so a button with the same caption on
  // another page cannot be taken.
  for (QPushButton* b : form.Pages->widget(2)->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("File ...")) file = b;
  ASSERT_NE(file, nullptr);
  file->click();
  // The port returned a full path, but the field keeps the bare file name, since the index belongs
  // to the year folder.
  EXPECT_EQ(form.Edit_NomeIndice->text(), QStringLiteral("Indice_prova.Xml"));
  // Read before the date button is clicked, to prove that the visit to the calculator leaves the
  // closing date as it was.
  const QString closing = form.Edit_DataChiusura->text();
  for (QPushButton* b : form.Pages->widget(2)->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("...")) b->click();
  EXPECT_EQ(form.Edit_DataChiusura->text(), closing);
  // Puts back the name of the index that CreateIndex wrote, because the same form is used for the
  // steps below.
  form.Edit_NomeIndice->setText(QStringLiteral("File_di_chiusura_Vendite_001_Anno_2026.Xml"));
  // A stray record of the searched series is offered on page 5; one of another series is not.
  const QString folder = core::WorkingFolders().EInvoiceYearFolder.path();
  // Number 99 of series A has no saved invoice behind it, as only 1 to 6 were saved, so its record
  // is a stray of the searched series.
  writeFile(QStringLiteral("FattureEl/Anno_2026/FT-2026-A-99-Verdi-.cdx"), "$cFe#1");
  writeFile(QStringLiteral("FattureEl/Anno_2026/FT-2026-B-1-Bianchi-.cdx"), "$cFe#1");
  form.CheckBox_RicercaTutti->setChecked(true);
  form.ShowStrays(true);
  ASSERT_EQ(form.CheckList_Cdx->count(), 1);
  EXPECT_EQ(form.CheckList_Cdx->item(0)->text(), QStringLiteral("FT-2026-A-99-Verdi-.cdx"));
  EXPECT_EQ(form.Pages->currentIndex(), 4);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormShaXml_Duplicati")));
  EXPECT_EQ(CutTexts(form), "");
  // The record of series B is not just left off the list: its file must still be on disk.
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("FT-2026-B-1-Bianchi-.cdx"))));
  // The year's manual is loaded when its page is shown, and its box is titled with the file's name.
  writeFile(QStringLiteral("FattureEl/Anno_2026/Manuale_Conservazione_2026.rtf"),
            "Manuale di conservazione dei documenti informatici - Ferramenta Bianchi & Figli S.r.l.");
  // Changing the page is what loads the manual, so the file has to be written before this line.
  form.Pages->setCurrentIndex(3);
  EXPECT_EQ(form.Group_Anteprima->title(), QStringLiteral(" Anteprima: Manuale_Conservazione_2026 "));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormShaXml_Manuale")));
  EXPECT_EQ(CutTexts(form), "");
  // With the agent and the tick still as the form was filled, the call returns false. The edit
  // that follows gives accept() something new to store.
  EXPECT_FALSE(StorePreservationSettings(form.Agent(), form.CheckBox_IndiceXml->isChecked()));
  form.Edit_AgentEnte->setText(QStringLiteral("Conservatore Srl"));
  form.accept();
  EXPECT_EQ(core::SharedCustomisation().PreservationAgentFormalName, QStringLiteral("Conservatore Srl"));
}

// The window keeps its own year and series: the document being edited (series C of 2026) keeps
// its kind, year, series, number and header, while the window works on series A, whose last
// number bounds "a N.", and on the year typed.
TEST_F(UtilityWindowsShotsTest, PreservationWindowKeepsItsOwnYearAndSeries) {
  for (int n = 1; n <= 3; ++n) saveInvoice(n, n + 2);
  // Writes 3 as the last number of series A, whose index is 0; the form's "a N." field must start
  // from it.
  ASSERT_TRUE(core::WriteTextLines(documents::DocumentFileNameFor(1, 2026, 0, QStringLiteral("NID"), false),
                                   {QStringLiteral("3")}));
  // Series are counted from 0, so index 2 is series C, while the invoices above were saved in
  // series A.
  use(1, 2026, 2);
  // This number and the name below are set only in memory. If the window reread or replaced the
  // current document, they would be lost and the checks would fail.
  documents::Doc().CurrentDocNumber = 9;
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  // Run after each window has worked. The kind is also used to look up the series, because the
  // current series is asked for by kind.
  const auto expectEditedDocument = [](int kind) {
    const documents::DocumentState& d = documents::Doc();
    EXPECT_EQ(d.CurrentDocKind, kind);
    EXPECT_EQ(d.CurrentDocYear, 2026);
    EXPECT_EQ(documents::CurrentSeriesIndexOf(kind), 2);
    EXPECT_EQ(d.CurrentDocNumber, 9);
    EXPECT_EQ(d.CurrentDocHeader.REC.DestFattNom1, QStringLiteral("In modifica"));
  };
  {
    TFormShaXml form(1);
    EXPECT_EQ(form.SpinEdit_Anno->value(), 2026);
    EXPECT_EQ(form.ComboBox_Serie->currentIndex(), 0);
    EXPECT_EQ(form.SpinEdit_A->value(), 3);
    // The year field moves the shared year folder at once, so the year must go back to 2026 before
    // the search, or the three invoices would not be found there.
    form.SpinEdit_Anno->setValue(2025);
    EXPECT_TRUE(core::WorkingFolders().EInvoiceYearFolder.path().contains(QStringLiteral("Anno_2025")));
    form.SpinEdit_Anno->setValue(2026);
    form.Search();
    EXPECT_EQ(form.Grid->rowCount(), 3);
    form.ShowStrays(false);
    expectEditedDocument(1);
  }
  // Kind 5 has no saved documents here, so the grid is empty, and the edited document must still
  // be of kind 1 and not 5.
  TFormShaXml purchases(5);
  purchases.Search();
  EXPECT_EQ(purchases.Grid->rowCount(), 0);
  expectEditedDocument(1);
}

TEST_F(UtilityWindowsShotsTest, UnsentCheckWithInvoicesToSend) {
  // Invoice 3 is saved with 8 as its last argument, the others with 0. It is the one the scan
  // leaves out, so five saved invoices give four rows.
  for (int n = 1; n <= 5; ++n) saveInvoice(n, n + 1, n == 3 ? 8 : 0);
  UnsentCheckRequest q;
  q.fromDate = QDate(2026, 2, 1);
  q.referenceDate = QDate(2026, 2, 12);
  const UnsentCheckResult r = RunUnsentCheckScan(q);
  TFormContr_FE form(q, r);
  EXPECT_EQ(form.Grid->rowCount(), 4);
  EXPECT_EQ(form.Label_Conteggio->text(), QStringLiteral("N. 4 doc. da inviare con pec al SdI"));
  // The cursor is placed before the picture and the colour checks, since the green cell and its
  // light green row depend on it.
  form.Grid->setCurrentCell(1, 2);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormContr_FE")));
  EXPECT_EQ(CutTexts(form), "");
  // Current cell green, the rest of its row light green, odd rows white, even ones the sales colour.
  EXPECT_EQ(form.Grid->item(1, 2)->background().color(), QColor(0, 0xF2, 0));
  EXPECT_EQ(form.Grid->item(1, 0)->background().color(), QColor(0xA6, 0xFF, 0xA6));
  EXPECT_EQ(form.Grid->item(0, 0)->background().color(), QColor(Qt::white));
  // The stripes are counted from one: grid row 0 is the first and white, grid row 3 is the fourth
  // and takes the sales colour. That setting is a Windows colour value, hence the conversion.
  EXPECT_EQ(form.Grid->item(3, 0)->background().color(), core::ColourFromWindows(core::SystemData().SalesGridColor));
  // "Stampa" prints the list as report 48, through the printing services.
  form.Button_Stampa->click();
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.contains(QStringLiteral("PrintGridReport")));
  // The phrase search finds a document by its date; "Successivo" follows a hit.
  core::PhraseSearch().SearchPhrase = form.Grid->item(2, 3)->text();  // the prompt's proposal: a date
  // The search starts with the cursor on row 1 and has to stop on row 2, whose date was put in as
  // the phrase. "Successivo" is enabled after this hit.
  form.Button_Cerca->click();
  EXPECT_EQ(form.Grid->currentRow(), 2);
  EXPECT_TRUE(form.Button_CercaSucc->isEnabled());
  form.SpinEdit_Giorni->setValue(3);
  form.TakeSettings();
  EXPECT_EQ(core::Customisation().UnsentCheckDaysAgo, 3);
  // The date is stored as a count of days from 30 December 1899, so 1 February 2026 is 46054.
  EXPECT_EQ(QDate(1899, 12, 30).addDays(core::Customisation().UnsentCheckFromDate), QDate(2026, 2, 1));
}

// The rows' colours follow the cursor moved by the user's keys: the row left takes its stripe back,
// the row reached its greens, every other row keeps its stripe.
TEST_F(UtilityWindowsShotsTest, UnsentCheckColoursFollowTheCursorByKeys) {
  for (int n = 1; n <= 5; ++n) saveInvoice(n, n + 1);
  UnsentCheckRequest q;
  q.fromDate = QDate(2026, 2, 1);
  q.referenceDate = QDate(2026, 2, 12);
  TFormContr_FE form(q, RunUnsentCheckScan(q));
  ASSERT_EQ(form.Grid->rowCount(), 5);
  form.show();
  form.activateWindow();
  // The mouse click and the keys below are real events, so the window has to be on screen and
  // active before they are sent.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The click goes to the viewport, because visualRect gives the cell's place in viewport
  // coordinates.
  QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {},
                    form.Grid->visualRect(form.Grid->model()->index(1, 2)).center());
  // Compares each cell with what UnsentCellBackground gives for this cursor, so it proves that the
  // painting follows the cursor, not which colours the rule picks. An ASSERT here leaves only the
  // lambda, and the steps after it still run.
  const auto expectColours = [&form](int row, int column) {
    ASSERT_EQ(form.Grid->currentRow(), row);
    ASSERT_EQ(form.Grid->currentColumn(), column);
    const quint32 sales = quint32(core::SystemData().SalesGridColor);
    for (int r = 0; r < form.Grid->rowCount(); ++r)
      for (int c = 0; c < form.Grid->columnCount(); ++c)
        EXPECT_EQ(form.Grid->item(r, c)->background().color(),
                  core::QtWindowColour(UnsentCellBackground(r, c, row, column, sales), form))
            << "row " << r << ", column " << c;
  };
  expectColours(1, 2);
  const struct {
    Qt::Key key;
    // Each step starts from where the one before ended, beginning at row 1, column 2. End goes to
    // column 9, the last, and PageUp goes to row 0 and keeps column 9.
    int row, column;
  } steps[] = {{Qt::Key_Down, 2, 2}, {Qt::Key_Down, 3, 2}, {Qt::Key_Right, 3, 3},
               {Qt::Key_Up, 2, 3},   {Qt::Key_End, 2, 9},  {Qt::Key_PageUp, 0, 9}};
  for (const auto& step : steps) {
    testing_support::PressWhereTheFocusIs(step.key);
    SCOPED_TRACE(step.key);
    expectColours(step.row, step.column);
    EXPECT_TRUE(form.isVisible());
  }
}

// The check window closed with "Chiudi" opens at the size the user gave it in the next run.
TEST_F(UtilityWindowsShotsTest, UnsentCheckKeepsItsSizeForTheNextRun) {
  UnsentCheckRequest q;
  // Both ends of the period are the same day and no invoice is saved, as only the window's size
  // matters here.
  q.fromDate = q.referenceDate = QDate(2026, 2, 12);
  const UnsentCheckResult r = RunUnsentCheckScan(q);
  testing_support::ExpectSizeKeptForTheNextRun(
      [&](const testing_support::WindowUse& use) {
        // A new form is built at each opening, so the size can only come from what was stored and
        // not from a window still alive.
        TFormContr_FE form(q, r);
        use(form);
      },
      QSize(-60, -40));
}

// Imports two files in one go and then one of them again, over a summary of three saved invoices.
// The amounts and dates in the summary rows are what the lines of the files are matched against.
TEST_F(UtilityWindowsShotsTest, PortalImportAfterAFile) {
  QStringList titles{QStringLiteral("Doc."),    QStringLiteral("Data"),        QStringLiteral("Fatt"),
                     QStringLiteral("/B"),      QStringLiteral("Stato FE"),    QStringLiteral("Imponibile"),
                     QStringLiteral("Imposta"), QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale")};
  titles << SdiColumnTitles();
  SummaryGrid summary;
  summary.rows << titles;
  for (int n = 1; n <= 3; ++n) {
    saveInvoice(n, n + 1);
    // The row repeats the saved invoice: for n = 1 the date is 02/02/2026, the same as in the
    // first line of the file below.
    QStringList row{QString::number(n),
                    QStringLiteral("0%1/02/2026").arg(n + 1),
                    QString::number(n),
                    QStringLiteral("A"),
                    QString(),
                    QStringLiteral("100,00"),
                    QStringLiteral("22,00"),
                    QStringLiteral("09876540015"),
                    QString()};
    // Ten blank cells follow the nine filled ones, under the titles that SdiColumnTitles() added.
    for (int i = 0; i < 10; ++i) row << QString();
    summary.rows << row;
  }
  // Only the first line fits. Invoice 2 has 100,01 against 100,00 in the summary, and invoice 9
  // does not exist, which makes the two errors reported below.
  const QString csv = writeFile(
      QStringLiteral("fatture.csv"),
      "Tipo fattura;Tipo documento;Numero fattura;Data emissione;Identificativo;Imponibile;Imposta;Sdi;Consegna;Data\n"
      "Fattura;TD01;1;02/02/2026;09876540015;100,00;22,00;1111;Consegnata;03/02/2026\n"
      "Fattura;TD01;2;03/02/2026;09876540015;100,01;22,00;2222;Consegnata;04/02/2026\n"
      "Fattura;TD01;9;03/02/2026;09876540015;50,00;11,00;3333;Consegnata;04/02/2026\n");
  // Invoice 3 fits its summary row, so the two files together update two documents, one from each.
  const QString second = writeFile(
      QStringLiteral("fatture2.csv"),
      "Tipo fattura;Tipo documento;Numero fattura;Data emissione;Identificativo;Imponibile;Imposta;Sdi;Consegna;Data\n"
      "Fattura;TD01;3;04/02/2026;09876540015;100,00;22,00;4444;Consegnata;05/02/2026\n");
  TFormDati_Sdi form(summary);
  // Both files chosen in one dialog.
  port.chooseNextFile(csv + QLatin1Char('\n') + second);
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Leggi e Importa")) b->click();
  EXPECT_TRUE(form.imported());
  EXPECT_TRUE(form.Memo_Risultati->toPlainText().contains(QStringLiteral("Aggiornato un solo documento")));
  EXPECT_EQ(form.Pages->currentIndex(), 3);
  const QString results = form.Memo_Risultati->toPlainText();
  EXPECT_TRUE(results.contains(QStringLiteral("Sono stati aggiornati i dati di 2 documenti")));
  EXPECT_TRUE(results.contains(QStringLiteral("Segnalati 2 errori")));
  // The import changes the saved documents, so the header of invoice 1 is read again from its file
  // before its state is checked.
  documents::Doc().CurrentDocNumber = 1;
  documents::ReadCurrentDocumentHeader();
  EXPECT_EQ(documents::DocHeader().StatoFE, 5);
  EXPECT_TRUE(documents::DocHeader().sDati_SdI.contains(QStringLiteral("1111")));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDati_Sdi")));
  EXPECT_EQ(CutTexts(form), "");
  form.Pages->setCurrentIndex(1);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDati_Sdi_Parametri")));
  EXPECT_EQ(CutTexts(form), "");
  // A second import shows its own results only.
  port.chooseNextFile(second);
  // The memo must be emptied at the start of each import: with the first run's text kept, the
  // opening line would be counted twice.
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Leggi e Importa")) b->click();
  const QString again = form.Memo_Risultati->toPlainText();
  EXPECT_EQ(again.count(QStringLiteral(">>> Inizio importazione Dati SdI <<<")), 1) << again.toStdString();
  EXPECT_FALSE(again.contains(QStringLiteral("Segnalati 2 errori"))) << again.toStdString();
}

TEST_F(UtilityWindowsShotsTest, ExportForTheAccountant) {
  QList<ExportDocument> documents;
  // Numbers are padded with zeros: n = 7 gives 07/03/2019 and IT01234560017_00007.xml. With 25
  // documents the days stay within March.
  for (int n = 1; n <= 25; ++n)
    documents.append({QString::number(n), QStringLiteral("%1/03/2019").arg(n, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Cliente %1 S.r.l.").arg(n), QStringLiteral("A"),
                      QStringLiteral("IT01234560017_%1.xml").arg(n, 5, 10, QLatin1Char('0')),
                      QStringLiteral("2019-A-%1-").arg(n, 5, 10, QLatin1Char('0'))});
  AccountantExportOptions o = ExportOptionsFromSettings(true, true);
  o.newFolder = true;
  o.name = QStringLiteral("Fatture marzo 2019");
  o.groupSize = 10;
  o.mailAddress = QStringLiteral("studio@commercialista.it");
  TFormExpComm form(o, documents);
  EXPECT_EQ(form.Label_Conteggio->text(), QStringLiteral("25 doc."));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormExpComm")));
  EXPECT_EQ(CutTexts(form), "");
  // The count and the export button follow each tick as it changes, with no other call; with the
  // last one off there is nothing to export.
  for (int i = 0; i < form.CheckList_Doc->count(); ++i) form.CheckList_Doc->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(form.Label_Conteggio->text(), QStringLiteral("0 doc."));
  EXPECT_FALSE(form.Button_Esporta->isEnabled());
  // False as the first argument turns the same form into the one that makes a zip archive, as its
  // title shows.
  TFormExpComm zip(ExportOptionsFromSettings(false, true), documents.mid(0, 3));
  EXPECT_EQ(zip.windowTitle(), QStringLiteral("Creazione file archivio compresso (.zip)"));
  EXPECT_TRUE(SaveFormShot(zip, QStringLiteral("TFormExpComm_Zip")));
  EXPECT_EQ(CutTexts(zip), "");
}

}  // namespace
