// The FatturaPA form on a saved invoice: the window opened in batch mode creates a file valid
// against the schema with one "Crea XML", records phase 1 and closes; a run's creation of a stored
// invoice read as a value does the same in the window without the session; each page's picture.
#include "einvoice/fatturapa_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <optional>

#include "../storage/archive_fixture.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/forms/asked_function_recorder.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_files.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/einvoice_register.h"
#include "documents/header_packing.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_page_layout.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/xml_schema_validation.h"
#include "entry/header_editor.h"
#include "invoice_fixture.h"
#include "posting/posting_services.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/setup_forms.h"
#include "setup/setup_windows.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/cut_write.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/kept_window_rows.h"
#include "support/logged_user.h"
#include "support/search_box_keys.h"
#include "support/typed_grid_cells.h"
#include "support/worker_processes.h"

namespace {

using namespace einvoice;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// The clients archive with the invoice's client (code 12), by default a private client with
// its SdI code.
struct ClientArchive : storage_testing::ArchiveTest {
  using ArchiveTest::WriteRecords;
  using ArchiveTest::WriteSchema;
  static void Write(const QString& privateOrBody = QStringLiteral("P"), const QString& code = QStringLiteral("M5UXCR1"),
                    const QString& pec = QStringLiteral("rossimario@pec.it")) {
    const int recordClass = storage::GetRecordClassForLength(88);
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Privato o Ente (P/E)"),
                 QStringLiteral("Codice Ufficio o SdI"), QStringLiteral("PEC")},
                {40, 1, 7, 40}, recordClass);
    WriteRecords(QStringLiteral("CLIENTI"), recordClass,
                 {{QStringLiteral("Rossi Mario & C. s.n.c.").leftJustified(40) + privateOrBody.leftJustified(1) +
                       code.leftJustified(7) + pec,
                   12, false}});
    storage::PArchivio clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    clients->DAT.CorrCampiDef3[57] = 2;
    clients->DAT.CorrCampiDef3[53] = 3;
    clients->DAT.CorrCampiDef3[58] = 4;
  }
  void TestBody() override {}
};

class FatturaPaFormTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    ClientArchive::Write();
    documents::DocHeader().NOMECLIFATT = 12;
    addShopLines();
    addPaymentTerms();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NomeDoc = QStringLiteral("Fattura");
    h.BloccaScadOk = true;  // the payment rows stay as saved
    h.nf_Xml.clear();
    WriteDocumentEInvoiceData(h.sFattutaPa);  // the invoice as saved with its e-invoice data
    EInvoicePage().Data = EInvoiceData();
    core::Customisation().EInvoicePreviewKind = 5;  // "Nessuna anteprima"
  }
  static QStringList cycleRecord() {
    QStringList lines;
    core::ReadTextLines(LifeCycleRecordPathOf(documents::CurrentDocumentRef()), lines);
    return lines;
  }
};

// An invoice of 15/12/2026: the start of its payment terms typed without its year is the date
// nearest the invoice's, before or after it, on whatever day it is typed. The window is opened on
// the invoice's day; the clock moves on to 10/01/2027 while it is open, before the typing.
TEST_F(FatturaPaFormTest, ThePaymentTermsStartTypedWithoutItsYearIsTheDateNearestTheInvoice) {
  struct Case {
    const char* typed;
    QDate typedOn;
    const char* shown;
  };
  const Case cases[] = {
      {"31/12", QDate(2026, 12, 15), "31/12/2026"}, {"31/12", QDate(2027, 1, 10), "31/12/2026"},
      {"31/01", QDate(2026, 12, 15), "31/01/2027"}, {"30/11", QDate(2027, 1, 10), "30/11/2026"},
      {"31", QDate(2027, 1, 10), "31/12/2026"},     {"31/12/27", QDate(2027, 1, 10), "31/12/2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " on " + c.typedOn.toString(Qt::ISODate).toStdString());
    core::SetFixedClock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DGG = 15;
    h.DMM = 12;
    h.DAA = 2026;
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QString typed;
    std::function<void()> type = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, type);
      core::SetFixedClock(QDateTime(c.typedOn, QTime(9, 0)));  // the window stays open meanwhile
      QTableWidget& grid = *form.StringGrid_242;
      testing_support::TypeIntoGridCell(grid, 0, kPayReferenceDate, testing_support::GridCellEntry::Typing,
                                        QString::fromLatin1(c.typed));
      typed = grid.item(0, kPayReferenceDate)->text();
      form.reject();
    };
    QTimer::singleShot(0, &form, type);
    ShowFatturaPaForm(FatturaPaMode::Batch);
    InstallFatturaPaFormView(nullptr);
    EXPECT_EQ(typed, QString::fromLatin1(c.shown));
    EXPECT_EQ(port.messageTexts(), QStringList{});
  }
}

// The payment mode chosen in the list, by keys, or read from the payment's description by a
// double click on it, goes to the payment row the cursor is on: a mode that needs no bank empties
// that row's bank columns, one that needs a bank keeps them; the other row stays as it was.
TEST_F(FatturaPaFormTest, TheChosenPaymentModeGoesToTheRowTheCursorIsOn) {
  struct Case {
    const char* name;
    int row;    // the row clicked (from 0)
    int downs;  // Down keys from the list's first item; -1: the description double-clicked
    const char* mode;
    bool bankKept;
  };
  const Case cases[] = {
      {"row 1, the list's first mode", 0, 0, "MP01", false},
      {"row 2, the list's second mode", 1, 1, "MP02", false},
      {"row 2, a bank transfer", 1, 4, "MP05", true},
      {"row 1, the description read", 0, -1, "MP01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    addPaymentTerms();  // two MP05 rows with their bank, as the invoice was saved
    WriteDocumentEInvoiceData(documents::DocHeader().sFattutaPa);
    documents::DocHeader().RISPOSTE3[1] = QStringLiteral("Rimessa diretta in contanti");
    const EInvoiceTable before = EInvoicePage().Data.StringGrid_242;
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QStringList shown;
    std::function<void()> choose = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, choose);
      QTableWidget& grid = *form.StringGrid_242;
      for (QWidget* w = grid.parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(w)) page->ensureWidgetVisible(&grid);
      testing_support::ClickGridCell(grid, c.row, kPayAmount);
      if (c.downs < 0) {
        QTest::mouseDClick(form.Label_Pag, Qt::LeftButton);
      } else {
        QTest::mouseClick(form.Cb_CondPag6, Qt::LeftButton);  // the list opens
        testing_support::PressWhereTheFocusIs(Qt::Key_Home);
        for (int i = 0; i < c.downs; ++i) testing_support::PressWhereTheFocusIs(Qt::Key_Down);
        testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      }
      QApplication::processEvents();
      for (int row = 0; row < 2; ++row)
        shown << grid.item(row, kPayMode)->text() + u'|' + grid.item(row, kPayBank)->text() + u'|' +
                     grid.item(row, kPayIban)->text();
      form.reject();
    };
    QTimer::singleShot(0, &form, choose);
    ShowFatturaPaForm(FatturaPaMode::Batch);
    InstallFatturaPaFormView(nullptr);
    const auto rowText = [](const QStringList& row, const QString& mode, bool bank) {
      return mode + u'|' + (bank ? row[kPayBank] : QString()) + u'|' + (bank ? row[kPayIban] : QString());
    };
    QStringList expected;
    for (int row = 0; row < 2; ++row)
      expected << (row == c.row ? rowText(before.rows[row], QString::fromLatin1(c.mode), c.bankKept)
                                : rowText(before.rows[row], before.rows[row][kPayMode], true));
    EXPECT_EQ(shown.join(QStringLiteral(" / ")), expected.join(QStringLiteral(" / ")));
    EXPECT_EQ(port.messageTexts(), QStringList{});
  }
}

TEST_F(FatturaPaFormTest, InBatchModeOneCreaXmlWritesAValidFileRecordsPhaseOneAndCloses) {
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  bool pressed = false;
  // "Crea XML" is pressed once the window is on the screen, as the user would.
  std::function<void()> press = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, press);
    pressed = true;
    // The saved invoice's data are on the page.
    EXPECT_EQ(form.Ed_CodUf1->text(), QStringLiteral("M5UXCR1"));
    EXPECT_EQ(form.StringGrid_242->item(0, kPayBank)->text(), QStringLiteral("Banca di Bologna"));
    form.BitBtn1->click();
    if (form.isVisible()) form.reject();  // a failed creation must not leave the test waiting
  };
  QTimer::singleShot(0, &form, press);
  const bool created = ShowFatturaPaForm(FatturaPaMode::Batch);
  InstallFatturaPaFormView(nullptr);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(created) << FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(FatturaPaWriter().errorCount, 0);
  EXPECT_TRUE(LastFatturaPaReadyToSend());
  const QByteArray bytes = writtenFile();
  EXPECT_TRUE(ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid());
  EXPECT_EQ(documents::DocHeader().nf_Xml, QStringLiteral("IT01234560017_00A01"));
  EXPECT_EQ(cycleRecord().value(1), QStringLiteral("1"));
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("creata con successo")));
  // The page went back into the header when the form closed.
  EXPECT_TRUE(documents::DocHeader().sFattutaPa.contains(QStringLiteral("M5UXCR1")));
}

// Every file under a folder, by path.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
  }
  return files;
}

// The folder as it was: files made since go, the others get their bytes back.
void PutBackFiles(const QString& folder, const std::map<QString, QByteArray>& files) {
  for (const auto& [path, bytes] : FilesUnder(folder))
    if (!files.count(path)) QFile::remove(path);
  for (const auto& [path, bytes] : files) ASSERT_TRUE(core::WriteFileBytes(path, bytes)) << path.toStdString();
}

// Runs `run` with "Crea XML" pressed in each showing of the window once it is on the screen, as
// the user would; each showing's caption and the file it made.
QStringList PressingCreaXml(TFormDocXml& form, const std::function<void()>& run) {
  InstallFatturaPaFormView(&form);
  QStringList shown;
  QTimer press;
  press.setInterval(0);
  QObject::connect(&press, &QTimer::timeout, &form, [&] {
    if (!form.isVisible()) return;
    form.BitBtn1->click();
    shown << form.windowTitle() + QLatin1Char('|') + form.Edit_nfXml1->text();
    if (form.isVisible()) form.reject();  // a failed creation must not leave the test waiting
  });
  press.start();
  run();
  InstallFatturaPaFormView(nullptr);
  return shown;
}

// What creations leave: the answer, the last file, the error list, the boxes shown, and the
// stored invoices' files, the e-invoice folder, the register and the life-cycle records.
struct CreationOutcome {
  bool made = false;
  QString path;
  QStringList errors, boxes;
  std::map<QString, QByteArray> files;
};

// The session holds delivery note 5 of 2025, series 2, with parameters that differ from the
// invoices' in what the file shows; its document, header and parameters as they were before.
struct SessionOnAnotherKind {
  explicit SessionOnAnotherKind(const documents::DocumentParameters& invoiceParams) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 2;
    d.CurrentDocYear = 2025;
    documents::SetCurrentSeriesIndex(1);
    d.CurrentDocNumber = 5;
    documents::ClearDocumentHeader();
    documents::DocHeader().NomeDoc = QStringLiteral("DdT");
    documents::DocParams() = documents::ReadDocumentParametersOf(2, 1);
    documents::DocParams().DocAlphanumericNumber = !invoiceParams.DocAlphanumericNumber;
    documents::DocParams().DocFeDiscountAsPercent = !invoiceParams.DocFeDiscountAsPercent;
    ref = documents::CurrentDocumentRef();
    records = documents::HeaderSaveRecordsOfCurrentDocument();
    params = documents::DocParams();
  }
  void expectUnchanged() const {
    EXPECT_EQ(documents::CurrentDocumentRef(), ref);
    const documents::HeaderSaveRecords now = documents::HeaderSaveRecordsOfCurrentDocument();
    EXPECT_EQ(now.header, records.header);
    EXPECT_EQ(now.key, records.key);
    EXPECT_EQ(documents::DocParams().DocAlphanumericNumber, params.DocAlphanumericNumber);
    EXPECT_EQ(documents::DocParams().DocFeDiscountAsPercent, params.DocFeDiscountAsPercent);
  }
  documents::DocumentRef ref;
  documents::HeaderSaveRecords records;
  documents::DocumentParameters params;
};

class FatturaPaCreationTest : public FatturaPaFormTest {
 protected:
  // Invoice n of 2026 as the fixture makes it, saved with its e-invoice data.
  void saveInvoice(int number, bool creditNote = false) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    d.CurrentDocNumber = number;
    d.CurrentDocHeader = header;
    d.CurrentDocHeader.REC.NumDoc = number;
    d.CurrentDocHeader.REC.NUM_FATT = number;
    d.CurrentDocHeader.REC.NotaCreditoOk = creditNote;
    documents::PrepareNewDocumentKey();
    d.CurrentDocKey.REC.NOMECLIFATT = 12;
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
  }
  CreationOutcome outcome(bool made, std::size_t boxesBefore, const QList<int>& numbers) const {
    CreationOutcome o{made, FatturaPaWriter().FilePath, FatturaPaWriter().Memo_Err, {}, {}};
    for (qsizetype i = qsizetype(boxesBefore); i < port.boxes().size(); ++i) o.boxes << port.boxes()[i].text;
    o.files = FilesUnder(core::WorkingFolders().EInvoiceFolder.path());
    QStringList paths{o.path, documents::EInvoiceRegisterFile()};
    for (const int number : numbers)
      for (const char* ext : {"KEY", "TST", "DTT"})
        for (const bool mirror : {false, true})
          paths << documents::DocumentFileNameOf({1, 2026, 0, number}, QString::fromLatin1(ext), mirror);
    for (const QString& path : paths) {
      QFile f(path);
      o.files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    return o;
  }
  static void expectSameFiles(const CreationOutcome& run, const CreationOutcome& shown) {
    for (const auto& [path, bytes] : shown.files) EXPECT_TRUE(run.files.at(path) == bytes) << path.toStdString();
  }
  void SetUp() override {
    FatturaPaFormTest::SetUp();
    params = documents::ReadDocumentParametersOf(1, 0);
    header = documents::Doc().CurrentDocHeader;
  }
  documents::DocumentParameters params;
  documents::FileRec_TestFatt2v header;  // the fixture's invoice
};

TEST_F(FatturaPaCreationTest, TheBatchWindowOnAStoredInvoiceDoesWhatItDoesOnTheSessionAndLeavesTheSession) {
  // A credit note whose saved data say TD01 makes a file with an error.
  for (const bool withError : {false, true}) {
    SCOPED_TRACE(withError ? "with an error" : "without errors");
    ASSERT_NO_FATAL_FAILURE(saveInvoice(1, withError));
    const std::map<QString, QByteArray> saved = FilesUnder(dataFolder());

    // The window in batch mode on the invoice read into the session, "Crea XML" pressed once.
    documents::DocParams() = params;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    TFormDocXml form;
    bool made = false;
    std::size_t boxes = std::size_t(port.boxes().size());
    PressingCreaXml(form, [&] { made = ShowFatturaPaForm(FatturaPaMode::Batch); });
    const CreationOutcome shown = outcome(made, boxes, {1});
    PutBackFiles(dataFolder(), saved);

    // The window on the stored invoice read as a value while the session holds another kind.
    const SessionOnAnotherKind session(params);
    documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
    ASSERT_TRUE(read) << read.failure.toStdString();
    boxes = std::size_t(port.boxes().size());
    PressingCreaXml(form,
                    [&] { made = ShowFatturaPaFormOn(StoredFatturaPaSubject(read, params), FatturaPaMode::Batch); });
    const CreationOutcome run = outcome(made, boxes, {1});

    EXPECT_EQ(run.made, !withError) << run.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.path.startsWith(core::WorkingFolders().TempFolder), withError) << run.path.toStdString();
    EXPECT_EQ(run.made, shown.made);
    EXPECT_EQ(run.path, shown.path);
    EXPECT_EQ(run.errors.join(QLatin1Char('\n')).toStdString(), shown.errors.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(run.boxes.join(QLatin1Char('|')).toStdString(), shown.boxes.join(QLatin1Char('|')).toStdString());
    expectSameFiles(run, shown);
    session.expectUnchanged();
    PutBackFiles(dataFolder(), saved);
  }
}

// The print window's "Crea XML" over two stored invoices shows the FatturaPA window on each, read
// as a value with the window's kind's parameters, while the session holds another kind: the
// files, the saved headers and keys and the messages are those of the window shown on each
// invoice in the session, and the session stays as it was.
TEST_F(FatturaPaCreationTest, ThePrintWindowsCreaXmlShowsTheWindowOnEachStoredInvoice) {
  core::SystemData().EInvoiceFileNameByNumber = true;  // the two invoices' files by their numbers
  // The window's own success message off, as its option is kept: the run then tells the files
  // made, in one message.
  core::Customisation().EInvoiceXmlSuccessMessage = false;
  for (const int number : {1, 2}) ASSERT_NO_FATAL_FAILURE(saveInvoice(number));
  const std::map<QString, QByteArray> saved = FilesUnder(dataFolder());

  TFormDocXml form;
  std::size_t boxes = std::size_t(port.boxes().size());
  QStringList shownCaptions;
  for (const int number : {1, 2}) {
    documents::DocParams() = params;
    documents::Doc().CurrentDocNumber = number;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    shownCaptions += PressingCreaXml(form, [] { ASSERT_TRUE(ShowFatturaPaForm(FatturaPaMode::Batch)); });
  }
  CreationOutcome shown = outcome(true, boxes, {1, 2});
  shown.boxes << QStringLiteral("I documenti [1 2] sono stati creati in formato XML");
  PutBackFiles(dataFolder(), saved);

  const SessionOnAnotherKind session(params);
  posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::EInvoiceXml, .year = 2026, .series = 0});
  posting::PrintPostSelection& selection = posting::PrintPost().selection;
  selection.severalDocuments = true;
  selection.fromNumber = 1;
  selection.toNumber = 2;
  boxes = std::size_t(port.boxes().size());
  QList<int> made;
  const QStringList runCaptions = PressingCreaXml(form, [&] { made = posting::CreateSelectedXml(); });
  const CreationOutcome run = outcome(!made.isEmpty(), boxes, {1, 2});

  EXPECT_EQ(made, QList<int>({1, 2}));
  EXPECT_EQ(runCaptions.size(), 2);
  EXPECT_TRUE(runCaptions.value(1).endsWith(QStringLiteral("2026_A_00002.xml"))) << runCaptions.value(1).toStdString();
  EXPECT_EQ(runCaptions, shownCaptions);
  EXPECT_EQ(run.boxes.join(QLatin1Char('|')).toStdString(), shown.boxes.join(QLatin1Char('|')).toStdString());
  expectSameFiles(run, shown);
  for (const int number : {1, 2}) {
    const documents::DocumentReadResult stored = documents::ReadDocument({1, 2026, 0, number});
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored.document->head().nf_Xml.isEmpty()) << number;
  }
  session.expectUnchanged();
}

// While the window is shown on a stored invoice read as a value, its commands work on that
// invoice: "Sblocca" unlocks it (not the header editor of the session), "Riporta Dest. Merce"
// copies its goods destination, "Assegna nome file xml" names its file; the session, on
// another kind, stays as it was.
TEST_F(FatturaPaCreationTest, TheWindowsCommandsWorkOnTheShownStoredInvoice) {
  header.REC.DestMercNom = QStringLiteral("Magazzino Nord");
  header.REC.DestMercCit = QStringLiteral("Modena");
  ASSERT_NO_FATAL_FAILURE(saveInvoice(1));
  const SessionOnAnotherKind session(params);
  entry::HeaderEditor().DocumentEditable = false;
  entry::HeaderEditor().UnlockTicked = false;
  documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();

  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  bool lockedAtFirst = false, unlocked = false;
  QString reason;
  std::function<void()> act = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, act);
    lockedAtFirst = !form.DataPanel->isEnabled();
    form.MenuItem(QStringLiteral("Sblocca"))->trigger();
    unlocked = form.DataPanel->isEnabled();
    form.MenuItem(QStringLiteral("Riporta Dest. Merce"))->trigger();
    reason = form.StringGrid_Causale->item(0, 0)->text();
    form.MenuItem(QStringLiteral("Assegna nome file xml"))->trigger();
    form.reject();
  };
  QTimer::singleShot(0, &form, act);
  ShowFatturaPaFormOn(StoredFatturaPaSubject(read, params), FatturaPaMode::Batch);
  InstallFatturaPaFormView(nullptr);

  EXPECT_TRUE(lockedAtFirst);
  EXPECT_TRUE(unlocked);
  EXPECT_EQ(reason, QStringLiteral("Magazzino Nord - Modena"));
  EXPECT_EQ(read.document->head().nf_Xml, QStringLiteral("IT01234560017_00A01"));
  EXPECT_FALSE(entry::HeaderEditor().DocumentEditable);
  EXPECT_FALSE(entry::HeaderEditor().UnlockTicked);
  session.expectUnchanged();
}

// A user who may only look at the customer invoices ("No modifica") presses the print window's
// "Crea XML" on a stored invoice: its data are shown locked, "Sblocca" and "Crea XML" are refused
// with the invoices' message, and nothing of the invoice is written: no file, no name in the
// register, no life-cycle record, its files and header as they were.
TEST_F(FatturaPaCreationTest, AUserWhoMayOnlyLookAtInvoicesCreatesNoFileFromTheBatchWindow) {
  ASSERT_NO_FATAL_FAILURE(saveInvoice(1));
  EnsureEInvoiceYearFolderOf(2026);  // the year folder as any showing furnishes it
  const std::map<QString, QByteArray> stored = outcome(false, 0, {1}).files;
  entry::HeaderEditor().DocumentEditable = true;
  testing_support::LogInUserWith({{6, 'N'}});
  documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();

  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  bool lockedAtFirst = false, lockedAfterSblocca = false, stillOpen = false;
  std::function<void()> act = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, act);
    lockedAtFirst = !form.DataPanel->isEnabled();
    form.MenuItem(QStringLiteral("Sblocca"))->trigger();
    lockedAfterSblocca = !form.DataPanel->isEnabled();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    stillOpen = form.isVisible();
    if (form.isVisible()) form.reject();
  };
  QTimer::singleShot(0, &form, act);
  const bool made = ShowFatturaPaFormOn(StoredFatturaPaSubject(read, params), FatturaPaMode::Batch);
  InstallFatturaPaFormView(nullptr);
  core::Users() = {};

  EXPECT_FALSE(made);
  EXPECT_TRUE(lockedAtFirst);
  EXPECT_TRUE(lockedAfterSblocca);
  EXPECT_TRUE(stillOpen);
  const QString refusal = QStringLiteral("Errore: Accesso \"Fatture Clienti\" non autorizzato");
  // The same error is not shown twice within three seconds: one box for the two refusals.
  EXPECT_EQ(port.messageTexts(), QStringList{refusal});
  EXPECT_TRUE(read.document->head().nf_Xml.isEmpty());
  const std::map<QString, QByteArray> after = outcome(false, 0, {1}).files;
  for (const auto& [path, bytes] : after)
    EXPECT_TRUE(stored.count(path) && stored.at(path) == bytes) << "written: " << path.toStdString();
}

// The window's "Specifiche Tecniche" (menu) and "Visualizza Specifiche Tecniche" (button) open the
// format guide the program ships for the invoice shown: ordinary or simplified.
TEST_F(FatturaPaFormTest, TheSpecificationCommandsOpenTheShippedGuideOfTheShownFormat) {
  const struct {
    bool simplified;
    const char* guide;
  } cases[] = {{false, "Formato_FatturaPA2.pdf"}, {true, "Formato_FatturaSemplificata.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guide);
    documents::DocHeader().FE_SemplificataOk = c.simplified;
    port.clear();
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    std::function<void()> act = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, act);
      form.MenuItem(QStringLiteral("Specifiche Tecniche"))->trigger();
      auto* button = form.findChild<QPushButton*>(QStringLiteral("Button3"));
      if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
      form.reject();
    };
    QTimer::singleShot(0, &form, act);
    ShowFatturaPaForm(FatturaPaMode::Batch);
    InstallFatturaPaFormView(nullptr);
    ASSERT_EQ(port.opened().size(), 2);
    for (const QString& opened : port.opened()) {
      EXPECT_EQ(QFileInfo(opened).fileName(), QLatin1String(c.guide));
      EXPECT_TRUE(QFileInfo(opened).isFile()) << opened.toStdString();
    }
  }
}

TEST_F(FatturaPaFormTest, WithoutAWindowTheShowingIsCancelledAndKeepsTheData) {
  EXPECT_FALSE(ShowFatturaPaForm(FatturaPaMode::Interactive));
  EXPECT_EQ(FatturaPaForm().closeCode, kXmlClose);
  EXPECT_TRUE(documents::DocHeader().sFattutaPa.contains(QStringLiteral("M5UXCR1")));
}

TEST_F(FatturaPaFormTest, CodedClosesCopyThePaymentRowsIntoTheAdditionalData) {
  documents::DocParams().DocFePaymentRows = -3;
  PrepareFatturaPaForm();
  CloseWithCode(kXmlSave);
  EXPECT_EQ(FatturaPaForm().closeCode, kXmlSave);
  const QString answer = documents::DocHeader().RISPOSTE3[3];
  EXPECT_EQ(answer.count(QStringLiteral("; ")), 2) << answer.toStdString();
  EXPECT_TRUE(answer.contains(QStringLiteral("31/05/2026")));
}

TEST_F(FatturaPaFormTest, TheHelpPaneKeepsItsRememberedHeightWithinItsBounds) {
  EXPECT_EQ(HelpPaneHeightToShow(0, 700), 90);  // nothing remembered yet
  EXPECT_EQ(HelpPaneHeightToShow(200, 700), 200);
  EXPECT_EQ(HelpPaneHeightToShow(500, 700), 350);  // at most half the form
  EXPECT_EQ(HelpPaneHeightToShow(120, 150), 90);   // never below 90
}

TEST_F(FatturaPaFormTest, TheGoodsDestinationGoesToTheFirstReasonWithItsSalesPoint) {
  entry::HeaderEditor().DocumentEditable = true;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestMercNom = QStringLiteral("Magazzino Nord");
  h.DestMercInd = QStringLiteral("Via Emilia 10");
  h.DestMercCit = QStringLiteral("Modena");
  CopyGoodsDestinationToReason();
  const EInvoiceTable& reasons = EInvoicePage().Data.StringGrid_Causale;
  EXPECT_EQ(reasons.rows[0][0], QStringLiteral("Magazzino Nord - Via Emilia 10 - Modena"));
  documents::DocParams().DocParamQuestions[6] = QStringLiteral("Codice Punto Vendita GDO");
  h.RISPOSTE3[6] = QStringLiteral(" 0427 ");
  CopyGoodsDestinationToReason();
  EXPECT_EQ(reasons.rows[0][0], QStringLiteral("Magazzino Nord - Via Emilia 10 - Modena - PV0427"));
  EXPECT_TRUE(DataPage().pageModified);
}

TEST_F(FatturaPaFormTest, EachPageOpensWithTheInvoicesData) {
  documents::DocHeader().nf_Xml = GetEInvoiceFileName(true);
  PrepareFatturaPaForm();
  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  EInvoiceTable& ddt = EInvoicePage().Data.StringGrid_218;
  EInvoicePage().Data.CheckBox_218 = true;
  ddt.rows[0] = {QStringLiteral("118"), QStringLiteral("02/03/2026"), QStringLiteral("1 2")};
  ddt.rows[1] = {QStringLiteral("131"), QStringLiteral("09/03/2026"), QStringLiteral("3 4")};
  EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(ddt);
  EInvoicePage().Data.StringGrid_Causale.rows[0][0] = QStringLiteral("Vendita materiale ferramenta");
  EInvoicePage().Sdi.edits = {QStringLiteral("FPR12"),      QStringLiteral("TD01"),        QStringLiteral("1"),
                              QStringLiteral("15/03/2026"), QStringLiteral("09876540015"), QStringLiteral("437,54"),
                              QStringLiteral("84,35"),      QStringLiteral("11234567890"), QStringLiteral("Consegnata"),
                              QStringLiteral("16/03/2026")};
  EInvoicePage().Sdi.ComboBox_StatoFE = 3;
  RefreshXmlFileFieldsOfPage();
  DataPage().SpinEdit1 = 3;
  ShowTextLineOfPage();
  TFormDocXml form;  // at its own size
  form.RefreshFromPage();
  EXPECT_GT(form.TreeView1->topLevelItemCount(), 0);
  const char* names[] = {"TFormDocXml",       "TFormDocXml_Errori",    "TFormDocXml_Xml",
                         "TFormDocXml_Testo", "TFormDocXml_Parametri", "TFormDocXml_DatiSdI"};
  form.CheckBox5->setChecked(true);
  for (int page = 0; page < 6; ++page) {
    form.PageControl1->setCurrentIndex(page);
    EXPECT_TRUE(SaveFormShot(form, QString::fromLatin1(names[page])));
    EXPECT_EQ(CutTexts(form), "") << names[page];
  }
}

// A simplified invoice goes to a private recipient only: the window shows no choice of the
// recipient's kind and asks for the SdI code, even for a client marked as a public body.
TEST_F(FatturaPaFormTest, ASimplifiedInvoiceOffersNoRecipientKind) {
  ClientArchive::Write(QStringLiteral("E"), QStringLiteral("UFXK2L"));
  documents::DocHeader().FE_SemplificataOk = true;
  documents::DocHeader().sFattutaPa.clear();
  PrepareFatturaPaForm();
  TFormDocXml form;
  form.RefreshFromPage();
  EXPECT_TRUE(form.RadioButton_UPA6->isHidden());
  EXPECT_TRUE(form.RadioButton_Prv6->isHidden());
  EXPECT_TRUE(form.RadioButton_Prv6->isChecked());
  EXPECT_EQ(form.Label_CodUf1->text(), QStringLiteral("Codice SdI"));
  EXPECT_FALSE(form.Ed_PecCl1->isHidden());
  EXPECT_EQ(form.Label6->text(), QStringLiteral("Fattura Semplificata"));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDocXml_Semplificata")));
}

// An invoice whose file is in the e-invoice folder under the name its data give, but which lost
// its stored name, takes that name back when the window opens.
TEST_F(FatturaPaFormTest, AFileFoundUnderTheInvoicesNameGivesItBackItsStoredName) {
  entry::HeaderEditor().DocumentEditable = true;
  PrepareFatturaPaForm();
  const QString name = GetEInvoiceFileName(true);
  documents::DocHeader().nf_Xml = name;
  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  ASSERT_EQ(FatturaPaWriter().errorCount, 0);
  documents::DocHeader().nf_Xml.clear();
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  QString shown;
  std::function<void()> look = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, look);
    shown = form.Edit_nfXml1->text();
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);  // "Chiudi"
  };
  QTimer::singleShot(0, &form, look);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(documents::DocHeader().nf_Xml, name);
  EXPECT_TRUE(shown.endsWith(name + QStringLiteral(".xml"))) << shown.toStdString();
  EXPECT_TRUE(DataPage().pageModified);
}

// The DdT box counts the delivery notes typed in its table once the user clicks in the table again.
TEST_F(FatturaPaFormTest, AClickInTheDdtTableCountsItsRowsInTheBoxCaption) {
  entry::HeaderEditor().DocumentEditable = true;
  PrepareFatturaPaForm();
  EInvoiceTable& ddt = EInvoicePage().Data.StringGrid_218;
  EInvoicePage().Data.CheckBox_218 = true;
  ddt.rows[0] = {QStringLiteral("118"), QStringLiteral("02/03/2026"), QString()};
  EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(ddt);
  ArrangeDataPage();
  TFormDocXml form;
  form.RefreshFromPage();
  form.show();
  ASSERT_EQ(form.CheckBox_218->text(), QStringLiteral("Dati DdT (1 riga)"));
  qobject_cast<QScrollArea*>(form.DataPanel->parentWidget()->parentWidget())->ensureWidgetVisible(form.StringGrid_218);
  testing_support::TypeIntoGridCell(*form.StringGrid_218, 1, 0, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("131"), Qt::Key_Return);
  QTableWidget& grid = *form.StringGrid_218;
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
  EXPECT_EQ(form.CheckBox_218->text(), QStringLiteral("Dati DdT (2 righe)"));
}

// The "Testo" page shows the file of the invoice the window opens on: its own file in a later run
// of the program, nothing for an invoice that has none (never the file created last).
TEST_F(FatturaPaFormTest, TheTextPageShowsTheFileOfTheInvoiceShown) {
  PrepareFatturaPaForm();
  documents::DocHeader().nf_Xml = GetEInvoiceFileName(true);
  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  const QString text = FatturaPaWriter().Memo1.join(QLatin1Char('\n'));
  ASSERT_TRUE(text.startsWith(QStringLiteral("<?xml")));
  const QString name = documents::DocHeader().nf_Xml;
  documents::DocHeader().nf_Xml = QStringLiteral("IT01234560017_00B99");  // another invoice, no file yet
  PrepareFatturaPaForm();
  TFormDocXml form;
  form.RefreshFromPage();
  EXPECT_EQ(form.Memo1->toPlainText(), QString());
  documents::DocHeader().nf_Xml = name;
  FatturaPaWriter().Memo1.clear();  // the next day, the program started again
  PrepareFatturaPaForm();
  form.RefreshFromPage();
  EXPECT_EQ(form.Memo1->toPlainText(), text);
}

TEST_F(FatturaPaFormTest, TheWholeDataPageWithItsPanelsOpen) {
  documents::DocHeader().nf_Xml = GetEInvoiceFileName(true);
  documents::DocHeader().TotaleContrb = 8.75;
  PrepareFatturaPaForm();
  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  EInvoiceData& d = EInvoicePage().Data;
  d.CheckBox_212 = true;
  d.StringGrid_212.rows[0] = {QStringLiteral("1 2"),
                              QStringLiteral("ORD-2026/118"),
                              QStringLiteral("20/02/2026"),
                              QString(),
                              QString(),
                              QStringLiteral("J31B26000120005"),
                              QStringLiteral("Z1A2B3C4D5")};
  d.CheckBox_219 = d.CheckBox_2191 = d.CheckBox_21912 = true;
  d.Ed_2192 = QStringLiteral("Vettore");
  d.Ed_2193 = QStringLiteral("Vendita");
  d.Ed_2194 = QStringLiteral("3");
  d.Ed_2195 = QStringLiteral("Cartoni");
  d.Ed_21910 = QStringLiteral("16/03/2026");
  d.Ed_ITV = QStringLiteral("IT");
  d.Ed_PivaV = QStringLiteral("02345670378");
  d.Ed_RagSocV = QStringLiteral("Trasporti Emiliani Srl");
  d.Ed_21911 = QStringLiteral("DAP");
  d.Ed_219121 = QStringLiteral("Via Emilia");
  d.Ed_219124 = QStringLiteral("Modena");
  d.CheckBox_151 = true;
  d.Ed_15111_IdP = QStringLiteral("IT");
  d.Ed_15112_Iva = QStringLiteral("03456780372");
  d.Ed_15131_Den = QStringLiteral("Studio Bianchi Servizi Contabili");
  d.CheckBox_25 = true;
  d.StringGrid_25.rows[0] = {QStringLiteral("Fattura_1_2026.pdf"), QString(), QStringLiteral("PDF"),
                             QStringLiteral("Copia di cortesia in PDF"),
                             QStringLiteral("IT01234560017_00A01_Fattura_1_2026.pdf")};
  DataPage().CheckBox_Dett = DataPage().CheckBox_Parm = true;
  ArrangeDataPage();
  RefreshXmlFileFieldsOfPage();
  TFormDocXml form;  // at its own size: the page scrolls, and every field of it is checked
  form.RefreshFromPage();
  EXPECT_TRUE(form.WithholdingPanel->isVisibleTo(&form));
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Ed_RagSocV"))->text(), QStringLiteral("Trasporti Emiliani Srl"));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDocXml_DatiCompleto")));
  // No list or field widens the page beyond the window.
  EXPECT_LE(form.DataPanel->minimumSizeHint().width(), 1100);
  EXPECT_EQ(CutTexts(form), "");
  // Further down, the payments: the grid's right edge falls between two of its 22 columns.
  QScrollArea* page = nullptr;
  for (QWidget* w = form.StringGrid_242->parentWidget(); w && !page; w = w->parentWidget())
    page = qobject_cast<QScrollArea*>(w);
  ASSERT_NE(page, nullptr);
  page->ensureWidgetVisible(form.StringGrid_242);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDocXml_DatiPagamenti")));
  EXPECT_EQ(CutTexts(form), "");
  // The page's fields go back into the data unchanged.
  form.StoreToPage();
  EXPECT_EQ(EInvoicePage().Data.Ed_15131_Den, QStringLiteral("Studio Bianchi Servizi Contabili"));
  EXPECT_EQ(EInvoicePage().Data.StringGrid_212.cell(0, 5), QStringLiteral("J31B26000120005"));
  // Each date field has its date button: the calculator in pick mode on the field.
  for (const char* button : {"SpeedButton_2199", "SpeedButton_21910", "SpeedButton_21913", "SpeedButton_21112"})
    ASSERT_NE(form.findChild<QAction*>(QString::fromLatin1(button)), nullptr) << button;
  testing_support::ModalScript cancel({CancelDialog()});  // the date window opens; the user cancels it
  cancel.start();
  form.findChild<QAction*>(QStringLiteral("SpeedButton_21910"))->trigger();
  EXPECT_EQ(cancel.done(), 1u);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Ed_21910"))->text(), QStringLiteral("16/03/2026"));
  // A "+" confirmed in a payment cell copies the cell above; an IBAN is upper-cased.
  form.StringGrid_242->item(1, kPayDueDate)->setText(QStringLiteral("+"));
  EXPECT_EQ(form.StringGrid_242->item(1, kPayDueDate)->text(), form.StringGrid_242->item(0, kPayDueDate)->text());
  form.StringGrid_242->item(1, kPayIban)->setText(QStringLiteral("it60x0542811101000000123456"));
  EXPECT_EQ(form.StringGrid_242->item(1, kPayIban)->text(), QStringLiteral("IT60X0542811101000000123456"));
  // The menu's keys.
  ASSERT_NE(form.MenuItem(QStringLiteral("Crea file XML")), nullptr);
  EXPECT_EQ(form.MenuItem(QStringLiteral("Crea file XML"))->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(form.MenuItem(QStringLiteral("Sblocca"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
}

// What the user types in the window stays through "Crea XML", "Salva doc." and the next opening,
// and the life-cycle record takes the recipient kind the file was written with.
// The window is kept for the run once opened: "Programma visualizzato su monitor touch-screen",
// switched on after a first opening, gives its grids rows a finger hits at the next, and switched
// off, their own rows again.
TEST_F(FatturaPaFormTest, KeptForTheRunItsGridsTakeTheTouchScreenRowsAtTheNextOpening) {
  InstallFatturaPaForm();
  const auto openedRowHeight = [] {
    int height = 0;
    std::function<void()> look = [&] {
      auto* form = dynamic_cast<TFormDocXml*>(QApplication::activeModalWidget());
      if (form == nullptr) return QTimer::singleShot(0, look);
      height = form->StringGrid_242->verticalHeader()->defaultSectionSize();
      form->reject();
    };
    QTimer::singleShot(0, look);
    ShowFatturaPaForm(FatturaPaMode::Interactive);
    return height;
  };
  testing_support::ExpectKeptWindowFollowsTouchScreen(openedRowHeight);
  InstallFatturaPaFormView(nullptr);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(FatturaPaFormTest, WhatTheUserTypedSurvivesCreaXmlSaveAndTheNextOpening) {
  entry::HeaderEditor().DocumentEditable = true;
  core::SystemData().EInvoiceSignStepEnabled = true;
  // The invoice was saved with older data: a public body in Italy, with no code.
  EInvoiceData older;
  older.RadioButton_UPA6 = true;
  older.Ed_IT6 = QStringLiteral("IT");
  older.Ed_NumInvio1 = QStringLiteral("00001");
  older.Ed_ProgrFile1 = QStringLiteral("00A01");
  documents::DocHeader().sFattutaPa = EInvoiceDataText(older, 2);

  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  auto* country = form.findChild<QLineEdit*>(QStringLiteral("Ed_IT6"));
  ASSERT_NE(country, nullptr);
  const auto shown = [&] {
    return QStringList{form.Ed_CodUf1->text(), form.Ed_NumInvio1->text(), form.Ed_ProgrFile1->text(), country->text(),
                       form.RadioButton_Prv6->isChecked() ? QStringLiteral("privato") : QStringLiteral("PA")};
  };
  const QStringList typed = {QStringLiteral("XXXXXXX"), QStringLiteral("00042"), QStringLiteral("00B07"),
                             QStringLiteral("DE"), QStringLiteral("privato")};
  QStringList afterCreation;
  std::function<void()> type = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, type);
    form.RadioButton_Prv6->setChecked(true);
    form.Ed_CodUf1->setText(typed[0]);
    form.Ed_NumInvio1->setText(typed[1]);
    form.Ed_ProgrFile1->setText(typed[2]);
    country->setText(typed[3]);
    form.BitBtn1->click();  // "Crea XML"
    afterCreation = shown();
    form.Button_Salva->click();
    if (form.isVisible()) form.reject();
  };
  QTimer::singleShot(0, &form, type);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  EXPECT_EQ(afterCreation, typed);
  EXPECT_EQ(FatturaPaForm().closeCode, kXmlSave);
  const EInvoiceData stored = ReadEInvoiceDataText(documents::DocHeader().sFattutaPa, 2).data;
  EXPECT_EQ((QStringList{stored.Ed_CodUf1, stored.Ed_NumInvio1, stored.Ed_ProgrFile1, stored.Ed_IT6,
                         stored.RadioButton_UPA6 ? QStringLiteral("PA") : QStringLiteral("privato")}),
            typed);
  // The file is a private one, and so says the record: no signature is awaited.
  EXPECT_EQ(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("FormatoTrasmissione")), QStringList{"FPR12"});
  EXPECT_EQ(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("CodiceDestinatario")), QStringList{"XXXXXXX"});
  EXPECT_FALSE(LifeCycle().record.phase1File.isEmpty());
  EXPECT_EQ(LifeCycle().record.phase2File, LifeCycle().record.phase1File);

  QStringList reopened;
  std::function<void()> look = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, look);
    reopened = shown();
    form.reject();
  };
  QTimer::singleShot(0, &form, look);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(reopened, typed);
}

// With "Privato o Ente (P/E)" empty the recipient code tells the kind, and a code is never cut.
TEST_F(FatturaPaFormTest, AnEmptyPrivateOrBodyFieldTakesTheKindFromTheCodeAndExplicitMarksWin) {
  struct Case {
    const char* mark;
    const char* code;
    const char* pec;
    const char* format;  // FormatoTrasmissione written
    const char* entry;   // in the error list; empty: none about the code
  };
  const Case cases[] = {
      {" ", "SUBM70N", "", "FPR12", ""},
      {" ", "UFXK2L", "", "FPA12", ""},
      {" ", "", "rossimario@pec.it", "FPR12", "Dato obbligatorio -> CodiceDestinatario"},  // "0000000" is the user's
      {"E", "SUBM70N", "", "FPA12", "Il Codice Destinatario \"SUBM70N\" di 7 caratteri è di un privato"},
      {"p", "UFXK2L", "", "FPR12", "Dimensione minima errata -> CodiceDestinatario (UFXK2L) [7...7]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + c.code + c.pec);
    ClientArchive::Write(QString::fromUtf8(c.mark), QString::fromUtf8(c.code), QString::fromUtf8(c.pec));
    documents::DocHeader().sFattutaPa.clear();  // a new invoice: the page comes from the client
    PrepareFatturaPaForm();
    documents::DocHeader().nf_Xml = GetEInvoiceFileName(true);
    ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
    const QByteArray bytes = writtenFile();
    EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("FormatoTrasmissione")), QStringList{c.format});
    EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("CodiceDestinatario")),
              QStringList{QString::fromUtf8(c.code)});
    const QString errors = errorList();
    if (c.entry[0] != 0) {
      EXPECT_TRUE(errors.contains(QString::fromUtf8(c.entry))) << errors.toStdString();
    } else
      EXPECT_FALSE(errors.contains(QStringLiteral("CodiceDestinatario"))) << errors.toStdString();
  }
  using K = RecipientKindGuess;
  EXPECT_EQ(GuessRecipientKind(QString(), QStringLiteral("0000000"), QString()), K::Private);
  EXPECT_EQ(GuessRecipientKind(QStringLiteral("e"), QStringLiteral("0000000"), QString()), K::PublicBody);
  EXPECT_EQ(GuessRecipientKind(QString(), QString(), QString()), K::Unknown);
}

// "Visualizza Dati Mittente" opens the company setup dialog on its sender page alone.
TEST_F(FatturaPaFormTest, TheSenderButtonOpensTheCompanySetupOnItsSenderPage) {
  setup::InstallSetupForms();
  PrepareFatturaPaForm();
  TFormDocXml form;
  form.RefreshFromPage();
  form.show();
  form.PageControl1->setCurrentIndex(4);  // "Parametri"
  auto* sender = form.findChild<QPushButton*>(QStringLiteral("Button_Mitt"));
  ASSERT_NE(sender, nullptr);
  QStringList pages;
  QTimer::singleShot(0, [&pages] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<setup::TFormSysAzi*>(w); d != nullptr && d->isVisible()) {
        for (int i = 0; i < d->PageControl->count(); ++i)
          if (d->PageControl->isTabVisible(i)) pages << d->PageControl->tabText(i);
        d->reject();
      }
  });
  QTest::mouseClick(sender, Qt::LeftButton);
  setup::SetSetupWindows(nullptr);
  EXPECT_EQ(pages, QStringList{QStringLiteral("Fattura Elettronica")});
  form.close();
}

}  // namespace

namespace {

// A failed "Crea XML" leaves nothing where a sending or an export takes files, registers no
// name and records no emission; once the document is mended the same name is written there.
TEST_F(FatturaPaFormTest, AFailedCreaXmlLeavesNoFileAndTakesNoName) {
  addLine(QStringLiteral("LIBRO"), QStringLiteral("Manuale tecnico"), 1, 20, 4);
  documents::ARTC* fifth = addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza a cliente estero"), 1, 100, -22);
  documents::RecalculateDocumentTotals();
  const QString name = QStringLiteral("IT01234560017_00A01");
  const QString inFolder = core::WorkingFolders().EInvoiceFolder.file(name + QStringLiteral(".xml"));

  PrepareFatturaPaForm();
  EXPECT_FALSE(CreateXmlFile());
  EXPECT_GT(FatturaPaWriter().errorCount, 0);
  EXPECT_FALSE(LastFatturaPaReadyToSend());
  EXPECT_FALSE(QFileInfo::exists(inFolder)) << "no file with errors where a sending takes it";
  EXPECT_TRUE(QFileInfo::exists(FatturaPaWriter().FilePath)) << "kept apart for the user to look at";
  EXPECT_FALSE(FatturaPaWriter().FilePath.startsWith(core::WorkingFolders().EInvoiceFolder.path()));
  EXPECT_TRUE(documents::DocHeader().nf_Xml.isEmpty());
  EXPECT_LE(QFileInfo(documents::EInvoiceRegisterFile()).size(), 0) << "no name registered";
  EXPECT_FALSE(QFileInfo::exists(LifeCycleRecordPathOf(documents::CurrentDocumentRef())));

  documents::DeleteDocumentLine(fifth);
  documents::RecalculateDocumentTotals();
  PrepareFatturaPaForm();
  EXPECT_FALSE(CreateXmlFile());  // mode 0: the window stays open
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(FatturaPaWriter().FilePath, inFolder);
  EXPECT_TRUE(QFileInfo::exists(inFolder));
  EXPECT_EQ(documents::DocHeader().nf_Xml, name);
  EXPECT_EQ(QFileInfo(documents::EInvoiceRegisterFile()).size(), documents::kEInvoiceRegisterRecordSize);
  EXPECT_EQ(cycleRecord().value(1), QStringLiteral("1"));
}

// "Crea XML" with errors in the data puts the error page in front; one whose file the disk refuses
// ends at the refusal's box: the window stays on the page the user was on, with no success box.
TEST_F(FatturaPaFormTest, ACreaXmlShowsTheErrorPageOnlyForErrorsInTheData) {
  struct Case {
    const char* name;
    bool diskFull;
    bool faultyLine;
    bool errorPage;
    const char* lastBox;
  };
  const Case cases[] = {
      {"disk refuses the file", true, false, false, "Errore: Impossibile scrivere il file "},
      {"errors in the lines", false, true, true,
       "Attenzione: Vi sono degli errori nella creazione del documento in formato Xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    if (c.faultyLine) addLine(QStringLiteral("LIBRO"), QStringLiteral("Manuale tecnico"), 1, 20, 4);
    documents::ARTC* faulty =
        c.faultyLine ? addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza a cliente estero"), 1, 100, -22)
                     : nullptr;
    documents::RecalculateDocumentTotals();
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QString pageBefore, pageAfter;
    bool openAfter = false;
    std::function<void()> press = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, press);
      pageBefore = form.PageControl1->tabText(form.PageControl1->currentIndex());
      {
        std::optional<testing_support::FullDisk> full;
        if (c.diskFull) full.emplace(64);
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
      }
      pageAfter = form.PageControl1->tabText(form.PageControl1->currentIndex());
      openAfter = form.isVisible();
      form.reject();
    };
    QTimer::singleShot(0, &form, press);
    ShowFatturaPaForm(FatturaPaMode::Interactive);
    InstallFatturaPaFormView(nullptr);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(pageAfter, c.errorPage ? QStringLiteral("Errori") : pageBefore);
    EXPECT_NE(FatturaPaWriter().errorCount, 0);
    const QStringList boxes = port.messageTexts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QLatin1String(c.lastBox))) << boxes.last().toStdString();
    EXPECT_FALSE(boxes.join(u'|').contains(QStringLiteral("creata con successo")));
    if (faulty) documents::DeleteDocumentLine(faulty);
  }
}

// A natural person's name is shown on the window as the file's Anagrafica writes it: a name
// on one line ("Bianconi Laura") is surname and name, as are two lines.
TEST_F(FatturaPaFormTest, APrivatePersonsNameIsShownSplitAsTheFileWritesIt) {
  struct Case {
    const char *line1, *line2, *surname, *firstName;
  };
  for (const Case& c : {Case{"Bianconi Laura", "", "Bianconi", "Laura"}, Case{"Bianconi", "Laura", "Bianconi", "Laura"},
                        Case{"De Rosa-Anna Maria", "", "De Rosa", "Anna Maria"}}) {
    SCOPED_TRACE(std::string(c.line1) + "|" + c.line2);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DestFattNom1 = QString::fromUtf8(c.line1);
    h.DestFattNom2 = QString::fromUtf8(c.line2);
    EInvoiceData stored = ReadEInvoiceDataText(h.sFattutaPa, 2).data;
    stored.CheckBox_Fis6 = true;  // "Persona Fisica"
    h.sFattutaPa = EInvoiceDataText(stored, 2);
    PrepareFatturaPaForm();
    TFormDocXml form;
    form.RefreshFromPage();
    const QString shown = QStringLiteral("Cognome: %1      Nome: %2").arg(c.surname, c.firstName);
    EXPECT_EQ(form.Label_Cliente->text(), shown);
    h.nf_Xml = GetEInvoiceFileName(true);
    ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
    EXPECT_EQ(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("Cognome")), QStringList{c.surname});
    EXPECT_EQ(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("Nome")), QStringList{c.firstName});
  }
}

// "Crea XML" for a public body, with the signing step of a new installation: one box tells the
// file is made and what comes next, signing included.
TEST_F(FatturaPaFormTest, ACreaXmlForAPublicBodyShowsOneSuccessBox) {
  ClientArchive::Write(QStringLiteral("E"), QStringLiteral("UFXK2L"), QString());
  documents::DocHeader().sFattutaPa.clear();  // a new invoice: the page comes from the client
  PrepareFatturaPaForm();
  ASSERT_TRUE(EInvoicePage().Data.RadioButton_UPA6);
  port.clear();
  EXPECT_FALSE(CreateXmlFile());  // mode 0: the window stays open
  ASSERT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  EXPECT_TRUE(LastFatturaPaReadyToSend());
  QStringList shown;
  for (const core::BoxRequest& box : port.boxes()) shown << box.text;
  EXPECT_EQ(shown, QStringList{QStringLiteral("Fattura Elettronica in formato XML creata con successo!\n\n \n"
                                              "Adesso bisogna:\n- firmare digitalmente la Fattura Elettronica\n"
                                              "- inviare la Fattura firmata tramite PEC allo SDI")});
}

// The payment rows' amounts show with the decimal comma whatever wrote them: the stored "205.65" of
// a received invoice, and the deadlines' amounts taken into the rows. Showing them changes nothing
// in the document.
TEST_F(FatturaPaFormTest, PaymentAmountsShowWithTheDecimalComma) {
  entry::HeaderEditor().DocumentEditable = true;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  EInvoiceData stored = ReadEInvoiceDataText(h.sFattutaPa, 2).data;
  stored.StringGrid_242.rows[0][kPayAmount] = QStringLiteral("205.65");
  stored.StringGrid_242.rows[1][kPayAmount] = QStringLiteral("1234.5");
  h.sFattutaPa = EInvoiceDataText(stored, 2);
  const QString saved = h.sFattutaPa;
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  QStringList amounts;
  std::function<void()> look = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, look);
    for (int row = 0; row < 2; ++row) amounts << form.StringGrid_242->item(row, kPayAmount)->text();
    form.reject();
  };
  QTimer::singleShot(0, &form, look);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  EXPECT_EQ(amounts, (QStringList{QStringLiteral("205,65"), QStringLiteral("1 234,50")}));
  EXPECT_EQ(h.sFattutaPa, saved) << "only shown: the document keeps its data";

  // The deadlines of a document whose terms are not locked fill the rows, through the same format.
  h.BloccaScadOk = false;
  h.sScadDoc = QStringLiteral("2|31/01/2027|205.65|28/02/2027|205.65|");
  amounts.clear();
  QTimer::singleShot(0, &form, look);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(amounts, (QStringList{QStringLiteral("205,65"), QStringLiteral("205,65")}));
  EXPECT_EQ(EInvoicePage().Data.StringGrid_242.cell(1, kPayAmount), QStringLiteral("205,65"));
}

// A document that charges the stamp duty opens with "Bollo Virtuale" ticked; unticked, the
// error list warns that the file does not declare it.
TEST_F(FatturaPaFormTest, AChargedStampDutyTicksBolloVirtualeAndWarnsWhenUnticked) {
  entry::HeaderEditor().DocumentEditable = true;
  documents::DocHeader().SPEBOLLI = 2;
  documents::RecalculateDocumentTotals();
  PrepareFatturaPaForm();
  EXPECT_TRUE(EInvoicePage().Data.CheckBox_BolVirt);
  const QString warning = QStringLiteral(
      "Attenzione! -> 2.1.1.6 - Il documento addebita l'imposta di bollo (2,00) ma \"Bollo Virtuale\" non è spuntato");

  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  EXPECT_EQ(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("BolloVirtuale")), QStringList{"SI"});
  EXPECT_FALSE(FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).contains(warning));

  EInvoicePage().Data.CheckBox_BolVirt = false;
  ASSERT_TRUE(WriteFatturaPaXmlOf(DocumentToWrite(), documents::DocParams(), false));
  const QString errors = FatturaPaWriter().Memo_Err.join(QLatin1Char('\n'));
  EXPECT_TRUE(errors.contains(warning)) << errors.toStdString();
  EXPECT_TRUE(invoice_fixture::ReadTexts(writtenFile(), QStringLiteral("DatiBollo")).isEmpty());

  // Without stamp duty nothing changes.
  documents::DocHeader().SPEBOLLI = 0;
  documents::RecalculateDocumentTotals();
  EInvoicePage().Data = EInvoiceData();
  WriteDocumentEInvoiceData(documents::DocHeader().sFattutaPa);
  PrepareFatturaPaForm();
  EXPECT_FALSE(EInvoicePage().Data.CheckBox_BolVirt);
}

// A cell of the page's tables typed and left with Invio in its editor is written once, normalised
// by its column, and Invio goes on to the next column, from the last to the next row's first (past
// the payments' "N."); the box for a number that is no number, closed with Invio or with a click,
// leaves the window at work.
TEST_F(FatturaPaFormTest, ATableCellTypedAndLeftWithInvioIsWrittenOnceAndInvioGoesOnToTheNextCell) {
  const auto opened = [](QTableWidget* TFormDocXml::*grid, bool EInvoiceData::*box) {
    return [grid, box] {
      EInvoicePage().Data.*box = true;  // the table's panel open
      ArrangeDataPage();
      auto form = std::make_shared<TFormDocXml>();
      form->RefreshFromPage();
      QTableWidget* table = (*form).*grid;
      for (QWidget* w = table->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(w)) page->ensureWidgetVisible(table);
      return testing_support::TypedCellWindow{form, table};
    };
  };
  const auto payments = opened(&TFormDocXml::StringGrid_242, &EInvoiceData::CheckBox_24);
  const auto ddt = opened(&TFormDocXml::StringGrid_218, &EInvoiceData::CheckBox_218);
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"payments, days that are no number", payments, 0, kPayDays, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, kPayDueDate, QStringLiteral("tre")},
          {"payments, the last column", payments, 0, kPayCode, QStringLiteral("PAG-7"), QString(), 1, kPayMode,
           QStringLiteral("PAG-7")},
          {"delivery notes, a number in upper case", ddt, 0, 0, QStringLiteral("ddt5"), QString(), 0, 1,
           QStringLiteral("DDT5")},
      },
      port);
}

constexpr char kOptionsSysFolder[] = "BRISOVAL_FATTURAPA_OPTIONS_SYS";
constexpr char kOptionsLeft[] = "BRISOVAL_FATTURAPA_OPTIONS_LEFT";

// Every option box of the window and both choices of the "Parametri" page, as "caption=1".
QStringList ShownOptions(const TFormDocXml& form) {
  QStringList shown;
  for (const QCheckBox* box : form.findChildren<QCheckBox*>())
    if (box == form.CheckBox_AltriDoc || form.PageControl1->widget(TFormDocXml::PageParametri)->isAncestorOf(box) ||
        box->text().startsWith(u"Mantenere"))
      shown << box->text() + u'=' + QString::number(box->isChecked());
  shown << QStringLiteral("anteprima=%1").arg(form.RadioGroup_Antpr->checkedId())
        << QStringLiteral("link=%1").arg(form.RadioGroup_Link->checkedId());
  shown.sort();
  return shown;
}

// A user changes every option the FatturaPA window keeps, with the mouse, and closes it with
// "Chiudi"; the program, started again in a new process on the same settings, shows each one as it
// was left.
TEST_F(FatturaPaFormTest, EveryOptionChangedIsKeptAcrossARestart) {
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  QStringList left;
  std::function<void()> change = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, change);
    QTabBar* tabs = form.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TFormDocXml::PageParametri).center());
    QWidget* page = form.PageControl1->widget(TFormDocXml::PageParametri);
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    for (QCheckBox* box : page->findChildren<QCheckBox*>())
      if (box->isVisible()) click(box);
    click(form.RadioGroup_Antpr->button(2));  // "Nessuna anteprima"
    click(form.RadioGroup_Link->button(2));   // "Strumenti"
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TFormDocXml::PageDati).center());
    click(form.CheckBox_AltriDoc);
    click(form.CheckBox_Parm);  // "Parametri ..." opens its panel
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
      if (box->text().startsWith(u"Mantenere")) click(box);
    left = ShownOptions(form);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);  // "Chiudi"
  };
  QTimer::singleShot(0, &form, change);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  // All changed: nineteen options, each away from what a new installation has.
  FatturaPaOptions() = FatturaPaOptionsState();
  EXPECT_EQ(left.size(), 19) << left.join(u'\n').toStdString();
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's end saves them
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("FatturaPaFormTest.DISABLED_TheOptionsLeftComeBackInANewProcess"),
      {{{QString::fromLatin1(kOptionsSysFolder), core::WorkingFolders().SysFolder},
        {QString::fromLatin1(kOptionsLeft), left.join(u'\n')}}}));
}

// The worker of the test above: the settings read as a start reads them, the window opened.
TEST_F(FatturaPaFormTest, DISABLED_TheOptionsLeftComeBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kOptionsSysFolder);
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the options kept across a restart";
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  QStringList shown;
  std::function<void()> look = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, look);
    form.CheckBox_Parm->setChecked(true);
    shown = ShownOptions(form);
    form.reject();
  };
  QTimer::singleShot(0, &form, look);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(shown.join(u'\n').toStdString(), qEnvironmentVariable(kOptionsLeft).toStdString());
}

// Opened on an editable invoice the cursor waits in "Progressivo invio"; what the user types there
// and an option ticked are kept when the window is left with Esc, as with "Chiudi".
TEST_F(FatturaPaFormTest, TheCursorWaitsInTheTransmissionNumberAndEscKeepsWhatWasChanged) {
  entry::HeaderEditor().DocumentEditable = true;
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  QWidget* focused = nullptr;
  std::function<void()> type = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, type);
    focused = testing_support::WhereTheFocusIs();
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("00077"));
    QTabBar* tabs = form.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TFormDocXml::PageParametri).center());
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Se mancano i pagamenti"))
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    if (form.isVisible()) form.BitBtn2->click();  // the test ends even when Esc does nothing
  };
  QTimer::singleShot(0, &form, type);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(focused, form.Ed_NumInvio1);
  EXPECT_EQ(FatturaPaForm().closeCode, kXmlClose);
  EXPECT_EQ(ReadEInvoiceDataText(documents::DocHeader().sFattutaPa, 2).data.Ed_NumInvio1, QStringLiteral("00077"));
  EXPECT_TRUE(FatturaPaOptions().CheckBox_CkPag);
  EXPECT_TRUE(core::Customisation().EInvoiceXmlCheckPayments);
}

// The file progressive, its send counter and its button show only while the file is named by the
// progressive; the buttons that make the progressives work on an editable customer invoice only,
// the file's while its field shows: a click on an enabled one remakes its field, on a disabled
// one changes nothing.
TEST_F(FatturaPaFormTest, TheFileProgressiveShowsWhenItNamesTheFileAndTheProgressivesAreRemadeOnAnEditableInvoice) {
  struct Case {
    const char* what;
    bool byNumber, editable;
    int kind;
    bool fileProgressiveShown, transmissionRemade, fileRemade;
  };
  const Case cases[] = {
      {"files named by the transmitter and the progressive", false, true, 1, true, true, true},
      {"files named by the document's number", true, true, 1, false, true, false},
      {"a protected invoice", false, false, 1, true, false, false},
      {"a supplier's document", false, true, 6, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::SystemData().EInvoiceFileNameByNumber = c.byNumber;
    entry::HeaderEditor().DocumentEditable = c.editable;
    documents::Doc().CurrentDocKind = c.kind;
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QList<bool> shown;
    bool transmissionRemade = false, fileRemade = false;
    std::function<void()> act = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, act);
      const auto* label = qobject_cast<QWidget*>(form.Ed_ProgrFile1->property("label").value<QObject*>());
      for (const QWidget* w :
           {static_cast<const QWidget*>(form.Ed_ProgrFile1), label, static_cast<const QWidget*>(form.SpinEdit_Inv),
            static_cast<const QWidget*>(form.SpeedButton_PrFile)})
        shown << (w != nullptr && w->isVisibleTo(&form));
      form.Ed_NumInvio1->setText(QStringLiteral("VECCHIO"));
      QTest::mouseClick(form.SpeedButton_Ninv, Qt::LeftButton);
      transmissionRemade = form.Ed_NumInvio1->text() != QStringLiteral("VECCHIO");
      form.Ed_ProgrFile1->setText(QStringLiteral("VECCH"));
      QTest::mouseClick(form.SpeedButton_PrFile, Qt::LeftButton);
      fileRemade = form.Ed_ProgrFile1->text() != QStringLiteral("VECCH");
      form.BitBtn2->click();
    };
    QTimer::singleShot(0, &form, act);
    ShowFatturaPaForm(FatturaPaMode::Interactive);
    InstallFatturaPaFormView(nullptr);
    EXPECT_EQ(shown, QList<bool>(4, c.fileProgressiveShown));
    EXPECT_EQ(transmissionRemade, c.transmissionRemade);
    EXPECT_EQ(fileRemade, c.fileRemade);
  }
}

// "Salva Dati Fattura FE in Default" on a disk that refuses the write: the user is told, and the
// defaults saved before stay whole; with the disk back the same press saves what the page shows.
TEST_F(FatturaPaFormTest, ARefusedSaveOfTheDefaultsIsToldAndKeepsTheDefaultsBefore) {
  TFormDocXml form;
  InstallFatturaPaFormView(&form);
  const QString defaults = EInvoiceDefaultsPath();
  const auto bytes = [&defaults] {
    QFile file(defaults);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  QByteArray first, afterRefusal, afterDiskBack;
  QStringList boxesFirst, boxesRefused, boxesBack;
  std::function<void()> act = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, act);
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    click(form.CheckBox_Parm);  // "Parametri ..." opens the panel of the defaults
    auto* save = form.findChild<QPushButton*>(QStringLiteral("BitBtn_Parm_Sav"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isVisible());
    const auto typeProgressive = [&form](const QString& text) {
      QTest::mouseClick(form.Ed_ProgrFile1, Qt::LeftButton);
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(text);
    };
    typeProgressive(QStringLiteral("AA1"));
    click(save);
    first = bytes();
    boxesFirst = port.messageTexts();
    port.clear();
    typeProgressive(QStringLiteral("ZZ9"));
    {
      const testing_support::CutWrite refused(core::WorkingFolders().DocumentsFolder.path(), 1, 7,
                                              testing_support::CutWritesOf::AnyChange,
                                              testing_support::AfterCut::EveryWriteFails);
      click(save);
      EXPECT_TRUE(refused.met());
    }
    afterRefusal = bytes();
    boxesRefused = port.messageTexts();
    port.clear();
    click(save);
    afterDiskBack = bytes();
    boxesBack = port.messageTexts();
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);  // "Chiudi"
  };
  QTimer::singleShot(0, &form, act);
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  InstallFatturaPaFormView(nullptr);
  EXPECT_TRUE(first.contains("~AA1~")) << first.constData();
  EXPECT_TRUE(boxesFirst.isEmpty()) << boxesFirst.join(u'\n').toStdString();
  EXPECT_EQ(afterRefusal, first) << "the defaults before stay whole";
  EXPECT_EQ(boxesRefused.join(u'\n').toStdString(),
            (QStringLiteral("Errore: Impossibile scrivere il file ") + defaults).toStdString());
  EXPECT_TRUE(afterDiskBack.contains("~ZZ9~")) << afterDiskBack.constData();
  EXPECT_TRUE(boxesBack.isEmpty()) << boxesBack.join(u'\n').toStdString();
}

}  // namespace

// Each option of "Parametri" sits in its own group, in the order the page lists them; on a
// supplier's document none of the sales-only groups shows.
TEST_F(FatturaPaFormTest, EachOptionSitsInItsGroupAndSupplierDocumentsShowNone) {
  const auto groupsOf = [](const TFormDocXml& form) {
    QStringList shown;
    for (const QGroupBox* group : form.PageControl1->widget(TFormDocXml::PageParametri)->findChildren<QGroupBox*>()) {
      if (group->isHidden()) continue;
      QStringList boxes;
      for (const QCheckBox* box : group->findChildren<QCheckBox*>()) boxes << box->text();
      if (!boxes.isEmpty()) shown << group->title() + QStringLiteral(": ") + boxes.join(QStringLiteral(" | "));
    }
    return shown;
  };
  for (const int kind : {1, 6}) {  // an invoice, a supplier's invoice
    SCOPED_TRACE(kind);
    documents::Doc().CurrentDocKind = kind;
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QStringList shown;
    std::function<void()> look = [&] {
      if (!form.isVisible()) return QTimer::singleShot(0, &form, look);
      shown = groupsOf(form);
      form.BitBtn2->click();
    };
    QTimer::singleShot(0, &form, look);
    ShowFatturaPaForm(FatturaPaMode::Interactive);
    InstallFatturaPaFormView(nullptr);
    const QStringList sales = {
        QStringLiteral(
            " Controlli da fare quando si crea il file XML ... : Se mancano i pagamenti | Se mancano i dati "
            "della banca quando servono | La presenza di più bollettari senza relativo suffisso (/A, /B,...) | "
            "Se la data del documento è successiva alla data odierna | La data dei DdT riportati in Fattura "
            "| Visualizzare il messaggio \"... XML creata con successo!\""),
        QStringLiteral(
            " Vari ... : Creare una copia visualizzabile in Html quando si crea la fattura xml | Indicare le "
            "linee dettaglio legate ai DdT | Quando si salva controllare se i totali sul documento "
            "corrispondono ai totali sul file xml | Visualizzare il tasto \"Invio pec\" nel caso di FE per "
            "la PA | Omettere il Codice Fiscale nella FE in xml se è presente la Partita IVA del cliente"),
        QStringLiteral(" Riportare il contributo \"Enasarco\" ... : nei \"Dati Ritenuta d’Acconto\" | sul \"Riepilogo "
                       "IVA\" | nei \"Dati Cassa Previdenziale\" | nel blocco \"Altri Dati\" della riga dettaglio")};
    EXPECT_EQ(shown.join(u'\n').toStdString(), (kind == 1 ? sales : QStringList()).join(u'\n').toStdString());
  }
}
