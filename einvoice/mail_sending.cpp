// The mail session: preparing the message, "Invia" by the account's way, and the account page.
#include "einvoice/mail_sending.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/tables_state.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "einvoice/mail_history.h"
#include "einvoice/mail_transport.h"
#include "einvoice/mime_mail.h"
#include "entry/email_texts.h"
#include "masters/masters_services.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/field_access.h"

namespace einvoice {

namespace mail_sending {

// Turns a request into a session, shows it in the installed window and delivers it by the way set
// in the stored account. ComposeEmailOf drives this: PrepareEmailSession fills the session,
// ShowEmailSession opens the window on it, and the session's result flag becomes the outcome.
// PressSend delivers the message, sets that flag, writes the history line and then archives the
// attachments. The session holds its own copy of the account, so edits on the account page reach
// the stored one only through SaveAccountPage.
EmailFormOpener*& Opener() {
  static EmailFormOpener* opener = nullptr;  // the window, installed once for the run
  return opener;
}

QString CleanBodyLine(QString line) {
  line.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
  line = line.trimmed();
  // Control characters inside the line vanish without a blank in their place, so "a", a tab and
  // "b" become "ab".
  line.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
  line.replace(u'"', u'\'');
  return line;
}

QString Encoded(const QString& value, const QByteArray& keep = {}) {
  // Letters, digits and "-._~" stay as they are; keep names further characters to leave unencoded,
  // such as "@," in address lists. The result is pure ASCII, so Latin-1 loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

QStringList ExistingAttachments(const QStringList& lines) {
  QStringList out;
  // A path that is not an existing file is left out, and the SMTP message is built with the
  // remaining ones.
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty() && QFileInfo(line.trimmed()).isFile()) out << line.trimmed();
  return out;
}

bool SendByMailProgram(const EmailSession& s) {
  QStringList args;
  if (!s.cc.isEmpty()) args << QStringLiteral("--cc") << s.cc;
  if (!s.bcc.isEmpty()) args << QStringLiteral("--bcc") << s.bcc;
  if (!s.subject.isEmpty()) args << QStringLiteral("--subject") << s.subject;
  args << QStringLiteral("--body") << s.body;
  for (const QString& a : s.attachments)
    if (!a.trimmed().isEmpty()) args << QStringLiteral("--attach") << a.trimmed();
  args << s.to;
  // Each value is an argument of its own, so blanks and quotes need no escaping. True means only
  // that the program was started, not that the mail went out.
  if (QProcess::startDetached(QStringLiteral("xdg-email"), args)) return true;
  ReportMailError(QStringLiteral("Nell'invio dell'email"));
  return false;
}

bool SendByShell(const EmailSession& s) {
  // Only the first attachment goes to the clipboard, and it replaces what was there even if
  // opening the link then fails.
  if (!s.attachments.isEmpty()) core::Ui().setClipboardText(s.attachments.first());
  if (core::Ui().openExternally(MailtoLink(s))) return true;
  ReportMailError(QStringLiteral("Nell'invio dell'email"));
  return false;
}

bool SendBySmtp(const EmailSession& s) {
  const MailAccount& account = MailAccountOfKind(s.kind);
  const QString wait = QStringLiteral("Invio Mail a: ") + s.to;
  core::OpenWaitWindow(wait, false);
  OutgoingMail mail{account.senderAddress.trimmed(),   account.senderName, s.to, s.cc, s.bcc, s.subject, s.body,
                    ExistingAttachments(s.attachments)};
  QString error;
  const QByteArray bytes = BuildMimeMessage(mail, error);
  // No bytes means the message could not be built, and error says why. As on every way out of this
  // function, the wait window is hidden before a message box appears.
  if (bytes.isEmpty()) {
    core::HideWaitMessage();
    ReportMailError(QStringLiteral("Errore durante l'invio del messaggio: ") + error);
    return false;
  }
  // SMTP delivers to the recipients named here, not to those in the message headers, so the Bcc
  // addresses have to be in this list.
  const QStringList recipients = MailAddressesOf(s.to) + MailAddressesOf(s.cc) + MailAddressesOf(s.bcc);
  const SmtpOutcome outcome =
      SendSmtpMessage(account, recipients, bytes, [&](const QString& stage) { core::UpdateWaitMessage(wait + stage); });
  core::HideWaitMessage();
  if (outcome.failure == SmtpFailure::Connection) {
    ReportMailError(QStringLiteral("Errore di connessione o autenticazione: ") + outcome.errorText);
    return false;
  }
  if (outcome.failure == SmtpFailure::Sending) {
    ReportMailError(QStringLiteral("Errore durante l'invio del messaggio: ") + outcome.errorText);
    return false;
  }
  core::ShowMessageText(IsCertifiedKind(s.kind) ? QStringLiteral("Messaggio inviato con successo!\nControllare "
                                                                 "successivamente sulla pec la ricevuta di consegna")
                                                : QStringLiteral("Messaggio inviato con successo!"));
  return true;
}

// The file's texts; a mail of no document whose file is missing keeps the texts it was given.
void ApplyTextsFile(EmailSession& s) {
  QString subject;
  QTextDocument body;
  entry::LoadEmailTexts(s.textsFile, s.documentKind, subject, body);
  // A document's mail takes the file's subject and text even when they are empty.
  if (s.documentKind > 0 || !subject.isEmpty() || !body.isEmpty()) {
    s.subject = subject;
    s.body = body.toPlainText();
  }
  const entry::EmailTextsState& texts = entry::EmailTexts();
  // Cc and Bcc are replaced in every case: with the switch off, addresses given in the request are
  // dropped.
  s.cc = texts.EmailCcOn ? texts.EmailCcAddresses : QString();
  s.bcc = texts.EmailCcnOn ? texts.EmailCcnAddresses : QString();
  s.quickTexts = texts.EmailQuickTextDefinitions;
}

}  // namespace mail_sending

MailSendingState& MailSending() { return core::StateOf<MailSendingState>(); }

QString EmailSession::caption() const {
  return IsCertifiedKind(kind) ? QStringLiteral("Posta Elettronica Certificata (pec)")
                               : QStringLiteral("Posta Elettronica");
}

QString EmailSession::attachmentsCaption() const {
  static const char* const kWays[] = {"(Mail)", "(Shell) ", "(Mapi) ", "SMTP personalizzabile "};
  const int way = account.sendWay >= 0 && account.sendWay < 4 ? account.sendWay : 0;
  return QStringLiteral(" Allegati ") + QLatin1String(kWays[way]);
}

QString SendWayLabel(int way) {
  static const char* const kLabels[] = {"Mail", "Shel", "MAPI", "SMTP"};
  // An unknown way is labelled "Mail", which agrees with PressSend, where it goes to the mail
  // program.
  return QLatin1String(kLabels[way >= 0 && way < 4 ? way : 0]);
}

void ReportMailError(const QString& text) {
  core::ShowError(text);
  core::Tables().MailSentQuestionOff = false;
}

QString MailtoLink(const EmailSession& s) {
  using mail_sending::Encoded;
  QStringList fields;
  fields << QStringLiteral("subject=") + Encoded(s.subject);
  if (!s.cc.isEmpty()) fields << QStringLiteral("cc=") + Encoded(s.cc, "@,");
  if (!s.bcc.isEmpty()) fields << QStringLiteral("bcc=") + Encoded(s.bcc, "@,");
  const QStringList lines = s.body.split(u'\n');
  if (!s.body.isEmpty()) {
    QString body;
    for (const QString& line : lines) body += Encoded(mail_sending::CleanBodyLine(line)) + QStringLiteral("%0D%0A");
    fields << QStringLiteral("body=") + body;
  }
  QStringList attached;
  for (const QString& a : s.attachments)
    if (!a.trimmed().isEmpty()) attached << Encoded(a.trimmed(), "/");
  if (!attached.isEmpty()) fields << QStringLiteral("attach=") + attached.join(QStringLiteral("%0A"));
  return QStringLiteral("mailto:") + Encoded(s.to.trimmed(), "@,") + u'?' + fields.join(u'&');
}

EmailSession PrepareEmailSession(const EmailRequest& r) {
  EmailSession s;
  s.kind = r.accountKind >= 0 && r.accountKind < kMailAccountKinds ? r.accountKind : 0;
  s.accountPageOnly = r.accountPageOnly;
  s.showSkip = r.showSkip && !r.accountPageOnly;
  s.textsFile = r.textsFile;
  s.documentKind = r.document.kind > 0 ? r.document.kind : 0;
  // A copy: the account page can change it freely without touching the account used for sending.
  s.account = MailAccountOfKind(s.kind);
  s.historyYear = core::TodayYear();
  s.to = r.to;
  s.cc = r.cc;
  s.bcc = r.bcc;
  s.subject = r.subject;
  s.body = r.body;
  QString bar = r.attachments;
  // TakeBarField takes the front field off the string, which ends the loop. "/a.pdf||/b.pdf|"
  // gives two attachments, as empty fields are skipped.
  while (!bar.isEmpty()) {
    const QString path = core::TakeBarField(bar);
    if (!path.isEmpty()) s.attachments << path;
  }
  // Comes before the certified rules because it overwrites Cc and Bcc, which those rules may have
  // to clear.
  if (!s.textsFile.isEmpty()) mail_sending::ApplyTextsFile(s);
  // A document's mail follows that document, whatever the editing session holds; a mail of no
  // document has no series, year or parameters of one.
  s.seriesLetter = documents::SeriesLetterFromIndex(r.document.series);
  s.documentYear = r.document.year > 0 ? r.document.year : s.historyYear;
  if (!s.attachments.isEmpty()) s.attachments[0] = SignedAttachmentFor(s.kind, s.attachments[0], r.document.year);
  if (IsCertifiedKind(s.kind) && s.documentKind > 0) {
    const documents::DocumentParameters p = documents::ReadDocumentParametersOf(r.document.kind, r.document.series);
    s.ccShown = p.DocPecCc || p.DocPecCcClient;
    s.bccShown = p.DocPecCcn;
    // A field the form does not show is emptied, so the mail cannot go to addresses the user never
    // saw.
    if (!s.ccShown) s.cc.clear();
    if (!s.bccShown) s.bcc.clear();
  }
  if (s.kind == 0 && core::Customisation().MailAttachmentNameInSubject && !s.attachments.isEmpty() &&
      QFileInfo::exists(s.attachments.first()))
    s.subject = ToggleAttachmentNameInSubject(s.subject, s.attachments.first());
  QStringList lines = s.body.split(u'\n');
  // Runs last, on the final subject and text, and fills only what is still empty. Lines it used
  // stay in the text as blank lines.
  ReadSubjectAndAttachmentsFromText(s.subject, lines, s.attachments);
  s.body = lines.join(u'\n');
  return s;
}

bool PressSend(EmailSession& s) {
  if (IsCertifiedKind(s.kind) && s.attachments.isEmpty() &&
      !core::AskYesNo(QStringLiteral("Manca la FE da allegare alla pec, procedo ugualmente con l’invio"))) {
    // A refusal closes the form with a false result, and no history line is written because
    // nothing was attempted.
    s.result = false;
    return true;
  }
  // The stored account decides, not the session's copy: edits on the account page that were not
  // saved have no effect on this sending.
  const MailAccount& account = MailAccountOfKind(s.kind);
  bool sent = false;
  switch (account.sendWay) {
    case kSendByShell: sent = mail_sending::SendByShell(s); break;
    case kSendBySmtp: sent = mail_sending::SendBySmtp(s); break;
    // The MAPI choice and any unknown value also end here.
    default: sent = mail_sending::SendByMailProgram(s); break;
  }
  s.result = sent;
  MailSending().LastMailSent = sent;
  const MailHistoryEntry entry{s.to, s.subject, s.attachments, s.body, s.cc, s.bcc, SendWayLabel(account.sendWay)};
  const QString time = AppendMailHistory(s.kind, s.historyYear, entry);
  // Archiving moves the files, so it waits for a sending that succeeded; after a failure they stay
  // in place for another try.
  if (sent && account.archiveAttachments)
    ArchiveSentAttachments(s.kind, s.documentKind, s.attachments, time, s.seriesLetter);
  // The form closes after a failed sending too; callers must look at the session's result, not at
  // this value.
  return true;
}

bool SaveAccountPage(EmailSession& s) {
  // The mail accounts are settings of the program: saved only by a user who may change them.
  if (!core::CheckModuleAccess(core::kParametersModule, true, true)) return false;
  MailAccount& stored = MailAccountOfKind(s.kind);
  stored = s.account;
  if (IsCertifiedKind(s.kind)) CompleteAccountImapHost(MailAccountOfKind(1));
  // stored is a reference, so this brings anything the completion filled in back to the page.
  s.account = stored;
  // The second save runs only if the first succeeded, and the copy below only if both did.
  bool saved = SaveMailAccounts() && core::SaveCustomisationParameters();
  if (saved && stored.sendWay == kSendBySmtp && IsCertifiedKind(s.kind))
    saved =
        WriteMailAccountFile(SavedMailAccountPath(s.kind), stored, core::Customisation().MailAttachmentNameInSubject);
  if (!saved) return false;
  core::ShowMessageText(QStringLiteral("I parametri sono stati salvati"));
  if (s.accountPageOnly) s.result = true;
  return true;
}

bool CopyAccountData(const EmailSession& s) {
  // Writes the page as it stands, unsaved edits included. The path does not depend on the kind, so
  // data copied from one account can be pasted into another.
  return WriteMailAccountFile(MailAccountClipboardPath(), s.account, core::Customisation().MailAttachmentNameInSubject);
}

bool PasteAccountData(EmailSession& s, bool& attachmentNameInSubject) {
  return ReadMailAccountFile(MailAccountClipboardPath(), s.account, attachmentNameInSubject);
}

bool RestoreAccountData(EmailSession& s, bool& attachmentNameInSubject) {
  // Changes only the page, from the copy kept for this kind; the stored account follows when the
  // page is saved.
  return ReadMailAccountFile(SavedMailAccountPath(s.kind), s.account, attachmentNameInSubject);
}

// Only the pointer is kept, so the opener must live as long as mails can be composed; null
// uninstalls it.
void SetEmailFormOpener(EmailFormOpener* opener) { mail_sending::Opener() = opener; }

bool ShowEmailSession(EmailSession& s) {
  // Set before the window opens, so LastMailHandedToMailProgram already looks at this account
  // while the form is up.
  MailSending().LastAccountKind = s.kind;
  if (EmailFormOpener* opener = mail_sending::Opener()) opener->exec(s);
  // Overwrites what PressSend noted, so a form closed without sending, or with no window
  // installed, also leaves the right answer.
  MailSending().LastMailSent = s.result;
  return s.result;
}

bool ComposeEmail(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
                  const QString& attachments, const QString& textsFile, bool showSkip, bool accountPageOnly,
                  int accountKind, storage::PuntElem element, storage::PArchivio archive) {
  // The values are matched by position, so their order must follow the fields of EmailRequest. The
  // document, last there, keeps its default.
  return ComposeEmailOf({to, cc, bcc, subject, body, attachments, textsFile, showSkip, accountPageOnly, accountKind},
                        element, archive) != MailOutcome::NotSent;
}

MailOutcome ComposeEmailOf(const EmailRequest& request, storage::PuntElem element, storage::PArchivio archive) {
  EmailSession s = PrepareEmailSession(request);
  // Both or neither: an element without its archive could not be made current later.
  if (element != nullptr && archive != nullptr) {
    s.recordArchive = archive;
    s.record = element;
  }
  if (!ShowEmailSession(s)) return MailOutcome::NotSent;
  // Sent also covers an account page opened alone and saved, since SaveAccountPage sets the
  // result.
  return s.skipped ? MailOutcome::Skipped : MailOutcome::Sent;
}

bool SendTextByEmail(const QString& to, const QString& text) {
  return ComposeEmail(to, {}, {}, {}, text, {}, {}, false, false, 0, nullptr, nullptr);
}

std::optional<QString> ChooseLetterTextForMail(const EmailSession& session) {
  storage::PArchivio archive = session.recordArchive;
  if (archive == nullptr || session.record == nullptr) return std::nullopt;
  const storage::PuntElem kept = archive->PElemtr;
  // The letters window gets only the archive, so the session's record is made its current element
  // for the call. The former one is put back at once, so the caller's position is not lost.
  archive->PElemtr = session.record;
  storage::OpenLettersDocuments(archive, {.printing = true, .emailChoice = true, .singleRecord = true});
  archive->PElemtr = kept;
  return storage::ChosenLetterText();
}

}  // namespace einvoice
