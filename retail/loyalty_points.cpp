// Points earned by a sale and the vouchers they buy.
#include "retail/loyalty_points.h"

#include <cmath>

#include "core/number_format.h"
#include "core/state.h"
#include "core/system_data.h"

namespace retail {

// Turns a sale amount into points and a client's points into the vouchers on offer, using the
// thresholds and the voucher table in core::SystemData(). The client, points and chosen voucher of
// the sale live in one shared LoyaltyState.
LoyaltyState& Loyalty() { return core::StateOf<LoyaltyState>(); }

void ClearLoyaltyState() { Loyalty() = LoyaltyState{}; }

double ComputeLoyaltyPoints(double amount) {
  const core::SystemDataState& s = core::SystemData();
  if (amount < s.PointsThreshold) return 0;
  // A step amount of 0 would divide by zero, so such a setting gives only the threshold points.
  double steps = s.PointsStepAmount == 0 ? 0 : (amount - s.PointsThreshold) / s.PointsStepAmount;
  // The small addition lets 2.9999 steps count as 3. With threshold 10, step 5 and amount 27, the
  // 3.4 steps become 3.
  if (s.WholePointsOnly) steps = std::floor(steps + 0.004);
  return s.PointsAtThreshold + steps * s.PointsPerStep;
}

double GetVoucherValue(int n) { return n >= 1 && n <= 5 ? core::SystemData().VoucherValues[std::size_t(n - 1)] : 0; }
double GetVoucherPoints(int n) { return n >= 1 && n <= 5 ? core::SystemData().VoucherPoints[std::size_t(n - 1)] : 0; }

QString GetVoucherValueText() {
  if (!core::SystemData().LoyaltyCardsEnabled) return {};
  return core::FormatNumber(12, true, GetVoucherValue(Loyalty().VoucherNumber));
}

QString FormatVoucherOffer(double points, double value) {
  QString text = QStringLiteral(" usa Buono da € ") + core::FormatNumber(12, false, value);
  if (points != 0)
    text += QStringLiteral(" x ") + core::FormatNumber(core::SystemData().PointsFormat, false, points) +
            QStringLiteral(" Punti ");
  return text;
}

QList<int> OfferedVouchers(bool hasClient, double clientPoints) {
  QList<int> offered;
  if (!hasClient) return offered;
  for (int n = 1; n <= 5; ++n)
    if (GetVoucherPoints(n) > 0 && GetVoucherPoints(n) <= clientPoints) offered << n;
  return offered;
}

}  // namespace retail
