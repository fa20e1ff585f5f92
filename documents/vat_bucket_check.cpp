// Lines and charges whose VAT value found no bucket of the current header.
#include "documents/vat_bucket_check.h"

#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/text_utils.h"
#include "documents/document_labels.h"
#include "documents/document_state.h"
#include "documents/document_totals.h"
#include "documents/vat_routines.h"

namespace documents {

namespace vat_bucket_check {

// Walks the lines and charges of the current document and gathers those whose VAT value has no
// place among the header's buckets, each as a short text with its VAT label. The warning joins
// these texts into one message and tells its caller whether to go on. The check reads the header's
// ALQ_IVA as it stands, so the buckets must have been filled from the current lines before it is
// called.
QString Described(const QString& what, double vatValue) {
  return what + QStringLiteral(" (IVA ") + FormatVatCodeLabel(vatValue).trimmed() + QLatin1Char(')');
}

}  // namespace vat_bucket_check

bool HasVatBucket(double vatValue) { return HasVatBucketOf(DocHeader(), vatValue); }

bool HasVatBucketOf(const Rec_TestFatt2v& h, double vatValue) {
  if (vatValue == 0 || vatValue == 100) return true;
  // The buckets are numbered from 1, and the values are compared exactly, without tolerance.
  for (int i = 1; i <= kVatBuckets; ++i)
    if (h.ALQ_IVA[i] == vatValue) return true;
  return false;
}

QStringList AmountsOutsideVatBuckets() {
  using vat_bucket_check::Described;
  QStringList left;
  int row = 0;
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    // Skipped lines are counted too, so the number named is the line's place in the document.
    ++row;
    const Rec_DettFatt2v& r = p->REC;
    // A line needs a description or an article code, and a price or a VAT value. A pure text line
    // with both at 0 is passed over, while one with price 0 and VAT 4 is checked.
    const bool counted = (core::IsFilled(r.DSCR) || core::IsFilled(r.CODART)) && (r.PRZ != 0 || r.IVA3 != 0);
    if (counted && !HasVatBucket(r.IVA3)) left << Described(QStringLiteral("riga ") + QString::number(row), r.IVA3);
  }
  const Rec_TestFatt2v& h = DocHeader();
  const ExpenseLabels& labels = Labels();
  if (!core::IsZero(h.TotTrasportoDoc) && !HasVatBucket(h.IVATRASP))
    left << Described(labels.TransportLabel, h.IVATRASP);
  if (!core::IsZero(h.SPEVARIE) && !HasVatBucket(h.IVAVARIE)) left << Described(labels.OtherExpensesLabel, h.IVAVARIE);
  // Only a positive percentage is checked here; a negative one is the case that
  // ContributionDeductedFromTotalOf handles.
  if (h.PercContrb3 > 0 && !core::IsZero(h.TotaleContrb) && !HasVatBucket(h.IvaContrb3))
    left << Described(labels.ContributionsLabel, h.IvaContrb3);
  return left;
}

bool WarnAmountsOutsideVatBuckets() {
  const QStringList left = AmountsOutsideVatBuckets();
  if (left.isEmpty()) return true;
  core::ShowWarning(QStringLiteral("Il documento ha più di 4 aliquote IVA o nature: ") +
                    left.join(QStringLiteral(", ")) +
                    QStringLiteral(" restano fuori dai totali, dal riepilogo IVA e dalla Fattura Elettronica.\n"
                                   "Dividere il documento in più documenti con al massimo 4 aliquote ciascuno."));
  return false;
}

}  // namespace documents
