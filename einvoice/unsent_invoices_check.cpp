// The scan of the invoice header files for invoices not yet sent.
#include "einvoice/unsent_invoices_check.h"

#include <QFile>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_texts.h"
#include "documents/header_packing.h"

namespace einvoice {

// Builds the list of sales invoices still waiting for the exchange system, ready for a grid. The
// scan turns the request into packed date bounds, walks the header file of each chosen series and
// year under a read lock, filters the records and formats the accepted ones as text rows. Titles
// and rows are separate lists matched only by position, so a column added or moved in one must
// change in the other.
QStringList UnsentCheckTitles() {
  return {QStringLiteral("N."),       QStringLiteral("gg"),    QStringLiteral("Doc."), QStringLiteral("Data"),
          QStringLiteral("Fat"),      QStringLiteral("Stato"), QStringLiteral("Nome"), QStringLiteral("Tot.Doc."),
          QStringLiteral("File XML"), QStringLiteral("/B")};
}

namespace {

// A bit mask within StampatoDoc3, not a value to compare: 12 & 8 gives 8, so the invoice counts as
// sent, while 4 & 8 gives 0.
constexpr int kSentByPec = 8;

// Reads the date bounds from the result, so the scan must set them before the first record is
// tested.
bool IsTaken(const documents::FileRec_TestFatt2v& record, const UnsentCheckRequest& request,
             const UnsentCheckResult& result) {
  if (record.Stato2 == 'A' || record.Stato2 == 'V') return false;
  const documents::Rec_TestFatt2v& h = record.REC;
  // In data mode an invoice is open only while its sDati_SdI text is shorter than 15 characters
  // and StatoFE is still 0; either one filled closes it.
  const bool open = request.sdiDataMode ? h.sDati_SdI.size() < 15 && h.StatoFE == 0 : !(h.StampatoDoc3 & kSentByPec);
  const int packed = core::PackDate(h.DGG, h.DMM, h.DAA);
  return open && packed >= result.lowerBound && packed <= result.upperBound;
}

// The total of a credit note is shown with its sign reversed, and an invalid document date gives 0
// days instead of a meaningless difference.
QStringList RowOf(const documents::Rec_TestFatt2v& h, int number, const UnsentCheckRequest& request, QChar series) {
  QString name = h.DestFattNom1 + QLatin1Char(' ') + h.DestFattNom2;
  name.replace(QLatin1Char(':'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
  const QDate date(h.DAA, h.DMM, h.DGG);
  return {QString::number(number),
          QString::number(date.isValid() ? date.daysTo(request.referenceDate) : 0),
          core::FormatIntegerBlankZero(h.NumDoc),
          core::DateText(h.DGG, h.DMM, h.DAA),
          h.ALFN_FATT2,
          documents::FormatDocumentSentFlags(h.StampatoDoc3),
          name.trimmed(),
          core::FormatNumber(core::SystemData().TotalsFormat, false, h.NotaCreditoOk ? -h.TOT_FATTURA : h.TOT_FATTURA),
          h.nf_Xml,
          QString(series)};
}

}  // namespace

UnsentCheckResult RunUnsentCheckScan(const UnsentCheckRequest& request) {
  UnsentCheckResult result;
  // With a reference date of 20 March and daysAgo 5 the last day taken is 15 March, itself
  // included. A start date after that day leaves the list empty.
  const QDate upper = request.referenceDate.addDays(-request.daysAgo);
  result.upperBound = core::PackDate(upper.day(), upper.month(), upper.year());
  result.lowerBound = core::PackDate(request.fromDate.day(), request.fromDate.month(), request.fromDate.year());
  // The header files of each series and year, named and locked by themselves: the document being
  // edited keeps its kind, year and series.
  constexpr int kind = documents::kSalesInvoice;
  for (const QChar letter : request.seriesLetters) {
    // A gives 0 and C gives 2; a letter beyond L is held at 11, the last series index.
    const int series = std::clamp(letter.unicode() - 'A', 0, 11);
    for (int year = request.fromDate.year(); year <= request.referenceDate.year(); ++year) {
      // The guard lives for one turn of the year loop, so a single series and year is locked at a
      // time. If the slot cannot be had, that pair is passed over and the scan goes on.
      const core::LockSlotGuard lock =
          documents::HoldDocumentSlot(documents::DocumentLockSlotFor(kind, series, year), core::SlotUse::Read);
      if (!lock) continue;
      QFile file;
      if (!documents::OpenDocumentFileAt(
              file, documents::DocumentFileNameFor(kind, year, series, QStringLiteral("TST"), false),
              QIODevice::ReadOnly))
        continue;
      const qint64 records = documents::RecordCountOf(file, documents::kHeaderRecordSize);
      for (qint64 i = 0; i < records; ++i) {
        documents::FileRec_TestFatt2v record;
        if (!documents::ReadDocumentHeaderRecord(file, i, record) || !IsTaken(record, request, result)) continue;
        // Numbering comes from the rows already gathered, so it runs on across series and years
        // and does not restart with each file.
        result.rows.append(
            RowOf(record.REC, int(result.rows.size()) + 1, request, documents::SeriesLetterFromIndex(series)));
      }
    }
  }
  // With no rows the label stays empty.
  const int count = int(result.rows.size());
  if (count > 0)
    result.label =
        request.sdiDataMode
            ? QStringLiteral("Importare i Dati dal SdI di ") + core::FormatInteger(count) + QStringLiteral(" doc.")
            : QStringLiteral("N. ") + core::FormatInteger(count) + QStringLiteral(" doc. da inviare con pec al SdI");
  return result;
}

quint32 UnsentCellBackground(int row, int column, int currentRow, int currentColumn, quint32 salesColour) {
  constexpr quint32 kGreen = 0x00F200, kLightGreen = 0xA6FFA6, kRowWhite = 0xFFFFFF;
  // The current row is tested first, so its highlight replaces the striping. Row 0 is the list's
  // first and is white, row 1 takes the sales colour.
  if (row == currentRow) return column == currentColumn ? kGreen : kLightGreen;
  return (row + 1) % 2 == 1 ? kRowWhite : salesColour;
}

}  // namespace einvoice
