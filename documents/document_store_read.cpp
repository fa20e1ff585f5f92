// Reading the current document from the files of its kind, year and series, and repairing
// the main files from the mirror when they are found damaged.
#include <QFile>
#include <vector>

#include "core/messages.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/record_file_io.h"

namespace documents {

namespace document_store_read {

// A line record number that lies in a file of count records.
bool IsLineRecordInFile(qint64 record, qint64 count) { return record >= 0 && record < count; }

}  // namespace document_store_read

using namespace document_store_read;

LineChainWalk WalkLineChain(QFile& file, const FILEKEY_TESTFATT2f& key, LineChain into) {
  LineChainWalk walk;
  const qint64 count = RecordCountOf(file, kLineRecordSize);
  qint64 r = key.REC.NUMRECDETT3;
  // A pointer outside the file (negative included) is damage, never the end of the lines:
  // the mirror is read instead, or the user is told.
  walk.badStart = !IsLineRecordInFile(r, count);
  // A damaged chain may point back into itself: every record is visited at most once.
  std::vector<bool> visited(std::size_t(qMax<qint64>(count, 0)), false);
  while (r >= 0 && r < count && r < kNoRecord) {
    FileRec_DettFatt2v record;
    if (visited[std::size_t(r)]) {
      walk.collected = QStringLiteral("ciclo (dett=%1) (Key-Test=%2) ").arg(r).arg(key.REC.NUMRECTEST);
      walk.stopped = true;
      break;
    }
    visited[std::size_t(r)] = true;
    if (!ReadDocumentLineRecord(file, r, record)) break;
    if (record.NumDoc != key.NumDocu && record.NumDoc >= 1 && key.NumDocu >= 1) {
      walk.collected = QStringLiteral("%1 (dett=%2)  (Key-Test=%3) ").arg(record.NumDoc).arg(r).arg(key.REC.NUMRECTEST);
      walk.stopped = true;
      break;
    }
    ARTC* node = NewDocumentLine();
    node->REC = record.REC_F;
    AppendLineTo(into, node);
    walk.lastGood = r;
    walk.lastGoodRecord = record;
    r = record.NREC_SUCC;
    if (r != kNoRecord && !IsLineRecordInFile(r, count)) {
      walk.collected = QStringLiteral("%1 fuori dal file (dett=%2)  (Key-Test=%3) ")
                           .arg(r)
                           .arg(walk.lastGood)
                           .arg(key.REC.NUMRECTEST);
      walk.stopped = true;
      break;
    }
  }
  return walk;
}

void ReadDocumentKey(StoreFlags flags) {
  DocumentState& d = Doc();
  if (d.CurrentDocNumber < 1) d.CurrentDocNumber = 1;
  ResetDocumentKey();
  const core::LockSlotGuard lock = HoldDocumentFilesIf(flags.lock, core::SlotUse::Read);
  if (!lock) return;
  QFile file;
  if (OpenDocumentFileForRead(file, QStringLiteral("KEY"), flags.mirror) &&
      d.CurrentDocNumber < RecordCountOf(file, kKeyRecordSize)) {
    if (!ReadDocumentKeyRecord(file, d.CurrentDocNumber, d.CurrentDocKey)) ResetDocumentKey();
    if (d.CurrentDocKey.STATO1 == 'A') ResetDocumentKey();
  }
}

void ReadDocumentHeader(StoreFlags flags) {
  DocumentState& d = Doc();
  ClearDocumentHeader();
  const qint32 record = d.CurrentDocKey.REC.NUMRECTEST;
  if (record < 0 || record >= kNoRecord) return;
  const core::LockSlotGuard lock = HoldDocumentFilesIf(flags.lock, core::SlotUse::Read);
  if (!lock) return;
  QFile file;
  if (OpenDocumentFileForRead(file, QStringLiteral("TST"), flags.mirror) &&
      record < RecordCountOf(file, kHeaderRecordSize)) {
    if (!ReadDocumentHeaderRecord(file, record, d.CurrentDocHeader)) ClearDocumentHeader();
  }
}

void ReadDocumentLines(StoreFlags flags, QString& errorText) {
  ReadDocumentLines(flags, errorText, CurrentLineChain());
}

void ReadDocumentLines(StoreFlags flags, QString& errorText, LineChain into) {
  const bool mirror = flags.mirror;
  DocumentState& d = Doc();
  errorText.clear();
  if (flags.clearFirst) FreeLineChain(into);
  FILEKEY_TESTFATT2f& key = d.CurrentDocKey;
  if (key.REC.NUMRECDETT3 == kNoRecord) return;
  core::LockSlotGuard lock = HoldDocumentFilesIf(flags.lock, core::SlotUse::Read);
  if (!lock) return;
  QFile file;
  // Opened for writing when it can be, so that a broken chain can be cut.
  if (!OpenDocumentFile(file, QStringLiteral("DTT"), mirror, QIODevice::ReadWrite) &&
      !OpenDocumentFileForRead(file, QStringLiteral("DTT"), mirror))
    return;
  errorText = ReadLineChainAt(file, key, into);
  file.close();
  lock.release();
  if (!errorText.isEmpty() && flags.warn)
    core::ShowError(QStringLiteral("Nella lettura del dettaglio del documento N. %1").arg(key.NumDocu));
}

QString ReadLineChainAt(QFile& file, FILEKEY_TESTFATT2f& key, LineChain into) {
  const LineChainWalk walk = WalkLineChain(file, key, into);
  QString errorText;
  if (walk.badStart)
    errorText = QStringLiteral("Doc. %1 Inizio dettaglio %2 mentre il Max è %3")
                    .arg(key.NumDocu)
                    .arg(key.REC.NUMRECDETT3)
                    .arg(RecordCountOf(file, kLineRecordSize) - 1);
  if (walk.stopped) {
    // The chain is cut where it went wrong.
    if (walk.lastGood < 0) {
      key.REC.NUMRECDETT3 = kNoRecord;
    } else if (file.isWritable()) {
      FileRec_DettFatt2v lastGoodRecord = walk.lastGoodRecord;
      lastGoodRecord.NREC_SUCC = kNoRecord;
      WriteDocumentLineRecord(file, walk.lastGood, lastGoodRecord);
      file.flush();
    }
    errorText = QStringLiteral("Testata doc. %1 dett. ").arg(key.NumDocu) + walk.collected;
  }
  return errorText;
}

void ReadCurrentDocumentHeader() {
  const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
  if (!lock) {
    core::ShowError(QStringLiteral("Nella lettura del documento N.%1").arg(Doc().CurrentDocNumber));
    return;
  }
  ReadDocumentKey({});
  ReadDocumentHeader({});
}

bool ReadCurrentDocument() {
  DocumentState& d = Doc();
  QString errorText;
  {
    const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
    if (!lock) {
      core::ShowError(QStringLiteral("Nella lettura del documento N.%1").arg(d.CurrentDocNumber));
      return false;
    }
    EnsureMirrorFiles();
    ReadDocumentKey({});
    ReadDocumentHeader({});
    ReadDocumentLines({.clearFirst = true}, errorText);
  }
  if (errorText.isEmpty() && d.CurrentDocHeader.REC.NumDoc == d.CurrentDocKey.NumDocu) return true;

  // The main files are damaged: the mirror is read and, when sound, copied back.
  {
    const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
    if (!lock) {
      core::ShowError(QStringLiteral("Nella lettura del documento N.%1").arg(d.CurrentDocNumber));
      return false;
    }
    ReadDocumentKey({.mirror = true});
    ReadDocumentHeader({.mirror = true});
    ReadDocumentLines({.mirror = true, .warn = true, .clearFirst = true}, errorText);
  }
  if (!errorText.isEmpty()) return false;
  // A mirror that does not hold the document (its key beyond the file or not written) has
  // nothing to repair from: an empty document must not be written over the damaged one.
  if (d.CurrentDocKey.STATO1 == 'A') {
    core::ShowError(QStringLiteral("Nella lettura del documento N.%1").arg(d.CurrentDocNumber));
    return false;
  }
  if (d.CurrentDocHeader.REC.NumDoc != d.CurrentDocKey.NumDocu) return false;
  // The document was read whole from the mirror: a failed repair leaves the main files as they
  // were, and the mirror is read again next time.
  RepairCurrentDocumentMainFiles();
  return true;
}

}  // namespace documents
