// The document context kept around a routine that reads other documents, and the listing of a
// lines file record by record (the integrity check's viewer), chains and states as stored.
#include <QFile>

#include "core/number_format.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/documents_services.h"
#include "documents/line_packing.h"
#include "documents/line_pricing.h"

namespace documents {

// Keeps the current document and lists a lines file as rows of text. The guard copies the current
// kind, year, series and number when it is built and puts them back when it is destroyed.
// ReadLineFileRows points that same shared state at the file it is asked for and does not restore
// it, so a caller that must keep its document holds a guard around the call.
DocumentContextGuard::DocumentContextGuard()
    : kind_(Doc().CurrentDocKind),
      year_(Doc().CurrentDocYear),
      series_(GetCurrentSeriesIndex()),
      number_(Doc().CurrentDocNumber) {}

DocumentContextGuard::~DocumentContextGuard() {
  Doc().CurrentDocKind = kind_;
  Doc().CurrentDocYear = year_;
  SetCurrentSeriesIndex(series_);
  Doc().CurrentDocNumber = number_;
}

bool ReadLineFileRows(int kind, int year, int series, std::vector<QStringList>& rows) {
  // Cleared before anything can fail, so a false result never leaves rows of an earlier file.
  rows.clear();
  Doc().CurrentDocKind = kind;
  Doc().CurrentDocYear = year;
  SetCurrentSeriesIndex(series);
  // Held until the function returns, so the lock covers the whole listing and not just the
  // opening.
  const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
  if (!lock) return false;
  QFile file;
  if (!OpenDocumentFileForRead(file, QStringLiteral("DTT"), false)) return false;
  const int quantityCode = GetQuantityFormatCode();
  const int priceCode = GetPriceFormatCode();
  const qint64 count = RecordCountOf(file, kLineRecordSize);
  rows.reserve(std::size_t(count));
  for (qint64 r = 0; r < count; ++r) {
    FileRec_DettFatt2v line;
    // A record that cannot be read ends the listing; the rows before it stay and the result is
    // still true.
    if (!ReadDocumentLineRecord(file, r, line)) break;
    rows.push_back({QString::number(r), core::FormatIntegerBlankZero(line.NumDoc),
                    core::FormatIntegerBlankZero(line.NREC_SUCC), QString(QLatin1Char(line.Stato3)), line.REC_F.CODART,
                    line.REC_F.DSCR, core::FormatNumber(quantityCode, true, line.REC_F.QTA1),
                    core::FormatNumber(priceCode, true, line.REC_F.PRZ),
                    core::FormatNumber(priceCode, true, line.REC_F.CstUlt)});
  }
  return true;
}

}  // namespace documents
