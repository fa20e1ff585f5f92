// Settings files of another installation read over the settings in use, whole or not at all.
#include "core/settings_import.h"

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/system_data_state.h"
#include "core/workstation_state.h"

namespace core {

// Both imports copy the live state by value, load the file over it and then save. If either step
// fails, they assign the copies back and return false.
bool ImportSystemDataFile(const QString& path, const std::function<void()>& keep) {
  const SystemDataState system = SystemData();
  const NumberFormatState numbers = NumberFormatGlobals();
  const DateTextState dates = DateTextGlobals();
  const WorkstationState station = WS();
  if (LoadSystemData(path)) {
    // Runs before the save, so what it changes in the settings is saved too; calling an empty
    // std::function would throw.
    if (keep) keep();
    if (SaveSystemData()) return true;
  }
  SystemData() = system;
  NumberFormatGlobals() = numbers;
  DateTextGlobals() = dates;
  WS() = station;
  return false;
}

bool ImportCustomisationFile(const QString& path) {
  const CustomisationState customisation = Customisation();
  // A failed load short-circuits the save, so partly loaded settings are not stored.
  if (LoadCustomisationParameters(path) && SaveCustomisationParameters()) return true;
  Customisation() = customisation;
  return false;
}

}  // namespace core
