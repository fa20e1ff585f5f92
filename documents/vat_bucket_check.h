#pragma once
// The VAT values that found no bucket: a document carries at most four VAT values besides the
// non-taxable amounts, and the totals leave out a line or charge whose value finds none of the
// four (so does every VAT summary and total built from them). This names them, so the save and
// the e-invoice can say so before anything wrong is stored or sent.
#include <QString>
#include <QStringList>

namespace documents {

struct Rec_TestFatt2v;

// True when the value has its place in the current header's totals: 0 and 100 (not taxable) or
// one of the four buckets' values.
bool HasVatBucket(double vatValue);
// The same in the header given.
bool HasVatBucketOf(const Rec_TestFatt2v& h, double vatValue);

// What the totals of the current document left out, one text each ("riga 5 (IVA 4%)",
// "Trasporto (IVA 4%)"); empty when nothing was.
QStringList AmountsOutsideVatBuckets();

// The save's warning when something was left out; true when nothing was.
bool WarnAmountsOutsideVatBuckets();

}  // namespace documents
