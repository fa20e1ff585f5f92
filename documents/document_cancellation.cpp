// Deleting documents: the marking passes over the main files and the mirror, planned whole and
// written with an undo of every record, the committed quantities of deleted orders, the last
// used number, and the removal of a year's files.
#include "documents/document_cancellation.h"

#include <QFile>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/wait_window.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store_files.h"
#include "documents/document_value.h"
#include "documents/einvoice_file_hooks.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/record_file_io.h"

namespace documents {

namespace document_cancellation {

CancellationWriteHook& WriteHook() {
  static CancellationWriteHook hook;  // installed once for the run
  return hook;
}

// One record to write: where, what it held and what it gets.
struct RecordWrite {
  QFile* file = nullptr;
  qint64 record = 0;
  QByteArray before;
  QByteArray after;
};

// The three files of one pass and the writes planned in them.
struct MarkingPass {
  QFile keys, headers, lines;
  std::vector<RecordWrite> writes;
  QList<int> marked;
  QList<FileRec_TestFatt2v> markedHeaders;  // the headers of the marked documents, as they were
  bool opened = false;
  bool skipped = false;  // a document the user may not touch was left
  qint64 end = -1;       // the last number the pass reached
};

// The documents first..last of one set of files planned as deleted; nothing planned when the
// key or header file cannot be opened; false when the line file is missing.
bool PlanPass(MarkingPass& pass, const DocumentRef& files, bool mirror, int first, int last) {
  const QIODevice::OpenMode rw = QIODevice::ReadWrite;
  const auto open = [&](QFile& file, const char* extension) {
    return OpenDocumentFileAt(file, DocumentFileNameOf(files, QString::fromLatin1(extension), mirror), rw);
  };
  if (!open(pass.keys, "KEY")) return true;
  const qint64 lastKey = RecordCountOf(pass.keys, kKeyRecordSize) - 1;
  if (lastKey < first) return true;
  const qint64 end = qMin<qint64>(last, lastKey);
  if (!open(pass.headers, "TST")) return true;
  if (!open(pass.lines, "DTT")) {
    core::HideWaitMessage();
    core::ShowWarning(QStringLiteral("Attenzione! Archivio dettaglio documento non trovato, cancellazione annullata."));
    return false;
  }
  pass.opened = true;
  const qint64 headerCount = RecordCountOf(pass.headers, kHeaderRecordSize);
  const qint64 lineCount = RecordCountOf(pass.lines, kLineRecordSize);
  std::vector<bool> visited(std::size_t(qMax<qint64>(lineCount, 0)), false);
  for (qint64 n = first; n <= end; ++n) {
    QByteArray keyBytes;
    if (!ReadRecordAt(pass.keys, n, kKeyRecordSize, keyBytes)) break;
    pass.end = n;
    const FILEKEY_TESTFATT2f key = UnpackKeyRecord(keyBytes);
    const qint32 headerRecord = key.REC.NUMRECTEST;
    if (headerRecord >= 0 && headerRecord < headerCount) {
      QByteArray headerBytes;
      if (!ReadRecordAt(pass.headers, headerRecord, kHeaderRecordSize, headerBytes)) break;
      const FileRec_TestFatt2v header = UnpackHeaderRecord(headerBytes);
      if (!CheckDocumentAccessOf(header.REC, false)) {
        pass.skipped = true;
        continue;
      }
      FileRec_TestFatt2v cleared = NewDocumentHeader();
      cleared.Stato2 = 'A';
      pass.writes.push_back({&pass.headers, headerRecord, headerBytes, PackHeaderRecord(cleared)});
      pass.marked.append(int(n));
      pass.markedHeaders.append(header);
    }
    // The chain is walked at most once per record of the file, and never into the lines of
    // another document.
    qint64 r = key.REC.NUMRECDETT3;
    for (qint64 steps = 0; r >= 0 && r < lineCount && steps < lineCount && !visited[std::size_t(r)]; ++steps) {
      visited[std::size_t(r)] = true;
      QByteArray lineBytes;
      if (!ReadRecordAt(pass.lines, r, kLineRecordSize, lineBytes)) break;
      FileRec_DettFatt2v line = UnpackLineRecord(lineBytes);
      if (line.NumDoc != key.NumDocu && line.NumDoc >= 1 && key.NumDocu >= 1) break;
      const qint64 next = line.NREC_SUCC;
      if (line.Stato3 != 'A') {
        line.Stato3 = 'A';
        pass.writes.push_back({&pass.lines, r, lineBytes, PackLineRecord(line)});
      }
      r = next;
    }
    pass.writes.push_back({&pass.keys, n, keyBytes, PackKeyRecord(DeletedKeyRecord())});
  }
  return true;
}

// Writes the planned records of the passes in turn; on a failure every record written is put
// back and false returned.
bool ApplyPasses(const std::vector<MarkingPass*>& passes) {
  std::vector<const RecordWrite*> done;
  bool ok = true;
  QString failedFile;
  for (MarkingPass* pass : passes) {
    for (const RecordWrite& w : pass->writes) {
      const CancellationWriteHook& hook = WriteHook();
      const bool allowed = !hook || hook(int(done.size()));
      if (!allowed || !WriteRecordAt(*w.file, w.record, w.after)) {
        ok = false;
        failedFile = w.file->fileName();
        break;
      }
      done.push_back(&w);
    }
    if (!ok) break;
    for (QFile* f : {&pass->keys, &pass->headers, &pass->lines})
      if (f->isOpen() && !f->flush()) {
        ok = false;
        failedFile = f->fileName();
      }
    if (!ok) break;
  }
  if (ok) return true;
  for (auto it = done.rbegin(); it != done.rend(); ++it) WriteRecordAt(*(*it)->file, (*it)->record, (*it)->before);
  for (MarkingPass* pass : passes)
    for (QFile* f : {&pass->keys, &pass->headers, &pass->lines})
      if (f->isOpen()) f->flush();
  core::HideWaitMessage();
  core::ShowError(QStringLiteral("Impossibile scrivere l'archivio ") + failedFile +
                  QStringLiteral(", cancellazione annullata: i documenti sono rimasti come erano."));
  return false;
}

// The open orders among first..last, read with their lines while the caller holds the files:
// their committed or incoming quantities go back once they are deleted.
struct OpenOrder {
  int number = 0;
  DocumentLines lines;
};

std::vector<OpenOrder> ReadOpenOrders(const DocumentRef& files, int first, int last) {
  std::vector<OpenOrder> orders;
  if (!IsCommittedQuantityOrderOf(files.kind)) return orders;
  const auto open = [&files](QFile& file, const char* extension) {
    return OpenDocumentFileAt(file, DocumentFileNameOf(files, QString::fromLatin1(extension), false),
                              QIODevice::ReadOnly);
  };
  QFile keys, headers, lines;
  if (!open(keys, "KEY")) return orders;
  open(headers, "TST");
  open(lines, "DTT");
  for (int n = qMax(first, 1); n <= last; ++n) {
    FILEKEY_TESTFATT2f key;
    if (!ReadDocumentKeyRecord(keys, n, key) || !IsLiveState(key.STATO1)) continue;
    FileRec_TestFatt2v header;
    if (!headers.isOpen() || !ReadDocumentHeaderRecord(headers, key.REC.NUMRECTEST, header))
      header = NewDocumentHeader();
    const Rec_TestFatt2v& h = header.REC;
    if (h.TrasfIncass || h.ScaricatoMag != 0 || key.REC.NUMRECDETT3 == kNoRecord || !lines.isOpen()) continue;
    OpenOrder order{n, {}};
    WalkLineChain(lines, key, order.lines.chain());
    if (order.lines.empty() || !CheckDocumentAccessOf(h, false)) continue;
    orders.push_back(std::move(order));
  }
  return orders;
}

void GiveBackQuantities(int kind, std::vector<OpenOrder>& orders, const QList<int>& marked) {
  for (OpenOrder& order : orders)
    if (marked.contains(order.number)) RemoveOrderQuantitiesFromArticlesOf(kind, order.lines.first());
}

// The e-invoice files (when asked) and the PDF copies of the deleted documents, once their
// deletion is on disk.
void DeleteOutputFiles(const DocumentRef& files, const MarkingPass& pass, bool deleteEInvoiceFiles) {
  if (pass.marked.isEmpty()) return;
  // The files are named by the deleted documents' kind, whatever the editing session holds.
  const DocumentParameters params = ReadDocumentParametersOf(files.kind, files.series);
  for (int i = 0; i < pass.marked.size(); ++i) {
    Document deleted;
    deleted.ref = files;
    deleted.ref.number = pass.marked[i];
    deleted.header = pass.markedHeaders[i];
    if (deleteEInvoiceFiles) DeleteEInvoiceFilesOf(deleted, params);
    DeletePdfCopiesOf(deleted, params);
  }
}

QString MarkedNumbersText(const QList<int>& marked) {
  QString text;
  for (int n : marked) text += QLatin1Char(' ') + core::FormatInteger(n);
  return text;
}

}  // namespace document_cancellation

using namespace document_cancellation;

DocumentCancellationState& DocumentCancellation() { return core::StateOf<DocumentCancellationState>(); }

FILEKEY_TESTFATT2f DeletedKeyRecord() { return FILEKEY_TESTFATT2f{}; }

void SetCancellationWriteHook(CancellationWriteHook hook) { WriteHook() = std::move(hook); }

void DeleteDocumentRange(int first, int last, bool deleteEInvoiceFiles) {
  DeleteDocumentRangeOf(CurrentDocumentRef(), first, last, deleteEInvoiceFiles);
}

void DeleteDocumentRangeOf(const DocumentRef& files, int first, int last, bool deleteEInvoiceFiles) {
  if (last < first) return;
  DocumentCancellation().MarkedNumbers.clear();
  core::OpenWaitWindow(first == last ? QStringLiteral("Cancello il Documento") : QStringLiteral("Cancello i Documenti"),
                       false);
  // One exclusive hold of the files for the whole deletion, the orders' quantities included.
  core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Write);
  if (!lock) {
    core::HideWaitMessage();
    return;
  }
  std::vector<OpenOrder> orders = ReadOpenOrders(files, first, last);
  MarkingPass main;
  MarkingPass mirror;
  const bool planned = PlanPass(main, files, false, first, last) && PlanPass(mirror, files, true, first, last);
  for (int n : main.marked)
    core::UpdateWaitMessage(QStringLiteral("Cancello il documento N. ") + core::FormatInteger(n));
  if (!planned || !ApplyPasses({&main, &mirror})) {
    core::HideWaitMessage();
    return;
  }
  lock.setNotice(core::ReleaseNotice::NotifyOthers);
  const QList<int> marked = main.marked;
  DocumentCancellation().MarkedNumbers = marked;
  for (QFile* f : {&main.keys, &main.headers, &main.lines, &mirror.keys, &mirror.headers, &mirror.lines}) f->close();
  GiveBackQuantities(files.kind, orders, marked);
  DeleteOutputFiles(files, main, deleteEInvoiceFiles);
  // Numbering goes on from the first deleted number only when the deletion took the end of the
  // numbering whole (numbers deleted before count as taken): a document skipped or not reached
  // would otherwise be overwritten by the next new ones.
  const int nextFree = ReadLastDocumentNumberOf(files) + 1;
  const bool numberingBack =
      nextFree == last + 1 && nextFree > 1 && !marked.isEmpty() && !main.skipped && main.end == last;
  if (numberingBack) WriteLastDocumentNumberOf(files, qMax(0, first - 1));
  lock.release();
  core::HideWaitMessage();
  if (marked.isEmpty()) {
    core::ShowMessageText(QStringLiteral("Nessun documento cancellato"));
    return;
  }
  const QString text =
      (first == last ? QStringLiteral("Cancellato Documento N.") : QStringLiteral("Cancellati Documenti:")) +
      MarkedNumbersText(marked);
  core::ShowMessageText(text);
  // The log names the number the numbering went back to, else the last document deleted.
  DocumentRef named = files;
  named.number = numberingBack ? qMax(0, first - 1) : marked.last();
  core::AddModuleLog(
      2,
      text + QStringLiteral(" (") + GetDocumentKindTitle(files.kind) + QStringLiteral(") ") + DocumentLinkTagOf(named),
      28);
}

void DeleteDocumentYear() { DeleteDocumentYearOf(CurrentDocumentRef()); }

void DeleteDocumentYearOf(const DocumentRef& files) {
  if (!core::AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i documenti relativi all'anno ") +
                          QString::number(files.year) + SeriesCaptionOf(files.kind, files.series),
                      core::DefaultButton::No))
    return;
  const core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Write);
  if (!lock) return;
  // Every file is first moved aside; only when all moved are they removed, so a refusal part
  // way puts the year back whole.
  struct Moved {
    QString name, aside;
  };
  std::vector<Moved> moved;
  const struct {
    const char* extension;
    bool mirror;
  } fileSet[] = {{"TST", false}, {"KEY", false}, {"DTT", false}, {"DSV", false}, {"NID", false}, {"DAT", false},
                 {"TST", true},  {"KEY", true},  {"DTT", true},  {"NID", true},  {"DAT", true}};
  for (const auto& f : fileSet) {
    const QString name = DocumentFileNameOf(files, QString::fromLatin1(f.extension), f.mirror);
    if (!QFile::exists(name)) continue;
    const QString aside = name + QStringLiteral(".Del");
    QFile::remove(aside);
    if (!QFile::rename(name, aside)) {
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) QFile::rename(it->aside, it->name);
      core::ShowError(QStringLiteral("Impossibile cancellare il file ") + name +
                      QStringLiteral(", cancellazione annullata: i documenti sono rimasti come erano."));
      return;
    }
    moved.push_back({name, aside});
  }
  for (const Moved& m : moved) QFile::remove(m.aside);
}

}  // namespace documents
