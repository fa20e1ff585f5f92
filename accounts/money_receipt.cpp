// The money receipt.
#include "accounts/money_receipt.h"

#include "accounts/cash_book_windows.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/progressive_numbers.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_records.h"
#include "documents/document_value.h"
#include "storage/field_access.h"

namespace accounts {

// Only the last two digits of the year go into the name, zero-padded: 2005 gives "NP_Ric05", and
// years a century apart share one name.
QString ReceiptNumberName(int year) { return QStringLiteral("NP_Ric%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

int TakeReceiptNumber(int year) {
  int number = 0;
  core::TakeNextProgressiveNumber(number, ReceiptNumberName(year));
  return number;
}

// The question defaults to No; a refusal returns false before anything is saved.
bool UpdateReceiptNumber(int number, int year) {
  if (!core::AskTranslatedYesNo(
          QStringLiteral("Confermi aggiornamento numero progressivo relativo all'anno ") + QString::number(year),
          core::DefaultButton::No))
    return false;
  return core::SaveProgressiveNumber(number, ReceiptNumberName(year));
}

QStringList ReceiptPurposeLines(const QStringList& purpose) {
  constexpr int kWidth = 60;
  QStringList out;
  QString pending;
  // The body runs at least once, so a flush adds a line even when nothing is pending: a blank
  // purpose line prints as an empty line, and an empty purpose still yields one line. Unless
  // final, it stops once fewer than 60 characters remain and leaves them in pending, to be joined
  // with the next text.
  const auto flush = [&out, &pending](bool final) {
    do {
      QString line;
      core::TakeWrappedLine(pending, kWidth, line);
      out << line;
    } while (!pending.isEmpty() && (final || pending.size() >= kWidth));
  };
  for (const QString& line : purpose) {
    pending = (pending + QLatin1Char(' ') + line).trimmed();
    // Lines of 40 and 19 characters join with a space into exactly 60 and keep waiting; 40 and 20
    // make 61 and are wrapped.
    if (core::IsBlank(line) || pending.size() > kWidth) flush(false);
  }
  flush(true);
  return out;
}

QString ReceiptPdfName(int number, const QString& firstNameLine) {
  return QStringLiteral("Ric N ") + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
         firstNameLine;
}

QStringList ReceiptNameLines(storage::PArchivio archive, storage::PuntElem party) {
  if (archive == nullptr || party == nullptr) return {};
  const auto field = [&](int predefined) {
    return storage::GetElementPredefinedFieldValue(archive, party, predefined).trimmed();
  };
  return {field(1), field(2), field(3),
          (field(6) + QLatin1Char(' ') + field(4) + QLatin1Char(' ') + field(5)).trimmed()};
}

documents::Document ReceiptDocument(const ReceiptData& r) {
  documents::Document receipt;
  // It prints as a customer invoice of the receipt's year.
  receipt.ref.kind = 1;
  receipt.ref.year = r.year;
  receipt.header = documents::NewDocumentHeader();
  documents::Rec_TestFatt2v& h = receipt.head();
  // value() gives an empty string past the end of the list, so the empty list ReceiptNameLines
  // returns without a party is accepted here.
  h.DestFattNom1 = r.names.value(0);
  h.DestFattNom2 = r.names.value(1);
  h.DestFattInd = r.names.value(2);
  h.DestFattCit = r.names.value(3);
  h.NUM_FATT = r.number;
  h.ALFN_FATT2 = QStringLiteral("%1").arg(r.number, 2, 10, QLatin1Char('0'));
  h.DGG = quint16(r.day);
  h.DMM = quint16(r.month);
  h.DAA = quint16(r.year);
  h.TOT_FATTURA = r.amount;
  h.DestMercNom = r.amountInWords;
  documents::ARTC* last = nullptr;
  for (const QString& text : ReceiptPurposeLines(r.purpose)) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.DSCR = text;
    documents::AppendLineTo(receipt.lines.chain(), node);
    // Blank lines are still appended but never become last; with no text at all it stays null and
    // the amount stands only in the header total.
    if (!core::IsBlank(text)) last = node;
  }
  // The amount goes on the last printed line that has text.
  if (last != nullptr) {
    // A quantity of 1 makes the line's amount equal its price.
    last->REC.QTA1 = 1;
    last->REC.PRZ = r.amount;
    last->Importo3 = last->REC.PRZ * last->REC.QTA1;
  }
  return receipt;
}

void PrintMoneyReceipt(const MoneyReceiptRequest& request) {
  // Without an installed receipt window the request is silently dropped.
  if (const auto& window = InstalledCashBookWindows().moneyReceipt) window(request);
}

}  // namespace accounts
