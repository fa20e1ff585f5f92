// The mail accounts: their files, the transfer line, and the completion from the provider tables.
#include "einvoice/mail_accounts.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "einvoice_fixture.h"

namespace {

using namespace einvoice;

// Checks how mail accounts are written, read back and completed. A transfer line and the accounts
// file are each read back after writing, addresses are split into domain and user, and empty
// server fields are filled in from the provider's domain. MailAccountOfKind gives a reference into
// a table shared with SaveMailAccounts, LoadMailAccounts and CompletePecImapHost, while the other
// tests work on local MailAccount values.
class MailAccountsTest : public EInvoiceTest {};

TEST_F(MailAccountsTest, TransferLineRoundTripAndUnreadableNumbers) {
  MailAccount a;
  a.sendWay = kSendBySmtp;
  a.smtpHost = QStringLiteral("smtps.pec.aruba.it");
  a.userName = QStringLiteral("amministrazione@pec.rossisrl.it");
  SetPlainMailPassword(a, QStringLiteral("Segreta!2026"));
  a.senderAddress = a.userName;
  a.senderName = QStringLiteral("Rossi | Srl");
  a.smtpTlsUse = kImplicitTls;
  a.imapHost = QStringLiteral("imaps.pec.aruba.it");
  a.imapTlsUse = kImplicitTls;
  a.archiveAttachments = true;
  const QString line = MailAccountTransferLine(a, true);
  // The bar separates the fields, so the one inside "Rossi | Srl" must not reach the line: a
  // nineteenth bar would shift the fields after the name.
  EXPECT_EQ(line.count(u'|'), 18);
  EXPECT_FALSE(line.contains(QStringLiteral("Segreta!2026")));  // the password is kept scrambled
  bool nameInSubject = false;
  MailAccount back = ReadMailAccountTransferLine(line, nameInSubject);
  EXPECT_TRUE(nameInSubject);
  EXPECT_EQ(PlainMailPassword(back), QStringLiteral("Segreta!2026"));
  a.senderName = QStringLiteral("Rossi   Srl");  // the bar became a blank
  // simplified() folds each run of blanks into one, so the check does not depend on how many
  // blanks stand where the bar was.
  EXPECT_EQ(back.senderName.simplified(), a.senderName.simplified());
  // The name is the one field that does not come back unchanged; once it is levelled, the
  // comparison of the whole accounts covers the rest.
  back.senderName = a.senderName;
  EXPECT_EQ(back, a);

  QString withLetter = line;
  // replace() leaves the text alone when the pattern is not found, so this case depends on the
  // numbers the account above writes to the line.
  withLetter.replace(QStringLiteral("|0|0|1|0|0|"), QStringLiteral("|x|0|1|0|0|"));
  EXPECT_EQ(ReadMailAccountTransferLine(withLetter, nameInSubject).smtpSslVersion, 0);
}

TEST_F(MailAccountsTest, AccountsFileKeepsThePasswordScrambled) {
  MailAccountOfKind(1).sendWay = kSendBySmtp;
  SetPlainMailPassword(MailAccountOfKind(1), QStringLiteral("Segreta!2026"));
  ASSERT_TRUE(SaveMailAccounts());
  EXPECT_FALSE(readFile(QStringLiteral("MailAccounts.dat")).contains("Segreta"));
  // The table in memory is emptied, so the password checked below can come only from the file.
  MailAccounts() = {};
  LoadMailAccounts();
  EXPECT_EQ(PlainMailPassword(MailAccountOfKind(1)), QStringLiteral("Segreta!2026"));
  EXPECT_TRUE(MailAccountOfKind(0).archiveAttachments);  // the defaults of the missing lines
}

TEST_F(MailAccountsTest, MissingTransferFileIsReported) {
  MailAccount a;
  bool nameInSubject = false;
  EXPECT_FALSE(ReadMailAccountFile(MailAccountClipboardPath(), a, nameInSubject));
  EXPECT_TRUE(port.messageTexts().value(0).contains(QStringLiteral("Dati account nella cartella Server non trovati")));
}

TEST_F(MailAccountsTest, AddressRules) {
  struct Case {
    QString address, domain, user, name;
  };
  const Case cases[] = {
      {QStringLiteral("mario.rossi@libero.it"), QStringLiteral("libero.it"), QStringLiteral("mario.rossi@libero.it"),
       QStringLiteral("Mario Rossi")},
      {QStringLiteral("Mario Rossi <mario-rossi@gmail.com>"), QStringLiteral("gmail.com"),
       QStringLiteral("mario-rossi@gmail.com"), QStringLiteral("Mario Rossi Mario Rossi")},
      {QStringLiteral("senza-chiocciola"), QString(), QStringLiteral("senza-chiocciola"),
       QStringLiteral("Senza Chiocciola")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    EXPECT_EQ(MailDomainOfAddress(c.address), c.domain);
    EXPECT_EQ(UserNameOfAddress(c.address), c.user);
  }
  EXPECT_EQ(SenderNameOfAddress(QStringLiteral("mario.rossi@libero.it")), QStringLiteral("Mario Rossi"));
}

TEST_F(MailAccountsTest, CompletionFromTheProviderTable) {
  MailAccount a;
  a.senderAddress = QStringLiteral("ufficio@outlook.it");
  // No domain is chosen here, so the one after the at sign of the sender, outlook.it, selects the
  // provider.
  CompleteMailAccount(a, {}, MailCompletion::AccountData);
  EXPECT_EQ(a.smtpHost, QStringLiteral("smtp-mail.outlook.com"));
  EXPECT_EQ(a.smtpPort, 1);  // 587
  EXPECT_EQ(a.smtpTlsUse, kExplicitTls);
  EXPECT_EQ(a.imapHost, QStringLiteral("outlook.office365.com"));
  EXPECT_EQ(a.userName, QStringLiteral("ufficio@outlook.it"));

  // "Completa" on an unknown domain keeps the SMTP host, empties the IMAP host, applies SSL.
  a.senderAddress = QStringLiteral("ufficio@sconosciuto.example");
  // The same account goes on from the completion above: its SMTP host stays, but smtpTlsUse still
  // changes from explicit to implicit.
  CompleteMailAccount(a, {}, MailCompletion::ImapOnly);
  EXPECT_EQ(a.smtpHost, QStringLiteral("smtp-mail.outlook.com"));
  EXPECT_TRUE(a.imapHost.isEmpty());
  EXPECT_EQ(a.smtpTlsUse, kImplicitTls);
  EXPECT_EQ(a.imapTlsUse, kImplicitTls);

  // A chosen domain wins over the sender's.
  CompleteMailAccount(a, QStringLiteral("aruba.it TLS"), MailCompletion::AccountData);
  // The sender is still at the unknown domain, so this host can come only from the chosen entry.
  EXPECT_EQ(a.smtpHost, QStringLiteral("smtp.aruba.it"));
  EXPECT_EQ(MailDomainChoices().first(), QStringLiteral("< Mittente >"));
}

TEST_F(MailAccountsTest, PecImapHostIsCompletedOnlyWhereItIsMissing) {
  MailAccount& pec = MailAccountOfKind(1);
  pec.sendWay = kSendBySmtp;
  pec.smtpHost = QStringLiteral("smtps.pec.aruba.it");
  pec.senderAddress = QStringLiteral("amministrazione@pec.it");
  ASSERT_TRUE(SaveMailAccounts());
  CompletePecImapHost();
  EXPECT_EQ(MailAccountOfKind(1).imapHost, QStringLiteral("imaps.pec.aruba.it"));
  EXPECT_EQ(MailAccountOfKind(1).imapTlsUse, kImplicitTls);
  EXPECT_EQ(MailAccountOfKind(1).imapSslVersion, 5);

  // A copy, so the shared account keeps its completed host while this one gets a host of its own.
  MailAccount filled = MailAccountOfKind(1);
  filled.imapHost = QStringLiteral("imap.proprio.it");
  CompleteAccountImapHost(filled);
  EXPECT_EQ(filled.imapHost, QStringLiteral("imap.proprio.it"));
  // The SMTP host is still the one that gave an IMAP host above; with sending by mail program the
  // empty IMAP host stays empty.
  MailAccount byMail = MailAccountOfKind(1);
  byMail.sendWay = kSendByMail;
  byMail.imapHost.clear();
  CompleteAccountImapHost(byMail);
  EXPECT_TRUE(byMail.imapHost.isEmpty());
}

}  // namespace
