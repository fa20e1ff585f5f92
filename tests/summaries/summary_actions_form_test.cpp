// The summary's actions attached to the document summary window: the buttons of each mode, the
// page "Provvigione Agenti" computing into the list, and their pictures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "accounts/cash_book_windows.h"
#include "accounts/document_collection.h"
#include "accounts/forms/document_collection_form.h"
#include "articles_summary_fixture.h"
#include "core/custom_parameters_state.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "summaries/forms/agent_commissions_summary_page.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_einvoice_actions_bar.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/forms/summary_tools_bar.h"
#include "summaries/summary_export.h"
#include "summaries/summary_tools.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

using namespace summaries;

namespace {

class SummaryActionsFormTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    use(1);
    for (int n = 1; n <= 3; ++n)
      saveDocument(n, QStringLiteral("Cliente di prova %1 Srl").arg(n), {{QStringLiteral("A"), 1}},
                   [n](documents::Rec_TestFatt2v& h) {
                     h.TOT_IMPONIBILE = h.TOTALI_IMP[1] = 100.0 * n;
                     h.ALQ_IVA[1] = 22;
                     h.TOT_IMPOSTA = 22.0 * n;
                     h.TOT_FATTURA = 122.0 * n;
                   });
  }
  static DocumentSummaryState gather(SummaryMode mode) {
    DocumentSummaryState s;
    s.kind = 1;
    s.mode = mode;
    s.filter.YearFrom = s.filter.YearTo = 2026;
    s.filter.SeriesLetters = QStringLiteral("A");
    s.layout = CurrentSummaryLayout(1, mode);
    GatherDocumentSummary(s);
    return s;
  }
  static int pageOf(const TFormRiepil& form, const QString& caption) {
    for (int i = 0; i < form.Pagine->count(); ++i)
      if (form.Pagine->tabText(i) == caption) return i;
    return -1;
  }
  // The frames have no meta-object of their own: found by their object name.
  template <class W>
  static W* frame(QWidget& form, const char* name) {
    return static_cast<W*>(form.findChild<QWidget*>(QString::fromLatin1(name)));
  }
  static QPushButton* button(QWidget& form, const char* caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption)) return b;
    ADD_FAILURE() << caption;
    return nullptr;
  }
};

TEST_F(SummaryActionsFormTest, TheSummaryOffersCommissionsAndTheFilconadFileInMode1) {
  core::SystemData().AgentCommissionMode = 1;
  DocumentSummaryState s = gather(SummaryMode::Summary);
  ASSERT_EQ(s.list.documentsInRowOrder().size(), 3);
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  auto* actions = frame<TFrameAzioniFE>(form, "TFrameAzioniFE");
  ASSERT_NE(actions, nullptr);
  EXPECT_FALSE(actions->Button_Gdo->isHidden());
  EXPECT_FALSE(actions->Button_Anteprima->isHidden());
  EXPECT_TRUE(actions->Button_Firma->isHidden());
  EXPECT_NE(frame<TFrameCalcolaPr>(form, "TFrameCalcolaPr"), nullptr);
  const int commissionsTab = pageOf(form, QStringLiteral("Provvigione Agenti"));
  ASSERT_GT(commissionsTab, 0);
  auto* page = frame<TFrameProvvAgenti>(form, "TFrameProvvAgenti");
  ASSERT_NE(page, nullptr);
  page->Edit_Perc->setText(QStringLiteral("5"));
  page->CalcolaClick();
  EXPECT_EQ(s.list.rows[2][s.list.columnOf(SummaryColumn::Commission)], QStringLiteral("10,00"));
  EXPECT_EQ(page->Label_Totale->text(), QStringLiteral("  Totale Provvigioni 30,00"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil-azioni")));
  form.Pagine->setCurrentIndex(commissionsTab);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFrameProvvAgenti")));
}

TEST_F(SummaryActionsFormTest, TheDetailPaneShowsTheRowsLinesAndLeavesTheEditedDocumentAlone) {
  DocumentSummaryState s = gather(SummaryMode::Summary);
  // The user is entering an invoice of another year and series.
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  TFormRiepil form;
  form.prepare(s);
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
    form.RefreshCurrentRow();
    EXPECT_EQ(form.Dettagli->tabText(0), QStringLiteral("Dettaglio - 1 riga"));
    QStringList cells;
    for (int c = 0; c < form.JvSg2->columnCount(); ++c)
      if (const QTableWidgetItem* item = form.JvSg2->item(0, c)) cells << item->text().trimmed();
    EXPECT_TRUE(cells.contains(QStringLiteral("A"))) << cells.join(u'|').toStdString();
    // Drawn as the document lists draw lines: the code in navy.
    const QTableWidgetItem* code = nullptr;
    for (int c = 0; c < form.JvSg2->columnCount(); ++c)
      if (const QTableWidgetItem* item = form.JvSg2->item(0, c); item && item->text().trimmed() == u"A") code = item;
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->foreground().color(), core::ColourFromWindows(0x800000));
    EXPECT_TRUE(SessionDocument::now() == edited);
  }
}

// "E/Conto" of a row opens the statement of the row's client, and the document being edited keeps
// its own party.
TEST_F(SummaryActionsFormTest, TheRowsStatementIsOfItsClientAndLeavesTheEditedDocumentsParty) {
  storage::PArchivio clients = storage::ClientsArchive();
  for (int code = 1; code <= 3; ++code) storage::NewElementAtEnd(clients, code, 1);
  DocumentSummaryState s = gather(SummaryMode::Summary);
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  QList<int> shown;
  bool partyButton = false;
  accounts::InstalledCashBookWindows().statement = [&](storage::PArchivio, storage::PuntElem party, bool, bool,
                                                       bool withPartyButton) {
    shown << (party ? party->CodiceInt : 0);
    partyButton = withPartyButton;
  };
  TFormRiepil form;
  form.prepare(s);
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(1, 1));
  form.RefreshCurrentRow();
  QPushButton* statement = button(form, "E/Conto");
  ASSERT_NE(statement, nullptr);
  statement->click();
  accounts::InstalledCashBookWindows().statement = {};
  EXPECT_EQ(shown, QList<int>{2});
  EXPECT_TRUE(partyButton) << "the statement opened from the summary offers the client's record";
  EXPECT_TRUE(SessionDocument::now() == edited);
}

// "Cartella" of a row opens the row's document folder with a copy of the file its kind's
// parameters name (the test gives the invoices a folder each, with a file); the file the document
// being edited has in its own parameters is not the one copied.
TEST_F(SummaryActionsFormTest, TheRowsFolderGetsTheFileOfItsKindsParameters) {
  documents::DocumentParameters invoices =
      documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  invoices.DocPersonalFolder = true;
  invoices.DocPersonalFolderFile = writeFile(QStringLiteral("Verbale consegna.txt"), "Firma: ____\n");
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
  DocumentSummaryState s = gather(SummaryMode::Summary);
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  documents::DocParams().DocPersonalFolderFile = writeFile(QStringLiteral("Altro modello.txt"), "altro");
  TFormRiepil form;
  form.prepare(s);
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(1, 1));
  form.RefreshCurrentRow();
  QPushButton* folderButton = button(form, "Cartella");
  ASSERT_NE(folderButton, nullptr);
  ASSERT_TRUE(folderButton->isVisibleTo(&form));
  folderButton->click();
  const QString folder = core::WorkingFolders().ArchivesFolder.path() + QStringLiteral("/File_Archiviati/") +
                         documents::DocumentTypeCodeOf(1) + QStringLiteral("/2026A") +
                         documents::PartyArchiveNumberTextOf(1) + QStringLiteral("_2");
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_EQ(QDir::cleanPath(port.opened()[0]).toStdString(), QDir::cleanPath(folder).toStdString());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(u'|').toStdString(), "Verbale consegna.txt");
  QFile copy(folder + QStringLiteral("/Verbale consegna.txt"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("Firma: ____\n"));
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(SummaryActionsFormTest, TheElectronicInvoiceModeOffersItsSteps) {
  core::SystemData().AgentCommissionMode = 0;
  DocumentSummaryState s = gather(SummaryMode::EInvoiceActions);
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  auto* actions = frame<TFrameAzioniFE>(form, "TFrameAzioniFE");
  ASSERT_NE(actions, nullptr);
  for (QPushButton* b : {actions->Button_Firma, actions->Button_Pec, actions->Button_Archivia,
                         actions->Button_Commercialista, actions->Button_Zip, actions->Button_DatiSdI})
    EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
  EXPECT_TRUE(actions->Button_Gdo->isHidden());
  EXPECT_EQ(frame<TFrameCalcolaPr>(form, "TFrameCalcolaPr"), nullptr);
  EXPECT_EQ(pageOf(form, QStringLiteral("Provvigione Agenti")), -1);
  EXPECT_EQ(actions->exportFolderName, QStringLiteral("FE-Emesse-A-12-12-2026"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil-FE")));
}

// The highlight of invoices not sent by certified mail is offered in the list's tool bar, for
// invoices in mode 1 with the certified-mail step on; elsewhere it is hidden, never a window.
TEST_F(SummaryActionsFormTest, TheUnsentPecHighlightSitsInTheToolBar) {
  const QString caption = QStringLiteral("Evidenzia le FE i non inviati tramite pec");
  for (const bool pecStep : {true, false}) {
    core::SystemData().EInvoicePecStepEnabled = pecStep;
    DocumentSummaryState s = gather(SummaryMode::Summary);
    TFormRiepil form;
    form.prepare(s);
    QCheckBox* box = nullptr;
    for (QCheckBox* b : form.findChildren<QCheckBox*>())
      if (b->text() == caption) box = b;
    ASSERT_NE(box, nullptr) << "certified-mail step " << pecStep;
    EXPECT_FALSE(box->isWindow());
    EXPECT_EQ(box->isVisibleTo(&form), pecStep);
    if (pecStep) {
      EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil-EvidenziaPec")));
    }
  }
}

// "Controlla" follows the checks as the user ticks them with the mouse: off with neither ticked,
// and its hint names what a press verifies; a press with "Num." alone reports the numbering.
TEST_F(SummaryActionsFormTest, ControllaFollowsTheTickedChecks) {
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QCheckBox* num = nullptr;
  QCheckBox* nome = nullptr;
  for (QCheckBox* b : form.findChildren<QCheckBox*>()) {
    if (b->text() == QStringLiteral("Num.")) num = b;
    if (b->text() == QStringLiteral("Nome")) nome = b;
  }
  ASSERT_TRUE(num != nullptr && nome != nullptr);
  QPushButton* controlla = button(form, "Controlla");
  ASSERT_NE(controlla, nullptr);
  // The invoices' list has the electronic-invoice columns: both checks start ticked.
  ASSERT_TRUE(num->isChecked() && nome->isChecked());
  EXPECT_TRUE(controlla->isEnabled());
  EXPECT_EQ(controlla->toolTip(), QStringLiteral("Verifica la numerazione e le date dei documenti, i nominativi dei "
                                                 "documenti e i nomi dei file delle fatture elettroniche"));
  const auto tick = [](QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  struct Step {
    QCheckBox* clicked;
    bool enabled;
    const char* hint;
  };
  const Step steps[] = {
      {num, true, "Verifica i nominativi dei documenti e i nomi dei file delle fatture elettroniche"},
      {nome, false, ""},
      {num, true, "Verifica la numerazione e le date dei documenti"},
  };
  for (const Step& step : steps) {
    tick(step.clicked);
    SCOPED_TRACE(step.hint);
    EXPECT_EQ(controlla->isEnabled(), step.enabled);
    EXPECT_EQ(controlla->toolTip(), QString::fromUtf8(step.hint));
  }
  port.clear();
  QTest::mouseClick(controlla, Qt::LeftButton);
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("La numerazione e le date dei documenti risultano esatte")});
  EXPECT_TRUE(form.isVisible());
}

// "Evidenzia le FE i non inviati tramite pec" and "Nascondere la prima colonna N.", ticked with the
// mouse and kept with "Salva", come back in the next start of the program (a new process); the
// first column goes out of sight at once.
constexpr char kSummarySysFolder[] = "BRISOVAL_SUMMARY_SYS_FOLDER";
TEST_F(SummaryActionsFormTest, TheHighlightAndTheHiddenFirstColumnAreKeptAcrossARestart) {
  core::SystemData().EInvoicePecStepEnabled = true;  // the highlight is offered with the pec step only
  DocumentSummaryState s = gather(SummaryMode::Summary);
  QFile::remove(SummarySettingsFile(SummarySettingsKeyOf(s)));
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  form.show();
  QCheckBox* hide = nullptr;
  QCheckBox* highlight = nullptr;
  for (QCheckBox* b : form.findChildren<QCheckBox*>()) {
    if (b->text() == QStringLiteral("Nascondere la prima colonna N.")) hide = b;
    if (b->text() == QStringLiteral("Evidenzia le FE i non inviati tramite pec")) highlight = b;
  }
  ASSERT_NE(hide, nullptr);
  ASSERT_NE(highlight, nullptr);
  EXPECT_FALSE(hide->isChecked());
  EXPECT_FALSE(highlight->isChecked());
  EXPECT_FALSE(form.JvSg->isColumnHidden(0));
  form.Pagine->setCurrentIndex(pageOf(form, QStringLiteral("Parametri / Calcola")));
  for (QCheckBox* b : {hide, highlight}) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  EXPECT_TRUE(form.JvSg->isColumnHidden(0));
  button(form, "Salva")->click();
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("SummaryActionsFormTest.DISABLED_TheKeptListChoicesComeBackInANewProcess"),
      {{{QString::fromLatin1(kSummarySysFolder), core::WorkingFolders().SysFolder}}}));
}

// The worker of the test above: the same summary opened on the settings the test left.
TEST_F(SummaryActionsFormTest, DISABLED_TheKeptListChoicesComeBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kSummarySysFolder);
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the list choices kept across a restart";
  core::WorkingFolders().SysFolder = sys;
  core::SystemData().EInvoicePecStepEnabled = true;
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  for (QCheckBox* b : form.findChildren<QCheckBox*>())
    if (b->text() == QStringLiteral("Nascondere la prima colonna N.") ||
        b->text() == QStringLiteral("Evidenzia le FE i non inviati tramite pec"))
      EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
  EXPECT_TRUE(form.JvSg->isColumnHidden(0));
}

// "Stampa Riepilogo" of a list left with one party's documents ("Nascondi riga" on the others)
// offers the mail of the print to that party's e-mail.
TEST_F(SummaryActionsFormTest, TheListOfOnePartyIsMailedToThatParty) {
  static constexpr testing_support::LayoutField kFields[] = {{"Ragione Sociale", 24}, {"E-mail", 30}};
  QList<QStringList> records;
  for (int n = 1; n <= 3; ++n)
    records.append({QStringLiteral("Cliente di prova %1 Srl").arg(n), QStringLiteral("cliente%1@esempio.it").arg(n)});
  // The documents' files are named after the clients archive's number: the same one.
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kFields, records, storage::ClientsArchive()->NUMARCH,
                                      storage::AClienti7);
  ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  storage::ClientsArchive()->DAT.iNcEmail = 2;
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  form.show();
  printing::InstallTextPreviewWindow([](const QString&) { return false; });
  const auto printList = [&] {
    core::Customisation().TablePrintMailRecipient.clear();
    button(form, "Stampa Riepilogo")->click();
    return core::Customisation().TablePrintMailRecipient;
  };
  EXPECT_EQ(printList(), QString());  // three parties
  for (int hidden = 0; hidden < 2; ++hidden) {
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
    button(form, "Nascondi riga")->click();
  }
  int nameColumn = -1;
  for (int c = 0; c < form.JvSg->model()->columnCount(); ++c)
    if (form.JvSg->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Nome")) nameColumn = c;
  ASSERT_GT(nameColumn, 0);
  const QString left = form.JvSg->model()->index(0, nameColumn).data().toString();
  const QString number = left.section(u' ', 3, 3);
  EXPECT_EQ(printList(), QStringLiteral("cliente") + number + QStringLiteral("@esempio.it")) << left.toStdString();
  printing::InstallTextPreviewWindow({});
}

TEST_F(SummaryActionsFormTest, CommissionChoicesAreKeptAndTheirTotalsPrinted) {
  core::SystemData().AgentCommissionMode = 1;
  DocumentSummaryState s = gather(SummaryMode::Summary);
  const QString settingsFile = SummarySettingsFile(SummarySettingsKeyOf(s));
  QFile::remove(settingsFile);
  {
    TFormRiepil form;
    form.prepare(s);
    AttachEInvoiceActions(form, s);
    auto* page = frame<TFrameProvvAgenti>(form, "TFrameProvvAgenti");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Radio_Imponibile->isChecked());  // no file yet: the defaults
    page->Edit_Perc->setText(QStringLiteral("5,00"));
    page->Radio_SubAgente->setChecked(true);
    page->Radio_Peso->setChecked(true);
    page->CheckBox_Incassate->setChecked(true);
    page->CheckBox_SoloDett->setChecked(true);
    page->ComboBox_Fissa->setCurrentIndex(3);
    page->ComboBox_ColDett->setCurrentIndex(2);
    page->ComboBox_RigaTest->setCurrentIndex(4);
    page->ComboBox_Perc->setCurrentIndex(0);
    button(form, "Salva")->click();
    // The lines of the commission page, one value a line.
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(settingsFile, lines));
    const QStringList expected = {
        QString(), QStringLiteral("1"), QStringLiteral("5,00"), QString(), QStringLiteral("1"),
        QString(), QStringLiteral("1"), QStringLiteral("4"),    QString(), QStringLiteral("3"),
        QString(), QStringLiteral("2"), QStringLiteral("1")};
    EXPECT_EQ(lines.mid(8, 13), expected);  // lines 9 to 21

    // "Calcola", then "Stampa Riepilogo" with "elenco Totali": the commission totals close the block.
    page->Radio_Imponibile->setChecked(true);
    page->CheckBox_Incassate->setChecked(false);
    page->CheckBox_SoloDett->setChecked(false);
    page->CalcolaClick();
    ASSERT_EQ(page->totalsText(), QStringLiteral("Totale Provvigioni 30,00"));
    core::Customisation().ReportPrintModes = printing::StoreReportMode(QString(), 8, false);
    QStringList printed;
    printing::InstallTextPreviewWindow([&](const QString&) {
      printed = printing::TextPreview().lines;
      return false;
    });
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Stampa Totali")) box->setChecked(true);
    for (QComboBox* box : form.findChildren<QComboBox*>())
      if (box->findText(QStringLiteral("elenco Totali")) >= 0) box->setCurrentIndex(3);
    button(form, "Stampa Riepilogo")->click();
    printing::InstallTextPreviewWindow({});
    EXPECT_EQ(printed.join(u'\n').count(QStringLiteral("Totale Provvigioni 30,00")), 1)
        << printed.join(u'\n').toStdString();
  }
  // The next summary of the same kind opens with the kept choices.
  TFormRiepil form;
  form.prepare(s);
  AttachEInvoiceActions(form, s);
  auto* page = frame<TFrameProvvAgenti>(form, "TFrameProvvAgenti");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Edit_Perc->text(), QStringLiteral("5,00"));
  EXPECT_TRUE(page->Radio_SubAgente->isChecked());
  EXPECT_TRUE(page->Radio_Peso->isChecked());
  EXPECT_TRUE(page->CheckBox_Incassate->isChecked());
  EXPECT_TRUE(page->CheckBox_SoloDett->isChecked());
  EXPECT_EQ(page->ComboBox_Perc->currentIndex(), 0);
  EXPECT_EQ(page->ComboBox_RigaTest->currentIndex(), 4);
  EXPECT_EQ(page->ComboBox_Fissa->currentIndex(), 3);
  EXPECT_EQ(page->ComboBox_ColDett->currentIndex(), 2);
  EXPECT_FALSE(page->Edit_Perc->isHidden());
  EXPECT_EQ(page->ComboBox_Perc->itemText(3), QStringLiteral("dei sub-agenti"));
}

}  // namespace

namespace {

struct RecordingExportWindow : SummaryExportWindow {
  QList<SummaryDocumentRef> documents;
  QString title;
  int runs = 0;
  void runFor(const SummaryScope&, const QList<SummaryDocumentRef>& d, const QString& t) override {
    documents = d;
    title = t;
    ++runs;
  }
};

}  // namespace

TEST_F(SummaryActionsFormTest, EsportaHandsTheListedDocumentsToTheExportWindow) {
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  QPushButton* esporta = button(form, "Esporta");
  ASSERT_NE(esporta, nullptr);
  EXPECT_FALSE(esporta->isHidden());
  RecordingExportWindow window;
  InstallSummaryExportWindow(&window);
  esporta->click();
  InstallSummaryExportWindow(nullptr);
  ASSERT_EQ(window.runs, 1);
  ASSERT_EQ(window.documents.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(window.documents[i].number, i + 1);
    EXPECT_EQ(window.documents[i].year, 2026);
  }
  EXPECT_TRUE(window.title.endsWith(form.windowTitle()));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// The summary opens sorted by the kind's "Nel riepilogo ordinare in modo automatico i documenti
// per": invoices numbered 1, 2, 3 whose dates, names and printed numbers (as numbers, not as
// texts) run in other orders.
TEST_F(SummaryActionsFormTest, TheSummaryOpensSortedByTheKindsParameter) {
  struct Invoice {
    int number, day, printed;
    const char* name;
  };
  for (const Invoice& i :
       {Invoice{1, 20, 100, "Rossi Srl"}, Invoice{2, 2, 20, "Verdi Srl"}, Invoice{3, 11, 9, "Bianchi Srl"}})
    saveDocument(i.number, QString::fromUtf8(i.name), {{QStringLiteral("A"), 1}}, [&i](documents::Rec_TestFatt2v& h) {
      h.DGG = i.day;
      h.NUM_FATT = i.printed;
      h.ALFN_FATT2 = QString::number(i.printed);
    });
  struct Case {
    int sortOrder;
    QStringList numbers;
  };
  for (const Case& c :
       {Case{0, {"1", "2", "3"}}, Case{1, {"2", "3", "1"}}, Case{2, {"3", "1", "2"}}, Case{3, {"3", "2", "1"}}}) {
    SCOPED_TRACE(c.sortOrder);
    // The setting this test is about, saved as the parameters window saves it.
    documents::DocumentParameters p = documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
    p.DocSummarySortOrder = c.sortOrder;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(p, p.DocParamFileName));
    DocumentSummaryState s = gather(SummaryMode::Summary);
    TFormRiepil form;
    form.prepare(s);
    form.show();
    const int doc = s.list.columnOf(SummaryColumn::Number);
    QStringList shown;
    for (int row = 0; row < 3; ++row) shown << form.JvSg->model()->index(row, doc).data().toString().trimmed();
    EXPECT_EQ(shown, c.numbers);
  }

  // "Ordine inverso dei documenti" ticked in one summary opens the next one ticked, sorted the
  // other way.
  {
    DocumentSummaryState s = gather(SummaryMode::Summary);
    TFormRiepil form;
    form.prepare(s);
    form.show();
    QCheckBox* reverse = nullptr;
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Ordine inverso dei documenti")) reverse = box;
    ASSERT_NE(reverse, nullptr);
    EXPECT_FALSE(reverse->isChecked());
    QTest::mouseClick(reverse, Qt::LeftButton, {}, QPoint(6, reverse->height() / 2));
    EXPECT_TRUE(reverse->isChecked());
  }
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  form.show();
  bool ticked = false;
  for (QCheckBox* box : form.findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("Ordine inverso dei documenti")) ticked = box->isChecked();
  EXPECT_TRUE(ticked);
  const int doc = s.list.columnOf(SummaryColumn::Number);
  QStringList shown;
  for (int row = 0; row < 3; ++row) shown << form.JvSg->model()->index(row, doc).data().toString().trimmed();
  EXPECT_EQ(shown, QStringList({"1", "2", "3"}));  // by document number (the last case), the other way
}

// "Reg. Incasso" and "Modifica Inc." register and change a collection: a user who may see the
// invoices but not change the collections is refused whatever list shows the row, and the
// collection window never opens; with the collections free it does.
// The invoices' summary of a user who may only look at them: its title says so; the row's pop-up
// shows and prints the invoice but offers no duplicate, transfer or deletion, the bar no posting,
// and the e-invoices' list no step of their course.
TEST_F(SummaryActionsFormTest, AReadOnlySummaryOffersNoRoadThatChangesItsDocuments) {
  core::Users().AccessControlOn = true;
  core::UserRecord& user = core::Users().Users[1];
  user.LoginName = user.Password = QStringLiteral("CASSA");
  user.AccessType = QString(26, u'L');
  user.AccessType[5] = u'N';
  user.Active = true;
  ASSERT_TRUE(core::CheckLogin(QStringLiteral("CASSA"), QStringLiteral("CASSA"), false));
  DocumentSummaryState s = gather(SummaryMode::Summary);
  TFormRiepil form;
  form.prepare(s);
  form.show();
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(2, 1));
  const QRect row = form.JvSg->visualRect(form.JvSg->currentIndex());
  QContextMenuEvent click(QContextMenuEvent::Mouse, row.center(), form.JvSg->viewport()->mapToGlobal(row.center()));
  QApplication::sendEvent(form.JvSg->viewport(), &click);
  QMenu* popup = form.actions().Popup;
  ASSERT_TRUE(popup->isVisible());
  QStringList offered, off;
  for (QAction* a : popup->actions())
    if (!a->isSeparator() && !a->text().startsWith(u'<')) (a->isEnabled() ? offered : off) << a->text();
  popup->hide();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Visualizza documento"), QStringLiteral("Stampa documento"),
                                  QStringLiteral("Cliente")}));
  EXPECT_TRUE(off.contains(QStringLiteral("Duplica")) &&
              off.contains(QStringLiteral("Cancella documento e aggiornamenti")))
      << off.join(u',').toStdString();
  EXPECT_FALSE(form.actions().Contabilizza->isEnabled());
  DocumentSummaryState e = gather(SummaryMode::EInvoiceActions);
  TFormRiepil einvoices;
  einvoices.prepare(e);
  AttachEInvoiceActions(einvoices, e);
  auto* actions = frame<TFrameAzioniFE>(einvoices, "TFrameAzioniFE");
  ASSERT_NE(actions, nullptr);
  for (QPushButton* b : {actions->Button_Firma, actions->Button_Pec, actions->Button_Archivia})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_TRUE(actions->Button_Commercialista->isEnabled()) << "an export reads";
}

// The collections' list of a user who may change the collections but only look at the invoices:
// the tools that rewrite the invoices themselves (work phases "Tipo", "Fase", "Fine", the agents'
// "Liquidate", "da Liquidare" and "Liqu.") follow the invoices' right, not the list's; pressed, they
// write nothing. With the invoices free they are offered and "Fine" writes the invoice.
TEST_F(SummaryActionsFormTest, TheCollectionsListsInvoiceToolsFollowTheInvoicesRight) {
  struct Case {
    const char* name;
    int phaseMode;
    char invoices;
    bool offered;
  };
  const Case cases[] = {{"work phases, the invoices read only", 1, 'N', false},
                        {"agents' commissions, the invoices read only", 3, 'N', false},
                        {"agents' commissions, the invoices blocked", 3, 'B', false},
                        {"work phases, the invoices free", 1, 'L', true}};
  core::Users().AccessControlOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString letters(26, u'L');
    letters[5] = QChar::fromLatin1(c.invoices);  // "Fatture Clienti"; "Incassi e Pagamenti" free
    core::UserRecord& user = core::Users().Users[1];
    user.LoginName = user.Password = QStringLiteral("CASSA");
    user.AccessType = letters;
    user.Active = true;
    ASSERT_TRUE(core::CheckLogin(QStringLiteral("CASSA"), QStringLiteral("CASSA"), false));
    port.clear();
    DocumentSummaryState s = gather(SummaryMode::Collections);
    s.layout.phaseMode = c.phaseMode;
    GatherDocumentSummary(s);
    TFormRiepil form;
    form.prepare(s);
    form.show();
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
    const SummaryActionControls& a = form.actions();
    EXPECT_TRUE(a.RegIncasso->isEnabled()) << "the collections stay the user's";
    QList<QAbstractButton*> tools{a.Fine, a.FineBox};
    if (c.phaseMode == 1) tools << a.Tipo << a.Fase;
    if (c.phaseMode == 3) tools << a.Liquidate << a.DaLiquidare;
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    for (QAbstractButton* tool : tools) {
      ASSERT_NE(tool, nullptr);
      ASSERT_TRUE(tool->isVisible()) << tool->text().toStdString();
      EXPECT_EQ(tool->isEnabled(), c.offered) << tool->text().toStdString();
      if (tool == a.Fine) continue;  // pressed last, once the box is set
      if (!c.offered) QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(6, tool->height() / 2));
    }
    if (c.offered) a.FineBox->setChecked(true);
    QTest::mouseClick(a.Fine, Qt::LeftButton);
    const QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
    if (c.offered)
      EXPECT_FALSE(changed.isEmpty()) << "\"Fine\" writes the invoice";
    else
      EXPECT_EQ(changed.join(u' ').toStdString(), "");
    EXPECT_EQ(port.boxes().size(), 0u) << port.boxes().value(0).text.toStdString();
  }
}

// "Reg. Incasso" in the collections' list: once the collection window is confirmed, the row shows
// the collection at once, its "Inc" mark, type, amount collected and amount left, and the totals
// follow, with no reopening of the list.
TEST_F(SummaryActionsFormTest, ARowShowsItsCollectionAsSoonAsItIsRegistered) {
  accounts::InstallDocumentCollectionForm();
  const auto uninstall = qScopeGuard([] { accounts::InstalledDocumentCollectionWindow() = nullptr; });
  DocumentSummaryState s = gather(SummaryMode::Collections);
  TFormRiepil form;
  form.prepare(s);
  form.show();
  const QList<SummaryDocumentRef> listed = s.list.documentsInRowOrder();
  const auto second = std::find_if(listed.cbegin(), listed.cend(), [](const auto& d) { return d.number == 2; });
  ASSERT_NE(second, listed.cend());
  const int row = int(second - listed.cbegin());
  const auto shown = [&](SummaryColumn id) {
    const int column = s.list.columnOf(id);
    return column > 0 ? form.JvSg->model()->index(row, column).data().toString().trimmed() : QStringLiteral("?");
  };
  EXPECT_EQ(shown(SummaryColumn::Collected), QString());
  QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {},
                    form.JvSg->visualRect(form.JvSg->model()->index(row, 1)).center());
  testing_support::ModalScript script({testing_support::On<accounts::TFormIncDoc>([](accounts::TFormIncDoc& f) {
    f.Edit_Tipo->setText(QStringLiteral("Contanti"));
    f.RadioButton_Saldo->setChecked(true);
    f.Edit_Importo->setText(QStringLiteral("244,00"));
    QTest::mouseClick(f.Button_OK, Qt::LeftButton);
  })});
  script.start();
  port.answerNext(2);  // "Documento non ancora scaricato. Vuoi scaricarlo ora": No
  QTest::mouseClick(form.actions().RegIncasso, Qt::LeftButton);
  ASSERT_EQ(script.done(), 1u) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(shown(SummaryColumn::Collected), QStringLiteral("Inc"));
  EXPECT_EQ(shown(SummaryColumn::CollectionType), QStringLiteral("Contanti"));
  EXPECT_EQ(shown(SummaryColumn::CollectedAmount), QStringLiteral("244,00"));
  EXPECT_EQ(shown(SummaryColumn::ToCollect), QString()) << "nothing left, shown blank as the list shows it";
  const QList<SummaryDocumentRef> after = s.list.documentsInRowOrder();
  EXPECT_EQ(after.value(row).number, 2) << "the row stays where it was";
}

TEST_F(SummaryActionsFormTest, TheCollectionButtonsAskTheRightToChangeTheCollections) {
  saveDocument(4, QStringLiteral("Cliente incassato Srl"), {{QStringLiteral("A"), 1}},
               [](documents::Rec_TestFatt2v& h) {
                 h.TOT_FATTURA = 122;
                 h.ImpIncasso = 50;
                 h.TipoIncasso = QStringLiteral("Bonifico");
                 h.IncG = 10;
                 h.IncM = 4;
                 h.IncA = 2026;
               });
  int opened = 0;
  accounts::InstalledDocumentCollectionWindow() = [&opened](const documents::DocumentRef&,
                                                            const accounts::DocumentCollectionRequest&) {
    ++opened;
    return false;
  };
  const auto uninstall = qScopeGuard([] { accounts::InstalledDocumentCollectionWindow() = nullptr; });
  struct Case {
    const char* name;
    SummaryMode mode;
    QPushButton* SummaryActionControls::*button;
    char invoices, collections;  // the user's letters for the invoices and "Incassi e Pagamenti"
    bool offered;                // the button on: the list may change its documents
    int opened;
  };
  const Case cases[] = {
      {"Modifica Inc. in the invoices' summary, collections blocked", SummaryMode::Summary,
       &SummaryActionControls::ModificaInc, 'L', 'B', true, 0},
      {"Modifica Inc. in the invoices' summary, the invoices read only", SummaryMode::Summary,
       &SummaryActionControls::ModificaInc, 'N', 'L', false, 0},
      {"Reg. Incasso in the collections' list, no changes", SummaryMode::Collections,
       &SummaryActionControls::RegIncasso, 'N', 'N', false, 0},
      {"Reg. Incasso with the collections free", SummaryMode::Collections, &SummaryActionControls::RegIncasso, 'N', 'L',
       true, 1},
  };
  core::Users().AccessControlOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString letters(26, u'L');
    letters[5] = QChar::fromLatin1(c.invoices);
    letters[7] = QChar::fromLatin1(c.collections);
    core::UserRecord& user = core::Users().Users[1];
    user.LoginName = user.Password = QStringLiteral("CASSA");
    user.AccessType = letters;
    user.Active = true;
    ASSERT_TRUE(core::CheckLogin(QStringLiteral("CASSA"), QStringLiteral("CASSA"), false));
    opened = 0;
    port.clear();
    core::MessagesGlobals() = {};
    DocumentSummaryState s = gather(c.mode);
    TFormRiepil form;
    form.prepare(s);
    const QList<SummaryDocumentRef> listed = s.list.documentsInRowOrder();
    const auto collected = std::find_if(listed.cbegin(), listed.cend(), [](const auto& d) { return d.number == 4; });
    ASSERT_NE(collected, listed.cend());
    const int row = int(collected - listed.cbegin());
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
    QPushButton* button = form.actions().*c.button;
    ASSERT_FALSE(button->isHidden());
    EXPECT_EQ(button->isEnabled(), c.offered);
    EXPECT_EQ(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")), !c.offered);
    if (c.opened > 0) port.answerNext(2);  // "Documento non ancora scaricato. Vuoi scaricarlo ora": no
    button->click();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
              c.opened > 0 || !c.offered ? "" : "Errore: Accesso \"Incassi e Pagamenti\" non autorizzato");
  }
}

// The user is on a quote in the main window and opens the invoices' summary from its menu: an
// invoice viewed from a row ("Visualizza doc", the editor closed with Escape) leaves the quote in
// the session, kind, year, series, number, header, key, lines and the kind's parameters, so the
// main window's next "Nuovo" or "Modifica" works on the quotes.
TEST_F(SummaryActionsFormTest, AViewedRowLeavesTheSessionOnTheUsersOwnDocument) {
  // The program's windows installed stay for the process: the test runs in one of its own.
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  use(4);
  documents::LoadCurrentDocumentParameters();
  const documents::DocumentParameters quoteParameters = documents::DocParams();
  const SessionDocument quote = EditAnotherDocument(4, 2026, 0, 7);
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = QStringLiteral("Q1");
  documents::AppendDocumentLine(line);
  const auto sessionLines = [] {
    QStringList codes;
    for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l != nullptr; l = l->Pasucc)
      codes << l->REC.CODART.trimmed();
    return codes;
  };
  QStringList viewed;  // the viewer's title and the party of the document it holds
  int summaries = 0;
  const auto escapeTheViewer = [&](QWidget* w) {
    viewed << w->windowTitle() << documents::DocHeader().DestFattNom1.trimmed();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
  };
  const auto viewTheSecondRow = [&](TFormRiepil& f) {
    ++summaries;
    f.activateWindow();
    (void)QTest::qWaitForWindowActive(&f);
    const QRect row = f.JvSg->visualRect(f.JvSg->model()->index(1, 1));
    QTest::mouseClick(f.JvSg->viewport(), Qt::LeftButton, {}, row.center());
    testing_support::ModalScript editor({[&](QWidget* w) {
      if (w == &f) return false;
      escapeTheViewer(w);
      return true;
    }});
    editor.start();
    QTest::mouseClick(button(f, "Visualizza doc"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), &f) << "the viewer closed, the summary stays";
    EXPECT_TRUE(SessionDocument::now() == quote) << "kind " << documents::Doc().CurrentDocKind;
    EXPECT_EQ(sessionLines(), QStringList{QStringLiteral("Q1")});
    f.reject();
  };
  testing_support::ModalScript script({testing_support::On<TFormRiepDt>([](TFormRiepDt& filter) {
                                         QTest::mouseClick(button(filter, "OK"), Qt::LeftButton);
                                       }),
                                       testing_support::On<TFormRiepil>(viewTheSecondRow)});
  script.start();
  core::RunMainCommand(core::SalesItemName(1, QStringLiteral("Riepilogo")), view);
  EXPECT_EQ(summaries, 1);
  ASSERT_EQ(viewed.size(), 2) << "the viewer opened once";
  EXPECT_TRUE(viewed[0].startsWith(QStringLiteral("Dati Fatture"))) << viewed[0].toStdString();
  EXPECT_EQ(viewed[1], QStringLiteral("Cliente di prova 2 Srl")) << "the row's invoice is the one viewed";
  EXPECT_TRUE(SessionDocument::now() == quote) << "kind " << documents::Doc().CurrentDocKind;
  EXPECT_EQ(documents::CurrentSeriesIndexOf(4), quote.series);
  EXPECT_EQ(sessionLines(), QStringList{QStringLiteral("Q1")});
  EXPECT_TRUE(documents::DocParams() == quoteParameters) << "the quotes' parameters stay loaded";
}
