// The FILCONAD built-in layouts: types 0 to 8 and 10 (a header per DdT group, a detail per
// article line) and type 6, Coop (one record per article line).
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "exchange/filconad_export.h"

namespace exchange {

namespace filconad_builtin {

// Article field read for the pieces per pack; when it is blank, the type 7 detail and the Coop
// record write "1" instead.
constexpr int kSlotPiecesPerPack = 42;

// The field notations of the built-in records.
QString Z(const QString& text, int width) { return core::FitNumericField(text, width, true, true); }
QString Zk(const QString& text, int width) { return core::FitNumericField(text, width, true, false); }
QString R(const QString& text, int width) { return core::FitTextRight(text, width); }
// Dots and blanks go before the fit, so "12.05.24" fills a field of six as "120524".
QString Rd(QString text, int width) { return R(text.remove(u'.').remove(u' '), width); }
QString L(const QString& text, int width) { return core::FitTextLeft(text, width); }
QString B(int width) { return QString(width, u' '); }

// A number of a record: zero-filled to width and never cut; one too long is noted in the run.
QString ZN(FilconadRun& run, const QString& text, int width, const char* field) {
  // The length is judged without dots and blanks, so "1.234" counts as four digits. A number that
  // does not fit is noted, not raised: building goes on, and WriteFilconadRecords refuses the
  // document afterwards.
  QString digits = core::TrimControls(text);
  digits.remove(u'.').remove(u' ');
  run.overflows.fits(QString::fromUtf8(field), digits, width);
  return Z(text, width);
}

QString Cents(double v) { return core::FormatCentsText(v); }
QString Thousandths(double v) { return core::FormatThousandthsDigits(v); }

// Needs run.document, which the builders set before their first record.
const documents::Rec_TestFatt2v& Head(const FilconadRun& run) { return run.document->head(); }
bool CreditNote(const FilconadRun& run) { return Head(run).NotaCreditoOk; }
QString NF(const FilconadRun& run) { return CreditNote(run) ? QStringLiteral("N") : QStringLiteral("F"); }
QString DocumentDate(const FilconadRun& run) {
  const documents::Rec_TestFatt2v& h = Head(run);
  return core::YearToTwoDigits(h.DAA) + core::IntToTwoDigits(h.DMM) + core::IntToTwoDigits(h.DGG);
}
QString Customer(const FilconadRun& run) { return Head(run).RISPOSTE3[27]; }
QString Total(FilconadRun& run) { return ZN(run, Cents(Head(run).TOT_FATTURA), 13, "totale documento"); }
// A date of more than six characters or with "/" as AAMMGG; six digits kept as written.
QString ReferenceDate(const QString& text) {
  // SetDdtReference leaves the "PV" store suffix in the date text, so it is cut here before the
  // conversion: "12/05/2024 PV0123" is converted from "12/05/2024" alone.
  if (text.size() > 6 || text.contains(u'/')) {
    const qsizetype pv = text.indexOf(QStringLiteral("PV"), 0, Qt::CaseInsensitive);
    return core::DateTextToYYMMDD((pv < 0 ? text : text.left(pv)).trimmed());
  }
  return text;
}

// The shared start takes 31 characters and the tail of the type 97, which gives 128; type 3 has a
// tail of 69 and ends at 100. A change to one field must be balanced by the blanks around it. The
// total in types 0 and 1 is the whole document's, repeated in the header of each DdT.
QString HeaderRecord(FilconadRun& run) {
  const int type = run.layoutType;
  const QString counter = type == 7 ? B(5) : Z(core::FormatIntegerBlankZero(run.counter), 5);
  QString r = QStringLiteral("01") + counter +
              Z(documents::DocumentNumberTextOf(Head(run), run.parameters.alphanumericNumbers), 6) +
              R(DocumentDate(run), 6) + Z(run.ddtNumber, 6) + Rd(run.ddtDate, 6);
  const QString store = R(run.storeCode, 15), eur = QStringLiteral("EUR");
  switch (type) {
    case 1:
      return r + B(9) + R(run.supplierCode, 6) + B(1) + R(Customer(run), 6) + B(24) + store + B(1) + NF(run) + eur +
             B(18) + Total(run);
    case 2:
    case 4:
    case 8:
    case 10:
      return r + R(run.supplierCode, 15) + B(1) + R(Customer(run), 15) + R(run.cooperativeCode, 15) + store + B(1) +
             NF(run) + eur + B(31);
    case 3: return r + R(run.supplierCode, 15) + B(31) + store + B(8);
    case 5: return r + B(46) + store + B(2) + eur + B(31);
    case 7: return r + B(55) + Zk(run.storeCode, 6) + B(36);
    default:
      return r + B(9) + R(run.supplierCode, 6) + B(13) + NF(run) + B(21) + R(Customer(run), 11) + B(23) + Total(run);
  }
}

QString VatDigits(double rate, int code) { return Z(core::FormatNumber(code, true, rate), 2); }

QString DetailLineRecord(FilconadRun& run) {
  const documents::Rec_DettFatt2v& l = *run.line;
  const int type = run.layoutType;
  // These types write quantity and amount without the minus and mark the return in the tail: -3
  // pieces at 2.50 become 3 and 7.50 with the return flag "1".
  const bool absolute = type == 2 || type == 5 || type == 8 || type == 10;
  const double quantity = absolute ? std::fabs(l.QTA1) : l.QTA1;
  const double amount = quantity * run.netPrice;
  const bool gift = documents::IsGiftLine(l.DSCR, Head(run).DAA);
  // Tests the list price, not the net one, so a line brought to zero by its discounts is not free
  // on that ground.
  const bool free = core::IsZero(l.PRZ) || gift;
  const double rate = core::GetVatRateOfCode(l.IVA3);
  QString code;
  switch (type) {
    case 1: code = Zk(l.CODART, 15); break;
    case 2:
    case 5: code = R(core::StripProductionLot(l.CODART), 15); break;
    case 8:
    case 10: code = R(documents::GetArticleBarcodeByCode(l.CODART), 15); break;
    case 3:
    case 7: code = L(l.CODART, 15); break;
    default: code = R(l.CODART, 15);
  }
  // The implied decimals differ by type and by field. For 3 pieces at 2.50, type 1 counts the
  // price in thousandths (2500) but the amount in cents (750); type 10 counts both in cents.
  const bool centsPrice = type == 4 || type == 10;
  const bool centsAmount = type == 1 || type == 3 || type == 7 || type == 10;
  QString r = QStringLiteral("02") + (type == 7 ? B(5) : Z(core::FormatIntegerBlankZero(run.counter), 5)) + code +
              L(l.DSCR, 30) + (type == 7 ? L(l.UM3, 2) : R(l.UM3, 2)) + ZN(run, Cents(quantity), 7, "quantità") +
              ZN(run, centsPrice ? Cents(run.netPrice) : Thousandths(run.netPrice), 9, "prezzo netto") +
              ZN(run, centsAmount ? Cents(amount) : Thousandths(amount), 9, "importo riga");
  const QString exempt = core::IsZero(rate) ? QStringLiteral("1") : QStringLiteral(" ");
  if (type == 7) {
    const QString pieces = documents::GetArticleFieldByCode(l.CODART, kSlotPiecesPerPack);
    r += B(1) + Z(core::IsBlank(pieces) ? QStringLiteral("1") : pieces, 3) + B(1) +
         VatDigits(rate, core::Tables().VatRateFormat) + B(1);
  } else {
    r += QStringLiteral("0000") + exempt + VatDigits(rate, 0) + B(1);
  }
  const QString one = QStringLiteral("1");
  // With 87 characters already written, the tail of 13 ends type 3 at 100 like its header, and the
  // tail of 41 ends types 0, 1, 2, 5, 7, 8 and 10 at 128.
  switch (type) {
    case 2:
    case 5:
    case 8:
    case 10: {
      // In a credit note the flag is set on every line, whatever the sign of its quantity.
      const QString ret = l.QTA1 < 0 || CreditNote(run) ? one : QStringLiteral(" ");
      return r + (free ? QStringLiteral("6") : one) + B(17) + ret + B(22);
    }
    case 3: return r + (CreditNote(run) ? QStringLiteral("R") : QStringLiteral(" ")) + B(12);
    case 4: return r + (free ? QStringLiteral("6") : one) + B(12);
    // The credit note wins over the gift, and a zero price alone does not count as a gift here,
    // unlike in the types that test free.
    case 7: return r + (CreditNote(run) ? QStringLiteral("2") : gift ? QStringLiteral("6") : one) + B(40);
    default: return r + (free ? QStringLiteral("2") : one) + B(40);
  }
}

// Types whose quantity field cannot carry a minus sign.
bool SignedQuantityLayout(int type) {
  // Types 2, 5, 8 and 10 stay out because DetailLineRecord gives them the absolute quantity; this
  // list and its absolute flag must change together.
  return type == 0 || type == 1 || type == 3 || type == 4 || type == 7 || type > 10 || type < 0;
}

// SetDdtReference has to come first, as it takes the store code from the "PV" part that
// ReferenceDate then drops. The counter rises before the record is built, so the first header is 1
// and the details that follow repeat its number until the next header.
void WriteFixedHeaderRecord(FilconadRun& run, const QString& number, const QString& date) {
  SetDdtReference(run, number, date);
  run.ddtDate = ReferenceDate(run.ddtDate);
  run.headerWritten = true;
  ++run.counter;
  run.records << HeaderRecord(run);
}

// Each record stands alone: it repeats document, DdT and store data that the other types keep in a
// header. The widths add up to 128, and the net price is counted with five decimals, so 2.50 is
// written as 250000 after leading zeros.
QString CoopRecord(FilconadRun& run) {
  const documents::Rec_DettFatt2v& l = *run.line;
  // A six-character store code gets "01" to fill the eight-character field; codes of other lengths
  // go in as they are.
  const QString store = run.storeCode.size() == 6 ? run.storeCode + QStringLiteral("01") : run.storeCode;
  const QString pieces = documents::GetArticleFieldByCode(l.CODART, kSlotPiecesPerPack);
  return R(run.supplierCode, 6) + Zk(DocumentDate(run), 6) +
         Zk(documents::DocumentNumberTextOf(Head(run), run.parameters.alphanumericNumbers), 6) + Zk(run.ddtDate, 6) +
         Zk(run.ddtNumber, 5) + R(store, 8) + R(CreditNote(run) ? QStringLiteral("36") : QStringLiteral("01"), 2) +
         Rd(l.CODART, 6) + ZN(run, Cents(l.QTA1), 7, "quantità") +
         Z(core::IsBlank(pieces) ? QStringLiteral("1") : pieces, 4) +
         ZN(run, core::FormatFiveDecimalsDigits(run.netPrice), 9, "prezzo netto") + L(l.DSCR, 30) +
         QStringLiteral("1") + B(32);
}

}  // namespace filconad_builtin
using namespace filconad_builtin;

void BuildFixedFilconadRecords(const documents::Document& document, FilconadRun& run) {
  run.document = &document;
  // The change stays in the run, so the record functions see a type from 0 to 10.
  if (run.layoutType < 0 || run.layoutType > 10) run.layoutType = 0;
  run.headerWritten = false;
  run.counter = 0;
  int lineNumber = 0;
  for (const documents::ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc) {
    // DdT reference lines are counted too, so a reported number is the line's position in the
    // document.
    ++lineNumber;
    QString number, date;
    if (core::ParseDeliveryNoteReference(node->REC.DSCR, true, true, number, date)) {
      WriteFixedHeaderRecord(run, number, date);
      continue;
    }
    // Article lines ahead of the first DdT reference still need a header: it gets no DdT number or
    // date, and the store code from the document's answers.
    if (!run.headerWritten) WriteFixedHeaderRecord(run, QString(), QString());
    run.line = &node->REC;
    run.netPrice = FilconadNetPrice(node->REC, document.ref.kind);
    if (node->REC.QTA1 < 0 && SignedQuantityLayout(run.layoutType)) run.negativeLines << QString::number(lineNumber);
    // Set just around the detail, so an overflow in a header is noted without a line number.
    run.overflows.line = QStringLiteral("riga ") + QString::number(lineNumber);
    run.records << DetailLineRecord(run);
    run.overflows.line.clear();
  }
  run.line = nullptr;
}

void BuildCoopFilconadRecords(const documents::Document& document, FilconadRun& run) {
  run.document = &document;
  // Gives the lines before the first DdT reference an empty number and date and the store code of
  // the document's answers; later references replace all three.
  SetDdtReference(run, QString(), QString());
  int lineNumber = 0;
  for (const documents::ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc) {
    ++lineNumber;
    QString number, date;
    if (core::ParseDeliveryNoteReference(node->REC.DSCR, true, true, number, date)) {
      SetDdtReference(run, number, date);
      run.ddtDate = ReferenceDate(run.ddtDate);
      continue;
    }
    run.line = &node->REC;
    run.netPrice = FilconadNetPrice(node->REC, document.ref.kind);
    // Its quantity field writes the minus among the zeros, as the signed types do.
    if (node->REC.QTA1 < 0) run.negativeLines << QString::number(lineNumber);
    run.overflows.line = QStringLiteral("riga ") + QString::number(lineNumber);
    run.records << CoopRecord(run);
    run.overflows.line.clear();
  }
  run.line = nullptr;
}

}  // namespace exchange
