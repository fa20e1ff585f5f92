// The send history, the archive of sent attachments and the small rules of the subject.
#include "einvoice/mail_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/document_series.h"
#include "documents/document_store_history_archive.h"
#include "einvoice/mail_accounts.h"

namespace einvoice {

namespace mail_history {

// Records each sending as one line in a file picked by account kind and year, files the
// attachments away afterwards, and works out subject and attachments from what the user wrote.
// AppendMailHistory must run before ArchiveSentAttachments, because the time text it returns
// becomes part of the archived copies' names. The subject functions share AttachmentNameTag, so a
// name added to a subject can be recognised and taken out again. Nothing is kept here between
// calls except the files on disk.
QString Flat(const QStringList& lines) { return lines.join(QString()); }

}  // namespace mail_history

QString MailHistoryFileName(int kind, int year) {
  // A kind outside 0 to 2 falls back to the first prefix: kind 2 in 2024 gives
  // "InvioPec2_2024.dat", kind 7 gives "InvioMail_2024.dat".
  static const char* const kPrefixes[] = {"InvioMail_", "InvioPec_", "InvioPec2_"};
  return core::WorkingFolders().DocumentsFolder.file(QLatin1String(kPrefixes[kind >= 0 && kind < 3 ? kind : 0]) +
                                                     QString::number(year) + QStringLiteral(".dat"));
}

QString MailUserLabel() {
  const core::WorkstationState& ws = core::WS();
  if (ws.MultiUserMode) {
    return QStringLiteral("Utente ") + core::FormatIntegerBlankZero(ws.WorkstationUserCode) + u' ' +
           ws.WorkstationUserName;
  }
  return core::GetUserNameByNumber(core::GetCurrentUserNumber());
}

QString MailHistoryText(const MailHistoryEntry& e) {
  using core::MakeBarField;
  // A failed sending is written the same way: the line records the attempt.
  const QString way = e.wayLabel + QStringLiteral(" > ") + MailUserLabel();
  // The field order must stay that of MailHistoryTitles, whose first title, "Data", belongs to the
  // stamp and not to a field built here. Attachments are joined without a separator, so several
  // paths run together in one column.
  return QStringLiteral("|") + MakeBarField(e.to) + MakeBarField(e.subject) +
         MakeBarField(mail_history::Flat(e.attachments)) + MakeBarField(e.text) + MakeBarField(e.cc) +
         MakeBarField(e.bcc) + MakeBarField(way);
}

QString AppendMailHistory(int kind, int year, const MailHistoryEntry& entry) {
  core::AppendLogLine(MailHistoryText(entry), MailHistoryFileName(kind, year), true);
  // Read straight after the append, since another log line would bring another time.
  return core::ProgramLogGlobals().LastLogTime;
}

QString MailHistoryTitles() { return QStringLiteral("Data|A|Oggetto|Allegato|Testo|Cc|Ccn|Tp Invio|"); }

QString AttachmentsArchiveFolder() { return core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("Allegati/")); }

QString ArchivedAttachmentName(const QString& historyTime, QChar seriesLetter, const QString& fileName) {
  QString stamp = historyTime;
  // The separators are replaced before the filter below, which would otherwise drop them and run
  // the digits together. "12/03/2024 10:15", series A and "ft1.pdf" give "12-03-2024 10 15 A
  // ft1pdf": the dot of the extension goes too.
  stamp.replace(u':', u' ').replace(u'/', u'-');
  const QString raw = stamp + u' ' + seriesLetter + u' ' + fileName;
  QString name;
  for (const QChar c : raw)
    if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') name += c;
  return name;
}

void ArchiveSentAttachments(int kind, int documentKind, const QStringList& attachments, const QString& historyTime,
                            QChar seriesLetter) {
  for (const QString& line : attachments) {
    QString path = line.trimmed();
    if (path.isEmpty()) continue;
    if (IsCertifiedKind(kind)) {
      const QString folder = AttachmentsArchiveFolder();
      if (QDir().mkpath(folder)) {
        const QString fileName = QFileInfo(path).fileName();
        const QString copy = folder + ArchivedAttachmentName(historyTime, seriesLetter, fileName);
        if (!core::CopyWholeFile(path, copy))
          core::ShowError(QStringLiteral("Impossibile copiare il file ") + path +
                          QStringLiteral(" nell'archivio degli allegati inviati: ") + copy);
        // From here the file to move is the one of this name directly in the e-invoice folder,
        // whatever folder the attachment line gave.
        path = core::WorkingFolders().EInvoiceFolder.file(fileName);
      }
    }
    documents::MoveFileToHistoricalArchiveOf(documentKind, path, true);
  }
}

QString SignedAttachmentFor(int kind, const QString& firstLine, int documentYear) {
  if (!IsCertifiedKind(kind) || firstLine.trimmed().isEmpty()) return firstLine;
  const QString signedPath = firstLine + QStringLiteral(".p7m");
  if (QFileInfo::exists(signedPath)) return signedPath;
  QString outside = signedPath;
  // For year 2024, "/fe/Anno_2024/x.xml.p7m" is looked for a second time as "/fe/x.xml.p7m". If
  // neither exists, the plain file is kept.
  outside.remove(QStringLiteral("/Anno_") + QString::number(documentYear));
  return QFileInfo::exists(outside) ? outside : firstLine;
}

QString AttachmentNameTag(const QString& firstAttachment) {
  // Only the last extension is dropped: "/fe/x.xml.p7m" gives " (x.xml)".
  return QStringLiteral(" (") + QFileInfo(firstAttachment.trimmed()).completeBaseName() + u')';
}

QString SubjectWithoutAttachmentName(const QString& subject, const QString& firstAttachment) {
  if (firstAttachment.trimmed().isEmpty()) return subject;
  QString s = subject;
  return s.remove(AttachmentNameTag(firstAttachment));
}

QString QuickTextCaptionProposal(const QString& caption, const QString& file) {
  return caption.size() > 3 ? caption : QFileInfo(file).completeBaseName();
}

QString ToggleAttachmentNameInSubject(const QString& subject, const QString& firstAttachment) {
  if (firstAttachment.trimmed().isEmpty()) return subject;
  const QString without = SubjectWithoutAttachmentName(subject, firstAttachment);
  // A shorter result means the tag was there and has been removed. With "/d/ft12.pdf", "Fattura"
  // becomes "Fattura (ft12)", and a second call gives "Fattura" back.
  return without.size() < subject.size() ? without : subject + AttachmentNameTag(firstAttachment);
}

void ReadSubjectAndAttachmentsFromText(QString& subject, QStringList& lines, QStringList& attachments) {
  // The spellings with a colon come first; otherwise "OGGETTO: Offerta" would match the shorter
  // key and leave ": Offerta" as the subject.
  static const QStringList kSubjectKeys{QStringLiteral("OGGETTO:"), QStringLiteral("OGGETTO"),
                                        QStringLiteral("OGETTO:"), QStringLiteral("OGETTO")};
  if (subject.isEmpty()) {
    for (QString& line : lines) {
      if (!subject.isEmpty()) break;
      const QString upper = line.toUpper();
      for (const QString& key : kSubjectKeys) {
        const int at = upper.indexOf(key);
        if (at < 0) continue;
        subject = line.mid(at + key.size()).trimmed();
        // Only a line with "#" disappears from the text; others stay readable in the message. It
        // is emptied, not removed, so the number of lines does not change.
        if (line.contains(u'#')) line.clear();
        break;
      }
    }
  }
  if (attachments.isEmpty()) {
    const QString key = QStringLiteral("ALLEGATO:");
    for (QString& line : lines) {
      if (!attachments.isEmpty()) break;
      QString rest = line;
      while (!rest.isEmpty() && rest.front() == u' ') rest.remove(0, 1);
      // Unlike the subject key, this one must open the line, leading blanks aside. A line whose
      // rest holds no slash is left alone and the search goes on.
      if (!rest.toUpper().startsWith(key)) continue;
      const QString path = rest.mid(key.size()).trimmed();
      // Paths written with "\" as the program always wrote them, or with "/".
      if (path.contains(u'\\') || path.contains(u'/')) {
        attachments << path;
        line.clear();
      }
    }
  }
}

}  // namespace einvoice
