// The credit position and the totals' lock state of the line editor.
#include "entry/row_information.h"

#include <cmath>

#include "core/number_format.h"
#include "documents/current_document.h"
#include "documents/line_routines.h"
#include "entry/header_editor.h"

namespace entry {

namespace {

// A term of the credit sum: blank when zero, with a leading "+" when positive.
QString SignedTerm(double value, int format) {
  // A zero term vanishes from the text, and a negative one gets just a space because the formatted
  // number is relied on to bring its own minus.
  if (value == 0) return {};
  const QString text = core::FormatNumber(format, false, value);
  return value > 0 ? QStringLiteral(" +") + text : QStringLiteral(" ") + text;
}

}  // namespace

CreditPosition ComputeCreditPosition(const CreditPositionInput& in) {
  // Just an invoice kind not yet posted to the warehouse moves the position; a credit note counts
  // the other way, so a total of 100 becomes -100.
  const double effect =
      in.invoiceKind && !in.warehousePosted ? (in.creditNote ? -in.documentTotal : in.documentTotal) : 0;
  // This factor turns the balance so that a positive amount adds to the credit left; a purchase
  // document reverses it under either balance convention.
  double sign = in.creditMinusDebit ? 1 : -1;
  if (in.purchase) sign = -sign;
  const int f = in.totalsFormat;
  CreditPosition p;
  if (in.creditLimit != 0) {
    p.text = QStringLiteral("Fido: ") + core::FormatNumber(f, false, in.creditLimit) +
             SignedTerm(in.balance * sign, f) + SignedTerm(-effect, f);
    // A limit of 1000, a balance of -300, sign 1 and an effect of 200 give 500, the sum of the
    // terms listed in the text.
    p.result = in.balance * sign + in.creditLimit - effect;
  } else {
    // Without a limit the balance keeps its own sign and the effect is turned instead: balance
    // 300, effect 200 and sign -1 give 500.
    p.text = QStringLiteral("Saldo: ") + core::FormatNumber(f, false, in.balance) + SignedTerm(-effect * sign, f);
    p.result = in.balance - effect * sign;
  }
  const int filled = (effect != 0) + (in.creditLimit != 0) + (in.balance != 0);
  // A single non-zero amount is already the result, so the sum is written out from two terms on.
  if (filled >= 2) p.text += QStringLiteral(" = ") + core::FormatNumber(f, false, p.result);
  p.negative = p.result < 0;
  return p;
}

ControlStates ShowTotalsLockState(const TotalsLockInput& in) {
  ControlStates c;
  c[QStringLiteral("Label_Blocco")].visible = in.locked || !in.editable;
  c[QStringLiteral("Label_Blocco")].caption =
      in.locked ? QStringLiteral("--------->  bloccato  <---------") : QStringLiteral("<<<Doc. Protetto>>>");
  c[QStringLiteral("CheckBox_IvaCent")].visible = !in.locked;
  for (const char* name : {"Label_AssTot", "Button_AssTot"})
    c[QLatin1String(name)].visible = in.fullTotals && !in.locked;
  // The lock takes precedence over the posted state when both hold.
  c[QStringLiteral("GroupBox_Blocco")].caption = in.locked ? QStringLiteral(" Totali BLOCCATI ")
                                                 : in.posted && in.amountsOnlyWhenPosted
                                                     ? QStringLiteral(" Importi ")
                                                     : QStringLiteral(" Modifica Totali ");
  c[QStringLiteral("Edit_ArrotTot")].visible = !in.locked;
  return c;
}

TotalsLockInput CurrentTotalsLockInput(bool locked) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  TotalsLockInput in;
  in.locked = locked;
  in.editable = HeaderEditor().DocumentEditable;
  in.posted = h.ScaricatoMag != 0;
  in.fullTotals = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  return in;
}

int TotalsLockValue(bool locked, bool centOnVat) {
  return documents::LockedTotalKind({.lockTotals = locked,
                                     .centOnVat = centOnVat,
                                     .centApplied = documents::DocHeader().TpBloccaTot == documents::kTotalCentAdded});
}

bool LockedTotalsInconsistent(double taxable, double vat, double total) {
  // The extra 1e-9 absorbs binary rounding, so 122.01 against 100 + 22 still passes while 122.02
  // is reported.
  return std::abs(total - (taxable + vat)) > 0.01 + 1e-9;
}

}  // namespace entry
