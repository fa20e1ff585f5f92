// The operator choice before a retail sale.
#include "retail/operator_choice.h"

#include "core/custom_parameters_state.h"
#include "core/users.h"
#include "retail/retail_parameters.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"

namespace retail {

namespace {
// Asks for the operator of a sale and keeps the number in SelectedOperator, with 0 for the generic
// user. ChooseOperator loads the parameters of the set, offers the active names through the
// installed dialog and turns the chosen text back into a number. Without an installed dialog it
// returns false.
OperatorChoiceDialog* gDialog = nullptr;
const QString kGeneric = QStringLiteral("\"Utente generico\"");
}  // namespace

void InstallOperatorChoiceDialog(OperatorChoiceDialog* dialog) { gDialog = dialog; }

QStringList OperatorChoiceTexts() {
  QStringList texts{kGeneric};
  const RetailServicesState& ops = RetailServices();
  for (int i = 1; i <= 30; ++i)
    if (ops.RetailOperatorActive[i] && !ops.RetailOperatorNames[i].trimmed().isEmpty())
      texts << ops.RetailOperatorNames[i];
  return texts;
}

int OperatorOfChoice(const QString& text) {
  const RetailServicesState& ops = RetailServices();
  // Names are compared untrimmed, just as the list offers them. Of two active operators with the
  // same name, the lower number wins.
  for (int i = 1; i <= 30; ++i)
    if (ops.RetailOperatorActive[i] && ops.RetailOperatorNames[i] == text) return i;
  return 0;
}

bool OperatorsAreLoginUsers() { return RetailParams().RetailOperatorsWithPassword && core::IsAccessControlOn(); }

bool AskRetailOperator() { return RetailServices().RetailMultiOperator && !OperatorsAreLoginUsers(); }

bool ChooseOperator(int set) {
  LoadRetailParameters(set);
  if (gDialog == nullptr) return false;
  bool autoSelect = core::Customisation().OperatorAutoSelect;
  QString chosen;
  const bool selected = gDialog->choose(OperatorChoiceTexts(), autoSelect, chosen);
  // Stored even when the choice is cancelled, whereas the selected operator changes only on
  // confirmation.
  core::Customisation().OperatorAutoSelect = autoSelect;
  if (selected) RetailServices().SelectedOperator = chosen == kGeneric ? 0 : OperatorOfChoice(chosen);
  return selected;
}

}  // namespace retail
