// The mail accounts: their file beside the customisation parameters, the transfer files of the
// server folder, and the completion of servers and security from the provider tables.
#include "einvoice/mail_accounts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/word_case.h"
#include "core/working_folders.h"
#include "einvoice/mail_provider_table.h"

namespace einvoice {

namespace mail_accounts {

// Keeps the three mail accounts in memory and moves them to and from text files, one line of bar
// fields per account. The same line format serves the station's own file and the transfer files in
// the server folder, so a change to the writer needs the same change in the reader. Servers, ports
// and TLS choices can be filled in from provider tables, looked up by the domain of the sender's
// address or by a chosen one. Loading overwrites all accounts in memory, so any completion has to
// come after it.
constexpr int kTlsVersion12 = 5;  // "sslvTLSv1_2"
constexpr int kSslVersion23 = 1;  // "sslvSSLv23"
constexpr int kSslModeClient = 1;

QString Yes(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// A provider has up to two domains; an unused slot is null and is skipped. The whole domain must
// match, whatever its case.
bool KeyMatches(const char* const (&keys)[2], const QString& domain) {
  for (const char* key : keys)
    if (key && domain.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace mail_accounts

MailAccountsState& MailAccounts() { return core::StateOf<MailAccountsState>(); }

// Archiving attachments starts on for kinds 0 and 2 and off for kind 1, as in the constructor of
// MailAccountsState; keep the two alike.
MailAccount DefaultMailAccount(int kind) {
  MailAccount a;
  a.archiveAttachments = kind != 1;
  return a;
}

// A kind out of range, such as -1 or 3, falls back to the first account instead of reading past
// the array.
MailAccount& MailAccountOfKind(int kind) {
  return MailAccounts().accounts[kind >= 0 && kind < kMailAccountKinds ? kind : 0];
}

bool IsCertifiedKind(int kind) { return kind == 1 || kind == 2; }

QString MailAccountsPath() { return QFileInfo(core::CustomisationPath()).path() + QStringLiteral("/MailAccounts.dat"); }

// The line's position is the account's kind. A file with two lines loads kinds 0 and 1 and gives
// kind 2 its defaults.
void LoadMailAccounts() {
  QStringList lines;
  const bool read = core::ReadTextLines(MailAccountsPath(), lines);
  for (int kind = 0; kind < kMailAccountKinds; ++kind) {
    // Each line carries this flag, but it is dropped here: the setting in use is the one in the
    // customisation parameters, which SaveMailAccounts writes on every line.
    bool nameInSubject = false;
    MailAccounts().accounts[kind] = read && kind < lines.size()
                                        ? ReadMailAccountTransferLine(lines[kind], nameInSubject)
                                        : DefaultMailAccount(kind);
  }
}

bool SaveMailAccounts() {
  QStringList lines;
  for (const MailAccount& a : MailAccounts().accounts)
    lines << MailAccountTransferLine(a, core::Customisation().MailAttachmentNameInSubject);
  if (core::WriteTextLines(MailAccountsPath(), lines, core::NewFileAccess::OwnerAndGroup)) return true;
  core::ShowError(QStringLiteral("Impossibile salvare i dati degli account di posta in ") + MailAccountsPath());
  return false;
}

// One routine serves both directions, so ScrambleText must undo itself when applied twice.
QString PlainMailPassword(const MailAccount& account) { return core::ScrambleText(account.password); }
void SetPlainMailPassword(MailAccount& account, const QString& plain) { account.password = core::ScrambleText(plain); }

// The order of the fields is the file format, and ReadMailAccountTransferLine takes them back by
// position. The password goes out as held, still scrambled. The IMAP port is text, while the SMTP
// port is an index into kSmtpPorts, so 1 stands for 587.
QString MailAccountTransferLine(const MailAccount& a, bool attachmentNameInSubject) {
  using core::MakeBarField;
  auto n = [](int v) { return MakeBarField(QString::number(v)); };
  return n(a.sendWay) + MakeBarField(a.smtpHost) + MakeBarField(a.userName) + MakeBarField(a.password) +
         MakeBarField(a.senderAddress) + MakeBarField(a.senderName) + n(a.smtpSslVersion) + n(a.smtpSslMode) +
         n(a.smtpTlsUse) + n(a.smtpPort) + n(a.mapiType) + MakeBarField(mail_accounts::Yes(attachmentNameInSubject)) +
         MakeBarField(mail_accounts::Yes(a.archiveAttachments)) + MakeBarField(a.imapHost) + MakeBarField(a.imapPort) +
         n(a.imapSslVersion) + n(a.imapSslMode) + n(a.imapTlsUse);
}

// Each call takes the next field off the front of the line, which is why the line is passed by
// value and the statements must keep the writer's order.
MailAccount ReadMailAccountTransferLine(QString line, bool& attachmentNameInSubject) {
  using core::TakeBarField;
  using core::TakeBarFieldInt;
  MailAccount a;
  a.sendWay = TakeBarFieldInt(line);
  a.smtpHost = TakeBarField(line);
  a.userName = TakeBarField(line);
  a.password = TakeBarField(line);
  a.senderAddress = TakeBarField(line);
  a.senderName = TakeBarField(line);
  a.smtpSslVersion = TakeBarFieldInt(line);
  a.smtpSslMode = TakeBarFieldInt(line);
  a.smtpTlsUse = TakeBarFieldInt(line);
  a.smtpPort = TakeBarFieldInt(line);
  a.mapiType = TakeBarFieldInt(line);
  attachmentNameInSubject = core::TakeBarFieldYes(line);
  a.archiveAttachments = core::TakeBarFieldYes(line);
  a.imapHost = TakeBarField(line);
  a.imapPort = TakeBarField(line);
  a.imapSslVersion = TakeBarFieldInt(line);
  a.imapSslMode = TakeBarFieldInt(line);
  a.imapTlsUse = TakeBarFieldInt(line);
  return a;
}

QString SavedMailAccountPath(int kind) {
  return core::WorkingFolders().ServerFolder.file(QStringLiteral("Sav_Mail_%1.dat").arg(kind));
}
QString MailAccountClipboardPath() { return core::WorkingFolders().ServerFolder.file(QStringLiteral("App_Mail.tmp")); }

bool WriteMailAccountFile(const QString& path, const MailAccount& account, bool attachmentNameInSubject) {
  if (core::WriteTextLines(path, {MailAccountTransferLine(account, attachmentNameInSubject)},
                           core::NewFileAccess::OwnerAndGroup))
    return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  return false;
}

// On failure the account and the flag are left as they were. A file that can be read but has no
// lines is parsed as an empty line, and the account is replaced.
bool ReadMailAccountFile(const QString& path, MailAccount& account, bool& attachmentNameInSubject) {
  QStringList lines;
  if (!QFileInfo::exists(path) || !core::ReadTextLines(path, lines)) {
    core::ShowError(QStringLiteral("Dati account nella cartella Server non trovati"));
    return false;
  }
  account = ReadMailAccountTransferLine(lines.value(0), attachmentNameInSubject);
  return true;
}

QString MailDomainOfAddress(const QString& address) {
  const int at = address.indexOf(u'@');
  if (at < 0) return {};
  QString domain = address.mid(at + 1, 999);
  const int close = domain.indexOf(u'>');
  if (close >= 0 && close == domain.size() - 1) domain.chop(1);
  return domain;
}

QString SenderNameOfAddress(const QString& address) {
  QString name = address.trimmed().toLower();
  const int at = name.indexOf(u'@');
  if (at >= 0) name.truncate(at);
  name.replace(u'.', u' ').replace(u'-', u' ');
  QString letters;
  for (const QChar c : name)
    if (c.isLetter() || c == u' ') letters += c;
  return core::CapitalizeAsAddress(letters);
}

QString UserNameOfAddress(const QString& address) {
  QString user = address.trimmed();
  const int open = user.indexOf(u'<');
  if (open < 0) return user;
  user = user.mid(open + 1);
  const int close = user.indexOf(u'>');
  return close >= 0 ? user.left(close) : user;
}

// Ssl means TLS from the first byte (implicit), Tls a plain connection upgraded later (explicit).
// Version, mode and use are set together so that none keeps a value from an earlier choice.
void ApplySmtpSecurityPreset(MailAccount& a, MailSecurity security) {
  const bool ssl = security == MailSecurity::Ssl;
  a.smtpSslVersion = ssl ? mail_accounts::kSslVersion23 : mail_accounts::kTlsVersion12;
  a.smtpSslMode = ssl ? mail_accounts::kSslModeClient : 0;
  a.smtpTlsUse = ssl ? kImplicitTls : kExplicitTls;
}

// Version and mode are the same for both choices; the security decides just between implicit and
// explicit TLS.
void ApplyImapSecurityPreset(MailAccount& a, MailSecurity security) {
  a.imapSslVersion = mail_accounts::kTlsVersion12;
  a.imapSslMode = 0;
  a.imapTlsUse = security == MailSecurity::Ssl ? kImplicitTls : kExplicitTls;
}

void CompleteMailAccount(MailAccount& a, const QString& chosenDomain, MailCompletion what) {
  const QString domain = chosenDomain.isEmpty() ? MailDomainOfAddress(a.senderAddress) : chosenDomain;
  // Emptied before the search, so a host from a previous domain does not survive when the new one
  // is unknown or has no IMAP server.
  a.imapHost.clear();
  MailSecurity security = MailSecurity::Ssl;
  const MailProvider* found = nullptr;
  // The first provider with a matching domain wins, so the table's order matters if a domain
  // appears twice.
  for (const MailProvider& p : MailProviders())
    if (mail_accounts::KeyMatches(p.keys, domain)) {
      found = &p;
      break;
    }
  if (found) {
    const QString host = QLatin1String(found->smtpHost), port = QLatin1String(found->smtpPort),
                  kind = QLatin1String(found->security);
    const QString values = host + QStringLiteral(" - ") + port + QStringLiteral(" - ") + kind;
    if (what == MailCompletion::AccountData) {
      a.smtpHost = host;
      // The position found is what smtpPort stores, so this list must keep the order of
      // kSmtpPorts: "587" gives 1. Another port is reported and the account keeps its previous
      // index.
      const int index = QStringList{QStringLiteral("465"), QStringLiteral("587"), QStringLiteral("25")}.indexOf(port);
      if (index < 0)
        core::ShowError(QStringLiteral("Porta ") + values);
      else
        a.smtpPort = index;
      if (kind == QLatin1String("TLS"))
        security = MailSecurity::Tls;
      else if (kind != QLatin1String("SSL"))
        core::ShowError(QStringLiteral("Tipo ") + values);
    }
    // An empty string marks a provider without an IMAP host; the pointer itself must not be null.
    if (*found->imapHost) {
      a.imapHost = QLatin1String(found->imapHost);
      a.imapPort = QStringLiteral("993");
    }
  } else if (what == MailCompletion::AccountData) {
    a.smtpHost.clear();
  }
  a.senderName = SenderNameOfAddress(a.senderAddress);
  a.userName = UserNameOfAddress(a.senderAddress);
  ApplySmtpSecurityPreset(a, security);
  ApplyImapSecurityPreset(a, security);
}

// The first item stands for the sender's own domain and reaches CompleteMailAccount as an empty
// text. A provider with two domains gives two items.
QStringList MailDomainChoices() {
  QStringList items{QStringLiteral("< Mittente >")};
  for (const MailProvider& p : MailProviders())
    for (const char* key : p.keys)
      if (key) items << QLatin1String(key);
  return items;
}

// Fills a gap and never replaces a host already set. It looks in the certified mail table, not the
// one CompleteMailAccount uses; an unknown domain leaves the account unchanged.
void CompleteAccountImapHost(MailAccount& a) {
  if (a.sendWay != kSendBySmtp || !a.imapHost.isEmpty() || a.smtpHost.isEmpty()) return;
  const QString domain = MailDomainOfAddress(a.senderAddress);
  for (const PecImapProvider& p : PecImapProviders())
    if (mail_accounts::KeyMatches(p.keys, domain)) {
      a.imapHost = QLatin1String(p.imapHost);
      a.imapPort = QStringLiteral("993");
      a.imapSslVersion = mail_accounts::kTlsVersion12;
      a.imapSslMode = 0;
      a.imapTlsUse = kImplicitTls;
      return;
    }
}

// The order matters: loading after the completion would wipe it out. The result stays in memory
// until the accounts are saved.
void CompletePecImapHost() {
  LoadMailAccounts();
  CompleteAccountImapHost(MailAccountOfKind(1));
}

// A host made of spaces counts as not set.
bool PecIncomingServerSet() { return !MailAccountOfKind(1).imapHost.trimmed().isEmpty(); }

}  // namespace einvoice
