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
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_store_numbers.h"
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
bool PlanPass(MarkingPass& pass, bool mirror, int first, int last) {
  const QIODevice::OpenMode rw = QIODevice::ReadWrite;
  if (!OpenDocumentFile(pass.keys, QStringLiteral("KEY"), mirror, rw)) return true;
  const qint64 lastKey = RecordCountOf(pass.keys, kKeyRecordSize) - 1;
  if (lastKey < first) return true;
  const qint64 end = qMin<qint64>(last, lastKey);
  if (!OpenDocumentFile(pass.headers, QStringLiteral("TST"), mirror, rw)) return true;
  if (!OpenDocumentFile(pass.lines, QStringLiteral("DTT"), mirror, rw)) {
    core::HideWaitMessage();
    core::ShowWarning(QStringLiteral("Attenzione! Archivio dettaglio documento non trovato, cancellazione annullata."));
    return false;
  }
  pass.opened = true;
  const qint64 headerCount = RecordCountOf(pass.headers, kHeaderRecordSize);
  const qint64 lineCount = RecordCountOf(pass.lines, kLineRecordSize);
  std::vector<bool> visited(std::size_t(qMax<qint64>(lineCount, 0)), false);
  DocumentState& d = Doc();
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
      d.CurrentDocHeader = header;
      if (!CheckDocumentAccessSilently()) {
        pass.skipped = true;
        continue;
      }
      ClearDocumentHeader();
      FileRec_TestFatt2v cleared = d.CurrentDocHeader;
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
  ARTC* lines = nullptr;
};

std::vector<OpenOrder> ReadOpenOrders(int first, int last) {
  std::vector<OpenOrder> orders;
  if (!IsCommittedQuantityOrder()) return orders;
  DocumentState& d = Doc();
  for (int n = first; n <= last; ++n) {
    d.CurrentDocNumber = n;
    QString errorText;
    ReadDocumentKey({});
    if (!IsLiveState(d.CurrentDocKey.STATO1)) continue;
    ReadDocumentHeader({});
    ReadDocumentLines({.clearFirst = true}, errorText);
    const Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
    if (h.TrasfIncass || h.ScaricatoMag != 0 || !d.CurrentDocLines || !CheckDocumentAccessSilently()) continue;
    orders.push_back({n, d.CurrentDocLines});
    d.CurrentDocLines = d.CurrentDocLinesTail = nullptr;
  }
  FreeDocumentLines();
  return orders;
}

void GiveBackQuantities(std::vector<OpenOrder>& orders, const QList<int>& marked) {
  DocumentState& d = Doc();
  for (OpenOrder& order : orders) {
    if (marked.contains(order.number)) {
      FreeDocumentLines();
      d.CurrentDocLines = order.lines;
      d.CurrentDocLinesTail = order.lines;
      while (d.CurrentDocLinesTail->Pasucc) d.CurrentDocLinesTail = d.CurrentDocLinesTail->Pasucc;
      RemoveOrderQuantitiesFromArticles();
      FreeDocumentLines();
    } else {
      FreeLineList(order.lines);
    }
    order.lines = nullptr;
  }
}

void FreeOpenOrders(std::vector<OpenOrder>& orders) {
  for (OpenOrder& order : orders) FreeLineList(order.lines);
}

// The e-invoice files (when asked) and the PDF copies of the deleted documents, once their
// deletion is on disk.
void DeleteOutputFiles(const MarkingPass& pass, bool deleteEInvoiceFiles) {
  DocumentState& d = Doc();
  for (int i = 0; i < pass.marked.size(); ++i) {
    d.CurrentDocNumber = pass.marked[i];
    d.CurrentDocHeader = pass.markedHeaders[i];
    if (deleteEInvoiceFiles) DeleteEInvoiceFilesOfCurrentDocument();
    DeletePdfCopiesOfCurrentDocument();
  }
  ClearDocumentHeader();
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
  if (last < first) return;
  DocumentState& d = Doc();
  DocumentCancellation().MarkedNumbers.clear();
  FreeDocumentLines();
  core::OpenWaitWindow(first == last ? QStringLiteral("Cancello il Documento") : QStringLiteral("Cancello i Documenti"),
                       false);
  // One exclusive hold of the files for the whole deletion, the orders' quantities included.
  core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Write);
  if (!lock) {
    core::HideWaitMessage();
    return;
  }
  std::vector<OpenOrder> orders = ReadOpenOrders(first, last);
  MarkingPass main;
  MarkingPass mirror;
  const bool planned = PlanPass(main, false, first, last) && PlanPass(mirror, true, first, last);
  ClearDocumentHeader();
  for (int n : main.marked)
    core::UpdateWaitMessage(QStringLiteral("Cancello il documento N. ") + core::FormatInteger(n));
  if (!planned || !ApplyPasses({&main, &mirror})) {
    FreeOpenOrders(orders);
    core::HideWaitMessage();
    return;
  }
  lock.setNotice(core::ReleaseNotice::NotifyOthers);
  const QList<int> marked = main.marked;
  DocumentCancellation().MarkedNumbers = marked;
  for (QFile* f : {&main.keys, &main.headers, &main.lines, &mirror.keys, &mirror.headers, &mirror.lines}) f->close();
  GiveBackQuantities(orders, marked);
  DeleteOutputFiles(main, deleteEInvoiceFiles);
  // Numbering goes on from the first deleted number only when the deletion took the end of the
  // numbering whole (numbers deleted before count as taken): a document skipped or not reached
  // would otherwise be overwritten by the next new ones.
  const int nextFree = ReadLastDocumentNumber() + 1;
  if (nextFree == last + 1 && nextFree > 1 && !marked.isEmpty() && !main.skipped && main.end == last) {
    d.CurrentDocNumber = first - 1;
    WriteLastDocumentNumber();
  }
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
  core::AddModuleLog(
      2, text + QStringLiteral(" (") + GetDocumentKindTitle() + QStringLiteral(") ") + FormatDocumentLinkTag(), 28);
}

void DeleteDocumentYear() {
  const DocumentState& d = Doc();
  if (!core::AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i documenti relativi all'anno ") +
                      QString::number(d.CurrentDocYear) + GetSeriesCaption()))
    return;
  const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Write);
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
  } files[] = {{"TST", false}, {"KEY", false}, {"DTT", false}, {"DSV", false}, {"NID", false}, {"DAT", false},
               {"TST", true},  {"KEY", true},  {"DTT", true},  {"NID", true},  {"DAT", true}};
  for (const auto& f : files) {
    const QString name = BuildDocumentFileName(QString::fromLatin1(f.extension), f.mirror);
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
