// The record viewer's reading of the document files.
#include "utilities/record_viewer.h"

#include <QFile>

#include "core/clock.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace {

// Lists the fixed-size records of a document file as rows of text. ReadDocumentRecords finds the
// file from the choice, checks its size against the record size and passes each record index to
// RowOf, which reads the record and fills the cells for its kind. The cells must follow the order
// of the titles in TitlesOf, as nothing else ties the two together. The grid has the shape of the
// log viewer's, with titles in row 0, so the same filters work on it.
constexpr qint64 kMaxRecords = 99999999;

RecordViewerWindow& Window() { return core::StateOf<RecordViewerWindow>(); }

QString N(qint64 value) { return core::FormatIntegerBlankZero(value); }
// A zero state byte becomes an empty text; otherwise the cell would hold a null character.
QString C(char state) { return state == 0 ? QString() : QString(QLatin1Char(state)); }

QStringList TitlesOf(DocumentRecordKind kind) {
  switch (kind) {
    case DocumentRecordKind::Key:
      return {QStringLiteral("N."), QStringLiteral("N.Doc"),    QStringLiteral("Rec-Test"),
              QStringLiteral("St"), QStringLiteral("Rec-Dett"), QStringLiteral("NumFatt")};
    case DocumentRecordKind::Header:
      return {QStringLiteral("N."), QStringLiteral("N.Doc"), QStringLiteral("P.IVA"),
              QStringLiteral("St"), QStringLiteral("Nome"),  QStringLiteral("Data")};
    case DocumentRecordKind::Line:
      return {QStringLiteral("N."), QStringLiteral("N.Doc"),  QStringLiteral("N.Succ"),
              QStringLiteral("St"), QStringLiteral("Codice"), QStringLiteral("Descrizione")};
  }
  return {};
}

QString ExtensionOf(DocumentRecordKind kind) {
  switch (kind) {
    case DocumentRecordKind::Key: return QStringLiteral("KEY");
    case DocumentRecordKind::Header: return QStringLiteral("TST");
    case DocumentRecordKind::Line: return QStringLiteral("DTT");
  }
  return {};
}

// One row of record n, or false when the row is not shown (a cancelled or forbidden header).
bool RowOf(QFile& file, DocumentRecordKind kind, qint64 n, qint64 shown, QStringList& row) {
  switch (kind) {
    case DocumentRecordKind::Key: {
      documents::FILEKEY_TESTFATT2f key;
      if (!documents::ReadDocumentKeyRecord(file, n, key)) return false;
      row = {N(n), N(key.NumDocu), N(key.REC.NUMRECTEST), C(key.STATO1), N(key.REC.NUMRECDETT3), N(key.NumFatt)};
      return true;
    }
    case DocumentRecordKind::Header: {
      documents::FileRec_TestFatt2v current;
      if (!documents::ReadDocumentHeaderRecord(file, n, current)) return false;
      // The record has to be read before this test, since both the state and the access check
      // depend on its contents.
      if (current.Stato2 == 'A' || !documents::MayAccessDocument(current.REC)) return false;
      const documents::Rec_TestFatt2v& h = current.REC;
      // Header rows are numbered by the rows already shown, so skipped records leave no gap; key
      // and line rows carry the record's index in the file, counted from 0.
      row = {N(shown),
             N(current.NumDoc),
             h.PartitaIva,
             C(current.Stato2),
             h.DestFattNom1 + QLatin1Char(' ') + h.DestFattNom2,
             core::DateText(h.DGG, h.DMM, h.DAA)};
      return true;
    }
    case DocumentRecordKind::Line: {
      documents::FileRec_DettFatt2v line;
      if (!documents::ReadDocumentLineRecord(file, n, line)) return false;
      row = {N(n), N(line.NumDoc), N(line.NREC_SUCC), C(line.Stato3), line.REC_F.CODART, line.REC_F.DSCR};
      return true;
    }
  }
  return false;
}

}  // namespace

int RecordSizeOf(DocumentRecordKind kind) {
  switch (kind) {
    case DocumentRecordKind::Key: return documents::kKeyRecordSize;
    case DocumentRecordKind::Header: return documents::kHeaderRecordSize;
    case DocumentRecordKind::Line: return documents::kLineRecordSize;
  }
  // A value outside the enum gives 1 and not 0, because callers divide by the size.
  return 1;
}

QString RecordFileSizeLine(qint64 bytes, int recordSize) {
  // Whole records only. With 1005 bytes and a record size of 100 there are 10 records and the
  // quotient is again 100, so only the remainder of 5 reveals the damage.
  const qint64 records = bytes / recordSize;
  // Also keeps the division by records below from dividing by zero.
  if (records == 0) return {};
  QString line = QStringLiteral("Size file = %1   N.rec = %2 >>>  Size File x Rec = %3  Size Rec = %4")
                     .arg(bytes)
                     .arg(records)
                     .arg(bytes / records)
                     .arg(recordSize);
  // Stray bytes past the last whole record are a damaged file, even when too few to show in the quotient.
  if (bytes % recordSize != 0) line += QStringLiteral(" >>>>>>  E R R O R E <<<<<<");
  return line;
}

RecordViewerResult ReadDocumentRecords(const RecordViewerChoice& choice) {
  RecordViewerResult result;
  result.grid << TitlesOf(choice.records);
  // The files of the kind, year and series chosen, by their names: the session is left alone.
  QFile file(documents::DocumentFileNameFor(choice.documentKind, choice.year, choice.series,
                                            ExtensionOf(choice.records), choice.mirrorCopy));
  // On failure the result still has its title row, with opened false and an empty size line.
  if (!file.open(QIODevice::ReadOnly)) return result;
  result.opened = true;
  const int size = RecordSizeOf(choice.records);
  result.sizeLine = RecordFileSizeLine(file.size(), size);
  // The integer division leaves out a partial record at the end, so the loop asks only for records
  // that are wholly in the file.
  qint64 limit = std::min(kMaxRecords, file.size() / size);
  // Limits the records read, not the rows shown: with 100 allowed and 30 headers skipped, 70 rows
  // appear. A maximum of 0 shows none.
  if (choice.limitRecords) limit = std::min<qint64>(limit, choice.maxRecords);
  qint64 shown = 0;
  for (qint64 n = 0; n < limit; ++n) {
    QStringList row;
    // A record that cannot be read or shown is passed over and the loop goes on with the next.
    if (RowOf(file, choice.records, n, shown, row)) {
      result.grid << row;
      ++shown;
    }
  }
  return result;
}

void SetRecordViewerWindow(RecordViewerWindow window) { Window() = std::move(window); }

void ShowDocumentRecordViewer() {
  // An empty std::function tests false, and calling one would throw.
  if (Window()) Window()();
}

}  // namespace utilities
