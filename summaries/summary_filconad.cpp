// The FILCONAD invoice summary file of the listed invoices.
#include "summaries/summary_filconad.h"

#include <optional>

#include "core/clock.h"
#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/tables_vat.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/vat_routines.h"
#include "exchange/exchange_services.h"
#include "summaries/summary_document_read.h"

namespace summaries {

namespace {

// Turns invoice headers into the fixed-width FILCONAD export. WriteFilconadSummaryOf asks first,
// reads the numbering setting once, collects a line for each document it can read and may show,
// and writes them together under the current date's name. FilconadLineOf joins fields that the
// small helpers have already cut and padded, so the columns stay in place only while each helper
// returns exactly the width asked for.
constexpr int kSupplierAnswer = 28;
constexpr int kCustomerAnswer = 6;
constexpr int kVatSlots = 4;
constexpr int kWriteAttempts = 3;

// Trimmed, cut to width and right-aligned with blanks.
QString AlphaField(const QString& text, int width) { return text.trimmed().left(width).rightJustified(width, u' '); }

// Without "." and blanks, zero-padded on the left (a longer text keeps its last digits).
QString NumericField(QString text, int width) {
  text.remove(u'.').remove(u' ');
  // With width 7, "12.345" gives "0012345" and "123456789" gives "3456789".
  return text.length() > width ? text.right(width) : text.rightJustified(width, u'0');
}

QString AmountField(double value) { return NumericField(core::FormatCentsText(value), 13); }

QString RateField(double vatValue) {
  return NumericField(core::FormatTenthsDigits(documents::GetVatRateFromTable(vatValue)).left(3), 3);
}

// The name is tested first, so a document with "DEBITO" in its name is "ND" even when its credit
// note flag is set.
QString DocumentTypeOf(const documents::Rec_TestFatt2v& h) {
  if (h.NomeDoc.toUpper().contains(QStringLiteral("DEBITO"))) return QStringLiteral("ND");
  return h.NotaCreditoOk ? QStringLiteral("NC") : QStringLiteral("FA");
}

}  // namespace

QString FilconadFileName(const QDate& day) {
  return QStringLiteral("FILCONAD-%1-%2-%3.txt")
      .arg(day.year())
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString FilconadLineOf(const documents::Document& document, bool alphanumericNumbers) {
  const documents::Rec_TestFatt2v& h = document.head();
  // The setting holds "supplier code|cooperative code": the record carries the supplier's.
  const QString supplier = exchange::FilconadMultipleSupplierCodes()
                               ? h.RISPOSTE3[kSupplierAnswer]
                               : core::FirstBarField(exchange::FilconadSupplierCodeSetting());
  // The part before the VAT slots takes 17 + 17 + 2 + 7 + 15 + 8 + 13 = 79 characters; five blocks
  // of 34 then make up the 249 of kFilconadLineWidth.
  QString line = AlphaField(supplier, 17) + AlphaField(h.RISPOSTE3[kCustomerAnswer], 17) + DocumentTypeOf(h) +
                 NumericField(QString::number(h.NUM_FATT), 7);
  const QString alpha = alphanumericNumbers ? h.ALFN_FATT2.trimmed().left(15) : QString();
  // Added even when empty, since leaving it out would shift the date and the amounts by 15
  // columns.
  line += alpha.leftJustified(15, u' ');
  line += QStringLiteral("%1%2%3")
              .arg(h.DAA, 4, 10, QLatin1Char('0'))
              .arg(h.DMM, 2, 10, QLatin1Char('0'))
              .arg(h.DGG, 2, 10, QLatin1Char('0'));
  line += AmountField(h.TOT_FATTURA);
  const QString blanks(5, u' ');
  // Slots count from 1 in the header's arrays. An unused slot is still written, to hold its 34
  // columns (13 + 3 + 5 + 13). The tax is worked out from the taxable amount: 200 at a rate of 22
  // gives 44.
  for (int i = 1; i <= kVatSlots; ++i) {
    const double taxable = h.TOTALI_IMP[i];
    line += AmountField(taxable) + RateField(h.ALQ_IVA[i]) + blanks +
            AmountField(taxable * core::GetVatRateOfCode(h.ALQ_IVA[i]) / 100);
  }
  // A fifth block of the same shape, with zero amounts and rate.
  line += AmountField(0) + QStringLiteral("000") + blanks + AmountField(0);
  return line;
}

bool WriteFilconadSummaryOf(const SummaryScope& scope, const QList<SummaryDocumentRef>& refs) {
  const QString name = FilconadFileName(core::CurrentDate());
  if (!core::AskYesNo(QStringLiteral("Confermi esportazione Riepilogo su Filconad \"") + name + u'"')) return false;
  // The kind's parameters (the numbering) for the lines; each document read as a value.
  const bool alphanumericNumbers = documents::ReadDocumentParametersOf(scope.kind, scope.series).DocAlphanumericNumber;
  const int kind = scope.kind;
  documents::DocumentReaders readers;
  QStringList lines;
  for (const SummaryDocumentRef& ref : refs) {
    // Skipped before any read, as such a row names no document.
    if (ref.number < 1 || ref.year < 1) continue;
    const std::optional<documents::Document> document = ReadRowDocument(readers, kind, ref);
    if (document && documents::MayAccessDocument(document->head()))
      lines << FilconadLineOf(*document, alphanumericNumbers);
  }
  const QString folder = core::GetFilconadFolder();
  const QString path = core::WorkingFolder(folder).file(name);
  bool written = false;
  // Only the folder check and the write are repeated; the lines are built once. The && keeps the
  // write from being tried when the folder check fails, and the loop ends at the first success.
  for (int attempt = 0; attempt < kWriteAttempts && !written; ++attempt)
    written = core::EnsureFolderExists(folder) && core::WriteTextLines(path, lines);
  if (!written) {
    core::ShowError(QStringLiteral("Scrittura su ") + name);
    return false;
  }
  core::ShowMessageText(QStringLiteral("Fine scrittura su file"));
  return true;
}

}  // namespace summaries
