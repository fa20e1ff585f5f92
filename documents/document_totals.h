#pragma once
// The totals of a document: line amounts net of line and header discounts spread over at most
// four VAT buckets, special VAT codes kept out of the withholding or contribution base,
// transport, stamp duty and other expenses (or CONAI on weight), withholding tax and
// contributions, the locked total and the lump-sum discount solver. Every result is written
// into the document's header: the current one's, or a value's, which takes nothing from the
// editing session (its year, its kind's parameters).
#include <QString>

#include "core/state.h"
#include "documents/conai_materials.h"
#include "documents/document_lines.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace documents {

struct Document;

// Sums that live for one pass of ComputeDocumentTotals.
struct DocumentTotalsState {
  double NegativeCodeSum = 0;          // net amounts of negative VAT codes
  double WithholdingExcludedSum = 0;   // codes 200-299 and 400-499
  double ContributionExcludedSum = 0;  // codes 300-499
};
DocumentTotalsState& TotalsPass();

inline constexpr int kVatBuckets = 4;

// The full recomputation: stamp duty, one pass, the lump-sum discount solver.
void RecalculateDocumentTotals();
// The same on a document held as a value (its header, lines and kind) by its kind's parameters
// given; the editing session's document and parameters are not touched.
void RecalculateDocumentTotalsOf(Document& document, const DocumentParameters& params);
// One pass over lines and charges.
void ComputeDocumentTotals(bool applyFirstDiscount);
void AddAmountToVatBuckets(bool gift, bool line, double vatValue, double headerFactor, double lineFactor, double gross);
void SumVatBuckets(bool applyRounding);
double ComputeVatSlotTax(int bucket);  // 0 outside 1..4
double GetVatSlotTax(int bucket);      // with the locked-total cent on the largest bucket
// The same of a header given (a document read as a value).
double ComputeVatSlotTaxOf(const Rec_TestFatt2v& h, int bucket);
double VatSlotTaxOf(const Rec_TestFatt2v& h, int bucket);
// The cent a locked total adds; totalLock is the header's stored TpBloccaTot, one of the kTotal…
// codes of line_routines.h.
double GetLockedTotalAdjustment(int totalLock, double total, double tax);
bool ComputeWithholding();    // true when it acted
bool ComputeContributions();  // true when it acted
void SetStampDutyAmount(double amount);
double GetHeaderDiscountFactor();
double HeaderDiscountFactorOf(const Rec_TestFatt2v& h);  // the same of a header given
bool IsVatCodeSubjectToWithholding(double vatValue);
bool IsVatCodeSubjectToWithholdingOf(double vatValue, const DocumentParameters& p);  // by the parameters given
int ParseVatNatureCode(const QString& text);                                         // N1..N7 -> -11..-17, else 0
double GetDocumentTotalAmount();
double DocumentTotalAmountOf(const Rec_TestFatt2v& h, const DocumentParameters& p);  // by the parameters given
double GetTotalWithSplitPaymentVat();  // TOT_FATTURA, plus TOT_IMPOSTA under split payment
double TotalWithSplitPaymentVatOf(const Rec_TestFatt2v& h);
void MigrateOldConaiFields();
// The same on a header given (a document read as a value), by whether its kind's parameters
// enable the CONAI exemption (IsConaiExemptionEnabledOf).
void MigrateOldConaiFieldsOf(Rec_TestFatt2v& h, bool conaiExemptionEnabled);
bool IsConaiExemptionEnabled();
bool IsConaiExemptionEnabledOf(const DocumentParameters& p);  // the same by the parameters given
void ComputeConaiExemptionPercent(storage::PArchivio clients, storage::PuntElem client);

}  // namespace documents
