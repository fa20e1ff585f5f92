#pragma once
// "Riepilogo Punti Fedeltà": the card holder's points and the vouchers offered to spend them.
#include <QString>
#include <array>

namespace retail {

// What the dialog shows: the client, the points, the offer of each voucher (empty: hidden).
struct VoucherChoiceView {
  QString clientLabel;
  QString pointsLabel;
  std::array<QString, 5> offers{};
  bool noVoucherVisible = false;  // "Non utilizzare buoni sconto" and its group
};
// The current element of the clients archive read for the dialog (the loyalty state's client name
// and points are filled; no current client or unreadable points: no voucher).
VoucherChoiceView PrepareVoucherChoice();

// The window: 1..5 the voucher clicked, 0 "Non utilizzare buoni sconto", -1 "Chiudi".
class VoucherChoiceDialog {
 public:
  virtual ~VoucherChoiceDialog() = default;
  virtual int run(const VoucherChoiceView& view) = 0;
};
void InstallVoucherChoiceDialog(VoucherChoiceDialog* dialog);  // not owned; nullptr for none

// True when a voucher was chosen (left in Loyalty()); "Chiudi" puts back the voucher chosen before.
bool ChooseLoyaltyVoucher();

}  // namespace retail
