// Sending through a real SMTP server on the loopback address: what arrives, what the history
// says, what is archived, and what a refused login or a silent server leave behind.
#include "einvoice/mail_sending.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "core/number_format_state.h"
#include "core/program_log.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/workstation.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_history.h"
#include "einvoice/mail_transport.h"
#include "einvoice/mime_mail.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "entry/email_texts.h"
#include "mail_test_servers.h"
#include "support/full_disk.h"

namespace {

using namespace einvoice;
using mail_tests::SmtpTestServer;

// The mail form as a user who presses "Invia" at once.
class PressSendOpener : public EmailFormOpener {
 public:
  // Runs in the place of the modal window. The session is the caller's own, taken by reference, so
  // the result PressSend leaves in it is what the caller sees on return.
  void exec(EmailSession& session) override {
    ++shown;
    PressSend(session);
  }
  // Lets a test prove that the wizard opened the mail form, and how many times.
  int shown = 0;
};

// Sends mail to a test SMTP server on the loopback address and compares what arrives with what the
// user is told and what is left on disk. A sending test first calls startServer, which points the
// certified account and the connection settings at the server, then sends from certifiedSession or
// through the wizard with directSend. The server's received mails, the port's message boxes and
// the history file are checked afterwards. Other tests call the functions for texts, names and
// archiving directly, without a server.
class MailSendingTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    // The text has CRLF line ends and a two-byte UTF-8 letter, so a change of line ends or of
    // encoding on the way shows up when the bytes are compared.
    xmlBytes =
        "<?xml version=\"1.0\"?>\r\n<p:FatturaElettronica versione=\"FPR12\">\xc3\xa8</p:FatturaElettronica>\r\n";
    xmlPath = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT01234567890_00001.xml"));
    ASSERT_TRUE(core::WriteFileBytes(xmlPath, xmlBytes));
  }
  // The opener is a local variable of the test body and is already gone when this runs; the global
  // pointer to it is cleared before anything else.
  void TearDown() override {
    SetEmailFormOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The server takes the account's user with "Segreta!2026"; the account logs in with `password`.
  static void startServer(SmtpTestServer& server, SmtpTestServer::Tls tls, int tlsUse, const QString& password) {
    const QString started =
        server.start(tls, QStringLiteral("amministrazione@pec.rossisrl.it"), QStringLiteral("Segreta!2026"));
    // start() returns the reason of a failure, empty when it went well. A failed ASSERT leaves
    // only this helper, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    MailAccount& a = MailAccountOfKind(1);
    a.sendWay = kSendBySmtp;
    a.smtpHost = QStringLiteral("127.0.0.1");
    // Has to agree with the mode the server was started in: kImplicitTls with Tls::Implicit,
    // kExplicitTls with Tls::StartTls.
    a.smtpTlsUse = tlsUse;
    a.userName = QStringLiteral("amministrazione@pec.rossisrl.it");
    SetPlainMailPassword(a, password);
    a.senderAddress = QStringLiteral("amministrazione@pec.rossisrl.it");
    a.senderName = QStringLiteral("Rossi Srl");
    a.archiveAttachments = true;
    // The server's certificate is accepted only through its own CA file; with caFile empty the
    // sending is refused.
    MailConnection().caFile = server.caFile();
    // The port is given here because the account's smtpPort is left untouched.
    MailConnection().smtpPortOverride = server.port();
  }
  // The wizard's direct sending of the e-invoice through the internal mail form.
  SendWizard directSend(PressSendOpener& opener) const {
    // Only the address is kept, so the opener has to live until the sending is over.
    SetEmailFormOpener(&opener);
    SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 8);
    // The settings are changed in this wizard only, after it is opened; the settings file is not
    // written.
    w.settings.internalMail = true;
    w.settings.exchangePecAddress = QStringLiteral("sdi01@pec.fatturapa.it");
    w.sendFile = xmlPath;
    // The outcome is left in the wizard passed in, and the copy returned carries it to the test in
    // w.result.
    WizardDirectSend(w);
    return w;
  }
  // Each attempt takes a new session from here, so nothing of an earlier sending, its result
  // included, is carried over. The bar after the path closes it in the attachment list.
  EmailSession certifiedSession() const {
    return PrepareEmailSession({QStringLiteral("sdi01@pec.fatturapa.it"),
                                {},
                                {},
                                QStringLiteral("Invio Fattura Elettronica N. 1-2026"),
                                QStringLiteral("Invio Fattura Elettronica Documento N.0001 Anno 2026"),
                                xmlPath + u'|',
                                {},
                                false,
                                false,
                                1});
  }
  // The history has a file for each account kind and year; this is the one of certified mail for
  // 2026, with a line for each attempt, a refused one included.
  QStringList historyLines() const {
    QStringList lines;
    core::ReadTextLines(MailHistoryFileName(1, 2026), lines);
    return lines;
  }
  QByteArray xmlBytes;
  QString xmlPath;
};

TEST_F(MailSendingTest, CertifiedMailWithAttachmentArrivesIntact) {
  SmtpTestServer server;
  ASSERT_NO_FATAL_FAILURE(
      startServer(server, SmtpTestServer::Tls::Implicit, kImplicitTls, QStringLiteral("Segreta!2026")));

  EmailSession s = certifiedSession();
  EXPECT_EQ(s.caption(), QStringLiteral("Posta Elettronica Certificata (pec)"));
  ASSERT_TRUE(PressSend(s));
  EXPECT_TRUE(s.result);
  EXPECT_TRUE(MailSending().LastMailSent);
  EXPECT_EQ(port.messageTexts().value(0), QStringLiteral("Messaggio inviato con successo!\nControllare successivamente "
                                                         "sulla pec la ricevuta di consegna"));

  const QList<mail_tests::ReceivedSmtpMail> received = server.received();
  ASSERT_EQ(received.size(), 1);
  // The envelope address is what the server was told to deliver to, apart from the headers inside
  // the message.
  EXPECT_EQ(received[0].envelopeTo, QStringList{QStringLiteral("sdi01@pec.fatturapa.it")});
  // The raw message is read with the program's own parser, so the checks below cover writing and
  // reading together.
  const ReceivedMail mail = ParseMimeMessage(received[0].message);
  ASSERT_TRUE(mail.ok);
  EXPECT_EQ(mail.fromAddress, QStringLiteral("amministrazione@pec.rossisrl.it"));
  EXPECT_EQ(mail.fromName, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(mail.subject, QStringLiteral("Invio Fattura Elettronica N. 1-2026"));
  EXPECT_TRUE(received[0].message.contains("Reply-To:"));
  EXPECT_TRUE(mail.decodedText.contains(QStringLiteral("Documento N.0001 Anno 2026")));
  ASSERT_EQ(mail.attachments.size(), 1);
  EXPECT_EQ(mail.attachments[0].fileName, QStringLiteral("IT01234567890_00001.xml"));
  // The decoded attachment must equal the file byte for byte, line ends and accented letter
  // included.
  EXPECT_EQ(mail.attachments[0].content, xmlBytes);

  // The history gains its line; the sent file goes to the archive and the historical archive.
  const QStringList lines = historyLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("|sdi01@pec.fatturapa.it|Invio Fattura Elettronica N. 1-2026|")));
  EXPECT_TRUE(lines[0].contains(QStringLiteral("|SMTP > ")));
  EXPECT_EQ(QDir(AttachmentsArchiveFolder()).entryList(QDir::Files).size(), 1);
  // Archiving moves the file away. A test that needs it after a successful sending turns
  // archiveAttachments off, after startServer has turned it on.
  EXPECT_FALSE(QFileInfo::exists(xmlPath));
}

TEST_F(MailSendingTest, StartTlsVerifiesTheServerCertificate) {
  SmtpTestServer server;
  ASSERT_NO_FATAL_FAILURE(
      startServer(server, SmtpTestServer::Tls::StartTls, kExplicitTls, QStringLiteral("Segreta!2026")));
  // Turned off so that the XML file is still in its place for the second attempt and for the last
  // check.
  MailAccountOfKind(1).archiveAttachments = false;

  // A certificate nobody vouches for is refused before the password goes out.
  MailConnection().caFile.clear();
  EmailSession refused = certifiedSession();
  PressSend(refused);
  EXPECT_FALSE(refused.result);
  EXPECT_TRUE(server.received().isEmpty());
  // last() must not be called on an empty list, so the test stops here if no box was shown.
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(
      QStringLiteral("Errore di connessione o autenticazione: certificato del server non valido")));

  // Server, account and password stay as they were and only the CA file comes back, so the refusal
  // above was due to the certificate alone.
  MailConnection().caFile = server.caFile();
  EmailSession s = certifiedSession();
  PressSend(s);
  EXPECT_TRUE(s.result);
  ASSERT_EQ(server.received().size(), 1);
  EXPECT_TRUE(QFileInfo::exists(xmlPath));  // archiving is off for this account
}

// A refused login returns false, records no sending phase and moves nothing.
TEST_F(MailSendingTest, RefusedLoginSendsNothingAndSaysSo) {
  SmtpTestServer server;
  ASSERT_NO_FATAL_FAILURE(
      startServer(server, SmtpTestServer::Tls::Implicit, kImplicitTls, QStringLiteral("sbagliata")));
  // Set to true beforehand, so that finding it false below proves the refused sending cleared it.
  core::Tables().MailSentQuestionOff = true;

  PressSendOpener opener;
  const SendWizard w = directSend(opener);

  EXPECT_EQ(opener.shown, 1);
  EXPECT_FALSE(w.result);
  EXPECT_FALSE(MailSending().LastMailSent);
  EXPECT_FALSE(core::Tables().MailSentQuestionOff);  // the caller asks whether it was sent
  EXPECT_TRUE(server.received().isEmpty());
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(
      QStringLiteral("Errore di connessione o autenticazione: nome utente o password non accettati")));
  // The server's own words follow, never the library's English.
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral(" (il server risponde: 535 ")))
      << port.messageTexts().last().toStdString();
  EXPECT_FALSE(port.messageTexts().last().contains(QStringLiteral("Login denied")));
  // No record file may exist after a refused login; DirectSendRecordsTheTransmission checks that a
  // successful sending does write it.
  EXPECT_FALSE(QFileInfo::exists(LifeCycleRecordPathOf(documents::CurrentDocumentRef())));
  EXPECT_TRUE(QFileInfo::exists(xmlPath));
  // Archiving is on for this account, yet the refused sending does not even create the folder.
  EXPECT_FALSE(QFileInfo::exists(AttachmentsArchiveFolder()));
  const QStringList lines = historyLines();
  // The refused attempt still has its line in the history, so a line there does not mean that the
  // mail arrived.
  ASSERT_EQ(lines.size(), 1);
  // The attempt is recorded as any sending is: way and user, nothing added.
  EXPECT_TRUE(lines[0].contains(QStringLiteral("|SMTP > ")));
  // The password is used for the login only.
  EXPECT_FALSE(lines[0].contains(QStringLiteral("sbagliata")));
}

TEST_F(MailSendingTest, DirectSendRecordsTheTransmission) {
  SmtpTestServer server;
  ASSERT_NO_FATAL_FAILURE(
      startServer(server, SmtpTestServer::Tls::Implicit, kImplicitTls, QStringLiteral("Segreta!2026")));
  MailAccountOfKind(1).archiveAttachments = false;
  PressSendOpener opener;
  const SendWizard w = directSend(opener);
  EXPECT_TRUE(w.result);
  EXPECT_TRUE(MailSending().LastMailSent);
  ASSERT_EQ(server.received().size(), 1);
  // The test gives no subject: the wizard composes it from the document, and the message must
  // carry exactly that text.
  EXPECT_EQ(ParseMimeMessage(server.received()[0].message).subject,
            EInvoiceMailSubjectOf(documents::CurrentDocumentValue()));
  EXPECT_TRUE(server.received()[0].message.contains("Message-Id: <"))
      << server.received()[0].message.left(600).toStdString();
  // The wait window follows the sending step by step, the login included.
  const QString stages = port.waitTexts().join(u'|');
  EXPECT_LT(stages.indexOf(QStringLiteral(" -> Connessione")), stages.indexOf(QStringLiteral(" -> Autenticazione")));
  EXPECT_LT(stages.indexOf(QStringLiteral(" -> Autenticazione")),
            stages.indexOf(QStringLiteral(" -> Invio del messaggio")));
  EXPECT_TRUE(QFileInfo::exists(LifeCycleRecordPathOf(documents::CurrentDocumentRef())));
  EXPECT_EQ(historyLines().size(), 1);
}

TEST_F(MailSendingTest, ServerThatDoesNotAnswerGivesAClearMessage) {
  // Account kind 0 is ordinary mail. No server is started here, so the account is filled by hand
  // and needs no user or password.
  MailAccount& a = MailAccountOfKind(0);
  a.sendWay = kSendBySmtp;
  a.smtpHost = QStringLiteral("127.0.0.1");
  a.smtpTlsUse = kImplicitTls;
  a.senderAddress = QStringLiteral("ufficio@rossisrl.it");
  MailConnection().smtpPortOverride = 1;  // nothing listens there
  EmailSession s = PrepareEmailSession({QStringLiteral("cliente@example.it"),
                                        {},
                                        {},
                                        QStringLiteral("Offerta"),
                                        QStringLiteral("Buongiorno"),
                                        {},
                                        {},
                                        false,
                                        false,
                                        0});
  PressSend(s);
  EXPECT_FALSE(s.result);
  ASSERT_EQ(port.messageTexts().size(), 1);
  // Nothing came from the server: the reason alone, in Italian.
  EXPECT_TRUE(
      port.messageTexts()[0].endsWith(QStringLiteral("Errore di connessione o autenticazione: il server non risponde")))
      << port.messageTexts()[0].toStdString();
  // Ordinary mail has its own history file, kind 0. The attempt is written there although no
  // connection was made.
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(MailHistoryFileName(0, 2026), lines));
  EXPECT_TRUE(lines.value(0).contains(QStringLiteral("SMTP > ")));
  EXPECT_FALSE(lines.value(0).contains(QStringLiteral("NON INVIATA")));
}

// A document's mail takes its texts file whole, an empty subject too; a mail of no document (a
// table's print) whose texts file is missing keeps the subject and text it was given.
TEST_F(MailSendingTest, TheTextsFileGivesADocumentsTextsAndLeavesAMailOfNoDocumentItsOwn) {
  QTextDocument saved;
  saved.setPlainText(QStringLiteral("Testo del file"));
  // The texts file is saved with an empty subject on purpose, so that the check below can tell an
  // empty subject taken from the file from one that was ignored.
  ASSERT_TRUE(entry::SaveEmailTexts(pathOf("testi.dat"), {.subject = QString()}, saved));
  // Subject and body both propose "Proposto", which is not in the file, so either of them
  // surviving would show that the file was not taken whole.
  EmailRequest document{.subject = QStringLiteral("Proposto"),
                        .body = QStringLiteral("Proposto"),
                        .textsFile = pathOf("testi.dat"),
                        .document = {1, 2026, 0, 1}};
  EmailSession s = PrepareEmailSession(document);
  EXPECT_EQ(s.subject.toStdString(), "");
  EXPECT_EQ(s.body.toStdString(), "Testo del file");
  // Differs from the request above in two ways: it names no document, and its texts file is not on
  // disk.
  const EmailRequest table{.subject = QStringLiteral("Listino"),
                           .body = QStringLiteral("Ferramenta Bianchi S.r.l."),
                           .textsFile = pathOf("mancante.dat")};
  s = PrepareEmailSession(table);
  EXPECT_EQ(s.subject.toStdString(), "Listino");
  EXPECT_EQ(s.body.toStdString(), "Ferramenta Bianchi S.r.l.");
}

TEST_F(MailSendingTest, HistoryNamesTheStationUserWithAGroupedCode) {
  core::NumberFormatGlobals().ThousandsSeparatorMode = 0;  // grouped with a point
  core::WS().MultiUserMode = true;
  core::WS().WorkstationUserCode = 1234;
  core::WS().WorkstationUserName = QStringLiteral("Banco");
  MailHistoryEntry e;
  e.wayLabel = QStringLiteral("SMTP");
  // Only the end of the line is compared, since the fields before it do not matter here. With mode
  // 0 the code 1234 is written "1.234".
  EXPECT_TRUE(MailHistoryText(e).endsWith(QStringLiteral("|SMTP > Utente 1.234 Banco|")))
      << MailHistoryText(e).toStdString();
  // A code of 0 is written as nothing, and the blanks on its two sides both stay: "Utente", two
  // blanks, "Banco".
  core::WS().WorkstationUserCode = 0;
  EXPECT_TRUE(MailHistoryText(e).endsWith(QStringLiteral("|SMTP > Utente  Banco|")));
}

TEST_F(MailSendingTest, CertifiedMailWithoutAttachmentAsksFirst) {
  EmailSession s = PrepareEmailSession(
      {QStringLiteral("sdi01@pec.fatturapa.it"), {}, {}, QStringLiteral("Prova"), {}, {}, {}, false, false, 1});
  // The answer is queued before PressSend, which puts the question and needs the reply while it
  // runs.
  port.answerNext(2);  // No
  // PressSend returns true although nothing was sent. The outcome of the sending is in s.result,
  // so a caller must not take the return value for it.
  EXPECT_TRUE(PressSend(s));
  EXPECT_FALSE(s.result);
  // Stopping at the question leaves no history at all, unlike a refused login, which leaves a
  // line.
  EXPECT_FALSE(QFileInfo::exists(MailHistoryFileName(1, 2026)));
}

TEST_F(MailSendingTest, MailtoLinkIsPercentEncoded) {
  EmailSession s;
  s.to = QStringLiteral("mario.rossi@example.it");
  // The ampersand has to become %26, or a mail program would read the rest of the address as
  // another parameter. The at sign stays as it is.
  s.cc = QStringLiteral("a&b@example.it");
  s.subject = QStringLiteral("Fattura n. 12/B & nota?");
  // Each oddity of this text changes in the link: the doubled blank becomes one %20, the double
  // quotes become the single quote %27, a line break becomes %0D%0A, and the percent sign %25. One
  // more %0D%0A closes the body.
  s.body = QStringLiteral("Gentile  cliente,\nin allegato \"la fattura\"\n100%");
  s.attachments = {QStringLiteral("/dati/Fattura 12.pdf")};
  EXPECT_EQ(MailtoLink(s), QStringLiteral("mailto:mario.rossi@example.it?subject=Fattura%20n.%2012%2FB%20%26%20nota%3F"
                                          "&cc=a%26b@example.it&body=Gentile%20cliente%2C%0D%0Ain%20allegato%20%27la%20"
                                          "fattura%27%0D%0A100%25%0D%0A&attach=/dati/Fattura%2012.pdf"));
}

TEST_F(MailSendingTest, SubjectAndAttachmentWrittenInTheText) {
  struct Case {
    QStringList lines;
    QString subject;
    QStringList attachments;
    QStringList linesAfter;
  };
  // "Oggetto:" with the colon gives the subject and its line is emptied, not removed, so the
  // number of lines stays the same. Without the colon the subject is still taken but the line is
  // left. An attachment counts only when "allegato:" opens the line, leading blanks aside, and is
  // followed by a path with its folder: "vedi allegato: /dati/offerta.pdf" and "Allegato:
  // offerta.pdf" give nothing and stay as text.
  const Case cases[] = {
      {{QStringLiteral("Oggetto: Sollecito #1"), QStringLiteral("testo")},
       QStringLiteral("Sollecito #1"),
       {},
       {QString(), QStringLiteral("testo")}},
      {{QStringLiteral("OGGETTO Preventivo")},
       QStringLiteral("Preventivo"),
       {},
       {QStringLiteral("OGGETTO Preventivo")}},
      {{QStringLiteral("   allegato: /dati/offerta.pdf")}, {}, {QStringLiteral("/dati/offerta.pdf")}, {QString()}},
      {{QStringLiteral("vedi allegato: /dati/offerta.pdf")},
       {},
       {},
       {QStringLiteral("vedi allegato: /dati/offerta.pdf")}},
      {{QStringLiteral("Allegato: offerta.pdf")}, {}, {}, {QStringLiteral("Allegato: offerta.pdf")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    QString subject;
    // The function changes the lines in place, so it gets a copy and the case keeps its original
    // for the trace.
    QStringList lines = c.lines, attachments;
    ReadSubjectAndAttachmentsFromText(subject, lines, attachments);
    EXPECT_EQ(subject, c.subject);
    EXPECT_EQ(attachments, c.attachments);
    EXPECT_EQ(lines, c.linesAfter);
  }
}

TEST_F(MailSendingTest, AttachmentNamesAndSignedCopy) {
  const QString subject = QStringLiteral("Fattura");
  // The name goes in without folder or extension: the path ending in IT01234567890_00001.xml adds
  // " (IT01234567890_00001)".
  const QString on = ToggleAttachmentNameInSubject(subject, xmlPath);
  EXPECT_EQ(on, QStringLiteral("Fattura (IT01234567890_00001)"));
  // A second call with the same attachment finds its own addition and takes it off, giving back
  // the first subject exactly.
  EXPECT_EQ(ToggleAttachmentNameInSubject(on, xmlPath), subject);
  // The date's slashes become hyphens and its colons blanks, and the dots of the file name are
  // dropped: "12/12/2026 10:00:00" gives "12-12-2026 10 00 00", and "IT0123_1.xml.p7m" gives
  // "IT0123_1xmlp7m".
  EXPECT_EQ(ArchivedAttachmentName(QStringLiteral("12/12/2026 10:00:00"), u'B', QStringLiteral("IT0123_1.xml.p7m")),
            QStringLiteral("12-12-2026 10 00 00 B IT0123_1xmlp7m"));
  // The order matters: before the .p7m exists the XML file itself is the answer. Once it is
  // written next to it, certified mail gets the signed copy, while ordinary mail, kind 0, still
  // gets the XML.
  EXPECT_EQ(SignedAttachmentFor(1, xmlPath, 2026), xmlPath);
  ASSERT_TRUE(core::WriteFileBytes(xmlPath + QStringLiteral(".p7m"), "signed"));
  EXPECT_EQ(SignedAttachmentFor(1, xmlPath, 2026), xmlPath + QStringLiteral(".p7m"));
  EXPECT_EQ(SignedAttachmentFor(0, xmlPath, 2026), xmlPath);
}

// On a full disk the sent file can be neither archived nor moved: the user is told, and the
// file stays where it was.
TEST_F(MailSendingTest, AnAttachmentThatCannotBeArchivedIsReportedAndKept) {
  {
    // The inner block ends the full disk before the checks, which then look at the folders under
    // normal conditions.
    testing_support::FullDisk full(50);
    ArchiveSentAttachments(1, 1, {xmlPath}, QStringLiteral("12/12/2026 10:00:00"), u'A');
  }
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Impossibile copiare il file ") + xmlPath))
      << port.messageTexts().join('|').toStdString();
  // No copy, not even a partly written one, may be left in the archive.
  EXPECT_TRUE(QDir(AttachmentsArchiveFolder()).entryList(QDir::Files).isEmpty());
  QByteArray kept;
  // The content is compared and not just the presence of the file, so a file cut short by the
  // failed move would be noticed.
  ASSERT_TRUE(core::ReadFileBytes(xmlPath, kept));
  EXPECT_EQ(kept, xmlBytes);
}

}  // namespace
