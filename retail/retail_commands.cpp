// The command routines of retail sale and its operators, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "core/routine_calls.h"
#include "retail/operator_choice.h"
#include "retail/retail_services.h"

namespace retail {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  core::calls::ShowRetailSale.bind(
      t, [](const auto& a) { retail::ShowRetailSale(a.sale, a.fromLineEditor, a.importOffLine, a.retailOperator); });
  // The document's lines handed to a sale (entry opens it by name, from below).
  core::calls::SellLinesAtRetail.bind(t, [](const auto& a) { return retail::SellLinesAtRetail(a.lineFile); });
  t.put("ChooseOperator", [](const QStringList& a) { return retail::ChooseOperator(core::CommandInt(a, 0)); });
  core::calls::LoadRetailParameters.bind(t, [](const auto& a) { retail::LoadRetailParameters(a.kind); });
  t.put("ShowRetailParameters", [](const QStringList& a) {
    retail::ShowRetailParameters(core::CommandInt(a, 0));
    return false;
  });
}

}  // namespace retail
