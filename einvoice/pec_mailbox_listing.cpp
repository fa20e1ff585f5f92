// The certified mailbox's folders and counts.
#include "einvoice/pec_mailbox_listing.h"

#include <QDateTime>
#include <QRegularExpression>

#include "core/clock.h"
#include "core/wait_window.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_transport.h"

namespace einvoice {
namespace pec_mailbox_listing_detail {

// Asks a certified mailbox for its folder names and its message counts, one IMAP session per
// request. Each public function opens a wait window, runs its commands, hides the window whatever
// the outcome and only then reads the answer or the session's last error. Timed log lines are
// gathered in the result along the way.
QString Time(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
// Only the value 1 selects account kind 2; every other value gives kind 1.
const MailAccount& AccountOf(int whichPec) { return MailAccountOfKind(whichPec == 1 ? 2 : 1); }
// With "MESSAGES 12 UNSEEN 3" the name "UNSEEN" gives 3; a name that is not found gives 0. The
// name becomes part of the pattern, so it must hold no special characters.
int Captured(const QString& text, const QString& name) {
  const QRegularExpressionMatch m = QRegularExpression(name + QStringLiteral(" (\\d+)")).match(text);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace pec_mailbox_listing_detail

// 1234 milliseconds become 1.234 and read "1.23", with a point whatever the locale.
QString ElapsedSecondsText(const QDateTime& start, const QDateTime& end) {
  return QString::number(start.msecsTo(end) / 1000.0, 'f', 2);
}

QStringList FoldersOfListAnswer(const QByteArray& answer) {
  QStringList folders;
  // Skips the flags in parentheses and the separator, quoted or NIL, and captures the rest as the
  // name. Lines of another form are passed over.
  static const QRegularExpression line(QStringLiteral("^\\* LIST \\([^)]*\\) (?:\"[^\"]*\"|NIL) (.+)$"));
  for (const QString& l : QString::fromUtf8(answer).split(QStringLiteral("\r\n"))) {
    const QRegularExpressionMatch m = line.match(l.trimmed());
    if (!m.hasMatch()) continue;
    QString name = m.captured(1).trimmed();
    // The size test keeps a lone quote, which both starts and ends the name, from being stripped.
    if (name.startsWith(u'"') && name.endsWith(u'"') && name.size() >= 2) name = name.mid(1, name.size() - 2);
    folders << name;
  }
  return folders;
}

PecFolderListing ListPecFolders(int whichPec) {
  using namespace pec_mailbox_listing_detail;
  PecFolderListing r;
  const QDateTime start = core::Now();
  r.log << QStringLiteral("Inizio: ") + Time(start);
  core::OpenWaitWindow(QStringLiteral("Connessione"), false);
  ImapSession imap(ImapEndpointOf(AccountOf(whichPec)));
  QByteArray answer;
  // The empty folder sends the command without selecting a mailbox first.
  r.ok = imap.command({}, QStringLiteral("LIST \"\" \"*\""), answer);
  core::HideWaitMessage();
  if (!r.ok) {
    r.error = imap.lastError();
    return r;
  }
  r.log << QStringLiteral("Connessione ") + Time(start);
  r.folders = FoldersOfListAnswer(answer);
  const QDateTime end = core::Now();
  r.log << QStringLiteral("Fine: ") + Time(end) + QStringLiteral("  T ") + ElapsedSecondsText(start, end);
  return r;
}

QString PecMessageCount::labelText() const {
  return QString::number(total) + QStringLiteral(" (") + QString::number(unseen) + QStringLiteral(") mail");
}

PecMessageCount CountPecMessages(int whichPec, const QString& folder) {
  using namespace pec_mailbox_listing_detail;
  PecMessageCount r;
  const QDateTime start = core::Now();
  r.log << QStringLiteral(">>> Inizio Vis. Totale mail <<<  -  ") + Time(start);
  core::OpenWaitWindow(QStringLiteral("Connessione"), false);
  ImapSession imap(ImapEndpointOf(AccountOf(whichPec)));
  QByteArray selected, status;
  // The second command runs only if the first succeeds, so lastError() belongs to the one that
  // failed.
  r.ok = imap.command(folder, QStringLiteral("NOOP"), selected) &&
         imap.command({}, QStringLiteral("STATUS \"Inbox\" (MESSAGES UNSEEN)"), status);
  core::HideWaitMessage();
  if (r.ok) {
    r.log << QStringLiteral("Connessione ") + Time(start);
    const QString text = QString::fromLatin1(status);
    r.total = Captured(text, QStringLiteral("MESSAGES"));
    r.unseen = Captured(text, QStringLiteral("UNSEEN"));
  } else {
    r.error = imap.lastError();
  }
  const QDateTime end = core::Now();
  // Reached after a failure too, so this log always gets its closing line, unlike that of
  // ListPecFolders, which returns early.
  r.log << r.labelText() << QString()
        << QStringLiteral(">>> Fine: ") + Time(end) + QStringLiteral("  T ") + ElapsedSecondsText(start, end) +
               QStringLiteral(" <<<");
  return r;
}

}  // namespace einvoice
