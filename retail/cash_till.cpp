// The touch cash form's arithmetic and the receipt preview.
#include "retail/cash_till.h"

#include <QLocale>
#include <cmath>

#include "core/clock.h"
#include "core/letterhead.h"
#include "core/number_format.h"
#include "core/payment_kinds.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/text_utils.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "utilities/utilities_services.h"

namespace retail {

// Works the payment and write-off boxes of one ReceiptValues for a touch till and lays the same
// values out as a text receipt. The amounts stay as text: each key edits a box, then recalc()
// derives total and change from the boxes again. CashActivePayment, in the shared CashForm()
// state, decides whether keypad and delete act on the current payment or on the write-off.
// PrintCashPreview() ends the path: it settles when asked, builds and shows the text, and stores
// the payments if the printed preview closes the till.
CashFormState& CashForm() { return core::StateOf<CashFormState>(); }

CashTill::CashTill(ReceiptValues& v, bool ret) : values(v), isReturn(ret) {}

// Counts just the boxes within paymentCount: text left in a later box after the count went down
// stays there but adds nothing.
double CashTill::paidTotal() const {
  double paid = ReceiptAmount(values.payments[0]);
  if (values.paymentCount > 1) paid += ReceiptAmount(values.payments[1]);
  if (values.paymentCount == 3) paid += ReceiptAmount(values.payments[2]);
  return paid;
}

// Subtotal 12.35 with write-off 0.35 gives total 12.00, and 20.00 paid gives change 8.00. Pass
// reformat false while a box is being typed in, otherwise a half-written amount would be rewritten
// under the user's fingers.
void CashTill::recalc(bool reformat) {
  const double total = core::RoundByFormat(kReceiptAmountCode, false, values.subtotal - ReceiptAmount(values.writeOff));
  values.total = core::FormatNumber(kReceiptAmountCode, false, total);
  if (reformat)
    for (int i = 0; i < values.paymentCount && i < 3; ++i)
      values.payments[i] = ReceiptAmountText(ReceiptAmount(values.payments[i]));
  const double paid = paidTotal();
  // With nothing paid the change is empty, not minus the total; settle() relies on this to know
  // that it must take the total.
  values.change = paid != 0 ? core::FormatNumber(kReceiptAmountCode, false, paid - total) : QString();
}

ReceiptCellLook ReceiptGridCellLook(int row, int column) {
  constexpr int kTexts[] = {0x000000, 0x800000, 0x000080, 0x0000FF};  // black, navy, maroon, red
  constexpr int kStripe = 0xFAF0E6;                                   // RGB 230, 240, 250
  ReceiptCellLook look;
  if (column >= 0 && column < 4) look.text = kTexts[column];
  look.bold = column == 2 || column == 3;
  look.background = row % 2 == 1 ? 0xFFFFFF : kStripe;
  // Integer arithmetic on each byte, rounding down: white 255 becomes 239, and the stripe's 230,
  // 240, 250 become 216, 225, 235.
  if (column == 2) {  // each channel 6 % darker
    int darker = 0;
    for (int shift : {0, 8, 16}) darker |= (((look.background >> shift) & 0xFF) * 94 / 100) << shift;
    look.background = darker;
  }
  return look;
}

ChangeLook CashTill::changeLook() const {
  const double change = ReceiptAmount(values.change);
  if (change > 0) return ChangeLook::Positive;
  if (change < 0) return ChangeLook::Negative;
  return ChangeLook::Zero;
}

void CashTill::selectField(bool toPayment) {
  CashForm().CashActivePayment = toPayment;
  if (!toPayment) return;
  // Stops before the current payment, whose text may still be in the middle of typing; with two
  // payments only the first is reformatted.
  for (int i = 0; i < values.paymentCount - 1 && i < 3; ++i)
    values.payments[i] = ReceiptAmountText(ReceiptAmount(values.payments[i]));
}

// Mirrors the clamped count into ReceiptState() and moves the keypad to the payment. The boxes are
// not cleared, whether the count rises or falls.
void CashTill::setPaymentCount(int n) {
  values.paymentCount = qBound(1, n, 3);
  ReceiptState().ReceiptPaymentCount = values.paymentCount;
  selectField(true);
}

void CashTill::keypadInput(const QString& text) {
  if (CashForm().CashActivePayment) {
    currentPayment() += text;
    // The banknote list explains how the amount was reached, which no longer holds once digits are
    // typed in.
    history.clear();
  } else {
    values.writeOff += text;
  }
  recalc(false);
}

// Adds to the current payment even when the write-off is the active field: a box of 5.00 and a key
// of 2000 cents give 25.00.
void CashTill::addBanknote(int cents) {
  QString& box = currentPayment();
  box = ReceiptAmountText(ReceiptAmount(box) + cents / 100.0);
  // The index is clamped as in currentPayment(), so kind and amount land in the same slot.
  values.kinds[qBound(1, values.paymentCount, 3) - 1] = 0;
  history << core::FormatNumber(kReceiptQuantityCode, false, cents / 100.0);
  recalc(true);
}

void CashTill::choosePaymentKind(int kind) {
  // A kind chosen after the current box was filled belongs to the next payment. With one payment
  // of 20.00 and kind 2 chosen, the count becomes 2 and kinds[1] takes 2, while the first payment
  // keeps its kind. From the third payment on there is no next slot, so its own kind changes.
  if (autoPayment) {
    if (values.paymentCount == 1 && !values.payments[0].trimmed().isEmpty())
      setPaymentCount(2);
    else if (values.paymentCount == 2 && !values.payments[1].trimmed().isEmpty())
      setPaymentCount(3);
  }
  values.kinds[qBound(1, values.paymentCount, 3) - 1] = qBound(0, kind, 5);
  if (autoSettle) settle();
}

void CashTill::settle() {
  // Nothing to do when the payments already cover the total exactly. (Paid less the change is the
  // total whenever anything is paid, so that alone would never let "=" fill a second payment.)
  const double paid = paidTotal();
  // The tolerance absorbs binary fractions and a difference of about one cent, so a settled
  // receipt is not settled again.
  if (paid != 0 && std::fabs(paid - (values.subtotal - ReceiptAmount(values.writeOff))) <= 0.01) return;
  // The box is emptied before the change is read, so that the change reflects the other payments
  // alone: total 30 with a first payment of 10 gives change -20, and the second box receives 20.
  clearActiveField(true);
  double due = 0;
  if (values.paymentCount == 1)
    due = values.change.isEmpty() ? ReceiptAmount(values.total) : ReceiptAmount(values.change);
  else
    due = ReceiptAmount(values.change);
  due = std::fabs(due);
  // A return has a negative subtotal, so the money handed back is entered as negative too: a total
  // of -30 gives 30, then -30.
  if (isReturn) due = -due;
  currentPayment() = ReceiptAmountText(due);
  recalc(true);
}

void CashTill::roundOffCents() {
  // trunc() cuts towards zero, so the cents keep the sign of the subtotal: 12.35 gives 0.35 and a
  // return's -12.35 gives -0.35. They are added to a write-off already present.
  const double cents = values.subtotal - std::trunc(values.subtotal);
  values.writeOff = ReceiptAmountText(ReceiptAmount(values.writeOff) + cents);
  recalc(false);
}

void CashTill::writeOffRest() {
  // Replaces the write-off instead of adding to it: subtotal 50 with 45 paid gives write-off 5,
  // total 45 and change 0.
  values.writeOff = ReceiptAmountText(values.subtotal - paidTotal());
  recalc(false);
}

void CashTill::deleteLastCharacter() {
  QString& box = CashForm().CashActivePayment ? currentPayment() : values.writeOff;
  box.chop(1);
  recalc(false);
}

// With force the payment is cleared whatever field is active, as settle() needs. The write-off
// goes back to the chosen voucher's value, not to empty.
void CashTill::clearActiveField(bool force) {
  if (force || CashForm().CashActivePayment) {
    currentPayment().clear();
    history.clear();
  } else {
    values.writeOff = GetVoucherValueText();
  }
  recalc(false);
}

// Payment kinds and the chosen voucher survive; the count returns to 1, which also makes the
// payment the active field.
void CashTill::clearAll() {
  for (QString& p : values.payments) p.clear();
  history.clear();
  values.writeOff = GetVoucherValueText();
  setPaymentCount(1);
  recalc(false);
}

// Any number outside 1..5 removes the voucher. The loyalty state is updated before
// GetVoucherValueText() is asked, and its answer replaces a write-off typed by hand.
void CashTill::chooseVoucher(int n) {
  LoyaltyState& l = Loyalty();
  if (n >= 1 && n <= 5) {
    l.VoucherNumber = n;
    l.VoucherText = FormatVoucherOffer(GetVoucherPoints(n), GetVoucherValue(n));
  } else {
    l.VoucherNumber = 0;
    l.VoucherText.clear();
  }
  values.writeOff = GetVoucherValueText();
  recalc(false);
}

namespace {

// The characters of codes 32 to 166 only.
QString PrintableText(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c.unicode() >= 32 && c.unicode() <= 166) out += c;
  return out;
}

struct PreviewWidths {
  int d, q, p, w;
};

PreviewWidths Widths() {
  const RetailParameters& r = RetailParams();
  PreviewWidths w{};
  w.d = r.PreviewDescriptionChars > 0 ? r.PreviewDescriptionChars : core::GetRegisterDescriptionLength();
  w.q = r.PreviewQuantityChars > 0 ? r.PreviewQuantityChars : 3;
  w.p = r.PreviewPriceChars > 0 ? r.PreviewPriceChars : 6;
  // The extra 1 is the blank that column() puts between quantity and price: 24, 3 and 6 characters
  // make a line of 34.
  w.w = w.d + w.q + w.p + 1;
  return w;
}

}  // namespace

QStringList BuildReceiptPreviewText(const ReceiptLinesView& lines, const ReceiptValues& v, bool isReturn,
                                    const QDateTime& now) {
  const PreviewWidths w = Widths();
  QStringList out;
  auto column = [&](const QString& a, const QString& b, const QString& c) {
    out << core::FitTextLeft(a, w.d) + core::FitTextRight(b, w.q) + QLatin1Char(' ') + core::FitTextRight(c, w.p);
  };
  // For lines without amounts: they are shortened to the description's width, and one with no
  // printable character left is dropped rather than printed empty.
  auto text = [&](const QString& t) {
    const QString clean = core::AbbreviateWordsToFit(PrintableText(t), w.d);
    if (!clean.isEmpty()) out << clean;
  };
  auto centred = [&](const QString& t) { out << core::FitTextCenter(t, w.w); };
  const QString heading = RetailParams().PreviewHeading;
  if (!heading.isEmpty()) {
    const QStringList fields = heading.split(QLatin1Char('|'));
    for (int i = 0; i < fields.size() && i < 1001; ++i) {
      if (i == fields.size() - 1 && fields.at(i).isEmpty()) break;  // after the last field's mark
      centred(fields.at(i));
    }
  } else {
    out << QString();
    for (const QString& line : core::Letterhead().UserDataLines)
      if (!line.trimmed().isEmpty()) centred(line);
    out << QString() << QString() << QString();
  }
  const QString dashes = QStringLiteral("---------------------------------------");
  const QString shortDashes = QStringLiteral("---------------");
  column(QStringLiteral("Descizione"), QStringLiteral("Qtà"), QStringLiteral("Prezzo"));
  column(dashes, shortDashes, shortDashes);
  for (const ReceiptRow& row : lines.rows) {
    // A row without price or quantity is a note among the articles, so it gets no figures.
    if (row.unitPrice == 0 || row.quantity == 0)
      text(row.text);
    else
      column(row.text, core::FormatNumber(kReceiptQuantityCode, false, row.quantity),
             core::FormatNumber(kReceiptAmountCode, false, row.unitPrice));
  }
  column(dashes, shortDashes, shortDashes);
  if (!v.writeOff.trimmed().isEmpty()) column(QStringLiteral("Abbuono"), QString(), v.writeOff);
  if (isReturn) {
    column(QStringLiteral("RESO"), QString(), v.total);
  } else {
    column(QStringLiteral("Totale"), QString(), v.total);
    centred(QString(w.w, QLatin1Char('-')));
    text(QStringLiteral("Pagamento"));
    for (int i = 0; i < v.paymentCount && i < 3; ++i)
      if (!v.payments[i].trimmed().isEmpty()) column(core::GetPaymentKindName(v.kinds[i]), QString(), v.payments[i]);
    if (!v.change.trimmed().isEmpty()) column(QStringLiteral("Resto"), QString(), v.change);
  }
  if (v.printTaxCode && !v.taxCode.trimmed().isEmpty()) {
    const QString stars = QStringLiteral("***************************");
    out << QString() << stars << QStringLiteral("  Codice Fiscale Cliente") << QStringLiteral("    ") + v.taxCode
        << stars << QString();
  }
  const LoyaltyState& l = Loyalty();
  const double total = ReceiptAmount(v.total);
  const double previous = l.LoyaltyClientPoints;
  const double earned = isReturn ? -ComputeLoyaltyPoints(0) : ComputeLoyaltyPoints(total);
  const double used = isReturn ? 0 : GetVoucherPoints(l.VoucherNumber);
  // The points need a customer's tax code and something to tell: with 0 previous points and none
  // earned the whole block is left out.
  if (core::SystemData().LoyaltyCardsEnabled && previous >= 0 && !v.taxCode.trimmed().isEmpty() &&
      (previous > 0 || earned > 0)) {
    const QString stars = QStringLiteral("* * * * * * * * * * * * * * * * * * *");
    auto points = [&](const QString& label, double value) {
      out << core::FitTextLeft(label, w.d) + QLatin1Char(' ') +
                 core::FitTextRight(core::FormatNumber(core::SystemData().PointsFormat, false, value), w.p);
    };
    out << QString() << QString() << stars;
    text(l.LoyaltyClientName.left(w.w));
    out << QStringLiteral("... ") + v.taxCode << QString();
    points(QStringLiteral("Punti Precedenti"), previous);
    points(QStringLiteral("Punti Scontrino"), earned);
    out << QString();
    // With 120 previous points, 8 earned and 100 used, the lines read -100 and 28. A return uses
    // none, so it ends with the plain total.
    if (used != 0) {
      points(QStringLiteral("Punti Utilizzati"), -used);
      points(QStringLiteral("Punti Rimanenti"), previous + earned - used);
    } else {
      points(QStringLiteral("Totale Punti"), previous + earned);
    }
    out << stars << QString();
  }
  const QLocale locale;
  out << QString() << QString();
  centred(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
          locale.toString(now.time(), QLocale::LongFormat));
  out << QString() << QString();
  centred(QString(w.w, QLatin1Char('-')));
  return out;
}

bool CashTill::paidWhole() const { return ReceiptPaidWhole(values, isReturn, QStringLiteral("usare \"Abbuona\"")); }

bool PrintCashPreview(CashTill& till, const ReceiptLinesView& lines) {
  // Settling comes before the text is built, so that the preview shows the payment just filled in.
  if (till.autoSettle) till.settle();
  const RetailParameters& r = RetailParams();
  // Overwrites the kinds in the receipt's own values, so the stored payments carry the default
  // kind as well as the printed text.
  if (r.PreviewUseDefaultPayment)
    for (int& kind : till.values.kinds) kind = qBound(0, r.RetailDefaultPayment, 5);
  utilities::MemoTextOptions options;
  options.fontName = r.PreviewFontName;
  options.fontStyle = r.PreviewFontStyle;
  options.fontSize = r.PreviewFontSize;
  options.fontColor = r.PreviewFontColor;
  options.printNow = r.PreviewPrintDirect;
  options.noWrap = true;
  const QStringList text = BuildReceiptPreviewText(lines, till.values, till.isReturn, core::Now());
  const bool printed =
      utilities::ShowMemoText(text.join(QLatin1Char('\n')), QStringLiteral("Anteprima Scontrino"), options);
  // A preview that was not printed, or one printed without the closing setting, leaves the form
  // open and no payment recorded.
  if (!printed || !r.RetailCloseCashAfterPreview) return false;
  // Closing the till, the printed preview stands for the receipt: not one paid short.
  if (!till.paidWhole()) return false;
  StoreReceiptPayments(till.values);
  CashForm().CashPrintedFromPreview = true;
  return true;
}

}  // namespace retail
