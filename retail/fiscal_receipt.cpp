// The receipt's lines, arithmetic and sending.
#include "retail/fiscal_receipt.h"

#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/line_pricing.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace {
// Turns the current document lines into a receipt, keeps its totals and payments, and sends it to
// the register. PrintFiscalReceipt() drives the path: it writes the lines to a temporary file, a
// session loads them back and builds the view, then the receipt is sent at once or through a form.
// Amounts are edited as text in ReceiptValues, and RecalcReceiptTotals() copies the derived
// figures into the shared ReceiptState(), where BuildReceipt() picks up the paid total. That
// recalculation must therefore follow the last edit and precede sending.
ReceiptWindows* installedReceiptWindows = nullptr;

QString ReceiptLinesFile() { return core::InTempFolder(kReceiptLinesFile); }
}  // namespace

ReceiptFormState& ReceiptState() { return core::StateOf<ReceiptFormState>(); }

double ComputeReceiptUnitPrice(documents::Rec_DettFatt2v& line, double& importo3, bool withVat) {
  importo3 = line.PRZ * documents::ComputeDiscountFactor(line.SC1, line.SC2, line.SC_3);
  if (withVat && !core::SystemData().SalePricesIncludeVat) importo3 *= core::GetVatFactorOfCode(line.IVA3);
  return importo3;
}

// Works in two passes over the same list: the first adds up and blanks each line, the second
// writes the totals into the first nodes. Lines in departments 1, 1 and 3 become "Reparto 1",
// "Reparto 3" and one blank node, which BuildReceipt() skips.
void ConvertLinesToDepartmentTotals() {
  double totals[4] = {0, 0, 0, 0};
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    const int department = core::GetRegisterDepartment(p->REC.IVA3);
    ComputeReceiptUnitPrice(p->REC, p->Importo3, true);
    if (department >= 1 && department <= 4) totals[department - 1] += p->REC.QTA1 * p->Importo3;
    // Only after the line's quantity and price have gone into the total, since this wipes them.
    documents::ClearLineRecord(p->REC);
    p->Importo3 = 0;
  }
  documents::ARTC* node = documents::Doc().CurrentDocLines;
  // The nodes suffice: a total other than zero needs at least one line of its department, so there
  // are no more totals than lines.
  for (int d = 1; d <= 4 && node; ++d) {
    if (totals[d - 1] == 0) continue;
    node->REC.DSCR = QStringLiteral("Reparto ") + QString::number(d);
    node->REC.QTA1 = 1;
    node->REC.PRZ = totals[d - 1];
    node->Importo3 = totals[d - 1];
    node->REC.IVA3 = core::SystemData().RegisterDepartmentVatCodes[std::size_t(d - 1)];
    node = node->Pasucc;
  }
}

ReceiptLinesView BuildReceiptLines(bool departmentMode, bool isReturn, int expectedCents) {
  core::SystemDataState& s = core::SystemData();
  s.RegisterKind = qBound(0, s.RegisterKind, 99);
  s.RegisterMainDepartment = qBound(1, s.RegisterMainDepartment, 99);
  // Merging comes before the rows are read, so that equal articles at the same price appear as one
  // row.
  warehouse::MergeEqualDocumentLines(warehouse::MergePrices::SameOnly, warehouse::GroupArticlesMode::ArticlesOnly, 0);
  ReceiptLinesView view;
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    ReceiptRow row;
    row.text = CleanText10(documents::GetFiscalPrintLineText(p));
    row.quantity = p->REC.QTA1;
    // Department totals already include discount and VAT in Importo3; computing them again could
    // add the VAT twice.
    if (!departmentMode) ComputeReceiptUnitPrice(p->REC, p->Importo3, true);
    // The unit price is rounded before it is multiplied, so the subtotal agrees with the prices
    // shown: with two decimals, 3 at 0.333 count as 3 times 0.33, which is 0.99 and not 1.00.
    row.unitPrice = core::RoundByFormat(kReceiptAmountCode, false, p->Importo3);
    row.vatCode = p->REC.IVA3;
    view.subtotal += core::RoundByFormat(kReceiptAmountCode, false, row.quantity * row.unitPrice);
    view.quantityTotal += core::RoundByFormat(kReceiptQuantityCode, false, row.quantity);
    view.rows << row;
  }
  // Only the totals change sign; the rows of a return keep their quantities and prices as they
  // are.
  if (isReturn) {
    view.subtotal = -view.subtotal;
    view.quantityTotal = -view.quantityTotal;
  }
  view.caption = departmentMode
                     ? QStringLiteral(" Riepilogo ")
                     : QStringLiteral(" Quantità totale ") +
                           core::FormatNumber(kReceiptQuantityCode, false, view.quantityTotal) + QLatin1Char(' ');
  // Compared in whole cents because 19.99 * 100 is slightly under 1999 in binary, and rounding
  // removes the difference. Department totals are not checked.
  view.mismatch = !departmentMode && qRound64(view.subtotal * 100) != expectedCents;
  return view;
}

double ReceiptAmount(const QString& text) { return core::TextToFloatDef0(text, kReceiptAmountCode); }
QString ReceiptAmountText(double value) { return core::FormatNumber(kReceiptAmountCode, true, value); }

namespace {

double ReceiptTotalOf(const ReceiptValues& v) {
  return core::RoundByFormat(kReceiptAmountCode, false, v.subtotal - ReceiptAmount(v.writeOff));
}

double ReceiptPaidOf(const ReceiptValues& v) {
  double paid = ReceiptAmount(v.payments[0]);
  if (v.paymentCount > 1) paid += ReceiptAmount(v.payments[1]);
  if (v.paymentCount == 3) paid += ReceiptAmount(v.payments[2]);
  return paid;
}

}  // namespace

// Besides the texts, refreshes the write-off, paid total and discount factor in ReceiptState(), so
// it has to run after each change to the boxes.
void RecalcReceiptTotals(ReceiptValues& v) {
  ReceiptFormState& st = ReceiptState();
  st.ReceiptWriteOff = ReceiptAmount(v.writeOff);
  const double total = ReceiptTotalOf(v);
  v.total = core::FormatNumber(kReceiptAmountCode, false, total);
  const double paid = ReceiptPaidOf(v);
  st.ReceiptPaidTotal = paid;
  v.change = paid != 0 ? ReceiptAmountText(paid - total) : QString();
  // A write-off of 5 on a subtotal of 50 gives 0.9. A zero subtotal gives 1, which avoids the
  // division.
  st.ReceiptDiscountFactor = v.subtotal == 0 ? 1 : 1 - st.ReceiptWriteOff / v.subtotal;
}

void SettleReceipt(ReceiptValues& v) {
  const int n = qBound(1, v.paymentCount, 3);
  if (v.lastEditedPayment)
    v.payments[n - 1].clear();
  else
    v.writeOff = GetVoucherValueText();
  // The change must be computed after the box is cleared, because it then shows what the other
  // payments leave open: total 40 with 15 in the first gives -25, so the second gets 25.
  RecalcReceiptTotals(v);
  double due = 0;
  if (n == 1 && v.change.isEmpty())
    due = ReceiptAmount(v.total);
  else
    due = std::fabs(ReceiptAmount(v.change));
  v.payments[n - 1] = ReceiptAmountText(due);
  RecalcReceiptTotals(v);
}

double ReceiptAmountMissing(const ReceiptValues& v, bool isReturn) {
  const double paid = ReceiptPaidOf(v);
  if (paid == 0) return 0;  // nothing typed: the first payment's kind takes the whole total
  // A sale's payment left empty among several is closed with the rest, on the register and in
  // the books alike; a return's is not.
  const int count = qBound(1, v.paymentCount, 3);
  if (!isReturn)
    for (int i = 0; i < count; ++i)
      if (ReceiptAmount(v.payments[i]) == 0) return 0;
  const double total = ReceiptTotalOf(v);
  // A return's amounts are negative, so the difference is turned round: total -30 with -20 paid
  // lacks 10, just as 30 with 20 paid does.
  const qint64 missingCents = qRound64((isReturn ? paid - total : total - paid) * 100);
  // One cent is forgiven and two are reported as 0.02; an overpayment is negative here and gives
  // 0.
  return missingCents > 1 ? double(missingCents) / 100 : 0;
}

bool ReceiptPaidWhole(const ReceiptValues& v, bool isReturn, const QString& writeOffHint) {
  const double missing = ReceiptAmountMissing(v, isReturn);
  if (missing == 0) return true;
  core::ShowError(QStringLiteral("Il pagamento è inferiore al totale dello scontrino: mancano ") +
                  core::FormatNumber(kReceiptAmountCode, false, missing) +
                  QStringLiteral(" €. Completare il pagamento (anche come \"") + core::GetCustomPaymentName(4) +
                  QStringLiteral("\") o ") + writeOffHint + u'.');
  return false;
}

void StoreReceiptPayments(const ReceiptValues& v) {
  ReceiptPaymentRecord& r = ReceiptState().ReceiptPayments;
  // Starts from an empty record, otherwise a receipt with one payment would keep the second and
  // third of the previous one.
  r = ReceiptPaymentRecord{};
  r.kinds[0] = v.kinds[0];
  r.change = ReceiptAmount(v.change);
  r.amounts[0] = ReceiptAmount(v.payments[0]);
  if (v.paymentCount > 1) {
    r.kinds[1] = v.kinds[1];
    r.amounts[1] = ReceiptAmount(v.payments[1]);
  }
  if (v.paymentCount == 3) {
    r.kinds[2] = v.kinds[2];
    r.amounts[2] = ReceiptAmount(v.payments[2]);
  }
  ReceiptState().ReceiptPaymentCount = v.paymentCount;
}

Receipt BuildReceipt(const ReceiptLinesView& lines, const ReceiptValues& v, bool isReturn) {
  Receipt r;
  for (const ReceiptRow& row : lines.rows) {
    if (row.text.isEmpty() && row.quantity == 0 && row.unitPrice == 0) continue;  // a cleared node
    ReceiptLine line;
    line.text = row.text;
    line.quantity = row.quantity;
    line.unitPrice = row.unitPrice;
    line.vatCode = row.vatCode;
    r.lines << line;
  }
  r.total = ReceiptAmount(v.total);
  r.change = ReceiptAmount(v.change);
  r.paymentCount = v.paymentCount;
  // Copies all three slots whatever the count; those beyond paymentCount may hold text left from
  // before.
  for (int i = 0; i < 3; ++i) r.payments[i] = {v.kinds[i], ReceiptAmount(v.payments[i])};
  r.writeOff = ReceiptAmount(v.writeOff);
  // Taken from the shared state and not from the boxes, so it is as recent as the last
  // RecalcReceiptTotals().
  r.paidTotal = ReceiptState().ReceiptPaidTotal;
  r.close = v.closeReceipt;
  r.printTaxCode = v.printTaxCode;
  r.taxCode = v.taxCode;
  r.lotteryVisible = LotteryBoxVisible();
  r.lotteryCode = v.lotteryCode;
  r.isReturn = isReturn;
  return r;
}

QString RegisterMenuCaption() {
  const core::SystemDataState& s = core::SystemData();
  switch (s.RegisterKind) {
    case 11: return QStringLiteral("Registratore con driver \"WinEcrCom\"");
    case 12: return QStringLiteral("Registratore con \"ELA Execute\"");
    case 13: return QStringLiteral("Registratore con \"RCH\"");
    default:
      return QStringLiteral("Registratore con collegamento XON-XOFF") + QStringLiteral(" su COM") +
             QString::number(s.RegisterComPort);
  }
}

bool LotteryBoxVisible() {
  const int kind = core::SystemData().RegisterKind;
  return RetailParams().LotteryCodeEnabled && (kind == 13 || kind == 10 || kind == 11);
}

FiscalReceiptSession::FiscalReceiptSession(const QString& taxCode, const QString& lotteryCode, int paymentIndex) {
  const core::CustomisationState& c = core::Customisation();
  values.taxCode = taxCode;
  values.lotteryCode = lotteryCode;
  values.unloadStock = c.ReceiptUnloadStock;
  values.departmentOnly = c.ReceiptDepartmentTotalsOnly;
  values.showFromTouch = c.ReceiptShowFromTouch;
  values.printTaxCode = c.ReceiptPrintTaxCode;
  // A negative index leaves the default kinds; any other sets all three payments, limited to 0..5.
  if (paymentIndex >= 0)
    for (int& kind : values.kinds) kind = qBound(0, paymentIndex, 5);
}

void FiscalReceiptSession::showLines() {
  // The lines are loaded again each time because the department conversion overwrites them:
  // returning to the detailed view needs the file's untouched copy.
  documents::FreeDocumentLines();
  documents::LoadLinesFromFile(ReceiptLinesFile());
  // Must precede BuildReceiptLines(), which in department mode takes Importo3 as it finds it.
  if (values.departmentOnly) ConvertLinesToDepartmentTotals();
  lines = BuildReceiptLines(values.departmentOnly, ReceiptState().SaleIsReturn, ReceiptState().ReceiptExpectedCents);
  if (lines.mismatch)
    core::ShowMessageText(
        QStringLiteral("Attenzione! Subtotale diverso. Si consiglia la stampa del solo totale reparto."));
  values.subtotal = lines.subtotal;
  values.writeOff = GetVoucherValueText();
  values.total = core::FormatNumber(kReceiptAmountCode, false, lines.subtotal);
  // A change of view can change the subtotal, so amounts typed against the old one are discarded.
  for (QString& payment : values.payments) payment.clear();
  values.change.clear();
  RecalcReceiptTotals(values);
}

void FiscalReceiptSession::setDepartmentMode(bool on) {
  values.departmentOnly = on;
  // Until the session is ready only the choice is kept, since the lines are shown later or are
  // about to be freed.
  if (ready) showLines();
}

bool FiscalReceiptSession::send() {
  Receipt receipt = BuildReceipt(lines, values, ReceiptState().SaleIsReturn);
  const bool sent = SendReceiptToRegister(receipt, memo, memoShown);
  // PrintFiscalReceipt() returns this flag, so a form that sends again replaces the earlier
  // outcome.
  ReceiptState().ReceiptPrinted = sent;
  return sent;
}

void InstallReceiptWindows(ReceiptWindows* windows) { installedReceiptWindows = windows; }

bool OpenCashFormFromReceipt(FiscalReceiptSession& session) {
  if (!installedReceiptWindows) return false;
  const bool print = installedReceiptWindows->showCashForm(session);
  // The cash form's own recalc() updates the texts but not the write-off, paid total and discount
  // factor in ReceiptState(); without this the receipt would be sent with old figures. It runs
  // even when the form was cancelled.
  RecalcReceiptTotals(session.values);
  return print && session.send();
}

bool FiscalReceiptsManaged() { return core::SystemData().FiscalPrinterEnabled; }

bool PrintFiscalReceipt(const QString& subtotalText, const QString& taxCode, const QString& lotteryCode,
                        int& paymentIndex, bool fromTouchScreen) {
  // The sale screen shows no receipt command then: whatever still asks sends nothing.
  if (!FiscalReceiptsManaged()) return false;
  ReceiptFormState& st = ReceiptState();
  // Rounded to whole cents for the later comparison with the computed subtotal: 12.35 becomes
  // 1235.
  st.ReceiptExpectedCents = int(qRound64(core::TextToFloatDef0(subtotalText, kReceiptAmountCode) * 100));
  st.ReceiptDiscountFactor = 1;
  if (documents::Doc().CurrentDocLines == nullptr) {
    core::ShowError(QStringLiteral("Inserire prima gli articoli"));
    return false;
  }
  // Cleared before anything can stop the run, so an earlier receipt's success is not reported for
  // this one.
  st.ReceiptPrinted = false;
  st.ReceiptPaymentCount = 1;
  FiscalReceiptSession session(taxCode, lotteryCode, paymentIndex);
  // The register is sent what this file holds: unwritten, it would hold an earlier sale's lines.
  if (!documents::SaveLinesToFile(ReceiptLinesFile(), false)) {
    documents::FreeDocumentLines();
    return false;
  }
  session.showLines();
  session.ready = true;
  if (fromTouchScreen && !session.values.showFromTouch) {
    session.send();  // at once: no payment record, the options and the payment index as they were
  } else {
    if (core::SystemData().RegisterShowCashForm) {
      OpenCashFormFromReceipt(session);
      // Stored whether or not the receipt was sent; ReceiptPrinted alone tells that.
      StoreReceiptPayments(session.values);
    } else if (installedReceiptWindows) {
      installedReceiptWindows->showReceiptForm(session);
      StoreReceiptPayments(session.values);
    }
    session.ready = false;
    core::CustomisationState& c = core::Customisation();
    // The options changed in the form become the defaults of the next session, even after a
    // cancelled receipt.
    c.ReceiptUnloadStock = session.values.unloadStock;
    c.ReceiptDepartmentTotalsOnly = session.values.departmentOnly;
    c.ReceiptShowFromTouch = session.values.showFromTouch;
    c.ReceiptPrintTaxCode = session.values.printTaxCode;
    // The caller gets back the first payment's kind, which may differ from the index it passed in.
    paymentIndex = session.values.kinds[0];
  }
  // The caller is left without current document lines, as after a failed save, so it cannot go on
  // using pointers to them.
  documents::FreeDocumentLines();
  return st.ReceiptPrinted;
}

}  // namespace retail
