// The voucher choice of a loyalty card holder.
#include "retail/voucher_choice.h"

#include "core/number_format.h"
#include "core/system_data.h"
#include "retail/loyalty_points.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace retail {

namespace {
// Offers the current client the vouchers their points allow and keeps the answer in the shared
// Loyalty() state. PrepareVoucherChoice reads the points, builds the view and writes the client's
// name and points to the state; ChooseLoyaltyVoucher calls it, runs the installed dialog and
// writes the voucher number and text. With no dialog installed the choice counts as closed, so the
// voucher chosen before stands.
VoucherChoiceDialog* installedVoucherDialog = nullptr;
constexpr int kPointsField = 67;  // "Punti Fedeltà" of the clients archive
}  // namespace

VoucherChoiceView PrepareVoucherChoice() {
  VoucherChoiceView view;
  LoyaltyState& state = Loyalty();
  double points = 0;
  const storage::PArchivio clients = storage::ClientsArchive();
  const storage::PuntElem client = clients ? clients->PElemtr : nullptr;
  if (client && storage::GetElementNumericPredefinedField(clients, client, kPointsField, points)) {
    view.pointsLabel = QStringLiteral("Punti: ") + core::FormatNumber(core::SystemData().PointsFormat, false, points);
    view.clientLabel = (storage::GetElementPredefinedField(clients, client, storage::kPartyName) + QLatin1Char(' ') +
                        storage::GetElementPredefinedField(clients, client, storage::kPartyNameContinuation))
                           .trimmed();
    for (const int n : OfferedVouchers(true, points)) {
      // Voucher numbers start at 1 and the array at 0: voucher 3 fills offers[2]. A voucher not
      // offered keeps its empty text, which ChooseLoyaltyVoucher later refuses.
      view.offers[std::size_t(n - 1)] = FormatVoucherOffer(GetVoucherPoints(n), GetVoucherValue(n));
      view.noVoucherVisible = true;
    }
  } else {
    // A failed read may have touched the variable; the state must then show zero points.
    points = 0;
  }
  state.LoyaltyClientName = view.clientLabel;
  state.LoyaltyClientPoints = points;
  return view;
}

void InstallVoucherChoiceDialog(VoucherChoiceDialog* dialog) { installedVoucherDialog = dialog; }

bool ChooseLoyaltyVoucher() {
  LoyaltyState& state = Loyalty();
  const int keptNumber = state.VoucherNumber;
  const QString keptText = state.VoucherText;
  state.VoucherNumber = 0;
  state.VoucherText.clear();
  const VoucherChoiceView view = PrepareVoucherChoice();
  const int choice = installedVoucherDialog ? installedVoucherDialog->run(view) : -1;
  if (choice >= 1 && choice <= 5 && !view.offers[std::size_t(choice - 1)].isEmpty()) {
    state.VoucherNumber = choice;
    state.VoucherText = view.offers[std::size_t(choice - 1)];
    return true;
  }
  // An answer of 0 restores nothing: number and text stay cleared as above.
  if (choice < 0) {  // "Chiudi": the voucher chosen before stands
    state.VoucherNumber = keptNumber;
    state.VoucherText = keptText;
  }
  return false;
}

}  // namespace retail
