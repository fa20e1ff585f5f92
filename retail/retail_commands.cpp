// The command routines of retail sale and its operators, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "retail/operator_choice.h"
#include "retail/retail_services.h"

namespace retail {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowRetailSale", [](const QStringList& a) {
    retail::ShowRetailSale(core::CommandInt(a, 0), core::CommandInt(a, 1), core::CommandInt(a, 2),
                           core::CommandInt(a, 3));
    return false;
  });
  // The document's lines handed to a sale (entry opens it by name, from below).
  t.put("SellLinesAtRetail", [](const QStringList& a) { return retail::SellLinesAtRetail(core::CommandText(a, 0)); });
  t.put("ChooseOperator", [](const QStringList& a) { return retail::ChooseOperator(core::CommandInt(a, 0)); });
  t.put("LoadRetailParameters", [](const QStringList& a) {
    retail::LoadRetailParameters(core::CommandInt(a, 0));
    return false;
  });
  t.put("ShowRetailParameters", [](const QStringList& a) {
    retail::ShowRetailParameters(core::CommandInt(a, 0));
    return false;
  });
}

}  // namespace retail
