// The mailbox reader's run: IMAP walk, recognition of the exchange system's messages, the
// receipts written into the summary and the documents, the received invoices saved.
#include "einvoice/certified_mailbox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/routine_calls.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/einvoice_data_marks.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/attachment_files.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_transport.h"
#include "einvoice/mime_mail.h"
#include "einvoice/pec_mailbox_listing.h"
#include "einvoice/saved_sdi_data.h"

namespace einvoice {

namespace certified_mailbox {

// The exchange system writes from addresses of this domain.
constexpr char kExchangeSenderDomain[] = "@pec.fatturapa.it";

// Held in the shared state rather than in PecReaderRun, which every run resets. SaveRunLog raises
// it to number the log files, so a later run on the same day gets a file name of its own.
struct ReaderRunCounter {
  int runs = 0;
};

// Characters that fail the test are dropped, not replaced, so the kept ones close up: with
// IsDigit, "n. 12/34" gives "1234". An input with nothing to keep gives an empty string.
QString KeepOnly(const QString& text, bool (*keep)(QChar)) {
  QString out;
  for (const QChar c : text)
    if (keep(c)) out += c;
  return out;
}
bool IsDigit(QChar c) { return c.isDigit(); }
bool IsLetterOrDigit(QChar c) { return c.isLetterOrNumber(); }
bool IsNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_'; }

// Control characters go wherever they stand, tabs and line ends included, and no blank takes their
// place. The trim comes second, so blanks that lay behind a control character at either end go
// too.
QString TrimControls(QString s) {
  s.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
  return s.trimmed();
}

// Records an error about one document: the line goes both into the running log and into errorList,
// which EndOfRun repeats at the end. It leaves run.failed alone, unlike NoteUnreadMessage, so such
// errors do not by themselves make DownloadFromPec return false.
void AddError(PecReaderRun& run, const QString& text, const ReceiptData& r, int kind) {
  ++run.errors;
  const QString line = QStringLiteral(">>> Errore >>> N. ") + QString::number(run.errors) + u' ' + text +
                       QStringLiteral("   File ") + r.fileName + QStringLiteral(" SdI ") + r.identifier +
                       QStringLiteral(" Consegna =") + r.deliveryDate + QStringLiteral(" Stato=") +
                       documents::GetEInvoiceStatusName(kind);
  run.log << line;
  run.errorList << line;
}

// After this many messages in a row not read, the mailbox is taken as lost.
constexpr int kMostUnreadInARow = 3;

// Shares the error numbering with AddError, but also sets run.failed, which makes DownloadFromPec
// return false. The number is the 1-based one the server uses.
void NoteUnreadMessage(PecReaderRun& run, int number, const QString& reason) {
  ++run.errors;
  run.failed = true;
  const QString line = QStringLiteral(">>> Errore >>> N. ") + QString::number(run.errors) +
                       QStringLiteral(" Messaggio N. ") + QString::number(number) + QStringLiteral(" non letto: ") +
                       reason;
  run.log << line;
  run.errorList << line;
}

// ApplyReceipt acts on the difference: Failed puts the grid row back, LeftAlone keeps the new
// cells without counting a document, and Saved also counts it.
enum class DocumentUpdate {
  Saved,
  LeftAlone,  // no document on the row, or one the user may not change
  Failed,     // not read or not saved: among the run's errors
};

// The row's document gets the receipt's state and exchange-system data.
DocumentUpdate UpdateDocument(const SummaryGrid& grid, int row, int kind, const ReceiptData& receipt,
                              PecReaderRun& run) {
  // toInt gives 0 for an empty or non-numeric cell, so a row without a usable number or year ends
  // as LeftAlone below, with no error recorded.
  const int number = grid.cell(row, QStringLiteral("Doc.")).trimmed().toInt();
  const QString series = grid.cell(row, QStringLiteral("/B")).trimmed();
  const int year = core::YearOfDateText(grid.cell(row, QStringLiteral("Data")));
  if (number <= 0 || year <= 0) return DocumentUpdate::LeftAlone;
  // These values come from the grid, not from the receipt, so ApplyReceipt must have written the
  // row's cells before calling here. The delivery date is therefore already in the dd/MM/yyyy
  // form.
  const QString identifier = grid.cell(row, QStringLiteral("Sdi/file (SdI)"));
  const QString delivery = grid.cell(row, QStringLiteral("Data Cons (SdI)"));
  const QString fileName = grid.cell(row, QStringLiteral("File XML"));
  // The document is identified by the grid's kind, year, series and number together. The function
  // passed in edits the saved record, and the outcome tells whether that edit was stored. It
  // captures local variables by reference, so it may run only during this call.
  const SavedChange changed = ChangeSavedSdiData(
      {grid.kind, year, documents::SeriesIndexFromText(series), number},
      [&](documents::Rec_TestFatt2v& h) {
        // Works on a copy, because each TakeBarField call takes the next field off the front of
        // the text. The first field is the version tag, and the nine after it land in fields[0] to
        // fields[8].
        QString data = h.sDati_SdI;
        const QString tag = core::TakeBarField(data);
        QStringList fields;
        for (int i = 0; i < 9; ++i) fields << core::TakeBarField(data);
        if (!tag.isEmpty()) documents::CheckSdiDataVersion(tag);
        run.log << QStringLiteral("Aggiorno il doc N. ") + QString::number(number) + u'/' + series + u'/' +
                       QString::number(year).right(2)
                << QStringLiteral("            con i dati: Rif.SdI ") + identifier + QStringLiteral(" Tipo \"") +
                       documents::GetEInvoiceStatusName(kind) + QStringLiteral("\" data consegna ") + delivery;
        // Index 7 counts without the tag, so this is the ninth field of the stored text. The
        // delivery date is then appended after the nine fields read, as fields[9]. Reading more or
        // fewer fields above would shift where both values end up.
        fields[7] = identifier;
        fields << delivery;
        h.sDati_SdI = documents::ComposeSdiDataText(fields);
        // A different file name is only logged; the document keeps its own nf_Xml. The state is
        // set either way, to the receipt kind itself, so the kind numbers are also the stored
        // state numbers.
        if (h.nf_Xml != fileName)
          run.log << QStringLiteral("Attenzione!!! Nome file diverso ") + h.nf_Xml + QStringLiteral(" <> ") + fileName;
        h.StatoFE = quint8(kind);
      },
      QStringLiteral("Aggiornati i Dati SdI da pec"));
  if (changed.outcome == SavedChangeOutcome::Saved) return DocumentUpdate::Saved;
  // A document the user may not change is no error: nothing is added to the run's list and the
  // grid row keeps the receipt's values.
  if (changed.outcome == SavedChangeOutcome::NotAllowed) return DocumentUpdate::LeftAlone;
  AddError(run, changed.failure, receipt, kind);
  return DocumentUpdate::Failed;
}

// What is needed to handle a message after it was found by number: the UID to address it, and the
// flags it had at first, which DownloadFromPec may write back once it is done with the message.
struct MessageFlags {
  qint64 uid = 0;
  QString flags;  // as the server wrote them, inside the parentheses
};

// Takes the 1-based sequence number. An answer holding "UID 42 FLAGS (\Seen \Recent)" gives uid 42
// and flags "\Seen". Without a UID the read fails, since the later commands need it; missing flags
// just give an empty text.
bool ReadUidAndFlags(ImapSession& imap, const QString& folder, int number, MessageFlags& out) {
  QByteArray answer;
  if (!imap.command(folder, QStringLiteral("FETCH %1 (UID FLAGS)").arg(number), answer)) return false;
  const QString text = QString::fromLatin1(answer);
  const QRegularExpressionMatch uid = QRegularExpression(QStringLiteral("UID (\\d+)")).match(text);
  const QRegularExpressionMatch flags = QRegularExpression(QStringLiteral("FLAGS \\(([^)]*)\\)")).match(text);
  if (!uid.hasMatch()) return false;
  out.uid = uid.captured(1).toLongLong();
  // \Recent belongs to the server: it cannot be stored back.
  out.flags = flags.captured(1).remove(QStringLiteral("\\Recent")).simplified();
  return true;
}

// Goes two levels down: each .eml attachment is parsed as a mail of its own, and the files
// attached to that inner mail are the ones saved for the import. Attachments of the outer mail
// that are not .eml are passed over.
void SaveReceivedInvoices(const ReceivedMail& mail, const PecReaderSettings& settings, PecReaderRun& run) {
  run.log << QStringLiteral("Ric. Fattura di Acquisto : ") + QString::number(mail.attachments.size());
  const QString lowerSubject = mail.subject.toLower();
  const int at = lowerSubject.indexOf(QStringLiteral("invio file"));
  // The 10 is the length of "invio file". The digits after it become the reference, so "Invio File
  // 123456" gives "123456". A subject without these words gives an empty reference, which is still
  // listed for each file.
  const QString reference = at >= 0 ? KeepOnly(lowerSubject.mid(at + 10), IsDigit) : QString();
  for (const MailAttachment& a : mail.attachments) {
    if (!a.fileName.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive)) continue;
    const QString saved = core::WorkingFolders().TempFolder + SafeAttachmentFileName(a.fileName);
    if (!core::WriteFileBytes(saved, a.content)) continue;
    run.log << QStringLiteral("nf = ") + saved;
    const ReceivedMail inner = ParseMimeMessage(a.content);
    for (const MailAttachment& file : inner.attachments) {
      // The name is compared in upper case, so "_mt_" is skipped in any spelling. Messages nested
      // inside the inner mail are skipped too and not opened further.
      if (file.isMessage || file.fileName.toUpper().contains(QStringLiteral("_MT_"))) continue;
      const QString name = SafeAttachmentFileName(file.fileName);
      // Without an import folder the file would land wherever the program was started.
      const bool folderSet = !settings.importFolder.trimmed().isEmpty() && QDir().mkpath(settings.importFolder);
      // The && stops before mkpath when no folder is set, and mkpath creates missing folders. A
      // file that cannot be saved is logged and left out of the import lists, but does not count
      // among the run's errors.
      if (!folderSet || !core::WriteFileBytes(QDir(settings.importFolder).filePath(name), file.content)) {
        run.log << QStringLiteral("Impossibile salvare ") + name;
        continue;
      }
      // The two lists grow together, so the reference at one index belongs to the file at the same
      // index. Adding to one without the other would pair files with the wrong references.
      run.filesToImport << core::MakeBarField(name);
      run.references << core::MakeBarField(reference);
      ++run.found;
      run.log << QStringLiteral("nf-eml = ") + name;
    }
    run.log << QString() << QString();
  }
  run.log << QString() << QString();
}

// Writes run.log as it stands, so lines added afterwards do not reach the file. The third run on 7
// May 2024 gives "Log_pec_SdI_2024-05-07-_03.tmp"; the counter is padded to two digits and simply
// grows wider from 100 on.
void SaveRunLog(PecReaderRun& run) {
  int& runs = core::StateOf<ReaderRunCounter>().runs;
  ++runs;
  const QDate today(core::TodayYear(), core::TodayMonth(), core::TodayDay());
  run.logFile = core::WorkingFolders().TempFolder + QStringLiteral("Log_pec_SdI_") +
                today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-_") +
                QStringLiteral("%1").arg(runs, 2, 10, QLatin1Char('0')) + QStringLiteral(".tmp");
  core::WriteTextLines(run.logFile, run.log);
}

// The received invoices imported at once, in the reader's year, duplicates left out for the
// time of this import only.
void ImportAtOnce(const PecReaderSettings& settings) {
  // A reference to the shared setting, not a copy: the import sees the changed value, and the last
  // line puts the user's own choice back. The import folder set below is not restored and stays as
  // the current one.
  int& duplicateCheck = core::Customisation().DocImportDuplicateCheck;
  const int previousCheck = duplicateCheck;
  duplicateCheck = documents::kExcludeDuplicates;
  documents::ReceivedInvoiceImports().PurchaseImportFolder = settings.importFolder;
  ImportReceivedInvoicesInYear(settings.year, ReceivedImportStart::AtOnce);
  duplicateCheck = previousCheck;
}

// Closes every run, also one that could not connect. The order matters: the log is completed and
// saved first, then the import lists are handed over, and only then may the automatic import
// start, since it works from those lists.
void EndOfRun(const PecReaderSettings& settings, const QDateTime& start, PecReaderRun& run) {
  core::HideWaitMessage();
  run.log << QString();
  // run.updated counts documents, not receipts, so two receipts saved into one invoice still give
  // "Aggiornato un solo documento".
  const QString summary = run.updated == 0   ? QStringLiteral("Nessun documento Aggiornato")
                          : run.updated == 1 ? QStringLiteral("Aggiornato un solo documento")
                                             : QStringLiteral("Sono stati aggiornati i dati di ") +
                                                   QString::number(run.updated) + QStringLiteral(" documenti");
  run.log << summary;
  core::ShowMessageText(summary);
  if (run.errors > 0) {
    // The error lines already stand in the log where they happened; they are repeated here
    // together so they can be read at the end.
    run.log << (run.errors == 1
                    ? QStringLiteral("Segnalato un errore")
                    : QStringLiteral("Segnalati ") + QString::number(run.errors) + QStringLiteral(" errori"))
            << QString() << run.errorList;
  }
  if (settings.downloadPurchaseInvoices) {
    // The entries are already bar fields, so they are joined with nothing in between and the bars
    // turn into " - ". Only the log text is changed; the lists themselves keep their bars for the
    // import.
    auto listed = [](const QStringList& l) { return l.join(QString()).replace(u'|', QStringLiteral(" - ")); };
    const QString found = run.found == 0   ? QStringLiteral("Nessun documento di acquisto trovato")
                          : run.found == 1 ? QStringLiteral("Trovato un solo documento")
                                           : QStringLiteral("Sono stati trovati ") + QString::number(run.found) +
                                                 QStringLiteral(" documenti");
    run.log << QString() << QStringLiteral("Lista doc. da Importare: ") + listed(run.filesToImport)
            << QStringLiteral("Lista Rif. SdI dei doc. da Importare: ") + listed(run.references) << QString() << found;
    if (!settings.importAutomatically) core::ShowMessageText(found);
  }
  const QDateTime end = core::Now();
  run.log << QString() << QString()
          << QStringLiteral(">>> Fine: ") + end.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                 QStringLiteral("  T ") + ElapsedSecondsText(start, end) + QStringLiteral(" <<<");
  SaveRunLog(run);
  // Both lists are replaced, never added to, so files of an earlier run cannot be imported again
  // through them. They are filled even when the import is not automatic.
  documents::ReceivedInvoiceImportLists& lists = documents::ReceivedInvoiceImports();
  lists.ImportFileNames = run.filesToImport;
  lists.ImportFileNotes = run.references;
  if (settings.importAutomatically && !run.filesToImport.isEmpty()) ImportAtOnce(settings);
}

}  // namespace certified_mailbox

// Titles are compared exactly, case included. An empty grid or an unknown title gives -1, which
// cell and setCell turn into an empty text and no action.
int SummaryGrid::column(const QString& title) const { return rows.isEmpty() ? -1 : int(rows[0].indexOf(title)); }

// A row shorter than the title row is allowed: value(c) gives an empty text for the cell it lacks.
// An empty result can therefore mean an empty cell, a short row or an unknown column.
QString SummaryGrid::cell(int row, const QString& title) const {
  const int c = column(title);
  return c >= 0 && row >= 0 && row < rows.size() ? rows[row].value(c) : QString();
}

// A short row is filled with empty cells up to the column before writing. An unknown title or a
// row outside the grid is ignored without notice, so a caller that must know checks column first.
void SummaryGrid::setCell(int row, const QString& title, const QString& value) {
  const int c = column(title);
  if (c < 0 || row < 0 || row >= rows.size()) return;
  while (rows[row].size() <= c) rows[row] << QString();
  rows[row][c] = value;
}

// The list's order decides, not the place in the subject: one holding both "notifica di scarto"
// and "invio file" gives 1. The result is the index plus one and is also used as the document
// state, so reordering the list would change what is saved.
int ReceiptKindOfSubject(const QString& subject) {
  static const char* const kKinds[] = {"notifica di scarto", "mancata consegna", "ricevuta di consegna",
                                       "decorrenza termini", "invio file"};
  const QString lower = subject.toLower();
  for (int i = 0; i < 5; ++i)
    if (lower.contains(QLatin1String(kKinds[i]))) return i + 1;
  return 0;
}

// Only the first line holding the start marker counts, even if its value turns out empty. The
// value cannot run over to the next line, and without the end marker it reaches to the end of its
// own line. Both markers are matched with their case.
QString MarkerValue(const QStringList& lines, const QString& start, const QString& end) {
  for (const QString& line : lines) {
    const int at = line.indexOf(start);
    if (at < 0) continue;
    QString rest = line.mid(at + start.size());
    const int stop = rest.indexOf(end);
    if (stop >= 0) rest.truncate(stop);
    return certified_mailbox::TrimControls(rest);
  }
  return {};
}

// Kinds 1 and 2 are read from the Italian sentences of the message, the others from XML elements.
// Only kind 3 yields a delivery date. A marker not found leaves its field empty, and the caller
// gets no other sign of it.
ReceiptData ExtractReceiptData(int kind, const QStringList& lines) {
  ReceiptData r;
  switch (kind) {
    case 1:
      r.fileName = MarkerValue(lines, QStringLiteral("Il file"), QStringLiteral("ricevuto in data"));
      r.identifier = MarkerValue(lines, QStringLiteral("con identificativo"), QStringLiteral("e' stato scartato"));
      break;
    case 2:
      r.fileName = MarkerValue(lines, QStringLiteral("trasmettere al destinatario il file"), QStringLiteral(","));
      r.identifier = MarkerValue(lines, QStringLiteral("con identificativo"), QStringLiteral(","));
      break;
    default:
      r.identifier = MarkerValue(lines, QStringLiteral("<IdentificativoSdI>"), QStringLiteral("</IdentificativoSdI>"));
      r.fileName = MarkerValue(lines, QStringLiteral("<NomeFile>"), QStringLiteral("</NomeFile>"));
      if (kind == 3)
        r.deliveryDate = MarkerValue(lines, QStringLiteral("<DataOraConsegna>"), QStringLiteral("</DataOraConsegna>"));
  }
  // The name is reduced to the form ApplyReceipt compares with the "File XML" column. The
  // identifier keeps its digits only, which also drops quotes or blanks left around it between the
  // markers.
  r.fileName = ReceiptFileNameKey(r.fileName);
  r.identifier = certified_mailbox::KeepOnly(r.identifier, certified_mailbox::IsDigit);
  return r;
}

// Two passes remove two extensions, as in "IT01_0001.xml.p7m", which becomes "IT01_0001.xml" and
// then "IT01_0001". With a single extension the second pass finds no dot and changes nothing.
QString ReceiptFileNameKey(const QString& fileName) {
  QString name = fileName;
  for (int i = 0; i < 2; ++i) {
    const int dot = name.lastIndexOf(u'.');
    if (dot >= 0) name.truncate(dot);
  }
  return certified_mailbox::KeepOnly(name, certified_mailbox::IsNameCharacter);
}

// Cuts the text by position, with no date parsing and no time zone shift: the day is the one
// written. A text under ten characters gives an empty result, as for the receipt kinds that carry
// no delivery date.
QString DeliveryDateOfIso(const QString& iso) {
  if (iso.size() < 10) return {};
  return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
}

bool IsExchangeSystemSender(const QString& address) {
  // The constant begins with "@", so the whole domain has to match; a longer domain that merely
  // ends in the same letters is refused.
  return address.trimmed().toLower().endsWith(QLatin1String(certified_mailbox::kExchangeSenderDomain));
}

// Works in three steps: find the row by file name, write the receipt into its cells, then save the
// document from those cells. The caller's grid is changed in place, and some cells may be written
// even when the result is false.
bool ApplyReceipt(SummaryGrid& grid, const ReceiptData& receipt, int kind, PecReaderRun& run) {
  int row = -1;
  // Row 0 holds the titles, so the search starts at 1 and stops at the first match. The comparison
  // is exact, so the column must hold names in the form ReceiptFileNameKey gives, without
  // extensions.
  for (int r = 1; r < grid.rows.size() && row < 0; ++r)
    if (grid.cell(r, QStringLiteral("File XML")) == receipt.fileName) row = r;
  if (row < 0) {
    certified_mailbox::AddError(run, QStringLiteral("Documento non trovato nel riepilogo"), receipt, kind);
    return false;
  }
  const QString status = grid.cell(row, QStringLiteral("Stato FE"));
  // Only these states give way to a new one: a "Scartata" row can take the later delivery of the
  // same file name, for example. In any other state the state cell and the saved document stay as
  // they are, although the identifier and date cells are still written.
  const bool statusMayChange =
      status.isEmpty() || status == QLatin1String("Scartata") || status == QLatin1String("Decorrenza termini");
  const QString delivery = DeliveryDateOfIso(receipt.deliveryDate);
  const QString statusName = documents::GetEInvoiceStatusName(kind);
  struct Test {
    QString value, column;
  };
  QList<Test> tests{{receipt.identifier, QStringLiteral("Sdi/file (SdI)")},
                    {receipt.fileName, QStringLiteral("File XML")},
                    {delivery, QStringLiteral("Data Cons (SdI)")}};
  if (statusMayChange) tests.append({statusName, QStringLiteral("Stato FE")});
  // Tells whether the receipt brings something new. Values the receipt lacks are not counted as a
  // difference, and the first difference found is enough. A receipt read again on a later run thus
  // finds equal cells and does not save the document a second time.
  bool changed = false;
  for (const Test& t : tests) {
    const QString cell = grid.cell(row, t.column);
    if (t.value.isEmpty() || t.value == cell) continue;
    run.log << QStringLiteral("Diversi_Unit >>> [") + t.value + QStringLiteral("] <> [") + cell + u']';
    changed = true;
    break;
  }
  // Copied before the cells are written, since it is the only way back if saving the document
  // fails. The cells in turn must be written before UpdateDocument, which reads the identifier,
  // date and file name from the row.
  const QStringList before = grid.rows[row];
  grid.setCell(row, QStringLiteral("Sdi/file (SdI)"), receipt.identifier);
  grid.setCell(row, QStringLiteral("File XML"), receipt.fileName);
  grid.setCell(row, QStringLiteral("Data Cons (SdI)"), delivery);
  if (statusMayChange) grid.setCell(row, QStringLiteral("Stato FE"), statusName);
  if (!changed || !statusMayChange) return false;
  using certified_mailbox::DocumentUpdate;
  const DocumentUpdate update = certified_mailbox::UpdateDocument(grid, row, kind, receipt, run);
  // A document not saved keeps its row as it was, so the next run applies the receipt again.
  if (update == DocumentUpdate::Failed) grid.rows[row] = before;
  // For LeftAlone and Failed the receipt is still reported as taken, but no document is counted.
  if (update != DocumentUpdate::Saved) return true;
  // Two receipts of one invoice in a run (a rejection, then the delivery of the file sent again)
  // update one document: the count is of documents.
  const QString document = grid.cell(row, QStringLiteral("Doc.")).trimmed() + u'/' +
                           grid.cell(row, QStringLiteral("/B")).trimmed() + u'/' +
                           QString::number(core::YearOfDateText(grid.cell(row, QStringLiteral("Data"))));
  if (run.updatedDocuments.contains(document)) return true;
  run.updatedDocuments << document;
  run.updated = int(run.updatedDocuments.size());
  // The waiting text changes on the third, sixth, ninth document and so on, not on each one.
  if (run.updated % 3 == 0)
    core::ShowWaitMessage(QStringLiteral("Aggiornati i dati del documento: ") + grid.cell(row, QStringLiteral("Fatt")));
  return true;
}

// With 100 messages, the last 20 give positions 80 to 99, and numbers 11 to 20 give 10 to 19.
// checkLast goes before checkNumbers, but has no effect when lastCount reaches total. With neither
// in force the whole mailbox is read. The clamp keeps a number beyond the end on the last message:
// up to 80 out of 50 gives 49.
MessageRange MessageRangeOf(const PecReaderSettings& settings, int total) {
  MessageRange r{0, total - 1};
  if (settings.checkLast && settings.lastCount < total) {
    r.first = total - settings.lastCount;
  } else if (settings.checkNumbers) {
    r.first = std::clamp(settings.fromNumber - 1, 0, std::max(total - 1, 0));
    r.last = std::clamp(settings.toNumber - 1, 0, std::max(total - 1, 0));
  }
  return r;
}

void ImportReceivedInvoicesInYear(int year, ReceivedImportStart start) {
  // The start choice becomes the mode, 1 for AtOnce and 0 for Window. The year is passed on as
  // given.
  core::calls::RunDocumentImport(
      {.kind = 5, .mode = start == ReceivedImportStart::AtOnce ? 1 : 0, .eInvoice = true, .year = year});
}

// Returns false only when the login failed or a message could not be read. A folder whose count
// cannot be asked, or an error about a single document, still ends with true. The result and the
// import lists of the previous run are emptied first, while the grid is carried on and changed row
// by row.
bool DownloadFromPec(const PecReaderSettings& settings, SummaryGrid& grid, PecReaderRun& run) {
  using namespace certified_mailbox;
  run = PecReaderRun();
  documents::ReceivedInvoiceImports().ImportFileNames.clear();
  documents::ReceivedInvoiceImports().ImportFileNotes.clear();
  // The setting counts from 0 and the account kinds from 1: whichPec 1 asks for kind 2, and any
  // other value for kind 1.
  const MailAccount& account = MailAccountOfKind(settings.whichPec == 1 ? 2 : 1);
  core::OpenWaitWindow(QStringLiteral("Inizio"), false);
  ImapSession imap(ImapEndpointOf(account));
  const QDateTime start = core::Now();
  run.log << QStringLiteral(">>> Inizio importazione Dati dalla pec, cartella: \"") + settings.folder +
                 QStringLiteral("\" <<<  -  ") + start.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  core::UpdateWaitMessage(QStringLiteral("Connessione"));
  QByteArray answer;
  // The login alone first: a failure there is the server's, while a folder that cannot be
  // selected afterwards only means there is nothing to read.
  const bool connected = imap.command({}, QStringLiteral("NOOP"), answer);
  if (connected) run.log << QStringLiteral("Connessione ") + start.toString(QStringLiteral("HH:mm:ss"));
  if (connected && imap.command({}, QStringLiteral("STATUS \"%1\" (MESSAGES)").arg(settings.folder), answer)) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("MESSAGES (\\d+)")).match(QString::fromLatin1(answer));
    const int total = m.hasMatch() ? m.captured(1).toInt() : 0;
    run.log << QStringLiteral("Totale Messaggi = ") + QString::number(total);
    const auto [first, last] = MessageRangeOf(settings, total);
    int unread = 0;  // messages not read in a row
    // The test on total is needed for an empty mailbox: with checkNumbers the range then comes out
    // as 0 to 0, which would ask the server for a message that does not exist.
    for (int position = first; position <= last && total > 0; ++position) {
      core::UpdateWaitBar(position - first + 1, last - first + 1);
      MessageFlags flags;
      QByteArray bytes;
      // The order counts: the first call supplies the UID for the second, and || skips the fetch
      // when it failed. The flags are also read before the message itself, so they show its state
      // before this run touched it.
      if (!ReadUidAndFlags(imap, settings.folder, position + 1, flags) ||
          !imap.fetchMessage(settings.folder, flags.uid, bytes)) {
        // A message not read fails the run, so "Auto incremento" keeps the lower date bound and the
        // next run reads it again; a lost connection ends the run at once.
        NoteUnreadMessage(run, position + 1, imap.lastError());
        // Any message that is read sets the count back to 0, so two failures, a success and two
        // more failures do not stop the run. The third failure in a row does.
        if (++unread >= kMostUnreadInARow) break;
        continue;
      }
      unread = 0;
      const ReceivedMail mail = ParseMimeMessage(bytes);
      const QDate day = mail.date.date();
      bool feRelated = false;
      // Both bounds are inclusive. A message outside them is not examined, but still reaches the
      // flag handling at the end of the loop, because it has been fetched by then.
      const bool inRange =
          !(settings.checkFromDate && day < settings.fromDate) && !(settings.checkToDate && day > settings.toDate);
      if (inRange) {
        run.log << QString() << QString()
                << QStringLiteral("Analizzo il messaggio N. ") + QString::number(position + 1) +
                       QStringLiteral(" del ") + day.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + QString(134, u'<')
                << QStringLiteral("Address...=") + mail.fromAddress << QStringLiteral("Name...=") + mail.fromName
                << QStringLiteral("Obj....=") + mail.subject;
        const QString lower = mail.subject.toLower();
        // The second test compares letters and digits only, so "Invio-Fattura: Elettronica" is
        // recognised as well.
        feRelated = lower.contains(QStringLiteral("invio fattura elettronica")) ||
                    KeepOnly(lower, IsLetterOrDigit).contains(QStringLiteral("inviofatturaelettronica"));
        // One matching sender is enough, either the outer one or one from the mails carried
        // inside. Receipts and invoices are handled only when this holds; the subject alone merely
        // marks the mail as related.
        bool fromExchange = IsExchangeSystemSender(mail.fromAddress);
        for (const QString& inner : mail.innerSenders) fromExchange = fromExchange || IsExchangeSystemSender(inner);
        if (fromExchange) {
          const int kind = ReceiptKindOfSubject(mail.subject);
          // A received invoice counts as related only when purchase invoices are being downloaded.
          // Otherwise it is not handled here, and so it is not left marked as read either.
          if ((kind >= 1 && kind <= 4) || (kind == 5 && settings.downloadPurchaseInvoices)) feRelated = true;
          run.log << lower + QStringLiteral(" >>> Tp=") + QString::number(kind) + QStringLiteral(" < < < < < < < < < ");
          if (kind == 5 && settings.downloadPurchaseInvoices) {
            SaveReceivedInvoices(mail, settings, run);
          } else if (kind >= 1 && kind <= 4) {
            QByteArray text;
            imap.fetchText(settings.folder, flags.uid, text);
            // The receipt's data may lie only inside an encoded part: the decoded parts are
            // searched after the raw lines.
            QStringList lines = QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\r?\n")));
            // MarkerValue stops at the first line with its marker, so a value found in the raw
            // text wins over one in the decoded parts.
            lines += mail.decodedText.split(QRegularExpression(QStringLiteral("\r?\n")));
            const ReceiptData receipt = ExtractReceiptData(kind, lines);
            if (ApplyReceipt(grid, receipt, kind, run)) feRelated = true;
            run.log << QString::fromUtf8(text)
                    << QStringLiteral("StatoFE  =          ") + documents::GetEInvoiceStatusName(kind)
                    << QStringLiteral("IdentificativoSdI = ") + receipt.identifier
                    << QStringLiteral("NomeFile =          ") + receipt.fileName
                    << QStringLiteral("DataOraConsegna =  ") + receipt.deliveryDate << QString() << QString();
          }
        }
      }
      // Puts back the flags of a message that was unread at the start, unless it is a related one
      // the user wants marked as read. STORE with FLAGS replaces the whole set, so writing back
      // "\Flagged" alone also clears a \Seen set meanwhile. A message already seen needs nothing.
      if (!(settings.markFeMailRead && feRelated) && !flags.flags.contains(QStringLiteral("\\Seen"))) {
        QByteArray ignored;
        imap.command(settings.folder, QStringLiteral("UID STORE %1 FLAGS (%2)").arg(flags.uid).arg(flags.flags),
                     ignored);
      }
    }
  } else if (!connected) {
    // Only a failed login gets here; a folder that cannot be read passes by without an error
    // message. EndOfRun follows in both cases, so a log file is written for these runs too.
    core::HideWaitMessage();
    run.failed = true;
    core::ShowError(imap.lastError());
  }
  EndOfRun(settings, start, run);
  return !run.failed;
}

}  // namespace einvoice
