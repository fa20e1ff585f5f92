#pragma once
// What the line editor shows around its grid besides the rows: the customer's credit position,
// the lock state of the totals and the check of locked totals.
#include <QString>

#include "entry/line_editor_setup.h"

namespace entry {

// The party's credit position with this document: "Fido: " or "Saldo: " and the sum.
struct CreditPositionInput {
  double creditLimit = 0;  // "Fido Concesso" L
  double balance = 0;      // "Saldo Attuale" B
  double documentTotal = 0;
  bool creditNote = false;
  bool invoiceKind = false;      // kinds 1 and 5
  bool warehousePosted = false;  // bit 1 of the posting state
  bool creditMinusDebit = true;  // "Saldo Estratto Conto = Avere - Dare"
  bool purchase = false;
  int totalsFormat = 12;
};
struct CreditPosition {
  QString text;
  double result = 0;
  bool negative = false;  // red, and the warning when asked
};
CreditPosition ComputeCreditPosition(const CreditPositionInput& in);

// The lock label, "+0.01 su IVA", "Assegna il totale uguale a ..." and the totals group caption.
struct TotalsLockInput {
  bool locked = false;  // "Blocca i Totali"
  bool editable = true;
  bool posted = false;
  bool amountsOnlyWhenPosted = false;  // the kind lets only amounts change once posted
  bool fullTotals = false;             // "Calcola il totale complessivo che si avrà nella stampa"
};
ControlStates ShowTotalsLockState(const TotalsLockInput& in);
// The input as the current document and the editor stand, with "Blocca i Totali" as given.
TotalsLockInput CurrentTotalsLockInput(bool locked);
// The header's lock mode from the two boxes; the cent stays applied while the header says so.
int TotalsLockValue(bool locked, bool centOnVat);

// True (the total edit light red) when the total is not taxable + VAT within a cent.
bool LockedTotalsInconsistent(double taxable, double vat, double total);

}  // namespace entry
