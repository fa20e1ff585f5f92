#pragma once
// The cash-book accounts and movement codes that the cancellation of an invoice offers for
// taking back its first-entry postings. The cash book belongs to the accounts, which install
// these at start (accounts::RegisterSeams); a hook not installed answers as their placeholders
// do: no accounts, the code as typed, no description, no choice.
#include <QString>
#include <QStringList>
#include <functional>

namespace documents {

struct CashBookCodeHooks {
  std::function<QStringList()> accountNames;
  std::function<QString(const QString& code)> normalizeCode;
  std::function<QString(int account, const QString& code)> codeDescription;
  std::function<bool(int account, QString& code)> pickCode;
};
// Not part of the reset state: the hooks stay installed for the whole run.
CashBookCodeHooks& InstalledCashBookCodeHooks();

// The cash-book accounts as the account combos list them.
QStringList CashBookAccountList();
// A movement code as typed: upper case, a leading '+' as 'E' and '-' as 'U', five characters.
QString NormalizedMovementCode(const QString& code);
QString MovementCodeDescription(int account, const QString& code);
// The movement-code table of the account; true and the code when one was chosen.
bool ChooseMovementCode(int account, QString& code);

}  // namespace documents
