// Starting and stopping the test mail servers; both wait until the server is ready (the SMTP
// server says so, dovecot's port takes a connection), never for a fixed time.
#include "mail_test_servers.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include "einvoice/mail_accounts.h"
#include "einvoice/mail_transport.h"
#include "support/data_folder_test.h"

namespace mail_tests {

namespace {

// Listening on port 0 lets the system choose an unused port. The probe closes when it goes out of
// scope, which releases the number for the server to take; 0 means that no port could be had.
int FreeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

bool WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Reads the process's output until a line holding `marker`; false when it ended first.
bool WaitForLine(QProcess& process, const QByteArray& marker, QByteArray& seen) {
  for (;;) {
    // Either channel may carry the marker, and `seen` keeps growing, so a marker split between two
    // reads is still found.
    seen += process.readAllStandardOutput() + process.readAllStandardError();
    if (seen.contains(marker)) return true;
    // The 20 seconds limit each wait, not the whole loop: output without the marker starts a new
    // wait.
    if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(20000)) {
      // Output written just before the process ended may still be unread; it can hold the marker,
      // and otherwise gives the caller the reason to report.
      seen += process.readAllStandardOutput() + process.readAllStandardError();
      return seen.contains(marker);
    }
  }
}

// dovecot logs its start through its own log process, often only once a client comes: it is
// ready when its port takes a connection, tried again while the process runs (20 s at most).
bool WaitForPort(QProcess& process, int port, QByteArray& seen) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (process.state() == QProcess::NotRunning) break;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (socket.waitForConnected(200)) return true;
    process.waitForReadyRead(200);  // a refused connection answers at once: give the server a moment
  }
  // The output is collected only on failure, for the caller's error text; on success `seen` stays
  // as it was passed in.
  seen += process.readAllStandardOutput() + process.readAllStandardError();
  return false;
}

}  // namespace

// One key pair for the whole run, copied into each server's folder: openssl takes a quarter of a
// second to make a 2048-bit key.
bool MakeTestCertificate(const QString& folder) {
  static QTemporaryDir made;
  // Runs once, at the first call. A failure is remembered too, so later calls return false without
  // starting openssl again.
  static const bool ok = [] {
    if (!made.isValid()) return false;
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-keyout"), made.filePath(QStringLiteral("key.pem")),
         QStringLiteral("-out"), made.filePath(QStringLiteral("cert.pem")), QStringLiteral("-days"),
         QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
         QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
  }();
  if (!ok) return false;
  // QFile::copy does not overwrite, so a folder that already holds either file makes this return
  // false: each folder can be filled only once.
  for (const QString& name : {QStringLiteral("cert.pem"), QStringLiteral("key.pem")})
    if (!QFile::copy(made.filePath(name), folder + u'/' + name)) return false;
  return true;
}

SmtpTestServer::~SmtpTestServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();  // the server ends when its input closes
  if (!process_.waitForFinished(10000)) process_.kill();
  // Waits for a killed process to be gone as well. Since `dir_` is declared before `process_`, it
  // is destroyed after it, and the folder outlives the server using it.
  process_.waitForFinished(5000);
}

QString SmtpTestServer::start(Tls tls, const QString& user, const QString& password) {
  if (!dir_.isValid()) return QStringLiteral("no temporary folder");
  if (!MakeTestCertificate(dir_.path())) return QStringLiteral("openssl could not make a certificate");
  // The server is given this folder as its --out, and received() reads the mails from it.
  QDir(dir_.path()).mkpath(QStringLiteral("out"));
  process_.start(
      QStringLiteral("/usr/bin/python3"),
      {testing_support::TestDataPath(QStringLiteral("einvoice/smtp_server.py")), QStringLiteral("--cert"),
       dir_.filePath(QStringLiteral("cert.pem")), QStringLiteral("--key"), dir_.filePath(QStringLiteral("key.pem")),
       QStringLiteral("--mode"), tls == Tls::Implicit ? QStringLiteral("implicit") : QStringLiteral("starttls"),
       QStringLiteral("--user"), user, QStringLiteral("--password"), password, QStringLiteral("--out"),
       dir_.filePath(QStringLiteral("out"))});
  QByteArray seen;
  if (!WaitForLine(process_, "PORT ", seen)) return QStringLiteral("the SMTP server did not start: ") + seen;
  // Takes the rest of the line after the marker: "PORT 40123\n" gives 40123, and lines that follow
  // are cut off.
  port_ = QString::fromLatin1(seen.mid(seen.indexOf("PORT ") + 5)).trimmed().section(u'\n', 0, 0).toInt();
  return {};
}

// The account and the connection settings are changed only once the server runs, because port() is
// 0 until then. They are changed in place, and nothing here puts the earlier values back.
QString StartServerForAccount(SmtpTestServer& server, int accountKind, const QString& address) {
  const QString password = QStringLiteral("Segreta!2026");
  const QString started = server.start(SmtpTestServer::Tls::Implicit, address, password);
  if (!started.isEmpty()) return started;
  einvoice::MailAccount& a = einvoice::MailAccountOfKind(accountKind);
  a.sendWay = einvoice::kSendBySmtp;
  a.smtpHost = QStringLiteral("127.0.0.1");
  a.smtpTlsUse = einvoice::kImplicitTls;
  a.userName = address;
  einvoice::SetPlainMailPassword(a, password);
  a.senderAddress = address;
  // The certificate is self-signed, so it serves as its own authority file.
  einvoice::MailConnection().caFile = server.caFile();
  einvoice::MailConnection().smtpPortOverride = server.port();
  return {};
}

// Reads the folder afresh at each call, so the list covers all mails since the start, sorted by
// file name, and not just those since the last call.
QList<ReceivedSmtpMail> SmtpTestServer::received() const {
  QList<ReceivedSmtpMail> out;
  const QDir folder(dir_.filePath(QStringLiteral("out")));
  for (const QString& name : folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
    ReceivedSmtpMail mail;
    // The envelope lies beside the message under the same base name: a.eml goes with a.env. If it
    // can't be opened, the envelope fields stay empty.
    QFile eml(folder.filePath(name)), env(folder.filePath(name.chopped(4) + QStringLiteral(".env")));
    if (eml.open(QIODevice::ReadOnly)) mail.message = eml.readAll();
    if (env.open(QIODevice::ReadOnly))
      for (const QByteArray& line : env.readAll().split('\n')) {
        if (line.startsWith("FROM ")) mail.envelopeFrom = QString::fromUtf8(line.mid(5));
        if (line.startsWith("TO ")) mail.envelopeTo << QString::fromUtf8(line.mid(3));
      }
    out << mail;
  }
  return out;
}

ImapTestServer::~ImapTestServer() { stop(); }

// May be called again after the server has ended, as the destructor does. The process id is taken
// before waiting because QProcess reports 0 once the process is finished, and a signal to group 0
// would hit the test program itself.
void ImapTestServer::stop() {
  if (process_.state() == QProcess::NotRunning) return;
  // The whole group: the master and the processes serving the open connections.
  const qint64 group = process_.processId();
  ::kill(pid_t(-group), SIGTERM);
  if (!process_.waitForFinished(10000)) ::kill(pid_t(-group), SIGKILL);
  // After the master is gone, the last SIGKILL ends any process of the group that outlived it.
  process_.waitForFinished(5000);
  ::kill(pid_t(-group), SIGKILL);
}

// Must match mail_location in the configuration, where dovecot puts the login name for %u: a
// client has to log in as `user_` to see these messages.
QString ImapTestServer::mailFolder() const { return dir_.filePath(QStringLiteral("mail/") + user_); }

QString ImapTestServer::start(const QString& password) {
  const QString dovecot = QStringLiteral("/usr/sbin/dovecot");
  if (!QFile::exists(dovecot)) return QStringLiteral("dovecot is not installed (scripts/setup.sh installs it)");
  if (geteuid() != 0) return QStringLiteral("the test IMAP server runs its mail user as another user: needs root");
  if (!dir_.isValid() || !MakeTestCertificate(dir_.path())) return QStringLiteral("no certificate");
  port_ = FreeLoopbackPort();
  const QString root = dir_.path();
  // QTemporaryDir opens its folder to the owner alone; dovecot's processes under other users must
  // be able to pass through it to reach the mail.
  QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  for (const char* sub : {"run", "state", "mail"}) QDir(root).mkpath(QLatin1String(sub));
  // Only numbered markers are filled in here, so %u is left for dovecot. Port 0 turns the plain
  // IMAP listener off, leaving TLS on `port_`. The static passdb takes any user name with this
  // password, and logging to stderr lets WaitForPort collect the reason for a failed start.
  const QByteArray config = QStringLiteral(
                                "base_dir = %1/run\nstate_dir = %1/state\nlog_path = /dev/stderr\n"
                                "protocols = imap\nlisten = 127.0.0.1\nssl = required\n"
                                "ssl_cert = <%1/cert.pem\nssl_key = <%1/key.pem\n"
                                "default_login_user = dovenull\ndefault_internal_user = dovecot\n"
                                "mail_location = maildir:%1/mail/%u\nauth_mechanisms = plain login\n"
                                // A wrong password is refused at once, not after the default 2 s.
                                "auth_failure_delay = 0\n"
                                "passdb {\n  driver = static\n  args = password=%2\n}\n"
                                "userdb {\n  driver = static\n  args = uid=65534 gid=65534 home=%1/mail/%u\n}\n"
                                "service imap-login {\n  chroot =\n  inet_listener imap {\n    port = 0\n  }\n"
                                "  inet_listener imaps {\n    port = %3\n    ssl = yes\n  }\n}\n"
                                "service anvil {\n  chroot =\n}\n")
                                .arg(root, password)
                                .arg(port_)
                                .toUtf8();
  if (!WriteText(root + QStringLiteral("/dovecot.conf"), config)) return QStringLiteral("no configuration");
  // Messages and folders added before the start belong to the test's user; the mail process runs
  // as 65534 and must own them to move files and change flags.
  QProcess::execute(QStringLiteral("chown"),
                    {QStringLiteral("-R"), QStringLiteral("65534:65534"), dir_.filePath(QStringLiteral("mail"))});
  // Runs in the child before dovecot is executed. The group's number then equals the process id,
  // which is what stop() relies on.
  process_.setChildProcessModifier([] { ::setpgid(0, 0); });  // a group of its own, stopped whole
  // -F keeps dovecot in the foreground, so `process_` stays the master itself.
  process_.start(dovecot, {QStringLiteral("-F"), QStringLiteral("-c"), root + QStringLiteral("/dovecot.conf")});
  QByteArray seen;
  if (!WaitForPort(process_, port_, seen)) return QStringLiteral("dovecot did not start: ") + seen;
  return {};
}

void ImapTestServer::addMessage(const QByteArray& message, bool seen) {
  ++added_;
  for (const char* sub : {"cur", "new", "tmp"}) QDir(mailFolder()).mkpath(QLatin1String(sub));
  // The counter makes each name unique and lets seenFlags() find the message again: the first one
  // is 1700000001.1.test.
  const QString name = QStringLiteral("%1.%2.test").arg(1700000000 + added_).arg(added_);
  // In a Maildir the flags follow ":2," in the file name, S meaning seen; unread messages wait in
  // "new" without flags.
  const QString path = seen ? mailFolder() + QStringLiteral("/cur/") + name + QStringLiteral(":2,S")
                            : mailFolder() + QStringLiteral("/new/") + name;
  WriteText(path, message);
}

void ImapTestServer::addFolder(const QString& name) {
  // Maildir++: a folder is a hidden directory of the user's mail folder.
  for (const char* sub : {"cur", "new", "tmp"}) {
    // The inbox's own directories are made too, so a folder can be added before any message.
    QDir(mailFolder()).mkpath(QLatin1String(sub));
    QDir(mailFolder()).mkpath(QLatin1Char('.') + name + QLatin1Char('/') + QLatin1String(sub));
  }
}

// A message may move from "new" to "cur" and its name gain flags while the server runs, so both
// directories are searched by the unchanging start of the name.
QList<bool> ImapTestServer::seenFlags() const {
  QList<bool> flags;
  const QStringList files = QDir(mailFolder() + QStringLiteral("/cur")).entryList(QDir::Files) +
                            QDir(mailFolder() + QStringLiteral("/new")).entryList(QDir::Files);
  for (int i = 1; i <= added_; ++i) {
    bool seen = false;
    const QString prefix = QStringLiteral("%1.%2.").arg(1700000000 + i).arg(i);
    // A name ending in ":2,S" yields "S" and counts as read; one without ":2," yields nothing, so
    // it counts as unread, as does a message no longer found.
    for (const QString& f : files)
      if (f.startsWith(prefix)) seen = f.section(QStringLiteral(":2,"), 1).contains(u'S');
    flags << seen;
  }
  return flags;
}

}  // namespace mail_tests
