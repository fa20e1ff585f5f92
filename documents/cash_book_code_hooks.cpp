// The cash book's account and code hooks, or their placeholders.
#include "documents/cash_book_code_hooks.h"

#include "core/placeholder.h"

namespace documents {

// Returned by reference, so what is installed through it is what the functions below call.
CashBookCodeHooks& InstalledCashBookCodeHooks() {
  static CashBookCodeHooks hooks;  // installed once for the run
  return hooks;
}

QStringList CashBookAccountList() {
  // An empty std::function tests false, so an uninstalled hook falls through to the placeholder
  // and is never called.
  if (const auto& hook = InstalledCashBookCodeHooks().accountNames) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("CashBookAccountNames"));
  return {};
}

QString NormalizedMovementCode(const QString& code) {
  if (const auto& hook = InstalledCashBookCodeHooks().normalizeCode) return hook(code);
  core::NotYetAvailableQuietly(QStringLiteral("NormalizeMovementCode"));
  // Without the hook the code comes back exactly as typed, not normalised.
  return code;
}

QString MovementCodeDescription(int account, const QString& code) {
  if (const auto& hook = InstalledCashBookCodeHooks().codeDescription) return hook(account, code);
  core::NotYetAvailableQuietly(QStringLiteral("GetMovementCodeDescription"));
  return {};
}

bool ChooseMovementCode(int account, QString& code) {
  // The hook receives the caller's `code` itself; without a hook it stays untouched.
  if (const auto& hook = InstalledCashBookCodeHooks().pickCode) return hook(account, code);
  core::NotYetAvailable(QStringLiteral("PickMovementCode"));
  return false;
}

}  // namespace documents
