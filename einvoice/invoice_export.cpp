// The grouped export of e-invoice files for the accountant or the exchange system.
#include "einvoice/invoice_export.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "core/access_rights.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/routine_calls.h"
#include "core/symbolic_links.h"
#include "core/tables_payment.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "core/zip_files.h"
#include "documents/document_access.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/print_dialog_opening.h"
#include "einvoice/mail_sending.h"

namespace einvoice {

// Exports the ticked documents' files from the year folder, as loose copies or zips, in one go or
// in numbered groups, and can mail each zip. RunGroupedExport checks the rights, settles the base
// folder and calls ExportGroup for each group; all groups add to one shared result, which
// ExportClosingMessage later turns into text. The tick on each document is what passes the
// selection from step to step. Outside accountant mode, a confirmed mailing leads to
// MarkDocumentsSentByPec, which marks the documents and then posts those not yet posted.
QString ExportDocument::itemText() const {
  return number + QStringLiteral(" - ") + date + QStringLiteral(" -> ") + name;
}

QList<ExportDocument> ExportDocumentsOfLists(const QString& numbers, const QString& dates, const QString& names,
                                             const QString& series, const QString& files, const QString& prefixes) {
  QString n = numbers, d = dates, m = names, s = series, f = files, p = prefixes;
  QList<ExportDocument> documents;
  // The numbers decide how many documents there are; the other five lists are consumed in step, so
  // all six must hold their fields in the same order.
  while (!n.isEmpty())
    documents.append({core::TakeBarField(n), core::TakeBarField(d), core::TakeBarField(m), core::TakeBarField(s),
                      core::TakeBarField(f), core::TakeBarField(p)});
  return documents;
}

QString ExportNamePart(const QString& name) {
  // Keeps letters, digits, spaces, hyphens and underscores, so the name cannot carry a path
  // separator or a dot: "Studio A/B" becomes "Studio AB". A name made only of other signs comes
  // out empty, which callers must expect.
  QString out;
  for (const QChar c : name)
    if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) out += c;
  return out.trimmed();
}

namespace {

QString ZipName(const QString& name, const QString& suffix) {
  // An empty name falls back to "FE", so group 2 without a name gives "FE_02.zip".
  QString zip = name.isEmpty() ? QStringLiteral("FE") + suffix : name + suffix;
  if (!zip.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) zip += QStringLiteral(".zip");
  return zip;
}

// The group's documents whose file was written (copied whole, or put in a zip that was
// written); the others are named in the result.
QList<ExportDocument> WrittenOnly(QList<ExportDocument> documents, const QStringList& written) {
  // Documents are unticked and not removed, since the marking step skips unticked ones. The list
  // is a copy, so the caller's ticks stay.
  for (ExportDocument& d : documents) d.ticked = d.ticked && written.contains(d.file);
  return documents;
}

// One group's export: the ticked documents of `documents`.
void ExportGroup(const AccountantExportOptions& o, const QList<ExportDocument>& documents, const QString& yearFolder,
                 int group, AccountantExportResult& result) {
  // Group 0 means an ungrouped run and gets no suffix; group 3 gives "_03", and group 100 keeps
  // all its digits as "_100".
  const QString suffix =
      group > 0 ? QStringLiteral("_") + QString::number(group).rightJustified(2, QLatin1Char('0')) : QString();
  const QString name = ExportNamePart(o.name);
  QString target = result.baseFolder;
  // Without a new folder, or with neither name nor suffix to call it by, the files go straight
  // into the base folder.
  if (o.newFolder && !(name + suffix).isEmpty()) target = QDir(result.baseFolder).filePath(name + suffix);
  QStringList ticked;
  for (const ExportDocument& d : documents)
    if (d.ticked) ticked << d.file;
  // Counted before anything can fail, so the count is what was asked for and the written total is
  // what succeeded.
  result.count += int(ticked.size());
  // Without a target the whole group is reported as not written. The wait window is not open yet,
  // so this return has nothing to close.
  if (!core::EnsureFolderExists(target)) {
    result.notWritten << ticked;
    return;
  }
  core::Ui().showWaitWindow(QStringLiteral("Copia dei Dati da Inviare"), false);
  QString list;
  int inGroup = 0;
  for (const ExportDocument& d : documents) {
    if (!d.ticked) continue;
    // Cuts the item text at the arrow, leaving number and date without the name; this list becomes
    // the body of the mail.
    list += d.itemText().section(QStringLiteral(" -> "), 0, 0) + QStringLiteral(",  ");
    // Six documents to a line; the wait text also changes only at every sixth one.
    if (++inGroup % 6 == 0) {
      list += QLatin1Char('\n');
      core::Ui().setWaitText(QStringLiteral("Copia di -> ") + d.file);
    }
  }
  QStringList written;
  QString zipPath;
  // With no new folder the zip is built directly from the year folder, and no loose copies are
  // left in the target.
  if (!o.newFolder && o.zip) {
    // Outside accountant mode the zip takes the first ticked file's name. Only the last extension
    // is dropped: "x.xml.p7m" gives "x.xml.zip".
    const QString zipName = o.accountantMode || ticked.isEmpty()
                                ? ZipName(name, suffix)
                                : QFileInfo(ticked.first()).completeBaseName() + QStringLiteral(".zip");
    zipPath = QDir(target).filePath(zipName);
    QString bar;
    QStringList present;
    for (const QString& f : ticked) {
      // A missing file is reported and kept out of the zip's list, so the others can still be
      // packed.
      if (QFileInfo(QDir(yearFolder).filePath(f)).isFile()) {
        bar += core::MakeBarField(f);
        present << f;
      } else {
        result.notWritten << f;
      }
    }
    QStringList leftOut;
    if (core::ZipFileList(zipPath, yearFolder, bar, &leftOut)) {
      for (const QString& f : present)
        if (!leftOut.contains(f)) written << f;
      result.linksLeftOut << leftOut;
    } else {
      // Records the failed path and empties zipPath in one step; an empty path keeps this zip out
      // of the list of zips and out of the mail below.
      result.failedZips << std::exchange(zipPath, QString());
    }
  } else {
    for (const ExportDocument& d : documents) {
      if (!d.ticked) continue;
      const QString source = QDir(yearFolder).filePath(d.file);
      // A link to a file outside the program's folders would hand that file to the accountant.
      if (core::LinkLeadsOutside(source)) {
        result.linksLeftOut << d.file;
        continue;
      }
      // An older file of that name is replaced only by a whole copy.
      const QString destination = QDir(target).filePath((o.prefix ? d.prefix : QString()) + d.file);
      // Only the copy's name carries the prefix. The list keeps the plain file name, because
      // WrittenOnly compares it with the document's own.
      if (core::CopyWholeFile(source, destination))
        written << d.file;
      else
        result.notWritten << d.file;
    }
    if (o.zip) {
      // The zip goes beside the target folder, not inside it, so it cannot end up packing itself.
      zipPath = QDir(QFileInfo(target).absolutePath()).filePath(ZipName(name, suffix));
      QStringList leftOut;
      if (core::ZipFolder(zipPath, target, &leftOut))
        core::Ui().setClipboardText(zipPath);
      else
        result.failedZips << std::exchange(zipPath, QString());
      // The copy loop may already have reported the same link, so names are added only once.
      for (const QString& f : leftOut)
        if (!result.linksLeftOut.contains(f)) result.linksLeftOut << f;
    }
  }
  result.written += int(written.size());
  core::Ui().hideWaitWindow();
  result.targetFolders << target;
  if (!zipPath.isEmpty()) result.zipFiles << zipPath;
  if (o.sendMail && !zipPath.isEmpty()) {
    const bool sent = ComposeEmail(o.mailAddress, {}, {}, QStringLiteral("Invio ") + QFileInfo(zipPath).fileName(),
                                   QStringLiteral("Invio documenti: ") + list, zipPath, {}, false, false,
                                   o.accountantMode ? 0 : 1, nullptr, nullptr);
    // Stays true once any group was sent.
    result.mailSent = result.mailSent || sent;
    // Only what went into the zip was sent.
    if (!o.accountantMode && sent && core::ConfirmMailSent(QString()))
      MarkDocumentsSentByPec(WrittenOnly(documents, written), o.kind);
  }
}

}  // namespace

// Accountant mode needs no right on the documents. Otherwise the right belongs to the module of
// this kind of document, since a sending can end in changes to the documents themselves.
bool MaySendExportToExchangeSystem(const AccountantExportOptions& options, bool ask) {
  if (options.accountantMode) return true;
  const int module = documents::GetDocumentAccessModule(options.kind);
  return ask ? core::CheckModuleAccess(module, true, true) : core::ModuleAllowsChange(module);
}

AccountantExportResult RunGroupedExport(const AccountantExportOptions& options, QList<ExportDocument> documents,
                                        const QString& yearFolder) {
  AccountantExportResult result;
  // Checked before any folder or file is touched. A refusal returns a result with a zero count,
  // which the export window's caller takes as nothing to report.
  if (options.sendMail && !MaySendExportToExchangeSystem(options, true)) return result;
  const QString folder = options.folder.trimmed();
  result.baseFolder =
      core::FolderOrDataFolder(folder.isEmpty() ? core::WorkingFolders().ExchangeFolder.storedText() : folder);
  // A size below 1 means no grouping: one pass with the ticks as they are, even if there are none.
  if (options.groupSize < 1) {
    ExportGroup(options, documents, yearFolder, 0, result);
    return result;
  }
  // The original ticks are remembered as positions, because the loop below clears and sets them
  // anew for each group.
  QList<int> chosen;
  for (int i = 0; i < documents.size(); ++i)
    if (documents[i].ticked) chosen << i;
  // Rounds up: 7 documents by 3 give (7 + 2) / 3 = 3 groups, and none ticked gives 0 groups.
  const int groups = (int(chosen.size()) + options.groupSize - 1) / options.groupSize;
  for (int g = 0; g < groups; ++g) {
    for (ExportDocument& d : documents) d.ticked = false;
    // In that example the third group has g = 2 and runs from 6 up to min(7, 9), so it holds just
    // the last document.
    for (int k = g * options.groupSize; k < std::min<int>(int(chosen.size()), (g + 1) * options.groupSize); ++k)
      documents[chosen[k]].ticked = true;
    ExportGroup(options, documents, yearFolder, g + 1, result);
  }
  return result;
}

int MarkDocumentsSentByPec(const QList<ExportDocument>& documents, int kind) {
  // One bit of StampatoDoc3; the other bits must survive, so it is tested with & and added with |.
  constexpr int kSentByPec = 8;
  int saved = 0;
  QList<documents::DocumentRef> toPost;
  {
    documents::DocumentReaders readers;
    for (const ExportDocument& d : documents) {
      const int number = d.number.trimmed().toInt();
      const int year = core::YearOfDateText(d.date);
      // Text that is not a plain number converts to 0, so it is skipped here along with unticked
      // documents and dates without a year.
      if (!d.ticked || number <= 0 || year <= 0) continue;
      const documents::DocumentRef ref{kind, year, documents::SeriesIndexFromText(d.series), number};
      documents::DocumentReadResult read = readers.read(ref);
      // A document no longer there is not made up again to carry the mark.
      if (!read) {
        // A missing document is passed over in silence; any other failure to read is shown, and
        // the loop goes on with the next.
        if (!read.missing) core::ShowError(read.failure);
        continue;
      }
      // A reference into the read document, so the mark set below is part of what
      // SaveReadDocumentHeader saves.
      documents::Rec_TestFatt2v& h = read.document->head();
      if (!documents::MayAccessDocument(h)) continue;
      // Queued before the mark is tested, so a document already marked by an earlier sending is
      // still posted if it was not yet.
      if (h.ScaricatoMag == 0) toPost << ref;
      // An already marked document is not saved again and does not add to the returned number.
      if (h.StampatoDoc3 & kSentByPec) continue;
      h.StampatoDoc3 |= kSentByPec;
      saved += documents::SaveReadDocumentHeader(read);
    }
  }
  // A sent invoice not yet posted to the warehouse is posted at once, each by the print-and-post
  // window's own posting step, once the headers read above are let go.
  for (const documents::DocumentRef& ref : toPost)
    documents::OpenPrintDialogOn(ref, core::PrintPurpose::Post, core::PrintAction::PostAtOnce);
  return saved;
}

QString ExportClosingMessage(const AccountantExportOptions& o, const AccountantExportResult& r) {
  // The zip sentence only when a zip was written.
  QString ending = !o.zip                  ? QStringLiteral(" da comprimere e inviare")
                   : !r.zipFiles.isEmpty() ? QStringLiteral(", ed è stato creato anche il file compresso da inviare")
                                           : QString();
  // When a zip was asked for but none was made the ending is empty, and the addressee would have
  // no sentence to belong to.
  if (o.accountantMode && !ending.isEmpty()) ending += QStringLiteral(" al Commercialista");
  const QString name = ExportNamePart(o.name);
  QString text = o.newFolder && !name.isEmpty()
                     ? QStringLiteral("E’ stata creata la cartella: ") + QDir(r.baseFolder).filePath(name) +
                           QStringLiteral("\r\n con ") + QString::number(r.written) + QStringLiteral(" file") + ending
                     : QStringLiteral("Sono stati esportati nella cartella: ") + r.baseFolder + QLatin1Char(' ') +
                           QString::number(r.written) + QStringLiteral(" file") + ending;
  if (!r.notWritten.isEmpty())
    text += QStringLiteral("\r\nNon è stato possibile esportare: ") + r.notWritten.join(QStringLiteral(", "));
  if (!r.linksLeftOut.isEmpty())
    text += QStringLiteral("\r\nCollegamenti a file fuori dalle cartelle del programma, non esportati: ") +
            r.linksLeftOut.join(QStringLiteral(", "));
  if (!r.failedZips.isEmpty()) {
    QStringList names;
    for (const QString& zip : r.failedZips) names << QFileInfo(zip).fileName();
    text += QStringLiteral("\r\nNon è stato possibile creare il file compresso: ") + names.join(QStringLiteral(", "));
  }
  return text;
}

}  // namespace einvoice
