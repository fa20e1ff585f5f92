// libcurl under the mail sending and the mailbox reading.
#include "einvoice/mail_transport.h"

#include <curl/curl.h>

#include <QUrl>
#include <algorithm>
#include <mutex>

#include "core/program_log.h"
#include "core/state.h"
#include "einvoice/mail_accounts.h"

namespace einvoice {

namespace mail_transport {

// Carries one SMTP sending, or the IMAP requests of a session, through blocking libcurl transfers.
// Both paths build a server URL, apply the same TLS rules and attach a watch that picks refusals
// out of the replies. Outgoing bytes leave through a read callback over a cursor, incoming ones
// gather in the caller's array through a write callback. A failure becomes an Italian text for the
// user, while the library's detail goes to the log. The error buffer and the watch are local to
// the running call, so both are detached from the handle before it returns.
void GlobalInitOnce() {
  static std::once_flag once;  // the one set-up of the run
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this for each chunk received, so the answer grows piece by piece. Returning a
// count other than the bytes offered would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  const size_t bytes = size * count;
  static_cast<QByteArray*>(target)->append(data, qsizetype(bytes));
  return bytes;
}

struct Upload {
  QByteArray bytes;
  qsizetype at = 0;
  std::function<void()> firstRead;
};

// Copies the next slice and moves the cursor; a return of 0 tells libcurl the message is complete.
// With 100000 bytes and room for 65536, three calls return 65536, 34464 and 0.
size_t Feed(char* buffer, size_t size, size_t count, void* source) {
  auto* up = static_cast<Upload*>(source);
  // libcurl asks for bytes only after the server has accepted the envelope, so the first read
  // marks the real start of the sending. Emptying the function keeps it to one call.
  if (up->firstRead) {
    up->firstRead();
    up->firstRead = nullptr;
  }
  const size_t n = std::min(size * count, size_t(up->bytes.size() - up->at));
  memcpy(buffer, up->bytes.constData() + up->at, n);
  up->at += qsizetype(n);
  return n;
}

// The conversation with the server, watched while a transfer runs for the login's start (the
// commands sent are never logged: the AUTH line carries the credentials) and for the server's
// last refusal, whose words follow the reason the user reads. The handle stops calling back when
// the watch ends, before the closing exchange of its cleanup.
class ServerWatch {
 public:
  ServerWatch(CURL* curl, std::function<void()> loginStarts) : curl_(curl), loginStarts_(std::move(loginStarts)) {
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &ServerWatch::Called);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
    // Without the verbose option libcurl would not call the debug function at all.
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
  }
  ~ServerWatch() {
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, nullptr);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, nullptr);
  }
  ServerWatch(const ServerWatch&) = delete;
  ServerWatch& operator=(const ServerWatch&) = delete;
  const QString& refusal() const { return refusal_; }

 private:
  static int Called(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* w = static_cast<ServerWatch*>(self);
    // The data has no terminating null, so the size is tested before four letters are compared.
    // The function is emptied after its call, so a second AUTH line does not announce the login
    // again.
    if (type == CURLINFO_HEADER_OUT && w->loginStarts_ && size >= 4 && qstrnicmp(data, "AUTH", 4) == 0) {
      w->loginStarts_();
      w->loginStarts_ = nullptr;
    }
    // fromRawData wraps libcurl's buffer without copying it, which holds because the refusal kept
    // is a QString of its own.
    if (type == CURLINFO_HEADER_IN) KeepServerRefusal(w->refusal_, QByteArray::fromRawData(data, qsizetype(size)));
    return 0;
  }
  CURL* curl_;
  std::function<void()> loginStarts_;
  QString refusal_;
};

// What the user reads: the reason in Italian.
QString ItalianReason(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("server non trovato");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("il server non risponde");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("tempo di attesa scaduto");
    case CURLE_LOGIN_DENIED: return QStringLiteral("nome utente o password non accettati");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("certificato del server non valido");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("certificati di fiducia non leggibili");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("connessione protetta non riuscita");
    case CURLE_USE_SSL_FAILED: return QStringLiteral("il server non consente una connessione protetta");
    case CURLE_URL_MALFORMAT: return QStringLiteral("nome del server non valido");
    case CURLE_GOT_NOTHING: return QStringLiteral("il server ha chiuso la connessione senza rispondere");
    case CURLE_WEIRD_SERVER_REPLY: return QStringLiteral("risposta del server non comprensibile");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("accesso negato dal server");
    case CURLE_QUOTE_ERROR: return QStringLiteral("il server ha rifiutato il comando");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return QStringLiteral("connessione interrotta");
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_UPLOAD_FAILED: return QStringLiteral("il server ha rifiutato il messaggio");
    default: return QStringLiteral("errore di comunicazione con il server");
  }
}

// Decides between SmtpFailure::Connection and SmtpFailure::Sending. A refused login counts as a
// connection failure, and so does a timeout at whatever point it strikes; CURLE_SEND_ERROR falls
// to the default and counts as Sending.
bool IsConnectionFailure(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_URL_MALFORMAT: return true;
    default: return false;
  }
}

// The reason in Italian, then the server's own words when it gave any. The library's English
// goes to the error log only, for whoever looks into the failure.
QString ErrorText(CURLcode code, const char* buffer, const QString& refusal) {
  // The buffer starts out empty and may stay so after a failure; the general description of the
  // code then stands in.
  const QString detail = *buffer ? QString::fromUtf8(buffer) : QString::fromUtf8(curl_easy_strerror(code));
  core::LogErrorLine(QStringLiteral("Posta: ") + detail + QStringLiteral(" (codice ") + QString::number(int(code)) +
                     QLatin1Char(')'));
  const QString reason = ItalianReason(code);
  return refusal.isEmpty() ? reason : reason + QStringLiteral(" (il server risponde: ") + refusal + QLatin1Char(')');
}

void SetTls(CURL* curl, int tlsUse) {
  // CURLUSESSL_ALL makes a connection that starts in plain text switch to TLS or fail, rather than
  // go on unencrypted.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, tlsUse == kNoTls ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to name this host; the peer check alone would accept a
  // valid certificate issued for another one.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Read at each call, so a new path applies from the next transfer. An empty one leaves the
  // handle's trust setting as it was.
  const QByteArray ca = MailConnection().caFile.toLocal8Bit();
  if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

// The path goes in as given: callers percent-encode the folder and leave the ";UID=" parameters
// plain for libcurl to parse.
QString Url(const QString& scheme, const QString& host, int port, const QString& path) {
  return scheme + QStringLiteral("://") + host.trimmed() + u':' + QString::number(port) + u'/' + path;
}

}  // namespace mail_transport

MailConnectionState& MailConnection() { return core::StateOf<MailConnectionState>(); }

// Looks at the first line only, cut to 200 bytes and with its white space collapsed, which also
// drops the CR. "250 2.1.0 Ok" fails the SMTP test on its first digit, then the IMAP test because
// "2.1.0 Ok" starts with none of the three words, and gives an empty text.
QString ServerRefusalLine(const QByteArray& received) {
  constexpr qsizetype kLongest = 200;  // a reply line, not a message's text
  qsizetype end = received.indexOf('\n');
  if (end < 0) end = received.size();
  const QString text = QString::fromUtf8(received.left(std::min(end, kLongest))).simplified();
  // SMTP: a reply code of a transient or lasting failure, "535 5.7.8 ..." or "535-...".
  if (text.size() >= 4 && (text[0] == u'4' || text[0] == u'5') && text[1].isDigit() && text[2].isDigit() &&
      (text[3] == u' ' || text[3] == u'-'))
    return text;
  // IMAP: a tagged or untagged NO, BAD or BYE; its words without the tag.
  const qsizetype blank = text.indexOf(u' ');
  if (blank <= 0) return {};
  // In "A002 NO Login failed" the blank is at 4, so the answer is "NO Login failed".
  const QString answer = text.mid(blank + 1);
  for (const char* word : {"NO", "BAD", "BYE"}) {
    const QLatin1String w(word);
    // The word must end the line or be followed by a blank, so "NOTE" is not taken for "NO".
    if (answer.startsWith(w, Qt::CaseInsensitive) && (answer.size() == w.size() || answer[w.size()] == u' '))
      return answer;
  }
  return {};
}

void KeepServerRefusal(QString& kept, const QByteArray& received) {
  const QString refusal = ServerRefusalLine(received);
  if (!refusal.isEmpty()) kept = refusal;
}

// Blocks until the transfer ends and calls `stage` from within, so `stage` must hold a function.
// The envelope comes from the account and `recipients`, not from the headers in `message`; an
// address can thus receive the mail without being named in it.
SmtpOutcome SendSmtpMessage(const MailAccount& account, const QStringList& recipients, const QByteArray& message,
                            const std::function<void(const QString&)>& stage) {
  using namespace mail_transport;
  GlobalInitOnce();
  SmtpOutcome outcome;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  // A positive override wins. Otherwise smtpPort is an index into kSmtpPorts, not a port number,
  // and a value outside 0 to 2 falls back to the first entry.
  const int port = MailConnection().smtpPortOverride > 0
                       ? MailConnection().smtpPortOverride
                       : kSmtpPorts[account.smtpPort >= 0 && account.smtpPort < 3 ? account.smtpPort : 0];
  const QString scheme = account.smtpTlsUse == kImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp");
  const QByteArray url = Url(scheme, account.smtpHost, port, {}).toUtf8();
  const QByteArray user = account.userName.toUtf8(), password = PlainMailPassword(account).toUtf8();
  const QByteArray from = QByteArray("<") + account.senderAddress.trimmed().toUtf8() + ">";
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
  SetTls(curl.get(), account.smtpTlsUse);
  // Without a user name no credentials are set, and the login stage is not announced either.
  if (!user.isEmpty()) {
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
  curl_slist* rcpt = nullptr;
  QList<QByteArray> held;
  for (const QString& r : recipients) {
    held << QByteArray("<") + r.toUtf8() + ">";
    rcpt = curl_slist_append(rcpt, held.last().constData());
  }
  // libcurl keeps the pointer to this list rather than a copy, so the list must last until the
  // transfer has ended.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt, &curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt);
  Upload upload{message, 0, [&] { stage(QStringLiteral(" -> Invio del messaggio")); }};
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &Feed);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  const ServerWatch watch(
      curl.get(), user.isEmpty() ? std::function<void()>() : [&] { stage(QStringLiteral(" -> Autenticazione")); });
  stage(QStringLiteral(" -> Connessione"));
  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) {
    outcome.failure = IsConnectionFailure(code) ? SmtpFailure::Connection : SmtpFailure::Sending;
    outcome.errorText = ErrorText(code, errorBuffer, watch.refusal());
  }
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, nullptr);  // the buffer ends before the handle's cleanup
  return outcome;
}

// A port text that is not a number, an empty one included, gives 993, while " 143 " gives 143.
ImapEndpoint ImapEndpointOf(const MailAccount& account) {
  ImapEndpoint e;
  e.host = account.imapHost.trimmed();
  bool ok = false;
  const int port = account.imapPort.trimmed().toInt(&ok);
  e.port = ok ? port : 993;
  e.userName = account.userName;
  e.password = PlainMailPassword(account);
  e.tlsUse = account.imapTlsUse;
  return e;
}

struct ImapSession::Handle {
  CURL* curl = nullptr;
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

ImapSession::ImapSession(const ImapEndpoint& endpoint) : handle_(std::make_unique<Handle>()), endpoint_(endpoint) {
  mail_transport::GlobalInitOnce();
  handle_->curl = curl_easy_init();
}

// Defined here because the unique_ptr needs the complete Handle to delete it, and the header only
// declares that type.
ImapSession::~ImapSession() = default;

// Runs one request on the handle kept between calls, which lets libcurl reuse the open connection.
// `error_` is written only on failure, so lastError() speaks of this call only after a false;
// `out` may then hold part of an answer.
bool ImapSession::perform(const QString& path, const QString& custom, QByteArray& out) {
  using namespace mail_transport;
  out.clear();
  CURL* curl = handle_->curl;
  const QString scheme = endpoint_.tlsUse == kImplicitTls ? QStringLiteral("imaps") : QStringLiteral("imap");
  const QByteArray url = Url(scheme, endpoint_.host, endpoint_.port, path).toUtf8();
  const QByteArray user = endpoint_.userName.toUtf8(), password = endpoint_.password.toUtf8();
  const QByteArray request = custom.toUtf8();
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  SetTls(curl, endpoint_.tlsUse);
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  // The handle remembers its options: without the nullptr, a fetch after command() would send that
  // earlier command again.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.isEmpty() ? nullptr : request.constData());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
  const ServerWatch watch(curl, {});
  const CURLcode code = curl_easy_perform(curl);
  // The handle outlives this local buffer, and libcurl must not write to it later.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  if (code == CURLE_OK) return true;
  error_ = ErrorText(code, errorBuffer, watch.refusal());
  return false;
}

// libcurl selects the folder before it sends the text; an empty folder selects none. Encoding
// turns "A/B" into "A%2FB", which keeps it one name within the URL.
bool ImapSession::command(const QString& folder, const QString& text, QByteArray& answer) {
  return perform(QString::fromLatin1(QUrl::toPercentEncoding(folder)), text, answer);
}

// With no custom command the URL itself asks for the message: folder "INBOX" and uid 5 give the
// path "INBOX;UID=5".
bool ImapSession::fetchMessage(const QString& folder, qint64 uid, QByteArray& bytes) {
  return perform(QString::fromLatin1(QUrl::toPercentEncoding(folder)) + QStringLiteral(";UID=") + QString::number(uid),
                 {}, bytes);
}

// The TEXT section is the body without the message's own headers, so these bytes are not a
// complete message.
bool ImapSession::fetchText(const QString& folder, qint64 uid, QByteArray& bytes) {
  return perform(QString::fromLatin1(QUrl::toPercentEncoding(folder)) + QStringLiteral(";UID=") + QString::number(uid) +
                     QStringLiteral(";SECTION=TEXT"),
                 {}, bytes);
}

}  // namespace einvoice
