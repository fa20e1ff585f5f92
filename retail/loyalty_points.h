#pragma once
// Loyalty cards: the points a sale earns, the five vouchers and the loyalty state of the sale.
#include <QList>
#include <QString>

namespace retail {

struct LoyaltyState {
  QString LoyaltyClientName;
  double LoyaltyClientPoints = 0;
  int VoucherNumber = 0;  // 1..5, 0 none
  QString VoucherText;
  bool VoucherApplied = false;
};
LoyaltyState& Loyalty();
void ClearLoyaltyState();

double ComputeLoyaltyPoints(double amount);
double GetVoucherValue(int n);   // 0 when n is not 1..5
double GetVoucherPoints(int n);  // 0 when n is not 1..5
QString GetVoucherValueText();
QString FormatVoucherOffer(double points, double value);
// The vouchers a client may use: cost above 0 and not above the points; none without a client.
QList<int> OfferedVouchers(bool hasClient, double clientPoints);

}  // namespace retail
