#pragma once
// Real mail servers on the loopback address for the mail tests: an SMTP server (aiosmtpd, with
// TLS and login) and an IMAP server (dovecot, with its own configuration, user and mail folder
// in a temporary folder), both with a certificate made for the test.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace mail_tests {

// A self-signed certificate for 127.0.0.1 in `folder`: cert.pem and key.pem, the same pair for
// the whole run; false when openssl could not make it.
bool MakeTestCertificate(const QString& folder);

struct ReceivedSmtpMail {
  QByteArray message;
  QString envelopeFrom;
  QStringList envelopeTo;
};

class SmtpTestServer {
 public:
  enum class Tls { Implicit, StartTls };
  ~SmtpTestServer();
  // Empty when it runs; otherwise why it could not start.
  QString start(Tls tls, const QString& user, const QString& password);
  int port() const { return port_; }
  QString caFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
  QList<ReceivedSmtpMail> received() const;

 private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
};

// The SMTP server started (implicit TLS) for the program's mail account of the kind given (0
// e-mail, 1 certified), the account sending to it as `address`, which is also its login and its
// sender; empty when it runs, else why not.
QString StartServerForAccount(SmtpTestServer& server, int accountKind, const QString& address);

class ImapTestServer {
 public:
  explicit ImapTestServer(const QString& user) : user_(user) {}
  ~ImapTestServer();
  // Starts the server on the messages added so far.
  QString start(const QString& password);
  int port() const { return port_; }
  QString caFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
  // Puts a message in the user's inbox, read or unread; before start.
  void addMessage(const QByteArray& message, bool seen);
  // Makes an empty folder beside the inbox (a mailbox the folder list shows); before start.
  void addFolder(const QString& name);
  // For each message in the order added: true when it is marked read.
  QList<bool> seenFlags() const;
  // The server goes away, as a connection that drops.
  void stop();

 private:
  QString mailFolder() const;
  QTemporaryDir dir_;
  QProcess process_;
  QString user_;
  int port_ = 0;
  int added_ = 0;
};

}  // namespace mail_tests
