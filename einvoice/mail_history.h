#pragma once
// Around a sending: the history of every sending per account kind and year, the archive of
// the sent attachments, the signed file put in place of the plain one, the attachment name in
// the subject, and the subject and attachments written inside a message's text.
#include <QString>
#include <QStringList>

namespace einvoice {

// DocumentsFolder + "InvioMail_", "InvioPec_" or "InvioPec2_" + year + ".dat".
QString MailHistoryFileName(int kind, int year);
// The user of the line: "Utente <code> <name>" in multi-user mode, else the logged-in user.
QString MailUserLabel();

struct MailHistoryEntry {
  QString to, subject;
  QStringList attachments;
  QString text, cc, bcc;
  QString wayLabel;  // "Mail", "Shel", "MAPI", "SMTP"
};
QString MailHistoryText(const MailHistoryEntry& entry);
// Appends the stamped line; returns its date and time text.
QString AppendMailHistory(int kind, int year, const MailHistoryEntry& entry);
// The column titles of the history viewer, each followed by "|".
QString MailHistoryTitles();

// "Allegati" inside the e-invoice folder.
QString AttachmentsArchiveFolder();
// The archive copy's name: history time (":" a blank, "/" a "-"), series letter, file name,
// keeping only letters, digits, blanks, "-" and "_".
QString ArchivedAttachmentName(const QString& historyTime, QChar seriesLetter, const QString& fileName);
// After a sending the server accepted: certified kinds copy each attachment into the archive
// folder, named with the series letter of the document sent; each is then moved to the historical
// archive beside it, the subfolder of the kind of the document sent (documentKind; 0, a mail of
// no document: the single "Archivio Storico").
void ArchiveSentAttachments(int kind, int documentKind, const QStringList& attachments, const QString& historyTime,
                            QChar seriesLetter);

// Certified kinds: the signed copy (".p7m" added, or found without the "/Anno_<year>" folder)
// in place of the first attachment; the line as it was otherwise.
QString SignedAttachmentFor(int kind, const QString& firstLine, int documentYear);

// " (" + the first attachment's base name + ")".
QString AttachmentNameTag(const QString& firstAttachment);
QString SubjectWithoutAttachmentName(const QString& subject, const QString& firstAttachment);
// The name proposed for a quick-text button given a mail-text file: its caption when longer than
// three characters, else the file's base name.
QString QuickTextCaptionProposal(const QString& caption, const QString& file);
QString ToggleAttachmentNameInSubject(const QString& subject, const QString& firstAttachment);

// An empty subject taken from an "OGGETTO:" line, an empty attachment list from an "ALLEGATO:"
// line holding a path; the lines used are emptied as the rules say.
void ReadSubjectAndAttachmentsFromText(QString& subject, QStringList& textLines, QStringList& attachments);

}  // namespace einvoice
