// Reading a real IMAP mailbox seeded with certified mails that carry the agency's notifications
// and a received invoice.
#include "einvoice/certified_mailbox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "conformance_files.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/placeholder.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_store_fixture.h"
#include "documents/document_texts.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/forms/pec_reader_form.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_transport.h"
#include "einvoice/pec_reader_window.h"
#include "exchange/exchange_services.h"
#include "mail_test_servers.h"
#include "support/cut_write.h"
#include "support/form_shots.h"
#include "support/scripted_ui_port.h"
#include "support/selecting_controls.h"

namespace {

using namespace einvoice;

QByteArray Wrapped(const QByteArray& base64) {
  QByteArray out;
  for (int i = 0; i < base64.size(); i += 76) out += base64.mid(i, 76) + "\r\n";
  return out;
}

// A certified mail as a provider delivers it: its own text, the original message
// ("postacert.eml") with the agency's file as a base64 attachment, and the provider's data.
QByteArray CertifiedMail(const QByteArray& subject, const QByteArray& innerFrom, const QByteArray& fileName,
                         const QByteArray& fileBytes, const QByteArray& extraInnerFile = {}) {
  QByteArray inner = "From: " + innerFrom + "\r\nTo: amministrazione@pec.rossisrl.it\r\nSubject: " + subject +
                     "\r\nDate: Thu, 06 Jun 2013 12:01:00 +0000\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
                     "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio del Sistema di Interscambio\r\n"
                     "--in\r\nContent-Type: application/octet-stream; name=\"" +
                     fileName + "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
                     "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Wrapped(fileBytes.toBase64());
  if (!extraInnerFile.isEmpty())
    inner +=
        "--in\r\nContent-Type: application/xml; name=\"IT01234567890_7654321_MT_001.xml\"\r\n"
        "Content-Disposition: attachment; filename=\"IT01234567890_7654321_MT_001.xml\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n" +
        Wrapped(extraInnerFile.toBase64());
  inner += "--in--\r\n";
  return "From: \"Per conto di: " + innerFrom +
         "\" <posta-certificata@pec.aruba.it>\r\n"
         "To: amministrazione@pec.rossisrl.it\r\nSubject: POSTA CERTIFICATA: " +
         subject +
         "\r\nDate: Thu, 06 Jun 2013 12:01:05 +0000\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio di posta certificata\r\n"
         "--out\r\nContent-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: attachment; filename=\"postacert.eml\"\r\n\r\n" +
         inner +
         "\r\n--out\r\nContent-Type: application/xml; name=\"daticert.xml\"\r\n"
         "Content-Disposition: attachment; filename=\"daticert.xml\"\r\n\r\n<postacert tipo=\"posta-certificata\"/>\r\n"
         "--out--\r\n";
}

class CertifiedMailboxTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    ASSERT_TRUE(saveNew(1, 2));
    documents::DocHeader().nf_Xml = QStringLiteral("IT01234567890_11111");
    ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
    grid.rows = {
        {"Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML", "Sdi/file (SdI)", "Data Cons (SdI)"},
        {"1", QString(documents::GetCurrentSeriesLetter()), "01/02/2026", "1", "", "IT01234567890_11111", "", ""}};
    settings.importFolder = dataFolder() + QStringLiteral("Import/");
  }
  void useServer(const mail_tests::ImapTestServer& server) {
    MailAccount& a = MailAccountOfKind(1);
    a.imapHost = QStringLiteral("127.0.0.1");
    a.imapPort = QString::number(server.port());
    a.imapTlsUse = kImplicitTls;
    a.userName = QStringLiteral("pec");
    SetPlainMailPassword(a, QStringLiteral("Segreta!2026"));
    MailConnection().caFile = server.caFile();
  }
  // Invoice 1's delivery receipt, as the agency sends it, in a certified mail.
  static QByteArray deliveryReceiptMail() {
    return CertifiedMail("Ricevuta di consegna 111", "sdi01@pec.fatturapa.it", "IT01234567890_11111_RC_001.xml",
                         einvoice_tests::ReadAll(einvoice_tests::ConformancePath(
                             QStringLiteral("sdi-notifications/IT01234567890_11111_RC_001.xml"))));
  }
  SummaryGrid grid;
  PecReaderSettings settings;
};

TEST_F(CertifiedMailboxTest, ReceiptUpdatesTheInvoiceAndInvoicesAreSavedForImport) {
  const QByteArray receipt = einvoice_tests::ReadAll(
      einvoice_tests::ConformancePath(QStringLiteral("sdi-notifications/IT01234567890_11111_RC_001.xml")));
  ASSERT_FALSE(receipt.isEmpty());
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  // 1: the delivery receipt, its data only inside the base64 attachment, unread.
  server.addMessage(
      CertifiedMail("Ricevuta di consegna 111", "sdi01@pec.fatturapa.it", "IT01234567890_11111_RC_001.xml", receipt),
      false);
  // 2: a message that only names the exchange system in its display name, unread.
  server.addMessage(
      "From: \"sdi01@pec.fatturapa.it\" <offerte@example.com>\r\nSubject: Ricevuta di consegna "
      "111\r\nDate: Thu, 06 Jun 2013 13:00:00 +0000\r\n\r\n<IdentificativoSdI>999</IdentificativoSdI>"
      "<NomeFile>IT01234567890_11111.xml</NomeFile>\r\n",
      false);
  // 3: a received invoice whose file name tries to leave the import folder, read already.
  server.addMessage(CertifiedMail("Invio File 7654321", "sdi02@pec.fatturapa.it", "../../x.xml",
                                  "<FatturaElettronica/>", "<FileMetadati/>"),
                    true);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);

  settings.downloadPurchaseInvoices = true;
  PecReaderRun run;
  ASSERT_TRUE(DownloadFromPec(settings, grid, run)) << run.log.join(u'\n').toStdString();
  EXPECT_EQ(run.updated, 1);
  EXPECT_EQ(run.errors, 0) << run.errorList.join(u'\n').toStdString();

  // The grid and the document carry the receipt.
  EXPECT_EQ(grid.cell(1, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Sdi/file (SdI)")), QStringLiteral("111"));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Data Cons (SdI)")), QStringLiteral("06/06/2013"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 3);
  QString data = documents::DocHeader().sDati_SdI;
  EXPECT_EQ(core::TakeBarField(data), QStringLiteral("^1"));
  QStringList fields;
  while (!data.isEmpty()) fields << core::TakeBarField(data);
  ASSERT_EQ(fields.size(), 10);
  EXPECT_EQ(fields[7], QStringLiteral("111"));
  EXPECT_EQ(fields[9], QStringLiteral("06/06/2013"));

  // The received invoice lands inside the import folder only; the metadata file stays out.
  EXPECT_EQ(run.found, 1);
  EXPECT_EQ(run.filesToImport, QStringList{QStringLiteral("x.xml|")});
  EXPECT_EQ(run.references, QStringList{QStringLiteral("7654321|")});
  EXPECT_EQ(QDir(settings.importFolder).entryList(QDir::Files), QStringList{QStringLiteral("x.xml")});
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("x.xml")));
  EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("../x.xml"))));

  // Unread mail stays unread; read mail stays read.
  EXPECT_EQ(server.seenFlags(), (QList<bool>{false, false, true}));
  EXPECT_TRUE(QFileInfo::exists(run.logFile));

  // Asked to, the reader leaves the receipts it handled read, and nothing else.
  settings.markFeMailRead = true;
  settings.downloadPurchaseInvoices = false;
  ASSERT_TRUE(DownloadFromPec(settings, grid, run));
  EXPECT_EQ(run.updated, 0);  // already delivered
  EXPECT_EQ(server.seenFlags(), (QList<bool>{true, false, true}));
}

// A port that acts as the wait bar reaches a step.
class ActingOnTheBarPort : public testing_support::ScriptedUiPort {
 public:
  std::function<void(int calls)> onBar;
  void setWaitBar(int position) override {
    ScriptedUiPort::setWaitBar(position);
    if (onBar) onBar(++calls_);
  }

 private:
  int calls_ = 0;
};

// The mailbox lost after the first message: the messages not read fail the run (so "Auto incremento"
// keeps its date and the next run reads them), each named among the errors.
TEST_F(CertifiedMailboxTest, AConnectionLostPartWayFailsTheRunAndNamesTheMessagesNotRead) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  for (int i = 0; i < 4; ++i) server.addMessage("Subject: prova\r\n\r\ntesto\r\n", false);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  ActingOnTheBarPort dropping;
  dropping.onBar = [&server](int calls) {
    if (calls == 2) server.stop();  // before the second message is read
  };
  core::InstallUiPort(&dropping);
  PecReaderRun run;
  const bool succeeded = DownloadFromPec(settings, grid, run);
  core::InstallUiPort(&port);
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(run.failed);
  EXPECT_GE(run.errors, 1);
  EXPECT_TRUE(run.errorList.join(u'\n').contains(QStringLiteral("Messaggio N. 2 non letto")))
      << run.log.join(u'\n').toStdString();
}

TEST_F(CertifiedMailboxTest, WrongPasswordIsReportedAndTheRunFails) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage("Subject: prova\r\n\r\ntesto\r\n", false);
  const QString started = server.start(QStringLiteral("altra"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  PecReaderRun run;
  EXPECT_FALSE(DownloadFromPec(settings, grid, run));
  EXPECT_TRUE(run.failed);
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("nome utente o password non accettati")));
  // The server's own words follow, never the library's English.
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(
      QStringLiteral("nome utente o password non accettati (il server risponde: NO ")))
      << port.messageTexts().join(u'\n').toStdString();
  EXPECT_FALSE(port.messageTexts().join(u'\n').contains(QStringLiteral("Login denied")));
  EXPECT_TRUE(QFileInfo::exists(run.logFile));
}

TEST_F(CertifiedMailboxTest, FolderThatCannotBeSelectedReadsNothingAndIsNoFailure) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage("Subject: prova\r\n\r\ntesto\r\n", false);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  settings.folder = QStringLiteral("Cartella inesistente");
  PecReaderRun run;
  EXPECT_TRUE(DownloadFromPec(settings, grid, run));
  EXPECT_FALSE(run.failed);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Nessun documento Aggiornato")});
  EXPECT_FALSE(run.log.join(u'\n').contains(QStringLiteral("Analizzo il messaggio")));
  // The closing line carries the run's seconds.
  EXPECT_TRUE(run.log.last().contains(QRegularExpression(QStringLiteral("^>>> Fine: .*  T \\d+\\.\\d\\d <<<$"))))
      << run.log.last().toStdString();
}

// A rejection and then the delivery of the same invoice in one read: both receipts are written
// on it, and the run tells one document updated, in its log and in its box.
TEST_F(CertifiedMailboxTest, TwoReceiptsOfOneInvoiceCountOneDocument) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage(
      "From: sdi01@pec.fatturapa.it\r\nSubject: Notifica di scarto 110\r\nDate: Thu, 06 Jun 2013 10:00:00 "
      "+0000\r\n\r\nIl file IT01234567890_11111.xml ricevuto in data 06/06/2013 con identificativo 110 e' stato "
      "scartato\r\n",
      false);
  server.addMessage(
      "From: sdi01@pec.fatturapa.it\r\nSubject: Ricevuta di consegna 111\r\nDate: Thu, 06 Jun 2013 12:00:00 "
      "+0000\r\n\r\n<IdentificativoSdI>111</IdentificativoSdI><NomeFile>IT01234567890_11111.xml</NomeFile>"
      "<DataOraConsegna>2013-06-06T12:01:00Z</DataOraConsegna>\r\n",
      false);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  PecReaderRun run;
  ASSERT_TRUE(DownloadFromPec(settings, grid, run)) << run.log.join(u'\n').toStdString();
  const QString log = run.log.join(u'\n');
  EXPECT_EQ(log.count(QStringLiteral("Aggiorno il doc N. 1/")), 2) << log.toStdString();
  EXPECT_EQ(run.updated, 1);
  EXPECT_EQ(run.log.filter(QRegularExpression(QStringLiteral("ggiornat"))),
            QStringList{QStringLiteral("Aggiornato un solo documento")})
      << log.toStdString();
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Aggiornato un solo documento")});
  EXPECT_EQ(grid.cell(1, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 3);
}

// The window drives the real form: what the test does in it runs while it is open.
class ScriptedReaderWindow final : public PecReaderWindowOpener {
 public:
  explicit ScriptedReaderWindow(std::function<void(TFormDtPecSdi&)> script) : script_(std::move(script)) {
    SetPecReaderWindowOpener(this);
  }
  ~ScriptedReaderWindow() override { SetPecReaderWindowOpener(nullptr); }
  void exec() override {
    TFormDtPecSdi form;
    script_(form);
    form.reject();
  }

 private:
  std::function<void(TFormDtPecSdi&)> script_;
};

// A delivery receipt whose document cannot be saved (the disk refuses the write) leaves the row as
// it was, so "Scarica i dati dalla pec" pressed again in the same window reads the receipt again
// and updates the document, instead of the row showing a state the document never got.
TEST_F(CertifiedMailboxTest, AReceiptWhoseDocumentWasNotSavedIsAppliedByTheNextRun) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage(deliveryReceiptMail(), false);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) GTEST_SKIP() << started.toStdString();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  core::Customisation().PecDownloadOption727 = 0;
  QStringList status, errors;
  ScriptedReaderWindow window([&](TFormDtPecSdi& form) {
    // The mail is dated 2013: no lower date bound.
    if (form.CheckBox_Dal->isChecked()) form.CheckBox_Dal->click();
    for (const bool refused : {true, false}) {
      port.clear();
      {
        const testing_support::CutWrite cut(core::WorkingFolders().DocumentsFolder.path(), refused ? 1 : 0, 7,
                                            testing_support::CutWritesOf::AnyChange,
                                            testing_support::AfterCut::EveryWriteFails);
        QTest::mouseClick(form.Button_Scarica, Qt::LeftButton);
      }
      status << form.Grid_Dati->item(0, 4)->text();
      errors << QString::number(PecReaderWindow().lastRun.errors);
    }
  });
  OpenPecReaderFromSummary(1, documents::Doc().CurrentDocYear, grid.rows);
  EXPECT_EQ(status, (QStringList{QString(), QStringLiteral("Consegnata")}));
  EXPECT_EQ(errors, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::GetEInvoiceStatusName(documents::DocHeader().StatoFE), QStringLiteral("Consegnata"));
}

TEST_F(CertifiedMailboxTest, ReaderWindowReadsTheMailboxFilesTheInvoicesAndImportsThem) {
  const QByteArray receipt = einvoice_tests::ReadAll(
      einvoice_tests::ConformancePath(QStringLiteral("sdi-notifications/IT01234567890_11111_RC_001.xml")));
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage(
      CertifiedMail("Ricevuta di consegna 111", "sdi01@pec.fatturapa.it", "IT01234567890_11111_RC_001.xml", receipt),
      false);
  server.addMessage(CertifiedMail("Invio File 7654321", "sdi02@pec.fatturapa.it", "IT09876543210_0A1B2.xml",
                                  "<FatturaElettronica/>", "<FileMetadati/>"),
                    false);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << started.toStdString();
  }
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);

  // The summary as the sales-invoice summary hands it over, with its kind and year.
  const int year = documents::Doc().CurrentDocYear;
  QList<QStringList> summary = grid.rows;
  summary[1][3] = QStringLiteral(" 1/a ");
  summary << QStringList{"2", "", "03/02/2026", "2", "Consegnata", "IT01234567890_11112", "4433221", "04/02/2026"}
          << QStringList{"3", "", "05/02/2026", "3", "", "IT01234567890_11113", "", ""};
  const QString receivedFolder = dataFolder() + QStringLiteral("Ricevute/");
  ASSERT_TRUE(QDir().mkpath(receivedFolder));
  documents::ReceivedInvoiceImports().PurchaseImportFolder = receivedFolder;
  core::Customisation().DocImportDuplicateCheck = documents::kConfirmDuplicates;
  core::Customisation().PecDownloadToDate705 = 2;  // "Auto incremento" kept with 1000 days: not put back
  core::Customisation().PecDownloadValue708 = 1000;
  core::Customisation().PecDownloadOption727 = 0;

  PecReaderRun run;
  ScriptedReaderWindow window([&](TFormDtPecSdi& form) {
    EXPECT_EQ(form.Edit_Cartella->text(), QStringLiteral("INBOX"));
    EXPECT_EQ(form.SpinEdit_Ultime->value(), 30);
    EXPECT_EQ(form.SpinEdit_Giorni->value(), 0);
    EXPECT_EQ(form.Grid_Dati->item(0, 3)->text(), QStringLiteral("1/A"));
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet_Log)));
    form.CheckBox_Ultime->setChecked(false);
    EXPECT_TRUE(form.CheckBox_Da->isVisibleTo(&form));
    form.CheckBox_Dal->setChecked(false);
    form.CheckBox_Acquisti->setChecked(true);
    form.CheckBox_ImportaAuto->setChecked(true);
    form.CheckBox_SegnaLette->setChecked(false);

    form.Button_Cartelle->click();
    EXPECT_EQ(form.ListBox_Cartelle->count(), 1);
    form.Button_Totale->click();
    EXPECT_EQ(form.SpinEdit_A->value(), 2);  // an empty "a" becomes the total
    EXPECT_TRUE(form.Memo_Log->toPlainText().contains(QStringLiteral("2 (2) mail")));

    form.Button_Scarica->click();
    run = PecReaderWindow().lastRun;
    EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet_Log)));
    EXPECT_EQ(form.Grid_Dati->item(0, 4)->text(), QStringLiteral("Consegnata"));
    // The picture with the bounds a daily user sets.
    form.CheckBox_Ultime->setChecked(true);
    form.CheckBox_Dal->setChecked(true);
    form.CheckBox_AutoIncremento->setChecked(true);
    form.SpinEdit_Giorni->setValue(5);
    EXPECT_FALSE(form.CheckBox_Da->isVisibleTo(&form));
    EXPECT_FALSE(form.CheckBox_Al->isVisibleTo(&form));
    EXPECT_TRUE(form.SpinEdit_Giorni->isVisibleTo(&form));
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDtPecSdi")));
    EXPECT_EQ(testing_support::CutTexts(form), "");
    form.PageControl1->setCurrentWidget(form.TabSheet_Dati);
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDtPecSdi_Dati")));
    EXPECT_EQ(testing_support::CutTexts(form), "");
  });
  EXPECT_TRUE(OpenPecReaderFromSummary(1, year, summary)) << run.log.join(u'\n').toStdString();

  EXPECT_EQ(run.updated, 1);
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 3);
  // The received invoice lies in the folder of received invoices, listed for the import, which
  // ran at once with duplicates left out and then put back.
  EXPECT_EQ(QDir(receivedFolder).entryList(QDir::Files), QStringList{QStringLiteral("IT09876543210_0A1B2.xml")});
  EXPECT_EQ(documents::ReceivedInvoiceImports().ImportFileNames,
            QStringList{QStringLiteral("IT09876543210_0A1B2.xml|")});
  EXPECT_EQ(documents::ReceivedInvoiceImports().ImportFileNotes, QStringList{QStringLiteral("7654321|")});
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("RunDocumentImport"))) << "the import itself runs";
  EXPECT_EQ(core::Customisation().DocImportDuplicateCheck, documents::kConfirmDuplicates);
  EXPECT_EQ(server.seenFlags(), (QList<bool>{false, false}));

  // The saved log, replayed without the mailbox, writes the receipt into a fresh summary again;
  // its data lay in the encoded attachment, so the values the run logged are the ones used.
  ASSERT_TRUE(QFile::copy(run.logFile, PecReplayLogPath()));
  ScriptedReaderWindow replay([&](TFormDtPecSdi& form) {
    ASSERT_TRUE(form.Button_Debug->isVisibleTo(&form));
    form.Button_Debug->click();
    EXPECT_EQ(form.Grid_Dati->item(0, 4)->text(), QStringLiteral("Consegnata"));
    EXPECT_EQ(form.Grid_Dati->item(0, 6)->text(), QStringLiteral("111"));
    EXPECT_EQ(form.Grid_Dati->item(2, 4)->text(), QString());
  });
  EXPECT_FALSE(OpenPecReaderFromSummary(1, year, summary));  // no run was made
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("importazione terminata")));
}

TEST(CertifiedMailboxRules, ReceiptKindsMarkersAndNames) {
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("POSTA CERTIFICATA: Notifica di scarto 12")), 1);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Notifica di mancata consegna")), 2);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Ricevuta di consegna 5")), 3);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Decorrenza termini")), 4);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Invio File 4")), 5);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Saluti")), 0);
  const ReceiptData scarto =
      ExtractReceiptData(1, {QStringLiteral("Il file IT01234567890_00007.xml.p7m ricevuto in data 01/02/2026"),
                             QStringLiteral("con identificativo 4 5 6 e' stato scartato")});
  EXPECT_EQ(scarto.fileName, QStringLiteral("IT01234567890_00007"));
  EXPECT_EQ(scarto.identifier, QStringLiteral("456"));
  EXPECT_EQ(MarkerValue({QStringLiteral("a <X>1</X>"), QStringLiteral("<X>2</X>")}, QStringLiteral("<X>"),
                        QStringLiteral("</X>")),
            QStringLiteral("1"));
  EXPECT_EQ(DeliveryDateOfIso(QStringLiteral("2013-06-06T12:01:00Z")), QStringLiteral("06/06/2013"));
  EXPECT_TRUE(IsExchangeSystemSender(QStringLiteral("SDI01@PEC.FATTURAPA.IT")));
  EXPECT_FALSE(IsExchangeSystemSender(QStringLiteral("sdi01@pec.fatturapa.it.example.com")));
}

TEST_F(CertifiedMailboxTest, ReceiptForARowAlreadyDeliveredLeavesTheDocument) {
  grid.rows[1][4] = QStringLiteral("Consegnata");
  PecReaderRun run;
  EXPECT_FALSE(ApplyReceipt(
      grid, {QStringLiteral("111"), QStringLiteral("IT01234567890_11111"), QStringLiteral("2013-06-06T12:01:00Z")}, 3,
      run));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Sdi/file (SdI)")), QStringLiteral("111"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 0);
  EXPECT_FALSE(ApplyReceipt(grid, {QStringLiteral("1"), QStringLiteral("ALTRO"), {}}, 3, run));
  EXPECT_EQ(run.errors, 1);
  EXPECT_TRUE(run.errorList.value(0).contains(QStringLiteral("Documento non trovato nel riepilogo")));
}

// The mailbox's folders listed with "Cartelle": filling the list and the list taking the focus leave
// the folder typed; a folder reached in the list with the keys (arrows, Home/End) is the "Cartella
// sulla pec" as a click on it makes it, and "Salva parametri" keeps that folder.
TEST_F(CertifiedMailboxTest, AFolderReachedWithTheKeysIsTheOneTheReaderUses) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage(CertifiedMail("Invio File 7654321", "sdi02@pec.fatturapa.it", "IT09876543210_0A1B2.xml",
                                  "<FatturaElettronica/>", "<FileMetadati/>"),
                    false);
  for (const char* folder : {"Fatture", "Ricevute", "Scarti"}) server.addFolder(QLatin1String(folder));
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) GTEST_SKIP() << started.toStdString();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);

  struct Case {
    std::vector<int> keys;  // pressed in the list after a click on its first folder
    int row;                // the folder reached, -1 the last
  };
  const Case cases[] = {{{Qt::Key_Down}, 1},
                        {{Qt::Key_Down, Qt::Key_Down}, 2},
                        {{Qt::Key_End}, -1},
                        {{Qt::Key_End, Qt::Key_Up}, -2},
                        {{Qt::Key_End, Qt::Key_Home, Qt::Key_Down}, 1}};
  bool opened = false;
  ScriptedReaderWindow window([&](TFormDtPecSdi& form) {
    opened = true;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = form.ListBox_Cartelle;
    ASSERT_EQ(form.Edit_Cartella->text(), QStringLiteral("INBOX"));
    // A folder the mailbox has not (yet) typed in.
    testing_support::ClickToFocus(form.Edit_Cartella);
    testing_support::PressWhereFocus(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereFocus(QStringLiteral("Archivio"));
    QTest::mouseClick(form.Button_Cartelle, Qt::LeftButton);
    ASSERT_EQ(list->count(), 4) << form.Memo_Log->toPlainText().toStdString();
    EXPECT_EQ(form.Edit_Cartella->text(), QStringLiteral("Archivio")) << "the list filled";
    // From the folder's box, Tab to the list.
    testing_support::ClickToFocus(form.Edit_Cartella);
    for (int i = 0; i < 5 && QApplication::focusWidget() != list; ++i) testing_support::PressWhereFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(form.Edit_Cartella->text(), QStringLiteral("Archivio")) << "the list took the focus";

    for (const Case& c : cases) {
      const int row = c.row >= 0 ? c.row : list->count() + c.row;
      SCOPED_TRACE(row);
      // The other road to the same folder: a click on it.
      testing_support::ClickItem(list, list->model()->index(row, 0));
      const std::string clicked = form.Edit_Cartella->text().toStdString();
      EXPECT_EQ(clicked, list->item(row)->text().toStdString());
      testing_support::ClickItem(list, list->model()->index(0, 0));
      for (int key : c.keys) testing_support::PressWhereFocus(key);
      EXPECT_EQ(form.Edit_Cartella->text().toStdString(), clicked);
    }
    // "Salva parametri" keeps the folder highlighted for the next reading.
    testing_support::ClickItem(list, list->model()->index(1, 0));
    testing_support::PressWhereFocus(Qt::Key_End);
    const QString highlighted = list->currentItem()->text();
    QTest::mouseClick(form.Button_SalvaParametri, Qt::LeftButton);
    EXPECT_EQ(core::Customisation().PecDownloadText709.toStdString(), highlighted.toStdString());
  });
  OpenPecReaderFromSummary(1, documents::Doc().CurrentDocYear, grid.rows);
  EXPECT_TRUE(opened);
}

}  // namespace
