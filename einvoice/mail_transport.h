#pragma once
// The connections to the mail servers, through libcurl: an SMTP sending over implicit TLS,
// STARTTLS or (where the account says so) plain text, and an IMAP session for the certified
// mailbox. The certificate of the server is always verified, with TLS 1.2 or later whatever
// older protocol an account names. The password is used for the login only, never logged.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace einvoice {

struct MailAccount;

struct MailConnectionState {
  QString caFile;            // certificates to trust besides the system's (a test server's own)
  int smtpPortOverride = 0;  // a port other than the account's choice (a test server)
};
MailConnectionState& MailConnection();

enum class SmtpFailure { None, Connection, Sending };
struct SmtpOutcome {
  SmtpFailure failure = SmtpFailure::None;
  QString errorText;  // the reason in Italian, then the server's own words when it gave any
  bool sent() const { return failure == SmtpFailure::None; }
};
// `stage` is told " -> Connessione", " -> Autenticazione" (when the account logs in) and
// " -> Invio del messaggio" as the sending goes on.
SmtpOutcome SendSmtpMessage(const MailAccount& account, const QStringList& recipients, const QByteArray& message,
                            const std::function<void(const QString&)>& stage);

// The server's words in a line it sent when they refuse something: an SMTP reply of code 4xx or
// 5xx as it stands, an IMAP NO, BAD or BYE without its tag; empty for any other line.
QString ServerRefusalLine(const QByteArray& received);
// The server's last refusal over a conversation: a refusal line replaces the one kept, any other
// line (an "OK", a greeting, a "BYE" of no refusal...) leaves it.
void KeepServerRefusal(QString& kept, const QByteArray& received);

struct ImapEndpoint {
  QString host;
  int port = 993;
  QString userName, password;  // plain password
  int tlsUse = 1;              // as the account's IMAP "Use TLS"
};
ImapEndpoint ImapEndpointOf(const MailAccount& account);

class ImapSession {
 public:
  explicit ImapSession(const ImapEndpoint& endpoint);
  ~ImapSession();
  ImapSession(const ImapSession&) = delete;
  ImapSession& operator=(const ImapSession&) = delete;

  // A command's untagged answer; false with lastError() set on failure.
  bool command(const QString& folder, const QString& text, QByteArray& answer);
  // The whole message (marks it seen) or its text section, by UID.
  bool fetchMessage(const QString& folder, qint64 uid, QByteArray& bytes);
  bool fetchText(const QString& folder, qint64 uid, QByteArray& bytes);
  const QString& lastError() const { return error_; }

 private:
  bool perform(const QString& path, const QString& custom, QByteArray& out);
  struct Handle;
  std::unique_ptr<Handle> handle_;
  ImapEndpoint endpoint_;
  QString error_;
};

}  // namespace einvoice
