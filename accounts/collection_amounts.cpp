// The arithmetic of collections.
#include "accounts/collection_amounts.h"

#include <algorithm>
#include <cmath>

#include "core/packed_date.h"

namespace accounts {

// Shares a collected amount over dues, works out the VAT it makes payable and dates the
// withholding, without state shared between calls. AllocateCollection carries the remaining amount
// from due to due and returns one share for each, so shares and dues match by index.
QList<CollectionShare> AllocateCollection(const QList<double>& dues, double amount, double roundingStep) {
  QList<CollectionShare> shares;
  double remaining = amount;
  for (const double due : dues) {
    CollectionShare s;
    if (remaining <= 0) {
      shares.append(s);  // 0 "in acconto"
      continue;
    }
    // A shortfall within roundingStep still settles: due 100, remaining 99.5, step 1 gives taken
    // 100 and remaining -0.5, so later dues get 0.
    if (due > remaining + roundingStep) {
      s.taken = remaining;
      remaining = 0;
    } else {
      s.taken = due;
      s.settled = true;
      remaining -= due;
    }
    shares.append(s);
  }
  return shares;
}

CashVatPosting CashVatForCollection(double collectedBefore, double amount, double total, double totalVat) {
  CashVatPosting p;
  if (total == 0) return p;
  // The share reached before and after this collection; never beyond the whole document.
  const double before = std::clamp(collectedBefore / total, 0.0, 1.0);
  const double after = std::clamp((collectedBefore + amount) / total, 0.0, 1.0);
  p.vat = std::round((after - before) * totalVat * 100) / 100;
  // The tolerance absorbs floating-point error in the ratio.
  p.complete = after >= 1.0 - 1e-9;
  return p;
}

int WithholdingDueDate(int collectionDate) {
  int d, m, y;
  core::UnpackDate(collectionDate, d, m, y);
  if (++m > 12) {
    m = 1;
    ++y;
  }
  return core::PackDate(15, m, y);
}

}  // namespace accounts
