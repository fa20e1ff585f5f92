#pragma once
// The one place where the program sends mail: the session behind "Posta Elettronica" (the
// message, the account page's copy of the account, the send result) and the four ways of
// handing a message over: the mail program (xdg-email), a mailto link, the mail program again
// for the MAPI choice, and the program's own SMTP sending.
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/document_value.h"
#include "einvoice/mail_accounts.h"
#include "storage/archive_types.h"

namespace einvoice {

struct MailSendingState {
  bool LastMailSent = false;  // the last mail was handed over (or skipped)
  int LastAccountKind = 0;    // kind of the mail form opened last in this run
  QString LastAttachmentFolder;
};
MailSendingState& MailSending();

struct EmailSession {
  int kind = 0;          // 0 e-mail, 1 certified, 2 second certified
  int documentKind = 0;  // the kind of the document sent (0: none): its default texts, its archive folder
  bool accountPageOnly = false;
  bool showSkip = false;
  bool archiveRecipients = false;  // the mail to an archive's records
  QString textsFile;
  MailAccount account;  // the "Dati Account" page
  QString to, cc, bcc, subject, body;
  QStringList attachments;
  bool ccShown = true, bccShown = true;
  int historyYear = 0;
  int documentYear = 0;       // of the document sent: the folder of its signed copy
  QChar seriesLetter = u'A';  // of the document sent (the first series when none): the archived copies' names
  QString quickTexts;         // ten bar fields: hint and caption of the five quick-text buttons
  bool result = false;
  bool skipped = false;  // "Salta": the result is true, yet nothing was sent
  // The master record the mail is written for (none for a mail of no record): "Modelli" takes a
  // letter's text of it.
  storage::PArchivio recordArchive = nullptr;
  storage::PuntElem record = nullptr;
  QString caption() const;
  QString attachmentsCaption() const;  // " Allegati " and the way
};

struct EmailRequest {
  QString to, cc, bcc, subject, body;
  QString attachments;  // paths each followed by "|"
  QString textsFile;
  bool showSkip = false;
  bool accountPageOnly = false;
  int accountKind = 0;
  // The document the mail sends (kind 0: none): its kind gives the default texts and the archive
  // folder of the attachments, its kind's parameters the certified rules of Cc and Bcc, its year
  // the folder of the signed attachment. Never the editing session's document.
  documents::DocumentRef document;
};
// Everything the form shows before it opens: the account, the message, the mail-text file,
// the certified rules of Cc and Bcc, the signed attachment, the subject read from the text.
EmailSession PrepareEmailSession(const EmailRequest& request);

// "Invia": true when the form closes. The result is true only when the message was handed
// over; the history line is written in any case, the attachments archived only after a
// sending that went through.
bool PressSend(EmailSession& session);

// Every failure of a sending: the error box, and the question whether the mail was sent
// switched on again for the caller.
void ReportMailError(const QString& text);

// "mailto:" with the address, subject, Cc, Bcc, body and attachments percent-encoded (RFC 6068).
QString MailtoLink(const EmailSession& session);
// The history label of a way: "Mail", "Shel", "MAPI", "SMTP".
QString SendWayLabel(int way);

// "Salva Dati Account": the page's account stored, completed and saved with its copy; a user
// without the right to change the parameters is refused and nothing is saved.
bool SaveAccountPage(EmailSession& session);
// "Copia Dati", "Incolla Dati", "Ripristina". The file's line carries the account and the
// "attachment's name in the subject" switch, given back beside it.
bool CopyAccountData(const EmailSession& session);
bool PasteAccountData(EmailSession& session, bool& attachmentNameInSubject);
bool RestoreAccountData(EmailSession& session, bool& attachmentNameInSubject);

// The window that shows a session; none installed answers "not sent".
class EmailFormOpener {
 public:
  virtual ~EmailFormOpener() = default;
  virtual void exec(EmailSession& session) = 0;
};
void SetEmailFormOpener(EmailFormOpener* opener);
// Shows a prepared session; its result, also kept as the last mail sent.
bool ShowEmailSession(EmailSession& session);

bool ComposeEmail(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
                  const QString& attachments, const QString& textsFile, bool showSkip, bool accountPageOnly,
                  int accountKind, storage::PuntElem element, storage::PArchivio archive);
// What became of a mail: handed over, passed by with "Salta", or not sent (closed, refused,
// failed). ComposeEmail's true is either of the first two.
enum class MailOutcome { NotSent, Sent, Skipped };
// The mail form on the request; the element and archive are the record the mail is written for.
MailOutcome ComposeEmailOf(const EmailRequest& request, storage::PuntElem element = nullptr,
                           storage::PArchivio archive = nullptr);
bool SendTextByEmail(const QString& to, const QString& text);
// "Modelli": the letters window on the session's record, made the archive's current element for
// it (and put back after); the plain text of the letter "Scegli testo x email" merged, none when
// the window was closed otherwise or the mail has no record.
std::optional<QString> ChooseLetterTextForMail(const EmailSession& session);

}  // namespace einvoice
