// The electronic-invoice steps of the summary: the preview also from a signed file, the export
// of the listed files for the accountant, the folder name and the automatic start; the signing,
// sending and archiving record of a row's document.
#include "summaries/summary_einvoice_actions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "articles_summary_fixture.h"
#include "core/command_routines.h"
#include "core/folder_names.h"
#include "core/text_file.h"
#include "core/users.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/einvoice_data_marks.h"
#include "einvoice/forms/invoice_export_form.h"
#include "einvoice/forms/utility_forms.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_sending.h"
#include "einvoice/pec_reader_window.h"
#include "einvoice/signing_wizard.h"
#include "einvoice/utility_windows.h"
#include "summaries/document_summary.h"
#include "support/logged_user.h"
#include "support/modal_script.h"

using namespace summaries;

namespace {

class SummaryEInvoiceActionsTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    yearFolder = dataFolder() + QStringLiteral("FattureEl/Anno_2026/");
    QDir().mkpath(yearFolder);
    core::WorkingFolders().EInvoiceYearFolder = yearFolder;
    core::WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("Scambio/"));
    QDir().mkpath(dataFolder() + QStringLiteral("Scambio"));
  }
  static EInvoiceList list(const QList<QStringList>& rows) {
    EInvoiceList l;
    l.rows = {{QStringLiteral("Doc."), QStringLiteral("/B"), QStringLiteral("Data"), QStringLiteral("Nome"),
               QStringLiteral("File XML"), QStringLiteral("Documento Elettronico"),
               QStringLiteral("Documento da Conservare")}};
    l.rows += rows;
    return l;
  }
  QString yearFolder;
};

TEST_F(SummaryEInvoiceActionsTest, AnInvoiceKeptOnlySignedIsPreviewedFromTheSignedFile) {
  ASSERT_TRUE(QFile::copy(testing_support::TestDataPath(QStringLiteral("core/signed/fattura_der.xml.p7m")),
                          yearFolder + QStringLiteral("IT01234567890_00007.xml.p7m")));
  const EInvoiceList l = list({{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"), QStringLiteral("IT01234567890_00007")}});
  EXPECT_EQ(EInvoiceFileOfRow(l, 1, true, true, yearFolder),
            yearFolder + QStringLiteral("IT01234567890_00007.xml.p7m"));
  PreviewEInvoiceOfRow(l, 1, true, true);
  // The signed content was read and written out for the viewer.
  QFile shown(core::InTempFolder(QStringLiteral("Temp.xml")));
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
  QFile original(testing_support::TestDataPath(QStringLiteral("core/signed/fattura.xml")));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(shown.readAll(), original.readAll());
}

TEST_F(SummaryEInvoiceActionsTest, ExportingAListWithoutFilesCreatesNothing) {
  const EInvoiceList l = list({{QStringLiteral("7"),
                                QStringLiteral("A"),
                                QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"),
                                {},
                                QStringLiteral("IT01234567890_00007.xml")},
                               {QStringLiteral("8"),
                                QStringLiteral("A"),
                                QStringLiteral("06/04/2026"),
                                QStringLiteral("Bianchi Spa"),
                                {},
                                QStringLiteral("IT01234567890_00008.xml")}});
  const QString name = AccountantFolderName(true, u'A', QDate(2026, 12, 12));
  EXPECT_EQ(name, QStringLiteral("FE-Emesse-A-12-12-2026"));
  EXPECT_FALSE(ExportListedEInvoices(l, true, true, 1, name));
  const QStringList texts = {port.boxes().value(0).text, port.boxes().value(1).text};
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Non sono stati trovati i file relativi ai seguenti documenti: 7 - 8")));
  EXPECT_TRUE(texts[1].endsWith(QStringLiteral("Non è stato trovato alcun file")));
  EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Scambio")).isEmpty());
  EXPECT_EQ(
      AccountantExportHint(name),
      QStringLiteral("Consente di creare la cartella (FE-Emesse-A-12-12-2026) per il Commercialista che contiene i "
                     "file relativi alle FE presenti nel riepilogo"));
}

// The mail form as a user who presses "Invia": the mail goes.
class ZipMailSent : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override {
    ++shown;
    session.result = true;
  }
  int shown = 0;
};

// "Invio file archivio FE (zip)" of the listed invoices, in its window as the user presses it: for
// a user who may only look at the invoices "Inviare il file compresso per pec" is not offered (his
// click does not tick it), the zip is made and the invoices are neither sent nor marked; a user free on the invoices
// ticks it, the zip goes by mail and, once the mail is confirmed, both invoices carry the sent mark.
TEST_F(SummaryEInvoiceActionsTest, TheZipMarksTheInvoicesSentOnlyForAUserWhoMayChangeThem) {
  use(1);
  for (const int number : {7, 8}) {
    saveDocument(number, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 1}});
    core::WriteFileBytes(yearFolder + QStringLiteral("IT01234567890_0000%1.xml").arg(number), "<FatturaElettronica/>");
  }
  const EInvoiceList l = list({{QStringLiteral("7"),
                                QStringLiteral("A"),
                                QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"),
                                {},
                                QStringLiteral("IT01234567890_00007.xml")},
                               {QStringLiteral("8"),
                                QStringLiteral("A"),
                                QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"),
                                {},
                                QStringLiteral("IT01234567890_00008.xml")}});
  const auto marked = [] {
    int count = 0;
    for (const int number : {7, 8}) {
      const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, number});
      count += read && (read.document->head().StampatoDoc3 & 8) != 0 ? 1 : 0;
    }
    return count;
  };
  einvoice::InstallUtilityForms();
  ZipMailSent mail;
  einvoice::SetEmailFormOpener(&mail);
  const auto uninstall = qScopeGuard([] {
    einvoice::SetEmailFormOpener(nullptr);
    einvoice::SetUtilityWindows(nullptr);
  });
  for (const char invoices : {'N', 'L'}) {
    SCOPED_TRACE(invoices == 'N' ? "invoices read only" : "invoices free");
    core::Users() = {};
    testing_support::LogInUserWith({{6, invoices}});
    port.clear();
    bool offered = false;
    testing_support::ModalScript script({testing_support::On<einvoice::TFormExpComm>([&](einvoice::TFormExpComm& f) {
      QCheckBox* send = f.CheckBox_Mail;
      offered = send->isVisible() && send->isEnabled();
      if (!send->isChecked()) QTest::mouseClick(send, Qt::LeftButton, {}, QPoint(6, send->height() / 2));
      QTest::mouseClick(f.Button_Esporta, Qt::LeftButton);
    })});
    script.start();
    if (invoices == 'L') port.answerNext(1);  // "La mail è stata inviata con successo?": Sì
    ExportListedEInvoices(l, false, true, 1, QStringLiteral("FE-zip"));
    ASSERT_EQ(script.done(), 1u) << "the export window did not open";
    EXPECT_EQ(offered, invoices == 'L');
    EXPECT_EQ(mail.shown, invoices == 'L' ? 1 : 0);
    EXPECT_EQ(marked(), invoices == 'L' ? 2 : 0);
  }
  core::Users() = {};
}

TEST_F(SummaryEInvoiceActionsTest, TheModeStartsItsStepWhenDocumentsAreListed) {
  struct Case {
    int mode, variant;
    bool listed, repeat;
    AutomaticEInvoiceStep step;
  };
  for (const Case& c :
       {Case{3, 1, true, false, AutomaticEInvoiceStep::Export}, Case{3, 3, true, false, AutomaticEInvoiceStep::Export},
        Case{3, 2, true, false, AutomaticEInvoiceStep::ImportSdi},
        Case{7, 0, true, false, AutomaticEInvoiceStep::DownloadPec},
        Case{3, 1, false, false, AutomaticEInvoiceStep::None}, Case{3, 1, true, true, AutomaticEInvoiceStep::None},
        Case{1, 1, true, false, AutomaticEInvoiceStep::None}}) {
    SCOPED_TRACE(c.mode * 10 + c.variant);
    EXPECT_EQ(AutomaticEInvoiceStepOf(static_cast<SummaryMode>(c.mode), c.variant, c.listed, c.repeat, true), c.step);
  }
}

// The row's document is signed, sent or shown as a value: the wizard names it, the sent mark is
// saved on it, and the session goes on holding the document being edited.
class SummaryEInvoiceRowTest : public SummaryDocumentsTest {
 protected:
  void SetUp() override {
    SummaryDocumentsTest::SetUp();
    if (HasFatalFailure()) return;
    saveDocument(4, QStringLiteral("Rossi Srl"), {});
  }
  static bool certifiedMailMark(const documents::Rec_TestFatt2v& h) {
    return (h.StampatoDoc3 & (1 << (documents::kOutputCertifiedEmail - 1))) != 0;
  }
  static documents::Document savedRowDocument() {
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 4});
    EXPECT_TRUE(read) << read.failure.toStdString();
    return read ? *read.document : documents::Document{};
  }
};

// The wizard's window as a user who closes it at once: what it was opened on is kept.
class SeenWizard : public einvoice::SendWizardOpener {
 public:
  void exec(einvoice::SendWizard& wizard) override {
    description = wizard.description;
    document = wizard.document.ref;
  }
  QString description;
  documents::DocumentRef document;
};

// The mail form as a user who presses "Invia".
class SentMail : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override {
    subject = session.subject;
    session.result = true;
  }
  QString subject;
};

TEST_F(SummaryEInvoiceRowTest, TheRowsDocumentIsSignedSentAndShownLeavingTheEditedOneAlone) {
  SeenWizard wizard;
  einvoice::SetSendWizardOpener(&wizard);
  SentMail mail;
  einvoice::SetEmailFormOpener(&mail);
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  const documents::DocumentRef row{1, 2026, 0, 4};

  // "Firma": the wizard on the row's document.
  EXPECT_TRUE(RunEInvoiceRowAction(EInvoiceRowAction::Sign, 1, {4, 0, 2026}));
  EXPECT_EQ(wizard.document, row);
  EXPECT_TRUE(wizard.description.contains(QStringLiteral(" Anno 2026 di Rossi Srl")))
      << wizard.description.toStdString();
  EXPECT_TRUE(SessionDocument::now() == edited);

  // "Archivio": the row's record.
  EXPECT_TRUE(RunEInvoiceRowAction(EInvoiceRowAction::Archive, 1, {4, 0, 2026}));
  EXPECT_TRUE(SessionDocument::now() == edited);

  // "Invia" by the program's own mail: the mail names the row's document, its transmission is
  // recorded and its mark saved.
  ASSERT_TRUE(core::WriteTextLines(einvoice::WizardSettingsPath(),
                                   {"", "", "", "", "", "", "", "", "", "", "sdi05@pec.fatturapa.it", "1"}));
  EXPECT_TRUE(RunEInvoiceRowAction(EInvoiceRowAction::Send, 1, {4, 0, 2026}));
  EXPECT_TRUE(mail.subject.startsWith(QStringLiteral("Invio Fattura Elettronica N. 4")));
  EXPECT_TRUE(mail.subject.endsWith(QStringLiteral("-2026"))) << mail.subject.toStdString();
  const documents::Document sent = savedRowDocument();
  EXPECT_TRUE(certifiedMailMark(sent.head()));
  EXPECT_EQ(sent.key.StampatoDoc3, sent.head().StampatoDoc3);
  EXPECT_TRUE(QFileInfo::exists(einvoice::LifeCycleRecordPathOf(row)));
  EXPECT_TRUE(SessionDocument::now() == edited);

  // A row whose document is not there: nothing runs.
  EXPECT_FALSE(RunEInvoiceRowAction(EInvoiceRowAction::Send, 1, {5, 0, 2026}));
  EXPECT_TRUE(SessionDocument::now() == edited);
  einvoice::SetEmailFormOpener(nullptr);
  einvoice::SetSendWizardOpener(nullptr);
}

TEST_F(SummaryEInvoiceRowTest, SendingThroughThePrintWindowOpensItOnTheRowsDocument) {
  // The invoices' parameters send by PEC from the print-and-post window, which opens on the row's
  // kind, year, series and number: the document the user is entering stays as it is.
  documents::SetDocumentParameterDefaults();
  documents::DocParams().DocPostOnPec = true;
  ASSERT_TRUE(documents::SaveDocumentParameters(documents::DocumentParametersFileNameOf(1, 0)));
  const SessionDocument edited = EditAnotherDocument(3, 2025, 0, 9);
  const QString routine = QStringLiteral("RunDocumentPrintDialog");
  const core::CommandRoutine kept = core::CommandRoutines().Routines.value(routine);
  SessionDocument opened;
  QStringList arguments;
  core::CommandRoutines().Routines[routine] = [&](const QStringList& a) {
    opened = SessionDocument::now();
    arguments = a;
    return false;
  };
  EXPECT_TRUE(RunEInvoiceRowAction(EInvoiceRowAction::Send, 1, {4, 0, 2026}));
  core::CommandRoutines().Routines[routine] = kept;
  EXPECT_EQ(arguments, QStringList({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("1"),
                                    QString(), QStringLiteral("2026"), QStringLiteral("0")}));
  EXPECT_TRUE(opened == edited);
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(SummaryEInvoiceRowTest, TheEditorsOwnDocumentShowsTheSentMark) {
  documents::Doc().CurrentDocNumber = 4;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  ASSERT_FALSE(certifiedMailMark(documents::DocHeader()));
  core::SystemData().SendEInvoiceViaPortal = true;
  EXPECT_TRUE(RunEInvoiceRowAction(EInvoiceRowAction::Send, 1, {4, 0, 2026}));
  EXPECT_TRUE(certifiedMailMark(savedRowDocument().head()));
  EXPECT_TRUE(certifiedMailMark(documents::DocHeader()));
  EXPECT_EQ(documents::Doc().CurrentDocKey.StampatoDoc3, documents::DocHeader().StampatoDoc3);
}

}  // namespace

namespace {

// The e-invoice windows a summary's step opens, seeing the kind and year they were opened with.
struct SeenGrid {
  int kind = 0, year = 0;
  qsizetype rows = 0;
  bool operator==(const SeenGrid&) const = default;
};

class RecordingPortalWindow : public einvoice::UtilityWindows {
 public:
  void preservation(int) override {}
  void unsentCheck(const einvoice::UnsentCheckRequest&, const einvoice::UnsentCheckResult&) override {}
  bool portalImport(const einvoice::SummaryGrid& summary) override {
    seen = {summary.kind, 0, summary.rows.size()};
    return false;
  }
  bool invoiceExport(const einvoice::AccountantExportOptions&, const QList<einvoice::ExportDocument>&,
                     einvoice::AccountantExportResult&) override {
    return false;
  }
  SeenGrid seen;
};

class RecordingPecReader : public einvoice::PecReaderWindowOpener {
 public:
  void exec() override {
    const einvoice::PecReaderWindowState& w = einvoice::PecReaderWindow();
    seen = {w.grid.kind, w.year, w.grid.rows.size()};
  }
  SeenGrid seen;
};

}  // namespace

TEST_F(SummaryEInvoiceActionsTest, StepsFromTheSummaryTakeItsKindAndYearAndLeaveTheSessionAlone) {
  RecordingPortalWindow portal;
  RecordingPecReader reader;
  einvoice::SetUtilityWindows(&portal);
  einvoice::SetPecReaderWindowOpener(&reader);
  const SummaryScope scope{.kind = 1, .year = 2026, .series = 0};
  const EInvoiceList l = list({{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"), QStringLiteral("IT01234567890_00007")}});
  SummaryList summaryList;
  summaryList.rows = l.rows;
  struct Step {
    const char* name;
    std::function<void()> run;
    const SeenGrid* seen;
    SeenGrid expected;
  };
  const Step steps[] = {
      {"Importa Dati SdI", [&] { ImportSdiDataOfList(scope, l); }, &portal.seen, {1, 0, 2}},
      {"Scarica da pec", [&] { DownloadSdiDataOfList(scope, l); }, &reader.seen, {1, 2026, 2}},
      {"mode 7", [&] { HandListToPecReader(scope, summaryList); }, &reader.seen, {1, 2026, 2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    portal.seen = reader.seen = {};
    const SessionDocument edited = EditAnotherDocument(5, 2025, 1, 9);
    step.run();
    EXPECT_TRUE(*step.seen == step.expected);
    EXPECT_TRUE(SessionDocument::now() == edited);
  }
  einvoice::SetUtilityWindows(nullptr);
  einvoice::SetPecReaderWindowOpener(nullptr);
}
