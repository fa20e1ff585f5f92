// A document's amounts rebuilt from TOT_FATTURA.
#include "documents/document_gross_amounts.h"

#include "documents/document_records.h"
#include "documents/vat_routines.h"

namespace documents {

GrossAmounts GrossAmountsOf(const Rec_TestFatt2v& h, bool manageWithholding) {
  GrossAmounts a;
  a.gross = h.TOT_FATTURA + h.TotaleRitAcc + ContributionDeductedFromTotalOf(h, manageWithholding);
  // With split payment, no deductions, TOT_FATTURA 1000 and TOT_IMPOSTA 220, gross is 1000, total
  // 1220 and taxable 1000.
  a.total = a.gross + (h.SplitPaymentOk ? h.TOT_IMPOSTA : 0);
  a.taxable = a.total - h.TOT_IMPOSTA;
  return a;
}

}  // namespace documents
