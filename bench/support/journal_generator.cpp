/*
 * Builds a journal in memory, one packed record per entry after a blank one, and writes it in a
 * single call, aborting on failure. Every call resets the program's state and targets the same
 * path, so a new journal takes the previous one's place.
 */
#include "support/journal_generator.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "warehouse/journal_store.h"

namespace bench_support {

namespace {

// Static, so the folder outlives each call and returned paths stay usable until the program exits.
const QString& Folder() {
  static QTemporaryDir dir;
  static const QString folder = dir.path() + QLatin1Char('/');
  return folder;
}

}  // namespace

QString WriteWarehouseJournal(int n, const std::function<void(warehouse::REC_PNOT2v&, int)>& vary) {
  core::ResetAllState();
  core::WorkingFolders().WarehouseJournalFolder = core::WorkingFolder(Folder());
  QByteArray bytes = warehouse::BlankJournalRecord();
  bytes.reserve(qsizetype(n + 1) * warehouse::kJournalRecordSize);
  for (int i = 1; i <= n; ++i) {
    warehouse::REC_PNOT2v p;
    p.NumPN = i;
    p.PNG = quint16(1 + (i * 7) % 28);
    p.PNM = quint16(1 + (i * 13) % 12);
    p.PNA = kJournalYear;
    // Called last, so it may replace the number and date; an empty function would throw here.
    vary(p, i);
    bytes += warehouse::PackJournalRecord(p);
  }
  const QString path = core::WorkingFolders().WarehouseJournalFolder.file(
      warehouse::GetJournalFileName(kJournalYear, warehouse::JournalKind::Warehouse));
  if (!core::WriteFileBytes(path, bytes)) std::abort();
  return path;
}

}  // namespace bench_support
