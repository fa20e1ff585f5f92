#pragma once
// The three mail accounts (1 e-mail, 2 certified mail, 3 second certified mail): how mail is
// handed over, the SMTP and IMAP servers with their TLS choices, the sender; their transfer
// files in the server folder and the completion of the server data from the provider tables.
#include <QString>

namespace einvoice {

enum MailSendWay : int { kSendByMail = 0, kSendByShell = 1, kSendByMapi = 2, kSendBySmtp = 3 };
enum MailTlsUse : int { kExplicitTls = 0, kImplicitTls = 1, kRequireTls = 2, kNoTls = 3 };
inline constexpr int kSmtpPorts[3] = {465, 587, 25};

struct MailAccount {
  int sendWay = kSendByMail;
  QString smtpHost;
  QString imapHost;
  QString userName;
  QString password;  // kept scrambled (ScrambleText); PlainMailPassword gives it back
  QString senderAddress;
  QString senderName;
  int smtpSslVersion = 0;  // "sslvSSLv2" .. "sslvTLSv1_2": TLS 1.2 or later is used whatever it says
  int smtpSslMode = 0;
  int smtpTlsUse = kExplicitTls;
  int smtpPort = 0;  // index into kSmtpPorts
  int mapiType = 0;
  QString imapPort = QStringLiteral("993");
  int imapSslVersion = 0;
  int imapSslMode = 0;
  int imapTlsUse = kExplicitTls;
  bool archiveAttachments = false;  // "Spostare gli eventuali allegati nella cartella "Archivio Storico""
  bool operator==(const MailAccount&) const = default;
};

// Account kind 0, 1, 2 is account 1, 2, 3.
inline constexpr int kMailAccountKinds = 3;
struct MailAccountsState {
  MailAccountsState() {
    for (int kind = 0; kind < kMailAccountKinds; ++kind) accounts[kind].archiveAttachments = kind != 1;
  }
  MailAccount accounts[kMailAccountKinds];
};
MailAccountsState& MailAccounts();
MailAccount DefaultMailAccount(int kind);
MailAccount& MailAccountOfKind(int kind);  // kind outside 0..2 gives account 1
bool IsCertifiedKind(int kind);

// The accounts follow the station's customisation parameters: "MailAccounts.dat" beside
// wiultima.dat, one transfer line per account. A missing file gives the defaults.
QString MailAccountsPath();
void LoadMailAccounts();
bool SaveMailAccounts();  // false after a message when the file could not be written whole

QString PlainMailPassword(const MailAccount& account);
void SetPlainMailPassword(MailAccount& account, const QString& plain);

// One line of 18 bar fields, the form of "Sav_Mail_<kind>.dat" and "App_Mail.tmp".
QString MailAccountTransferLine(const MailAccount& account, bool attachmentNameInSubject);
MailAccount ReadMailAccountTransferLine(QString line, bool& attachmentNameInSubject);
QString SavedMailAccountPath(int kind);  // ServerFolder + "Sav_Mail_" + kind + ".dat"
QString MailAccountClipboardPath();      // ServerFolder + "App_Mail.tmp"
bool WriteMailAccountFile(const QString& path, const MailAccount& account, bool attachmentNameInSubject);
// False after "Dati account nella cartella Server non trovati" when the file is missing.
bool ReadMailAccountFile(const QString& path, MailAccount& account, bool& attachmentNameInSubject);

// The text after the first at sign, without a closing ">"; empty without an at sign.
QString MailDomainOfAddress(const QString& address);
QString SenderNameOfAddress(const QString& address);
QString UserNameOfAddress(const QString& address);

enum class MailCompletion { AccountData, ImapOnly };  // "Completa i dati", "Completa"
// chosenDomain: the domain list's item, empty for "< Mittente >".
void CompleteMailAccount(MailAccount& account, const QString& chosenDomain, MailCompletion what);
enum class MailSecurity { Ssl, Tls };
void ApplySmtpSecurityPreset(MailAccount& account, MailSecurity security);
void ApplyImapSecurityPreset(MailAccount& account, MailSecurity security);
// The domain list of the account page: "< Mittente >" and the providers' domains.
QStringList MailDomainChoices();

// Account 2 sending by SMTP with an SMTP host and no IMAP host: the IMAP host of its domain.
void CompleteAccountImapHost(MailAccount& account);
// Run after every load of the customisation parameters: reads the accounts with them and
// completes the certified account's IMAP host.
void CompletePecImapHost();
// The certified account has its IMAP server: "Scarica i Dati dalla pec" can read its mailbox.
bool PecIncomingServerSet();

}  // namespace einvoice
